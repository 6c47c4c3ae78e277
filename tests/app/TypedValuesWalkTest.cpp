// Every field of every window tried with values that do not read as an
// amount or a date: a value a form refuses is told, by a message on leaving
// the field or by the button that then stays pressable and says why; a
// button that a value which reads turns on is never simply turned off.
#include "support/EveryWindow.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace vostan::test {
namespace {

// What a user types that reads: an amount, a date, a count.
const QStringList kReadable{QStringLiteral("12.50"), QStringLiteral("12/18/26"),
                            QStringLiteral("7")};
// What a user types that does not read: stray letters and separators in an
// amount, a day no calendar has, a month no locale names, a figure beyond
// any amount.
const QStringList kUnreadable{QStringLiteral("12x.5"), QStringLiteral("12,5.0"),
                              QStringLiteral("45 Foo 2026"), QStringLiteral("31 Feb 2026"),
                              QStringLiteral("1e308")};

class TypedValuesWalk : public EveryWindowFixture {};

bool isPartOfAnother(const QWidget* field)
{
    for (const QWidget* up = field->parentWidget(); up && !up->isWindow();
         up = up->parentWidget()) {
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up))
            return true;
    }
    return false;
}

QList<QLineEdit*> typedFields(QWidget* window)
{
    QList<QLineEdit*> fields;
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
        if (field->window() == window && field->isVisible() && field->isEnabled() &&
            !field->isReadOnly() && !isPartOfAnother(field))
            fields.append(field);
    }
    return fields;
}

QList<QPointer<QAbstractButton>> enabledButtons(QWidget* window)
{
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->window() == window && button->isVisible() && button->isEnabled() &&
            !button->isCheckable())
            buttons.append(button);
    }
    return buttons;
}

} // namespace

// Mended fault: a check of "12x.5" or a date of "31 Feb 2026" in the bank
// entry turned Enter off, Return did nothing, and nothing said why.
TEST_F(TypedValuesWalk, NoValueThatDoesNotReadTurnsAButtonOffInSilence)
{
    QStringList faults;
    QStringList tried;
    int messages = 0;
    bool inside = false;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        // A message a field shows while it is tried is what it is tried for.
        if (inside) {
            ++messages;
            return;
        }
        inside = true;
        const QPointer<QWidget> alive(window);
        for (const QPointer<QLineEdit> field : typedFields(window)) {
            if (!alive || !field || !field->isVisible())
                break;
            const QString before = field->text();
            // Typed and left, as a user types a value and moves on: the
            // field's own handling of its leaving has run.
            const auto typeAndLeave = [&](const QString& value) {
                field->setFocus(Qt::TabFocusReason);
                field->setText(value);
                if (QApplication::focusWidget() == field)
                    QTest::keyClick(field, Qt::Key_Tab);
                QCoreApplication::processEvents();
            };
            // The buttons that some value which reads leaves on.
            QList<QPointer<QAbstractButton>> onWhenRead;
            for (const QString& value : kReadable + QStringList{before}) {
                if (!alive || !field)
                    break;
                typeAndLeave(value);
                for (const QPointer<QAbstractButton>& button : enabledButtons(window)) {
                    if (!onWhenRead.contains(button))
                        onWhenRead.append(button);
                }
            }
            for (const QString& value : kUnreadable) {
                if (!alive || !field)
                    break;
                const int told = messages;
                typeAndLeave(value);
                if (messages != told || !alive)
                    continue; // leaving the field said why
                QStringList turnedOff;
                for (const QPointer<QAbstractButton>& button : onWhenRead) {
                    if (button && button->isVisible() && !button->isEnabled())
                        turnedOff << button->objectName();
                }
                if (!turnedOff.isEmpty())
                    faults << name + QStringLiteral(": ") + field->objectName() +
                                  QStringLiteral(" \"") + value + QStringLiteral("\" turns off ") +
                                  turnedOff.join(u", ") + QStringLiteral(" and says nothing");
            }
            if (alive && field) {
                typeAndLeave(before);
                tried << name + QStringLiteral(": ") + field->objectName();
            }
        }
        inside = false;
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The walk reached the forms that take typed figures and dates.
    for (const char* field : {"Bank journal > a check [EntryWindow]: CheckAmt",
                              "Bank journal > a check [EntryWindow]: DateField"})
        EXPECT_TRUE(tried.contains(QLatin1String(field))) << field;
}

} // namespace vostan::test
