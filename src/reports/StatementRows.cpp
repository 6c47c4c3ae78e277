#include "reports/StatementRows.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/LedgerData.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <optional>

namespace vostan {

QString StatementWorkList::titleOf(const StatementEntry& entry) const
{
    return ledger->journal(entry.journal).row(entry.row).cell(Col::Title);
}

qint64 statementItemCount(const LedgerData& ledger)
{
    qint64 count = 0;
    for (JournalKind kind : kStatementJournals)
        count += ledger.journal(kind).rowCount();
    return count;
}

bool isBankMovement(QStringView journalWord, QStringView description)
{
    return sameText(journalWord, u"Bank") ||
           (sameText(journalWord, u"Cash") && sameText(description, u"Deposit"));
}

StatementWorkList collectStatementRows(const LedgerData& ledger,
                                       const std::function<void(qint64)>& progress)
{
    StatementWorkList list;
    list.ledger = &ledger;
    list.entries.reserve(static_cast<size_t>(statementItemCount(ledger)));

    // Account texts and date texts repeat across a ledger: each distinct one
    // is kept or read once.
    QHash<QString, int> accountIds;
    QStringList accountTexts;
    QHash<QString, QDate> dates;

    for (JournalKind kind : kStatementJournals) {
        const std::vector<JournalRow>& rows = ledger.journal(kind).rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (progress && (i & 0xfff) == 0)
                progress(static_cast<qint64>(list.entries.size()));
            const JournalRow& row = rows[i];
            const QString dateText = row.cell(Col::Date);
            if (dateText.isEmpty())
                continue;
            StatementEntry entry;
            entry.journal = kind;
            entry.row = static_cast<int>(i);
            entry.seconds = row.seconds();

            const QString account = row.cell(Col::Acct);
            auto id = accountIds.constFind(account);
            if (id == accountIds.constEnd()) {
                id = accountIds.insert(account, static_cast<int>(accountTexts.size()));
                accountTexts.append(account);
            }
            entry.account = *id;

            auto date = dates.constFind(dateText);
            if (date == dates.constEnd())
                date = dates.insert(dateText, parseDate(dateText).value_or(QDate()));
            entry.date = *date;

            entry.debit = plainValue(row.cell(Col::Debit));
            entry.credit = plainValue(row.cell(Col::Credit));
            const QString word = row.cell(Col::Jnl);
            entry.bank = isBankMovement(word, sameText(word, u"Cash") ? row.cell(Col::Description)
                                                                      : QString());
            list.entries.push_back(entry);
        }
    }

    // Rank the accounts by their text, then order the rows by rank and date.
    std::vector<int> order(static_cast<size_t>(accountTexts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return QString::compare(accountTexts[a], accountTexts[b], Qt::CaseSensitive) < 0;
    });
    std::vector<int> rank(order.size());
    for (size_t r = 0; r < order.size(); ++r) {
        rank[static_cast<size_t>(order[r])] = static_cast<int>(r);
        list.accounts.append(accountTexts[order[r]]);
    }
    for (StatementEntry& entry : list.entries)
        entry.account = rank[static_cast<size_t>(entry.account)];
    std::stable_sort(list.entries.begin(), list.entries.end(),
                     [](const StatementEntry& a, const StatementEntry& b) {
                         if (a.account != b.account)
                             return a.account < b.account;
                         return a.seconds < b.seconds;
                     });
    if (progress)
        progress(static_cast<qint64>(list.entries.size()));
    return list;
}

QString statementAmount(double value, const QString& currency)
{
    // Adding 0.0 turns a rounded -0.0 into 0.0, which the zero section shows.
    const double cents = roundCents(value) + 0.0;
    return currency + formatMask(cents, u"###,###,###,##0.00;(###,###,###,##0.00)");
}

QStringList statementLine()
{
    return QStringList(5);
}

} // namespace vostan
