#include "entry/PostedTaxable.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace vostan {

namespace {

qint64 centsOf(double amount)
{
    return std::llround(amount * 100.0);
}

// Every sum some marking of the lines makes lies in this window.
SumWindow wholeRange(const std::vector<qint64>& cents)
{
    SumWindow window;
    for (qint64 amount : cents)
        (amount < 0 ? window.least : window.most) += amount;
    return window;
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

// Marks of any sum in the window, the lines taken by a table of the sums
// they reach: each sum reached keeps the line that first reached it, so the
// lines of a sum are found again by stepping back from it.  A line of a
// negative amount counts as marked to begin with and its weight is what
// unmarking it adds.  Sums are counted in the amounts' greatest common
// divisor; nullopt when the table would pass its bounds.
std::optional<std::vector<bool>>
marksOfAnySum(const std::vector<qint64>& cents, const std::vector<bool>& preferred,
              const std::vector<size_t>& movable, SumWindow window,
              const std::function<bool(qint64)>& nearSum,
              const std::function<bool(const std::vector<bool>&)>& givesBack)
{
    if (movable.empty())
        return std::nullopt;
    qint64 base = 0;
    qint64 unit = 0;
    for (size_t line : movable) {
        if (cents[line] < 0)
            base += cents[line];
        unit = std::gcd(unit, std::llabs(cents[line]));
    }
    const qint64 from = window.least - base;
    const qint64 to = window.most - base;
    if (to < 0 || from > to)
        return std::nullopt;
    constexpr qint64 kMostSums = 10'000'000;
    constexpr qint64 kMostSteps = 200'000'000;
    const qint64 size = to / unit + 1;
    if (size > kMostSums || size * static_cast<qint64>(movable.size()) > kMostSteps)
        return std::nullopt;

    // first[s]: the index in movable of the line that first made s; -1 for
    // a sum not made, movable.size() for the empty sum.
    const auto none = static_cast<qint32>(-1);
    std::vector<qint32> first(static_cast<size_t>(size), none);
    first[0] = static_cast<qint32>(movable.size());
    for (size_t k = 0; k < movable.size(); ++k) {
        const qint64 weight = std::llabs(cents[movable[k]]) / unit;
        for (qint64 s = size - 1 - weight; s >= 0; --s) {
            if (first[static_cast<size_t>(s)] != none &&
                first[static_cast<size_t>(s + weight)] == none)
                first[static_cast<size_t>(s + weight)] = static_cast<qint32>(k);
        }
    }
    for (qint64 s = std::max<qint64>(0, (from + unit - 1) / unit); s < size; ++s) {
        if (first[static_cast<size_t>(s)] == none || !nearSum(base + s * unit))
            continue;
        std::vector<bool> marks = preferred;
        for (size_t line : movable)
            marks[line] = cents[line] < 0;
        for (qint64 at = s; at > 0;) {
            const size_t line = movable[static_cast<size_t>(first[static_cast<size_t>(at)])];
            marks[line] = cents[line] > 0;
            at -= std::llabs(cents[line]) / unit;
        }
        if (givesBack(marks))
            return marks;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<bool>>
marksGivingBack(const std::vector<qint64>& cents, const std::vector<bool>& preferred,
                SumWindow window, const std::function<bool(qint64)>& nearSum,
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
    return marksOfAnySum(cents, preferred, movable, window, nearSum, givesBack);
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
        cents.push_back(centsOf(readAmount(item.credit)));
        preferred.push_back(item.taxable);
    }
    const bool knowsTaxable = !posted.taxable.trimmed().isEmpty();
    const qint64 taxable = centsOf(readAmount(posted.taxable));
    const qint64 tax = centsOf(readAmount(posted.tax));
    const double share = 1.0 - readAmount(input.discountPercent) / 100.0;
    const double rate = readAmount(input.taxRate) / 100.0;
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
        if (knowsTaxable && centsOf(readAmount(totals.taxableSale)) != taxable)
            return false;
        return centsOf(readAmount(totals.salesTax)) == tax;
    };
    // The sums nearSum can take: within a cent and a half either way of
    // the taxable amount, or of the tax, before the discount and the rate.
    SumWindow window = wholeRange(cents);
    const auto around = [&window](qint64 figure, double factor) {
        if (factor <= 0)
            return;
        window.least =
            std::max(window.least,
                     static_cast<qint64>(std::floor((static_cast<double>(figure) - 1.5) / factor)));
        window.most =
            std::min(window.most,
                     static_cast<qint64>(std::ceil((static_cast<double>(figure) + 1.5) / factor)));
    };
    if (knowsTaxable)
        around(taxable, share);
    else
        around(tax, share * rate);
    const std::optional<std::vector<bool>> marks =
        marksGivingBack(cents, preferred, window, nearSum, givesBack);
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
    const qint64 taxable = centsOf(readAmount(postedTaxable));
    const auto sumOf = [&](const std::vector<bool>& marks) {
        qint64 sum = 0;
        for (size_t i = 0; i < cents.size(); ++i)
            if (marks[i])
                sum += cents[i];
        return sum;
    };
    const std::optional<std::vector<bool>> marks = marksGivingBack(
        cents, preferred, {taxable, taxable}, [&](qint64 sum) { return sum == taxable; },
        [&](const std::vector<bool>& tried) { return sumOf(tried) == taxable; });
    if (!marks)
        return chartMarks;
    return QVector<bool>(marks->begin(), marks->end());
}

} // namespace vostan
