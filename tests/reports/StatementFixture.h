#pragma once
// A small ledger for the statement tests, built row by row: the bank
// journal of a month (two cleared items, a cash-sheet deposit and a check
// still outstanding), the cash sheet behind that deposit, an invoice, a
// purchase, a general entry to the cash account itself in February and an
// opening entry of the year before.
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "support/BooksDoor.h"

#include <QString>
#include <QStringList>

namespace vostan::test {

struct Posting {
    QString date;
    QString description;
    QString ref;
    QString account;
    QString debit;  // the check amount in the bank journal
    QString credit; // the deposit amount in the bank journal
    QString journalWord;
    QString title;
    bool cleared = false;
};

inline JournalRow postingRow(const Posting& p)
{
    const std::optional<QDate> date = parseDate(p.date);
    QStringList cells{p.date,        p.description, p.ref,
                      p.account,     p.debit,       p.credit,
                      p.journalWord, p.title,       date ? secondsText(*date) : QString()};
    while (cells.size() < 13)
        cells.append(QString());
    return JournalRow(cells, p.cleared);
}

inline void post(LedgerData& ledger, JournalKind kind, const Posting& p)
{
    ledger.journal(kind).appendRow(test::booksKey(), postingRow(p));
}

inline void addStatementFixture(LedgerData& ledger)
{
    using K = JournalKind;
    // Bank journal, in this order.
    post(ledger, K::Cash,
         {"1/2/25", "Owner investment", "D1", "301", "", "1000.00", "Bank", "Owner Capital", true});
    post(ledger, K::Cash,
         {"1/10/25", "Office rent", "1001", "601", "400.00", "", "Bank", "Rent Expense", true});
    post(ledger, K::Cash,
         {"1/20/25", "Deposit", "CS1", "105", "", "250.00", "Cash", "Cash on Hand", false});
    post(ledger, K::Cash,
         {"1/28/25", "Supplies", "1002", "620", "75.50", "", "Bank", "Supplies Expense", false});
    // The cash sheet whose takings went to the bank on 1/20.
    post(ledger, K::Retail, {"1/20/25", "Cash sales", "CS1", "401", "", "250.00", "Cash", "Sales"});
    post(ledger, K::Retail,
         {"1/20/25", "Collections", "CS1", "105", "250.00", "", "Cash", "Cash on Hand"});
    // An invoice and a purchase on account.
    post(ledger, K::Sales,
         {"1/15/25", "Acme Ltd", "INV1", "120", "1200.00", "", "Sales", "Accounts Receivable"});
    post(ledger, K::Sales, {"1/15/25", "Acme Ltd", "INV1", "401", "", "1200.00", "Sales", "Sales"});
    post(ledger, K::Purchases,
         {"1/18/25", "Paper Co", "P1", "630", "300.00", "", "Purchases", "Purchases"});
    post(ledger, K::Purchases,
         {"1/18/25", "Paper Co", "P1", "201", "", "300.00", "Purchases", "Accounts Payable"});
    // Interest credited by the bank, entered as a general entry to the cash
    // account itself.
    post(ledger, K::General,
         {"2/5/25", "Interest", "G1", "101", "50.00", "", "General", "Cash Account"});
    post(ledger, K::General,
         {"2/5/25", "Interest", "G1", "410", "", "50.00", "General", "Interest Income"});
    // Equipment brought in by the owner the year before.
    post(ledger, K::General,
         {"12/31/24", "Opening", "G0", "150", "500.00", "", "General", "Equipment"});
    post(ledger, K::General,
         {"12/31/24", "Opening", "G0", "301", "", "500.00", "General", "Owner Capital"});
    // A folio is never a posting.
    post(ledger, K::Folios, {"1/5/25", "Room 12", "F1", "401", "", "99.00", "Folios", "Sales"});
}

} // namespace vostan::test
