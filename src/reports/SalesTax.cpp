/*
 * Turns journal rows posted to one account into the lines of a tax report. taxPeriod fixes the
 * period; selectTaxRows walks four journals and keeps matching rows as tab-separated texts, split
 * into collected and paid; salesTaxLines passes both lists to writeSection, which narrows them to
 * the period, groups them by description and returns the sums for the summary. The column order
 * chosen in selectTaxRows is the one writeSection reads by number, so the two must change
 * together.
 */
#include "reports/SalesTax.h"

#include "books/AmountCells.h"
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/JournalSorts.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace vostan {
namespace {

QString monthName(int month)
{
    return QLocale::c().standaloneMonthName(month, QLocale::LongFormat);
}

QString amountText(double value, const QString& currency)
{
    return formatTotal(value, currency);
}

// One of the two listing sections.
struct SectionStyle {
    QString heading;       // "Tax Collected On Sales:"
    int leadingBlanks;     // blank rows before the heading
    // Counts from 1 in the row text built by selectTaxRows, so it must follow that column order.
    int taxField;          // 7 (credit) or 6 (debit)
    bool formattedDetail;  // detail amounts as amount texts
    QString groupCaption;  // "Sales for "
    QString totalCaption;  // "Total Taxable Sales & Tax for "
    bool blankBeforeTotal; // the blank row before the total even with no group
};

// Sums over the rows inside the period. The arrays split the same amounts by a month's place in
// its quarter, which salesTaxLines prints only when the period is a quarter.
struct SectionSums {
    double total = 0;
    double tax = 0;
    std::array<double, 3> months{};
    std::array<double, 3> monthTax{};
};

// Sorts taxRows in place and appends to out. An empty list adds no lines and gives zero sums. A
// list with no row in the period still gets its heading and total when detail is on. Without
// detail only the group lines are written, and the totals reach the reader through the summary.
SectionSums writeSection(QStringList& taxRows, const SectionStyle& style, const TaxPeriod& period,
                         bool detail, const QString& currency, ReportRows& out)
{
    SectionSums sums;
    if (taxRows.isEmpty())
        return sums;
    // The loop compares a row only with the group before it, so rows of one description must be
    // neighbours; otherwise one description would get several subtotals.
    sortReportTexts(taxRows);
    // The returned pointer must be used before the next append, which may move the rows in memory.
    const auto append = [&out] {
        out.append(QStringList(5));
        return &out.last();
    };
    if (detail) {
        for (int i = 0; i < style.leadingBlanks; ++i)
            append();
        (*append())[1] = style.heading;
        *append() = QStringList{"Date", "Transaction", "Reference", "Amount", "Tax"};
    }

    // A group is open from the first row in the period on; rows without a
    // description form a group of their own like any other description.
    bool groupOpen = false;
    QString groupName;
    double groupAmount = 0;
    double groupTax = 0;
    // Resets the amounts but leaves groupName to the caller, since the caption needs the old name
    // until this has run.
    const auto closeGroup = [&] {
        QStringList* row = append();
        (*row)[1] = style.groupCaption + groupName;
        (*row)[3] = amountText(groupAmount, currency);
        (*row)[4] = amountText(groupTax, currency);
        if (detail)
            append();
        groupAmount = groupTax = 0;
    };

    DateTexts dates;
    for (const QString& text : taxRows) {
        // The row's fields are found once, as views into its text.
        std::array<QStringView, 12> fields{};
        qsizetype start = 0;
        // For "Desk<tab>40<tab>17" the starts are 0, 5 and 8, giving "Desk", "40" and "17"; the
        // last field runs to the end of the text. Fields beyond the end stay empty views. The
        // views point into text, so the list must not change inside this loop.
        for (size_t f = 0; f < fields.size(); ++f) {
            const qsizetype tab = text.indexOf(kTab, start);
            fields[f] = QStringView(text).sliced(start, (tab < 0 ? text.size() : tab) - start);
            if (tab < 0)
                break;
            start = tab + 1;
        }
        const auto fieldOf = [&fields](int n) { return fields[static_cast<size_t>(n - 1)]; };
        const QStringView dateText = fieldOf(4);
        const std::optional<QDate> date = dates.day(dateText);
        // Month and quarter reports receive rows of the whole year, so the real narrowing happens
        // here, before a row can open a group or reach a sum.
        if (!date || !inTaxPeriod(period, *date))
            continue;
        const QStringView description = fieldOf(1);
        if (groupOpen && !sameText(groupName, description))
            closeGroup();
        groupOpen = true;
        // Where sameText accepts a different spelling, the group goes on but takes the newer one,
        // so the subtotal carries the spelling of the group's last row.
        if (groupName != description)
            groupName = description.toString();
        const QStringView amountField = fieldOf(10);
        const QStringView taxFieldText = fieldOf(style.taxField);
        const double amount = cellAmount(amountField);
        const double tax = cellAmount(taxFieldText);
        // The printed cells may be the journal's own text, but the sums below use the parsed
        // numbers in both styles.
        if (detail) {
            QStringList* row = append();
            (*row)[0] = dateText.toString();
            (*row)[1] = groupName;
            (*row)[2] = fieldOf(3).toString();
            (*row)[3] =
                style.formattedDetail ? amountText(amount, currency) : amountField.toString();
            (*row)[4] = style.formattedDetail ? amountText(tax, currency) : taxFieldText.toString();
        }
        sums.total += amount;
        groupAmount += amount;
        sums.tax += tax;
        groupTax += tax;
        // The month's place in its quarter: April gives (4 - 1) % 3 = 0 and June gives (6 - 1) % 3
        // = 2.
        const size_t bucket = size_t((date->month() - 1) % 3);
        sums.months[bucket] += amount;
        sums.monthTax[bucket] += tax;
    }
    // No later row closes the last group, so it is written here. It differs from closeGroup in its
    // blank row: with blankBeforeTotal set, that row is left to the block below, which keeps it to
    // one.
    if (groupOpen) {
        QStringList* row = append();
        (*row)[1] = style.groupCaption + groupName;
        (*row)[3] = amountText(groupAmount, currency);
        (*row)[4] = amountText(groupTax, currency);
        if (detail && !style.blankBeforeTotal)
            append();
    }
    if (detail) {
        if (style.blankBeforeTotal)
            append();
        QStringList* total = append();
        (*total)[1] = style.totalCaption + period.periodName;
        (*total)[3] = amountText(sums.total, currency);
        (*total)[4] = amountText(sums.tax, currency);
    }
    return sums;
}

} // namespace

bool TaxPeriod::isAll() const
{
    return sameText(timePeriod, u"All");
}

bool TaxPeriod::isDates() const
{
    return sameText(timePeriod, u"Dates");
}

int TaxPeriod::quarter() const
{
    for (int q = 1; q <= 4; ++q)
        if (sameText(timePeriod, QStringLiteral("Qtr %1").arg(q)))
            return q;
    return 0;
}

// A choice that matches no known period leaves periodName empty and taxMonth 0.
TaxPeriod taxPeriod(const QString& timePeriod, const QString& yearText, const QString& startText,
                    const QString& endText)
{
    TaxPeriod period;
    period.timePeriod = timePeriod;
    const double year = std::trunc(plainValue(yearText));
    // The bound keeps the conversion to int within range, as converting a double that does not fit
    // is undefined. A year of 2024.9 becomes 2024; a million or more, or not-a-number, becomes 0,
    // which salesTax treats as no year.
    period.taxYear = std::abs(year) < 1e6 ? int(year) : 0;
    for (int month = 1; month <= 12; ++month) {
        // The C locale gives English names such as "Jan" whatever the user's language, matching
        // the texts in the dialog's month list.
        if (sameText(timePeriod, QLocale::c().standaloneMonthName(month, QLocale::ShortFormat))) {
            period.taxMonth = month;
            period.periodName = monthName(month);
        }
    }
    if (const int q = period.quarter()) {
        period.periodName = QStringLiteral("Quarter %1").arg(q);
        // For quarter 3 the first name is month 3 * (3 - 1) + 0 + 1 = 7, July. These names stay
        // empty for other periods, and salesTaxLines relies on that to leave out the month rows.
        for (int i = 0; i < 3; ++i)
            period.quarterMonths[size_t(i)] = monthName(3 * (q - 1) + i + 1);
    }
    if (period.isDates()) {
        // A text that does not read becomes an invalid date, and inTaxPeriod then accepts no row.
        period.rangeStart = parseDate(startText).value_or(QDate());
        period.rangeEnd = parseDate(endText).value_or(QDate());
        period.periodName =
            QStringLiteral("Transactions between ") + startText + QStringLiteral(" and ") + endText;
    }
    return period;
}

// The coarse filter used while walking the journals; for a month or quarter it lets the whole year
// through.
bool gathersDate(const TaxPeriod& period, const QDate& date)
{
    if (period.isDates())
        return inTaxPeriod(period, date);
    return date.year() == period.taxYear;
}

// The "All" and quarter branches do not look at the year, so they depend on gathersDate having
// kept just the report year. A date range includes both its ends.
bool inTaxPeriod(const TaxPeriod& period, const QDate& date)
{
    if (period.isAll())
        return true;
    // August gives (8 - 1) / 3 + 1 = 3 in whole-number division.
    if (const int q = period.quarter())
        return (date.month() - 1) / 3 + 1 == q;
    if (period.isDates())
        return period.rangeStart.isValid() && period.rangeEnd.isValid() &&
               period.rangeStart <= date && date <= period.rangeEnd;
    return date.month() == period.taxMonth && date.year() == period.taxYear;
}

QString salesTaxCaption(const TaxPeriod& period)
{
    if (period.isAll())
        return QStringLiteral("Sales Tax Report: Year to Date ") + QString::number(period.taxYear);
    if (period.isDates())
        return QStringLiteral("Sales Tax Report:  ") + period.periodName;
    return QStringLiteral("Sales Tax Report:  ") + period.periodName + u' ' +
           QString::number(period.taxYear);
}

QString taxAccountOf(const QString& invoiceAccounts)
{
    return field(invoiceAccounts, 6, kTab);
}

// The date is read before the account is compared, so unread lists rows of these journals whatever
// account they are posted to. Rows with an empty date are passed over without being listed.
TaxRows selectTaxRows(const LedgerData& ledger, const QString& taxAccount, const TaxPeriod& period)
{
    TaxRows rows;
    static const int columns[] = {Col::Description, Col::Seconds,      Col::Ref,      Col::Date,
                                  Col::Acct,        Col::Debit,        Col::Credit,   Col::Jnl,
                                  Col::Title,       Col::TaxableSales, Col::JobNumber};
    // Each distinct date text is read once; rows in date order share their
    // date text with the row before, which is compared first.
    DateTexts dates;
    // A view into the previous row's cell, not a copy, so the ledger must not change during the
    // walk.
    QByteArrayView lastText;
    std::optional<QDate> lastDate;
    for (JournalKind kind :
         {JournalKind::Sales, JournalKind::Purchases, JournalKind::Retail, JournalKind::General}) {
        const std::vector<JournalRow>& journal = ledger.journal(kind).rows();
        for (size_t i = 0; i < journal.size(); ++i) {
            const JournalRow& row = journal[i];
            const QByteArrayView dateText = row.utf8Cell(Col::Date);
            if (lastText.isNull() || dateText != lastText) {
                lastText = dateText;
                lastDate = dates.day(dateText);
            }
            // A row whose date does not read as a date lies in no period.
            if (!lastDate) {
                if (!dateText.isEmpty())
                    rows.unread.push_back({kind, static_cast<int>(i), QString::fromUtf8(dateText),
                                           row.cell(Col::Ref), QString()});
                continue;
            }
            if (!sameTextUtf8(row.utf8Cell(Col::Acct), taxAccount) ||
                !gathersDate(period, *lastDate))
                continue;
            QString text;
            // The 11 must equal the number of entries in columns.
            row.appendCells(text, columns, 11, kTab);
            text += row.mark() ? QStringLiteral("true") : QStringLiteral("false");
            // The side is the row's own debit cell, whatever its other cells
            // hold.
            (row.cell(Col::Debit).isEmpty() ? rows.collected : rows.paid).append(text);
        }
    }
    return rows;
}

// Takes the rows by value because writeSection sorts them in place; a caller that is done with
// them can move them in.
ReportRows salesTaxLines(TaxRows rows, const TaxPeriod& period, bool detail,
                         const QString& currency)
{
    // The values go by position: heading, blank rows, tax field, formatted detail, group caption,
    // total caption, blank before total.
    const SectionStyle collectedStyle{QStringLiteral("Tax Collected On Sales:"),
                                      0,
                                      7,
                                      true,
                                      QStringLiteral("Sales for "),
                                      QStringLiteral("Total Taxable Sales & Tax for "),
                                      true};
    const SectionStyle paidStyle{QStringLiteral("Tax Paid On Purchases:"),
                                 2,
                                 6,
                                 false,
                                 QStringLiteral("Purchases for "),
                                 QStringLiteral("Total Taxable Purchases & Tax for "),
                                 false};
    // The sections are computed first because the summary needs their sums, though it stands above
    // them in the result.
    ReportRows sections;
    const SectionSums sales =
        writeSection(rows.collected, collectedStyle, period, detail, currency, sections);
    const SectionSums purchases =
        writeSection(rows.paid, paidStyle, period, detail, currency, sections);

    // The summary, built from its last row upward as rows inserted on top.
    ReportRows summary;
    // New rows go on top, so index 0 is the row being filled and the code below reads from the
    // bottom of the summary upward.
    const auto insert = [&summary](int count) {
        for (int i = 0; i < count; ++i)
            summary.prepend(QStringList(5));
    };
    const auto write = [&summary](int column, const QString& text) { summary[0][column] = text; };
    const auto amounts = [&](double amount, double tax) {
        write(3, amountText(amount, currency));
        write(4, amountText(tax, currency));
    };
    // Writes the third month first, so the months read downward in calendar order. lastInsertsTwo
    // leaves a blank row above the purchases' first month and a fresh row for "Total Sales:". For
    // sales no row is added, so "Summary" shares the first month's row.
    const auto monthRows = [&](const SectionSums& sums, bool lastInsertsTwo) {
        for (int i = 2; i >= 0; --i) {
            const QString& name = period.quarterMonths[size_t(i)];
            if (name.isEmpty())
                continue;
            write(2, name);
            amounts(sums.months[size_t(i)], sums.monthTax[size_t(i)]);
            if (i > 0)
                insert(1);
            else if (lastInsertsTwo)
                insert(2);
        }
    };

    // One row to write in, with two blank rows left between the summary and the sections.
    insert(3);
    // Asks for gathered rows, not rows in the period: a purchase in March still brings these
    // lines, with zero sums, into the April report of that year.
    if (!rows.paid.isEmpty()) {
        write(1, QStringLiteral("Net Transactions and Tax:"));
        // Tax collected of 80 and tax paid of 30 give a net tax of 50.
        amounts(sales.total - purchases.total, sales.tax - purchases.tax);
        insert(2);
        write(1, QStringLiteral("Total Purchases:"));
        amounts(purchases.total, purchases.tax);
        insert(1);
        monthRows(purchases, true);
    }
    write(1, QStringLiteral("Total Sales:"));
    amounts(sales.total, sales.tax);
    insert(1);
    monthRows(sales, false);
    write(0, QStringLiteral("Summary"));
    return summary + sections;
}

} // namespace vostan
