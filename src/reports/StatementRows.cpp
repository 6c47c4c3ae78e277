#include "reports/StatementRows.h"

#include "books/AmountCells.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/MemoryUse.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/TextIds.h"
#include "ledger/JournalSorts.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <thread>
#include <unordered_map>

namespace vostan {

const JournalRow& StatementWorkList::rowOf(const StatementEntry& entry) const
{
    return ledger->journal(entry.journal).row(entry.row);
}

AccountLine
StatementWorkList::accountLine(size_t first,
                               const std::function<bool(const StatementEntry&)>& taken) const
{
    const StatementEntry& head = entries[first];
    const JournalRow* best = &rowOf(head);
    QString bestText;
    for (size_t j = first + 1; j < entries.size() && entries[j].account == head.account &&
                               entries[j].seconds == head.seconds;
         ++j) {
        if (!taken(entries[j]))
            continue;
        if (bestText.isNull())
            bestText = reportRow(*best, JournalSort::Account);
        QString text = reportRow(rowOf(entries[j]), JournalSort::Account);
        if (reportTextLess(text, bestText)) {
            best = &rowOf(entries[j]);
            bestText = std::move(text);
        }
    }
    return {best->cell(Col::Acct), best->cell(Col::Title)};
}

int AccountGroups::group(const QString& account)
{
    auto known = m_spellings.find(account);
    if (known == m_spellings.end()) {
        // A new spelling joins the account it differs from only in letter
        // case.
        const auto folded =
            m_folded.try_emplace(account.toCaseFolded(), static_cast<int>(m_texts.size()));
        if (folded.second)
            m_texts.append(account);
        known = m_spellings.emplace(account, folded.first->second).first;
    }
    return known->second;
}

std::vector<int> AccountGroups::ranks() const
{
    // An account field ends at its TAB in the report texts.
    std::vector<int> order(static_cast<size_t>(m_texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return reportTextLess(m_texts[a] + kTab, m_texts[b] + kTab); });
    std::vector<int> rank(order.size());
    for (size_t r = 0; r < order.size(); ++r)
        rank[static_cast<size_t>(order[r])] = static_cast<int>(r);
    return rank;
}

qint64 statementItemCount(const LedgerData& ledger)
{
    qint64 count = 0;
    for (JournalKind kind : kStatementJournals)
        count += ledger.journal(kind).rowCount();
    return count;
}

StatementWorkList collectStatementRows(const LedgerData& ledger,
                                       const std::function<void(qint64)>& progress)
{
    StatementWorkList list;
    list.ledger = &ledger;
    std::vector<StatementEntry> collected;
    collected.reserve(static_cast<size_t>(statementItemCount(ledger)));
    adviseLargePages(collected.data(), collected.capacity() * sizeof(StatementEntry));

    // Account texts and date texts repeat across a ledger: each distinct one
    // is read once, looked up by the bytes the rows hold.
    AccountGroups groups;
    TextIds accountTexts;
    std::vector<int> groupOfText;
    TextIds dateTexts;
    std::vector<QDate> dateOfText;
    QByteArrayView lastAccount, lastDateText;
    int lastAccountId = -1;
    QDate lastDate;
    bool first = true;

    for (JournalKind kind : kStatementJournals) {
        const std::vector<JournalRow>& rows = ledger.journal(kind).rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (progress && (i & 0xfff) == 0)
                progress(static_cast<qint64>(collected.size()));
            const JournalRow& row = rows[i];
            std::array<QByteArrayView, Col::Jnl + 1> cells;
            row.utf8Cells(cells);
            const QByteArrayView dateText = cells[Col::Date];
            if (dateText.isEmpty())
                continue;
            StatementEntry entry;
            entry.journal = kind;
            entry.row = static_cast<int>(i);
            entry.seconds = row.seconds();

            // The lines of one entry share their date and often their
            // account: the row before is checked before the tables.
            const QByteArrayView account = cells[Col::Acct];
            if (first || account != lastAccount) {
                lastAccount = account;
                bool isNew = false;
                const int id = accountTexts.id(account, &isNew);
                if (isNew)
                    groupOfText.push_back(groups.group(QString::fromUtf8(account)));
                lastAccountId = groupOfText[static_cast<size_t>(id)];
            }
            entry.account = lastAccountId;

            if (first || dateText != lastDateText) {
                bool isNew = false;
                const int id = dateTexts.id(dateText, &isNew);
                if (isNew)
                    dateOfText.push_back(parseDate(QString::fromUtf8(dateText)).value_or(QDate()));
                lastDate = dateOfText[static_cast<size_t>(id)];
                lastDateText = dateText;
            }
            entry.date = lastDate;
            first = false;

            entry.debit = cellAmount(cells[Col::Debit]);
            entry.credit = cellAmount(cells[Col::Credit]);
            entry.bank = movesBank(kind, cells[Col::Jnl], cells[Col::Description]);
            collected.push_back(entry);
        }
    }

    // Rank the accounts by their text, then order the rows by rank and date.
    const std::vector<int> rank = groups.ranks();
    list.accounts = QStringList(static_cast<qsizetype>(rank.size()));
    for (size_t g = 0; g < rank.size(); ++g)
        list.accounts[rank[g]] = groups.texts()[static_cast<qsizetype>(g)];
    // Ordered by account, then date, rows of one account and day in their
    // collecting order: the entries are counted out by account and day, in
    // that order, in one pass.  A ledger spans a few thousand days, so that
    // the pairs of an account and a day are fewer than its rows; where they
    // are not, each account's entries are counted out and then put in date
    // order with a stable sort of their own.
    for (StatementEntry& entry : collected)
        entry.account = rank[static_cast<size_t>(entry.account)];
    std::unordered_map<qint64, quint32> dayOfSeconds;
    std::vector<qint64> days;
    std::vector<quint32> dayOf(collected.size());
    for (size_t i = 0; i < collected.size(); ++i) {
        const qint64 seconds = collected[i].seconds;
        if (i > 0 && seconds == collected[i - 1].seconds) {
            dayOf[i] = dayOf[i - 1];
            continue;
        }
        const auto found = dayOfSeconds.try_emplace(seconds, static_cast<quint32>(days.size()));
        if (found.second)
            days.push_back(seconds);
        dayOf[i] = found.first->second;
    }
    const size_t buckets = rank.size() * days.size();
    const bool byDay = buckets <= 4 * collected.size() + 1024;
    std::vector<quint32> dayRank(days.size());
    if (byDay) {
        std::vector<quint32> order(days.size());
        std::iota(order.begin(), order.end(), quint32(0));
        std::sort(order.begin(), order.end(),
                  [&days](quint32 a, quint32 b) { return days[a] < days[b]; });
        for (size_t r = 0; r < order.size(); ++r)
            dayRank[order[r]] = static_cast<quint32>(r);
    }
    const auto bucketOf = [&](size_t i) {
        const auto account = static_cast<size_t>(collected[i].account);
        return byDay ? account * days.size() + dayRank[dayOf[i]] : account;
    };
    std::vector<size_t> start((byDay ? buckets : rank.size()) + 1, 0);
    for (size_t i = 0; i < collected.size(); ++i)
        ++start[bucketOf(i) + 1];
    for (size_t a = 1; a < start.size(); ++a)
        start[a] += start[a - 1];
    {
        std::vector<StatementEntry> ordered;
        ordered.reserve(collected.size());
        adviseLargePages(ordered.data(), collected.size() * sizeof(StatementEntry));
        ordered.resize(collected.size());
        std::vector<size_t> next(start.begin(), start.end() - 1);
        for (size_t i = 0; i < collected.size(); ++i)
            ordered[next[bucketOf(i)]++] = collected[i];
        collected = std::move(ordered);
    }
    if (!byDay) {
        for (size_t a = 0; a + 1 < start.size(); ++a)
            std::stable_sort(collected.begin() + static_cast<std::ptrdiff_t>(start[a]),
                             collected.begin() + static_cast<std::ptrdiff_t>(start[a + 1]),
                             [](const StatementEntry& x, const StatementEntry& y) {
                                 return x.seconds < y.seconds;
                             });
    }
    list.entries = std::move(collected);
    if (progress)
        progress(static_cast<qint64>(list.entries.size()));
    return list;
}

QString statementAmount(double value, const QString& currency)
{
    // The mask picks its section by the value before rounding: a sum a hair
    // below zero would read (0.00).
    if (std::fabs(value) < 0.005)
        value = 0.0;
    return formatGroupedCents(value, currency);
}

std::vector<QString> statementAmounts(const std::vector<double>& values, const QString& currency)
{
    std::vector<QString> texts(values.size());
    const auto formatRange = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            texts[i] = statementAmount(values[i], currency);
    };
    constexpr size_t kPerThread = 50'000;
    const size_t threads = std::min<size_t>(
        {values.size() / kPerThread, std::max(1u, std::thread::hardware_concurrency()), 4});
    if (threads < 2) {
        formatRange(0, values.size());
        return texts;
    }
    // Each worker writes its own slice.
    std::vector<std::thread> workers;
    const size_t slice = (values.size() + threads - 1) / threads;
    for (size_t t = 1; t < threads; ++t)
        workers.emplace_back(formatRange, t * slice, std::min(values.size(), (t + 1) * slice));
    formatRange(0, slice);
    for (std::thread& worker : workers)
        worker.join();
    return texts;
}

QStringList statementLine()
{
    return QStringList(5);
}

} // namespace vostan
