#include "sales/PriceListUpdate.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerSave.h"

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

} // namespace

struct PriceListUpdater::Statements {
    Statements(Database& db, const Columns& c)
        : find(db, QStringLiteral("select rowid, %1, %2 from PriceList where Description = ?1 "
                                  "order by rowid")
                       .arg(QLatin1String(c.price), QLatin1String(c.quantity))),
          update(db, QStringLiteral("update PriceList set %1 = ?1 where rowid = ?2")
                         .arg(QLatin1String(c.quantity))),
          insert(db, QStringLiteral("insert into PriceList (Description, %1, %2, %3) values "
                                    "(?1, ?2, ?3, ?4)")
                         .arg(QLatin1String(c.price), QLatin1String(c.quantity),
                              QLatin1String(c.account)))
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
    const ItemDescription item = ItemDescription::parse(description);
    if (item.price.isEmpty() || amountToStore(item.price) <= 0)
        return;
    const std::optional<Side> side = sideOf(journalWord);
    if (!side)
        return;
    // A ledger never saved has no file to hold its price list yet.
    if (!m_db.isOpen())
        return;
    std::unique_ptr<Statements>& statements = m_statements[*side];
    if (!statements) {
        // Without a PriceList table the row is simply not counted.
        try {
            statements = std::make_unique<Statements>(m_db, kColumns[*side]);
        } catch (const DbError&) {
            return;
        }
    }

    Statement& find = statements->find;
    find.bindText(1, item.item);
    while (find.next()) {
        if (!sameText(find.text(1), item.price))
            continue;
        const qint64 rowid = find.integer(0);
        const double quantity = amountToStore(find.text(2)) + sign * amountToStore(item.quantity);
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
    insert.bindText(3, formatMask(amountToStore(item.quantity), kPriceListQuantityMask));
    insert.bindText(4, account);
    insert.run();
    insert.reset();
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
