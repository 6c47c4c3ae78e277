#pragma once
// The price summary's computation: the tallies of the item lines of the
// Sales, Retail, Folios and Purchases journals (one per item and unit price
// on the sale side, per item and unit cost on the purchase side), the
// period a run selects its rows by, and the report lines merged from the
// tallies, per item or per account.
#include "books/LedgerData.h"
#include "sales/PriceSummaryStats.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vostan {

// The tallies: productList starts with one empty entry and takes one
// `ProductTally` (item, price, cost, Sold, Pur, account joined by TAB) per
// item and price or cost after it, in order of first appearance.
class ProductTallies {
public:
    ProductTallies();
    ~ProductTallies();
    ProductTallies(ProductTallies&&) noexcept;
    ProductTallies& operator=(ProductTallies&&) noexcept;

    // Adds one journal row: its description (an item description), its
    // account and its journal word.  Rows without a unit price above 0 are
    // no item lines and are ignored.
    void aProduct(const QString& description, const QString& account, const QString& journal);
    // The same for the cells' UTF-8 bytes, as a journal row keeps them.
    void aProductUtf8(QByteArrayView description, QByteArrayView account, QByteArrayView journal);

    // Room for the tallies of about `rows` rows.
    void reserve(size_t rows);

    // The tallies' texts, made when first asked for.
    const QStringList& productList() const;
    // productList in ascending text order.
    QStringList sortedProductList() const;

    // The tallies are kept as numbers and made texts only for productList.
    struct Tally;

private:
    friend QStringList summaryLines(const ProductTallies& tallies, bool byAccount);
    // The tallies in productList's text order, as places in m_tallies;
    // nothing when their texts need to be made to be put in order.
    const std::optional<std::vector<size_t>>& textOrder() const;
    // The tallies' texts, UTF-8, one after the other.
    void joinTexts() const;
    QString textOf(size_t at) const;
    struct Joined {
        std::string texts;
        std::vector<std::pair<size_t, size_t>> spans; // start and size
    };

    std::vector<Tally> m_tallies;
    // Where each tally stands, by side, folded item and price or cost, so
    // that a large journal is tallied in one pass: open addressing, each
    // slot 0 or a place in m_tallies plus 1.
    std::vector<quint32> m_slots;
    std::string m_key;
    size_t place(const std::string& identity);
    void rehash(size_t slotCount);
    mutable std::optional<QStringList> m_productList;
    mutable std::optional<Joined> m_joined;
    mutable bool m_orderKnown = false;
    mutable std::optional<std::vector<size_t>> m_order;
};

// Tallies the selected rows of the four journals, in the order Sales,
// Retail, Folios, Purchases; folio rows only when their mark is set.
ProductTallies tallyJournals(const LedgerData& ledger, const ReportPeriod& period);

// The report lines (`SummaryEntry`, TAB-separated) merged from the tallies,
// after the initial empty entry and sorted: by account key, Sold, Pur; by
// product item, Sold, Pur, account key.
QStringList summaryLines(const QStringList& productList, bool byAccount);
// The same lines from the tallies as numbers, without their texts.
QStringList summaryLines(const ProductTallies& tallies, bool byAccount);

// One row of the Price Summary list: "Account/Product", "Sold", "Pur", "+/-".
struct SummaryRow {
    QString label;
    QString sold;
    QString pur;
    QString key;
    bool operator==(const SummaryRow&) const = default;
};

// The title of an account of the chart (whole number, case ignored); empty
// when the chart has none.
QString acctLookup(const QList<ChartRow>& chart, const QString& account);

// The rows the report shows for its lines: by account the account's title
// as the label and no key column.
QList<SummaryRow> summaryRows(const QStringList& productSummary, bool byAccount,
                              const QList<ChartRow>& chart);

} // namespace vostan
