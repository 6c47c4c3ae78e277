/*
 * Turns journal rows into the lines and rows of a price summary. Rows in the report period are
 * folded into tallies keyed by side, price and item, which a hash table of slot numbers finds
 * again. Each tally can be written as a tab-separated text; those texts and their order are built
 * on demand, kept, and dropped when another row is taken in. The summary then sums the tallies per
 * item or per account, either from the texts or from the tallies in text order, and splits the
 * lines into cells. Lists of texts or lines begin with an empty entry, which their readers skip by
 * starting at index 1.
 */
#include "sales/PriceSummaryTally.h"

#include "core/Dates.h"
#include "core/ItemRowBytes.h"
#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"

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
    // Below 1e15 a double holds whole numbers exactly and the cast to qint64 cannot overflow. NaN
    // and infinity fail the first comparison.
    return std::fabs(value) < 1e15 && std::trunc(value) == value;
}

// The bytes of plainText(value).
void appendPlainText(std::string& out, double value)
{
    // Whole values skip the slower QString route. They need at most 15 digits and a sign, so the
    // buffer is ample; to_chars writes no terminator, hence the end pointer.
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
    std::string identity; // side, price and item (none for other journals)
    size_t hash = 0;      // of the identity
    double shown = 0;     // the quantity as its text reads
    double sum = 0;       // the last sum, which the text shows
    void add(double quantity)
    {
        // The sum starts from the rounded text value, not from the previous sum, so digits the
        // text does not show are not carried on. A whole sum reads back as itself and needs no
        // formatting: 2 and then 3 gives 5 for both fields. Zero is stored without a negative
        // sign.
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
        // A price and quantity fill only the columns of their own side, and the others stay empty.
        // Counted from 1, the fields are item, sale price, purchase cost, quantity sold, quantity
        // purchased and account; the summaries read them by these numbers. The views point into
        // the tally and the quantity argument, so both must outlive the result.
        const std::string_view none;
        return {item,
                side == Side::Sale ? std::string_view(third) : none,
                side == Side::Purchase ? std::string_view(third) : none,
                side == Side::Sale ? std::string_view(quantity) : none,
                side == Side::Purchase ? std::string_view(quantity) : none,
                account};
    }
};

// These are defaulted here because Tally is complete only in this file, and destroying or moving
// the tallies needs the whole type.
ProductTallies::ProductTallies() = default;
ProductTallies::~ProductTallies() = default;
ProductTallies::ProductTallies(ProductTallies&&) noexcept = default;
ProductTallies& ProductTallies::operator=(ProductTallies&&) noexcept = default;

void ProductTallies::aProduct(const QString& description, const QString& account,
                              const QString& journal)
{
    aProductUtf8(description.toUtf8(), account.toUtf8(), journal.toUtf8());
}

// Adds one row to its tally, or starts one. Rows of a journal without a side are never merged:
// each becomes a tally of its own, without price or quantity.
void ProductTallies::aProductUtf8(QByteArrayView description, QByteArrayView account,
                                  QByteArrayView journal)
{
    ItemBytes parsed;
    parsed.read(description);
    const QByteArrayView third = parsed.price;
    // Written as a negated comparison, so a price that is not a number is refused along with zero
    // and negative ones. Returning here leaves the kept texts and order valid.
    if (third.isEmpty() || !(plainValue(third) > 0))
        return;
    // Everything derived from the tallies is dropped together, since one more row can change a
    // text and its place in the order. A reference obtained earlier from productList ends here.
    m_productList.reset();
    m_joined.reset();
    m_orderKnown = false;
    const Side side = sideOf(journal);
    // The end index stands for "no tally yet", and a row without a side keeps it.
    size_t found = m_tallies.size();
    if (side != Side::None) {
        // The identity of a tally: side, the price as a number, the item
        // ignoring case.
        m_key.assign(1, side == Side::Sale ? 'S' : 'P');
        // A sale of Widget at a price reading as 5 gets the key S5, a tab, widget. The tab keeps
        // the price digits apart from an item that begins with digits.
        appendPlainText(m_key, plainValue(third));
        m_key.push_back('\t');
        appendFolded(m_key, parsed.item);
        // For a new identity the slot already points at the end of m_tallies, so the tally must be
        // appended before anything else touches the table.
        found = place(m_key);
    }
    if (found == m_tallies.size()) {
        Tally made;
        made.side = side;
        if (side != Side::None) {
            made.identity = m_key;
            // Must be the same hash that place used, because rehash puts the tally back by this
            // stored value.
            made.hash = std::hash<std::string>{}(m_key);
        }
        appendFolded(made.folded, parsed.item);
        m_tallies.push_back(std::move(made));
    }
    // Taken only after the append, which may move the tallies in memory.
    Tally& tally = m_tallies[found];
    // A tally shows the item, price and account of its last row.
    tally.item.assign(bytesView(parsed.item));
    tally.account.assign(bytesView(account));
    if (side != Side::None) {
        tally.third.assign(bytesView(third));
        tally.add(plainValue(parsed.quantity));
    }
}

// Writes all tally texts into one buffer and notes each as a start and a size. Offsets are kept
// rather than pointers because the buffer moves as it grows. Nothing separates two texts: lengths
// of 10 and 12 give the spans (0, 10) and (10, 12).
void ProductTallies::joinTexts() const
{
    if (m_joined)
        return;
    Joined joined;
    joined.spans.reserve(m_tallies.size());
    for (const Tally& tally : m_tallies) {
        const std::string quantity =
            tally.side == Side::None ? std::string() : tally.quantityText();
        const size_t start = joined.texts.size();
        const std::array<std::string_view, 6> fields = tally.fields(quantity);
        for (size_t f = 0; f < fields.size(); ++f) {
            if (f > 0)
                joined.texts.push_back('\t');
            joined.texts.append(fields[f]);
        }
        joined.spans.emplace_back(start, joined.texts.size() - start);
    }
    m_joined = std::move(joined);
}

// Needs joinTexts to have run since the last row was added; m_joined is not checked here.
QString ProductTallies::textOf(size_t at) const
{
    const auto [start, size] = m_joined->spans[at];
    return QString::fromUtf8(m_joined->texts.data() + start, static_cast<qsizetype>(size));
}

// Sizes the table ahead for the given number of rows, as a power of two from 1024 up: 3000 rows
// give 4096 slots. It never shrinks the table, and place still grows it when it would pass half
// full.
void ProductTallies::reserve(size_t rows)
{
    size_t slotCount = 1024;
    while (slotCount < rows)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        rehash(slotCount);
}

void ProductTallies::rehash(size_t slotCount)
{
    m_slots.assign(slotCount, 0);
    // Masking replaces the remainder only because the slot count is a power of two.
    const size_t mask = slotCount - 1;
    for (size_t at = 0; at < m_tallies.size(); ++at) {
        // Tallies without a side have no identity and are never looked up, so they take no slot.
        if (m_tallies[at].identity.empty())
            continue;
        size_t i = m_tallies[at].hash & mask;
        while (m_slots[i] != 0)
            i = (i + 1) & mask;
        // Slots hold the index plus one, leaving 0 to mean a free slot.
        m_slots[i] = static_cast<quint32>(at + 1);
    }
}

size_t ProductTallies::place(const std::string& identity)
{
    // Open addressing, at most half full: the tally of the identity, or the
    // place of a new tally (the end of m_tallies) made ready for it.
    if ((m_tallies.size() + 1) * 2 > m_slots.size())
        rehash(std::max<size_t>(1024, m_slots.size() * 2));
    const size_t hash = std::hash<std::string>{}(identity);
    // Read after the possible growth above, which changes the mask and every starting slot. The
    // free slots left by the half-full limit make the probing below end.
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i] != 0) {
        const Tally& tally = m_tallies[m_slots[i] - 1];
        // Comparing hashes first spares most string comparisons; the identity still decides, as
        // different keys can share a hash.
        if (tally.hash == hash && tally.identity == identity)
            return m_slots[i] - 1;
        i = (i + 1) & mask;
    }
    m_slots[i] = static_cast<quint32>(m_tallies.size() + 1);
    return m_tallies.size();
}

const QStringList& ProductTallies::productList() const
{
    if (!m_productList) {
        joinTexts();
        QStringList list{QString()};
        list.reserve(static_cast<qsizetype>(m_tallies.size()) + 1);
        for (size_t i = 0; i < m_tallies.size(); ++i)
            list.append(textOf(i));
        m_productList = std::move(list);
    }
    return *m_productList;
}

const std::optional<std::vector<size_t>>& ProductTallies::textOrder() const
{
    if (m_orderKnown)
        return m_order;
    // Kept apart from m_order because an empty m_order is also an answer: the texts are not all
    // ASCII. That way the check is not repeated until a row is added.
    m_orderKnown = true;
    m_order.reset();
    // Texts in plain ASCII are in the order of their bytes; only other
    // texts need to be made to be put in order.
    joinTexts();
    const std::string& texts = m_joined->texts;
    // UTF-8 byte order and QString's UTF-16 order can differ outside ASCII, so callers then sort
    // the QStrings themselves.
    if (!isAsciiBytes(QByteArrayView(texts.data(), static_cast<qsizetype>(texts.size()))))
        return m_order;
    const auto text = [&](size_t i) {
        const auto [start, size] = m_joined->spans[i];
        return std::string_view(texts).substr(start, size);
    };
    std::vector<size_t> order = orderOfTexts(m_tallies.size(), text);
    m_order = std::move(order);
    return m_order;
}

QStringList ProductTallies::sortedProductList() const
{
    const std::optional<std::vector<size_t>>& order = textOrder();
    if (!order) {
        QStringList sorted = productList();
        // The leading empty entry is sorted too but stays first, since each tally text holds at
        // least its tabs.
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    QStringList sorted{QString()};
    sorted.reserve(static_cast<qsizetype>(order->size()) + 1);
    for (const size_t at : *order)
        sorted.append(textOf(at));
    return sorted;
}

// Feeds the rows of the four journals to the tallies. The order of journals and rows matters,
// because a tally keeps the item, price text and account of the last row that reached it.
ProductTallies tallyJournals(const LedgerData& ledger, const ReportPeriod& period)
{
    ProductTallies tallies;
    qsizetype rows = 0;
    for (const JournalKind kind :
         {JournalKind::Sales, JournalKind::Retail, JournalKind::Folios, JournalKind::Purchases})
        rows += ledger.journal(kind).rowCount();
    // The row count is an upper limit for the tallies, as rows may merge or be left out below.
    tallies.reserve(static_cast<size_t>(rows));
    // A journal holds few distinct dates: each is judged once.
    auto counts = readingMemo<bool>([&period](const QString& date) { return period.counts(date); });
    std::array<QByteArrayView, Col::Jnl + 1> cells;
    for (const JournalKind kind :
         {JournalKind::Sales, JournalKind::Retail, JournalKind::Folios, JournalKind::Purchases}) {
        for (const JournalRow& row : ledger.journal(kind).rows()) {
            // Folios rows count only when marked.
            if (kind == JournalKind::Folios && !row.mark())
                continue;
            row.utf8Cells(cells);
            if (!counts(cells[Col::Date]))
                continue;
            // The side comes from the row's own journal cell, not from the journal being read. The
            // tallies copy what they keep, so the cell views can be refilled for the next row.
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

// Writes label, sold and purchased per total; product lines add the account key as a fourth field.
// Sorting leaves the empty entry in front because each line contains tabs.
QStringList linesOf(const std::vector<Total>& totals, bool byAccount)
{
    // Many lines share their sums: each is written once.
    MaskedTexts shown(kTotalMask);
    QStringList lines{QString()};
    lines.reserve(static_cast<qsizetype>(totals.size()) + 1);
    for (const Total& total : totals) {
        const QString sums = shown(total.sold) + kTab + shown(total.pur);
        lines.append(byAccount ? total.label + kTab + sums
                               : total.label + kTab + sums + kTab + total.key);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

QString accountKey(const QString& account)
{
    // Going through a number gives one key to different spellings of the same account number.
    return formatMask(plainValue(account), u"####0");
}

} // namespace

// Sums the tally texts per item or account, ignoring case. Take Widget sold 3 at price 5 on
// account 401, and 2 at price 6 on account 402: by product they make one line with 5 sold and the
// key of 402, by account two lines with 3 and 2.
QStringList summaryLines(const QStringList& productList, bool byAccount)
{
    QStringList tallies = productList;
    // The order fixes which tally names a line (the first), which account it shows (the last) and
    // the order in which fractions are added.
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
            // An index is stored, not a pointer, because totals may move as it grows.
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
    // Without a byte order the texts themselves have to be sorted and split.
    if (!order)
        return summaryLines(tallies.productList(), byAccount);
    // The lines summaryLines makes of the tallies' texts, from the tallies
    // themselves in the texts' order: the same sums in the same order.
    using Tally = ProductTallies::Tally;
    struct Key {
        QString text;
        std::string folded;
    };
    // The key and its folding are worked out through a memo, as many tallies share an account.
    auto keyOf = readingMemo<Key>([](const QString& account) {
        const QString key = accountKey(account);
        return Key{key, key.toCaseFolded().toStdString()};
    });
    std::vector<Total> totals;
    std::unordered_map<std::string, size_t> where;
    // Tallies next to each other mostly share their line and account.
    const Tally* previous = nullptr;
    const Key* previousKey = nullptr;
    size_t line = 0;
    for (const size_t at : *order) {
        const Tally& tally = tallies.m_tallies[at];
        const Key& accountKey =
            previous && previous->account == tally.account
                ? *previousKey
                : keyOf(QByteArrayView(tally.account.data(),
                                       static_cast<qsizetype>(tally.account.size())));
        const QString& key = accountKey.text;
        const std::string& folded = byAccount ? accountKey.folded : tally.folded;
        const std::string* previousFolded =
            previous ? (byAccount ? &previousKey->folded : &previous->folded) : nullptr;
        // The map is searched only when the label differs from that of the tally before; otherwise
        // the line index is still right.
        if (!previousFolded || *previousFolded != folded) {
            auto found = where.find(folded);
            if (found == where.end()) {
                found = where.emplace(folded, totals.size()).first;
                totals.push_back(
                    {byAccount ? key
                               : QString::fromUtf8(tally.item.data(),
                                                   static_cast<qsizetype>(tally.item.size())),
                     key});
            }
            line = found->second;
        }
        previous = &tally;
        previousKey = &accountKey;
        Total& total = totals[line];
        // The shown quantity is added, not the sum, because the text version reads the quantity
        // back from the text. A tally without a side adds nothing, yet it still makes its line and
        // sets the account.
        if (tally.side == Side::Sale)
            total.sold += tally.shown;
        else if (tally.side == Side::Purchase)
            total.pur += tally.shown;
        total.key = key;
    }
    return linesOf(totals, byAccount);
}

// The first chart row with the account wins; an account not in the chart gives an empty title.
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
        // By account, the title takes the place of the number, which is not carried into the row.
        // Those lines have only three fields, so the fourth is filled from product lines alone.
        rows.append(SummaryRow{byAccount ? acctLookup(chart, first) : first, field(line, 2, kTab),
                               field(line, 3, kTab), field(line, 4, kTab)});
    }
    return rows;
}

} // namespace vostan
