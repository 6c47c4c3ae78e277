#include "exchange/JournalImport.h"

#include "accounts/ChartModel.h"
#include "core/Text.h"
#include "ledger/LedgerData.h"
#include "sales/RememberedDescriptions.h"

#include <QHash>
#include <QSet>

namespace vostan {

namespace {

// Accounts and descriptions are matched ignoring case, as the lists match
// them; a folded text is their key.
QString keyOf(QStringView text)
{
    return text.toString().toCaseFolded();
}

// The accounts the rows use that the chart lacks, each once with the title
// of its first row, in the order the rows bring them.
QList<ChartRow> missingAccounts(const QList<ChartRow>& chart, const LineImport& import)
{
    QSet<QString> known;
    for (const ChartRow& row : chart)
        known.insert(keyOf(row.account));
    QList<ChartRow> missing;
    for (const std::vector<JournalRow>& journal : import.rows) {
        for (const JournalRow& row : journal) {
            const QString account = row.cell(Col::Acct);
            const QString key = keyOf(account);
            if (known.contains(key))
                continue;
            known.insert(key);
            ChartRow added;
            added.account = account;
            added.title = row.cell(Col::Title);
            missing.append(added);
        }
    }
    return missing;
}

// Each description is remembered once: a later row of the same description
// replaces the element that holds it.
void rememberBankDescriptions(QStringList& descriptionArray, const std::vector<JournalRow>& bank)
{
    QHash<QString, qsizetype> at;
    for (qsizetype i = 0; i < descriptionArray.size(); ++i) {
        const QString& entry = descriptionArray.at(i);
        if (entry.isEmpty())
            continue;
        const QString key = keyOf(QStringView(entry).left(entry.indexOf(kTab)));
        if (!at.contains(key))
            at.insert(key, i);
    }
    for (const JournalRow& row : bank) {
        QString pair = aDescription(row.cell(Col::Description), row.cell(Col::Acct));
        const QString key = keyOf(QStringView(pair).left(pair.indexOf(kTab)));
        const auto found = at.constFind(key);
        if (found != at.constEnd()) {
            descriptionArray[*found] = std::move(pair);
        } else {
            at.insert(key, descriptionArray.size());
            descriptionArray.append(std::move(pair));
        }
    }
}

} // namespace

void appendJournalImport(LedgerData& data, LineImport&& import)
{
    for (JournalKind kind : {JournalKind::Sales, JournalKind::Purchases}) {
        for (const JournalRow& row : import.journal(kind))
            data.pendingPrices.aProduct(row.cell(Col::Description), row.cell(Col::Acct),
                                        row.cell(Col::Jnl));
    }
    // Through the chart's model, which every window reads the chart from.
    ChartModel& chart = data.chart();
    for (const ChartRow& account : missingAccounts(chart.rows(), import))
        chart.appendRow(account);
    rememberBankDescriptions(data.descriptionArray, import.journal(JournalKind::Cash));
    for (JournalKind kind : kJournalKinds)
        data.journal(kind).appendRows(std::move(import.journal(kind)));
}

} // namespace vostan
