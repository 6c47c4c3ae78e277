#include "entry/ItemNameIndex.h"

#include "core/Journal.h"

#include <algorithm>

namespace vostan {

QString itemName(const QString& description)
{
    const qsizetype hyphen = description.indexOf(u'-');
    return hyphen < 0 ? description : description.left(hyphen);
}

// One item name: its folded key, the spelling met first in search order,
// and every row that carries it, in search order (list, then row).
struct ItemNameIndex::Entry {
    QString key;
    QString spelling;
    std::vector<std::pair<int, int>> rows;
};

ItemNameIndex::ItemNameIndex(QList<const JournalModel*> lists) : m_lists(std::move(lists))
{
    for (const JournalModel* list : m_lists)
        watch(list);
}

ItemNameIndex::~ItemNameIndex() = default;

void ItemNameIndex::watch(const JournalModel* list)
{
    const auto stale = [this] { m_stale = true; };
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this, list](const QModelIndex&, int first, int last) { appended(list, first, last); });
    connect(list, &QAbstractItemModel::rowsRemoved, this, stale);
    connect(list, &QAbstractItemModel::rowsMoved, this, stale);
    connect(list, &QAbstractItemModel::dataChanged, this, stale);
    connect(list, &QAbstractItemModel::layoutChanged, this, stale);
    connect(list, &QAbstractItemModel::modelReset, this, stale);
    connect(list, &QObject::destroyed, this, [this, list] {
        m_lists.removeAll(list);
        // The rows of a list that has gone are not held on to.
        std::vector<Entry>().swap(m_entries);
        m_stale = true;
    });
}

void ItemNameIndex::refresh()
{
    if (m_stale)
        build();
}

void ItemNameIndex::add(int list, int row, bool keepOrder)
{
    const QString name = itemName(m_lists.at(list)->row(row).cell(Col::Description));
    if (name.isEmpty())
        return;
    if (!keepOrder) {
        // Most rows repeat a spelling already met: no folding for them.
        if (auto same = m_spellings.constFind(name); same != m_spellings.constEnd()) {
            m_entries[*same].rows.emplace_back(list, row);
            return;
        }
    }
    const QString key = name.toCaseFolded();
    if (!keepOrder) {
        auto found = m_building.constFind(key);
        if (found != m_building.constEnd()) {
            m_spellings.insert(name, *found);
            m_entries[*found].rows.emplace_back(list, row);
            return;
        }
        m_spellings.insert(name, m_entries.size());
        m_building.insert(key, m_entries.size());
        m_entries.push_back(Entry{key, name, {{list, row}}});
        return;
    }
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), key,
                               [](const Entry& entry, const QString& k) { return entry.key < k; });
    if (at != m_entries.end() && at->key == key) {
        // Rows stay in search order: list by list, then row by row.
        const std::pair<int, int> place{list, row};
        at->rows.insert(std::upper_bound(at->rows.begin(), at->rows.end(), place), place);
        // The spelling is the one met first in search order.
        if (at->rows.front() == place)
            at->spelling = name;
        return;
    }
    m_entries.insert(at, Entry{key, name, {{list, row}}});
}

void ItemNameIndex::appended(const JournalModel* list, int first, int last)
{
    const int at = static_cast<int>(m_lists.indexOf(list));
    if (m_stale || at < 0 || first != m_indexed[static_cast<size_t>(at)]) {
        m_stale = true;
        return;
    }
    for (int row = first; row <= last; ++row)
        add(at, row, true);
    m_indexed[static_cast<size_t>(at)] = last + 1;
}

void ItemNameIndex::build()
{
    m_entries.clear();
    m_building.clear();
    m_spellings.clear();
    m_indexed.assign(static_cast<size_t>(m_lists.size()), 0);
    for (int list = 0; list < m_lists.size(); ++list) {
        const int count = m_lists.at(list)->rowCount();
        for (int row = 0; row < count; ++row)
            add(list, row, false);
        m_indexed[static_cast<size_t>(list)] = count;
    }
    m_building.clear();
    m_spellings.clear();
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.key < b.key; });
    m_stale = false;
}

QStringList ItemNameIndex::choices(const QString& typed)
{
    QStringList names;
    if (typed.isEmpty())
        return names;
    refresh();
    const QString folded = typed.toCaseFolded();
    const qsizetype hyphen = folded.indexOf(u'-');
    if (hyphen >= 0) {
        // Past the item name: only the name before the hyphen can match, and
        // only through a row whose whole description begins with the text.
        const QString key = folded.left(hyphen);
        const auto at =
            std::lower_bound(m_entries.begin(), m_entries.end(), key,
                             [](const Entry& entry, const QString& k) { return entry.key < k; });
        if (at == m_entries.end() || at->key != key)
            return names;
        for (const auto& [list, row] : at->rows) {
            const QString description = m_lists.at(list)->row(row).cell(Col::Description);
            if (description.startsWith(typed, Qt::CaseInsensitive)) {
                names.append(at->spelling);
                break;
            }
        }
        return names;
    }
    // A text without a hyphen begins a description exactly when it begins
    // the description's item name.
    auto at = std::lower_bound(m_entries.begin(), m_entries.end(), folded,
                               [](const Entry& entry, const QString& k) { return entry.key < k; });
    for (; at != m_entries.end() && at->key.startsWith(folded); ++at)
        names.append(at->spelling);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<ItemNameIndex::Posting> ItemNameIndex::lookUp(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    refresh();
    const QString key = name.toCaseFolded();
    const auto at =
        std::lower_bound(m_entries.begin(), m_entries.end(), key,
                         [](const Entry& entry, const QString& k) { return entry.key < k; });
    if (at == m_entries.end() || at->key != key)
        return std::nullopt;
    // Rows are in search order: the last row of the first list is wanted.
    const int firstList = at->rows.front().first;
    int bottom = at->rows.front().second;
    for (const auto& [list, row] : at->rows) {
        if (list != firstList)
            break;
        bottom = row;
    }
    const JournalRow& row = m_lists.at(firstList)->row(bottom);
    return Posting{row.cell(Col::Acct), row.cell(Col::Title)};
}

} // namespace vostan
