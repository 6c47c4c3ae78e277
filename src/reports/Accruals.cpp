#include "reports/Accruals.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/JournalSorts.h"
#include "ledger/LedgerData.h"

#include <QHash>
#include <algorithm>

namespace vostan {

namespace {

constexpr auto kListingBalance = u"###,###,##0.00;(###,###,##0.00)";
constexpr auto kListingSum = u"###,###,##0.00";
constexpr auto kSummaryBalance = u"###,###,###,##0.00;(###,###,###,##0.00)";
constexpr auto kSummarySum = u"###,###,###,##0.00";

// The fields of a report row we read, numbered as in the row (from 1).
struct RowFields {
    QString ref, date, description, account, debit, credit, journal;
};

RowFields fieldsOf(const QString& row)
{
    const QStringList f = row.split(kTab);
    RowFields r;
    r.ref = f.value(1);
    r.date = f.value(2);
    r.description = f.value(3);
    r.account = f.value(4);
    r.debit = f.value(5);
    r.credit = f.value(6);
    r.journal = f.value(7);
    return r;
}

QList<JournalKind> gatheredJournals(AccrualKind kind)
{
    if (kind == AccrualKind::Receivables)
        return {JournalKind::Cash, JournalKind::Sales, JournalKind::General, JournalKind::Retail};
    return {JournalKind::Cash, JournalKind::General, JournalKind::Purchases, JournalKind::Retail};
}

QString lastWord(const QString& name)
{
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
    return {};
}

} // namespace

double accrualAmount(const QString& text)
{
    bool whole = false;
    const double value = localeValue(text, &whole);
    return whole ? value : plainValue(text);
}

QString reservedAccount(const LedgerData& data, AccrualKind kind)
{
    return field(kind == AccrualKind::Receivables ? data.InvoiceAccts : data.PurchaseAccts, 2,
                 kTab);
}

QStringList gatherAccrualRows(const LedgerData& data, AccrualKind kind)
{
    QStringList rows{QString()};
    for (JournalKind journal : gatheredJournals(kind))
        appendReportRows(data.journal(journal).rows(), JournalSort::Date, rows);
    rows.removeFirst();
    sortReportTexts(rows);
    return rows;
}

QStringList accrualNames(const LedgerData& data, AccrualKind kind)
{
    const QString account = reservedAccount(data, kind);
    const QList<JournalKind> journals =
        kind == AccrualKind::Receivables
            ? QList<JournalKind>{JournalKind::Sales, JournalKind::General, JournalKind::Cash}
            : QList<JournalKind>{JournalKind::Purchases, JournalKind::General, JournalKind::Cash};
    QStringList names;
    QSet<QString> seen{QString()}; // an empty description never adds a name
    for (JournalKind journal : journals) {
        for (const JournalRow& row : data.journal(journal).rows()) {
            if (!sameText(row.cell(3), account))
                continue;
            const QString name = row.cell(1);
            const QString key = name.toCaseFolded();
            if (seen.contains(key))
                continue;
            seen.insert(key);
            names.append(name);
        }
    }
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

AccrualListing accrualListing(const QStringList& reportRows, AccrualKind kind,
                              const QString& account, const QString& name, const QString& currency)
{
    const bool receivables = kind == AccrualKind::Receivables;
    AccrualListing listing;
    double ownTotal = 0, otherTotal = 0, balance = 0;
    for (const QString& text : reportRows) {
        const RowFields f = fieldsOf(text);
        if (!sameText(f.account, account) || !sameText(f.description, name))
            continue;
        QStringList row(7);
        row[0] = f.date;
        row[1] = f.journal;
        row[2] = f.ref;
        const QString& own = receivables ? f.debit : f.credit;
        const QString& other = receivables ? f.credit : f.debit;
        if (!own.isEmpty()) {
            row[4] = own;
            ownTotal += accrualAmount(own);
            balance += accrualAmount(own);
        } else {
            row[5] = other;
            otherTotal += accrualAmount(other);
            balance -= accrualAmount(other);
        }
        row[6] = formatMask(balance, kListingBalance);
        listing.rows.append(row);
    }
    listing.balance = currency + formatMask(balance, kListingBalance);
    listing.rows.append({QString(), QStringLiteral("Totals:"), QString(), QString(),
                         currency + formatMask(ownTotal, kListingSum),
                         currency + formatMask(otherTotal, kListingSum), listing.balance});
    return listing;
}

ReportRows accrualSummary(const QStringList& reportRows, AccrualKind kind, const QString& account,
                          const QString& currency)
{
    const bool receivables = kind == AccrualKind::Receivables;
    ReportRows rows;
    QHash<QString, qsizetype> rowOf; // case-folded name -> row
    for (const QString& text : reportRows) {
        const RowFields f = fieldsOf(text);
        if (!sameText(f.account, account))
            continue;
        const QString key = f.description.toCaseFolded();
        auto found = rowOf.constFind(key);
        qsizetype index;
        if (found == rowOf.constEnd()) {
            index = rows.size();
            rowOf.insert(key, index);
            rows.append({QString(), f.description, QString(), QString(), QString()});
        } else {
            index = *found;
        }
        QStringList& row = rows[index];
        // The sums live in the cells as text, so every addition reads the
        // formatted cell back and the sums stay rounded to cents.
        const double charged =
            accrualAmount(row[2]) + accrualAmount(receivables ? f.debit : f.credit);
        const double paid = accrualAmount(row[3]) + accrualAmount(receivables ? f.credit : f.debit);
        row[2] = formatMask(charged, kSummarySum);
        row[3] = formatMask(paid, kSummarySum);
        row[4] = (receivables ? QString() : currency) + formatMask(charged - paid, kSummaryBalance);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return a[1].compare(b[1], Qt::CaseInsensitive) < 0;
    });
    double chargedTotal = 0, paidTotal = 0;
    for (const QStringList& row : rows) {
        chargedTotal += accrualAmount(row[2]);
        paidTotal += accrualAmount(row[3]);
    }
    rows.append({QString(), QStringLiteral("Totals:"), formatMask(chargedTotal, kSummarySum),
                 formatMask(paidTotal, kSummarySum),
                 currency + formatMask(chargedTotal - paidTotal, kSummaryBalance)});
    return rows;
}

QString accrualSummaryCaption(const QStringList& reportRows, AccrualKind kind)
{
    QString caption = kind == AccrualKind::Receivables
                          ? QStringLiteral("Account Receivable Summary:  ")
                          : QStringLiteral("Account Payable Summary:  ");
    if (!reportRows.isEmpty()) {
        if (const auto date = parseDate(fieldsOf(reportRows.last()).date))
            caption += shortDate(*date);
    }
    return caption;
}

bool CustomerStatement::owed() const
{
    return roundCents(balance) > 0;
}

CustomerStatement customerStatement(const QStringList& reportRows, const QString& account,
                                    const QString& name, int month, int year,
                                    const QString& currency)
{
    CustomerStatement statement;
    ReportRows& rows = statement.rows;
    const QDate first(year, month, 1);
    rows.append({first.isValid() ? shortDate(first) : QString(), QStringLiteral("Balance Forward:"),
                 QString(), QString(), QString(), QString(), QString()});
    double invoices = 0, payments = 0, balance = 0;
    for (const QString& text : reportRows) {
        const RowFields f = fieldsOf(text);
        if (!sameText(f.account, account) || !sameText(f.description, name))
            continue;
        const auto date = parseDate(f.date);
        if (!date)
            continue; // a row without a readable date belongs to no month
        const bool earlier = date->year() < year || (date->year() == year && date->month() < month);
        const bool inMonth = date->year() == year && date->month() == month;
        if (!earlier && !inMonth)
            continue;
        const bool invoice = !f.debit.isEmpty();
        const double amount = accrualAmount(invoice ? f.debit : f.credit);
        balance += invoice ? amount : -amount;
        if (earlier) {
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
    rows.append({QString(), QStringLiteral("Totals:"), QString(), QString(),
                 currency + formatMask(invoices, kListingSum),
                 currency + formatMask(payments, kListingSum), QString()});
    statement.balance = balance;
    return statement;
}

} // namespace vostan
