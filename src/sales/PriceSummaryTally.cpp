#include "sales/PriceSummaryTally.h"

#include "core/Dates.h"
#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <algorithm>

namespace vostan {

namespace {

constexpr QStringView kTotalMask = u"####0.0#";

enum class Side { None, Sale, Purchase };

Side sideOf(const QString& journal)
{
    if (sameText(journal, u"Sales") || sameText(journal, u"Cash") || sameText(journal, u"Folios"))
        return Side::Sale;
    if (sameText(journal, u"Purchases"))
        return Side::Purchase;
    return Side::None;
}

// A running quantity keeps its fractions: quantities of 0.4 add up.
QString quantityText(double value)
{
    return plainText(value);
}

QString tallyOf(const QString& item, const QString& price, const QString& cost, const QString& sold,
                const QString& pur, const QString& account)
{
    return item + kTab + price + kTab + cost + kTab + sold + kTab + pur + kTab + account;
}

} // namespace

void ProductTallies::aProduct(const QString& description, const QString& account,
                              const QString& journal)
{
    const ItemDescription parsed = ItemDescription::parse(description);
    const QString& third = parsed.price;
    if (third.isEmpty() || !(plainValue(third) > 0))
        return;
    const QString& item = parsed.item;
    const double quantity = plainValue(parsed.quantity);
    const Side side = sideOf(journal);

    qsizetype found = -1;
    QString identity;
    if (side != Side::None) {
        identity = QString(side == Side::Sale ? u'S' : u'P') + plainText(plainValue(third)) + kTab +
                   item.toCaseFolded();
        found = m_where.value(identity, -1);
    }
    if (found < 0) {
        m_productList.append(item);
        found = m_productList.size() - 1;
        if (side != Side::None)
            m_where.insert(identity, found);
    }
    const QString entry = m_productList.at(found);
    QString price;
    QString cost;
    QString sold;
    QString pur;
    if (side == Side::Sale) {
        price = third;
        cost = field(entry, 3, kTab);
        sold = quantityText(plainValue(field(entry, 4, kTab)) + quantity);
        pur = field(entry, 5, kTab);
    } else if (side == Side::Purchase) {
        price = field(entry, 2, kTab);
        cost = third;
        sold = field(entry, 4, kTab);
        pur = quantityText(plainValue(field(entry, 5, kTab)) + quantity);
    }
    m_productList[found] = tallyOf(item, price, cost, sold, pur, account);
}

ProductTallies tallyJournals(const LedgerData& ledger, const ReportPeriod& period)
{
    ProductTallies tallies;
    for (const JournalKind kind :
         {JournalKind::Sales, JournalKind::Retail, JournalKind::Folios, JournalKind::Purchases}) {
        const JournalModel& journal = ledger.journal(kind);
        const int count = journal.rowCount();
        for (int i = 0; i < count; ++i) {
            const JournalRow& row = journal.row(i);
            if (!period.counts(row.cell(Col::Date)))
                continue;
            if (kind == JournalKind::Folios && !row.mark())
                continue;
            tallies.aProduct(row.cell(Col::Description), row.cell(Col::Acct), row.cell(Col::Jnl));
        }
    }
    return tallies;
}

QStringList summaryLines(const QStringList& productList, bool byAccount)
{
    QStringList tallies = productList;
    std::sort(tallies.begin(), tallies.end());
    // The totals stay numbers while they grow and are rounded once, as
    // the lines show them.
    struct Total {
        QString label;
        QString key;
        double sold = 0;
        double pur = 0;
    };
    std::vector<Total> totals;
    QHash<QString, size_t> where;
    for (qsizetype i = 1; i < tallies.size(); ++i) {
        const QString& tally = tallies.at(i);
        const QString key = formatMask(plainValue(field(tally, 6, kTab)), u"####0");
        const QString label = byAccount ? key : field(tally, 1, kTab);
        const QString folded = label.toCaseFolded();
        auto found = where.find(folded);
        if (found == where.end()) {
            found = where.insert(folded, totals.size());
            totals.push_back({label, key});
        }
        Total& total = totals[*found];
        total.sold += plainValue(field(tally, 4, kTab));
        total.pur += plainValue(field(tally, 5, kTab));
        total.key = key;
    }
    QStringList lines{QString()};
    for (const Total& total : totals) {
        const QString sums =
            formatMask(total.sold, kTotalMask) + kTab + formatMask(total.pur, kTotalMask);
        lines.append(byAccount ? total.label + kTab + sums
                               : total.label + kTab + sums + kTab + total.key);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

QString acctLookup(const QList<ChartRow>& chart, const QString& account)
{
    for (const ChartRow& row : chart) {
        if (sameText(row.account, account))
            return row.title;
    }
    return {};
}

QList<SummaryRow> summaryRows(const QStringList& productSummary, bool byAccount,
                              const QList<ChartRow>& chart)
{
    QList<SummaryRow> rows;
    for (qsizetype i = 1; i < productSummary.size(); ++i) {
        const QString& line = productSummary.at(i);
        const QString first = field(line, 1, kTab);
        rows.append(SummaryRow{byAccount ? acctLookup(chart, first) : first, field(line, 2, kTab),
                               field(line, 3, kTab), field(line, 4, kTab)});
    }
    return rows;
}

} // namespace vostan
