/*
 * Holds the price list's work that needs no window: reading the table with its pending changes,
 * rebuilding it from the journals, converting rows to and from text, and choosing row colours.
 * Rows are string lists in the order of the headings, and the query, the file text and the fixed
 * cell numbers below depend on that order.
 */
#include "sales/PriceListRows.h"

#include "books/JournalModel.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerSchema.h"

#include <algorithm>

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

namespace {

QList<QStringList> selectPriceList(Database& db)
{
    QList<QStringList> rows;
    Statement query(db, QStringLiteral("select Description, Price, Cost, Sold, Pchs, IncAcct, "
                                       "PurchAcct from %1 order by Description,Price,Cost")
                            .arg(LedgerTable::kPriceList));
    while (query.next()) {
        QStringList row;
        row.reserve(kPriceColumns);
        for (int column = 0; column < kPriceColumns; ++column)
            row.append(query.text(column));
        rows.append(row);
    }
    return rows;
}

} // namespace

// Gives the list as it would look after a save without changing the table. No value means that the
// database is closed or failed, which differs from an empty list.
std::optional<QList<QStringList>> readPriceList(Database& db, const PendingPrices& pending)
{
    if (!db.isOpen())
        return std::nullopt;
    try {
        if (pending.isEmpty())
            return selectPriceList(db);
        // The pending changes are made inside a savepoint and rolled back
        // after the reading, whatever happens.
        db.exec(QStringLiteral("SAVEPOINT price_list_view"));
        // Stays without a value if applying or reading fails; the inner catch lets control reach
        // the rollback all the same.
        std::optional<QList<QStringList>> rows;
        try {
            applyPendingPrices(pending, db);
            rows = selectPriceList(db);
        } catch (const DbError&) {
        }
        // Rolling back to a savepoint undoes the changes but keeps the savepoint open, so it has
        // to be released as well.
        db.exec(QStringLiteral("ROLLBACK TO price_list_view"));
        db.exec(QStringLiteral("RELEASE price_list_view"));
        return rows;
    } catch (const DbError&) {
        return std::nullopt;
    }
}

void rebuildPriceList(PendingPrices& pending, const JournalModel& sales,
                      const JournalModel& purchases, const JournalModel& retail,
                      const JournalModel& folios)
{
    // Pointers into the journals' own rows, so the journals must not change until rebuildFrom has
    // returned.
    std::vector<const JournalRow*> rows;
    for (const JournalModel* journal : {&sales, &purchases, &retail})
        for (const JournalRow& row : journal->rows())
            rows.push_back(&row);
    // Of the folios, only marked rows count; the other three journals give all of theirs.
    for (const JournalRow& row : folios.rows())
        if (row.mark())
            rows.push_back(&row);
    pending.rebuildFrom(rows);
}

QByteArray priceListFileText(const QList<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        for (int column = 0; column < kPriceColumns; ++column) {
            if (column > 0)
                text += u'\t';
            // A missing cell is written as empty text, so each line has six tabs however short its
            // row is.
            text += row.value(column);
        }
        text += u'\n';
    }
    return text.toUtf8();
}

// Accepts LF, CR and CR LF as line ends, the pair counting as one. "A", LF, LF, "B" gives three
// rows, the middle one empty, while a line end at the very end adds no row.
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

// Carries product, price, cost and the two accounts after the tag; the sold and purchased
// quantities are left out.
QString priceDragText(const QStringList& row)
{
    return QStringList{QStringLiteral("fromPriceList"),
                       row.value(0),
                       row.value(1),
                       row.value(2),
                       row.value(5),
                       row.value(6)}
        .join(u'\t');
}

// Parts are separated by commas and held within 0 to 255, so "300,20,7" gives 255, 20, 7.
QColor colorFromText(const QString& text)
{
    const auto part = [&](int n) {
        return std::clamp(static_cast<int>(plainValue(field(text, n, u','))), 0, 255);
    };
    return QColor(part(1), part(2), part(3));
}

// Entry 0 of the settings is the switch and the later entries are colours by account class. With
// colorsOff the stripes depend on position alone and go on past the last row.
QColor priceRowColor(const QStringList& row, int index, int rowCount,
                     const QStringList& transactionColors)
{
    const QColor white(255, 255, 255);
    const QString setting = transactionColors.value(0);
    if (sameText(setting, u"colorsOff"))
        return index % 2 == 0 ? QColor(242, 234, 211) : white;
    if (!sameText(setting, u"colorsOn") || index >= rowCount)
        return white;
    // The purchase account decides first, then the income account, then the product's own text. An
    // account "5100" is class 5 and takes entry 5, so the settings need at least six entries.
    QString deciding = row.value(6);
    if (deciding.isEmpty())
        deciding = row.value(5);
    if (deciding.isEmpty())
        deciding = row.value(0);
    if (deciding.isEmpty() || deciding[0] < u'1' || deciding[0] > u'9')
        return white;
    const int accountClass = deciding[0].unicode() - u'0';
    // Settings without an entry for the class leave the row white.
    if (accountClass >= transactionColors.size())
        return white;
    return colorFromText(transactionColors[accountClass]);
}

// Returns the number of products when none matches, which callers must test before using it as a
// row.
int firstRowStartingWith(const QStringList& products, const QString& prefix)
{
    for (int i = 0; i < products.size(); ++i)
        if (products[i].startsWith(prefix, Qt::CaseInsensitive))
            return i;
    return static_cast<int>(products.size());
}

} // namespace vostan
