#include "sales/PriceListUpdate.h"

#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerSchema.h"
#include "sales/ItemRowBytes.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace vostan {

namespace {

enum Side { Sold = 0, Bought = 1 };

struct Columns {
    const char* price;
    const char* quantity;
    const char* account;
};
constexpr Columns kColumns[] = {{"Price", "Sold", "IncAcct"}, {"Cost", "Pchs", "PurchAcct"}};

std::optional<Side> sideOf(const QString& journalWord)
{
    if (sameText(journalWord, u"Purchases"))
        return Bought;
    if (sameText(journalWord, u"Sales") || sameText(journalWord, u"Cash") ||
        sameText(journalWord, u"Folios"))
        return Sold;
    return std::nullopt;
}

// Only a description whose unit price is a number above 0 is an item row.
bool isItemRow(const QString& description, ItemDescription& item)
{
    item = ItemDescription::parse(description);
    return !item.price.isEmpty() && readAmount(item.price) > 0;
}

} // namespace

struct PriceListUpdater::Statements {
    Statements(Database& db, const Columns& c)
        : find(db, QStringLiteral("select rowid, %1, %2 from %3 where Description = ?1 "
                                  "order by rowid")
                       .arg(QLatin1String(c.price), QLatin1String(c.quantity),
                            LedgerTable::kPriceList)),
          update(db, QStringLiteral("update %1 set %2 = ?1 where rowid = ?2")
                         .arg(LedgerTable::kPriceList, QLatin1String(c.quantity))),
          insert(db, QStringLiteral("insert into %1 (Description, %2, %3, %4) values "
                                    "(?1, ?2, ?3, ?4)")
                         .arg(LedgerTable::kPriceList, QLatin1String(c.price),
                              QLatin1String(c.quantity), QLatin1String(c.account)))
    {
    }
    Statement find;
    Statement update;
    Statement insert;
};

PriceListUpdater::PriceListUpdater(Database& db) : m_db(db) {}

PriceListUpdater::~PriceListUpdater() = default;

void PriceListUpdater::aProduct(const QString& description, const QString& account,
                                const QString& journalWord)
{
    change(description, account, journalWord, 1.0);
}

void PriceListUpdater::deleteProduct(const QString& description, const QString& journalWord)
{
    change(description, QString(), journalWord, -1.0);
}

void PriceListUpdater::change(const QString& description, const QString& account,
                              const QString& journalWord, double sign)
{
    ItemDescription item;
    if (!isItemRow(description, item))
        return;
    const std::optional<Side> side = sideOf(journalWord);
    if (!side)
        return;
    // A ledger never saved has no file to hold its price list yet.
    if (!m_db.isOpen())
        return;
    Statements* statements = statementsFor(*side);
    // Without a PriceList table the row is simply not counted.
    if (!statements)
        return;

    Statement& find = statements->find;
    find.bindText(1, item.item);
    while (find.next()) {
        if (!sameText(find.text(1), item.price))
            continue;
        const qint64 rowid = find.integer(0);
        const double quantity = readAmount(find.text(2)) + sign * readAmount(item.quantity);
        find.reset();
        statements->update.bindText(1, formatMask(quantity, kPriceListQuantityMask));
        statements->update.bindInt(2, rowid);
        statements->update.run();
        statements->update.reset();
        return;
    }
    find.reset();
    // Taking away an item nobody has counted leaves the list as it is.
    if (sign < 0)
        return;
    Statement& insert = statements->insert;
    insert.bindText(1, item.item);
    insert.bindText(2, item.price);
    insert.bindText(3, formatMask(readAmount(item.quantity), kPriceListQuantityMask));
    insert.bindText(4, account);
    insert.run();
    insert.reset();
}

PriceListUpdater::Statements* PriceListUpdater::statementsFor(int side)
{
    std::unique_ptr<Statements>& statements = m_statements[static_cast<size_t>(side)];
    if (!statements) {
        try {
            statements = std::make_unique<Statements>(m_db, kColumns[side]);
        } catch (const DbError&) {
            return nullptr;
        }
    }
    return statements.get();
}

void PriceListUpdater::insertCounted(bool bought, const std::array<QByteArrayView, 4>& product)
{
    if (!m_db.isOpen())
        return;
    Statements* statements = statementsFor(bought ? Bought : Sold);
    if (!statements)
        return;
    Statement& insert = statements->insert;
    for (int column = 0; column < 4; ++column)
        insert.bindUtf8(column + 1, product[static_cast<size_t>(column)]);
    insert.run();
    insert.reset();
}

void PriceListUpdater::insertRow(const QStringList& row)
{
    if (!m_db.isOpen())
        return;
    if (!m_insertRow) {
        try {
            m_insertRow = std::make_unique<Statement>(prepareInsert(
                m_db, LedgerTable::kPriceList, currentColumns(LedgerTable::kPriceList)));
        } catch (const DbError&) {
            return;
        }
    }
    for (int column = 0; column < 7; ++column) {
        const QString cell = row.value(column);
        if (cell.isEmpty())
            m_insertRow->bindNull(column + 1);
        else
            m_insertRow->bindText(column + 1, cell);
    }
    m_insertRow->run();
    m_insertRow->reset();
}

void PendingPrices::aProduct(const QString& description, const QString& account,
                             const QString& journalWord)
{
    // Rows that are no item rows of a product never change the table.
    ItemDescription item;
    if (!sideOf(journalWord) || !isItemRow(description, item))
        return;
    m_changes.push_back({Kind::Add, {description, account, journalWord}});
}

void PendingPrices::deleteProduct(const QString& description, const QString& account,
                                  const QString& journalWord)
{
    ItemDescription item;
    if (!sideOf(journalWord) || !isItemRow(description, item))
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

void PendingPrices::applyTo(Database& db) const
{
    if (m_changes.empty() || !db.isOpen() || !db.hasTable(LedgerTable::kPriceList))
        return;
    // Every posting's change looks its product up by name and a ledger file
    // has no index: for more than a few of them one is made for the while
    // and dropped again, inside the caller's transaction.
    const auto lookups = std::count_if(m_changes.begin(), m_changes.end(), [](const Change& c) {
        return c.kind == Kind::Add || c.kind == Kind::Remove;
    });
    const bool indexed = lookups > 16;
    if (indexed)
        db.exec(QStringLiteral("create index PendingProducts on %1 (Description)")
                    .arg(LedgerTable::kPriceList));
    applyChanges(db);
    if (indexed)
        db.exec(QStringLiteral("drop index PendingProducts"));
}

void PendingPrices::applyChanges(Database& db) const
{
    PriceListUpdater updater(db);
    for (const Change& change : m_changes) {
        switch (change.kind) {
        case Kind::Add:
            updater.aProduct(change.texts[0], change.texts[1], change.texts[2]);
            break;
        case Kind::Remove:
            updater.deleteProduct(change.texts[0], change.texts[2]);
            break;
        case Kind::Insert:
            updater.insertRow(change.texts);
            break;
        case Kind::Empty:
            db.exec(QStringLiteral("delete from ") + LedgerTable::kPriceList);
            break;
        case Kind::Counted: {
            const Counted& counted = m_counted[change.counted];
            const std::string_view text = counted.text;
            std::array<QByteArrayView, 4> cells;
            size_t start = 0;
            for (size_t i = 0; i < cells.size(); ++i) {
                cells[i] = QByteArrayView(text.data() + start,
                                          static_cast<qsizetype>(counted.ends[i] - start));
                start = counted.ends[i];
            }
            updater.insertCounted(counted.bought, cells);
            break;
        }
        }
    }
}

void aProduct(Database& db, const QString& description, const QString& account,
              const QString& journalWord)
{
    PriceListUpdater(db).aProduct(description, account, journalWord);
}

void deleteProduct(Database& db, const QString& description, const QString&,
                   const QString& journalWord)
{
    PriceListUpdater(db).deleteProduct(description, journalWord);
}

} // namespace vostan
