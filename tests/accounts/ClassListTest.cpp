// The builder's class lists: renumbering by class with separators, the
// reorder rule of the asset list, the selection handling, and the dialog
// that appends a typed title to the group on show.
#include "accounts/ListClass.h"
#include "accounts/NewAcct.h"
#include "accounts/NewFile.h"
#include "books/ChartRows.h"
#include "support/DialogResponder.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace vostan {
namespace {

using test::DialogResponder;

// The rows start without numbers, so whatever number a test reads later was put there by
// renumberClass().
QList<ClassRow> titled(const QStringList& titles)
{
    QList<ClassRow> rows;
    for (const QString& title : titles)
        rows.append({QString(), title});
    return rows;
}

// A row without a number gives an empty string instead of being skipped, so positions in the
// result match positions in the rows.
QStringList numbersOf(const QList<ClassRow>& rows)
{
    QStringList result;
    for (const ClassRow& row : rows)
        result << row.number;
    return result;
}

// The titles differ from each other and none is "--", so the whole list counts as accounts:
// accounts(3) gives Account1, Account2, Account3. A count of zero gives an empty list.
QStringList accounts(int count, const QString& stem = QStringLiteral("Account"))
{
    QStringList titles;
    for (int i = 1; i <= count; ++i)
        titles << stem + QString::number(i);
    return titles;
}

// Both ends are included: 101 to 109 gives nine strings. The result is empty when last is below
// first.
QStringList numberRange(int first, int last)
{
    QStringList result;
    for (int n = first; n <= last; ++n)
        result << QString::number(n);
    return result;
}

TEST(Renumbering, NumbersAccountsByClassWithSeparatorsStartingBlocksOfTen)
{
    struct Case {
        const char* name;
        int classDigit;
        QStringList titles;
        QStringList numbers;
    };
    // In the worked example two accounts take 101 and 102, so 103 is next. The separator lifts
    // that to 110, which Accounts Receivable takes. The next separator lifts 111 to 120, and the
    // one after it finds a multiple of ten and leaves it, so Office Equipment gets 120. Only the
    // exact text "--" separates: "---" and "-- " are numbered like accounts.
    const Case cases[] = {
        {"empty list", 1, {}, {}},
        {"separators only", 1, {"--", "--"}, {"", ""}},
        {"worked example",
         1,
         {"Bank Account", "Savings Account", "--", "Accounts Receivable", "--", "--",
          "Office Equipment"},
         {"101", "102", "", "110", "", "", "120"}},
        {"separator first", 1, {"--", "Bank"}, {"", "110"}},
        {"separator found on a multiple of ten", 1, accounts(9) + QStringList{"--", "Tenth"},
         numberRange(101, 109) + QStringList{"", "110"}},
        {"payroll class", 7, {"Wages", "Payroll taxes"}, {"701", "702"}},
        {"not a separator", 4, {"---", "-- ", "Sales"}, {"401", "402", "403"}},
        {"empty title numbered like any", 2, {""}, {"201"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<ClassRow> rows = titled(c.titles);
        // Numbers are written into the rows in place; the titles and the order of the rows are not
        // what this table compares.
        renumberClass(rows, c.classDigit);
        EXPECT_EQ(numbersOf(rows), c.numbers);
    }
}

TEST(Renumbering, NeverRunsPastTheClassRangeNorRepeatsANumber)
{
    // 99 accounts take c01 to c99; the hundredth gets none, in every class.
    for (int classDigit : {1, 9}) {
        SCOPED_TRACE(classDigit);
        QList<ClassRow> rows = titled(accounts(100));
        renumberClass(rows, classDigit);
        const QStringList numbers = numbersOf(rows);
        EXPECT_EQ(numbers.first(), QString::number(classDigit * 100 + 1));
        // Index 98 is the ninety-ninth account, the last one with a number: 199 for class 1 and
        // 999 for class 9.
        EXPECT_EQ(numbers.at(98), QString::number(classDigit * 100 + 99));
        EXPECT_EQ(numbers.at(99), QString()) << "class 9 must never reach 1000";
    }

    // A separator met at 191 to 199 lifts the count to 200: every account
    // after it stays unnumbered.
    QList<ClassRow> rows = titled(accounts(91) + QStringList{"--", "After"});
    // The 91 accounts take 101 to 191, so the separator at index 91 meets 192 and rounds it up to
    // 200, outside class 1. Index 90 is the last numbered account and index 92 the one after the
    // separator.
    renumberClass(rows, 1);
    EXPECT_EQ(rows.at(90).number, QStringLiteral("191"));
    EXPECT_EQ(rows.at(92).number, QString());

    // Mended fault: a row pushed past the last number used to keep the number
    // it showed, which an earlier account now carries as well.
    QList<ClassRow> full = titled(accounts(99));
    // The first pass fills the class from 101 to 199. With a separator put in at index 50, the
    // fifty rows before it keep 101 to 150 and the count goes from 151 to 160. The 49 accounts
    // behind it find only the forty numbers 160 to 199, so the last nine must lose the number they
    // had.
    renumberClass(full, 1);
    full.insert(50, {QString(), QStringLiteral("--")});
    renumberClass(full, 1);
    QStringList numbers = numbersOf(full);
    // Rows without a number all share the empty string, which would look like a repeat. Once those
    // are gone, the list and the set made from it have the same size only if no number occurs
    // twice.
    numbers.removeAll(QString());
    EXPECT_EQ(numbers.size(), QSet<QString>(numbers.begin(), numbers.end()).size());
    EXPECT_EQ(full.last().number, QString());
    EXPECT_EQ(full.at(51).number, QStringLiteral("160"));
}

TEST(Renumbering, ASeparatorKeepsTheNumberItShowed)
{
    QList<ClassRow> rows = titled({"Bank", "Savings", "Receivable"});
    renumberClass(rows, 1);
    // The row already shows 102 when it turns into a separator. The second pass leaves that number
    // alone but does not count it: Receivable moves from 103 to 110, the next ten after 101.
    rows[1].title = QStringLiteral("--");
    renumberClass(rows, 1);
    EXPECT_EQ(numbersOf(rows), (QStringList{"101", "102", "110"}));
}

TEST(Renumbering, AFullClassHasNoRoomForAnotherAccountButForASeparator)
{
    QList<ClassRow> rows = titled(accounts(98));
    // In class 9 the 98 accounts use 901 to 998, which leaves 999 for one more. With 99 accounts
    // the next number would be 1000, so only a separator still fits.
    EXPECT_TRUE(classHasRoomFor(rows, 9, "Last one"));
    rows = titled(accounts(99));
    EXPECT_FALSE(classHasRoomFor(rows, 9, "One too many"));
    EXPECT_TRUE(classHasRoomFor(rows, 9, "--"));
    // Separators use up numbers too: after 91 accounts and a separator the
    // asset class is full.
    EXPECT_FALSE(classHasRoomFor(titled(accounts(91) + QStringList{"--"}), 1, "Another"));
}

TEST(ReorderRule, OnlyTheAssetListKeepsItsFirstRowFirst)
{
    struct Case {
        int page;
        int dragged;
        int target;
        bool refused;
    };
    // Page 0 is the asset list. A move there is refused when row 0 is either the row dragged or
    // the target, while a move between other rows is allowed. The same moves on pages 1 and 8 are
    // allowed.
    const Case cases[] = {
        {0, 0, 2, true},  {0, 2, 0, true},  {0, 1, 3, false},
        {1, 0, 2, false}, {1, 2, 0, false}, {8, 3, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refuseClassRowMove(c.page, c.dragged, c.target), c.refused)
            << c.page << ": " << c.dragged << " to " << c.target;
}

// --- The builder's windows --------------------------------------------------

class BuilderTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // current() is asked because it gives null when no builder is open; instance() would make
        // one just to close it.
        if (NewFile* builder = NewFile::current())
            builder->close();
        // No event loop runs between tests, so deletions that were put off until later are carried
        // out here. Otherwise a closed builder could still be around when the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The first call in a test makes the builder, so tests need no set-up step of their own.
    NewFile& builder() { return NewFile::instance(); }

    // Opens the new-account dialog from the builder's "Add" button, types the
    // title and presses `button`.
    // `after`: the answer to a dialog the addition shows in turn.
    void addThroughDialog(const QString& title, const QString& button = QStringLiteral("Add"),
                          std::optional<DialogResponder::Answer> after = std::nullopt)
    {
        // The answer has to be queued before the button is pressed, because the click below
        // returns only after the dialog has closed. That is also why the lambda may hold title and
        // button by reference: it runs while this function is still active.
        responder.queue(DialogResponder::act(
            [&](QDialog& dialog) {
                QTest::keyClicks(dialog.findChild<QLineEdit*>("TextField1"), title);
                // Any text other than "Add" presses the second button, the one that cancels.
                dialog
                    .findChild<QPushButton*>(button == QLatin1String("Add") ? "PushButton1"
                                                                            : "PushButton2")
                    ->click();
                return 0;
            },
            QStringLiteral("type \"%1\" and press %2").arg(title, button)));
        // Answers are used in the order they were queued, so this one meets the dialog that
        // appears while the first is still being handled.
        if (after)
            responder.queue(*after);
        QTest::mouseClick(builder().PushButton5(), Qt::LeftButton);
        EXPECT_FALSE(NewAcct::isOpen()) << "the dialog closes";
    }

    // The combo box is changed and not the stacked pages, so the builder's own reaction to a
    // change of group is what turns the page.
    void showPage(int page) { builder().AcctGroups()->setCurrentIndex(page); }

    DialogResponder responder;
};

TEST_F(BuilderTest, StartsWithTheBankAccountAndNineGroups)
{
    NewFile& b = builder();
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Chart of Accounts Builder"));
    EXPECT_EQ(b.Assets()->rows(), (QList<ClassRow>{{"101", "Bank Account"}}));
    // Page 0 is left out because the asset list already holds the bank account.
    for (int page = 1; page < kClassListCount; ++page)
        EXPECT_EQ(b.classList(page)->rowCount(), 0);
    EXPECT_EQ(b.AcctGroups()->count(), 9);
    EXPECT_EQ(b.PagePanel1()->currentIndex(), 0);
    EXPECT_FALSE(b.PushButton4()->isEnabled());
    // Pages run from 0 to 8; an index past the last gives a null pointer, not a list.
    EXPECT_EQ(b.classList(9), nullptr);
}

TEST_F(BuilderTest, NewTitlesTakeTheNextNumberOfTheGroupOnShow)
{
    addThroughDialog(QStringLiteral("Savings Account"));
    EXPECT_EQ(builder().Assets()->rows(),
              (QList<ClassRow>{{"101", "Bank Account"}, {"102", "Savings Account"}}));

    // A separator takes no number; the next title starts the next ten.
    addThroughDialog(QStringLiteral("--"));
    // The separator lifts the next number from 103 to 110. The same title is then added twice on
    // purpose: equal titles are not merged, and the second becomes a row of its own with 111.
    addThroughDialog(QStringLiteral("Receivables"));
    addThroughDialog(QStringLiteral("Receivables"));
    EXPECT_EQ(builder().Assets()->rows(), (QList<ClassRow>{{"101", "Bank Account"},
                                                           {"102", "Savings Account"},
                                                           {"", "--"},
                                                           {"110", "Receivables"},
                                                           {"111", "Receivables"}}));

    // The class digit is the page index plus one, so page 6 numbers its accounts from 701.
    showPage(6);
    addThroughDialog(QStringLiteral("Wages"));
    EXPECT_EQ(builder().Payroll()->rows(), (QList<ClassRow>{{"701", "Wages"}}));

    // A single blank is a title, appended unchanged.
    addThroughDialog(QStringLiteral(" "));
    EXPECT_EQ(builder().Payroll()->rows().last(), (ClassRow{"702", " "}));
}

TEST_F(BuilderTest, AnEmptyTitleOrCancelAddsNothing)
{
    // "Add" is pressed here with nothing typed. The dialog must still close, which
    // addThroughDialog() checks, but no row may appear.
    addThroughDialog(QString());
    addThroughDialog(QStringLiteral("Petty Cash"), QStringLiteral("Cancel"));
    EXPECT_EQ(builder().Assets()->rows(), (QList<ClassRow>{{"101", "Bank Account"}}));
}

TEST_F(BuilderTest, ReturnAddsAndEscapeCancels)
{
    responder.queue(DialogResponder::act([](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>("TextField1");
        QTest::keyClicks(field, "Interest income");
        // The key goes to the text field, where the user's focus is, so Return has to work from
        // there without a click on the button.
        QTest::keyClick(field, Qt::Key_Return);
        return 0;
    }));
    showPage(7);
    // The handler is called directly and returns once the dialog has closed, so the next answer
    // can be queued right after it.
    builder().PushButton5_Action();
    responder.queue(DialogResponder::act([](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>("TextField1");
        QTest::keyClicks(field, "Dividends");
        QTest::keyClick(field, Qt::Key_Escape);
        return 0;
    }));
    builder().PushButton5_Action();
    EXPECT_EQ(builder().OtherIncome()->rows(), (QList<ClassRow>{{"801", "Interest income"}}));
}

TEST_F(BuilderTest, AFullGroupRefusesAnotherAccountWithAMessage)
{
    // Mended fault: the hundredth account of a group used to be appended
    // without a number, and the ledger built from it lost or repeated it.
    showPage(8);
    ListClass* list = builder().OtherExpense();
    for (const QString& title : accounts(99))
        list->appendTitle(title);
    // appendTitle() does not number, so a single recount after the loop gives the 99 rows 901 to
    // 999.
    list->recount();
    // The rest of the test means something only if the class is really full, so it stops here
    // otherwise.
    ASSERT_EQ(list->number(98), QStringLiteral("999"));

    addThroughDialog(QStringLiteral("Bad debts"), QStringLiteral("Add"),
                     DialogResponder::pressButton("OKButton"));
    EXPECT_EQ(list->rowCount(), 99);
    // The last dialog seen must be the message and not the title dialog, which shows that the
    // refusal came after "Add" was pressed.
    const DialogResponder::Request message = responder.last();
    EXPECT_EQ(message.className, QStringLiteral("vostan::FindMessage"));
    EXPECT_TRUE(message.labels.contains(NewAcct::fullGroupMessage()));
    EXPECT_TRUE(message.labels.contains(NewAcct::fullGroupDetail()));

    // A separator needs no number and is still taken.
    EXPECT_TRUE(list->addNewAccount(QStringLiteral("--")));
    EXPECT_EQ(list->rowCount(), 100);
}

TEST_F(BuilderTest, SelectionDrivesRemoveAndRenumbers)
{
    ListClass* assets = builder().Assets();
    for (const char* title : {"Savings", "Receivables", "Equipment"})
        assets->appendTitle(title);
    EXPECT_EQ(assets->number(3), QString()) << "appending alone does not number";

    // Making a row current changes the selection, and that change renumbers the list: the three
    // appended rows get 102, 103 and 104. It also enables the Remove button.
    assets->setCurrentItem(assets->topLevelItem(2));
    EXPECT_TRUE(builder().PushButton4()->isEnabled());
    EXPECT_EQ(assets->number(3), QStringLiteral("104"));

    // An edit in place into "--" makes a separator at the next renumbering.
    assets->setTitle(2, QStringLiteral("--"));
    assets->clearSelection();
    EXPECT_FALSE(builder().PushButton4()->isEnabled());
    EXPECT_EQ(numbersOf(assets->rows()), (QStringList{"101", "102", "103", "110"}));

    // Remove takes the selected row away and renumbers the rest.
    assets->setCurrentItem(assets->topLevelItem(1));
    QTest::mouseClick(builder().PushButton4(), Qt::LeftButton);
    EXPECT_EQ(assets->rows(),
              (QList<ClassRow>{{"101", "Bank Account"}, {"103", "--"}, {"110", "Equipment"}}));
}

TEST_F(BuilderTest, ChangingTheGroupClearsTheSelectionAndTurnsThePage)
{
    ListClass* assets = builder().Assets();
    assets->setCurrentItem(assets->topLevelItem(0));
    // Without a selection to begin with, the checks after the page change would pass without
    // proving anything.
    ASSERT_TRUE(builder().PushButton4()->isEnabled());
    showPage(3);
    EXPECT_TRUE(assets->selectedItems().isEmpty());
    EXPECT_FALSE(builder().PushButton4()->isEnabled());
    EXPECT_EQ(builder().PagePanel1()->currentWidget(), builder().Income());
}

TEST_F(BuilderTest, TheAssetListKeepsTheBankAccountOnTop)
{
    ListClass* assets = builder().Assets();
    for (const char* title : {"Savings", "Receivables"})
        assets->appendTitle(title);
    assets->setCurrentItem(assets->topLevelItem(0));
    // The bank account itself may not be moved away from the top.
    EXPECT_FALSE(assets->dropSelectedRowAt(3));
    assets->setCurrentItem(assets->topLevelItem(2));
    EXPECT_FALSE(assets->dropSelectedRowAt(0));
    // The refused drop has still recorded the selected row as the one dragged.
    EXPECT_EQ(assets->rowdragged, 2);
    // Row 1 is the highest place open to an asset. Receivables moves ahead of Savings and both are
    // renumbered at once.
    EXPECT_TRUE(assets->dropSelectedRowAt(1));
    EXPECT_EQ(
        assets->rows(),
        (QList<ClassRow>{{"101", "Bank Account"}, {"102", "Receivables"}, {"103", "Savings"}}));

    ListClass* liabilities = builder().Liabilities();
    for (const char* title : {"Payables", "Loans", "Taxes"})
        liabilities->addNewAccount(title);
    liabilities->setCurrentItem(liabilities->topLevelItem(2));
    // The same drop onto row 0 that the asset list refused is taken here: Taxes becomes 201 and
    // the other two move down.
    EXPECT_TRUE(liabilities->dropSelectedRowAt(0));
    EXPECT_EQ(liabilities->rows(),
              (QList<ClassRow>{{"201", "Taxes"}, {"202", "Payables"}, {"203", "Loans"}}));
}

TEST_F(BuilderTest, TheNumberColumnIsNeverEditedInPlace)
{
    ListClass* assets = builder().Assets();
    // Lets pending events run first, since the click positions below are computed from the layout
    // of the row and the header.
    QCoreApplication::processEvents();
    // An editor opened in place is a line edit inside the viewport, so their number tells whether
    // a cell is being edited.
    const auto editors = [assets] { return assets->viewport()->findChildren<QLineEdit*>().size(); };
    const auto doubleClick = [assets](int column) {
        const QPoint at = assets->visualItemRect(assets->topLevelItem(0)).topLeft() +
                          QPoint(assets->header()->sectionViewportPosition(column) + 5, 5);
        QTest::mouseClick(assets->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(assets->viewport(), Qt::LeftButton, {}, at);
    };
    doubleClick(0);
    EXPECT_EQ(editors(), 0);
    doubleClick(1);
    EXPECT_EQ(editors(), 1);
}

// Mended fault: F2 and Return asked to edit the row's current cell, its
// number, which refuses; a title could be renamed only with the pointer.
TEST_F(BuilderTest, TheKeyboardRenamesTheTitleOfTheCurrentRow)
{
    ListClass* assets = builder().Assets();
    assets->addNewAccount(QStringLiteral("Savings"));
    const auto openEditor = [assets]() -> QLineEdit* {
        for (QLineEdit* editor : assets->viewport()->findChildren<QLineEdit*>()) {
            // A closed editor can remain as a hidden child until it is deleted, so only a visible
            // one counts as open.
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    };
    // Return on the main keyboard and Enter on the keypad are different keys in Qt, so each needs
    // its own case.
    const std::pair<Qt::Key, const char*> cases[] = {
        {Qt::Key_F2, "Checking"}, {Qt::Key_Return, "Petty Cash"}, {Qt::Key_Enter, "Till"}};
    for (const auto& [key, title] : cases) {
        SCOPED_TRACE(title);
        // Where the arrow keys leave it: the row current, on its number.
        assets->setCurrentIndex(assets->model()->index(1, 0));
        QTest::keyClick(assets, key);
        QLineEdit* editor = openEditor();
        ASSERT_NE(editor, nullptr) << "the key opens an editor";
        // An editor on the number would start left of the title column, so its left edge tells
        // which cell was opened.
        EXPECT_GE(editor->geometry().left(), assets->header()->sectionViewportPosition(1))
            << "on the title";
        // Selecting everything makes the typed text replace the old title, whatever the editor had
        // selected when it opened.
        editor->selectAll();
        QTest::keyClicks(editor, QLatin1String(title));
        QTest::keyClick(editor, Qt::Key_Return);
        // Qt's item delegate commits the text and closes the editor through a queued call, so the
        // new title is in the list only after events have run.
        QCoreApplication::processEvents();
        EXPECT_EQ(openEditor(), nullptr) << "Return in the editor keeps the title";
        EXPECT_EQ(assets->rows(),
                  (QList<ClassRow>{{"101", "Bank Account"}, {"102", QLatin1String(title)}}));
    }

    // Escape leaves the title as it was.
    QTest::keyClick(assets, Qt::Key_F2);
    ASSERT_NE(openEditor(), nullptr);
    QTest::keyClicks(openEditor(), QStringLiteral("Other"));
    QTest::keyClick(openEditor(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    // The last round of the loop left "Till" in row 1, and the text typed before Escape must not
    // replace it.
    EXPECT_EQ(assets->title(1), QStringLiteral("Till"));
    EXPECT_NE(NewFile::current(), nullptr) << "Escape in the editor leaves the builder open";
}

} // namespace
} // namespace vostan
