// The Edit menu's Undo, Cut, Copy, Paste, Clear and Select All on the text
// control with the focus, in the real menus: the menu opened and its item
// chosen, and the items' shortcuts.
#include "app/Menu.h"
#include "entry/EntryWindow.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <string>

using namespace vostan;

namespace {

const char* const kTextItems[] = {"EditUndo",  "EditCut",   "EditCopy",
                                  "EditPaste", "EditClear", "EditSelectAll"};

QAction* item(const char* name)
{
    return Menu::instance().item(QString::fromLatin1(name));
}

// The Edit menu as it shows when opened: which of the six items are on, in
// the order of kTextItems, each by a letter ("UXCPLA": Undo, Cut, Copy,
// Paste, cLear, select All), a "-" for an item that is off.
std::string offered()
{
    emit Menu::instance().submenu(QStringLiteral("Edit"))->aboutToShow();
    const char letters[] = "UXCPLA";
    std::string shown;
    for (int i = 0; i < 6; ++i)
        shown += item(kTextItems[i])->isEnabled() ? letters[i] : '-';
    return shown;
}

// Opens the Edit menu and chooses the item, as the pointer does.
void choose(const char* name)
{
    emit Menu::instance().submenu(QStringLiteral("Edit"))->aboutToShow();
    ASSERT_TRUE(item(name)->isEnabled()) << name;
    item(name)->trigger();
}

class EditMenuOnText : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        QApplication::clipboard()->clear();
    }

    // The control's window in front and active, the focus in the control.
    static bool focusOn(QWidget* control)
    {
        QWidget* window = control->window();
        window->show();
        window->raise();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            return false;
        control->setFocus();
        return QApplication::focusWidget() == control;
    }

    QLineEdit* bankMemo()
    {
        EntryWindow& entry = EntryWindow::instance();
        return entry.JobRef();
    }
};

} // namespace

// Mended: with "hello world" selected in the bank entry's Memo the six
// items were all off, and choosing them did nothing.
TEST_F(EditMenuOnText, EachItemIsOfferedAsTheTextFieldAllowsAndActsOnIt)
{
    QLineEdit* memo = bankMemo();
    if (!focusOn(memo))
        GTEST_SKIP() << "the platform gives no focus to windows";

    struct Case {
        const char* state;
        std::function<void()> set;
        const char* offered;
    };
    const Case cases[] = {
        {"empty, nothing typed", [&] { memo->clear(); }, "------"},
        {"typed, nothing selected", [&] { QTest::keyClicks(memo, "hello world"); }, "U----A"},
        {"a selection", [&] { memo->setSelection(6, 5); }, "UXC-LA"},
        {"text on the clipboard",
         [&] { QApplication::clipboard()->setText(QStringLiteral("big ")); }, "UXCPLA"},
        {"read-only", [&] { memo->setReadOnly(true); }, "--C--A"},
        {"a password field",
         [&] {
             memo->setReadOnly(false);
             memo->setEchoMode(QLineEdit::Password);
             memo->setText(QStringLiteral("secret"));
             memo->setSelection(0, 5);
         },
         "---PLA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        c.set();
        EXPECT_EQ(offered(), c.offered);
    }

    memo->setEchoMode(QLineEdit::Normal);
    memo->setText(QStringLiteral("hello world"));
    memo->setSelection(6, 5);
    choose("EditCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), "world");
    choose("EditCut");
    EXPECT_EQ(memo->text(), "hello ");
    EXPECT_EQ(QApplication::clipboard()->text(), "world");
    choose("EditUndo");
    EXPECT_EQ(memo->text(), "hello world");
    memo->setSelection(0, 6);
    choose("EditClear");
    EXPECT_EQ(memo->text(), "world");
    EXPECT_EQ(QApplication::clipboard()->text(), "world") << "Clear leaves the clipboard";
    memo->home(false);
    QApplication::clipboard()->setText(QStringLiteral("old "));
    choose("EditPaste");
    EXPECT_EQ(memo->text(), "old world");
    choose("EditSelectAll");
    EXPECT_EQ(memo->selectedText(), "old world");
}

TEST_F(EditMenuOnText, TheShortcutsActOnTheFocusedField)
{
    QLineEdit* memo = bankMemo();
    if (!focusOn(memo))
        GTEST_SKIP() << "the platform gives no focus to windows";
    QTest::keyClicks(memo, "hello world");
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->selectedText(), "hello world");
    memo->setSelection(0, 6);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(memo->text(), "world");
    memo->end(false);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo->text(), "worldhello ");
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo->text(), "world");
    memo->selectAll();
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "world");
    // The menu, refreshed before the shortcut, shows what the key did.
    EXPECT_TRUE(item("EditCopy")->isEnabled());
    EXPECT_TRUE(item("EditUndo")->isEnabled());
}

// The main window, a text area, a list's cell editor and a read-only page:
// each is offered the items its text allows.
TEST_F(EditMenuOnText, EveryKindOfTextControlAnswersTheMenu)
{
    // The main window's search field.
    QLineEdit* search = window().SearchField();
    if (!focusOn(search))
        GTEST_SKIP() << "the platform gives no focus to windows";
    search->setText(QStringLiteral("rent"));
    search->selectAll();
    EXPECT_EQ(offered(), "-XC-LA");
    choose("EditCut");
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(QApplication::clipboard()->text(), "rent");

    // The bank entry's mailing address, a text area, open once Mail is
    // ticked.
    EntryWindow& entry = EntryWindow::instance();
    entry.CheckBox1()->click();
    QPlainTextEdit* address = entry.AddressField();
    ASSERT_TRUE(focusOn(address));
    address->setPlainText(QStringLiteral("1 Main St\nSpringfield"));
    EXPECT_EQ(offered(), "---P-A");
    choose("EditSelectAll");
    EXPECT_EQ(offered(), "-XCPLA");
    choose("EditClear");
    EXPECT_TRUE(address->toPlainText().isEmpty());
    choose("EditPaste");
    EXPECT_EQ(address->toPlainText(), "rent");

    // A list's cell editor.
    QTableWidget list(1, 1);
    list.setItem(0, 0, new QTableWidgetItem(QStringLiteral("Widget")));
    list.show();
    QApplication::setActiveWindow(&list);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.editItem(list.item(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    EXPECT_EQ(offered(), "-XCPLA");
    choose("EditCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), "Widget");

    // A page shown read-only, as the help shows its pages.
    QTextBrowser page;
    page.setPlainText(QStringLiteral("Sorting and Finding"));
    ASSERT_TRUE(focusOn(&page));
    EXPECT_EQ(offered(), "-----A");
    choose("EditSelectAll");
    EXPECT_EQ(offered(), "--C--A");
    choose("EditCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), "Sorting and Finding");
}

TEST_F(EditMenuOnText, AReportListKeepsItsOwnCopy)
{
    addRow(JournalKind::Cash,
           {"1/6/25", "Office Rent", "102", "601", "500.00", "", "Bank", "Rent"});
    window().SearchField()->setText(QStringLiteral("rent"));
    window().SearchField_KeyDown(Qt::Key_Return);
    ReportWindow* report = ReportWindow::current();
    ASSERT_NE(report, nullptr);
    if (!focusOn(report->ReportList()))
        GTEST_SKIP() << "the platform gives no focus to windows";
    EXPECT_EQ(offered(), "--C---");
    choose("EditCopy");
    EXPECT_TRUE(QApplication::clipboard()->text().contains("Office Rent"));
}
