/*
 * Turns posted journal rows into the text rows of the receivables and payables reports.
 * gatherAccrualRows selects the rows on the reserved account and puts them in date order; the
 * listing, the summary and the statement each walk such an order once and close with a totals row.
 * accrualNames reads the journals directly instead, to supply the names to choose from. For
 * receivables a debit is a charge and a credit a payment, and for payables the two change places.
 * Running balances build up in the order the rows arrive, so the callers must pass them in date
 * order.
 */
#include "reports/Accruals.h"

#include "books/AmountCells.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/TextIds.h"
#include "ledger/JournalSorts.h"
#include "reports/UnreadDates.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace vostan {

namespace {

// The one-part masks format column sums; the two-part mask formats balances, which fall below zero
// when payments exceed charges.
constexpr auto kListingBalance = u"###,###,##0.00;(###,###,##0.00)";
constexpr auto kListingSum = u"###,###,##0.00";
constexpr auto kSummarySum = u"###,###,###,##0.00";

// The fields of a report row we read, numbered as in the row (from 1).
struct RowFields {
    QString ref, date, description, account, debit, credit, journal;
};

// Makes a string of every field, so the callers compare the account on the raw cell first and come
// here only for rows that match.
RowFields fieldsOf(const JournalRow& row)
{
    RowFields r;
    r.ref = row.cell(Col::Ref);
    r.date = row.cell(Col::Date);
    r.description = row.cell(Col::Description);
    r.account = row.cell(Col::Acct);
    r.debit = row.cell(Col::Debit);
    r.credit = row.cell(Col::Credit);
    r.journal = row.cell(Col::Jnl);
    return r;
}

// The single list behind gatheredRows and unreadAccrualDates, so that the report rows, the caption
// date and the unread dates cover the same journals. accrualNames has its own list, without
// Retail.
QList<JournalKind> gatheredJournals(AccrualKind kind)
{
    if (kind == AccrualKind::Receivables)
        return {JournalKind::Cash, JournalKind::Sales, JournalKind::General, JournalKind::Retail};
    return {JournalKind::Cash, JournalKind::General, JournalKind::Purchases, JournalKind::Retail};
}

QString lastWord(const QString& name)
{
    // "Blue Harbor" has its last blank at 4 and gives "Harbor"; a name without a blank is returned
    // whole, and one that ends in a blank gives an empty word.
    const qsizetype blank = name.lastIndexOf(u' ');
    return blank < 0 ? name : name.mid(blank + 1);
}

// The label a statement gives a row of a journal.
QString statementLabel(const QString& journalWord)
{
    if (sameText(journalWord, u"Sales"))
        return QStringLiteral("Invoice");
    if (sameText(journalWord, u"Bank") || sameText(journalWord, u"Cash"))
        return QStringLiteral("Received On Account");
    // Rows of the other journals, General for instance, appear on the statement with an empty
    // label.
    return {};
}

} // namespace

QString reservedAccount(const LedgerData& data, AccrualKind kind)
{
    return field(kind == AccrualKind::Receivables ? data.InvoiceAccts : data.PurchaseAccts, 2,
                 kTab);
}

JournalRows gatheredRows(const LedgerData& data, AccrualKind kind)
{
    JournalRows journals;
    // Addresses of the ledger's own row lists are collected, not copies, so the ledger must stay
    // alive and unchanged while the result is in use.
    for (JournalKind journal : gatheredJournals(kind))
        journals.push_back(&data.journal(journal).rows());
    return journals;
}

ReportOrder gatherAccrualRows(const LedgerData& data, AccrualKind kind)
{
    const QString account = reservedAccount(data, kind);
    return reportOrder(gatheredRows(data, kind), JournalSort::Date, {},
                       [&account](const JournalRow& row) {
                           // Compares the stored UTF-8 bytes with the account, so no string is
                           // built for the rows that are turned away.
                           return sameTextUtf8(row.utf8Cell(Col::Acct), account);
                       });
}

std::vector<UnreadDate> unreadAccrualDates(const LedgerData& data, AccrualKind kind)
{
    // The span below merely points into this list, so it has to be a named local that lives
    // through the call.
    const QList<JournalKind> journals = gatheredJournals(kind);
    return unreadDatesOfAccount(data, std::span(journals.constData(), journals.size()),
                                reservedAccount(data, kind));
}

QStringList accrualNames(const LedgerData& data, AccrualKind kind)
{
    const QString account = reservedAccount(data, kind);
    // The order matters: where spellings differ in letter case, the journal read first decides
    // which one is shown.
    const QList<JournalKind> journals =
        kind == AccrualKind::Receivables
            ? QList<JournalKind>{JournalKind::Sales, JournalKind::General, JournalKind::Cash}
            : QList<JournalKind>{JournalKind::Purchases, JournalKind::General, JournalKind::Cash};
    QStringList names;
    QSet<QString> seen{QString()}; // an empty description never adds a name
    // A customer's name repeats over many rows: each distinct text, as the
    // rows hold it, is looked at once.
    TextIds nameTexts;
    for (JournalKind journal : journals) {
        for (const JournalRow& row : data.journal(journal).rows()) {
            if (!sameTextUtf8(row.utf8Cell(Col::Acct), account))
                continue;
            bool isNew = false;
            const QByteArrayView text = row.utf8Cell(Col::Description);
            nameTexts.id(text, &isNew);
            if (!isNew)
                continue;
            const QString name = QString::fromUtf8(text);
            // Differing bytes can still be the same name: "Acme" and "ACME" both pass the test
            // above, but fold to one key, so the second is dropped here.
            const QString key = name.toCaseFolded();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            names.append(name);
        }
    }
    // Customers are sorted through keys that put the last word and a tab before the name. "Blue
    // Harbor" and "Red Canyon" become "Harbor", tab, "Blue Harbor" and "Canyon", tab, "Red
    // Canyon", so Red Canyon comes first. After the sort, everything up to the first tab is cut
    // off again. Vendor names serve as their own keys.
    QStringList keys;
    keys.reserve(names.size());
    for (const QString& name : names)
        keys.append(kind == AccrualKind::Receivables ? lastWord(name) + kTab + name : name);
    std::stable_sort(keys.begin(), keys.end(), reportTextLess);
    if (kind == AccrualKind::Receivables) {
        for (QString& key : keys)
            key = key.mid(key.indexOf(kTab) + 1);
    }
    return keys;
}

AccrualListing accrualListing(const ReportOrder& reportRows, AccrualKind kind,
                              const QString& account, const QString& name, const QString& currency)
{
    const bool receivables = kind == AccrualKind::Receivables;
    AccrualListing listing;
    double ownTotal = 0, otherTotal = 0, balance = 0;
    for (const JournalRow* journalRow : reportRows) {
        // The account first: most rows of a ledger are on other accounts.
        if (!sameTextUtf8(journalRow->utf8Cell(Col::Acct), account))
            continue;
        const RowFields f = fieldsOf(*journalRow);
        if (!sameText(f.description, name))
            continue;
        // Seven columns: date, journal, reference, one left empty, charge, payment and running
        // balance. The statement uses the same layout.
        QStringList row(7);
        row[0] = f.date;
        row[1] = f.journal;
        row[2] = f.ref;
        const QString& own = receivables ? f.debit : f.credit;
        const QString& other = receivables ? f.credit : f.debit;
        // The charge cell decides: if it holds text the row is a charge, otherwise it is taken as
        // a payment. For a customer, a debit of 100.00 followed by a credit of 30.00 gives
        // balances of 100.00 and 70.00, and totals of 100.00, 30.00 and 70.00.
        if (!own.isEmpty()) {
            row[4] = own;
            ownTotal += cellAmount(own);
            balance += cellAmount(own);
        } else {
            row[5] = other;
            otherTotal += cellAmount(other);
            balance -= cellAmount(other);
        }
        row[6] = formatMask(balance, kListingBalance);
        listing.rows.append(row);
    }
    // Reached even when no row matched; the listing then consists of the totals row alone, with
    // zero sums.
    listing.balance = currency + formatMask(balance, kListingBalance);
    listing.rows.append({QString(), QStringLiteral("Totals:"), QString(), QString(),
                         currency + formatMask(ownTotal, kListingSum),
                         currency + formatMask(otherTotal, kListingSum), listing.balance});
    return listing;
}

ReportRows accrualSummary(const ReportOrder& reportRows, AccrualKind kind, const QString& account,
                          const QString& currency)
{
    const bool receivables = kind == AccrualKind::Receivables;
    // One entry per name, spelled as first met.  A cell holds two decimals,
    // so each sum is kept rounded to cents after every row it takes in, as
    // the figures the summary shows.
    struct Entry {
        QString name;
        double charged = 0;
        double paid = 0;
    };
    std::vector<Entry> entries;
    QHash<QString, size_t> entryOf; // case-folded name -> entry
    // The rows' names are looked up by the bytes the rows hold, each
    // distinct spelling folded once.
    TextIds nameTexts;
    // Indexed by text id, which relies on ids counting up from 0 as new texts appear: one element
    // is added for each new id. "Acme", "ACME" and "Birch" get ids 0, 1 and 2, and this holds 0, 0
    // and 1, so both spellings of Acme feed the same entry.
    std::vector<size_t> entryOfText;
    for (const JournalRow* journalRow : reportRows) {
        // One slot for each column number up to Credit, so the Col constants index it directly.
        // The views point into the row's own text.
        std::array<QByteArrayView, Col::Credit + 1> cells;
        journalRow->utf8Cells(cells);
        if (!sameTextUtf8(cells[Col::Acct], account))
            continue;
        bool isNew = false;
        const auto id = static_cast<size_t>(nameTexts.id(cells[Col::Description], &isNew));
        if (isNew) {
            const QString description = QString::fromUtf8(cells[Col::Description]);
            const QString key = description.toCaseFolded();
            auto found = entryOf.constFind(key);
            if (found == entryOf.constEnd()) {
                // The size before the push is the index the new entry is about to get. Indexes are
                // stored because the vector may move its entries as it grows.
                found = entryOf.insert(key, entries.size());
                entries.push_back({description});
            }
            entryOfText.push_back(*found);
        }
        // Taken after any push of this round, as a push could leave an earlier reference dangling.
        Entry& entry = entries[entryOfText[id]];
        const QByteArrayView debit = cells[Col::Debit];
        const QByteArrayView credit = cells[Col::Credit];
        entry.charged = roundCents(entry.charged + cellAmount(receivables ? debit : credit));
        entry.paid = roundCents(entry.paid + cellAmount(receivables ? credit : debit));
    }
    // Both kinds are ordered by the whole name here, so customers can stand in a different order
    // than in accrualNames, which goes by the last word.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    ReportRows rows;
    rows.reserve(static_cast<qsizetype>(entries.size()) + 1);
    double chargedTotal = 0, paidTotal = 0;
    for (const Entry& entry : entries) {
        // Payables pass the currency for each balance; receivables pass it for the totals row
        // only.
        rows.append({QString(), entry.name, formatMask(entry.charged, kSummarySum),
                     formatMask(entry.paid, kSummarySum),
                     formatTotal(entry.charged - entry.paid, receivables ? QString() : currency)});
        // The totals add the already rounded sums, so they agree with the figures shown above
        // them.
        chargedTotal += entry.charged;
        paidTotal += entry.paid;
    }
    rows.append({QString(), QStringLiteral("Totals:"), formatMask(chargedTotal, kSummarySum),
                 formatMask(paidTotal, kSummarySum),
                 formatTotal(chargedTotal - paidTotal, currency)});
    return rows;
}

QString accrualSummaryCaption(const LedgerData& data, AccrualKind kind)
{
    QString caption = kind == AccrualKind::Receivables
                          ? QStringLiteral("Account Receivable Summary:  ")
                          : QStringLiteral("Account Payable Summary:  ");
    // There may be no last row, and its date may not parse; either way the caption stays as the
    // bare title.
    if (const JournalRow* last = lastInReportOrder(gatheredRows(data, kind), JournalSort::Date)) {
        if (const auto date = parseDate(last->cell(Col::Date)))
            caption += shortDate(*date);
    }
    return caption;
}

bool CustomerStatement::owed() const
{
    // Sums of doubles can leave a tiny remainder: 0.1 + 0.2 - 0.3 comes out slightly above zero.
    // Rounding to cents first keeps a settled account from counting as owing. A credit balance is
    // negative and gives false.
    return roundCents(balance) > 0;
}

CustomerStatement customerStatement(const ReportOrder& reportRows, const QString& account,
                                    const QString& name, int month, int year,
                                    const QString& currency)
{
    CustomerStatement statement;
    ReportRows& rows = statement.rows;
    const QDate first(year, month, 1);
    // Added before the loop because the loop writes the forwarded balance into rows[0]. An
    // impossible month, such as 0, leaves the date cell empty, and without earlier rows the
    // balance cell stays empty too.
    rows.append({first.isValid() ? shortDate(first) : QString(), QStringLiteral("Balance Forward:"),
                 QString(), QString(), QString(), QString(), QString()});
    double invoices = 0, payments = 0, balance = 0;
    DateTexts dates;
    for (const JournalRow* journalRow : reportRows) {
        // The account first: most rows of a ledger are on other accounts.
        if (!sameTextUtf8(journalRow->utf8Cell(Col::Acct), account))
            continue;
        const RowFields f = fieldsOf(*journalRow);
        if (!sameText(f.description, name))
            continue;
        const auto date = dates.day(f.date);
        if (!date)
            continue; // a row without a readable date belongs to no month
        // For March 2024, December 2023 and February 2024 are earlier, March 2024 is in the month,
        // and April 2024 is neither.
        const bool earlier = date->year() < year || (date->year() == year && date->month() < month);
        const bool inMonth = date->year() == year && date->month() == month;
        // Later rows have to leave before the balance is touched, or the statement would include
        // amounts from after the month's end.
        if (!earlier && !inMonth)
            continue;
        const bool invoice = !f.debit.isEmpty();
        const double amount = cellAmount(invoice ? f.debit : f.credit);
        balance += invoice ? amount : -amount;
        if (earlier) {
            // Overwritten by each earlier row, so the last one leaves the final figure: an invoice
            // of 100.00 and a payment of 40.00 write 100.00, then 60.00. This needs the earlier
            // rows to come before those of the month.
            rows[0][6] = formatMask(balance, kListingBalance);
            continue;
        }
        QStringList row(7);
        row[0] = f.date;
        row[1] = statementLabel(f.journal);
        row[2] = f.ref;
        if (invoice) {
            row[4] = f.debit;
            invoices += amount;
        } else {
            row[5] = f.credit;
            payments += amount;
        }
        row[6] = formatMask(balance, kListingBalance);
        rows.append(row);
    }
    // The sums cover the month alone, while the balance also holds the amount brought forward.
    // With 60.00 forwarded and one invoice of 25.00, the totals show 25.00 and 0.00 and
    // statement.balance is 85.00; the balance cell of this row is left empty.
    rows.append({QString(), QStringLiteral("Totals:"), QString(), QString(),
                 currency + formatMask(invoices, kListingSum),
                 currency + formatMask(payments, kListingSum), QString()});
    statement.balance = balance;
    return statement;
}

} // namespace vostan
