#include "books/PendingPrices.h"

#include "core/ItemRowBytes.h"
#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vostan {

std::optional<PriceListSide> priceListSide(const QString& journalWord)
{
    if (sameText(journalWord, u"Purchases"))
        return PriceListSide::Bought;
    if (sameText(journalWord, u"Sales") || sameText(journalWord, u"Cash") ||
        sameText(journalWord, u"Folios"))
        return PriceListSide::Sold;
    return std::nullopt;
}

bool isPricedItemRow(const QString& description, ItemDescription& item)
{
    item = ItemDescription::parse(description);
    return !item.price.isEmpty() && readAmount(item.price) > 0;
}

void PendingPrices::aProduct(const QString& description, const QString& account,
                             const QString& journalWord)
{
    // Rows that are no item rows of a product never change the table.
    ItemDescription item;
    if (!priceListSide(journalWord) || !isPricedItemRow(description, item))
        return;
    m_changes.push_back({Kind::Add, {description, account, journalWord}});
}

void PendingPrices::deleteProduct(const QString& description, const QString& account,
                                  const QString& journalWord)
{
    ItemDescription item;
    if (!priceListSide(journalWord) || !isPricedItemRow(description, item))
        return;
    m_changes.push_back({Kind::Remove, {description, account, journalWord}});
}

void PendingPrices::insertRows(const QList<QStringList>& rows)
{
    for (const QStringList& row : rows)
        m_changes.push_back({Kind::Insert, row.mid(0, 7)});
}

void PendingPrices::emptyTable()
{
    clear();
    m_changes.push_back({Kind::Empty, {}});
}

namespace {

// A count of the price list as aProduct keeps it: each addition is made to
// the count as the list shows it (rounded by its mask) and the list shows
// the sum.  Whole counts, the usual ones, are shown as they are, so that
// only a fraction needs the text made and read back.
struct ListCount {
    double shown = 0; // the count as read back from the list
    double sum = 0;   // the last sum, which the list shows
    void start(double quantity)
    {
        sum = quantity;
        shown = readBack(sum);
    }
    void add(double quantity)
    {
        sum = shown + quantity;
        shown = readBack(sum);
    }
    static double readBack(double value)
    {
        if (value >= 0 && value < 1e15 && std::trunc(value) == value)
            return value == 0 ? 0.0 : value;
        return readAmount(formatMask(value, kPriceListQuantityMask));
    }
};

} // namespace

namespace {

// The text bindUtf8 gives the table for a cell's bytes: the bytes as they
// are, or those of the text they read as.
void appendCellText(std::string& out, QByteArrayView bytes)
{
    if (isAsciiBytes(bytes)) {
        out.append(bytesView(bytes));
        return;
    }
    const QByteArray text = QString::fromUtf8(bytes).toUtf8();
    out.append(text.constData(), static_cast<size_t>(text.size()));
}

// The list's text of a count: whole counts written directly, as the mask
// writes them ("12.0"), anything else by the mask.
void appendCountText(std::string& out, double count)
{
    if (count >= 0 && count < 1e15 && std::trunc(count) == count) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<qint64>(count));
        out.append(digits, end.ptr);
        out.append(".0");
        return;
    }
    const QByteArray text = formatMask(count, kPriceListQuantityMask).toUtf8();
    out.append(text.constData(), static_cast<size_t>(text.size()));
}

} // namespace

void PendingPrices::rebuildFrom(const std::vector<const JournalRow*>& rows)
{
    emptyTable();
    // The table as aProduct builds it from empty: the products in the order
    // they were made, each found again by its exact name on its side and
    // then by the first of its unit prices that matches ignoring case.  A
    // product keeps the row that made it, whose cells it is written from.
    struct Product {
        const JournalRow* row;
        bool bought;
        std::string price;
        ListCount count;
        size_t nextOfName = 0; // the next product of the same name, from 1
    };
    std::vector<Product> products;
    BytesMap<size_t> firstOfName; // from 1
    firstOfName.reserve(rows.size() / 2);
    // A plain number is read from its bytes; a grouped, bracketed or
    // currency text once, however often it repeats.
    auto otherValue = readingMemo<double>([](const QString& text) { return readAmount(text); });
    const auto storedValue = [&](QByteArrayView bytes) {
        const bool formatted =
            bytes.contains(',') || bytes.startsWith('(') || bytes.startsWith('$');
        return formatted ? otherValue(bytes) : readAmount(bytes);
    };
    ItemBytes item;
    std::string key;
    std::array<QByteArrayView, 7> cells;
    for (const JournalRow* row : rows) {
        row->utf8Cells(cells);
        const QByteArrayView word = cells[6];
        const bool bought = sameTextUtf8(word, u"Purchases");
        if (!bought && !sameTextUtf8(word, u"Sales") && !sameTextUtf8(word, u"Cash") &&
            !sameTextUtf8(word, u"Folios"))
            continue;
        item.read(cells[1]);
        if (item.price.isEmpty() || !(storedValue(item.price) > 0))
            continue;
        const double quantity = storedValue(item.quantity);
        key.assign(1, bought ? 'B' : 'S');
        key.append(bytesView(item.item));
        size_t& first = firstOfName[key];
        size_t* link = &first;
        while (*link != 0 && !sameBytesText(products[*link - 1].price, item.price))
            link = &products[*link - 1].nextOfName;
        if (*link != 0) {
            products[*link - 1].count.add(quantity);
            continue;
        }
        Product made{row, bought, std::string(bytesView(item.price)), {}};
        made.count.start(quantity);
        // The link may lie in the last product of the name, which growing
        // the list moves: it is written first.
        *link = products.size() + 1;
        products.push_back(std::move(made));
    }
    m_counted.reserve(products.size());
    m_changes.reserve(m_changes.size() + products.size());
    for (const Product& product : products) {
        product.row->utf8Cells(cells);
        item.read(cells[1]);
        Counted counted{product.bought, {}, {}};
        appendCellText(counted.text, item.item);
        counted.ends[0] = counted.text.size();
        appendCellText(counted.text, item.price);
        counted.ends[1] = counted.text.size();
        appendCountText(counted.text, product.count.sum);
        counted.ends[2] = counted.text.size();
        appendCellText(counted.text, cells[3]);
        counted.ends[3] = counted.text.size();
        m_changes.push_back({Kind::Counted, {}, m_counted.size()});
        m_counted.push_back(std::move(counted));
    }
}

} // namespace vostan
