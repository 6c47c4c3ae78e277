// Journals and a payroll of more rows than a save writes with one statement
// and than an open reads in one block: every row is stored in its place
// with its own values, whatever position it has among the rows written
// together, and comes back as it was.
#include "file/LedgerFixture.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "support/BooksDoor.h"
#include "support/TestSupport.h"

#include <QDate>
#include <gtest/gtest.h>

#include <set>

using namespace vostan;
using test::addRow;

namespace {

// More than two statements' worth of rows, and a part statement after them.
constexpr int kRows = 600;

QDate dayOf(int i)
{
    return QDate(2025, 1, 1).addDays(i % 97);
}

// Invoice lines, every fifth with a text beyond ASCII, every third with
// taxable sales.
void fillSales(LedgerData& books, int rows)
{
    for (int i = 0; i < rows; ++i)
        addRow(books, JournalKind::Sales,
               {shownDate(dayOf(i)),
                (i % 5 == 0 ? QStringLiteral("Café %1") : QStringLiteral("Row %1")).arg(i),
                QString::number(1000 + i), "401", QStringLiteral("%1.25").arg(i), "", "Sales",
                "Sales", "", i % 3 == 1 ? QString::number(i) : QString(),
                QStringLiteral("J-%1").arg(i), "1/30/25", QStringLiteral("%1 Elm").arg(i),
                "Shelbyville"});
}

QString expectedSalesRecord(int i)
{
    const QString n = QString::number(i);
    return QStringList{QString::number(i + 1),
                       isoDate(dayOf(i)),
                       (i % 5 == 0 ? QStringLiteral("Café ") : QStringLiteral("Row ")) + n,
                       QString::number(1000 + i),
                       "401",
                       n + ".25",
                       "0.0",
                       "0",
                       "Sales",
                       "Sales",
                       i % 3 == 1 ? n + ".0" : QStringLiteral("0.0"),
                       "J-" + n,
                       "1/30/25",
                       n + " Elm",
                       "Shelbyville"}
        .join(u'|');
}

// Rowid and every value of each record, in rowid order.
QStringList storedRecords(Database& db, const QString& table)
{
    QStringList rows;
    Statement query = db.prepare(QStringLiteral("select rowid, * from ") + table +
                                 QStringLiteral(" order by rowid"));
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.columnCount(); ++i)
            cells.append(query.isNull(i) ? QStringLiteral("NULL") : query.text(i));
        rows.append(cells.join(u'|'));
    }
    return rows;
}

} // namespace

TEST(LedgerManyRows, EveryRowIsStoredInItsPlaceWithItsOwnValues)
{
    test::TempFolder folder;
    LedgerData books;
    fillSales(books, kRows);
    for (int i = 0; i < kRows; ++i)
        addRow(books, JournalKind::Cash,
               {shownDate(dayOf(i)), QStringLiteral("Check %1").arg(i), QString::number(i), "601",
                "", QStringLiteral("%1.50").arg(i), "Bank", "Rent"},
               i % 3 == 0);
    for (int i = 0; i < kRows; ++i) {
        QStringList pay = test::payrollRow(
            shownDate(dayOf(i)),
            (i % 4 == 0 ? QStringLiteral("Zoë %1") : QStringLiteral("Pat %1")).arg(i),
            QStringLiteral("%1.00").arg(100 + i));
        pay[12] = i % 2 == 0 ? QString() : QStringLiteral("1/14/25");
        pay[20] = QStringLiteral("Tips %1").arg(i);
        test::payRows(books).append(pay);
    }

    struct Case {
        const char* name;
        bool saveAs; // a new file, or the same file written again whole
    };
    for (const Case& c : {Case{"saved as a new file", true}, Case{"saved again whole", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.saveAs) {
            // The rows put in place anew, as an import does: none is known
            // to the file, so the journals are written whole into it.
            for (JournalKind kind : {JournalKind::Sales, JournalKind::Cash}) {
                std::vector<JournalRow> same = books.journal(kind).rows();
                books.journal(kind).resetRows(test::booksKey(), std::move(same));
            }
        }
        saveLedger(books, folder.path("Many.ldg"));
        Database& db = books.ledger;

        const QStringList sales = storedRecords(db, "Sales");
        ASSERT_EQ(sales.size(), kRows);
        for (int i = 0; i < kRows; ++i)
            EXPECT_EQ(sales[i], expectedSalesRecord(i));

        const QStringList cash = storedRecords(db, "Cash");
        ASSERT_EQ(cash.size(), kRows);
        for (int i = 0; i < kRows; ++i)
            EXPECT_EQ(cash[i], QStringLiteral("%1|%2|Check %3|%3|601|0.0|%3.5|%4|Bank|Rent|0.0|||")
                                   .arg(i + 1)
                                   .arg(isoDate(dayOf(i)))
                                   .arg(i)
                                   .arg(i % 3 == 0 ? 1 : 0));

        const QStringList payroll = storedRecords(db, "Payroll");
        ASSERT_EQ(payroll.size(), kRows);
        for (int i = 0; i < kRows; ++i) {
            const QStringList cells = payroll[i].split(u'|');
            EXPECT_EQ(
                cells.mid(0, 6).join(u'|'),
                QStringLiteral("%1|%2|%3|2001|101|%4.0")
                    .arg(i + 1)
                    .arg(isoDate(dayOf(i)),
                         (i % 4 == 0 ? QStringLiteral("Zoë %1") : QStringLiteral("Pat %1")).arg(i))
                    .arg(100 + i));
            EXPECT_EQ(cells.value(13), i % 2 == 0 ? "NULL" : "2025-01-14");
            EXPECT_EQ(cells.value(21), QStringLiteral("Tips %1").arg(i));
        }

        LedgerData reopened;
        reopened.ledger.open(folder.path("Many.ldg"), Database::Mode::ReadOnly);
        loadLedger(reopened.ledger, reopened);
        test::expectSameJournals(books, reopened);
        EXPECT_EQ(reopened.PayJnl, books.PayJnl);
    }
}

// Amounts another program wrote that do not read go back as they were, for
// rows at the start, the end and the joins of the statements that write
// them together.
TEST(LedgerManyRows, KeptStoredAmountsReturnAtEveryPlaceAmongTheRows)
{
    test::TempFolder folder;
    {
        LedgerData books;
        fillSales(books, kRows);
        saveLedger(books, folder.path("Foreign.ldg"));
    }
    const std::set<int> foreign{1, 2, 64, 65, 255, 256, 257, 258, 513, 599, 600};
    {
        Database db;
        db.open(folder.path("Foreign.ldg"), Database::Mode::ReadWrite);
        for (int rowid : foreign)
            db.exec(QStringLiteral("update Sales set Debit = 'abc', TaxableSales = x'01' "
                                   "where rowid = %1")
                        .arg(rowid));
    }
    const auto expectKept = [&](const QString& path) {
        Database db;
        db.open(path, Database::Mode::ReadOnly);
        Statement query =
            db.prepare("select Ref, quote(Debit), quote(TaxableSales) from Sales order by Ref");
        int seen = 0;
        while (query.next()) {
            const int i = static_cast<int>(query.integer(0)) - 1000;
            SCOPED_TRACE(i);
            if (foreign.count(i + 1)) {
                EXPECT_EQ(query.text(1), "'abc'");
                EXPECT_EQ(query.text(2), "X'01'");
            } else {
                EXPECT_EQ(query.text(1), QStringLiteral("%1.25").arg(i));
                EXPECT_EQ(query.text(2), i % 3 == 1 ? QStringLiteral("%1.0").arg(i) : "0.0");
            }
            ++seen;
        }
        EXPECT_EQ(seen, kRows);
    };

    LedgerData books;
    books.ledger.open(folder.path("Foreign.ldg"), Database::Mode::ReadWrite);
    books.Document = folder.path("Foreign.ldg");
    loadLedger(books.ledger, books);
    // Reversed, every row moves to another place among the rows written
    // together.
    std::vector<int> reversed(kRows);
    for (int i = 0; i < kRows; ++i)
        reversed[static_cast<size_t>(i)] = kRows - 1 - i;
    books.journal(JournalKind::Sales).reorderRows(test::booksKey(), reversed);
    saveLedger(books, books.Document);
    expectKept(folder.path("Foreign.ldg"));
    saveLedger(books, folder.path("Other.ldg"));
    expectKept(folder.path("Other.ldg"));
}

// Values that repeat among the rows (the same cell a statement later, an
// empty cell, a zero amount, a mark left off) and values that change at
// the same place are each stored with their own kind and bytes: a date as
// ISO text, a text that is no date as it stands, amounts as reals, marks
// as integers, empty cells as empty texts, an unset pay period end as null.
TEST(LedgerManyRows, EveryCellKeepsItsKindAndBytesWhereRowsRepeatValues)
{
    test::TempFolder folder;
    LedgerData books;
    // Most values hold for a statement's worth of rows and change with the
    // next, so that a row finds the value of the row a statement before
    // now the same, now another.
    const auto block = [](int i) { return i / 64; };
    const auto day = [&](int i) {
        return block(i) % 3 == 2 ? QDate(2025, 3, 1).addDays(i % 5) : QDate(2025, 1, 6);
    };
    for (int i = 0; i < kRows; ++i) {
        const bool odd = block(i) % 2 == 1;
        // Date, description, reference, account, debit, credit, journal
        // word, title, the sort key, then taxable sales, job, street.
        addRow(books, JournalKind::Cash,
               {i % 50 == 7 ? QStringLiteral("someday") : shownDate(day(i)),
                i % 7 == 0 ? QStringLiteral("Café")
                : odd      ? QStringLiteral("Same")
                           : QString(),
                i % 5 == 0 ? QString() : QStringLiteral("R%1").arg(block(i)), "601",
                i % 2 ? QString()
                : odd ? QStringLiteral("12.50")
                      : QStringLiteral("0"),
                i % 2 ? QStringLiteral("-0.75") : QString(), "Bank",
                block(i) % 3 == 0 ? QString() : QStringLiteral("Rent"), QString(),
                i % 4 == 0 ? QStringLiteral("3") : QString(),
                odd ? QStringLiteral("J-1") : QString(),
                i % 64 == block(i) ? QStringLiteral("Elm") : QString()},
               odd && i % 3 == 0);
        QStringList pay = test::payrollRow(shownDate(day(i)), QStringLiteral("Pat"),
                                           odd ? QStringLiteral("100.00") : QString());
        pay[12] = odd ? QString() : shownDate(day(i));
        pay[20] = odd ? QStringLiteral("Tip%1").arg(i % 10) : QString();
        test::payRows(books).append(pay);
    }
    saveLedger(books, folder.path("Repeats.ldg"));

    const auto quotedText = [](const QString& text) { return u'\'' + text + u'\''; };
    Database db;
    db.open(folder.path("Repeats.ldg"), Database::Mode::ReadOnly);
    Statement cash = db.prepare(
        "select typeof(TransDate)||':'||quote(TransDate), typeof(Description)||':'||"
        "quote(Description), quote(Ref), quote(Acct), typeof(Debit)||':'||quote(Debit), "
        "typeof(Credit)||':'||quote(Credit), typeof(Clr)||':'||quote(Clr), quote(Jnl), "
        "quote(Title), typeof(TaxableSales)||':'||quote(TaxableSales), quote(JobNumber), "
        "quote(Street), quote(City) from Cash order by rowid");
    int i = 0;
    for (; cash.next(); ++i) {
        SCOPED_TRACE(i);
        const bool odd = block(i) % 2 == 1;
        QStringList stored;
        for (int c = 0; c < cash.columnCount(); ++c)
            stored.append(cash.text(c));
        const QStringList expected{
            "text:" + quotedText(i % 50 == 7 ? QStringLiteral("someday") : isoDate(day(i))),
            "text:" + quotedText(i % 7 == 0 ? QStringLiteral("Café")
                                 : odd      ? QStringLiteral("Same")
                                            : QString()),
            quotedText(i % 5 == 0 ? QString() : QStringLiteral("R%1").arg(block(i))),
            "'601'",
            i % 2 == 0 && odd ? "real:12.5" : "real:0.0",
            i % 2 ? "real:-0.75" : "real:0.0",
            odd && i % 3 == 0 ? "integer:1" : "integer:0",
            "'Bank'",
            quotedText(block(i) % 3 == 0 ? QString() : QStringLiteral("Rent")),
            i % 4 == 0 ? "real:3.0" : "real:0.0",
            quotedText(odd ? QStringLiteral("J-1") : QString()),
            quotedText(i % 64 == block(i) ? QStringLiteral("Elm") : QString()),
            "''"};
        EXPECT_EQ(stored, expected);
    }
    EXPECT_EQ(i, kRows);

    Statement payroll =
        db.prepare("select quote(TransDate), quote(Employee), typeof(Gross)||':'||quote(Gross), "
                   "quote(PayEnd), quote(Other1) from Payroll order by rowid");
    for (i = 0; payroll.next(); ++i) {
        SCOPED_TRACE(i);
        const bool odd = block(i) % 2 == 1;
        QStringList stored;
        for (int c = 0; c < payroll.columnCount(); ++c)
            stored.append(payroll.text(c));
        const QStringList expected{
            quotedText(isoDate(day(i))), "'Pat'", odd ? "real:100.0" : "real:0.0",
            odd ? QStringLiteral("NULL") : quotedText(isoDate(day(i))),
            quotedText(odd ? QStringLiteral("Tip%1").arg(i % 10) : QString())};
        EXPECT_EQ(stored, expected);
    }
    EXPECT_EQ(i, kRows);
}

// More rows than the open reads in one block, read on several threads: each
// row has its own date and sort key back.
TEST(LedgerManyRows, AnOpenOfManyBlocksGivesEveryRowItsDate)
{
    test::TempFolder folder;
    LedgerData books;
    constexpr int kMany = 70000;
    for (int i = 0; i < kMany; ++i)
        addRow(books, JournalKind::General,
               {shownDate(QDate(2020, 1, 1).addDays(i % 1500)), QStringLiteral("Entry %1").arg(i),
                "G", "601", "1.00", "", "General", "Rent"});
    saveLedger(books, folder.path("Large.ldg"));
    LedgerData reopened;
    reopened.ledger.open(folder.path("Large.ldg"), Database::Mode::ReadOnly);
    loadLedger(reopened.ledger, reopened);
    const JournalModel& general = reopened.journal(JournalKind::General);
    ASSERT_EQ(general.rowCount(), kMany);
    for (int i = 0; i < kMany; i += 997) {
        SCOPED_TRACE(i);
        const QDate day = QDate(2020, 1, 1).addDays(i % 1500);
        EXPECT_EQ(general.cell(i, Col::Date), shownDate(day));
        EXPECT_EQ(general.row(i).seconds(), totalSeconds(day));
        EXPECT_EQ(general.cell(i, Col::Description), QStringLiteral("Entry %1").arg(i));
    }
    EXPECT_EQ(general.cell(kMany - 1, Col::Date),
              shownDate(QDate(2020, 1, 1).addDays((kMany - 1) % 1500)));
}
