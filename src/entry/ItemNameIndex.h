#pragma once
// The item names of the posted journals, indexed once for the description
// completion of the item line dialogs.  An item name is a row's description
// up to its first hyphen.  Completion lists the names of the rows whose
// description begins with the typed text; the look-up finds the bottom-most
// row of an item name in the first list that has one.  The index follows
// its journal lists: any change to them (a posting, a sort, a new ledger)
// has it rebuilt on its next use.
#include "books/JournalModel.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vostan {

// The item name of a description: the text before its first hyphen.
QString itemName(const QString& description);

class ItemNameIndex : public QObject {
    Q_OBJECT
public:
    // The lists in search order.
    explicit ItemNameIndex(QList<const JournalModel*> lists);
    ~ItemNameIndex() override;

    // The distinct item names (the first spelling met, in list order) of the
    // rows whose description begins with the text, case ignored; sorted, none
    // empty.  An empty text lists nothing.
    QStringList choices(const QString& typed);

    struct Posting {
        QString account;
        QString title;
    };
    // The Acct and Title of the bottom-most row named so in the first list,
    // in search order, that has one; nullopt when none does or the text is
    // empty.
    std::optional<Posting> lookUp(const QString& name);

    // The lists still indexed (a list that has gone drops out).
    const QList<const JournalModel*>& lists() const { return m_lists; }

    // Builds the index now when it is out of date.
    void refresh();

private:
    struct Entry;
    void build();
    void watch(const JournalModel* list);
    // Rows posted at the bottom of a list join the index without a rebuild.
    void appended(const JournalModel* list, int first, int last);
    void add(int list, int row, bool keepOrder);

    QList<const JournalModel*> m_lists;
    std::vector<Entry> m_entries; // sorted by folded name
    bool m_stale = true;
    // Rows indexed per list; a list that grew past it has rows to add.
    std::vector<int> m_indexed;
    // Name to entry while a build collects the rows.
    QHash<QString, size_t> m_building;
    QHash<QString, size_t> m_spellings;
};

} // namespace vostan
