/*
 * Works out a cash sheet's figures, turns the sheet into journal rows, and reads posted rows back
 * into a sheet. cashSheetRows builds the rows and postedCashSheet undoes it, so the two must agree
 * on descriptions, accounts and debit or credit side. The posting and deleting functions check and
 * refuse first, then open a LedgerTransaction, remove old rows, insert new ones and commit. A
 * sheet has no record of its own: its rows are found again by date text, reference and the word in
 * the Jnl cell.
 */
#include "entry/ReceiptsPosting.h"

#include "books/AmountCells.h"
#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "entry/GeneralPosting.h"
#include "entry/LineAmounts.h"
#include "entry/PostedTaxable.h"

#include <cmath>

namespace vostan {

namespace {

// Total, disbursement and short rows use this mask on absolute amounts; the side of the entry
// carries the sign.
constexpr QStringView kRowAmountMask = u"####0.00";
// Written into the Jnl cell of every row of a sheet and tested by isCashSheetRow. With another
// word here, sheets posted earlier would no longer be found.
constexpr QStringView kCashWord = u"Cash";
// These descriptions are also read back: postedCashSheet knows the total and short rows by them.
// If the collections text changed, the total row of a sheet already posted would come back as a
// paid-out line, since it sits on the debit side.
const QString kTotalCollections = QStringLiteral("Total Cash Collections");
const QString kDisbursements = QStringLiteral("Petty Cash Disbursements");
const QString kShortOver = QStringLiteral("Short (Over)");
const QString kDeposit = QStringLiteral("Deposit");

// Rounds to cents before formatting, so the callers can add and subtract plain doubles and leave
// the rounding to this step.
QString sheetText(double value)
{
    return formatMask(roundCents(value), kCashSheetMask);
}

// Starts a row with the cells that make up the sheet's key. A date that can't be read stays as
// typed, and Seconds is then left empty.
QStringList sheetCells(const CashSheet& sheet, JournalKind kind)
{
    QStringList cells(listColumnCount(kind));
    cells[Col::Date] = typedDateText(sheet.date).value_or(sheet.date);
    cells[Col::Ref] = sheet.reference;
    cells[Col::Jnl] = kCashWord.toString();
    if (const std::optional<QDate> day = parseDate(sheet.date))
        cells[Col::Seconds] = secondsText(*day);
    return cells;
}

double receiptsTotal(const QList<ReceiptLine>& lines)
{
    double total = 0;
    for (const ReceiptLine& line : lines)
        total += sheetAmount(line.amount);
    return roundCents(total);
}

double paidOutsTotal(const QList<PaidOutLine>& lines)
{
    double total = 0;
    for (const PaidOutLine& line : lines)
        total += sheetAmount(line.amount);
    return roundCents(total);
}

} // namespace

double sheetAmount(const QString& text)
{
    return readAmount(text);
}

// --- Figures -------------------------------------------------------------------

CashSheetTotals cashSheetTotals(const CashSheetFigures& figures)
{
    // Example: receipts 500, previous cash 100, paid-outs 30 and deposit 450 leave 600 - 30 - 450
    // = 120. A count of 115 gives a short of 5.00. With no count and a previous short of 5, the
    // ending cash is shown as 115.00 and the short stays 5.00.
    double receipts = 0;
    double taxable = 0;
    for (const ReceiptLine& line : figures.receipts) {
        const double amount = sheetAmount(line.amount);
        receipts += amount;
        if (line.taxable)
            taxable += amount;
    }
    const double paidOuts = paidOutsTotal(figures.paidOuts);
    const double available = receipts + figures.previousCash;

    CashSheetTotals totals;
    totals.totalReceipts = sheetText(receipts);
    totals.taxableSales = sheetText(taxable);
    totals.purchases = sheetText(paidOuts);
    totals.available = sheetText(available);
    // The test is on the text, not the amount: a typed 0 goes on to the ending cash and short,
    // while an empty field leaves both unreckoned.
    if (figures.deposit.isEmpty()) {
        // A typed count is the user's: it stays in its field.
        if (!figures.counted)
            totals.endCash = QString();
        return totals;
    }
    const double deposit = sheetAmount(figures.deposit);
    // A count decides the short or over, and the posted sheet's short is then ignored. Without a
    // count that earlier short is kept and the ending cash follows from it.
    if (figures.counted) {
        totals.shortOver = sheetText(available - paidOuts - deposit - *figures.counted);
    } else {
        totals.endCash = sheetText(available - paidOuts - deposit - figures.previousShort);
        totals.shortOver = sheetText(figures.previousShort);
    }
    return totals;
}

QString expectedEndingCash(const QString& totalReceipts, double previousCash,
                           const QString& purchases)
{
    // The deposit isn't taken off here: 500.00 received, 100 previous and 30.00 paid out give
    // 570.00.
    return sheetText(sheetAmount(totalReceipts) + previousCash - sheetAmount(purchases));
}

// --- Cash on hand ---------------------------------------------------------------------

double cashOnHandBefore(const QList<const JournalModel*>& journals, const QString& cashAccount,
                        const std::optional<QDate>& before)
{
    // Sums debits less credits over the rows on the cash account; null journals are skipped. The
    // result isn't rounded.
    double balance = 0;
    DateTexts dates;
    for (const JournalModel* journal : journals) {
        if (!journal)
            continue;
        for (const JournalRow& row : journal->rows()) {
            if (!sameTextUtf8(row.utf8Cell(Col::Acct), cashAccount))
                continue;
            // Strictly earlier, so postings on the sheet's own date stay out. A row whose date
            // can't be read is left out when a limit is given, but counts when there is none.
            if (before) {
                const std::optional<QDate> day = dates.day(row.utf8Cell(Col::Date));
                if (!day || !(*day < *before))
                    continue;
            }
            balance += cellAmount(row.cell(Col::Debit)) - cellAmount(row.cell(Col::Credit));
        }
    }
    return balance;
}

// --- Posting -------------------------------------------------------------------------

CashSheetRows cashSheetRows(const CashSheet& sheet, const QString& invoiceAccts,
                            const std::function<QString(const QString&)>& titleOf)
{
    // postedCashSheet takes the cash and short-or-over accounts from the same positions, 1 and 4;
    // change them together.
    const QString cashAccount = field(invoiceAccts, 1, kTab);
    const QString shortAccount = field(invoiceAccts, 4, kTab);
    const QString taxAccount = field(invoiceAccts, 6, kTab);
    const auto title = [&](const QString& account) {
        return titleOf ? titleOf(account) : QString();
    };
    // The order of rows matters: the receipt lines come first, one row each, and postCashSheet
    // relies on that to tell them from the rest by index.
    CashSheetRows rows;

    // The taxable sales of the sheet, written once.
    double taxable = 0;
    for (const ReceiptLine& line : sheet.receipts)
        if (line.taxable)
            taxable += sheetAmount(line.amount);
    bool taxableWritten = false;
    for (const ReceiptLine& line : sheet.receipts) {
        QStringList cells = sheetCells(sheet, JournalKind::Retail);
        cells[Col::Description] = line.description;
        cells[Col::Acct] = line.account;
        // The amount goes in as it stands, so a refund of -30.00 stays a negative credit and is
        // still read back as a receipt line, not a paid-out.
        cells[Col::Credit] = line.amount;
        cells[Col::Title] = line.title;
        // The first line on the tax account carries the figure; further tax lines leave the cell
        // empty. With no line on that account the figure isn't written.
        if (!taxableWritten && !taxAccount.isEmpty() && sameText(line.account, taxAccount)) {
            cells[Col::TaxableSales] = sheetText(taxable);
            taxableWritten = true;
        }
        rows.retail.emplace_back(cells);
    }

    // A total row on the cash-on-hand account balances each group; a
    // negative total (refunds above sales) goes on the other side.
    const auto cashRow = [&](const QString& description, double amount, int positiveSide) {
        QStringList cells = sheetCells(sheet, JournalKind::Retail);
        cells[Col::Description] = description;
        cells[Col::Acct] = cashAccount;
        // Receipts totalling -20 with Debit as the positive side become a credit of 20.00. Zero
        // doesn't reach this point, as both callers test for it.
        const int side =
            amount > 0 ? positiveSide : (positiveSide == Col::Debit ? Col::Credit : Col::Debit);
        cells[side] = formatMask(std::abs(amount), kRowAmountMask);
        cells[Col::Title] = title(cashAccount);
        rows.retail.emplace_back(cells);
    };
    if (const double receipts = receiptsTotal(sheet.receipts); receipts != 0)
        cashRow(kTotalCollections, receipts, Col::Debit);

    // A paid-out line brings no title, unlike a receipt line, so its title is looked up. The debit
    // side is what marks it as a paid-out when the sheet is read back.
    for (const PaidOutLine& line : sheet.paidOuts) {
        QStringList cells = sheetCells(sheet, JournalKind::Retail);
        cells[Col::Description] = line.description;
        cells[Col::Acct] = line.account;
        cells[Col::Debit] = line.amount;
        cells[Col::Title] = title(line.account);
        rows.retail.emplace_back(cells);
    }
    if (const double paidOuts = paidOutsTotal(sheet.paidOuts); paidOuts != 0)
        cashRow(kDisbursements, paidOuts, Col::Credit);

    // Rounded before the test, so less than half a cent makes no deposit row. The row is kept
    // apart from the retail ones because it goes into the bank journal.
    if (const double deposit = roundCents(sheetAmount(sheet.deposit)); deposit > 0) {
        QStringList cells = sheetCells(sheet, JournalKind::Cash);
        cells[Col::Description] = kDeposit;
        cells[Col::Acct] = cashAccount;
        cells[Col::Credit] = formatMask(deposit, u"#####0.00");
        cells[Col::Title] = title(cashAccount);
        rows.deposit = JournalRow(cells);
    }

    // A shortage debits the short-or-over account and credits cash on hand;
    // an overage the reverse.
    const double shortage = roundCents(sheetAmount(sheet.shortOver));
    if (shortage != 0) {
        const QString amount = formatMask(std::abs(shortage), kRowAmountMask);
        for (const bool onShortAccount : {true, false}) {
            const QString& account = onShortAccount ? shortAccount : cashAccount;
            QStringList cells = sheetCells(sheet, JournalKind::Retail);
            cells[Col::Description] = kShortOver;
            cells[Col::Acct] = account;
            // A shortage of 5 debits the short account 5.00 and credits cash 5.00; an overage of 3
            // (-3) credits the short account 3.00 and debits cash 3.00.
            const bool debit = (shortage > 0) == onShortAccount;
            cells[debit ? Col::Debit : Col::Credit] = amount;
            cells[Col::Title] = title(account);
            rows.retail.emplace_back(cells);
        }
    }
    return rows;
}

// The date is compared as text, not as a day, so callers must pass it in the form the rows show.
bool isCashSheetRow(const JournalRow& row, const QString& date, const QString& reference)
{
    return sameText(row.cell(Col::Date), date) && sameText(row.cell(Col::Ref), reference) &&
           sameText(row.cell(Col::Jnl), kCashWord);
}

bool hasPostedCashSheet(const JournalModel& journal, const QString& date, const QString& reference)
{
    for (const JournalRow& row : journal.rows())
        if (isCashSheetRow(row, date, reference))
            return true;
    return false;
}

int removeCashSheetRows(BooksKey key, JournalModel& journal, const QString& date,
                        const QString& reference,
                        const std::function<void(const JournalRow&)>& removed)
{
    int where = -1;
    // The index stays put after a removal because the next row moves into its place. For sheet
    // rows at 3, 4 and 7 the removals happen at 3, 3 and 5, and 5 is returned.
    for (int index = 0; index < journal.rowCount();) {
        if (!isCashSheetRow(journal.row(index), date, reference)) {
            ++index;
            continue;
        }
        if (removed)
            removed(journal.row(index));
        journal.removeRowAt(key, index);
        where = index;
    }
    return where;
}

// --- Postings over the ledger ---------------------------------------------------------------

bool hasPostedCashSheet(const LedgerData& data, const CashSheetKey& sheet)
{
    // Either journal is enough: a sheet with nothing but a deposit has no retail rows.
    return hasPostedCashSheet(data.journal(JournalKind::Retail), sheet.date, sheet.reference) ||
           hasPostedCashSheet(data.journal(JournalKind::Cash), sheet.date, sheet.reference);
}

namespace {

// Takes the sheet's rows out of a journal, calling removed before each
// goes; returns the index where the last removed row stood, -1 when none.
int removeSheetRows(LedgerTransaction& books, JournalKind kind, const CashSheetKey& sheet,
                    const std::function<void(const JournalRow&)>& removed)
{
    // A reference to the live journal: each removal must show in rowCount at once, since the loop
    // doesn't advance after one.
    const JournalModel& journal = books.data().journal(kind);
    int where = -1;
    for (int index = 0; index < journal.rowCount();) {
        if (!isCashSheetRow(journal.row(index), sheet.date, sheet.reference)) {
            ++index;
            continue;
        }
        const JournalRow row = books.removeRow(kind, index);
        if (removed)
            removed(row);
        where = index;
    }
    return where;
}

} // namespace

CashSheetPosted postCashSheet(LedgerData& data, const CashSheet& typed,
                              const std::optional<CashSheetKey>& loaded, bool replacesOther)
{
    // Both refusals return before the transaction is opened, so a refused sheet leaves the ledger
    // untouched.
    CashSheetPosted posted;
    if (loaded && !hasPostedCashSheet(data, *loaded)) {
        posted.refusal = entryGoneMessage();
        return posted;
    }
    const std::optional<QString> date = typedDateText(typed.date);
    if (!date) {
        posted.refusal = badDateMessage();
        return posted;
    }
    // The sheet's key is its rows' own: the date as every row shows one.
    CashSheet sheet = typed;
    sheet.date = *date;
    // When the loaded sheet keeps its date and reference and replacesOther is set, the same key
    // stands here twice. The second pass then finds no rows and returns -1, which must not
    // overwrite the position found by the first.
    QList<CashSheetKey> replaced;
    if (loaded)
        replaced.append(*loaded);
    if (replacesOther)
        replaced.append({sheet.date, sheet.reference});

    // Held by reference so that the row counts read below already reflect the removals.
    const JournalModel& retail = data.journal(JournalKind::Retail);
    LedgerTransaction books(data);
    int position = -1;
    bool depositCleared = false;
    for (const CashSheetKey& key : replaced) {
        const int where =
            removeSheetRows(books, JournalKind::Retail, key, [&](const JournalRow& row) {
                books.prices().deleteProduct(row.cell(Col::Description), row.cell(Col::Acct),
                                             row.cell(Col::Jnl));
            });
        if (where >= 0)
            position = where;
        removeSheetRows(books, JournalKind::Cash, key, [&](const JournalRow& row) {
            // One cleared deposit among the replaced sheets is enough to mark the new one.
            depositCleared = depositCleared || row.mark();
        });
    }
    if (position > retail.rowCount())
        position = retail.rowCount();

    const ChartModel& chart = data.chart();
    // An account not in the chart gets an empty title and doesn't stop the posting.
    const auto titleOf = [&chart](const QString& account) {
        const int row = chart.find(account);
        return row >= 0 ? chart.row(row).title : QString();
    };
    CashSheetRows rows = cashSheetRows(sheet, data.InvoiceAccts, titleOf);

    // A replacing sheet's rows stand where the old ones stood; a new sheet's
    // (and one whose old rows have all gone) follow the journal's last row.
    posted.inPlace = position >= 0;
    int index = posted.inPlace ? position : retail.rowCount();
    for (size_t i = 0; i < rows.retail.size(); ++i) {
        // Only receipt lines enter the price list, not totals, paid-outs or short rows. This must
        // come before the insert, which moves the row away.
        if (i < static_cast<size_t>(sheet.receipts.size()))
            books.prices().aProduct(rows.retail[i].cell(Col::Description),
                                    rows.retail[i].cell(Col::Acct), rows.retail[i].cell(Col::Jnl));
        books.insertRow(JournalKind::Retail, index++, std::move(rows.retail[i]));
    }
    if (rows.deposit) {
        // A deposit the bank has already cleared stays cleared.
        rows.deposit->setMark(depositCleared);
        // The deposit goes to the end of the bank journal even when the retail rows take the old
        // sheet's place.
        books.appendRow(JournalKind::Cash, std::move(*rows.deposit));
    }
    books.commit();
    // One past the sheet's last retail row: four rows inserted from 3 end at 7.
    posted.end = index;
    posted.changed = books.changed();
    return posted;
}

CashSheetPosted deleteCashSheet(LedgerData& data, const CashSheetKey& sheet)
{
    // Follows the same steps as a replacement without the new rows: refuse if the sheet has gone,
    // take its products out of the price list with the retail rows, then remove the deposit.
    CashSheetPosted posted;
    if (!hasPostedCashSheet(data, sheet)) {
        posted.refusal = entryGoneMessage();
        return posted;
    }
    LedgerTransaction books(data);
    removeSheetRows(books, JournalKind::Retail, sheet, [&](const JournalRow& row) {
        books.prices().deleteProduct(row.cell(Col::Description), row.cell(Col::Acct),
                                     row.cell(Col::Jnl));
    });
    removeSheetRows(books, JournalKind::Cash, sheet, {});
    books.commit();
    posted.changed = books.changed();
    return posted;
}

// --- Reading a posted sheet back ------------------------------------------------------------

PostedCashSheet postedCashSheet(const JournalModel& retail, const JournalModel& bank,
                                const QString& date, const QString& reference,
                                const QString& invoiceAccts)
{
    // The accounts must be those the sheet was posted with; on others, the total and short rows
    // would be taken for ordinary lines.
    const QString cashAccount = field(invoiceAccts, 1, kTab);
    const QString shortAccount = field(invoiceAccts, 4, kTab);
    // A posted amount as the sheet shows it ("-30.00" is "(30.00)"); an
    // empty cell stays empty.
    const auto shown = [](const QString& cell) {
        return cell.isEmpty() ? cell : sheetText(cellAmount(cell));
    };
    PostedCashSheet sheet;
    bool shortRead = false;
    for (const JournalRow& row : retail.rows()) {
        if (!isCashSheetRow(row, date, reference))
            continue;
        sheet.found = true;
        const QString description = row.cell(Col::Description);
        const QString account = row.cell(Col::Acct);
        const QString debit = row.cell(Col::Debit);
        const QString credit = row.cell(Col::Credit);
        const bool onCash = sameText(account, cashAccount);
        // The total is just the sum of the lines. It is skipped because its debit would otherwise
        // make it a paid-out.
        if (onCash && sameText(description, kTotalCollections))
            continue;
        if (onCash && sameText(description, kDisbursements)) {
            // Undoes the side swap of cashRow: a negative total was posted as a debit, so a debit
            // of 12.00 is shown as (12.00).
            sheet.purchases = !credit.isEmpty() ? shown(credit) : sheetText(-cellAmount(debit));
            continue;
        }
        if (sameText(description, kShortOver) && (onCash || sameText(account, shortAccount))) {
            // The pair carries one amount: the short-or-over account's row tells it.
            if (!shortRead && sameText(account, shortAccount)) {
                // Debit less credit gives back the sign: 5.00 debited is a short of 5, 3.00
                // credited an over of -3. cashSheetRows writes this account's row before the cash
                // one, so the first match is the right one even if both accounts are the same.
                sheet.shortage = roundCents(cellAmount(debit) - cellAmount(credit));
                shortRead = true;
            }
            continue;
        }
        // The side alone tells the kind of line. A row with both cells empty counts as a receipt.
        if (!debit.isEmpty() && credit.isEmpty()) {
            sheet.paidOuts.append({description, account, shown(debit)});
        } else {
            sheet.receipts.append(
                {description, account, shown(credit), row.cell(Col::Title), false});
            // The first filled cell wins, matching the single one that cashSheetRows writes.
            if (sheet.taxableSales.isEmpty())
                sheet.taxableSales = row.cell(Col::TaxableSales);
        }
    }
    for (const JournalRow& row : bank.rows()) {
        if (!isCashSheetRow(row, date, reference))
            continue;
        sheet.found = true;
        sheet.deposit = shown(row.cell(Col::Credit));
        sheet.depositCleared = row.mark();
    }
    return sheet;
}

PostedCashSheet reopenedCashSheet(LedgerData& data, const QString& date, const QString& reference)
{
    PostedCashSheet sheet =
        postedCashSheet(data.journal(JournalKind::Retail), data.journal(JournalKind::Cash), date,
                        reference, data.InvoiceAccts);
    const ChartModel& chart = data.chart();
    // The rows don't store which lines were taxable, only the taxable total. The marks are worked
    // out again from the line amounts, the chart's present marks and that total; an account no
    // longer in the chart counts as not taxable.
    QVector<double> amounts;
    QVector<bool> chartMarks;
    for (const ReceiptLine& line : sheet.receipts) {
        const int row = chart.find(line.account);
        amounts.append(sheetAmount(line.amount));
        chartMarks.append(row >= 0 && chart.row(row).taxable);
    }
    const QVector<bool> marks = postedSheetTaxableMarks(amounts, chartMarks, sheet.taxableSales);
    // The marks are matched to lines by index, so there must be one for each receipt line, in the
    // same order.
    for (qsizetype i = 0; i < sheet.receipts.size(); ++i)
        sheet.receipts[i].taxable = marks.at(i);
    return sheet;
}

} // namespace vostan
