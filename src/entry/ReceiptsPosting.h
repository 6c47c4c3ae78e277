#pragma once
// The record logic of the daily cash sheet: its figures (receipts, taxable
// sales, paid-outs, current and ending cash, short or over), the cash on
// hand before a date, the rows a posted sheet becomes in the Retail and bank
// journals, finding, reading back and removing a posted sheet.  The
// Receipts window reads its controls into these structures and calls these
// functions; nothing here knows a widget.
#include "books/JournalModel.h"
#include "books/LedgerData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace vostan {

// One receipt line of the sheet (the receipts list), as its cells show it.
struct ReceiptLine {
    QString description;
    QString account;
    QString amount;
    QString title;
    bool taxable = false;
};

// One paid-out line (the paid-out list); it has no title of its own.
struct PaidOutLine {
    QString description;
    QString account;
    QString amount;
};

// The mask of every figure of the sheet.
inline constexpr char16_t kCashSheetMask[] = u"#####0.00;(#####0.00)";
// The mask of the previous cash on hand.
inline constexpr char16_t kPreviousCashMask[] = u"####0.00;(####0.00)";

// An amount of the sheet as it is shown or typed: "1,234.50" is 1234.5 and
// "(12.50)" is -12.5; a text that is no number is 0.
double sheetAmount(const QString& text);

// --- Figures -------------------------------------------------------------------

struct CashSheetFigures {
    QList<ReceiptLine> receipts;
    QList<PaidOutLine> paidOuts;
    // The cash on hand before the sheet's date.
    double previousCash = 0;
    // The deposit as typed; empty while no deposit is entered.
    QString deposit;
    // The ending cash the user counted; no value while it is not counted.
    // A count of 0.00 (or below) is a count like any other.
    std::optional<double> counted;
    // The short (positive) or over (negative) of a posted sheet reopened for
    // editing; 0 on a new sheet.
    double previousShort = 0;
};

struct CashSheetTotals {
    QString totalReceipts;
    QString taxableSales;
    QString purchases;
    QString available;
    // What the ending-cash field and the short-or-over label show; no value
    // leaves the field as the user typed it.
    std::optional<QString> endCash;
    QString shortOver;
};

// The figures of the sheet, each in kCashSheetMask:
//   total receipts R, taxable sales T (lines with Tx ticked), paid-outs P,
//   current cash on hand A = R + previous cash.
// With a deposit D: a counted sheet shows the short or over
//   A - P - D - counted (the ending cash stays as typed); an uncounted one
//   the ending cash A - P - D - previous short, with the previous short as
//   its short or over.  Without a deposit both are empty, but a typed count
//   stays in its field.
CashSheetTotals cashSheetTotals(const CashSheetFigures& figures);

// The ending cash expected before a deposit ("=" typed into the field):
// receipts + previous cash - paid-outs, in kCashSheetMask.
QString expectedEndingCash(const QString& totalReceipts, double previousCash,
                           const QString& purchases);

// --- Cash on hand ---------------------------------------------------------------------

// The balance of the cash-on-hand account over the rows of the given
// journals (the bank, Sales, General, Purchases and Retail journals): its
// debits less its credits.  The account matches as a whole, case ignored.
// With a date, only rows dated strictly before it count (dates compared as
// dates; a row whose date does not read as one does not count); without
// one every row counts.
double cashOnHandBefore(const QList<const JournalModel*>& journals, const QString& cashAccount,
                        const std::optional<QDate>& before);

// --- Posting -------------------------------------------------------------------------

// The sheet as the window shows it.
struct CashSheet {
    QString date;
    QString reference;
    QList<ReceiptLine> receipts;
    QList<PaidOutLine> paidOuts;
    QString deposit;
    // The short-or-over label: a plain amount is short, one in parentheses
    // over; empty or zero writes nothing.
    QString shortOver;
};

struct CashSheetRows {
    // In posting order: the receipt rows, "Total Cash Collections", the
    // paid-out rows, "Petty Cash Disbursements", the "Short (Over)" pair.
    std::vector<JournalRow> retail;
    // The bank journal's "Deposit" row, when the deposit is above 0.
    std::optional<JournalRow> deposit;
};

// The rows of a posted cash sheet, every one dated and numbered with the
// sheet and carrying the journal word "Cash".  Accounts of the summary rows
// come from the invoice-accounts record (field 1 cash on hand, field 4
// short or over, field 6 sales tax payable); titleOf gives an account's
// chart title.  The receipts and paid-outs totals are worked out from the
// lines, so the entry always balances: a negative total is posted on the
// other side of the cash-on-hand account.  The taxable sales go once, on
// the first receipt row of the sales-tax-payable account.
CashSheetRows cashSheetRows(const CashSheet& sheet, const QString& invoiceAccts,
                            const std::function<QString(const QString&)>& titleOf);

// Whether a row of the journal belongs to the cash sheet with that date
// text and number: date, number and the journal word "Cash", case ignored.
bool isCashSheetRow(const JournalRow& row, const QString& date, const QString& reference);
bool hasPostedCashSheet(const JournalModel& journal, const QString& date, const QString& reference);

// Removes every row of that cash sheet from the journal, calling removed
// before each goes; returns the index where the last removed row stood, -1
// when none matched.
int removeCashSheetRows(BooksKey key, JournalModel& journal, const QString& date,
                        const QString& reference,
                        const std::function<void(const JournalRow&)>& removed = {});

// --- Postings over the ledger ---------------------------------------------------------------

// A posted sheet: its date text and number.
struct CashSheetKey {
    QString date;
    QString reference;
};

// Whether a row of the sheet is in the Retail or the bank journal.
bool hasPostedCashSheet(const LedgerData& data, const CashSheetKey& sheet);

// What posting or deleting a cash sheet did, for the window to show.
struct CashSheetPosted {
    // Refused with this message; nothing was changed.
    QString refusal;
    // One past the sheet's last Retail row, and whether its rows took the
    // place of a replaced sheet's (else they follow the journal's last row).
    int end = 0;
    bool inPlace = false;
    // Whether the books changed (the ledger is then marked changed).
    bool changed = false;
};

// Post or Replace of a sheet over the ledger.  Refused (entryGoneMessage)
// when the sheet `loaded` for editing, which it replaces, is in neither
// journal any more, and (badDateMessage) when the sheet's date does not
// read.  Otherwise the rows of the replaced sheets (the loaded one, and the
// one already under the sheet's own date and number once the user agreed,
// replacesOther) leave both journals,
// their items' quantities leave the price list, and the sheet's rows
// (titles from the chart) stand where the last removed Retail row stood, or
// after the journal's last row; the receipts' quantities join the price
// list.  Its deposit goes to the end of the bank journal, and stays cleared
// when a replaced sheet's deposit was.
CashSheetPosted postCashSheet(LedgerData& data, const CashSheet& sheet,
                              const std::optional<CashSheetKey>& loaded, bool replacesOther);
// Deleting the posted sheet with what its items put in the price list;
// refused (entryGoneMessage) when it is in neither journal.
CashSheetPosted deleteCashSheet(LedgerData& data, const CashSheetKey& sheet);

// --- Reading a posted sheet back ------------------------------------------------------------

struct PostedCashSheet {
    bool found = false; // a row of the sheet is in either journal
    QList<ReceiptLine> receipts;
    QList<PaidOutLine> paidOuts;
    QString purchases;   // the "Petty Cash Disbursements" credit
    double shortage = 0; // the posted short (positive) or over (negative)
    QString deposit;     // the bank journal's "Deposit" amount
    bool depositCleared = false;
    // The taxable sales the sheet posted (on its first receipt of the sales
    // tax payable account); empty when it posted none.
    QString taxableSales;
};

// The sheet posted with that date text and number: one receipt line per
// receipt row (its credit as the amount), one paid-out line per paid-out
// row (its debit), the paid-outs total, the short or over and the deposit
// with its cleared mark.  The summary rows are told by their descriptions
// on the cash-on-hand or short-or-over account.
PostedCashSheet postedCashSheet(const JournalModel& retail, const JournalModel& bank,
                                const QString& date, const QString& reference,
                                const QString& invoiceAccts);

// The posted sheet as its window shows it again: read back as
// postedCashSheet reads it, each receipt taxable as the sheet was posted
// (PostedTaxable), not as the chart marks its account since.
PostedCashSheet reopenedCashSheet(LedgerData& data, const QString& date, const QString& reference);

// --- The printed report ----------------------------------------------------------------

} // namespace vostan
