// Every window and dialog of the program, as a screen reader finds it: a
// named frame or dialog whose controls all have names and roles, whose
// figures read their text and whose buttons act.
#include "support/AccessibleTree.h"
#include "support/EveryWindow.h"

#include "dialogs/MessageFrame.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTableView>
#include <QTest>

#include <algorithm>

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

// Mended fault: a screen reader's "Toggle" on a check box in a list (a
// cleared mark, a Tx tick) only selected the cell, while the space bar
// turned the box.  On every check box of every list, Toggle does what the
// space bar does: it turns the box where the space bar turns it, and leaves
// it where the space bar does (a folio's marks are shown only).  Each box
// is put back as it was.
TEST_F(AccessibleWindowsTest, EveryCheckBoxInAListTurnsOnToggleAsOnTheSpaceBar)
{
    QStringList faults;
    int turned = 0;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        for (QTableView* view : window->findChildren<QTableView*>()) {
            QAbstractItemModel* model = view->model();
            if (view->window() != window || !view->isVisible() || !view->isEnabled() || !model)
                continue;
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
            QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
            const auto state = [&](int row, int column) {
                return model->index(row, column).data(Qt::CheckStateRole);
            };
            const auto space = [&](int row, int column) {
                view->setFocus();
                view->setCurrentIndex(model->index(row, column));
                QTest::keyClick(view, Qt::Key_Space);
            };
            const auto toggle = [&](int row, int column) {
                QAccessibleInterface* cell = cells ? cells->cellAt(row, column) : nullptr;
                if (cell && cell->actionInterface())
                    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            };
            for (int row = 0; row < std::min(model->rowCount(), 8); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    if (view->isColumnHidden(column) || view->isRowHidden(row) ||
                        !index.flags().testFlag(Qt::ItemIsUserCheckable) ||
                        !index.data(Qt::CheckStateRole).isValid())
                        continue;
                    const QString where = name + QStringLiteral(": ") + view->objectName() +
                                          QStringLiteral(" row ") + QString::number(row) +
                                          QStringLiteral(" column ") + QString::number(column);
                    const QVariant before = state(row, column);
                    space(row, column);
                    const bool spaceTurns = state(row, column) != before;
                    if (spaceTurns)
                        space(row, column);
                    toggle(row, column);
                    const bool toggleTurns = state(row, column) != before;
                    QAccessibleInterface* cell = cells ? cells->cellAt(row, column) : nullptr;
                    if (!cell)
                        faults << where + QStringLiteral(": no cell to toggle");
                    else if (cell->state().checked != (state(row, column).toInt() == Qt::Checked))
                        faults << where + QStringLiteral(": heard as not what it shows");
                    if (toggleTurns != spaceTurns)
                        faults << where + (spaceTurns ? QStringLiteral(": Toggle leaves the box")
                                                      : QStringLiteral(": Toggle turns the box, "
                                                                       "the space bar does not"));
                    if (toggleTurns) {
                        ++turned;
                        toggle(row, column);
                        if (state(row, column) != before)
                            faults << where + QStringLiteral(": a second Toggle did not undo");
                    }
                }
            }
        }
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GT(turned, 0) << "the walk turned no box at all";
}

// Mended fault: the program's own messages read as plain dialogs, which a
// screen reader does not announce.  Every message (the program's own and
// the dialog seam's) is an alert whose description carries every text it
// shows.
TEST_F(AccessibleWindowsTest, EveryMessageIsAnnouncedWithItsText)
{
    QStringList faults;
    QStringList messages;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        if (!qobject_cast<MessageFrame*>(window) && !qobject_cast<QMessageBox*>(window))
            return;
        messages << name;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        if (!face || face->role() != QAccessible::AlertMessage) {
            faults << name + QStringLiteral(": not an alert");
            return;
        }
        const QString description = face->text(QAccessible::Description);
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            const QString shown = label->text().simplified();
            if (label->window() != window || !label->isVisibleTo(window) || shown.isEmpty() ||
                label->buddy() || Qt::mightBeRichText(shown))
                continue;
            if (!description.contains(shown))
                faults << name + QStringLiteral(": \"") + shown +
                              QStringLiteral("\" is not in its description \"") + description +
                              QLatin1Char('"');
        }
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_FALSE(messages.isEmpty()) << "the walk met no message";
}
