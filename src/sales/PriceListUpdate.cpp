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
        : find(db, QStringLiteral("select rowid, %1, %2 from PriceList where Description = ?1")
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
    const ItemDescription item = ItemDescription::parse(description);
    if (item.price.isEmpty() || amountToStore(item.price) <= 0)
        return;
    const std::optional<Side> side = sideOf(journalWord);
    if (!side)
        return;
    std::unique_ptr<Statements>& statements = m_statements[*side];
    if (!statements)
        statements = std::make_unique<Statements>(m_db, kColumns[*side]);

    Statement& find = statements->find;
    find.bindText(1, item.item);
    while (find.next()) {
        if (find.text(1) != item.price)
            continue;
        const qint64 rowid = find.integer(0);
        const double quantity = amountToStore(find.text(2)) + amountToStore(item.quantity);
        find.reset();
        statements->update.bindText(1, formatMask(quantity, kPriceListQuantityMask));
        statements->update.bindInt(2, rowid);
        statements->update.run();
        statements->update.reset();
        return;
    }
    find.reset();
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

} // namespace vostan
