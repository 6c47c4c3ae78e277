/*
 * Fills a LedgerData with six journals, a payroll and a chart of accounts, the same for the same
 * number of rows. For each journal a Writer walks through the dates and calls a lambda once per
 * entry, and the lambda adds the entry's rows through Writer::add. The finished journals are then
 * packed in memory before payroll, chart and account settings follow. ledgerBooks keeps the result
 * in memory by size, and savedBooksFile keeps it on disk by path. Each journal has its own seed,
 * so a change to the draws of one leaves the others as they were.
 */
#include "LedgerBooks.h"

#include "JournalGenerator.h"
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "file/LedgerSave.h"
#include "support/BooksDoor.h"

#include <QDate>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace vostan::bench {

namespace {

struct Account {
    const char* number;
    const char* title;
};

// titleOf finds the titles of posted rows here, so each account number used below needs an entry.
// General entries draw from the whole list.
constexpr std::array<Account, 24> kChart{{{"101", "Bank Account"},
                                          {"102", "Cash on Hand"},
                                          {"120", "Accounts Receivable"},
                                          {"130", "Inventory"},
                                          {"150", "Equipment"},
                                          {"210", "Accounts Payable"},
                                          {"220", "Sales Tax Payable"},
                                          {"230", "Payroll Liabilities"},
                                          {"301", "Owner's Capital"},
                                          {"401", "Sales"},
                                          {"402", "Service Income"},
                                          {"410", "Sales Discounts"},
                                          {"501", "Purchases"},
                                          {"502", "Freight In"},
                                          {"601", "Repairs"},
                                          {"602", "Utilities"},
                                          {"603", "Wages"},
                                          {"604", "Rent"},
                                          {"610", "Office Supplies"},
                                          {"620", "Insurance"},
                                          {"701", "Advertising"},
                                          {"801", "Interest Income"},
                                          {"901", "Interest Expense"},
                                          {"902", "Bank Charges"}}};

constexpr std::array<const char*, 8> kExpenses{"601", "602", "604", "610",
                                               "620", "701", "901", "902"};
// Two accounts, each listed twice, so that the draw of random() % 4 in the sales entries picks
// either equally often.
constexpr std::array<const char*, 4> kIncome{"401", "402", "401", "402"};

// A plain search through the chart; a number that is not in it gives an empty title.
QString titleOf(const QString& number)
{
    for (const Account& account : kChart)
        if (number == QLatin1String(account.number))
            return QString::fromLatin1(account.title);
    return {};
}

// Turns entries into rows while holding the texts of the current date. journal sets the date
// before it calls an entry, and add reads it, so add is of use only from inside an entry. The
// texts are made once per day and not per row, which matters with hundreds of rows a day.
class Writer {
public:
    // One journal of `count` rows made of entries from `entry`, dates
    // spread evenly over six years in date order.
    template <typename Entry>
    std::vector<JournalRow> journal(int count, unsigned seed, const Entry& entry)
    {
        std::mt19937 random(seed);
        std::vector<JournalRow> rows;
        // The loop checks the count only between entries, so the last entry may run past it.
        // Entries here have at most three rows, so the excess is at most two and the spare room
        // avoids a reallocation.
        rows.reserve(static_cast<size_t>(count) + 4);
        const QDate start(2020, 1, 1);
        // Both end days count, which makes 2192.
        const qint64 days = start.daysTo(QDate(2025, 12, 31)) + 1;
        int number = 1001;
        while (static_cast<int>(rows.size()) < count) {
            // The rows made so far set the date: with a count of 270,000, row 135,000 gives
            // 135,000 * 2192 / 270,000 = 1096 days, January 1, 2023. The size stays below the
            // count here, so the offset stays below 2192 and no date passes the end of 2025. The
            // product is taken in 64 bits because a million rows times 2192 is more than an int
            // holds.
            const QDate date =
                start.addDays(static_cast<qint64>(rows.size()) * days / std::max(count, 1));
            if (date != m_day) {
                m_day = date;
                m_dateText = shownDate(date);
                m_seconds = secondsText(date);
            }
            // The number rises per entry, not per row, so all rows of an entry can share one
            // reference. They share the date too, as it is set before the call.
            entry(rows, random, number++);
        }
        return rows;
    }

    // A row in the journal's layout: date, description, reference,
    // account, debit, credit, journal word, title, seconds, taxable sales.
    void add(std::vector<JournalRow>& rows, const QString& description, const QString& reference,
             const QString& account, double debit, double credit, const QString& word,
             double taxable = 0, bool mark = false)
    {
        // Zero becomes an empty cell, so the side of an entry that is not used shows nothing.
        const auto amount = [](double value) {
            return value == 0 ? QString() : QString::number(value, 'f', 2);
        };
        QStringList cells{m_dateText,     description, reference,        account,   amount(debit),
                          amount(credit), word,        titleOf(account), m_seconds, amount(taxable),
                          QString(),      QString(),   QString()};
        // Rows of the sales journal have a fourteenth cell, the others thirteen. The journal word
        // decides it, so the word passed in must match exactly.
        if (word == QLatin1String("Sales"))
            cells << QString();
        rows.emplace_back(cells, mark);
    }

private:
    // Starts as a null date, which differs from any real one, so the first entry fills the two
    // texts below. They must change together with it.
    QDate m_day;
    QString m_dateText;
    QString m_seconds;
};

QString customer(std::mt19937& random)
{
    static const std::array<const char*, 10> kLast{"Adams", "Baker",  "Clark", "Davis", "Evans",
                                                   "Ford",  "Garcia", "Hill",  "Irwin", "Jones"};
    // n / 50 picks one of the ten names and n % 50 the number, so the 500 values give 500
    // different customers: 137 takes entry 2, "Clark", and number 37.
    const unsigned n = random() % 500;
    return QStringLiteral("%1 %2")
        .arg(QChar(u'A' + static_cast<char16_t>(n % 26)))
        .append(QString::fromLatin1(kLast[n / 50]))
        .append(QString::number(n % 50));
}

QString payee(std::mt19937& random)
{
    static const std::array<const char*, 8> kNames{
        "Acme Hardware", "Bolt Supply Co.",   "City Water & Power", "Eastside Printing",
        "Main St. Rent", "Northwind Traders", "Office Depot #114",  "State Insurance"};
    // Eight names with thirty numbers each make 240 payees: n = 83 gives name 3 and number 10,
    // "Eastside Printing 10".
    const unsigned n = random() % 240;
    return QString::fromLatin1(kNames[n % kNames.size()]) + u' ' + QString::number(n / 8);
}

// The limits are whole cents and both are included, while the result is in full units: 2000 and
// 400000 give 20.00 to 4000.00.
double cents(std::mt19937& random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random) / 100.0;
}

// Most bank rows of a real ledger are never ticked in it (its owner
// reconciles on paper, or stopped ticking years ago): one in twenty-five is
// cleared, which leaves about 105,000 of a million-row ledger's 110,000 bank
// rows outstanding for the reconcilement.
bool cleared(std::mt19937& random)
{
    return random() % 25 == 0;
}

// Tax at 7.5 %, rounded to a whole cent: 123.45 * 7.5 = 925.875, which rounds to 926 and gives
// 9.26. Rounding here lets the two-decimal texts of an entry add up.
double taxOf(double amount)
{
    return std::round(amount * 7.5) / 100.0;
}

} // namespace

void fillBooks(LedgerData& data, int rows)
{
    Writer writer;
    const QString bankWord = QStringLiteral("Bank");
    const QString tax = kTaxAccount;
    const QString receivable = kReceivablesAccount;

    // The division comes first, so the shares are taken from full hundreds: 250 rows count as 200
    // and give 22 bank rows, and fewer than 100 leave the journals empty.
    data.journal(JournalKind::Cash)
        .resetRows(test::booksKey(),
                   writer.journal(rows / 100 * 11, 11, [&](auto& out, auto& random, int number) {
                       // About one bank entry in three is a deposit, credited to receivables under
                       // the shared reference "Dep". The others are debits to an expense account
                       // with the entry's number as reference.
                       if (random() % 3 == 0) {
                           const double amount = cents(random, 2000, 400000);
                           writer.add(out, customer(random), QStringLiteral("Dep"), receivable, 0,
                                      amount, bankWord, 0, cleared(random));
                       } else {
                           const QString account =
                               QString::fromLatin1(kExpenses[random() % kExpenses.size()]);
                           writer.add(out, payee(random), QString::number(number), account,
                                      cents(random, 500, 250000), 0, bankWord, 0, cleared(random));
                       }
                   }));

    const QString salesWord = QStringLiteral("Sales");
    data.journal(JournalKind::Sales)
        .resetRows(test::booksKey(),
                   writer.journal(rows / 100 * 27, 12, [&](auto& out, auto& random, int number) {
                       const QString name = customer(random);
                       const QString reference = QString::number(number);
                       // Drawn once and kept, because the three rows must agree. An amount of
                       // 200.00 debits 215.00 to receivables and credits 200.00 to income and
                       // 15.00 to tax.
                       const double amount = cents(random, 1000, 300000);
                       const double onTax = taxOf(amount);
                       writer.add(out, name, reference, receivable, amount + onTax, 0, salesWord);
                       writer.add(out, name, reference, QString::fromLatin1(kIncome[random() % 4]),
                                  0, amount, salesWord);
                       // Only the tax row carries the taxable amount; repeating it on the other
                       // rows would count the sale more than once.
                       writer.add(out, name, reference, tax, 0, onTax, salesWord, amount);
                   }));

    const QString cashWord = QStringLiteral("Cash");
    data.journal(JournalKind::Retail)
        .resetRows(test::booksKey(),
                   writer.journal(rows / 100 * 12, 13, [&](auto& out, auto& random, int number) {
                       const QString reference = QStringLiteral("CS%1").arg(number);
                       const QString description = QStringLiteral("Cash Sales");
                       const double amount = cents(random, 500, 90000);
                       const double onTax = taxOf(amount);
                       // The same three-row pattern as an invoice, but the total goes to cash on
                       // hand, since nothing is owed afterwards.
                       writer.add(out, description, reference, QStringLiteral("102"),
                                  amount + onTax, 0, cashWord);
                       writer.add(out, description, reference, QStringLiteral("401"), 0, amount,
                                  cashWord);
                       writer.add(out, description, reference, tax, 0, onTax, cashWord, amount);
                   }));

    const QString purchasesWord = QStringLiteral("Purchases");
    data.journal(JournalKind::Purchases)
        .resetRows(test::booksKey(),
                   writer.journal(rows / 100 * 21, 14, [&](auto& out, auto& random, int number) {
                       const QString vendor = payee(random);
                       const QString reference = QStringLiteral("P%1").arg(number);
                       const double amount = cents(random, 1000, 200000);
                       const double onTax = taxOf(amount);
                       // One purchase in five is posted to freight, the others to purchases.
                       writer.add(out, vendor, reference,
                                  random() % 5 == 0 ? QStringLiteral("502") : QStringLiteral("501"),
                                  amount, 0, purchasesWord);
                       // Tax paid is debited to the same account that sales credit. Cost and tax
                       // together equal the payable credited in the next row.
                       writer.add(out, vendor, reference, tax, onTax, 0, purchasesWord, amount);
                       writer.add(out, vendor, reference, QStringLiteral("210"), 0, amount + onTax,
                                  purchasesWord);
                   }));

    const QString generalWord = QStringLiteral("General");
    data.journal(JournalKind::General)
        .resetRows(test::booksKey(),
                   writer.journal(rows / 100 * 19, 15, [&](auto& out, auto& random, int number) {
                       // The two accounts are drawn independently, so about one entry in 24 debits
                       // and credits the same one. The amounts are equal in any case.
                       const Account& debit = kChart[random() % kChart.size()];
                       const Account& credit = kChart[random() % kChart.size()];
                       const double amount = cents(random, 100, 500000);
                       const QString reference = QStringLiteral("GJ%1").arg(number);
                       const QString description = QStringLiteral("Adjusting entry");
                       writer.add(out, description, reference, QString::fromLatin1(debit.number),
                                  amount, 0, generalWord);
                       writer.add(out, description, reference, QString::fromLatin1(credit.number),
                                  0, amount, generalWord);
                   }));

    const QString foliosWord = QStringLiteral("Folios");
    data.journal(JournalKind::Folios)
        .resetRows(test::booksKey(),
                   writer.journal(rows / 100 * 10, 16, [&](auto& out, auto& random, int number) {
                       const QString name = customer(random);
                       const QString reference = QStringLiteral("F%1").arg(number);
                       for (int item = 0; item < 3; ++item) {
                           // The price is written in its shortest form, so 12.50 ends the text as
                           // 12.5, for example "Item 57-1-12.5". It is drawn apart from the amount
                           // credited below.
                           const QString description = QStringLiteral("Item %1-1-%2")
                                                           .arg(random() % 200)
                                                           .arg(cents(random, 100, 9000));
                           writer.add(out, description, reference, QStringLiteral("402"), 0,
                                      cents(random, 100, 30000), foliosWord, 0, random() % 2 == 0);
                       }
                   }));

    // Each journal's rows lie in memory as those of a ledger opened from its
    // file lie, one after another in blocks, rather than each on its own.
    for (JournalKind kind : kJournalKinds)
        data.journal(kind).resetRows(test::booksKey(), packedAsRead(data.journal(kind).rows()));

    // 100,000 rows give 5200 pay entries, 52 weeks of a hundred employees; a million give 520
    // weeks. Fewer than 1000 rows give none.
    data.PayJnl.rows(test::booksKey()) = generatePayroll(rows / 1000 * 52);
    // Emptied first, so that filling the same ledger again does not list each account twice.
    data.Chart.AccountChart.rows(test::booksKey()).clear();
    for (const Account& account : kChart)
        data.Chart.AccountChart.rows(test::booksKey())
            .append({QString::fromLatin1(account.number), QString::fromLatin1(account.title), false,
                     QStringLiteral("0")});
    // Called once the last account is in, because the rows above were changed directly through the
    // table.
    data.chartReplaced();
    // Fields separated by tabs. They name the accounts the sales and retail entries post to and
    // the 7.5 that taxOf works with, so a change there needs the same change here.
    data.InvoiceAccts = QStringLiteral("102\t120\t410\t402\t401\t220\t7.5\tVAToff\t0");
    data.PurchaseAccts = QStringLiteral("501\t210\t502");
}

const LedgerData& ledgerBooks(int rows)
{
    static std::map<int, std::unique_ptr<LedgerData>> made;
    // A reference to the map's own slot, null for a new size, so the assignment below stores the
    // books in the map. Holding them by pointer keeps their address fixed, and the reference
    // returned lasts until the process ends.
    std::unique_ptr<LedgerData>& data = made[rows];
    if (!data) {
        data = std::make_unique<LedgerData>();
        fillBooks(*data, rows);
    }
    return *data;
}

QString savedBooksFile(const QString& folder, int rows)
{
    const QString path = folder + QStringLiteral("/books-%1.ldg").arg(rows);
    // The file's existence is the only test. A file left in the folder by an earlier run is used
    // as it is, even if fillBooks has changed since, so a folder that outlives the run needs
    // emptying after such a change.
    if (!QFile::exists(path)) {
        LedgerData data;
        fillBooks(data, rows);
        saveLedger(data, path);
    }
    return path;
}

} // namespace vostan::bench
