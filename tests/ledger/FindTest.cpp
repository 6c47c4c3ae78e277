// The Find dialog, Find and Find Again through the main window's menu
// commands, and the completion of the typed text.  The dialog is answered
// through the dialog seam's responder, typing into its combo box offscreen.
#include "PaneFixture.h"

#include "dialogs/FindMessage.h"
#include "ledger/ControlClasses.h"
#include "ledger/FindDialog.h"
#include "ledger/PaneLogic.h"
#include "support/DialogResponder.h"
#include "support/StateRoutes.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace vostan;
using test::DialogResponder;
using test::PaneFixture;

namespace {

// Fills the Cash and Sales journals with rows that the tests then name by position. In Cash, RENT
// is row 0 and Rent row 3, which differ only in case, while "rental car" in row 4 merely begins
// the same way. Adding a row ahead of these would shift the expected numbers.
class FindTest : public PaneFixture {
protected:
    void SetUp() override
    {
        PaneFixture::SetUp();
        add(JournalKind::Cash, {"1/5/25", "RENT", "101", "620", "900.00", "", "Bank", "Rent"});
        add(JournalKind::Cash, {"1/6/25", "Acme", "102", "601", "40.00", "", "Bank", ""});
        add(JournalKind::Cash, {"1/7/25", "Paint-2-14.50", "103", "601", "29.00", "", "Bank", ""});
        add(JournalKind::Cash, {"2/5/25", "Rent", "104", "620", "900.00", "", "Bank", "Rent"});
        add(JournalKind::Cash, {"3/5/25", "rental car", "105", "640", "80.00", "", "Bank", ""});
        add(JournalKind::Sales,
            {"1/6/25", "Paint-2-14.50", "2001", "410", "", "29.00", "Sales", ""});
        add(JournalKind::Sales, {"1/6/25", "Baker", "2001", "120", "29.00", "", "Sales", ""});
    }

    // The cast is unchecked, so call this only from an answer given to the Find dialog.
    static QComboBox& combo(QDialog& dialog)
    {
        return *static_cast<FindDialog&>(dialog).ComboBox1();
    }

    // Types into the combo box as the user does (key presses and releases).
    static void type(QDialog& dialog, const QString& text)
    {
        QTest::keyClicks(combo(dialog).lineEdit(), text);
    }

    // Types, optionally chooses a field, then presses Find.
    static DialogResponder::Answer find(const QString& text, const char* radio = nullptr)
    {
        // The answer runs later, when the dialog opens, so the text is captured by value. Of radio
        // only the pointer is kept, so it has to point at something lasting, such as a string
        // literal.
        return DialogResponder::act(
            [text, radio](QDialog& dialog) {
                auto& find = static_cast<FindDialog&>(dialog);
                // The box may open holding the text of the last search; selecting it all lets the
                // typed keys replace it.
                combo(dialog).lineEdit()->selectAll();
                type(dialog, text);
                if (radio) {
                    // On its round box, as the user clicks it: the place the
                    // layout gives the button is wider than its caption.
                    auto* button = find.findChild<QRadioButton*>(radio);
                    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
                }
                // click() does nothing on a disabled button, so this check comes first and names
                // the text that failed to enable Find.
                EXPECT_TRUE(find.FindButton()->isEnabled()) << text.toStdString();
                find.FindButton()->click();
                return 1;
            },
            QStringLiteral("find ") + text);
    }

    // Gives the row selected in the Cash list, or -1 when there is none.
    int selected() { return window().Cash()->selectedRow(); }

    // Returns the headline as a list of one, or an empty list when no message is on screen, so one
    // comparison checks both that it is shown and what it says.
    QStringList findMessages()
    {
        QStringList shown;
        if (FindMessage::isOpen() && FindMessage::instance().isVisible())
            shown << FindMessage::instance().StaticText1()->text();
        return shown;
    }
};

} // namespace

// The search ignores case but compares the whole cell: "Rent" stops at rows 0 and 3, then misses,
// although "rental car" follows in row 4.
TEST_F(FindTest, FindsTheFirstDescriptionAndFindAgainWalksDown)
{
    DialogResponder responder{find(QStringLiteral("rent"))};
    window().findTransaction();
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.last().windowTitle, "Find");
    // The completion capitalised the text; that is what Find took.
    EXPECT_EQ(window().FindText(), "Rent");
    EXPECT_EQ(window().FindField(), "Description");
    EXPECT_EQ(selected(), 0);

    window().findAgain();
    EXPECT_EQ(selected(), 3);
    window().findAgain();
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(findMessages(), QStringList{"No more transactions that match Rent were found."});
    // After the miss the list has no selection: the next again starts over.
    window().findAgain();
    EXPECT_EQ(selected(), 0);
}

TEST_F(FindTest, FindByReferenceIsEnabledByWhatIsTypedInThatField)
{
    // Mended: "104" is no description, yet it is a reference of the journal
    // on screen, so the Reference field enables Find for it.
    DialogResponder responder{find(QStringLiteral("104"), "RadioButton2")};
    window().findTransaction();
    EXPECT_EQ(window().FindField(), "Reference");
    EXPECT_EQ(window().FindText(), "104");
    EXPECT_EQ(selected(), 3);
}

// Whether Find is enabled depends on journal, field and text together, and the dialog takes over
// the text only on a hit. In the sales journal "Paint-2-14.50" counts as "Paint"; in the cash
// journal the same cell has to match whole.
TEST_F(FindTest, PresenceTestFollowsFieldAndJournal)
{
    struct Case {
        const char* journal;
        const char* field;
        const char* text;
        bool enabled;
    };
    const std::vector<Case> cases{
        {"Cash", "Description", "Rent", true},
        {"Cash", "Description", "Ren", false},   // only the beginning
        {"Cash", "Description", "Paint", false}, // the bank compares whole cells
        {"Sales", "Description", "Paint", true}, // item rows: the part before "-"
        {"Cash", "Reference", "103", true},
        {"Cash", "Reference", "Rent", false},
        {"Cash", "JobMemo", "Rent", false},
        {"Nowhere", "Description", "Rent", false}, // no journal of that name
    };
    for (const Case& c : cases) {
        // Writes the journal's name directly instead of going through selectJournal(), so that a
        // name without a journal can be tried as well.
        window().currentJournal() = QString::fromLatin1(c.journal);
        // A new dialog for each case, so that no text or enabled button is left over from the case
        // before.
        FindDialog dialog;
        dialog.setFindField(QString::fromLatin1(c.field));
        dialog.isThere(QString::fromLatin1(c.text));
        EXPECT_EQ(dialog.FindButton()->isEnabled(), c.enabled) << c.journal << " " << c.text;
        EXPECT_EQ(dialog.FindText(), c.enabled ? QString::fromLatin1(c.text) : QString());
    }
}

TEST_F(FindTest, FindStartsDisabledAndAnEmptyTextKeepsTheLastTest)
{
    FindDialog dialog;
    EXPECT_FALSE(dialog.FindButton()->isEnabled());
    dialog.ComboBox1()->setEditText(QStringLiteral("Ren"));
    EXPECT_FALSE(dialog.FindButton()->isEnabled());
    dialog.ComboBox1()->setEditText(QStringLiteral("Rent"));
    EXPECT_TRUE(dialog.FindButton()->isEnabled());
    // An empty text is not tested, so the result for "Rent" stands: the button stays enabled and
    // the dialog still holds "Rent".
    dialog.ComboBox1()->setEditText(QString());
    EXPECT_TRUE(dialog.FindButton()->isEnabled());
    EXPECT_EQ(dialog.FindText(), "Rent");
}

// Mended fault: "Reference" checked by the keyboard or a screen reader left
// Find disabled, and a text set without key presses (a screen reader, a
// paste) left it disabled too, so Return closed nothing and found nothing.
TEST_F(FindTest, TextAndFieldActWhicheverWayTheyChangeAndReturnFinds)
{
    for (const test::Route route : test::kEveryRoute) {
        // Both orders are needed, because a change of text and a change of field must each bring
        // the button up to date by itself.
        for (const bool fieldFirst : {false, true}) {
            const std::string how = test::routeName(route) + (fieldFirst ? ", field first" : "");
            // These three start as the opposite of what is expected, so the checks fail if the
            // answer never runs.
            bool enabledAsDescription = true;
            bool enabledAsReference = false;
            bool enabledAsMemo = true;
            DialogResponder responder{DialogResponder::act([&](QDialog& dialog) {
                auto& find = static_cast<FindDialog&>(dialog);
                QLineEdit& edit = *find.ComboBox1()->lineEdit();
                if (fieldFirst) {
                    // Description is already checked when the dialog opens, so choosing it
                    // straight away would change nothing. Going to another field first makes the
                    // step back to RadioButton1 a real change.
                    test::choose(*find.RadioButton3(), route);
                    test::enterText(edit, QStringLiteral("104"), route);
                    enabledAsMemo = find.FindButton()->isEnabled();
                    test::choose(*find.RadioButton1(), route);
                    enabledAsDescription = find.FindButton()->isEnabled();
                } else {
                    test::enterText(edit, QStringLiteral("104"), route);
                    enabledAsDescription = find.FindButton()->isEnabled();
                    test::choose(*find.RadioButton3(), route);
                    enabledAsMemo = find.FindButton()->isEnabled();
                }
                // "104" is a reference in the cash journal but neither a description nor a memo,
                // so this is the one field for which Find may be enabled. It is chosen last
                // because Return then has to find by it.
                test::choose(*find.RadioButton2(), route);
                enabledAsReference = find.FindButton()->isEnabled();
                QTest::keyClick(&edit, Qt::Key_Return);
                return 0;
            })};
            // All rounds use the same window, and the one before left row 3 selected. Starting
            // from row 0 proves that this round's search did the selecting.
            window().Cash()->selectOnly(0);
            window().findTransaction();
            EXPECT_FALSE(enabledAsDescription) << how;
            EXPECT_FALSE(enabledAsMemo) << how;
            EXPECT_TRUE(enabledAsReference) << how;
            EXPECT_EQ(window().FindField(), "Reference") << how;
            EXPECT_EQ(window().FindText(), "104") << how;
            EXPECT_EQ(selected(), 3) << how;
        }
    }
}

TEST_F(FindTest, CancelLeavesTheRememberedSearchAndTheSelection)
{
    // Selects a row first, so that a search run by mistake would show: it would move the selection
    // or clear it.
    window().Cash()->selectOnly(1);
    DialogResponder responder{DialogResponder::pressButton(QStringLiteral("Cancel"))};
    window().findTransaction();
    EXPECT_TRUE(window().FindText().isEmpty());
    EXPECT_EQ(selected(), 1);
    // Find Again before any Find does nothing.
    window().findAgain();
    EXPECT_EQ(selected(), 1);
    EXPECT_TRUE(findMessages().isEmpty());
}

TEST_F(FindTest, SecondFindShowsTheLastTextWithDescriptionChosen)
{
    DialogResponder responder{find(QStringLiteral("104"), "RadioButton2")};
    window().findTransaction();
    // Answers the second opening of the dialog; the first one was used up by the search above.
    responder.queue(DialogResponder::act([](QDialog& dialog) {
        auto& find = static_cast<FindDialog&>(dialog);
        EXPECT_EQ(find.ComboBox1()->currentText(), "104");
        EXPECT_EQ(find.ComboBox1()->lineEdit()->selectedText(), "104");
        EXPECT_TRUE(find.RadioButton1()->isChecked());
        // The text comes back but the field does not: with Description chosen again, "104" matches
        // nothing, so Find starts out disabled.
        EXPECT_FALSE(find.FindButton()->isEnabled());
        find.CancelButton()->click();
        return 0;
    }));
    window().findTransaction();
    // The earlier field stays in force for Find Again.
    EXPECT_EQ(window().FindField(), "Reference");
    // Find Again goes on below the selected row, so with row 3 still selected it would miss. With
    // no selection it starts at the top, and reaching row 3 shows that it still looks for the
    // reference.
    window().Cash()->deselectAll();
    window().findAgain();
    EXPECT_EQ(selected(), 3);
}

TEST_F(FindTest, MissReportsTheTextNotFound)
{
    DialogResponder responder{find(QStringLiteral("Paint"))};
    window().selectJournal(QStringLiteral("Sales"));
    window().findTransaction();
    // Row 0 holds "Paint-2-14.50", which the sales journal matches by the part before the hyphen.
    // It is the only such row, so the next search misses.
    EXPECT_EQ(window().Sales()->selectedRow(), 0);
    window().findAgain();
    EXPECT_EQ(findMessages(), QStringList{"No more transactions that match Paint were found."});
}

TEST_F(FindTest, PayrollJournalHasItsOwnFind)
{
    addPayroll(QStringLiteral("Dana"), QStringLiteral("201"), QStringLiteral("701"));
    addPayroll(QStringLiteral("Evans"), QStringLiteral("202"), QStringLiteral("701"));
    addPayroll(QStringLiteral("dana"), QStringLiteral("203"), QStringLiteral("701"));
    window().selectJournal(QStringLiteral("PayJnl"));
    DialogResponder responder{find(QStringLiteral("dana"))};
    window().findTransaction();
    // selected() reads the Cash list, so the payroll list needs its own look at the selection; -1
    // again means none.
    const auto payrollRow = [this] {
        const QModelIndexList rows = window().PayJnl()->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    };
    EXPECT_EQ(payrollRow(), 0);
    window().findAgain();
    EXPECT_EQ(payrollRow(), 2);
    window().findAgain();
    EXPECT_EQ(payrollRow(), 2); // the selection stays after the miss
    // The message says Dana although "dana" was typed, since the dialog capitalises the first
    // letter. The search ignores case and so still finds the lower-case name in row 2.
    EXPECT_EQ(findMessages(), QStringList{"No more transactions that match Dana were found."});
    EXPECT_TRUE(window().EditBtn()->isEnabled());

    // Called directly, because the dialog keeps Find disabled for a text that is not there. A
    // first search that fails has its own wording, different from that of Find Again.
    window().findPayEntry(QStringLiteral("Nobody"), QStringLiteral("Description"));
    EXPECT_EQ(findMessages(), QStringList{"Nobody was not found."});
}

TEST_F(FindTest, PayrollFindLeavesTheFoundRowAsTheOnlySelectedOne)
{
    // The payroll list holds one selected row: a row the user had selected
    // gives way to the match, so Edit and Find Again go from the match.
    addPayroll(QStringLiteral("Dana"), QStringLiteral("201"), QStringLiteral("701"));
    addPayroll(QStringLiteral("Evans"), QStringLiteral("202"), QStringLiteral("701"));
    addPayroll(QStringLiteral("Dana"), QStringLiteral("203"), QStringLiteral("701"));
    addPayroll(QStringLiteral("Dana"), QStringLiteral("204"), QStringLiteral("701"));
    window().selectJournal(QStringLiteral("PayJnl"));
    // Returns all selected rows and not just the first, so a row left selected beside the match
    // would show. They are sorted so that the comparison does not depend on the order the
    // selection model gives.
    const auto selectedRows = [this] {
        QList<int> rows;
        for (const QModelIndex& index : window().PayJnl()->selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // With row 1 selected, a new find still starts at the top and lands on row 0, where going on
    // from the selection would give row 2. Find Again does go on from the selection: 0, then 2,
    // then 3.
    window().PayJnl()->selectRow(1);
    window().findPayEntry(QStringLiteral("dana"), QStringLiteral("Description"));
    EXPECT_EQ(selectedRows(), QList<int>{0});
    window().findPayEntryAgain(QStringLiteral("dana"), QStringLiteral("Description"));
    EXPECT_EQ(selectedRows(), QList<int>{2});
    window().findPayEntryAgain(QStringLiteral("dana"), QStringLiteral("Description"));
    EXPECT_EQ(selectedRows(), QList<int>{3});
    // A miss leaves the selection as it was.
    window().PayJnl()->selectRow(1);
    window().findPayEntry(QStringLiteral("Nobody"), QStringLiteral("Description"));
    EXPECT_EQ(selectedRows(), QList<int>{1});
}

// ---------------------------------------------------------------------------
// Completion

TEST_F(FindTest, TypingOffersTheJournalsDescriptionsWithACapitalFirstLetter)
{
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
        auto& find = static_cast<FindDialog&>(dialog);
        type(dialog, QStringLiteral("r"));
        EXPECT_EQ(find.ComboBox1()->currentText(), "R");
        QStringList offered;
        for (int row = 0; row < find.ComboBox1()->count(); ++row)
            offered << find.ComboBox1()->itemText(row);
        // RENT and Rent give one suggestion, spelled as the upper row.
        EXPECT_EQ(offered, QStringList({"RENT", "rental car"}));
        // Only the first letter is changed: the capital T stays as typed, giving "RenT". Both
        // suggestions still fit, as case does not count.
        type(dialog, QStringLiteral("enT"));
        EXPECT_EQ(find.ComboBox1()->currentText(), "RenT");
        EXPECT_EQ(find.nameChars(), "RenT");
        EXPECT_EQ(find.ComboBox1()->count(), 2);
        // Deleting every character leaves no rows.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(find.ComboBox1()->lineEdit(), Qt::Key_Backspace);
        EXPECT_EQ(find.ComboBox1()->currentText(), "");
        EXPECT_EQ(find.ComboBox1()->count(), 0);
        find.CancelButton()->click();
        return 0;
    })};
    window().findTransaction();
    // The checks above sit inside the answer, so this one makes sure that the dialog opened and
    // they were run.
    EXPECT_EQ(responder.pendingAnswers(), 0u);
}

// Drives the completion on a plain list through a callback that reads one row, so no journal or
// dialog is needed.
TEST(FindCompletions, CandidatesFollowTheJournalsCut)
{
    const QStringList cells{"Paint-2-14.50", "paint-1-3.00", "Paintbrush", "-lead", "Pa", ""};
    const auto text = [&cells](qint64 row) { return cells.at(row); };
    // With the cut on, rows 0 and 1 become "Paint" and "paint", which count as one suggestion in
    // the upper row's spelling. The list comes back in alphabetical order, not in row order.
    EXPECT_EQ(findCompletions(cells.size(), text, u"pa", true),
              QStringList({"Pa", "Paint", "Paintbrush"}));
    // Typed past the "-": the whole cell is tested, the cut part offered.
    EXPECT_EQ(findCompletions(cells.size(), text, u"Paint-2", true), QStringList{"Paint"});
    // Without the cut the two cells stay whole and separate. Sorting ignores case, which puts
    // "paint-1-3.00" ahead of "Paint-2-14.50".
    EXPECT_EQ(findCompletions(cells.size(), text, u"pa", false),
              QStringList({"Pa", "paint-1-3.00", "Paint-2-14.50", "Paintbrush"}));
    EXPECT_TRUE(findCompletions(cells.size(), text, u"", false).isEmpty());
    EXPECT_TRUE(findCompletions(cells.size(), text, u"Q", false).isEmpty());
    EXPECT_TRUE(completionCutsAtHyphen(u"folios"));
    EXPECT_FALSE(completionCutsAtHyphen(u"General"));
}

TEST_F(FindTest, CompletionOfThePayrollJournalOffersEmployees)
{
    addPayroll(QStringLiteral("Dana"), QStringLiteral("201"), QStringLiteral("701"));
    addPayroll(QStringLiteral("Dale-Smith"), QStringLiteral("202"), QStringLiteral("701"));
    // Payroll names are not cut at the hyphen, so "Dale-Smith" is offered whole; it comes first by
    // alphabet, though it was added second.
    EXPECT_EQ(findCompletionsIn(window().data(), QStringLiteral("PayJnl"), QStringLiteral("Da")),
              QStringList({"Dale-Smith", "Dana"}));
    EXPECT_TRUE(findCompletionsIn(window().data(), QStringLiteral("Nowhere"), QStringLiteral("Da"))
                    .isEmpty());
}

TEST_F(FindTest, ReturnWhileFindIsDisabledDoesNothingAndEscapeCancels)
{
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
        auto& find = static_cast<FindDialog&>(dialog);
        type(dialog, QStringLiteral("Ren"));
        EXPECT_FALSE(find.FindButton()->isEnabled());
        QTest::keyClick(find.ComboBox1()->lineEdit(), Qt::Key_Return);
        // No button is recorded yet, so Return did not close the dialog, and the Escape that
        // follows is what ends it.
        EXPECT_TRUE(find.ButtonPressed().isEmpty());
        QTest::keyClick(find.ComboBox1()->lineEdit(), Qt::Key_Escape);
        EXPECT_EQ(find.ButtonPressed(), "Cancel");
        return 0;
    })};
    window().findTransaction();
    EXPECT_TRUE(window().FindText().isEmpty());
    EXPECT_EQ(selected(), -1);
}
