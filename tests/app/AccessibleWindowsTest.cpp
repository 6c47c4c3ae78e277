// Every window and dialog of the program, as a screen reader finds it: a
// named frame or dialog whose controls all have names and roles, whose
// figures read their text and whose buttons act.
#include "support/AccessibleTree.h"
#include "support/EveryWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QRegularExpression>
#include <QSignalBlocker>

using namespace vostan;

namespace {

class AccessibleWindowsTest : public test::EveryWindowFixture {};

} // namespace

TEST_F(AccessibleWindowsTest, EveryWindowCanBeReadAndDriven)
{
    QStringList faults;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        for (const QString& fault : test::accessibilityFaults(window))
            faults << name + QStringLiteral(" | ") + fault;
    });
    EXPECT_TRUE(openedNothing.isEmpty())
        << "opened no window: " << openedNothing.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Mended fault: the bank entry's button showed "Replace" while a screen
// reader still said "Enter", the name it was given when it read "Enter".
// A button heard by a copy of its caption is heard by the caption it shows
// now: its caption is changed for a moment, and what a screen reader hears
// must change with it.  (A name that says more than the caption, "Choose
// Date" for "Date", is the button's own.)
TEST_F(AccessibleWindowsTest, EveryButtonIsHeardByItsCaptionAfterTheCaptionChanges)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList faults;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const QString caption = button->text();
            if (button->window() != window || !button->isVisible() ||
                !word.match(caption).hasMatch())
                continue;
            const QString changed = caption + QStringLiteral(" Zyx");
            {
                const QSignalBlocker quiet(button);
                button->setText(changed);
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
            const QString heard = iface ? iface->text(QAccessible::Name) : QString();
            {
                const QSignalBlocker quiet(button);
                button->setText(caption);
            }
            QString copy = caption;
            copy.remove(u'&');
            copy.remove(QRegularExpression(QStringLiteral(":$")));
            if (!heard.contains(QLatin1String("Zyx")) && heard.trimmed() == copy.trimmed())
                faults << name + QStringLiteral(": ") + button->objectName() +
                              QStringLiteral(" \"") + caption +
                              QStringLiteral("\" is heard as \"") + heard +
                              QStringLiteral("\" whatever it shows");
        }
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " buttons:\n"
                                  << faults.join(u'\n').toStdString();
}
