/*
 * Turns the table of staged import rows, held as plain string lists, into bank journal rows. An
 * edit goes through allocateQifRow, which fills in account, title and seconds key and may grow the
 * caller's chart list. A row counts as allocated by its description, account and title alone; its
 * date and amount are tested apart by qifRowProblem, and firstUnpostableQifRow joins both tests.
 * postQifRows is the one function that touches the ledger, and it does not repeat those tests, so
 * a caller runs them first.
 */
#include "exchange/QifAllocation.h"

#include "books/ChartRows.h"
#include "books/JournalModel.h"
#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "exchange/QifReader.h"

namespace vostan {

bool qifRowAllocated(const QStringList& row)
{
    return !row.value(1).isEmpty() && !row.value(3).isEmpty() && !row.value(7).isEmpty();
}

int qifRemaining(const QList<QStringList>& table)
{
    int remaining = 0;
    for (const QStringList& row : table)
        remaining += qifRowAllocated(row) ? 0 : 1;
    return remaining;
}

QString qifRemainingText(int remaining)
{
    return QStringLiteral("Items remaining to allocate:  ") + QString::number(remaining);
}

bool allocateQifRow(QList<QStringList>& table, int selected, int editedColumn,
                    const JournalModel& bank, QList<ChartRow>& chart)
{
    if (selected < 0 || selected >= table.size())
        return false;
    QStringList& row = table[selected];
    // The cells are indexed directly below, up to 8, so a short row is filled out with empty cells
    // first.
    row.resize(kQifColumns);
    if (editedColumn == 0) {
        const std::optional<QDate> date = parseDate(row[0]);
        row[8] = date ? secondsText(*date) : QString();
    }
    if (!row[1].isEmpty()) {
        // The first match wins and replaces an account the row already had; without a match the
        // typed account stays.
        for (const JournalRow& posted : bank.rows()) {
            if (sameText(posted.cell(Col::Description), row[1])) {
                row[3] = posted.cell(Col::Acct);
                break;
            }
        }
    }
    if (!row[3].isEmpty()) {
        const int found = findAccount(chart, row[3]);
        if (found >= 0)
            row[7] = chart[found].title;
    }
    // Only a title that was already in the row gets this far, as the lookup above found none. The
    // new account goes last, where the caller picks it up.
    if (qifRowAllocated(row) && findAccount(chart, row[3]) < 0) {
        chart.append(ChartRow{row[3], row[7], false, QString()});
        return true;
    }
    return false;
}

QString qifRowProblem(const QStringList& row, int index)
{
    if (!qifRowAllocated(row))
        return {};
    // A text of 30 characters is shown as its first 23 and an ellipsis, 24 in all.
    const auto shown = [](const QString& text) {
        return text.size() > 24 ? text.first(23) + QChar(0x2026) : text;
    };
    if (!parseDate(row.value(0)))
        return QStringLiteral("Row %1: the date \"%2\" is not a date.")
            .arg(index + 1)
            .arg(shown(row.value(0)));
    // One amount, checks or deposits, that reads as an amount.
    int amounts = 0;
    for (int cell : {4, 5}) {
        const QString amount = row.value(cell);
        if (amount.isEmpty())
            continue;
        if (!readTypedAmount(amount))
            return QStringLiteral("Row %1: the %2 \"%3\" is not an amount.")
                .arg(index + 1)
                .arg(cell == 4 ? QStringLiteral("check") : QStringLiteral("deposit"),
                     shown(amount));
        ++amounts;
    }
    if (amounts != 1)
        return amounts == 0
                   ? QStringLiteral("Row %1 has no amount.").arg(index + 1)
                   : QStringLiteral("Row %1 has both a check and a deposit.").arg(index + 1);
    return {};
}

int firstUnpostableQifRow(const QList<QStringList>& table)
{
    for (int i = 0; i < table.size(); ++i) {
        if (!qifRowAllocated(table[i]) || !qifRowProblem(table[i], i).isEmpty())
            return i;
    }
    return -1;
}

std::vector<JournalRow> qifJournalRows(const QList<QStringList>& table)
{
    std::vector<JournalRow> rows;
    rows.reserve(static_cast<size_t>(table.size()));
    for (QStringList cells : table) {
        // An eleven-cell row keeps its places and gains two empty cells; the loop works on copies,
        // so the table is unchanged.
        cells.resize(13);
        if (const std::optional<QDate> date = parseDate(cells[0]))
            cells[8] = secondsText(*date);
        rows.emplace_back(cells, true);
    }
    return rows;
}

bool postQifRows(LedgerData& data, const QList<QStringList>& table)
{
    // The rows share one transaction, committed once after the last of them.
    LedgerTransaction books(data);
    for (JournalRow& row : qifJournalRows(table))
        books.appendRow(JournalKind::Cash, std::move(row));
    books.commit();
    return books.changed();
}

} // namespace vostan
