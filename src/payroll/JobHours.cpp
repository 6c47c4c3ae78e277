/*
 * Totals hours from journal rows in two stages. Rows that pass the account and date test go to the
 * tally, which splits each description cell into name, quantity and price and keeps one entry per
 * name and price. The summary then folds those entries by name into report lines. Row order
 * matters in the first stage, because a later line overwrites the spelling, price text and account
 * of the entry it matches.
 */
#include "payroll/JobHours.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <algorithm>

namespace vostan {

namespace {

enum class Side { None, Sales, Purchases };

Side sideOf(const QString& journalWord)
{
    // All three words add to the sold quantity; the match is on the whole word, ignoring case.
    for (const char* word : {"Sales", "Cash", "Folios"}) {
        if (journalWord.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return Side::Sales;
    }
    if (journalWord.compare(QLatin1String("Purchases"), Qt::CaseInsensitive) == 0)
        return Side::Purchases;
    return Side::None;
}

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString totalText(double value)
{
    return formatMask(value, u"####0.0#");
}

} // namespace

bool jobHoursSelects(const JournalRow& row, const JobHoursQuery& query, DateTexts* dates)
{
    if (!sameTextUtf8(row.utf8Cell(Col::Acct), query.account))
        return false;
    if (!query.rangeOn)
        return true;
    // The date is read only for rows of the right account with the range on. Both ends of the
    // range are included, and an unreadable date fails the test.
    const std::optional<QDate> date =
        dates ? dates->day(row.utf8Cell(Col::Date)) : parseDate(row.cell(Col::Date));
    return date && *date >= query.from && *date <= query.to;
}

void JobHoursTally::aProduct(const QString& item, const QString& account,
                             const QString& journalWord)
{
    const int last = item.lastIndexOf(u'-');
    if (last < 0)
        return;
    // Searching backwards keeps hyphens in the name: "Mary-Ann-8-40" has last 10 and middle 8,
    // giving "Mary-Ann", 8 and "40". A hyphen at position 0 must be refused separately, because
    // the start position -1 then means the last character and the search finds the same hyphen
    // again.
    const int middle = item.lastIndexOf(u'-', last - 1);
    if (middle < 0 || last == 0)
        return;
    const QString price = item.mid(last + 1);
    if (price.isEmpty() || plainValue(price) <= 0)
        return;
    const QString description = item.left(middle);
    const double quantity = plainValue(QStringView(item).mid(middle + 1, last - middle - 1));

    const Side side = sideOf(journalWord);
    auto entry = m_products.end();
    if (side != Side::None) {
        entry = std::find_if(m_products.begin(), m_products.end(), [&](const JobProduct& p) {
            if (!sameText(p.description, description))
                return false;
            // Prices are compared as numbers, so "40" and "40.00" share an entry. An entry made by
            // the other side has this text empty and never matches, so sold and purchased hours of
            // one name meet only in summary().
            const QString& own = side == Side::Sales ? p.price : p.cost;
            return !own.isEmpty() && plainValue(own) == plainValue(price);
        });
    }
    if (entry == m_products.end()) {
        m_products.push_back(JobProduct{description, {}, {}, 0, 0, {}});
        // push_back may move the storage, so the iterator is taken afresh.
        entry = m_products.end() - 1;
    }
    entry->description = description;
    entry->account = account;
    switch (side) {
    case Side::Sales:
        entry->price = price;
        entry->sold += quantity;
        break;
    case Side::Purchases:
        entry->cost = price;
        entry->purchased += quantity;
        break;
    // A line with any other journal word gets an entry of its own with zero quantities, so its
    // name still appears in the report.
    case Side::None:
        entry->price.clear();
        entry->cost.clear();
        entry->sold = 0;
        entry->purchased = 0;
        break;
    }
}

std::vector<JobHoursLine> JobHoursTally::summary() const
{
    // Sorting a copy leaves the tally in its recorded order, so more lines can be added after a
    // summary.
    std::vector<JobProduct> products = m_products;
    std::stable_sort(
        products.begin(), products.end(), [](const JobProduct& a, const JobProduct& b) {
            const int byName = a.description.compare(b.description, Qt::CaseInsensitive);
            if (byName != 0)
                return byName < 0;
            // Names equal but for case are ordered by character code, which makes the spelling
            // kept below predictable: "ANN" sorts before "Ann", so the total is shown as "Ann".
            return a.description < b.description;
        });
    struct Total {
        QString name;
        double sold = 0;
        double purchased = 0;
        QString account;
    };
    std::vector<Total> totals;
    for (const JobProduct& product : products) {
        auto total = std::find_if(totals.begin(), totals.end(), [&](const Total& t) {
            return sameText(t.name, product.description);
        });
        if (total == totals.end()) {
            totals.push_back(Total{product.description, 0, 0, {}});
            total = totals.end() - 1;
        }
        total->name = product.description;
        total->sold += product.sold;
        total->purchased += product.purchased;
        // The account shown is that of the last entry folded into the total, in sorted order.
        total->account = formatMask(plainValue(product.account), u"####0");
    }
    std::vector<JobHoursLine> lines;
    for (const Total& total : totals) {
        if (total.name.isEmpty())
            continue;
        lines.push_back(JobHoursLine{total.name, totalText(total.sold), totalText(total.purchased),
                                     total.account});
    }
    return lines;
}

std::vector<JobHoursLine> jobHours(const std::vector<const std::vector<JournalRow>*>& journals,
                                   const JobHoursQuery& query)
{
    JobHoursTally tally;
    // One date reader serves the whole run, across all journals. The journal pointers are
    // dereferenced unchecked and must not be null.
    DateTexts dates;
    for (const std::vector<JournalRow>* rows : journals) {
        for (const JournalRow& row : *rows) {
            if (jobHoursSelects(row, query, &dates))
                tally.aProduct(row.cell(Col::Description), row.cell(Col::Acct), row.cell(Col::Jnl));
        }
    }
    return tally.summary();
}

} // namespace vostan
