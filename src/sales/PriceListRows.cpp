#include "sales/PriceListRows.h"

#include "ledger/JournalModel.h"
#include "sales/PriceListUpdate.h"

namespace vostan {

namespace {
constexpr int kPriceColumns = 7;
}

QStringList priceListHeadings()
{
    return {QStringLiteral("Product"), QStringLiteral("Price"), QStringLiteral("Cost"),
            QStringLiteral("Sold"),    QStringLiteral("Pur"),   QStringLiteral("Inc"),
            QStringLiteral("Inv")};
}

std::optional<QList<QStringList>> readPriceList(Database& db)
{
    if (!db.isOpen())
        return std::nullopt;
    QList<QStringList> rows;
    try {
        Statement query(db, QStringLiteral("select Description, Price, Cost, Sold, Pchs, IncAcct, "
                                           "PurchAcct from PriceList order by "
                                           "Description,Price,Cost"));
        while (query.next()) {
            QStringList row;
            row.reserve(kPriceColumns);
            for (int column = 0; column < kPriceColumns; ++column)
                row.append(query.text(column));
            rows.append(row);
        }
    } catch (const DbError&) {
        return std::nullopt;
    }
    return rows;
}

void rebuildPriceList(Database& db, const JournalModel& sales, const JournalModel& purchases,
                      const JournalModel& retail, const JournalModel& folios)
{
    Transaction transaction(db);
    db.exec(QStringLiteral("delete from PriceList"));
    {
        PriceListUpdater updater(db);
        for (const JournalModel* journal : {&sales, &purchases, &retail})
            for (const JournalRow& row : journal->rows())
                updater.aProduct(row.cell(1), row.cell(3), row.cell(6));
        for (const JournalRow& row : folios.rows())
            if (row.mark())
                updater.aProduct(row.cell(1), row.cell(3), row.cell(6));
    }
    transaction.commit();
}

QByteArray priceListFileText(const QList<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        for (int column = 0; column < kPriceColumns; ++column) {
            if (column > 0)
                text += u'\t';
            text += row.value(column);
        }
        text += u'\n';
    }
    return text.toUtf8();
}

QList<QStringList> priceListRowsFromText(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    qsizetype start = 0;
    // The first line is read before the end of the file is tested, so an
    // empty file still gives one (empty) row.
    do {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        rows.append(text.mid(start, end - start).split(u'\t'));
        start = end;
        if (start < text.size() && text[start] == u'\r')
            ++start;
        if (start < text.size() && text[start] == u'\n')
            ++start;
    } while (start < text.size());
    return rows;
}

} // namespace vostan
