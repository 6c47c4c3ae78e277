#pragma once
// Plain rules over the rows of the two report windows: which report a
// transaction report window holds, total lines and row colours, the balance
// totals, and the text sizes of the lists.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace vostan {

// The rows of a report list: every cell is text.
using ReportRows = QList<QStringList>;

// A row's cell, empty when the row is shorter.
QString cellOf(const QStringList& row, int column);

// Which report the transaction report window holds, known from the title
// the filling report gave it (compared ignoring case).  The window keeps it
// when an export renames the window.
enum class ReportKind {
    Query,           // "Query" and any title no report below uses
    AccountDetail,   // "Account Detail"
    JobDetail,       // "Job Detail"
    Receivables,     // "Accounts Receivable"
    Payables,        // "Accounts Payable"
    InventoryVolume, // "Inventory Volume Detail"
};
ReportKind reportKindFromTitle(const QString& title);

// Columns of the transaction report that hold figures and are reduced to
// plain numbers by the copy: Debit and Credit, the job's difference, the
// running balance, or the inventory quantities and amounts.
QList<int> reportAmountColumns(ReportKind kind);
// Columns of the statement that hold figures: 2 to 4, except where the
// report writes a reference in column 2 (bank reconcilement, sales tax).
QList<int> statementAmountColumns(const QString& theReport);

// A total line of the transaction report: its column 1 contains "Totals
// for", "Total Debits" or "Totals:", ignoring case.
bool isReportTotalLine(const QString& description);

// Background of a transaction report row: stripes by index, green for a
// total line; rows past the last (rowCount) keep the stripes.
QColor reportRowColor(int row, int rowCount, const QString& description);
inline const QColor kStripeColor(242, 234, 211);
inline const QColor kTotalColor(205, 245, 205);

// A statement cell is drawn red when it begins with "(".
bool isNegativeCell(const QString& text);

// `cashTotal` and `jobTotal`: debits minus credits (credits minus debits)
// over every row, reading columns 4 and 5 with the plain numeric conversion
// (a row with column 4 filled counts only column 4), written as the currency
// symbol and "##,###,##0.00;(##,###,##0.00)".
QString cashTotalText(const ReportRows& rows, const QString& currency);
QString jobTotalText(const ReportRows& rows, const QString& currency);

// The text size a list opens with: the default, or field 4 of the main
// window's settings record (plain numeric conversion, fraction dropped).
// rowHeight 0 means the list's automatic height.
struct ListTextSize {
    int size = 0;
    int rowHeight = 0;
};
ListTextSize openingTextSize(const QString& windowSettings, int defaultSize);
// The row height for a text size set by the arrows: n + n / 2, fraction
// dropped.
int arrowRowHeight(int size);

} // namespace vostan
