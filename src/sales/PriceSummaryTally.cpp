#include "sales/PriceSummaryTally.h"

#include "core/Dates.h"
#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "sales/ItemRowBytes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace vostan {

namespace {

constexpr QStringView kTotalMask = u"####0.0#";

enum class Side { None, Sale, Purchase };

Side sideOf(QByteArrayView journal)
{
    if (sameTextUtf8(journal, u"Sales") || sameTextUtf8(journal, u"Cash") ||
        sameTextUtf8(journal, u"Folios"))
        return Side::Sale;
    if (sameTextUtf8(journal, u"Purchases"))
        return Side::Purchase;
    return Side::None;
}

bool isWhole(double value)
{
    return std::fabs(value) < 1e15 && std::trunc(value) == value;
}

// The bytes of plainText(value).
void appendPlainText(std::string& out, double value)
{
    if (isWhole(value)) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<qint64>(value));
        out.append(digits, end.ptr);
        return;
    }
    const QByteArray text = plainText(value).toUtf8();
    out.append(text.constData(), static_cast<size_t>(text.size()));
}

} // namespace

// One tally: the item, unit price or cost and account of its last row, and
// its running quantity.  The quantity grows as its text did, each row added
// to the quantity as the text showed it (plainText read back); a running
// quantity keeps its fractions, so quantities of 0.4 add up.
struct ProductTallies::Tally {
    Side side = Side::None;
    std::string item;
    std::string folded; // the item's case folding
    std::string third;  // the unit price or cost
    std::string account;
    double shown = 0; // the quantity as its text reads
    double sum = 0;   // the last sum, which the text shows
    void add(double quantity)
    {
        sum = shown + quantity;
        shown = isWhole(sum) ? (sum == 0 ? 0.0 : sum) : plainValue(plainText(sum));
    }
    std::string quantityText() const
    {
        std::string text;
        appendPlainText(text, sum);
        return text;
    }
    // The six fields of the tally's text.
    std::array<std::string_view, 6> fields(const std::string& quantity) const
    {
        const std::string_view none;
        return {item,
                side == Side::Sale ? std::string_view(third) : none,
                side == Side::Purchase ? std::string_view(third) : none,
                side == Side::Sale ? std::string_view(quantity) : none,
                side == Side::Purchase ? std::string_view(quantity) : none,
                account};
    }
};

ProductTallies::ProductTallies() = default;
ProductTallies::~ProductTallies() = default;
ProductTallies::ProductTallies(ProductTallies&&) noexcept = default;
ProductTallies& ProductTallies::operator=(ProductTallies&&) noexcept = default;

void ProductTallies::aProduct(const QString& description, const QString& account,
                              const QString& journal)
{
    aProductUtf8(description.toUtf8(), account.toUtf8(), journal.toUtf8());
}

void ProductTallies::aProductUtf8(QByteArrayView description, QByteArrayView account,
                                  QByteArrayView journal)
{
    ItemBytes parsed;
    parsed.read(description);
    const QByteArrayView third = parsed.price;
    if (third.isEmpty() || !(plainValue(third) > 0))
        return;
    m_productList.reset();
    m_orderKnown = false;
    const Side side = sideOf(journal);
    size_t found = m_tallies.size();
    if (side != Side::None) {
        // The identity of a tally: side, the price as a number, the item
        // ignoring case.
        m_key.assign(1, side == Side::Sale ? 'S' : 'P');
        appendPlainText(m_key, plainValue(third));
        m_key.push_back('\t');
        appendFolded(m_key, parsed.item);
        const auto where = m_where.find(m_key);
        if (where != m_where.end())
            found = where->second;
        else
            m_where.emplace(m_key, found);
    }
    if (found == m_tallies.size()) {
        Tally made;
        made.side = side;
        appendFolded(made.folded, parsed.item);
        m_tallies.push_back(std::move(made));
    }
    Tally& tally = m_tallies[found];
    // A tally shows the item, price and account of its last row.
    tally.item.assign(bytesView(parsed.item));
    tally.account.assign(bytesView(account));
    if (side != Side::None) {
        tally.third.assign(bytesView(third));
        tally.add(plainValue(parsed.quantity));
    }
}

const QStringList& ProductTallies::productList() const
{
    if (!m_productList) {
        QStringList list{QString()};
        list.reserve(static_cast<qsizetype>(m_tallies.size()) + 1);
        for (const Tally& tally : m_tallies) {
            const std::string quantity =
                tally.side == Side::None ? std::string() : tally.quantityText();
            QString text;
            const std::array<std::string_view, 6> fields = tally.fields(quantity);
            for (size_t i = 0; i < fields.size(); ++i) {
                if (i > 0)
                    text += kTab;
                text +=
                    QString::fromUtf8(fields[i].data(), static_cast<qsizetype>(fields[i].size()));
            }
            list.append(text);
        }
        m_productList = std::move(list);
    }
    return *m_productList;
}

const std::optional<std::vector<size_t>>& ProductTallies::textOrder() const
{
    if (m_orderKnown)
        return m_order;
    m_orderKnown = true;
    m_order.reset();
    // Texts in plain ASCII are in the order of their bytes; only other
    // texts need to be made to be put in order.
    std::string texts;
    std::vector<std::pair<size_t, size_t>> spans(m_tallies.size());
    for (size_t i = 0; i < m_tallies.size(); ++i) {
        const Tally& tally = m_tallies[i];
        const std::string quantity =
            tally.side == Side::None ? std::string() : tally.quantityText();
        const size_t start = texts.size();
        const std::array<std::string_view, 6> fields = tally.fields(quantity);
        for (size_t f = 0; f < fields.size(); ++f) {
            if (f > 0)
                texts.push_back('\t');
            texts.append(fields[f]);
        }
        spans[i] = {start, texts.size() - start};
    }
    if (!isAsciiBytes(QByteArrayView(texts.data(), static_cast<qsizetype>(texts.size()))))
        return m_order;
    const auto text = [&](size_t i) {
        return std::string_view(texts).substr(spans[i].first, spans[i].second);
    };
    std::vector<size_t> order(m_tallies.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return text(a) < text(b); });
    m_order = std::move(order);
    return m_order;
}

QStringList ProductTallies::sortedProductList() const
{
    const std::optional<std::vector<size_t>>& order = textOrder();
    const QStringList& list = productList();
    if (!order) {
        QStringList sorted = list;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    QStringList sorted{QString()};
    sorted.reserve(list.size());
    for (const size_t at : *order)
        sorted.append(list.at(static_cast<qsizetype>(at) + 1));
    return sorted;
}

ProductTallies tallyJournals(const LedgerData& ledger, const ReportPeriod& period)
{
    ProductTallies tallies;
    // A journal holds few distinct dates: each is judged once.
    auto counts = readingMemo<bool>([&period](const QString& date) { return period.counts(date); });
    std::array<QByteArrayView, Col::Jnl + 1> cells;
    for (const JournalKind kind :
         {JournalKind::Sales, JournalKind::Retail, JournalKind::Folios, JournalKind::Purchases}) {
        for (const JournalRow& row : ledger.journal(kind).rows()) {
            if (kind == JournalKind::Folios && !row.mark())
                continue;
            row.utf8Cells(cells);
            if (!counts(cells[Col::Date]))
                continue;
            tallies.aProductUtf8(cells[Col::Description], cells[Col::Acct], cells[Col::Jnl]);
        }
    }
    return tallies;
}

namespace {

// The totals of one report line.  The totals stay numbers while they grow
// and are rounded once, as the lines show them.
struct Total {
    QString label;
    QString key;
    double sold = 0;
    double pur = 0;
};

QStringList linesOf(const std::vector<Total>& totals, bool byAccount)
{
    QStringList lines{QString()};
    lines.reserve(static_cast<qsizetype>(totals.size()) + 1);
    for (const Total& total : totals) {
        const QString sums =
            formatMask(total.sold, kTotalMask) + kTab + formatMask(total.pur, kTotalMask);
        lines.append(byAccount ? total.label + kTab + sums
                               : total.label + kTab + sums + kTab + total.key);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

QString accountKey(const QString& account)
{
    return formatMask(plainValue(account), u"####0");
}

} // namespace

QStringList summaryLines(const QStringList& productList, bool byAccount)
{
    QStringList tallies = productList;
    std::sort(tallies.begin(), tallies.end());
    std::vector<Total> totals;
    QHash<QString, size_t> where;
    for (qsizetype i = 1; i < tallies.size(); ++i) {
        const QString& tally = tallies.at(i);
        const QString key = accountKey(field(tally, 6, kTab));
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
    return linesOf(totals, byAccount);
}

QStringList summaryLines(const ProductTallies& tallies, bool byAccount)
{
    const std::optional<std::vector<size_t>>& order = tallies.textOrder();
    if (!order)
        return summaryLines(tallies.productList(), byAccount);
    // The lines summaryLines makes of the tallies' texts, from the tallies
    // themselves in the texts' order: the same sums in the same order.
    using Tally = ProductTallies::Tally;
    struct Key {
        QString text;
        std::string folded;
    };
    auto keyOf = readingMemo<Key>([](const QString& account) {
        const QString key = accountKey(account);
        return Key{key, key.toCaseFolded().toStdString()};
    });
    std::vector<Total> totals;
    std::unordered_map<std::string, size_t> where;
    for (const size_t at : *order) {
        const Tally& tally = tallies.m_tallies[at];
        const Key& accountKey = keyOf(
            QByteArrayView(tally.account.data(), static_cast<qsizetype>(tally.account.size())));
        const QString& key = accountKey.text;
        const std::string& folded = byAccount ? accountKey.folded : tally.folded;
        auto found = where.find(folded);
        if (found == where.end()) {
            found = where.emplace(folded, totals.size()).first;
            totals.push_back({byAccount
                                  ? key
                                  : QString::fromUtf8(tally.item.data(),
                                                      static_cast<qsizetype>(tally.item.size())),
                              key});
        }
        Total& total = totals[found->second];
        if (tally.side == Side::Sale)
            total.sold += tally.shown;
        else if (tally.side == Side::Purchase)
            total.pur += tally.shown;
        total.key = key;
    }
    return linesOf(totals, byAccount);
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
