#include "sales/PriceListUpdate.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerSave.h"

namespace vostan {

void aProduct(Database& db, const QString& description, const QString& account,
              const QString& journalWord)
{
    const ItemDescription item = ItemDescription::parse(description);
    if (item.price.isEmpty() || storedAmount(item.price) <= 0)
        return;

    QString priceColumn;
    QString quantityColumn;
    QString accountColumn;
    if (sameText(journalWord, u"Purchases")) {
        priceColumn = QStringLiteral("Cost");
        quantityColumn = QStringLiteral("Pchs");
        accountColumn = QStringLiteral("PurchAcct");
    } else if (sameText(journalWord, u"Sales") || sameText(journalWord, u"Cash") ||
               sameText(journalWord, u"Folios")) {
        priceColumn = QStringLiteral("Price");
        quantityColumn = QStringLiteral("Sold");
        accountColumn = QStringLiteral("IncAcct");
    } else {
        return;
    }

    Statement products = db.prepare(QStringLiteral("select rowid, %1, %2 from PriceList where "
                                                   "Description = ?1")
                                        .arg(priceColumn, quantityColumn));
    products.bindText(1, item.item);
    while (products.next()) {
        if (products.text(1) != item.price)
            continue;
        const qint64 rowid = products.integer(0);
        const double quantity = storedAmount(products.text(2)) + storedAmount(item.quantity);
        products.reset();
        db.run(QStringLiteral("update PriceList set %1 = ?1 where rowid = ?2").arg(quantityColumn),
               {formatMask(quantity, kPriceListQuantityMask), rowid});
        return;
    }
    db.run(QStringLiteral("insert into PriceList (Description, %1, %2, %3) values (?1, ?2, ?3, ?4)")
               .arg(priceColumn, quantityColumn, accountColumn),
           {item.item, item.price, formatMask(storedAmount(item.quantity), kPriceListQuantityMask),
            account});
}

} // namespace vostan
