#pragma once
// Hours on jobs: the quantities of the item lines posted to one labor
// revenue account, totalled per item and then per description.  On labor
// lines the description names the employee and the quantity counts hours.
#include "core/Journal.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vostan {

class DateTexts;

// The query of the "Query" dialog: the account compared with the rows'
// account cells (ignoring case), and the date range when it is ticked.
// Without the range every date is taken.
struct JobHoursQuery {
    QString account;
    bool rangeOn = false;
    QDate from;
    QDate to;
};

// Whether a journal row belongs to the query.  A row whose date does not
// read as a date is outside every range.  A walk over many rows passes one
// reader of their dates, so that each distinct date text is read once.
bool jobHoursSelects(const JournalRow& row, const JobHoursQuery& query, DateTexts* dates = nullptr);

// One item of the tally: a description at one unit price (invoices, folios,
// cash sales) or at one unit cost (purchases).
struct JobProduct {
    QString description;
    QString price; // the last sales-side line's price text
    QString cost;  // the last purchase line's price text
    double sold = 0;
    double purchased = 0;
    QString account; // the last line's account
};

// One row of the report: a description with its sold and purchased totals
// as "####0.0#" texts and its account number as a "####0" text.
struct JobHoursLine {
    QString name;
    QString sold;
    QString purchased;
    QString account;
};

class JobHoursTally {
public:
    // Records an item line: its description cell ("Ann-8-40": description,
    // quantity, unit price joined by "-"), account and journal word.  The
    // last two fields are the quantity and the price, so a description may
    // hold hyphens itself ("Mary-Ann-8-40").  A line without a positive
    // price is passed over.
    void aProduct(const QString& item, const QString& account, const QString& journalWord);
    const std::vector<JobProduct>& products() const { return m_products; }
    // The totals per description (names equal but for case fold into one),
    // in order of name.  Quantities are summed as they stand and rounded
    // only when written.  An empty description is not shown.
    std::vector<JobHoursLine> summary() const;

private:
    std::vector<JobProduct> m_products;
};

// The whole run over the journals given (invoices, folios, purchases).
std::vector<JobHoursLine> jobHours(const std::vector<const std::vector<JournalRow>*>& journals,
                                   const JobHoursQuery& query);

} // namespace vostan
