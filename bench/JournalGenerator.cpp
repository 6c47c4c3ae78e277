/*
 * Makes repeatable test rows from a seeded std::mt19937: bank rows whose dates, payees and amounts
 * are drawn independently, and payroll rows laid down in weekly blocks of a hundred. A bank row is
 * first a list of cell texts in column order, then a JournalRow. packedAsRead takes finished rows
 * and builds them again with one arena for their bytes. The draws follow one another in a fixed
 * order, so adding, dropping or moving one changes the rows after it.
 */
#include "JournalGenerator.h"

#include "core/Dates.h"

#include <QDate>

#include <array>
#include <random>

namespace vostan::bench {

namespace {

constexpr std::array<const char*, 8> kPayees{
    "Acme Hardware", "Bolt Supply Co.",   "City Water & Power", "Deposit", "Eastside Printing",
    "Rent",          "Northwind Traders", "Office Depot #114"};

struct Account {
    const char* number;
    const char* title;
};
constexpr std::array<Account, 6> kAccounts{{{"401", "Sales"},
                                            {"601", "Repairs"},
                                            {"602", "Utilities"},
                                            {"604", "Rent"},
                                            {"610", "Office Supplies"},
                                            {"510", "Purchases"}}};

} // namespace

std::vector<JournalRow> generateJournal(int count, unsigned seed)
{
    std::mt19937 random(seed);
    // Both bounds are included: the largest offset, 2190, is December 30, 2025.
    std::uniform_int_distribution<int> day(0, 6 * 365);
    std::uniform_int_distribution<int> cents(100, 500000);
    const QDate start(2020, 1, 1);

    std::vector<JournalRow> rows;
    rows.reserve(static_cast<size_t>(count));
    QStringList cells;
    for (int i = 0; i < count; ++i) {
        const QDate date = start.addDays(day(random));
        // Payee and account are drawn apart, so a "Deposit" row may well carry the Rent account.
        const QString payee = QString::fromLatin1(kPayees[random() % kPayees.size()]);
        const Account& account = kAccounts[random() % kAccounts.size()];
        const bool deposit = payee == QLatin1String("Deposit");
        const QString amount = QString::number(cents(random) / 100.0, 'f', 2);
        // Deposits share "Dep" and the utility's drafts "EFT", as in a real
        // bank journal, so that many rows of a day tie on date and reference.
        const QString reference = deposit                           ? QStringLiteral("Dep")
                                  : payee.startsWith(u"City Water") ? QStringLiteral("EFT")
                                                                    : QString::number(1000 + i);
        // The amount stands in one of the two amount cells and the other is empty. Every tenth row
        // names a job: i = 100 gives "Job 3".
        cells = {shortDate(date),
                 payee,
                 reference,
                 QString::fromLatin1(account.number),
                 deposit ? QString() : amount,
                 deposit ? amount : QString(),
                 QStringLiteral("Bank"),
                 QString::fromLatin1(account.title),
                 secondsText(date),
                 QString(),
                 i % 10 == 0 ? QStringLiteral("Job %1").arg(i % 97) : QString(),
                 QString(),
                 QString()};
        rows.emplace_back(cells, random() % 3 == 0);
    }
    return rows;
}

std::vector<JournalRow> packedAsRead(const std::vector<JournalRow>& rows)
{
    std::vector<JournalRow> packed;
    packed.reserve(rows.size());
    JournalRowArena arena;
    std::vector<QByteArrayView> cells;
    for (const JournalRow& row : rows) {
        // Starts each row with empty views, so none is left pointing at the row before.
        cells.assign(static_cast<size_t>(row.cellCount()), QByteArrayView());
        row.utf8Cells(cells);
        // The seconds kept as a number have no bytes of their own.
        const QByteArray seconds = row.cell(Col::Seconds).toUtf8();
        // The view borrows the bytes of the named array, which must outlive the fromUtf8 call
        // below. A row too short for this column is left alone.
        if (cells.size() > Col::Seconds)
            cells[Col::Seconds] = seconds;
        packed.push_back(
            JournalRow::fromUtf8(cells.data(), static_cast<int>(cells.size()), row.mark(), &arena));
    }
    return packed;
}

QList<QStringList> generatePayroll(int count, unsigned seed)
{
    constexpr int kPayrollColumns = 26;
    std::mt19937 random(seed);
    QList<QStringList> rows;
    rows.reserve(count);
    const QDate start(2015, 1, 2);
    for (int i = 0; i < count; ++i) {
        // Cells 14 to 24 are not set below and stay empty.
        QStringList cells(kPayrollColumns);
        // Integer division gives a hundred rows one pay date: row 250 falls in week 2, January 16,
        // 2015, for "Employee 50".
        const QDate date = start.addDays(7 * (i / 100));
        cells[0] = shortDate(date);
        cells[1] = QStringLiteral("Employee %1").arg(i % 100);
        cells[2] = QString::number(1101 + i);
        cells[3] = QStringLiteral("601");
        for (int column = 4; column <= 11; ++column)
            cells[column] = QString::number((random() % 200000) / 100.0, 'f', 2);
        cells[12] = shortDate(date.addDays(-2));
        cells[13] = QStringLiteral("40.00");
        cells[25] = QStringLiteral("21");
        rows << cells;
    }
    return rows;
}

} // namespace vostan::bench
