#include "exchange/QifAllocation.h"

#include "ledger/LedgerTransaction.h"
#include "accounts/ChartRows.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "exchange/QifReader.h"
#include "ledger/JournalModel.h"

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
    row.resize(kQifColumns);
    if (editedColumn == 0) {
        const std::optional<QDate> date = parseDate(row[0]);
        row[8] = date ? secondsText(*date) : QString();
    }
    if (!row[1].isEmpty()) {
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
    if (qifRowAllocated(row) && findAccount(chart, row[3]) < 0) {
        chart.append(ChartRow{row[3], row[7], false, QString()});
        return true;
    }
    return false;
}

int firstUnpostableQifRow(const QList<QStringList>& table)
{
    for (int i = 0; i < table.size(); ++i) {
        const QStringList& row = table[i];
        if (!qifRowAllocated(row) || !parseDate(row.value(0)))
            return i;
        // One amount, checks or deposits, that reads as a number.
        bool checks = false;
        bool deposits = false;
        if (!row.value(4).isEmpty())
            localeValue(row.value(4), &checks);
        if (!row.value(5).isEmpty())
            localeValue(row.value(5), &deposits);
        if (checks == deposits)
            return i;
    }
    return -1;
}

std::vector<JournalRow> qifJournalRows(const QList<QStringList>& table)
{
    std::vector<JournalRow> rows;
    rows.reserve(static_cast<size_t>(table.size()));
    for (QStringList cells : table) {
        cells.resize(13);
        if (const std::optional<QDate> date = parseDate(cells[0]))
            cells[8] = secondsText(*date);
        rows.emplace_back(cells, true);
    }
    return rows;
}

bool postQifRows(LedgerData& data, const QList<QStringList>& table)
{
    LedgerTransaction books(data);
    for (JournalRow& row : qifJournalRows(table))
        books.appendRow(JournalKind::Cash, std::move(row));
    books.commit();
    return books.changed();
}

} // namespace vostan
