#include "entry/PostedTaxable.h"

#include <QHash>
#include <cmath>
#include <cstdlib>

namespace vostan {

namespace {

qint64 centsOf(double amount)
{
    return std::llround(amount * 100.0);
}

// Marks differing from the preferred ones in exactly `flips` of the lines
// in `movable`, tried in line order; the first that gives the figures back.
std::optional<std::vector<bool>>
flipSearch(const std::vector<qint64>& cents, const std::vector<bool>& preferred,
           const std::vector<size_t>& movable, qint64 sum, int flips, long& budget,
           const std::function<bool(qint64)>& nearSum,
           const std::function<bool(const std::vector<bool>&)>& givesBack)
{
    std::vector<size_t> chosen;
    std::vector<bool> marks = preferred;
    std::optional<std::vector<bool>> found;
    const auto delta = [&](size_t line) { return preferred[line] ? -cents[line] : cents[line]; };
    std::function<void(size_t, qint64)> choose = [&](size_t from, qint64 total) {
        if (found || budget <= 0)
            return;
        if (static_cast<int>(chosen.size()) == flips) {
            --budget;
            if (!nearSum(total))
                return;
            for (size_t line : chosen)
                marks[line] = !preferred[line];
            if (givesBack(marks))
                found = marks;
            for (size_t line : chosen)
                marks[line] = preferred[line];
            return;
        }
        for (size_t i = from; i < movable.size() && !found && budget > 0; ++i) {
            chosen.push_back(movable[i]);
            choose(i + 1, total + delta(movable[i]));
            chosen.pop_back();
        }
    };
    choose(0, sum);
    return found;
}

} // namespace

std::optional<std::vector<bool>>
marksGivingBack(const std::vector<qint64>& cents, const std::vector<bool>& preferred,
                const std::function<bool(qint64)>& nearSum,
                const std::function<bool(const std::vector<bool>&)>& givesBack)
{
    qint64 sum = 0;
    std::vector<size_t> movable;
    for (size_t line = 0; line < cents.size(); ++line) {
        if (preferred[line])
            sum += cents[line];
        // A line of 0.00 changes no figure: it keeps its mark.
        if (cents[line] != 0)
            movable.push_back(line);
    }
    if (nearSum(sum) && givesBack(preferred))
        return preferred;

    // The chart's mark of an account follows the last click on a line of it,
    // so a posted entry usually differs from it in a line or two.
    long budget = 400000;
    for (int flips = 1; flips <= 3 && budget > 0; ++flips) {
        if (auto found =
                flipSearch(cents, preferred, movable, sum, flips, budget, nearSum, givesBack))
            return found;
    }

    // Otherwise every sum the lines can make, each with the line that first
    // made it, as long as there are not too many.
    struct Step {
        int line;
        qint64 before;
    };
    QHash<qint64, Step> reached;
    reached.insert(0, {-1, 0});
    constexpr qsizetype kMostSums = 100000;
    for (size_t line : movable) {
        const QList<qint64> sums = reached.keys();
        for (qint64 s : sums) {
            const qint64 next = s + cents[line];
            if (!reached.contains(next))
                reached.insert(next, {static_cast<int>(line), s});
        }
        if (reached.size() > kMostSums)
            return std::nullopt;
    }
    for (auto it = reached.cbegin(); it != reached.cend(); ++it) {
        if (!nearSum(it.key()))
            continue;
        std::vector<bool> marks(cents.size(), false);
        for (size_t line = 0; line < cents.size(); ++line)
            if (cents[line] == 0)
                marks[line] = preferred[line];
        // Back from the sum to 0, a line at a time.
        for (Step step = reached.value(it.key()); step.line >= 0; step = reached.value(step.before))
            marks[static_cast<size_t>(step.line)] = true;
        if (givesBack(marks))
            return marks;
    }
    return std::nullopt;
}

QVector<bool> postedTaxableMarks(const TotalsInput& input, const PostedTax& posted)
{
    QVector<bool> chart;
    for (const TotalsItem& item : input.items)
        chart.append(item.taxable);
    if (!posted.hasTaxRow) {
        // Posted without tax: the taxable sales it showed were none, and
        // the chart's marks, set since by other entries, would show some.
        // An entry that bears no tax says nothing of its marks.
        return posted.taxed ? QVector<bool>(chart.size(), false) : chart;
    }

    std::vector<qint64> cents;
    std::vector<bool> preferred;
    for (const TotalsItem& item : input.items) {
        cents.push_back(centsOf(shownAmount(item.credit)));
        preferred.push_back(item.taxable);
    }
    const bool knowsTaxable = !posted.taxable.trimmed().isEmpty();
    const qint64 taxable = centsOf(shownAmount(posted.taxable));
    const qint64 tax = centsOf(shownAmount(posted.tax));
    const double share = 1.0 - shownAmount(input.discountPercent) / 100.0;
    const double rate = shownAmount(input.taxRate) / 100.0;
    // A cent either way: the totals' own rounding decides in givesBack.
    const auto nearSum = [&](qint64 sum) {
        const double discounted = static_cast<double>(sum) * share;
        if (knowsTaxable && std::llabs(std::llround(discounted) - taxable) > 1)
            return false;
        return std::llabs(std::llround(discounted * rate) - tax) <= 1;
    };
    const auto givesBack = [&](const std::vector<bool>& marks) {
        TotalsInput tried = input;
        for (qsizetype i = 0; i < tried.items.size(); ++i)
            tried.items[i].taxable = marks[static_cast<size_t>(i)];
        const TotalsTexts totals = computeTotals(tried);
        if (knowsTaxable && centsOf(shownAmount(totals.taxableSale)) != taxable)
            return false;
        return centsOf(shownAmount(totals.salesTax)) == tax;
    };
    const std::optional<std::vector<bool>> marks =
        marksGivingBack(cents, preferred, nearSum, givesBack);
    if (!marks)
        return chart;
    return QVector<bool>(marks->begin(), marks->end());
}

QVector<bool> postedSheetTaxableMarks(const QVector<double>& amounts,
                                      const QVector<bool>& chartMarks, const QString& postedTaxable)
{
    if (postedTaxable.trimmed().isEmpty())
        return chartMarks;
    std::vector<qint64> cents;
    for (double amount : amounts)
        cents.push_back(centsOf(amount));
    const std::vector<bool> preferred(chartMarks.begin(), chartMarks.end());
    const qint64 taxable = centsOf(shownAmount(postedTaxable));
    const auto sumOf = [&](const std::vector<bool>& marks) {
        qint64 sum = 0;
        for (size_t i = 0; i < cents.size(); ++i)
            if (marks[i])
                sum += cents[i];
        return sum;
    };
    const std::optional<std::vector<bool>> marks = marksGivingBack(
        cents, preferred, [&](qint64 sum) { return sum == taxable; },
        [&](const std::vector<bool>& tried) { return sumOf(tried) == taxable; });
    if (!marks)
        return chartMarks;
    return QVector<bool>(marks->begin(), marks->end());
}

} // namespace vostan
