// The payroll journal pane of the main window: its orders by date and by
// name, the employees it lists in the sidebar, its drag text and its rows'
// look.
#include "app/App.h"
#include "books/PayrollModel.h"
#include "core/Dates.h"
#include "ledger/DragData.h"
#include "ledger/SidebarList.h"
#include "payroll/PayrollFixture.h"
#include "payroll/PayrollJournalSort.h"
#include "payroll/PayrollLedger.h"
#include "support/BooksDoor.h"
#include "support/TypedDateCases.h"

#include <QRandomGenerator>
#include <algorithm>
#include <numeric>

namespace vostan {
namespace {

// Checks the payroll journal's sort functions on 26-cell rows built in memory, then the same
// journal in a live window. The sort functions return row indexes, which are turned into
// references so that a failure shows a readable order. The PayrollPane tests put rows in the
// window's ledger, call the window's handlers and read the outcome from the list's model, the
// ledger, the sidebar or the pay entry form. The list learns of ledger changes through explicit
// calls, so a test that edits rows directly must tell the model, or reload it, before reading the
// list.
QStringList row(const char* date, const char* name, const char* ref, const char* account = "")
{
    // All 26 cells exist from the start, so a column that a test does not fill reads as empty text
    // and not past the end of the row.
    QStringList cells(26);
    cells[0] = QString::fromUtf8(date);
    cells[1] = QString::fromUtf8(name);
    cells[2] = QString::fromUtf8(ref);
    cells[3] = QString::fromUtf8(account);
    cells[25] = QStringLiteral("21");
    return cells;
}

QStringList refsInOrder(const QList<QStringList>& rows, const std::vector<int>& order)
{
    QStringList out;
    for (int i : order)
        out << rows[i][2];
    return out;
}

TEST(PayrollJournalSort, DateOrderFollowsTheFullDateThenTheRestOfTheRow)
{
    // Each reference is the row's expected place. As text 1/5/2025 would come before 12/20/2024,
    // since '/' sorts below '2'; as a date it comes after. The three rows of 1/5/2025 then go by
    // name, Ann before Bob, and Ann's two by reference, 2 before 3.
    const QList<QStringList> rows = {
        row("1/5/2025", "Bob", "4"), row("12/20/2024", "Ann", "1"), row("1/5/2025", "Ann", "3"),
        row("1/5/2025", "Ann", "2"), row("2/1/2024", "Cy", "0"),
    };
    EXPECT_EQ(refsInOrder(rows, payrollDateOrder(rows)), (QStringList{"0", "1", "2", "3", "4"}));
    EXPECT_TRUE(payrollDateOrder({}).empty());
}

TEST(PayrollJournalSort, OrdersByDayWhereTheDatesNameTheirMonth)
{
    // In the C locale a pay date shows "5 Jan 2025": the order is the
    // days', not the texts', and a date that does not read comes first.
    const test::PinnedLocale pinned(QLocale::c());
    const QList<QStringList> rows = {
        row("5 Jan 2025", "Bob", "4"), row("20 Dec 2024", "Ann", "1"),
        row("5 Jan 2025", "Ann", "3"), row("31 Feb 2025", "Di", "x"),
        row("1 Feb 2024", "Cy", "0"),
    };
    // February has no 31st, so row x has no day to sort by and leads, although its text would
    // stand between those of rows 1 and 3.
    EXPECT_EQ(refsInOrder(rows, payrollDateOrder(rows)), (QStringList{"x", "0", "1", "3", "4"}));
}

TEST(PayrollJournalSort, OrdersOfTiedRowsAreTheOrdersOfTheirWholeTexts)
{
    // Many rows share a pay date and a name; they differ in letter case,
    // past the first characters, past ASCII or not at all.
    const QStringList dates{"1/5/2025", "01/05/2025", "1/12/2025", "", "not a date"};
    const QStringList names{"Ann Lee",
                            "ann lee",
                            "ANN LEE",
                            "Ann Leeward-Smithson Jr.",
                            "Ann Leeward-Smithson Sr.",
                            "\u00c9mile",
                            "\u00e9mile",
                            "Bo",
                            ""};
    // The fixed seed repeats the same draws on each run. Five dates, nine names, three references
    // and three values of cell 4 make 405 different rows at most, so 600 draws must contain whole
    // duplicates, whose order only a stable sort settles.
    QRandomGenerator random(5);
    QList<QStringList> rows;
    for (int i = 0; i < 600; ++i) {
        // The temporary byte arrays live until the end of this statement, and row() has copied
        // their text into the cells by then.
        QStringList cells = row(dates[random.bounded(dates.size())].toUtf8().constData(),
                                names[random.bounded(names.size())].toUtf8().constData(),
                                QByteArray::number(random.bounded(3)).constData());
        cells[4] = QString::number(random.bounded(3));
        rows << cells;
    }
    // The orders as whole texts give them: the date's seconds and every cell
    // after a TAB; the names ignoring letter case; equal ones in list order.
    std::vector<QString> keys;
    for (const QStringList& cells : rows) {
        const std::optional<QDate> date = parseDate(cells[0]);
        // Without a date the key begins at the TAB, which sorts below any digit, so such rows come
        // first. Two spellings of one day share their seconds and are then told apart by the date
        // cell's own text.
        QString key = date ? secondsText(*date) : QString();
        for (const QString& cell : cells)
            key += u'\t' + cell;
        keys.push_back(key);
    }
    std::vector<int> byDate(static_cast<size_t>(rows.size()));
    std::iota(byDate.begin(), byDate.end(), 0);
    // Copied while byDate is still in list order; taken after the sort below, equal names would
    // follow the date order instead.
    std::vector<int> byName = byDate;
    std::stable_sort(byDate.begin(), byDate.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    EXPECT_EQ(payrollDateOrder(rows), byDate);
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        std::vector<int> expected = byName;
        // Descending turns the comparison round, not the finished list, so rows whose names differ
        // in letter case alone keep their list order in both directions.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int c = QString::compare(rows[a][1], rows[b][1], Qt::CaseInsensitive);
            return descending ? c > 0 : c < 0;
        });
        EXPECT_EQ(payrollNameOrder(rows, descending), expected);
    }
}

TEST(PayrollJournalSort, EmployeeRowsAreEachNameOnceInNameOrder)
{
    const QList<QStringList> rows = {
        row("1/5/2025", "Ann Lee", "1", "701"), row("1/6/2025", "Ann", "2", "601"),
        row("1/7/2025", "ANN LEE", "3", "601"), row("1/8/2025", "", "4", "701"),
        row("1/9/2025", "Ann Lee", "5", "601"),
    };
    // Letter case does not make a second employee. The first row of a name gives its spelling and
    // account, so Ann Lee keeps 701 although two later rows carry 601, and the row with no name is
    // left out.
    EXPECT_EQ(payrollEmployeeRows(rows), (QList<QStringList>{{"Ann", "601"}, {"Ann Lee", "701"}}));
}

class PayrollPane : public test::PayrollWindowTest {
protected:
    // Reads the references through the list's model and not from the ledger, so a test can see
    // where the two differ.
    QStringList listRefs()
    {
        QStringList out;
        const QAbstractItemModel* model = window().PayJnl()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 2).data().toString();
        return out;
    }
};

TEST_F(PayrollPane, DateHeadingSortsTheListAndTheLedgerRowsAlike)
{
    setPayCell(addPay("3/1/2025", "Bob", "3", "100.00"), 25, QStringLiteral("18"));
    addPay("12/31/2024", "Ann", "1", "100.00");
    addPay("1/15/2025", "Ann", "2", "");
    showPayroll();
    EXPECT_TRUE(window().PayJnl_SortColumn(0));
    // Bob was added first and sorts last, so his 18 in cell 25 must turn up in row 2, and the
    // empty gross of reference 2 in row 1.
    EXPECT_EQ(listRefs(), (QStringList{"1", "2", "3"}));
    QStringList saved;
    for (const QStringList& cells : window().data().PayJnl)
        saved << cells[2];
    EXPECT_EQ(saved, (QStringList{"1", "2", "3"}));
    // Every cell goes with its row.
    EXPECT_EQ(window().PayJnl()->model()->index(2, 25).data().toString(), "18");
    EXPECT_EQ(window().PayJnl()->model()->index(1, 4).data().toString(), "");
    // Sorting reorders the ledger's own rows, yet it does not mark the books as changed.
    EXPECT_FALSE(window().ContentsChanged());

    EXPECT_FALSE(window().PayJnl_SortColumn(1));
    EXPECT_EQ(listRefs(), (QStringList{"1", "2", "3"}));
    // The second call on the name column turns the order to descending: Bob leads, while Ann's two
    // rows stay 1 before 2. The reference column afterwards leaves that order as it is.
    window().PayJnl_SortColumn(1);
    EXPECT_EQ(listRefs(), (QStringList{"3", "1", "2"}));
    EXPECT_TRUE(window().PayJnl_SortColumn(2));
    EXPECT_EQ(listRefs(), (QStringList{"3", "1", "2"}));
}

TEST_F(PayrollPane, ListFollowsTheLedgerRowsItIsToldOf)
{
    // The list reads the ledger's own rows: an appended row shows once it
    // is told of, a rewritten cell reads anew, a removed row goes, and rows
    // replaced whole show on a reload.
    PayrollModel& model = window().payrollModel();
    PayrollRows& rows = window().data().PayJnl.rows(test::booksKey());
    addPay("3/1/2025", "Bob", "3", "100.00");
    addPay("3/8/2025", "Ann", "4", "100.00");
    showPayroll();
    QStringList held = rows.last();
    rows.removeLast(); // a posting taken back before the list was told
    // The model still counts two rows while the ledger holds one. Asked for the row that is gone,
    // it must give an empty value and not read past the end.
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 2).data(), QVariant());
    rows << held;
    model.showRow(1);
    rows.setCell(0, 2, QStringLiteral("30"));
    model.showRow(0);
    EXPECT_EQ(listRefs(), (QStringList{"30", "4"}));
    rows.removeAt(0);
    // The ledger row goes first and the model is told after, with the index the row had before its
    // removal.
    model.showRowRemoved(0);
    EXPECT_EQ(listRefs(), (QStringList{"4"}));
    rows = {row("1/2/2025", "Cy", "7"), row("1/3/2025", "Di", "8")};
    // The model still counts the one row it knew, so it shows the first of the two new rows until
    // the reload makes it count again.
    EXPECT_EQ(listRefs(), (QStringList{"7"}));
    window().payrollModel().reload();
    EXPECT_EQ(listRefs(), (QStringList{"7", "8"}));
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Acct");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::AccessibleTextRole).toString(), "Account");
}

TEST_F(PayrollPane, DraggedRowCarriesDateNameAndReference)
{
    addPay("3/1/2025", "Bob", "3", "100.00");
    showPayroll();
    EXPECT_EQ(window().PayJnl_DragRow(0), "fromPayJnl\t3/1/2025\tBob\t3");
    EXPECT_EQ(dropItem(), "fromPayrollJournal");
    // The dragged item stays set once the drag text is made, so it is cleared here and does not
    // outlast the test.
    setDropItem(QString());
}

TEST_F(PayrollPane, RowsAreStripedAndAmountsRightAligned)
{
    m_app->preferences().transactionColors = {QStringLiteral("colorsOff")};
    addPay("3/1/2025", "Bob", "3", "100.00");
    showPayroll();
    PayrollList& list = *window().PayJnl();
    // The ledger holds one row, yet rows 1 and 2 have a fill too: the stripe follows the row's
    // number, not its contents.
    EXPECT_EQ(list.rowFill(0), QColor(242, 234, 211));
    EXPECT_EQ(list.rowFill(1), QColor(255, 255, 255));
    EXPECT_EQ(list.rowFill(2), QColor(242, 234, 211));
    for (int column : {4, 11, 12, 19, 21, 23, 24})
        EXPECT_TRUE(PayrollList::isRightAligned(column)) << column;
    for (int column : {0, 1, 2, 3, 20, 22, 25})
        EXPECT_FALSE(PayrollList::isRightAligned(column)) << column;
}

TEST_F(PayrollPane, SidebarListsEachEmployeeOnce)
{
    setPayCell(addPay("3/1/2025", "Ann Lee", "3", "100.00"), 3, QStringLiteral("701"));
    setPayCell(addPay("3/2/2025", "ann lee", "4", "100.00"), 3, QStringLiteral("601"));
    addPay("3/3/2025", "Ann", "5", "100.00");
    showPayroll();
    const int before = window().Sidebar()->rowCount();
    window().getEmployeeNames();
    // Ann Lee and ann lee count as one employee and Ann as another, so two rows are added after
    // those already there. The assertion stops the test before the cells below are read from rows
    // that may not exist.
    ASSERT_EQ(window().Sidebar()->rowCount(), before + 2);
    EXPECT_EQ(window().Sidebar()->cell(before, 0), "Ann");
    EXPECT_EQ(window().Sidebar()->cell(before + 1, 0), "Ann Lee");
}

} // namespace
} // namespace vostan

#include "payroll/PayEntry.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace vostan {
namespace {

TEST_F(PayrollPane, DropOnAPayEntryInReplaceModeStartsANewEntry)
{
    // Mended: the dropped employee's pay could be entered over the paycheck
    // that was open for replacing.
    addEmployee(QStringLiteral("Ann"), QStringLiteral("111-22-3333"));
    addEmployee(QStringLiteral("Bob"), QStringLiteral("444-55-6666"));
    addPay("3/1/2025", "Ann", "101", "100.00");
    showPayroll();
    window().PayJnl()->selectionModel()->select(window().PayJnl()->model()->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect |
                                                    QItemSelectionModel::Rows);
    window().PayJnl_DoubleClick();
    PayEntry& form = PayEntry::instance();
    // The drop is worth testing only from replace mode; if the double click had not loaded the
    // selected row, the Enter caption below would prove nothing.
    ASSERT_EQ(form.EnterButton()->text(), "Replace");
    window().PayJnl_DropObject(QStringLiteral("fromDescriptions\tBob\t701"));
    EXPECT_EQ(form.EnterButton()->text(), "Enter");
    EXPECT_FALSE(form.Posted);
    EXPECT_EQ(form.Employee()->text(), "Bob");
    // The dropped text holds a name and an account, so this number can come only from Bob's
    // employee record.
    EXPECT_EQ(form.SSN()->text(), "444-55-6666");
    form.close();
}

} // namespace
} // namespace vostan
