#include "exchange/JournalImport.h"

#include "books/ChartModel.h"
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/Text.h"
#include "sales/RememberedDescriptions.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace vostan {

namespace {

// Accounts are matched ignoring case, as the lists match them; a folded
// text is their key.
QString keyOf(QStringView text)
{
    return text.toString().toCaseFolded();
}

// The accounts the rows use that the chart lacks, each once with the title
// of its first row, in the order the rows bring them.  Each distinct account
// text is looked at once: a million rows use a few dozen accounts.
QList<ChartRow> missingAccounts(const QList<ChartRow>& chart, const LineImport& import)
{
    QSet<QString> known;
    for (const ChartRow& row : chart)
        known.insert(keyOf(row.account));
    QSet<QByteArrayView> seen; // the rows' own bytes, alive while import is
    QList<ChartRow> missing;
    for (const std::vector<JournalRow>& journal : import.rows) {
        for (const JournalRow& row : journal) {
            const QByteArrayView text = row.utf8Cell(Col::Acct);
            if (seen.contains(text))
                continue;
            seen.insert(text);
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

// The remembered descriptions found by their text before the first TAB,
// ignoring case: an open-addressed table of indexes into the array, hashed
// over the folded characters, so that no folded copy of each description
// is made (an import may bring a million of them).
class DescriptionIndex {
public:
    explicit DescriptionIndex(const QStringList& array) : m_array(array), m_slots(16) {}

    static QStringView keyOf(const QString& pair)
    {
        return QStringView(pair).left(pair.indexOf(kTab));
    }

    // The index of the element with that key, or -1.
    qsizetype find(QStringView key) const
    {
        const quint32 hash = hashOf(key);
        for (size_t i = hash & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[i];
            if (slot.at < 0)
                return -1;
            if (slot.hash == hash && sameFolded(keyOf(m_array.at(slot.at)), key))
                return slot.at;
        }
    }
    // Adds the element at `at`, whose key find() did not find.  The table
    // stays at most half full.
    void insert(qsizetype at)
    {
        if (2 * (m_count + 1) > m_slots.size()) {
            std::vector<Slot> held(m_slots.size() * 2);
            held.swap(m_slots);
            for (const Slot& slot : held) {
                if (slot.at >= 0)
                    place(slot);
            }
        }
        place({hashOf(keyOf(m_array.at(at))), static_cast<qint32>(at)});
        ++m_count;
    }

private:
    struct Slot {
        quint32 hash = 0;
        qint32 at = -1;
    };

    void place(Slot slot)
    {
        size_t i = slot.hash & (m_slots.size() - 1);
        while (m_slots[i].at >= 0)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = slot;
    }

    // The case-folded code point at i, which it steps past.
    static char32_t foldedAt(QStringView text, qsizetype& i)
    {
        char32_t c = text[i++].unicode();
        if (c < 0x80)
            return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
        if (QChar::isHighSurrogate(c) && i < text.size() && text[i].isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[i++].unicode());
        return QChar::toCaseFolded(c);
    }
    static bool sameFolded(QStringView a, QStringView b)
    {
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < a.size() && j < b.size()) {
            if (foldedAt(a, i) != foldedAt(b, j))
                return false;
        }
        return i == a.size() && j == b.size();
    }
    static quint32 hashOf(QStringView key)
    {
        quint32 hash = 2166136261u;
        for (qsizetype i = 0; i < key.size();) {
            hash ^= foldedAt(key, i);
            hash *= 16777619u;
        }
        return hash ^ (hash >> 15);
    }

    const QStringList& m_array;
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

// Each description is remembered once: a later row of the same description
// replaces the element that holds it.
void rememberBankDescriptions(QStringList& descriptionArray, const std::vector<JournalRow>& bank)
{
    if (bank.empty())
        return;
    DescriptionIndex index(descriptionArray);
    for (qsizetype i = 0; i < descriptionArray.size(); ++i) {
        const QString& entry = descriptionArray.at(i);
        const QStringView key = DescriptionIndex::keyOf(entry);
        if (!entry.isEmpty() && index.find(key) < 0)
            index.insert(i);
    }
    // The pair and element of the description and account bytes met so far
    // (the first few thousand): most rows repeat a description, and need no
    // text made.
    struct Seen {
        QString pair;
        qsizetype at;
    };
    QHash<std::pair<QByteArrayView, QByteArrayView>, Seen> seen;
    constexpr qsizetype kMostSeen = 4096;
    for (const JournalRow& row : bank) {
        const std::pair bytes{row.utf8Cell(Col::Description), row.utf8Cell(Col::Acct)};
        if (const auto known = seen.constFind(bytes); known != seen.constEnd()) {
            descriptionArray[known->at] = known->pair;
            continue;
        }
        QString pair = aDescription(row.cell(Col::Description), row.cell(Col::Acct));
        qsizetype at = index.find(DescriptionIndex::keyOf(pair));
        if (at >= 0) {
            descriptionArray[at] = pair;
        } else {
            at = descriptionArray.size();
            descriptionArray.append(pair);
            index.insert(at);
        }
        if (seen.size() < kMostSeen)
            seen.insert(bytes, {std::move(pair), at});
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
    // One transaction: an import that fails part way leaves the books as
    // they were.  The chart is changed through its model, which every
    // window reads the chart from.
    LedgerTransaction books(data);
    for (const ChartRow& account : missingAccounts(data.chart().rows(), import))
        books.appendAccount(account);
    books.editRecord(&LedgerData::descriptionArray, [&import](QStringList& descriptions) {
        rememberBankDescriptions(descriptions, import.journal(JournalKind::Cash));
    });
    for (JournalKind kind : kJournalKinds)
        books.appendRows(kind, std::move(import.journal(kind)));
    books.commit();
    // A completed import is a change of the ledger, even one of no rows.
    data.markChanged();
}

} // namespace vostan
