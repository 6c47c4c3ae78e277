/*
 * Drives the journal list box against a fake host and checks what comes of it in three places: the
 * journal model inside the host's data, the box itself, and the lists and counters in which the
 * fake records calls. A test usually puts rows into the model first, then calls the box's methods
 * or sends it drops, clicks, keys or accessibility actions. Boxes made within one test share the
 * host, so its records run on from step to step unless the test clears them. Tests that measure or
 * click cells show the box first, because cell positions come from the laid-out view.
 */
#include "ledger/JnlBox.h"
#include "FakeJournalHost.h"
#include "books/JournalModel.h"
#include "core/Database.h"
#include "core/Dates.h"
#include "ledger/DragData.h"
#include "ledger/JournalSorts.h"
#include "ledger/PaneLogic.h"
#include "platform/CutTextTips.h"
#include "support/BooksDoor.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace vostan;
using vostan::test::FakeJournalHost;

namespace {

// Builds a row by cell position: date, description, ref, account, debit, an empty credit, the
// journal word, a title and the seconds text. The order has to agree with the Col constants
// through which the tests read cells back. Cells beyond these, such as the city in cell 13, are
// set by the test that needs them.
JournalRow posted(const QString& date, const QString& description, const QString& ref,
                  const QString& account, const QString& debit = QStringLiteral("1.00"),
                  const QString& word = QStringLiteral("Bank"))
{
    // The result is tested before it is dereferenced, so a date text that parseDate refuses still
    // makes a row. That row keeps its date text as given and has an empty seconds cell, which lets
    // tests mix dated and undated rows.
    const std::optional<QDate> d = parseDate(date);
    return JournalRow(
        {date, description, ref, account, debit, "", word, "Title", d ? secondsText(*d) : ""});
}

// Holds the fake host and the boxes made over it. GoogleTest builds a new fixture object for each
// test, so selections, counters and journal rows do not carry over from one test to the next.
class JnlBoxTest : public ::testing::Test {
protected:
    // Makes a new box over the host's journal of that kind and returns a reference to it. Calling
    // it twice for one kind gives two boxes on the same model, so rows from the first call are
    // still there for the second.
    JnlBox& list(JournalKind kind)
    {
        // Each box is allocated on its own, so growing the vector moves the pointers and not the
        // boxes. References returned earlier stay valid, which tests holding two boxes at once
        // depend on.
        boxes.push_back(std::make_unique<JnlBox>(host.data.journal(kind), host));
        JnlBox& box = *boxes.back();
        // A fixed size gives the percentage column widths a known width to work from, even in
        // tests that never show the box.
        box.resize(800, 300);
        return box;
    }

    // Reads the order from the model and not from the view, so a sort or a move has to change the
    // journal itself to show up here.
    QStringList descriptions(JournalKind kind)
    {
        QStringList out;
        const JournalModel& model = host.data.journal(kind);
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.cell(r, Col::Description);
        return out;
    }

    // Declared before the boxes because members are destroyed in reverse order: the boxes refer to
    // the host and its journals and have to go first.
    FakeJournalHost host;
    std::vector<std::unique_ptr<JnlBox>> boxes;
};

// Wraps makeDragData in an owner. Tests pass drag(text).get() straight into a call; the temporary
// lives until that full expression ends, so the data outlasts the drop handler but must not be
// kept after it.
std::unique_ptr<QMimeData> drag(const QString& text)
{
    return std::unique_ptr<QMimeData>(makeDragData(text));
}

// The application's palette in the dark appearance while it lives.
class DarkAppearance {
public:
    DarkAppearance()
    {
        // Starts from the saved palette and changes two roles, so the other colours stay as they
        // were. A dark window with light window text is enough for the list to change its text
        // colours in the tests below.
        QPalette dark = m_saved;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        QApplication::setPalette(dark);
    }
    // Restoring in the destructor also covers a test that returns early on a failed ASSERT, so
    // later tests do not inherit the dark palette.
    ~DarkAppearance() { QApplication::setPalette(m_saved); }
    // A copy would put the saved palette back a second time, possibly in the middle of another
    // object's dark period.
    DarkAppearance(const DarkAppearance&) = delete;
    DarkAppearance& operator=(const DarkAppearance&) = delete;

private:
    // The initializer runs before the constructor's body, so it captures the palette from before
    // the switch to dark.
    const QPalette m_saved = QApplication::palette();
};

} // namespace

TEST_F(JnlBoxTest, OpensWithItsNameColumnsAndCheckBoxes)
{
    for (JournalKind kind : kJournalKinds) {
        JnlBox& box = list(kind);
        EXPECT_EQ(box.objectName(), journalName(kind));
        // This local hides the fixture's vector of the same name inside the loop. After the loop,
        // boxes means the vector again.
        const bool boxes = kind == JournalKind::Cash || kind == JournalKind::Folios;
        EXPECT_EQ(box.showsCheckBoxes(), boxes) << box.objectName().toStdString();
        EXPECT_EQ(box.rowsReorderable(), kind == JournalKind::Cash || kind == JournalKind::Retail);
        // The first eight columns are on view in each journal. Columns from 8 up to the journal's
        // own count hold data that stays hidden, such as the seconds text in posted rows.
        for (int column = 0; column < 8; ++column)
            EXPECT_FALSE(box.isColumnHidden(column)) << column;
        for (int column = 8; column < listColumnCount(kind); ++column)
            EXPECT_TRUE(box.isColumnHidden(column)) << column;
        EXPECT_TRUE(box.acceptDrops());
        EXPECT_FALSE(box.isSortingEnabled());
        EXPECT_EQ(box.selectionMode(), QAbstractItemView::SingleSelection);
    }
    // The loop made one box per kind in the order of kJournalKinds, so the indexes 0, 1 and 4
    // below depend on that order as well as on the loop having run first.
    JnlBox& cash = *boxes[0];
    EXPECT_EQ(cash.toolTip(), "Check Register");
    EXPECT_EQ(cash.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(boxes[4]->toolTip(), "Cash Sales & Collections Journal");
    EXPECT_EQ(boxes[1]->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
}

TEST_F(JnlBoxTest, OnlyTheBankAndFoliosListsShowAClickableMark)
{
    for (JournalKind kind : {JournalKind::Cash, JournalKind::General, JournalKind::Folios}) {
        JnlBox& box = list(kind);
        JournalModel& model = host.data.journal(kind);
        model.appendRow(test::booksKey(), posted("3/5/21", "Rent", "1", "601"));
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const QModelIndex mark = model.index(0, Col::Jnl);
        // The option is filled by hand so that the style can say where it would put a check
        // indicator. Without the HasCheckIndicator feature the style would reserve no room for
        // one.
        QStyleOptionViewItem option;
        option.initFrom(box.viewport());
        option.rect = box.visualRect(mark);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect checkBox =
            box.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &box);
        // The General list is clicked at the equivalent spot although it has no check boxes. Its
        // mark must stay off, while the same click turns the mark on in the other two lists.
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, checkBox.center());
        EXPECT_EQ(model.row(0).mark(), kind != JournalKind::General)
            << journalName(kind).toStdString();
    }
}

TEST_F(JnlBoxTest, ColumnWidthsArePercentagesOfTheListWidth)
{
    JnlBox& box = list(JournalKind::General);
    box.show();
    // Shares are taken of the viewport, which is the box without its frame and any vertical scroll
    // bar. The tolerance of 2 pixels leaves room for rounding: of 798 pixels, 12% is 95.76, which
    // the integer arithmetic here makes 95.
    const int width = box.viewport()->width();
    EXPECT_NEAR(box.columnWidth(1), width / 4, 2);
    EXPECT_NEAR(box.columnWidth(0), width * 12 / 100, 2);
    EXPECT_EQ(box.columnWidths(), "12%,25%,8%,8%,14%,14%,8%,12%");

    // Widths kept in the window settings: shares and pixels.
    box.setColumnWidths("20%,70,10%,0");
    EXPECT_NEAR(box.columnWidth(0), width / 5, 2);
    EXPECT_EQ(box.columnWidth(1), 70);
    EXPECT_FALSE(box.isColumnHidden(2));
    EXPECT_TRUE(box.isColumnHidden(3));
    EXPECT_TRUE(box.isColumnHidden(4));
    // The text comes back as it was given: 70 is not turned into a share, and the hidden columns
    // after the last entry add nothing. Saving and loading widths therefore does not change them.
    EXPECT_EQ(box.columnWidths(), "20%,70,10%,0");
}

TEST_F(JnlBoxTest, TextIsAlignedLeftAndAmountsRightOnExistingRows)
{
    JnlBox& box = list(JournalKind::Cash);
    host.data.journal(JournalKind::Cash)
        .appendRow(test::booksKey(), posted("3/5/21", "Rent", "1", "601"));
    // Column 10 is one of the hidden ones, so the left alignment is not limited to the columns on
    // view.
    for (int column : {0, 1, 2, 3, 6, 7, 10})
        EXPECT_EQ(box.cellAlignment(0, column), Qt::AlignLeft | Qt::AlignVCenter) << column;
    for (int column : {4, 5})
        EXPECT_EQ(box.cellAlignment(0, column), Qt::AlignRight | Qt::AlignVCenter) << column;
    // Without a row the opening alignment holds: centred.
    EXPECT_EQ(box.cellAlignment(1, 4), Qt::AlignCenter);
}

TEST_F(JnlBoxTest, SelectionSetsTheYearAndTheEditButton)
{
    JnlBox& box = list(JournalKind::Cash);
    JournalModel& cash = host.data.journal(JournalKind::Cash);
    cash.appendRow(test::booksKey(), posted("3/5/21", "Rent", "1", "601"));
    // The date cannot be read as a date, which gives the second selection no year to set.
    cash.appendRow(test::booksKey(), posted("someday", "Odd", "2", "601"));
    // A year that matches neither row, so the 2021 expected next can only have come from the
    // selection.
    host.data.selectedYear = 1999;

    box.selectOnly(0);
    EXPECT_EQ(host.data.selectedYear, 2021);
    EXPECT_TRUE(host.editEnabled);

    // Selecting the row without a readable date keeps the year of the previous selection but still
    // enables editing, so the two effects do not depend on each other.
    box.selectOnly(1);
    EXPECT_EQ(host.data.selectedYear, 2021);
    EXPECT_TRUE(host.editEnabled);

    // Clearing the selection turns editing off and leaves the year alone. Code that reads the year
    // must not take it as a sign that a row is selected.
    box.deselectAll();
    EXPECT_EQ(host.data.selectedYear, 2021);
    EXPECT_FALSE(host.editEnabled);
}

TEST_F(JnlBoxTest, PopulateCarriesTheHostsLineCount)
{
    Database db;
    db.open(":memory:");
    // The table has the columns of a bank journal. Clr is 1 in the first record and 0 in the
    // second, which is what later decides the mark of each row.
    db.exec("create table Cash (TransDate date, Description text, Ref text, Acct text, Debit "
            "double, Credit double, Clr boolean, Jnl text, Title text, TaxableSales double, "
            "JobNumber text, Street text, City text);"
            "insert into Cash values ('2021-03-05','Rent','1001','601',500,0,1,'Bank','Rent',0,"
            "'memo','',''), ('2021-03-06','Deposit','Dep','101',0,800,0,'Bank','Cash',0,'','','')");
    JnlBox& box = list(JournalKind::Cash);
    // The count starts at 10 as if other journals had been read before. Two records then report 11
    // and 12 and leave 12 in the host, so one progress display can run on across several journals.
    host.openProgressShown = true;
    host.lines = 10;
    Statement result = db.prepare("select * from Cash");
    box.populateJnl(result);
    EXPECT_EQ(host.lines, 12);
    EXPECT_EQ(host.openProgressValues, (QList<qint64>{11, 12}));
    EXPECT_EQ(descriptions(JournalKind::Cash), (QStringList{"Rent", "Deposit"}));
    EXPECT_TRUE(host.data.journal(JournalKind::Cash).row(0).mark());
    // The amount is stored as the number 800 and reaches the cell as text with two decimals.
    EXPECT_EQ(host.data.journal(JournalKind::Cash).cell(1, Col::Credit), "800.00");
}

TEST_F(JnlBoxTest, AddEntryKeepsChartAndBankDescriptionsInStep)
{
    JnlBox& cash = list(JournalKind::Cash);
    JnlBox& general = list(JournalKind::General);
    ChartRow bank;
    bank.account = "101";
    bank.title = "Bank";
    bank.taxable = true;
    // One account is in the chart already, with a title and its taxable flag set. The entries
    // below must not overwrite either of them.
    host.data.Chart.AccountChart.rows(test::booksKey()) = {bank};
    // The first element is an empty entry that stays in place. The second one differs from the new
    // description in letter case and in account, so it shows both how a match is found and what is
    // replaced.
    host.data.descriptionArray = {QString(), "rent\t600"};

    // The fields are date, description, ref, account, debit, credit, mark, journal word and title,
    // separated by tabs. Account 611 is new and joins the chart as Office Rent. The description
    // counts up to the hyphen, so Rent-May meets the old rent entry and turns it into Rent with
    // 611.
    cash.addEntry("3/5/21\tRent-May\t1001\t611\t500\t\ttrue\tBank\tOffice Rent");
    // The account is known by now, so the different title is ignored. Rent-June shortens to Rent
    // again and adds no second description.
    cash.addEntry("3/6/21\tRent-June\t1002\t611\t500\t\tfalse\tBank\tAnother title");
    // An empty account is treated as an account of its own: the first such entry adds a chart row
    // titled No account, and the next one finds that row and adds nothing.
    general.addEntry("3/7/21\tAdjust-1\t7\t\t5\t\t\tGeneral\tNo account");
    general.addEntry("3/8/21\tAdjust-2\t8\t\t5\t\t\tGeneral\tStill none");
    general.addEntry("3/9/21\tInterest\t9\t101\t5\t\t\tGeneral\tOther title");

    QStringList chart;
    for (const ChartRow& row : host.data.Chart.AccountChart)
        chart << row.account + "|" + row.title + "|" + (row.taxable ? "T" : "") + "|" + row.budget;
    // Five entries leave three chart rows. The two new ones have neither the taxable flag nor a
    // budget, and 101 keeps its own title although an entry named another.
    EXPECT_EQ(chart, (QStringList{"101|Bank|T|", "611|Office Rent||", "|No account||"}));
    // The descriptions of the General entries are absent, so the list of descriptions follows the
    // bank journal alone here.
    EXPECT_EQ(host.data.descriptionArray, (QStringList{QString(), "Rent\t611"}));
    const JournalModel& model = host.data.journal(JournalKind::Cash);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_TRUE(model.row(0).mark());
    EXPECT_EQ(model.cell(0, Col::Seconds), secondsText(QDate(2021, 3, 5)));
    EXPECT_EQ(host.data.journal(JournalKind::General).rowCount(), 3);
}

TEST_F(JnlBoxTest, HeadingClickSortsTheListInPlaceAndMarksTheLedgerChanged)
{
    JnlBox& box = list(JournalKind::Cash);
    JournalModel& cash = host.data.journal(JournalKind::Cash);
    cash.appendRow(test::booksKey(), posted("3/9/21", "Late", "3", "601"));
    cash.appendRow(test::booksKey(), posted("", "Undated", "", "601"));
    cash.appendRow(test::booksKey(), posted("3/1/21", "Early", "1", "1010"));
    cash.appendRow(test::booksKey(), posted("3/5/21", "Middle", "2", "101"));
    box.selectOnly(1);
    // Text left from an earlier report, so that the reset to a single empty element can be seen
    // after the sort.
    host.report = {QString(), "left over"};

    EXPECT_TRUE(box.Event_SortColumn(Col::Date));
    // Rows with a date come in date order and the one without goes last, although an empty text
    // would come first in a plain text comparison.
    EXPECT_EQ(descriptions(JournalKind::Cash), (QStringList{"Early", "Middle", "Late", "Undated"}));
    // The selection stays at its position and does not follow its row: row 1 was Undated before
    // the sort and is Middle after it.
    EXPECT_EQ(box.selectedRow(), 1);
    EXPECT_EQ(host.changes, 1);
    EXPECT_FALSE(host.listMode);
    EXPECT_EQ(host.report, QStringList{QString()});

    EXPECT_TRUE(box.Event_SortColumn(Col::Acct));
    // Accounts are compared as text, which gives 101, 1010, 601; as numbers, 601 would come before
    // 1010. The two rows with 601 remain in the order they had.
    EXPECT_EQ(descriptions(JournalKind::Cash), (QStringList{"Middle", "Early", "Late", "Undated"}));
    EXPECT_TRUE(box.Event_SortColumn(Col::Description));
    EXPECT_EQ(descriptions(JournalKind::Cash), (QStringList{"Early", "Late", "Middle", "Undated"}));
    EXPECT_EQ(host.changes, 3);

    // Ref, Debit, Credit and Title headings sort nothing.
    for (int column : {Col::Ref, Col::Debit, Col::Credit, Col::Title}) {
        EXPECT_TRUE(box.Event_SortColumn(column));
        EXPECT_EQ(descriptions(JournalKind::Cash),
                  (QStringList{"Early", "Late", "Middle", "Undated"}));
    }
    // The count is still 3, so clicking a heading that sorts nothing does not mark the ledger as
    // changed.
    EXPECT_EQ(host.changes, 3);
    EXPECT_FALSE(host.listMode);
    EXPECT_TRUE(host.progressShown.isEmpty()); // progress bars are off
}

TEST_F(JnlBoxTest, JournalSortOfSalesKeepsEachRowsCity)
{
    JnlBox& box = list(JournalKind::Sales);
    JournalModel& sales = host.data.journal(JournalKind::Sales);
    // Both rows have the word Sales, so the journal word cannot separate them. Row B is added
    // first and still ends up second, which shows that a further comparison settles ties.
    JournalRow b = posted("3/2/21", "B", "2", "1200", "1.00", "Sales");
    b.setCell(13, "Bville");
    JournalRow a = posted("3/1/21", "A", "1", "1200", "1.00", "Sales");
    a.setCell(13, "Aville");
    sales.appendRow(test::booksKey(), b);
    sales.appendRow(test::booksKey(), a);
    // With list mode on, a sort reorders the journal itself. With it off, as in the report test
    // further down, the rows stay where they are.
    host.listMode = true;
    box.sortByJournal();
    // Cell 13 lies beyond the cells that posted fills. It has to travel with its row, or the
    // cities would end up beside the wrong sales.
    EXPECT_EQ(sales.cell(0, 13), "Aville");
    EXPECT_EQ(sales.cell(1, 13), "Bville");
    EXPECT_EQ(sales.cell(0, Col::Description), "A");
}

TEST_F(JnlBoxTest, ReportModeCollectsTextsAndChangesNothingElse)
{
    JnlBox& box = list(JournalKind::Cash);
    JournalModel& cash = host.data.journal(JournalKind::Cash);
    cash.appendRow(test::booksKey(), posted("3/9/21", "Late", "3", "601"));
    cash.appendRow(test::booksKey(), posted("", "Undated", "", "601"));
    cash.appendRow(test::booksKey(), posted("3/1/21", "Early", "1", "101"));
    // List mode is not switched on here, so the sorts below collect report texts and must leave
    // both the row order and this selection untouched.
    box.selectOnly(2);
    host.bars = true;

    box.sortByAccount();
    EXPECT_EQ(descriptions(JournalKind::Cash), (QStringList{"Late", "Undated", "Early"}));
    EXPECT_EQ(box.selectedRow(), 2);
    EXPECT_EQ(host.changes, 0);
    // The size of 3 is the empty first element plus two texts, although the journal has three
    // rows. Code that reads the report has to start at index 1 and cannot take its size for the
    // row count.
    ASSERT_EQ(host.report.size(), 3);
    EXPECT_EQ(host.report[0], QString());
    EXPECT_EQ(host.report[1], reportRow(cash.row(0), JournalSort::Account));
    EXPECT_TRUE(host.final.isEmpty());
    EXPECT_TRUE(host.progressShown.isEmpty()); // the report owns the window
    EXPECT_EQ(host.progressValues, (QList<qint64>{0, 1, 1}));

    // While the books are being closed, the account sort also fills the host's final list. The
    // flag is off for the first sort, which is why that list was empty up to here.
    host.closing = true;
    box.sortByDate();
    EXPECT_TRUE(host.final.isEmpty()); // only the account sort feeds the close
    box.sortByAccount();
    EXPECT_EQ(host.final.size(), 2);
    // Reports add to what is there: the 3 elements from the first sort and two texts from each of
    // the two later sorts make 7. A caller that wants a fresh report has to reset the list first.
    EXPECT_EQ(host.report.size(), 7);
}

TEST_F(JnlBoxTest, ListModeSortDrivesTheProgressWindowAndFeedsTheClose)
{
    JnlBox& box = list(JournalKind::General);
    JournalModel& general = host.data.journal(JournalKind::General);
    general.appendRow(test::booksKey(), posted("3/9/21", "Late", "3", "601"));
    general.appendRow(test::booksKey(), posted("3/1/21", "Early", "1", "101"));
    host.bars = true;
    host.closing = true;
    host.listMode = true;
    box.sortByAccount();
    // The last text is the window's maximum. Sorting 2 rows by account gives 4, two steps for each
    // row, while the description sort below gives 2 for the same rows.
    EXPECT_EQ(host.progressShown, (QStringList{"Sorting transactions by account...",
                                               "Sorting a total of 2 items.", "4"}));
    EXPECT_EQ(host.progressClosed, 1);
    EXPECT_EQ(host.final.size(), 2);
    EXPECT_EQ(descriptions(JournalKind::General), (QStringList{"Early", "Late"}));

    host.progressShown.clear();
    // A sort in list mode switches the mode off when it is done, as the heading clicks show, so
    // the flag is set again before each direct call. Otherwise the next sort would collect a
    // report instead.
    host.listMode = true;
    box.sortByDescription();
    EXPECT_EQ(host.progressShown, (QStringList{"Sorting transactions by description...",
                                               "Sorting a total of 2 items.", "2"}));
    // Closing is still on, yet the list keeps the 2 entries of the account sort, because the
    // description sort adds nothing to it.
    EXPECT_EQ(host.final.size(), 2);

    JnlBox& empty = list(JournalKind::Retail);
    host.progressShown.clear();
    host.listMode = true;
    // An empty journal still opens the progress window, with a total and a maximum of 0, and still
    // counts as a change: the three sorts make 3.
    empty.sortByDate();
    EXPECT_EQ(host.progressShown,
              (QStringList{"Sorting transactions by date...", "Sorting a total of 0 items.", "0"}));
    EXPECT_EQ(host.changes, 3);
}

TEST_F(JnlBoxTest, FindSelectsAndScrollsFindAgainGoesOnAndMissesClearTheSelection)
{
    JnlBox& box = list(JournalKind::Cash);
    box.show();
    host.data.currentJournal = "Cash";
    JournalModel& cash = host.data.journal(JournalKind::Cash);
    // The matches are rows 2, 7 and 40 of 100. There are enough rows for the list to scroll, and
    // the last match lies far enough down to need it.
    for (int i = 0; i < 100; ++i)
        cash.appendRow(test::booksKey(),
                       posted("3/5/21", i == 2 || i == 7 || i == 40 ? "Acme" : "Other",
                              QString::number(i), "601"));
    // The selection is put between the first two matches, so a search starting from it would find
    // row 7. The result of 2 shows that findEntry starts at the top.
    box.selectOnly(5);

    box.findEntry("acme", "Description");
    EXPECT_EQ(box.selectedRow(), 2);
    // The list scrolls to one row above the match, which keeps a line of context in sight: 2 gives
    // 1, and 40 gives 39 further down.
    EXPECT_EQ(box.scrollPosition(), 1);
    box.findEntryAgain("acme", "Description");
    EXPECT_EQ(box.selectedRow(), 7);
    box.findEntryAgain("acme", "Description");
    EXPECT_EQ(box.selectedRow(), 40);
    EXPECT_EQ(box.scrollPosition(), 39);
    EXPECT_TRUE(host.findMessages.isEmpty());

    box.findEntryAgain("acme", "Description");
    // A search that runs out clears the selection and does not wrap round by itself. With nothing
    // selected, the next findEntryAgain starts from the top and reaches row 2 again.
    EXPECT_EQ(box.selectedRow(), -1);
    EXPECT_EQ(host.findMessages, QStringList{"No more transactions that match acme were found."});
    box.findEntryAgain("acme", "Description");
    EXPECT_EQ(box.selectedRow(), 2);

    box.findEntry("0", "Reference");
    EXPECT_EQ(box.selectedRow(), 0);
    // One row above row 0 would be -1, so the position stops at 0.
    EXPECT_EQ(box.scrollPosition(), 0);

    // The rows hold the shorter text Acme. A search text that merely begins with the cell's text
    // is no match.
    box.findEntry("Acme Supply", "Description");
    EXPECT_EQ(box.selectedRow(), -1);
    EXPECT_EQ(host.findMessages.last(), "Acme Supply was not found.");
}

TEST_F(JnlBoxTest, BillDroppedOnTheBankJournalIsPaidOnce)
{
    JnlBox& box = list(JournalKind::Cash);
    JournalModel& cash = host.data.journal(JournalKind::Cash);
    cash.appendRow(test::booksKey(), posted("3/1/21", "a", "1001", "601"));
    cash.appendRow(test::booksKey(), posted("3/2/21", "b", "1002", "601"));
    // The reference Dep is not a number and takes no part in finding the next check number: the
    // highest one is 1002, so the paid bill gets 1003.
    cash.appendRow(test::booksKey(), posted("3/3/21", "c", "Dep", "101"));
    const QString bill =
        "3/1/21\tAcme\tjob 7\t125.00\t601\tRent\t1 Main St\rSpringfield\tfrom unpaids";
    const QString other = "3/2/21\tZeta\t\t10.00\t602\tFuel\t\tfrom unpaids";
    // A pending bill is kept without the source tag at the end, that is as fields 0 to 6. The
    // dropped text must agree with it in those fields to be recognised.
    host.unpaid = {bill.section('\t', 0, 6), other.section('\t', 0, 6)};
    std::vector<LedgerChanges> told;
    // The listener writes into told by reference. told is declared before the handle and so
    // outlives it.
    const auto listening = host.data.listen([&](const LedgerChanges& c) { told.push_back(c); });

    box.Event_DropObject(drag(bill).get());
    ASSERT_EQ(cash.rowCount(), 4);
    EXPECT_EQ(cash.cell(3, Col::Ref), "1003");
    EXPECT_EQ(cash.cell(3, Col::Description), "Acme");
    EXPECT_EQ(cash.cell(3, Col::Debit), "125.00");
    // The address field holds street and city with a carriage return between them, and cell 11
    // receives the part before it.
    EXPECT_EQ(cash.cell(3, 11), "1 Main St");
    EXPECT_EQ(host.removedBills, QStringList{bill.section('\t', 0, 6)});
    // The bill and its check are one kept change of the books, told once:
    // the balance and the bills' count follow that notice.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].balances);
    EXPECT_TRUE(host.data.contentsChanged());
    EXPECT_TRUE(host.opened.isEmpty());

    // The same bill again is no longer pending: nothing is paid twice.
    box.Event_DropObject(drag(bill).get());
    EXPECT_EQ(cash.rowCount(), 4);
    EXPECT_EQ(told.size(), 1u);

    // The bill on another journal pays nothing.
    JnlBox& sales = list(JournalKind::Sales);
    // The sales journal reacts to a bill by opening its invoice form with no fields filled in. The
    // General journal, two lines on, does not react at all.
    sales.Event_DropObject(drag(other).get());
    EXPECT_EQ(host.opened, QStringList{"invoiceForm"});
    EXPECT_TRUE(host.prefills.isEmpty());
    list(JournalKind::General).Event_DropObject(drag(other).get());
    EXPECT_EQ(host.opened, QStringList{"invoiceForm"});
    // One bill is left: the first was taken out when it was paid, and the two drops on other
    // journals did not use up the second.
    EXPECT_EQ(host.unpaid.size(), 1);
}

TEST_F(JnlBoxTest, DescriptionDropOpensTheFormOfEachJournal)
{
    // The tag is in capitals here and in mixed case in the next test, so its letter case does not
    // matter when a drop is recognised.
    const QString text = "FROMDESCRIPTIONS\tRent\t601";
    // One expected outcome per journal: the form opened, the window and fields it was filled with,
    // and whether it was brought to the front.
    struct Case {
        JournalKind kind;
        const char* opener;
        const char* prefill;
        bool raised;
    };
    // The forms fall into two groups. Those for cash, general and receipts take the description
    // and the account; those for invoices, purchases and folios take the description alone and are
    // raised.
    const Case cases[] = {
        {JournalKind::Cash, "cashForm", "EntryWindow:Rent|601", false},
        {JournalKind::Sales, "invoiceForm", "Invoice:Rent", true},
        {JournalKind::General, "generalForm", "GenItem:Rent|601", false},
        {JournalKind::Purchases, "purchaseForm", "Purchase:Rent", true},
        {JournalKind::Retail, "receiptsForm", "InvEntry:Rent|601", false},
        {JournalKind::Folios, "folioForm", "Folio:Rent", true},
    };
    for (const Case& c : cases) {
        // The host is shared by the whole loop, so its records are emptied before each journal.
        // Without that the lists would also hold the forms of the journals before.
        host.opened.clear();
        host.prefills.clear();
        host.raised = 0;
        JnlBox& box = list(c.kind);
        box.Event_DropObject(drag(text).get());
        EXPECT_EQ(host.opened, QStringList{c.opener});
        EXPECT_EQ(host.prefills, QStringList{c.prefill});
        EXPECT_EQ(host.raised, c.raised ? 1 : 0);

        // An opener that refuses ends the drop: no fields, no dialog.
        host.refusing = {c.opener};
        host.prefills.clear();
        box.Event_DropObject(drag(text).get());
        EXPECT_TRUE(host.prefills.isEmpty()) << c.opener;
        host.refusing.clear();
    }
}

TEST_F(JnlBoxTest, DropTextComesFromTheDropItemFirstAndForeignDropsAreRefused)
{
    JnlBox& box = list(JournalKind::Sales);
    // Both texts are usable and differ, so the prefill shows which was read. The stored drop item
    // wins and is emptied once used, so it cannot turn up again in a later drop.
    setDropItem("fromDescriptions\tFrom item\t1200");
    box.Event_DropObject(drag("fromDescriptions\tFrom drag\t1200").get());
    EXPECT_EQ(host.prefills, QStringList{"Invoice:From item"});
    EXPECT_EQ(dropItem(), QString());

    // A drop without text changes nothing, not even the drop item.
    setDropItem("kept");
    box.Event_DropObject(drag(QString()).get());
    EXPECT_EQ(dropItem(), "kept");
    // The drop item is kept outside the box and the fixture, so it is emptied by hand. Otherwise
    // it would replace the text of later drops.
    setDropItem(QString());

    QMimeData foreign;
    // The text would be acceptable as such, but it was set on plain mime data and did not come
    // from makeDragData. Where the data came from decides, not what it says.
    foreign.setText("fromDescriptions\tForeign\t1200");
    box.Event_DropObject(&foreign);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    // Drag events go to the viewport, because in a scroll area that is the widget under the
    // pointer. The box then handles them on its behalf.
    QApplication::sendEvent(box.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    std::unique_ptr<QMimeData> own = drag("fromDescriptions\tOwn\t1200");
    QDragEnterEvent ownEnter(QPoint(5, 5), Qt::CopyAction, own.get(), Qt::LeftButton,
                             Qt::NoModifier);
    QApplication::sendEvent(box.viewport(), &ownEnter);
    EXPECT_TRUE(ownEnter.isAccepted());
    // Still the single prefill from the first drop: the foreign drop filled in nothing, and
    // entering the list with an own drag is accepted without acting on it.
    EXPECT_EQ(host.prefills, QStringList{"Invoice:From item"});
}

TEST_F(JnlBoxTest, DescriptionsGoToTheSidebarWithClassPictures)
{
    JnlBox& box = list(JournalKind::Cash);
    JournalModel& cash = host.data.journal(JournalKind::Cash);
    cash.appendRow(test::booksKey(), posted("3/1/21", "Rent", "1", "6100"));
    cash.appendRow(test::booksKey(), posted("3/2/21", "rent", "2", "6200"));
    cash.appendRow(test::booksKey(), posted("3/3/21", "Interest", "3", "8100"));
    cash.appendRow(test::booksKey(), posted("3/4/21", "Odd", "4", "0100"));
    box.getDescriptions();
    // Rent and rent are one description, and the later row supplies both the spelling and the
    // account. The result is sorted by description. Account 0100 belongs to no class and has an
    // empty picture name.
    EXPECT_EQ(host.sidebar, (QList<QStringList>{{"Interest", "8100", "PersonGrey"},
                                                {"Odd", "0100", ""},
                                                {"rent", "6200", "PersonAqua"}}));
}

TEST_F(JnlBoxTest, RowsArePaintedInTheirClassColoursAndShadingContinuesBelow)
{
    JnlBox& box = list(JournalKind::General);
    JournalModel& general = host.data.journal(JournalKind::General);
    general.appendRow(test::booksKey(), posted("3/1/21", "Sale", "1", "4010"));
    general.appendRow(test::booksKey(), posted("3/1/21", "Fee", "1", "9100"));
    // Element 0 is the switch, and the account's first digit picks one of the others: 4010 uses
    // element 4 and 9100 uses element 9.
    host.colors = {"colorsOn", "", "", "", "10,200,30", "", "", "", "", "40,50,250"};

    QImage image(20, 10, QImage::Format_RGB32);
    const auto fillOf = [&](qint64 row, int column) {
        // Black is none of the colours expected below, so a cell that was not painted at all would
        // be noticed.
        image.fill(Qt::black);
        QPainter painter(&image);
        // The call returns false although it has filled the cell. The return value therefore
        // cannot be used to tell whether anything was painted.
        EXPECT_FALSE(box.Event_CellBackgroundPaint(painter, row, column, image.rect()));
        painter.end();
        return QColor(image.pixel(5, 5));
    };
    EXPECT_EQ(fillOf(0, 1), QColor(10, 200, 30));
    EXPECT_EQ(fillOf(0, 7), QColor(10, 200, 30)); // every cell of the row
    EXPECT_EQ(fillOf(1, 0), QColor(40, 50, 250));
    // Row 2 is beyond the two rows of the journal and has no account to take a colour from, so it
    // comes out white.
    EXPECT_EQ(fillOf(2, 0), QColor(255, 255, 255));

    host.colors[0] = "colorsOff";
    // With the class colours off, shading goes by row number: even rows are tinted and odd rows
    // are white. Row 4 does not exist and is still tinted, so the pattern runs on below the last
    // row.
    EXPECT_EQ(fillOf(0, 0), QColor(242, 234, 211));
    EXPECT_EQ(fillOf(1, 0), QColor(255, 255, 255));
    EXPECT_EQ(fillOf(4, 0), QColor(242, 234, 211));

    // The list on screen shows the same: the first row in its class colour,
    // the empty part below shaded by row.
    host.colors[0] = "colorsOn";
    box.show();
    const QImage shot = box.viewport()->grab().toImage();
    const int rowHeight = box.rowHeight(0);
    // The point lies 2 pixels inside the column and halfway down the row, near the left edge and
    // clear of the row's borders.
    EXPECT_EQ(QColor(shot.pixel(box.columnViewportPosition(1) + 2, rowHeight / 2)),
              QColor(10, 200, 30));
    host.colors[0] = "colorsOff";
    const QImage shaded = box.viewport()->grab().toImage();
    // With two rows in the journal, half a row below twice the row height is the middle of the
    // empty row 2. The next point is the middle of row 3.
    EXPECT_EQ(QColor(shaded.pixel(2, 2 * rowHeight + rowHeight / 2)), QColor(242, 234, 211));
    EXPECT_EQ(QColor(shaded.pixel(2, 3 * rowHeight + rowHeight / 2)), QColor(255, 255, 255));
}

TEST_F(JnlBoxTest, DarkAppearanceWritesSelectedRowsWhiteAndOthersBlack)
{
    JnlBox& box = list(JournalKind::General);
    JournalModel& general = host.data.journal(JournalKind::General);
    general.appendRow(test::booksKey(), posted("3/1/21", "a", "1", "101"));
    general.appendRow(test::booksKey(), posted("3/1/21", "b", "2", "101"));
    box.selectOnly(1);

    QStyleOptionViewItem light;
    light.palette.setColor(QPalette::Text, QColor(1, 2, 3));
    // Under the ordinary palette the text colour is left as it was, even the unusual one set here.
    EXPECT_FALSE(box.Event_CellTextPaint(light, 0, 1));
    EXPECT_EQ(light.palette.color(QPalette::Text), QColor(1, 2, 3));

    // The options are declared outside the inner block so that their colours can be checked after
    // the ordinary palette is back.
    QStyleOptionViewItem other;
    QStyleOptionViewItem selected;
    {
        const DarkAppearance dark;
        EXPECT_FALSE(box.Event_CellTextPaint(other, 0, 1));
        EXPECT_FALSE(box.Event_CellTextPaint(selected, 1, 1));
    }
    EXPECT_EQ(other.palette.color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(selected.palette.color(QPalette::Text), QColor(Qt::white));
    // Both roles are set, because Qt's styles draw the text of a selected item with
    // HighlightedText and not with Text.
    EXPECT_EQ(selected.palette.color(QPalette::HighlightedText), QColor(Qt::white));
}

TEST_F(JnlBoxTest, DarkAppearanceKeepsThePalettesTextWhereNoColourIsPainted)
{
    // A row whose account has no class colour keeps the list's own dark
    // background, so its text keeps the palette's light colour.
    JnlBox& box = list(JournalKind::General);
    JournalModel& general = host.data.journal(JournalKind::General);
    general.appendRow(test::booksKey(), posted("3/1/21", "Coloured", "1", "4010"));
    general.appendRow(test::booksKey(), posted("3/1/21", "Unclassed", "2", "A-100"));
    general.appendRow(test::booksKey(), posted("3/1/21", "No account", "3", ""));
    // The list ends after element 4, which is enough for account 4010. The other two rows have no
    // leading digit to look up.
    host.colors = {"colorsOn", "", "", "", "10,200,30"};

    const DarkAppearance dark;
    const QColor paletteText(220, 221, 222);
    const auto textOf = [&](qint64 row) {
        QStyleOptionViewItem option;
        option.palette.setColor(QPalette::Text, paletteText);
        EXPECT_FALSE(box.Event_CellTextPaint(option, row, 1));
        return option.palette.color(QPalette::Text);
    };
    const QColor coloured = textOf(0);
    const QColor unclassed = textOf(1);
    const QColor empty = textOf(2);
    // A setting that is neither on nor off paints no row colour, so even row 0, whose account has
    // a class, keeps the palette's text.
    host.colors[0] = "neither";
    const QColor unknownSetting = textOf(0);
    // Selection takes precedence: a row without a class colour also gets white text once it is
    // selected.
    box.selectOnly(1);
    const QColor selectedUnclassed = textOf(1);

    EXPECT_EQ(coloured, QColor(Qt::black));
    EXPECT_EQ(unclassed, paletteText);
    EXPECT_EQ(empty, paletteText);
    EXPECT_EQ(unknownSetting, paletteText);
    EXPECT_EQ(selectedUnclassed, QColor(Qt::white));
}

TEST_F(JnlBoxTest, RowsMovedByDraggingKeepEveryRow)
{
    JnlBox& box = list(JournalKind::Retail);
    JournalModel& retail = host.data.journal(JournalKind::Retail);
    for (const char* d : {"a", "b", "c"})
        retail.appendRow(test::booksKey(), posted("3/1/21", d, "1", "4010"));
    QList<QPair<int, int>> moves;
    QObject::connect(&box, &JnlBox::rowMoved, [&](int from, int to) { moves.append({from, to}); });
    // The target index counts positions after the row has been taken out: moving a from 0 to 2
    // gives b, c, a. The selection follows the moved row, unlike in a sort.
    box.moveRow(0, 2);
    EXPECT_EQ(descriptions(JournalKind::Retail), (QStringList{"b", "c", "a"}));
    EXPECT_EQ(box.selectedRow(), 2);
    // Row 99 does not exist, so the move is ignored and no signal is sent. The list of moves keeps
    // its single entry.
    box.moveRow(2, 99);
    EXPECT_EQ(moves, (QList<QPair<int, int>>{{0, 2}}));
}

// The bank and folio lists draw the mark's box small at the cell's left so
// that the journal word fits beside it in the column's default 8%.
TEST_F(JnlBoxTest, TheJournalWordFitsBesideTheCheckBoxAtTheDefaultWidths)
{
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Folios}) {
        JnlBox& box = list(kind);
        box.resize(556, 405); // the list's size in a new main window
        JournalModel& model = host.data.journal(kind);
        model.appendRow(test::booksKey(), posted("3/5/21", "Rent", "1", "601", "1.00", "Bank"));
        model.appendRow(test::booksKey(), posted("3/5/21", "Rent", "1", "601", "1.00", "Folio"));
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        // Makes sure that the measurements below are taken at the default widths and not at widths
        // set some other way.
        ASSERT_EQ(box.columnWidths(), defaultColumnWidths());

        const QRect cell = box.visualRect(model.index(0, Col::Jnl));
        const JnlBox::MarkCellParts parts = JnlBox::markCellParts(cell);
        EXPECT_TRUE(cell.contains(parts.check));
        // QRect's right edge is the last column inside the rectangle, so a text that starts
        // further right does not overlap the box.
        EXPECT_GT(parts.text.left(), parts.check.right());
        EXPECT_LE(parts.text.right(), cell.right());
        // The width needed is measured in the box's own font, so the check follows whatever font
        // the platform supplies.
        const QFontMetrics metrics(box.font());
        for (const char* word : {"Bank", "Folio"})
            EXPECT_GE(parts.text.width(), metrics.horizontalAdvance(QString::fromLatin1(word)))
                << word << " in the " << journalName(kind).toStdString() << " list";
    }
}

// Mended fault: with a larger text size the bank list's Checks column
// showed "10471.…" and its Ref "10…": the columns kept their widths while
// the text grew.  They widen with the text, and the list scrolls sideways.
TEST_F(JnlBoxTest, FiguresAndReferencesStayWholeAtEveryTextSize)
{
    JnlBox& box = list(JournalKind::Cash);
    box.resize(556, 405); // the list's size in a new main window
    JournalModel& model = host.data.journal(JournalKind::Cash);
    model.appendRow(test::booksKey(),
                    posted("12/31/26", "Acme Properties", "10471", "601", "10471.52", "Bank"));
    model.appendRow(test::booksKey(), posted("12/15/26", "Cash sales", "Dep", "401", "", "Bank"));
    // posted leaves the credit empty, so the deposit's amount is written afterwards. Each row then
    // has its long figure in a different amount column.
    model.setCell(test::booksKey(), 1, Col::Credit, QStringLiteral("24420.88"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    for (int size : {10, 14, 18, 24, 36, kLargestTextSize}) {
        // The sizes only grow, and the widths are not reset in between, so each step has to widen
        // the columns from where the last one left them.
        box.setTextSize(size);
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column : {Col::Date, Col::Ref, Col::Acct, Col::Debit, Col::Credit}) {
                const QModelIndex index = box.model()->index(row, column);
                // cutText gives back an empty string for a cell whose text fits. On a failure the
                // message names the size, the text and the column.
                EXPECT_TRUE(platform::cutText(box, index).isEmpty())
                    << "text size " << size << ": \"" << index.data().toString().toStdString()
                    << "\" cut in "
                    << box.model()->headerData(column, Qt::Horizontal).toString().toStdString();
            }
        }
    }
}

TEST_F(JnlBoxTest, OnlyTheSmallBoxTurnsTheMarkAndTellsTheWindow)
{
    JnlBox& box = list(JournalKind::Cash);
    JournalModel& model = host.data.journal(JournalKind::Cash);
    model.appendRow(test::booksKey(), posted("3/5/21", "Rent", "1", "601"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QList<int> actions;
    QObject::connect(&box, &JnlBox::cellAction, [&](int row, int column) {
        EXPECT_EQ(column, Col::Jnl);
        actions << row;
    });
    const JnlBox::MarkCellParts parts =
        JnlBox::markCellParts(box.visualRect(model.index(0, Col::Jnl)));

    // The first click lands beside the box in the same cell. It must leave the mark alone and send
    // no cellAction, which the count of two at the end confirms.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, parts.text.center());
    EXPECT_FALSE(model.row(0).mark()) << "a click on the word only selects the row";
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, parts.check.center());
    EXPECT_TRUE(model.row(0).mark());
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, parts.check.center());
    EXPECT_FALSE(model.row(0).mark());
    // One action for each turn, on and off alike, so the window hears about clearing a mark as
    // well as setting it.
    EXPECT_EQ(actions, (QList<int>{0, 0}));
}

// Mended fault: a screen reader's "Toggle" on the cleared mark only
// selected the cell; the mark and the balance stayed.  Toggle turns the
// mark and tells the window, exactly as the space bar does.
TEST_F(JnlBoxTest, AScreenReadersToggleTurnsTheMarkAsTheSpaceBarDoes)
{
    JnlBox& box = list(JournalKind::Cash);
    JournalModel& model = host.data.journal(JournalKind::Cash);
    model.appendRow(test::booksKey(), posted("3/5/21", "Rent", "1", "601"));
    model.appendRow(test::booksKey(), posted("3/6/21", "Power", "2", "602"));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QList<int> actions;
    QObject::connect(&box, &JnlBox::cellAction, [&](int row, int) { actions << row; });

    // A way of turning the mark, with a name for failure messages. Both routes run through the
    // same checks, so they are held to the same result.
    struct Route {
        const char* name;
        std::function<void(int)> turn;
    };
    const Route routes[] = {
        {"space bar",
         [&](int row) {
             box.setFocus();
             // The space bar acts on the current cell of the focused view, so both focus and
             // current cell are set before the key is sent.
             box.setCurrentIndex(model.index(row, Col::Jnl));
             QTest::keyClick(&box, Qt::Key_Space);
         }},
        {"assistive toggle",
         [&](int row) {
             QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&box);
             // ASSERT returns from the function it stands in, here the lambda alone. The checks in
             // the loop below still run and fail there as well.
             ASSERT_TRUE(table && table->tableInterface());
             QAccessibleInterface* cell = table->tableInterface()->cellAt(row, Col::Jnl);
             ASSERT_TRUE(cell && cell->actionInterface());
             EXPECT_TRUE(cell->state().checkable);
             EXPECT_EQ(cell->state().checked, model.row(row).mark());
             cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
             // The state is read again after the action, so the screen reader is told the new mark
             // and not the one from before.
             EXPECT_EQ(cell->state().checked, model.row(row).mark()) << "the state heard";
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        const auto& turn = route.turn;
        actions.clear();
        // Row 1 is turned and not row 0, so code that acted on the first row regardless of the
        // cell would be caught.
        turn(1);
        EXPECT_TRUE(model.row(1).mark());
        EXPECT_FALSE(model.row(0).mark()) << "only the row turned";
        turn(1);
        EXPECT_FALSE(model.row(1).mark());
        EXPECT_EQ(actions, (QList<int>{1, 1}));
    }
    // A cell without a box keeps the toggle of its selection, and changes
    // no mark.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&box);
    QAccessibleInterface* description = table->tableInterface()->cellAt(0, Col::Description);
    ASSERT_NE(description, nullptr);
    EXPECT_FALSE(description->state().checkable);
    description->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(model.row(0).mark());
    // The toggle on a cell without a box shows up as a selected row, which proves that the action
    // was carried out and not merely ignored.
    EXPECT_TRUE(box.selectionModel()->isRowSelected(0, {}));
}

// In the dark appearance the light row colours take black text; the box
// under a black tick has to be light as well.
TEST_F(JnlBoxTest, DarkAppearanceDrawsTickedBoxesOnLightRowsLight)
{
    JnlBox& box = list(JournalKind::Cash);
    JournalModel& model = host.data.journal(JournalKind::Cash);
    model.appendRow(test::booksKey(), posted("3/5/21", "Sale", "1", "4010"));
    // This account has no class colour, so its row keeps the dark background and serves as the
    // contrast to row 0.
    model.appendRow(test::booksKey(), posted("3/5/21", "Other", "2", "A-100"));
    model.setMark(test::booksKey(), 0, true);
    host.colors = {"colorsOn", "", "", "", "230,230,200"};

    const QPalette saved = QApplication::palette();
    QPalette dark = saved;
    // Base and Text are set here in addition to the window colours, because check boxes are drawn
    // with those two roles.
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(40, 40, 40));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    // The box gets the palette directly as well, so its own colours are the dark ones whatever it
    // took over from the application.
    box.setPalette(dark);
    EXPECT_EQ(box.checkPalette(1, dark).color(QPalette::Base), QColor(40, 40, 40))
        << "an unpainted row keeps the dark box";
    // For the painted row both roles are reversed: the base becomes light and the text dark, so
    // that the tick stands out from its box.
    const QPalette light = box.checkPalette(0, dark);
    EXPECT_GT(light.color(QPalette::Base).lightness(), 200);
    EXPECT_LT(light.color(QPalette::Text).lightness(), 60);

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QImage shot = box.viewport()->grab().toImage();
    QApplication::setPalette(saved);
    // The rectangle is drawn in by 2 pixels on each side, which leaves the box's frame out of the
    // count.
    const QRect check = JnlBox::markCellParts(box.visualRect(model.index(0, Col::Jnl)))
                            .check.adjusted(2, 2, -2, -2);
    int lightPixels = 0;
    int darkPixels = 0;
    for (int y = check.top(); y <= check.bottom(); ++y)
        for (int x = check.left(); x <= check.right(); ++x) {
            const int lightness = QColor(shot.pixel(x, y)).lightness();
            // A comparison adds 1 or 0. Pixels between the two limits, such as the softened edges
            // of the tick, count for neither side.
            lightPixels += lightness > 200;
            darkPixels += lightness < 80;
        }
    EXPECT_GT(lightPixels, 0) << "the box";
    EXPECT_GT(darkPixels, 0) << "the tick";
}
