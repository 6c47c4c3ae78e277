#include "reports/StatementRows.h"

#include "books/AmountCells.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Parallel.h"
#include "core/Text.h"
#include "core/TextIds.h"
#include "ledger/JournalSorts.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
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

namespace {

// A stretch of one journal's rows.
struct Span {
    JournalKind kind;
    size_t begin;
    size_t end;
};

// One worker's share of the rows of the five journals, taken in their
// collecting order, and what the passes learn of it.  Numbers "of the
// share" count the texts and days in the order the share met them.
struct Share {
    std::vector<Span> spans;
    // First pass: each dated row's account text and day, as numbers of the
    // share.
    struct Place {
        quint32 account;
        quint32 day;
    };
    std::vector<Place> places;
    TextIds accounts;         // the share's account texts
    std::vector<qint64> days; // the share's date keys
    TextIds dates;            // the share's date texts, for the joined table
    // Once every share is read: the statement's rank of each of the share's
    // accounts, and the order of each of its days among all days.
    std::vector<quint32> accountRank;
    std::vector<quint32> dayRank;
};

// Calls each row of the share with a date, with its index and cells.
template <typename Take>
void forDatedRows(const LedgerData& ledger, const Share& share, Take&& take)
{
    for (const Span& span : share.spans) {
        const std::vector<JournalRow>& rows = ledger.journal(span.kind).rows();
        for (size_t i = span.begin; i < span.end; ++i) {
            std::array<QByteArrayView, Col::Jnl + 1> cells;
            rows[i].utf8Cells(cells);
            if (!cells[Col::Date].isEmpty())
                take(span.kind, i, rows[i], cells);
        }
    }
}

// First pass over a share: each dated row's account and day, and the
// distinct texts and days.  The lines of one entry share their date and
// often their account: the row before is checked before the tables.
void readPlaces(const LedgerData& ledger, Share& share)
{
    std::unordered_map<qint64, quint32> dayOfSeconds;
    QByteArrayView lastAccount;
    quint32 lastAccountId = 0;
    qint64 lastSeconds = 0;
    quint32 lastDay = 0;
    QByteArrayView lastDate;
    forDatedRows(ledger, share, [&](JournalKind, size_t, const JournalRow& row, const auto& cells) {
        const bool first = share.places.empty();
        const qint64 seconds = row.seconds();
        if (first || seconds != lastSeconds) {
            const auto found =
                dayOfSeconds.try_emplace(seconds, static_cast<quint32>(share.days.size()));
            if (found.second)
                share.days.push_back(seconds);
            lastDay = found.first->second;
            lastSeconds = seconds;
        }
        const QByteArrayView account = cells[Col::Acct];
        if (first || account != lastAccount) {
            lastAccount = account;
            lastAccountId = static_cast<quint32>(share.accounts.id(account));
        }
        const QByteArrayView date = cells[Col::Date];
        if (first || date != lastDate) {
            lastDate = date;
            share.dates.id(date);
        }
        share.places.push_back({lastAccountId, lastDay});
    });
}

// How many workers collect a statement of this many rows: several for a
// large ledger, so that the statement takes a fraction of the time one
// processor needs; one for the everyday ledger, where threads cost more
// than they save.
size_t workersFor(qint64 rows, int asked)
{
    if (asked > 0)
        return static_cast<size_t>(std::min<qint64>(asked, std::max<qint64>(rows, 1)));
    return workerCount(static_cast<size_t>(rows), 64 * 1024);
}

} // namespace

StatementWorkList collectStatementRows(const LedgerData& ledger,
                                       const std::function<void(qint64)>& progress, int workers)
{
    StatementWorkList list;
    list.ledger = &ledger;
    // An entry keeps its row's index in 28 bits: far more rows than any
    // journal that fits in memory.
    for (JournalKind kind : kStatementJournals) {
        if (ledger.journal(kind).rows().size() >= (size_t(1) << 28))
            throw std::length_error("a journal too long for a statement");
    }

    // The rows, one journal after another, cut into equal shares.
    const qint64 total = statementItemCount(ledger);
    std::vector<Share> shares(workersFor(total, workers));
    {
        const auto perShare = static_cast<size_t>(total) / shares.size() + 1;
        size_t share = 0;
        // The last share takes whatever the others leave.
        const auto roomOf = [&](size_t at) {
            return at + 1 < shares.size() ? perShare : std::numeric_limits<size_t>::max();
        };
        size_t room = roomOf(0);
        for (JournalKind kind : kStatementJournals) {
            const size_t rows = ledger.journal(kind).rows().size();
            for (size_t begin = 0; begin < rows;) {
                const size_t end = begin + std::min(rows - begin, room);
                shares[share].spans.push_back({kind, begin, end});
                room -= end - begin;
                begin = end;
                if (room == 0)
                    room = roomOf(++share);
            }
        }
    }

    // First pass: each dated row's account and day.  The statement's one
    // large block, the entries, is then filled once, each entry written
    // straight to its place in the statement's order: no second list of
    // the rows is made and moved.
    onWorkers(shares.size(), [&](size_t at) {
        Share& share = shares[at];
        size_t rows = 0;
        for (const Span& span : share.spans)
            rows += span.end - span.begin;
        share.places.reserve(rows);
        readPlaces(ledger, share);
    });

    // The shares' texts and days joined, in the order the rows have them:
    // account texts repeat across a ledger, and each distinct one is read
    // once; so is each distinct date text.
    AccountGroups groups;
    TextIds accountTexts;
    std::vector<int> groupOfText;
    std::unordered_map<qint64, quint32> dayOfSeconds;
    std::vector<qint64> days;
    TextIds dateTexts;
    std::vector<std::vector<int>> groupOf(shares.size());
    std::vector<std::vector<quint32>> dayOf(shares.size());
    size_t placeCount = 0;
    for (size_t at = 0; at < shares.size(); ++at) {
        Share& share = shares[at];
        placeCount += share.places.size();
        for (int id = 0; id < share.accounts.count(); ++id) {
            const QByteArray& text = share.accounts.text(id);
            bool isNew = false;
            const int known = accountTexts.id(text, &isNew);
            if (isNew)
                groupOfText.push_back(groups.group(QString::fromUtf8(text)));
            groupOf[at].push_back(groupOfText[static_cast<size_t>(known)]);
        }
        for (const qint64 seconds : share.days) {
            const auto found = dayOfSeconds.try_emplace(seconds, static_cast<quint32>(days.size()));
            if (found.second)
                days.push_back(seconds);
            dayOf[at].push_back(found.first->second);
        }
        for (int id = 0; id < share.dates.count(); ++id) {
            const QByteArray& text = share.dates.text(id);
            bool isNew = false;
            dateTexts.id(text, &isNew);
            if (isNew)
                list.dates.push_back(parseDate(QString::fromUtf8(text)).value_or(QDate()));
        }
        // The joined tables serve every share from here on.
        share.accounts = TextIds();
        share.dates = TextIds();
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
    for (size_t at = 0; at < shares.size(); ++at) {
        for (const int group : groupOf[at])
            shares[at].accountRank.push_back(
                static_cast<quint32>(rank[static_cast<size_t>(group)]));
        for (const quint32 day : dayOf[at])
            shares[at].dayRank.push_back(dayRank[day]);
    }

    // Ordered by account, then date, rows of one account and day in their
    // collecting order: the entries are counted out by account and day, in
    // that order.  A ledger spans a few thousand days, so that the pairs of
    // an account and a day are fewer than its rows; where they are not,
    // each account's entries are counted out and then put in date order
    // with a stable sort of their own.
    const size_t buckets = rank.size() * days.size();
    const bool byDay = buckets <= 2 * placeCount + 1024;
    const size_t bucketCount = byDay ? buckets : rank.size();
    // Shares that follow one another form groups, each group counting its
    // own entries of every bucket; a group's entries of a bucket then follow
    // those of the groups before it.  Each group has a worker, as many
    // groups as the counts fit in the memory the entries' places take.
    const size_t groupCount = std::clamp<size_t>(
        (placeCount + 1024) / std::max<size_t>(bucketCount, 1), 1, shares.size());
    const auto sharesOf = [&](size_t group) {
        return std::pair(group * shares.size() / groupCount,
                         (group + 1) * shares.size() / groupCount);
    };
    std::vector<std::vector<quint32>> next(groupCount, std::vector<quint32>(bucketCount, 0));
    const auto bucketOf = [&](const Share& share, const Share::Place& place) {
        const size_t account = share.accountRank[place.account];
        return byDay ? account * days.size() + share.dayRank[place.day] : account;
    };
    onWorkers(groupCount, [&](size_t group) {
        const auto [first, end] = sharesOf(group);
        for (size_t s = first; s < end; ++s) {
            for (const Share::Place& place : shares[s].places)
                ++next[group][bucketOf(shares[s], place)];
        }
    });
    // Where each account's entries end, for the date sort.
    std::vector<quint32> accountEnd(byDay ? 0 : rank.size());
    {
        quint32 at = 0;
        for (size_t bucket = 0; bucket < bucketCount; ++bucket) {
            for (std::vector<quint32>& counted : next) {
                const quint32 count = counted[bucket];
                counted[bucket] = at;
                at += count;
            }
            if (!byDay)
                accountEnd[bucket] = at;
        }
    }

    // Second pass: each entry written at its place.
    auto& entries = list.entries;
    // Small pages: asked for large ones, a busy system spent longer
    // finding them than the whole statement takes with small ones.
    entries.resize(placeCount);
    std::atomic<qint64> written = 0;
    const auto writeEntries = [&](Share& share, std::vector<quint32>& at, bool reports) {
        QByteArrayView lastDateText;
        quint32 lastDateIndex = 0;
        size_t collected = 0;
        forDatedRows(ledger, share,
                     [&](JournalKind kind, size_t i, const JournalRow&, const auto& cells) {
                         if ((collected & 0xfff) == 0 && collected != 0) {
                             const qint64 done = written.fetch_add(0x1000) + 0x1000;
                             if (reports && progress)
                                 progress(done);
                         }
                         const Share::Place& place = share.places[collected++];
                         StatementEntry& entry = entries[at[bucketOf(share, place)]++];
                         entry.journalIndex = static_cast<quint32>(kind);
                         entry.row = static_cast<quint32>(i);
                         entry.account = static_cast<int>(share.accountRank[place.account]);
                         entry.day = share.dayRank[place.day];

                         const QByteArrayView dateText = cells[Col::Date];
                         if (lastDateText.isNull() || dateText != lastDateText) {
                             lastDateIndex = static_cast<quint32>(dateTexts.find(dateText));
                             lastDateText = dateText;
                         }
                         entry.dateIndex = lastDateIndex;

                         entry.debit = cellAmount(cells[Col::Debit]);
                         entry.credit = cellAmount(cells[Col::Credit]);
                         entry.bank = movesBank(kind, cells[Col::Jnl], cells[Col::Description]);
                     });
        share.places = {};
    };
    if (progress)
        progress(0);
    onWorkers(groupCount, [&](size_t group) {
        const auto [first, end] = sharesOf(group);
        for (size_t s = first; s < end; ++s)
            writeEntries(shares[s], next[group], group == 0);
    });
    if (!byDay) {
        for (size_t a = 0; a < rank.size(); ++a)
            std::stable_sort(
                entries.begin() + (a == 0 ? 0 : std::ptrdiff_t(accountEnd[a - 1])),
                entries.begin() + std::ptrdiff_t(accountEnd[a]),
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
