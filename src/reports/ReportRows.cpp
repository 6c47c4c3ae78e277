/*
 * Derives what the report lists need from their text rows: which columns hold figures, how a row
 * is coloured, what the balance comes to and how large the text opens. The functions work from
 * their arguments and keep no state here, so no order of calls is needed. One totals-line test
 * both colours a row and keeps it out of the sum, so a change to its wording moves both.
 */
#include "reports/ReportRows.h"

#include "books/AmountCells.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/WindowSettings.h"

namespace vostan {

QString cellOf(const QStringList& row, int column)
{
    // Rows may be ragged, so a negative column or one past the end reads as empty text.
    return column >= 0 && column < row.size() ? row[column] : QString();
}

ReportKind reportKindFromTitle(const QString& title)
{
    if (sameText(title, u"Account Detail"))
        return ReportKind::AccountDetail;
    if (sameText(title, u"Job Detail"))
        return ReportKind::JobDetail;
    if (sameText(title, u"Accounts Receivable"))
        return ReportKind::Receivables;
    if (sameText(title, u"Accounts Payable"))
        return ReportKind::Payables;
    if (sameText(title, u"Inventory Volume Detail"))
        return ReportKind::InventoryVolume;
    return ReportKind::Query;
}

QList<int> reportAmountColumns(ReportKind kind)
{
    switch (kind) {
    case ReportKind::JobDetail:
        return {4, 5, 7};
    case ReportKind::Receivables:
    case ReportKind::Payables:
        return {4, 5, 6};
    case ReportKind::InventoryVolume:
        return {3, 4, 5, 6};
    case ReportKind::Query:
    case ReportKind::AccountDetail:
        break;
    }
    // Query and AccountDetail arrive here by their break, as would a new kind given no case.
    return {4, 5};
}

QList<int> statementAmountColumns(const QString& theReport)
{
    if (sameText(theReport, u"Bank Reconcilement") || sameText(theReport, u"Sales Tax Report"))
        return {3, 4};
    return {2, 3, 4};
}

bool isReportTotalLine(const QString& description)
{
    return description.contains(u"Totals for", Qt::CaseInsensitive) ||
           description.contains(u"Total Debits", Qt::CaseInsensitive) ||
           description.contains(u"Totals:", Qt::CaseInsensitive);
}

QColor reportRowColor(int row, int rowCount, const QString& description)
{
    // With rowCount 3, a totals text in row 2 turns green; row 3 is past the end and, being odd,
    // white.
    if (row < rowCount && isReportTotalLine(description))
        return kTotalColor;
    return row % 2 == 0 ? kStripeColor : QColor(255, 255, 255);
}

bool isNegativeCell(const QString& text)
{
    return text.startsWith(u'(');
}

namespace {

double debitsLessCredits(const ReportRows& rows)
{
    double sum = 0;
    for (const QStringList& row : rows) {
        // A totals line repeats the figures of the rows above it.
        if (isReportTotalLine(cellOf(row, 1)))
            continue;
        const QString debit = cellOf(row, 4);
        // A debit of 100, then a row with an empty debit and a credit of 30, give 100 - 30 = 70.
        if (!debit.isEmpty())
            sum += cellAmount(debit);
        else
            sum -= cellAmount(cellOf(row, 5));
    }
    return sum;
}

QString balanceText(double sum, const QString& currency)
{
    return formatTotal(sum, currency);
}

} // namespace

QString cashTotalText(const ReportRows& rows, const QString& currency)
{
    return balanceText(debitsLessCredits(rows), currency);
}

QString jobTotalText(const ReportRows& rows, const QString& currency)
{
    // The shared sum with its sign turned: 70 becomes -70.
    return balanceText(-debitsLessCredits(rows), currency);
}

ListTextSize openingTextSize(const QString& windowSettings, int defaultSize)
{
    if (windowSettings.isEmpty())
        return {defaultSize, 0};
    const int size = windowSettingsTextSize(windowSettings);
    return {size, listRowHeight(size)};
}

int arrowRowHeight(int size)
{
    return formListRowHeight(size);
}

} // namespace vostan
