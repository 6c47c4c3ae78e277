#pragma once
// The volume reports of the price list: the quantity summary per product or
// per account, the inventory volume per customer or vendor, and the two
// look-ups they share (the month of a report period, the party of a
// reference).  All of them read the journals held in memory.
#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>

namespace vostan {

class JournalModel;

// `whatMonth`: 1 to 12 for "Jan" ... "Dec" (case ignored), else 0.
int whatMonth(const QString& period);

// The period a report counts: "All", or a month of any year, or with
// "Cumulative (YTD)" every day up to the end of that month of the report
// year (the ledger's selected year, never the computer's).
struct ReportPeriod {
    int month = 0; // 0: every row with a valid date
    bool cumulative = false;
    int year = 0;
    static ReportPeriod from(const QString& period, bool cumulative, int reportYear);
    bool counts(const QString& dateText) const;
};

// `whoseInvoice`: the description of the first row of the reference posted
// to receivables in Sales, else to receivables or cash on hand in Retail,
// else to payables in Purchases; "empty?" when none has a description.
QString whoseInvoice(const QString& reference, const JournalModel& sales,
                     const JournalModel& retail, const JournalModel& purchases,
                     const QString& invoiceAccts, const QString& purchaseAccts);

// whoseInvoice for many references at once: each journal is read once and
// every answer is the one whoseInvoice gives.  With a journal named, the
// party of an item line of that journal: only that journal's own entry of
// the reference is asked (an invoice and a purchase may share a number).
class PartyLookup {
public:
    enum Stage { SalesStage = 0, RetailStage = 1, PurchasesStage = 2, AnyStage = 3 };
    PartyLookup(const JournalModel& sales, const JournalModel& retail,
                const JournalModel& purchases, const QString& invoiceAccts,
                const QString& purchaseAccts);
    QString operator()(const QString& reference, Stage stage = AnyStage) const;

private:
    // Per stage: the description of the first passing row of each reference.
    // Keyed by the reference's case folding in UTF-8.
    std::array<std::unordered_map<std::string, QString>, 3> m_first;
};

// The inventory volume rows (seven cells: source, description, account,
// quantity sold, quantity purchased, income, cost), grouped per party and
// product with a totals row per party and an empty row between parties.
// `party` names the customer or vendor of a reference in the journal of
// the item line.  Sums are kept unrounded and rounded only as shown.
QList<QStringList>
inventoryVolumeRows(const JournalModel& sales, const JournalModel& retail,
                    const JournalModel& purchases, const ReportPeriod& period,
                    const std::function<QString(const QString&, PartyLookup::Stage)>& party);

} // namespace vostan
