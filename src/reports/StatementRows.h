#pragma once
// The work list of the trial balance and the balance sheet: every dated row
// of the bank, sales, general, purchases and cash receipts journals (never
// the folios), ordered by account in the report order and by date within an
// account, with the cells the statements read taken out once.
#include "core/Journal.h"

#include "core/MemoryUse.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace vostan {

struct LedgerData;

// The journals a statement reports on, in the order they are collected.
constexpr std::array<JournalKind, 5> kStatementJournals{
    JournalKind::Cash, JournalKind::Sales, JournalKind::General, JournalKind::Purchases,
    JournalKind::Retail};

// One row of the work list, kept small: a statement of a million rows holds
// a million of them while it runs.  The list is made with every field
// written once, by the threads that read the rows, so that no field is set
// beforehand: a million entries cleared first cost the statement as long
// as writing them.
struct StatementEntry {
    double debit;
    double credit;
    int account; // index into StatementWorkList::accounts
    // The row's day in the order of the days the list holds (rows of one
    // hidden date key share it).
    quint32 day;
    // Index into StatementWorkList::dates: the row's date, invalid when its
    // text does not read as a date.
    quint32 dateIndex;
    quint32 row : 28; // the row's index in its journal
    quint32 journalIndex : 3;
    // The row moves money in or out of the bank (movesBank).
    quint32 bank : 1;

    JournalKind journal() const { return static_cast<JournalKind>(journalIndex); }
};

static_assert(std::is_trivially_default_constructible_v<StatementEntry>);

// What a statement writes for an account: its number and title as the
// account's first row in the period has them.
struct AccountLine {
    QString account;
    QString title;
};

struct StatementWorkList {
    // The distinct accounts in the order of the report texts (ignoring
    // letter case, which also makes one account of numbers that differ only
    // in case), each as its first collected row writes it.
    QStringList accounts;
    // Ordered by account, then by date; rows of one account and one day keep
    // the order of the journals and of their rows.
    std::vector<StatementEntry, UnsetAllocator<StatementEntry>> entries;
    // The distinct dates of the rows, as their texts read.
    std::vector<QDate> dates;
    const LedgerData* ledger = nullptr;

    const QString& accountOf(const StatementEntry& entry) const { return accounts[entry.account]; }
    const QDate& dateOf(const StatementEntry& entry) const { return dates[entry.dateIndex]; }
    size_t size() const { return entries.size(); }
    const StatementEntry& entry(size_t index) const { return entries[index]; }
    // For each of the dates, whether taken says it is in.
    std::vector<char> datesWhere(const std::function<bool(const QDate&)>& taken) const;
    const JournalRow& rowOf(const StatementEntry& entry) const;

    // The account line of the account whose first row in the period is
    // entry(first): of its rows of that day that the statement takes, the
    // one whose report text comes first in the report order.
    AccountLine accountLine(size_t first,
                            const std::function<bool(const StatementEntry&)>& taken) const;
};

// Account numbers and date texts are a few characters long: a plain
// multiplicative hash over their characters is all the statements' look-up
// tables need.
struct ShortTextHash {
    size_t operator()(const QString& text) const noexcept
    {
        size_t hash = 14695981039346656037ull;
        for (QChar c : text)
            hash = (hash ^ c.unicode()) * 1099511628211ull;
        return hash;
    }
};

// Account numbers as the statements group them: spellings that differ only
// in letter case are one account, written as the first spelling met.
class AccountGroups {
public:
    // The group of an account text; a new group keeps this spelling.
    int group(const QString& account);
    // Each group's spelling, in the order the groups were met.
    const QStringList& texts() const { return m_texts; }
    // Each group's place in the report order of the account texts.
    std::vector<int> ranks() const;

private:
    std::unordered_map<QString, int, ShortTextHash> m_spellings;
    std::unordered_map<QString, int, ShortTextHash> m_folded;
    QStringList m_texts;
};

// Rows of the five journals, empty dates included: the count a statement's
// progress window shows.
qint64 statementItemCount(const LedgerData& ledger);

// Collects and orders the work list.  progress, when given, is told the
// number of rows collected so far every few thousand rows, on the calling
// thread.  workers: how many threads read the rows; 0 leaves it to the
// ledger's size.  The list is the same whatever their number.
StatementWorkList collectStatementRows(const LedgerData& ledger,
                                       const std::function<void(qint64)>& progress = {},
                                       int workers = 0);

// An amount of a statement: the currency symbol followed by the value
// rounded to cents in "###,###,###,##0.00;(###,###,###,##0.00)".  A sum that
// only differs from zero by rounding reads 0.00, never (0.00).
QString statementAmount(double value, const QString& currency);

// The same for many values at once, in their order.  Long lists are
// formatted on a few worker threads that have all finished when it returns.
std::vector<QString> statementAmounts(const std::vector<double>& values, const QString& currency);

// An empty five-column statement line.
QStringList statementLine();

} // namespace vostan
