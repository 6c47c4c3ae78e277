#pragma once
// The sales tax report as plain logic: the period chosen in its dialog, the
// rows posted to the sales-tax-payable account gathered from the invoices,
// purchases, cash receipts and general journals, the tax collected and tax
// paid sections grouped by description, and the summary with the net of
// the two.  The statement window only shows what this returns.
#include "reports/ReportRows.h"
#include "reports/UnreadDates.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

namespace vostan {

struct LedgerData;

inline const QString kSalesTaxHeadings = QStringLiteral("Date\tTransaction\tReference\tSale\tTax");

// The period of one report.  timePeriod is the dialog's choice: "All",
// "Jan" ... "Dec", "Qtr 1" ... "Qtr 4" or "Dates".
struct TaxPeriod {
    QString timePeriod;
    int taxYear = 0;
    int taxMonth = 0;
    QString periodName;
    std::array<QString, 3> quarterMonths;
    QDate rangeStart;
    QDate rangeEnd;

    bool isAll() const;
    bool isDates() const;
    // 1 to 4 for a quarter, else 0.
    int quarter() const;
};
// The period of the dialog's choice: the year is the leading whole number
// of the year label's text; the two date texts count only for "Dates".
TaxPeriod taxPeriod(const QString& timePeriod, const QString& yearText, const QString& startText,
                    const QString& endText);
// Whether a row's date is gathered: a date range takes its own dates,
// whatever their year; every other period the dates of the report year.
bool gathersDate(const TaxPeriod& period, const QDate& date);
// Whether a gathered row lies in the period.
bool inTaxPeriod(const TaxPeriod& period, const QDate& date);
// The caption of the statement window.
QString salesTaxCaption(const TaxPeriod& period);

// The sales-tax-payable account: field 6 of the invoice accounts record.
QString taxAccountOf(const QString& invoiceAccounts);

// `TaxRow`: description, seconds, reference, date, account, debit, credit,
// journal word, title, taxable sales, job, cleared mark.  Rows whose debit
// cell is empty are tax collected, the others tax paid.
// The rows of the four journals whose dates do not read are gathered on
// the same walk, as unreadDates finds them.
struct TaxRows {
    QStringList collected;
    QStringList paid;
    std::vector<UnreadDate> unread;
};
TaxRows selectTaxRows(const LedgerData& ledger, const QString& taxAccount, const TaxPeriod& period);

// The report's lines: the summary, then the tax collected section and the
// tax paid section, each left out when it has no row.
ReportRows salesTaxLines(TaxRows rows, const TaxPeriod& period, bool detail,
                         const QString& currency);

} // namespace vostan
