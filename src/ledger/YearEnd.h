#pragma once
// The year-end close as plain data: from the open ledger's journals it works
// out the new year's books (rows after the year-end date, the uncleared bank
// rows, the opening bank balance and the opening entry) and the prior year's
// books (every row up to the year-end date).  Nothing here touches a window
// or a file; the main window writes the two results as ledger files.
#include "core/Journal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vostan {

struct ChartStore;
struct ChartRow;
struct LedgerData;

// The five posting journals the close rebuilds, in the order of their lists:
// bank, sales, general, purchases, retail (the folios are not touched).
constexpr std::array<JournalKind, 5> kClosedJournals{JournalKind::Cash, JournalKind::Sales,
                                                     JournalKind::General, JournalKind::Purchases,
                                                     JournalKind::Retail};

struct YearEndChoice {
    // The first day of the new year; the year-end date is the day before.
    QDate newYear;
    QString closingAccount;
    QString closingTitle;
};

// The day before the new year's first day.
QDate yearEndDate(const QDate& newYear);

// Whether a row dated by dateText belongs to the closed year.  A date that
// is empty or does not read is no proof that the row was closed, so such a
// row stays with the new year (and is never dropped).
bool inClosedYear(const QString& dateText, const QDate& yearEnd);

// Whether an account's balance is carried by the opening entry: accounts
// are compared by class (their first digit) first, so that a four-digit
// asset account is carried under a three-digit capital account; within the
// closing account's class the lower number is carried.  An account without
// a class (empty, or not starting with a digit) is carried when the closing
// account's number is above zero.
bool carriedBelow(const QString& account, const QString& closingAccount);

// Cleared bank balance: deposits less checks of the cleared bank rows dated
// up to the year-end date (unrounded).
double clearedBankBalance(const std::vector<JournalRow>& bank, const QDate& yearEnd);

// An open receivable or payable: the customer's or vendor's description and
// the balance text ("###########0.00", a leading minus sign when negative).
struct OpenItem {
    QString description;
    QString balance;
    bool operator==(const OpenItem&) const = default;
};

// The closing trial balance's account rows, in account order.
struct ClosingAccount {
    QString account;
    QString title;
    double debit = 0;
    double credit = 0;
    double balance() const { return debit - credit; }
};
struct ClosingTrialBalance {
    // The cash account the bank journal implies: its deposits as debits and
    // its checks as credits ("101", "Cash Account").
    double cashDebit = 0;
    double cashCredit = 0;
    QList<ClosingAccount> accounts;
    double totalDebits = 0;
    double totalCredits = 0;
};

// Every dated row of the five journals in account order (bank, sales,
// general, purchases, retail collected in that order, then sorted as the
// account sort's texts sort).  Undated rows follow, in list order.
std::vector<const JournalRow*> rowsByAccount(const LedgerData& data);
// The journal of data that holds row (one of its rows).
JournalKind journalHolding(const LedgerData& data, const JournalRow* row);

// Open items on the account among the rows dated up to the year-end date,
// grouped by description ignoring case, in ascending order of description.
// payables: the balance is credits less debits.
QList<OpenItem> openItems(const std::vector<const JournalRow*>& rows, const QString& account,
                          const QDate& yearEnd, bool payables);

// The closing trial balance of the rows (rows of data) dated up to the
// year-end date.
ClosingTrialBalance closingTrialBalance(const LedgerData& data,
                                        const std::vector<const JournalRow*>& rows,
                                        const QDate& yearEnd);
// The trial balance as the report list shows it: the cash row, one row per
// account (account, title, debits, credits, balance as plain numbers) and the
// "Total Debits & Credits" row with currency and the report mask.
QList<QStringList> closingTrialBalanceRows(const ClosingTrialBalance& balance,
                                           const QString& currency);

// The opening entry of the new general journal: open receivables and
// payables item by item in place of their accounts, the balances of the
// accounts carried below the closing account, and "Beginning Capital".
std::vector<JournalRow> openingEntry(const ClosingTrialBalance& balance,
                                     const QString& receivablesAccount,
                                     const QString& payablesAccount,
                                     const QList<OpenItem>& receivables,
                                     const QList<OpenItem>& payables, const YearEndChoice& choice);

// The row copy: the row as it goes back into the journal it came from (its
// journal word does not move it), its seconds worked out again from its
// date text.
JournalRow copiedRow(const JournalRow& row);

// The journals of one year, in kClosedJournals order, and its payroll rows.
struct YearBooks {
    std::array<std::vector<JournalRow>, 5> journals;
    QList<QStringList> payroll;
    std::vector<JournalRow>& journal(JournalKind kind);
    const std::vector<JournalRow>& journal(JournalKind kind) const;
};

struct YearEndBooks {
    YearBooks newYear;
    YearBooks priorYear;
};

// The whole close of the ledger's books at the choice's new-year date.
// Without a closing account of the chart the opening entry would carry every
// balance to a blank account, so such a choice is refused: no books.
// progress, when given, is told how far the close has come, from 0 to twice
// the number of rows of the five journals: the first half while they are put
// in account order, the second while they are walked.
std::optional<YearEndBooks> closeYearBooks(const LedgerData& data, const YearEndChoice& choice,
                                           const std::function<void(qint64)>& progress = {});

// The closing accounts the close dialog offers: the distinct titles (first
// in chart order wins, ignoring case) of the class-3 accounts, leaving out
// the sales-discounts account (field 3 of the invoice-accounts record).
QStringList capitalAccountTitles(const ChartStore& chart, const QString& invoiceAccts);
// The first chart row of any class bearing the title, ignoring case.
const ChartRow* chartRowWithTitle(const ChartStore& chart, const QString& title);
// The chart row of a closing account given by its number (spaces around it
// and case ignored); null when the number is empty or not in the chart.
const ChartRow* closingAccountRow(const ChartStore& chart, const QString& account);

// Puts books into a ledger: its five journals and its payroll journal.  The
// books given as an rvalue hand their rows over.
void putBooks(LedgerData& data, const YearBooks& books);
void putBooks(LedgerData& data, YearBooks&& books);

// A ledger holding everything of data (chart, settings, employees, folios,
// print queues ...) with the given books in place of its journals; no file
// and no connection.
void copyLedgerWithBooks(const LedgerData& data, const YearBooks& books, LedgerData& into);
void copyLedgerWithBooks(const LedgerData& data, YearBooks&& books, LedgerData& into);

} // namespace vostan
