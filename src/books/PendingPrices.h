#pragma once
// The price list changes the open ledger has waiting: postings, deletions
// and imports record them here, and the save makes them in the ledger
// file's price list (sales/PriceListUpdate.h).
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vostan {

class JournalRow;
struct ItemDescription;

// The side of the price list a journal word counts on: "Purchases" the
// bought side (Cost, Pchs), "Sales", "Cash" and "Folios" the sold side
// (Price, Sold), ignoring case; no side for any other word.
enum class PriceListSide { Sold = 0, Bought = 1 };
std::optional<PriceListSide> priceListSide(const QString& journalWord);

// Only a description whose unit price is a number above 0 is the item row
// of a product; `item` is the description read.
bool isPricedItemRow(const QString& description, ItemDescription& item);

// The quantity mask of the price list's Sold and Pchs columns.
inline constexpr char16_t kPriceListQuantityMask[] = u"####0.0#";

// The price list changes of the open ledger since it was last saved or
// opened, in the order they were made.  Postings and imports record them
// here; the save applies them in its transaction; a ledger reverted, closed
// without saving or replaced by another drops them with the rest of its
// unsaved work.
class PendingPrices {
public:
    void aProduct(const QString& description, const QString& account, const QString& journalWord);
    void deleteProduct(const QString& description, const QString& account,
                       const QString& journalWord);
    // Imported rows, cut to the seven columns of the table.
    void insertRows(const QList<QStringList>& rows);
    // The table is to be rebuilt: whatever it holds is dropped first.
    void emptyTable();
    // The rebuild from posted rows (description, account, journal word):
    // the table emptied, then each row counted as aProduct counts it, in
    // their order.  The rows are counted here, so that the save writes each
    // product once, as those aProduct changes would leave it.
    void rebuildFrom(const std::vector<const JournalRow*>& rows);

    bool isEmpty() const { return m_changes.empty(); }
    size_t size() const { return m_changes.size(); }
    void clear()
    {
        m_changes.clear();
        m_counted.clear();
    }

    enum class Kind { Add, Remove, Insert, Empty, Counted };
    struct Change {
        Kind kind;
        QStringList texts;  // description, account, journal word; or the row
        size_t counted = 0; // a counted product: its place in m_counted
    };
    // A product of a rebuild: description, price or cost, count and
    // account, UTF-8, one after the other, each ending at its `ends`.
    struct Counted {
        bool bought;
        std::string text;
        std::array<size_t, 4> ends;
    };
    // The changes in the order they were made, for the save to make them.
    const std::vector<Change>& changes() const { return m_changes; }
    const Counted& counted(const Change& change) const { return m_counted[change.counted]; }

private:
    std::vector<Change> m_changes;
    std::vector<Counted> m_counted;
};

} // namespace vostan
