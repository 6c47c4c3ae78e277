#pragma once
// Books shaped as a busy business keeps them, for the benchmarks that time
// what a user waits for: every journal the program posts to, in the shares
// and with the entries of a real ledger, and a weekly payroll, the same for
// every run, each journal's rows laid out in memory as a ledger read from
// its file lays them.  Dates are written as the rows keep them in the locale in
// force when the books are made.
#include <QString>

namespace vostan {
struct LedgerData;
}

namespace vostan::bench {

// About `rows` journal rows over 2020 to 2025 in date order, a few hundred
// a day: 11 % bank rows (checks to a few hundred payees, deposits of
// customers' payments, one in twenty-five cleared), 27 % invoice lines
// (receivable, income, sales tax), 12 % cash receipts (cash on hand,
// income, sales tax), 21 % purchase lines (cost, tax paid, payable), 19 %
// general entries over every class and 10 % folio lines; with the chart,
// the invoice and purchase accounts (sales tax on "220", receivables on
// "120", payables on "210") and 52 pay entries for every thousand rows (a
// hundred employees paid weekly).
void fillBooks(LedgerData& data, int rows);
// Such books of `rows` rows, made once in a process and kept for the
// benchmarks that read them.
const LedgerData& ledgerBooks(int rows);
// Such books of about `rows` rows saved as a ledger file in folder, made
// once per folder and size: "books-<rows>.ldg".
QString savedBooksFile(const QString& folder, int rows);

// The accounts the books post to.
inline const QString kTaxAccount = QStringLiteral("220");
inline const QString kReceivablesAccount = QStringLiteral("120");

} // namespace vostan::bench
