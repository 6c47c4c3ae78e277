// What a screen reader finds of the menu bar, the windows, combo boxes and
// value labels, in-process through QAccessible.
#include "AppFixture.h"

#include "app/Menu.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

using namespace vostan;

namespace {

const QStringList kTitles = {"File", "Edit", "Ledger", "Entry", "Report", "Window", "Help"};
const std::string kTitleText = "File, Edit, Ledger, Entry, Report, Window, Help";

// The accessible menu bar of a window, found by walking down from the window.
QAccessibleInterface* accessibleBar(QWidget* window)
{
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    if (!top)
        return nullptr;
    for (int i = 0; i < top->childCount(); ++i) {
        QAccessibleInterface* child = top->child(i);
        if (child && child->role() == QAccessible::MenuBar)
            return child;
    }
    return nullptr;
}

// Every title of the bar, as a screen reader reads it; an unusable child
// shows as "<null>" or "<invalid>".
std::string readTitles(QAccessibleInterface* bar)
{
    QStringList titles;
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* item = bar->child(i);
        if (!item)
            titles << QStringLiteral("<null>");
        else if (!item->isValid())
            titles << QStringLiteral("<invalid>");
        else
            titles << item->text(QAccessible::Name);
    }
    return titles.join(QStringLiteral(", ")).toStdString();
}

class MenuAccessibilityTest : public test::AppFixture {};

} // namespace

// Mended fault: after File > New every title of the new main window's bar
// came back dead, still tied to the bar of the window that had closed.
TEST_F(MenuAccessibilityTest, NewMainWindowsBarShowsEveryMenuAfterFileNew)
{
    startUp();
    QPointer<LedgerWindow> first = LedgerWindow::current();
    ASSERT_NE(first, nullptr);
    QAccessibleInterface* firstBar = accessibleBar(first);
    ASSERT_NE(firstBar, nullptr);
    EXPECT_EQ(readTitles(firstBar), kTitleText);

    Menu::instance().dispatch(QStringLiteral("FileNew"));
    test::processDeletes();
    ASSERT_TRUE(first.isNull());
    LedgerWindow* second = LedgerWindow::current();
    ASSERT_NE(second, nullptr);
    QAccessibleInterface* bar = accessibleBar(second);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(readTitles(bar), kTitleText);
    for (int i = 0; i < bar->childCount(); ++i) {
        QAccessibleInterface* item = bar->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_EQ(item->parent(), bar) << kTitles.value(i).toStdString();
        EXPECT_EQ(bar->indexOfChild(item), i);
        // Each title opens its menu, with the menu's items below it.
        ASSERT_EQ(item->childCount(), 1);
        QAccessibleInterface* menu = item->child(0);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
        EXPECT_GT(menu->childCount(), 0);
        QAccessibleActionInterface* actions = item->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(actions->actionNames(),
                  QStringList{QAccessibleActionInterface::showMenuAction()});
    }
}

// Mended fault: every window's titles reported where the first window's bar
// stood.
TEST(MenuAccessibilityBarsTest, EachWindowsTitlesReportTheirOwnPlaces)
{
    QMainWindow left;
    QMainWindow right;
    left.setMenuBar(Menu::instance().createBar(&left));
    right.setMenuBar(Menu::instance().createBar(&right));
    left.setGeometry(10, 40, 500, 200);
    right.setGeometry(600, 300, 500, 200);
    left.show();
    right.show();
    for (QMainWindow* window : {&left, &right}) {
        QAccessibleInterface* bar = accessibleBar(window);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(readTitles(bar), kTitleText);
        const QRect barPlace(window->menuBar()->mapToGlobal(QPoint(0, 0)),
                             window->menuBar()->size());
        for (int i = 0; i < bar->childCount(); ++i) {
            const QRect place = bar->child(i)->rect();
            EXPECT_FALSE(place.isEmpty());
            EXPECT_TRUE(barPlace.contains(place)) << kTitles.value(i).toStdString();
            EXPECT_EQ(bar->childAt(place.center().x(), place.center().y()), bar->child(i));
        }
    }
}

// Windows built on a plain QWidget read as frames or dialogs named by their
// title, no longer as anonymous fillers; their flags may come after the
// interface was first made.
TEST(AccessibleWindowTest, PlainWindowsAreFramesAndDialogsWithTheirTitles)
{
    QWidget frame;
    QAccessibleInterface* early = QAccessible::queryAccessibleInterface(&frame);
    frame.setWindowTitle(QStringLiteral("Chart of Accounts"));
    EXPECT_EQ(early->role(), QAccessible::Window);
    EXPECT_EQ(early->text(QAccessible::Name), QStringLiteral("Chart of Accounts"));

    QWidget owner;
    QWidget dialog(&owner);
    QAccessibleInterface* inside = QAccessible::queryAccessibleInterface(&dialog);
    EXPECT_EQ(inside->role(), QAccessible::Client) << "a plain part of a window";
    dialog.setWindowFlags(Qt::Dialog);
    dialog.setWindowTitle(QStringLiteral("Job Entry"));
    EXPECT_EQ(inside->role(), QAccessible::Dialog);
    EXPECT_EQ(inside->text(QAccessible::Name), QStringLiteral("Job Entry"));
}

// A combo box reads its label's caption, its current text being its value;
// the field of an editable one reads the same name.
TEST(AccessibleWindowTest, ComboBoxesTakeTheirLabelsCaption)
{
    QWidget window;
    auto* caption = new QLabel(QStringLiteral("&Account:"), &window);
    auto* accounts = new QComboBox(&window);
    accounts->addItems({QStringLiteral("101 Cash"), QStringLiteral("401 Sales")});
    caption->setBuddy(accounts);
    auto* payee = new QComboBox(&window);
    payee->setEditable(true);
    payee->setAccessibleName(QStringLiteral("Payee"));
    payee->setEditText(QStringLiteral("Acme"));

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(accounts);
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Account:"));
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("101 Cash"));
    accounts->setCurrentIndex(1);
    EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Account:"));
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("401 Sales"));
    EXPECT_EQ(box->actionInterface()->actionNames().first(),
              QAccessibleActionInterface::showMenuAction());
    ASSERT_NE(box->child(0), nullptr);
    EXPECT_EQ(box->child(0)->text(QAccessible::Name), QStringLiteral("Account:"))
        << "the list that drops down";

    QAccessibleInterface* edited = QAccessible::queryAccessibleInterface(payee);
    EXPECT_EQ(edited->text(QAccessible::Name), QStringLiteral("Payee"));
    EXPECT_EQ(edited->text(QAccessible::Value), QStringLiteral("Acme"));
    ASSERT_EQ(edited->childCount(), 2);
    EXPECT_EQ(edited->child(1)->text(QAccessible::Name), QStringLiteral("Payee"));
    EXPECT_EQ(edited->indexOfChild(edited->child(1)), 1);
}

// Mended fault: a label named for what it shows ("Cash Balance") hid the
// figure it shows; the figure is its value and description, kept current.
TEST(AccessibleWindowTest, ValueLabelsExposeTheFigureTheyShow)
{
    QWidget window;
    auto* balance = new QLabel(&window);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(balance);
    balance->setAccessibleName(QStringLiteral("Cash Balance"));
    balance->setText(QStringLiteral("$ 954.33"));
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("Cash Balance"));
    EXPECT_EQ(label->text(QAccessible::Value), QStringLiteral("$ 954.33"));
    EXPECT_EQ(label->text(QAccessible::Description), QStringLiteral("$ 954.33"));
    balance->setText(QStringLiteral("$ (12.50)"));
    EXPECT_EQ(label->text(QAccessible::Value), QStringLiteral("$ (12.50)"));

    // A caption without a name of its own reads its text, as before.
    auto* caption = new QLabel(QStringLiteral("Cash Balance:"), &window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name),
              QStringLiteral("Cash Balance:"));
}

// A dialog without a title reads its message, as it stands when asked.
TEST(AccessibleWindowTest, UntitledDialogsReadTheirMessage)
{
    QDialog message;
    auto* picture = new QLabel(&message);
    picture->setPixmap(QPixmap(8, 8));
    auto* headline = new QLabel(&message);
    auto* caption = new QLabel(QStringLiteral("Name:"), &message);
    caption->setBuddy(new QLineEdit(&message));
    QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&message);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    headline->setText(QStringLiteral("No matching transaction was found."));
    EXPECT_EQ(dialog->text(QAccessible::Name),
              QStringLiteral("No matching transaction was found."));
    headline->setText(QStringLiteral("Reading the ledger"));
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Reading the ledger"));
    message.setWindowTitle(QStringLiteral("Find"));
    EXPECT_EQ(dialog->text(QAccessible::Name), QStringLiteral("Find"));
}
