#include "reports/StatementRows.h"

#include "books/AmountCells.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/TextIds.h"
#include "ledger/JournalSorts.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace vostan {

const JournalRow& StatementWorkList::rowOf(const StatementEntry& entry) const
{
    return ledger->journal(entry.journal()).row(static_cast<int>(entry.row));
}

std::vector<char>
StatementWorkList::datesWhere(const std::function<bool(const QDate&)>& taken) const
{
    std::vector<char> in(dates.size());
    for (size_t i = 0; i < dates.size(); ++i)
        in[i] = taken(dates[i]);
    return in;
}

AccountLine
StatementWorkList::accountLine(size_t first,
                               const std::function<bool(const StatementEntry&)>& taken) const
{
    const StatementEntry& head = entry(first);
    const JournalRow* best = &rowOf(head);
    QString bestText;
    for (size_t j = first + 1;
         j < size() && entry(j).account == head.account && entry(j).day == head.day; ++j) {
        if (!taken(entry(j)))
            continue;
        if (bestText.isNull())
            bestText = reportRow(*best, JournalSort::Account);
        QString text = reportRow(rowOf(entry(j)), JournalSort::Account);
        if (reportTextLess(text, bestText)) {
            best = &rowOf(entry(j));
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

static_assert(sizeof(StatementEntry) == 32, "a statement's entry stays four words");

StatementWorkList collectStatementRows(const LedgerData& ledger,
                                       const std::function<void(qint64)>& progress)
{
    StatementWorkList list;
    list.ledger = &ledger;
    const auto collectedRows = [](const std::vector<JournalRow>& rows, auto&& take) {
        // An entry keeps its row's index in 28 bits: far more rows than any
        // journal that fits in memory.
        if (rows.size() >= (size_t(1) << 28))
            throw std::length_error("a journal too long for a statement");
        for (size_t i = 0; i < rows.size(); ++i) {
            std::array<QByteArrayView, Col::Jnl + 1> cells;
            rows[i].utf8Cells(cells);
            if (!cells[Col::Date].isEmpty())
                take(i, rows[i], cells);
        }
    };

    // First pass: each dated row's account and day.  The statement's one
    // large block, the entries, is then filled once, each entry written
    // straight to its place in the statement's order: no second list of
    // the rows is made and moved.
    struct Place {
        quint32 group; // the account's group
        quint32 day;   // the day, in the order the days were met
    };
    std::vector<Place> places;
    places.reserve(static_cast<size_t>(statementItemCount(ledger)));
    // Account texts repeat across a ledger: each distinct one is read once,
    // looked up by the bytes the rows hold.
    AccountGroups groups;
    TextIds accountTexts;
    std::vector<int> groupOfText;
    QByteArrayView lastAccount;
    quint32 lastGroup = 0;
    std::unordered_map<qint64, quint32> dayOfSeconds;
    std::vector<qint64> days;
    qint64 lastSeconds = 0;
    quint32 lastDay = 0;
    for (JournalKind kind : kStatementJournals) {
        collectedRows(
            ledger.journal(kind).rows(), [&](size_t, const JournalRow& row, const auto& cells) {
                // The lines of one entry share their date and often their
                // account: the row before is checked before the tables.
                const qint64 seconds = row.seconds();
                if (places.empty() || seconds != lastSeconds) {
                    const auto found =
                        dayOfSeconds.try_emplace(seconds, static_cast<quint32>(days.size()));
                    if (found.second)
                        days.push_back(seconds);
                    lastDay = found.first->second;
                    lastSeconds = seconds;
                }
                const QByteArrayView account = cells[Col::Acct];
                if (places.empty() || account != lastAccount) {
                    lastAccount = account;
                    bool isNew = false;
                    const int id = accountTexts.id(account, &isNew);
                    if (isNew)
                        groupOfText.push_back(groups.group(QString::fromUtf8(account)));
                    lastGroup = static_cast<quint32>(groupOfText[static_cast<size_t>(id)]);
                }
                places.push_back({lastGroup, lastDay});
            });
    }

    // Rank the accounts by their text, and the days by their date key.
    const std::vector<int> rank = groups.ranks();
    list.accounts = QStringList(static_cast<qsizetype>(rank.size()));
    for (size_t g = 0; g < rank.size(); ++g)
        list.accounts[rank[g]] = groups.texts()[static_cast<qsizetype>(g)];
    std::vector<quint32> dayRank(days.size());
    {
        std::vector<quint32> order(days.size());
        std::iota(order.begin(), order.end(), quint32(0));
        std::sort(order.begin(), order.end(),
                  [&days](quint32 a, quint32 b) { return days[a] < days[b]; });
        for (size_t r = 0; r < order.size(); ++r)
            dayRank[order[r]] = static_cast<quint32>(r);
    }
    // Ordered by account, then date, rows of one account and day in their
    // collecting order: the entries are counted out by account and day, in
    // that order, in one pass.  A ledger spans a few thousand days, so that
    // the pairs of an account and a day are fewer than its rows; where they
    // are not, each account's entries are counted out and then put in date
    // order with a stable sort of their own.
    const size_t buckets = rank.size() * days.size();
    const bool byDay = buckets <= 2 * places.size() + 1024;
    const auto bucketOf = [&](const Place& place) {
        const auto account = static_cast<size_t>(rank[place.group]);
        return byDay ? account * days.size() + dayRank[place.day] : account;
    };
    // Where each bucket begins; once the entries are in, where it ends.
    std::vector<quint32> next((byDay ? buckets : rank.size()) + 1, 0);
    for (const Place& place : places)
        ++next[bucketOf(place) + 1];
    for (size_t a = 1; a < next.size(); ++a)
        next[a] += next[a - 1];

    // Second pass: each entry written at its place.  Date texts repeat
    // across a ledger too: each distinct one is read once.
    std::vector<StatementEntry>& entries = list.entries;
    // Small pages: asked for large ones, a busy system spent longer
    // finding them than the whole statement takes with small ones.
    entries.resize(places.size());
    TextIds dateTexts;
    QByteArrayView lastDateText;
    quint32 lastDateIndex = 0;
    size_t collected = 0;
    for (JournalKind kind : kStatementJournals) {
        collectedRows(ledger.journal(kind).rows(), [&](size_t i, const JournalRow&,
                                                       const auto& cells) {
            if (progress && (collected & 0xfff) == 0)
                progress(static_cast<qint64>(collected));
            const Place& place = places[collected++];
            StatementEntry& entry = entries[next[bucketOf(place)]++];
            entry.journalIndex = static_cast<quint32>(kind);
            entry.row = static_cast<quint32>(i);
            entry.account = rank[place.group];
            entry.day = dayRank[place.day];

            const QByteArrayView dateText = cells[Col::Date];
            if (lastDateText.isNull() || dateText != lastDateText) {
                bool isNew = false;
                const int id = dateTexts.id(dateText, &isNew);
                if (isNew)
                    list.dates.push_back(parseDate(QString::fromUtf8(dateText)).value_or(QDate()));
                lastDateIndex = static_cast<quint32>(id);
                lastDateText = dateText;
            }
            entry.dateIndex = lastDateIndex;

            entry.debit = cellAmount(cells[Col::Debit]);
            entry.credit = cellAmount(cells[Col::Credit]);
            entry.bank = movesBank(kind, cells[Col::Jnl], cells[Col::Description]);
        });
    }
    places = {};
    if (!byDay) {
        for (size_t a = 0; a < rank.size(); ++a)
            std::stable_sort(
                entries.begin() + (a == 0 ? 0 : std::ptrdiff_t(next[a - 1])),
                entries.begin() + std::ptrdiff_t(next[a]),
                [](const StatementEntry& x, const StatementEntry& y) { return x.day < y.day; });
    }
    if (progress)
        progress(static_cast<qint64>(entries.size()));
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
