/*
 * Computes the quarterly payroll tax report from the payroll journal and lays out its lines for
 * paper and the clipboard. quarterlyReport goes through the journal twice: once for the quarter's
 * totals and the employee lines, then for the year's wages, which decide how much of the quarter
 * is still taxable. The monthly federal liabilities begin in the first pass and gain FICA and
 * Medicare taxes after the second, so the summary is written last. quarterlyPages and
 * quarterlyCopyText work from lines alone and depend on the order and blank separators set here.
 */
#include "payroll/QuarterlyReport.h"

#include "books/AmountCells.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "payroll/FixedPoint.h"
#include "reports/ReportExport.h"

#include <QHash>
#include <array>
#include <cmath>

namespace vostan {
namespace {

// The two amount masks differ only in the number of optional digits. The rate mask has three
// decimals, so 0.03125 appears as 0.031 although the tax is computed from the full rate.
constexpr auto kNine = u"#########0.00";
constexpr auto kTen = u"##########0.00";
constexpr auto kRate = u"#0.000";

// Fields are counted from 1, so the field appended to a ten-field record is read with n = 11.
double prefsField(const QString& payPrefs, int n)
{
    return plainValue(field(payPrefs, n, kTab));
}

// A double added to a fixed-point sum: the sum taken as a double, the
// result brought back to four decimals.
void addTo(Currency& sum, double value)
{
    sum = Currency::fromDouble(sum.toDouble() + value);
}

struct EmployeeLine {
    QString name;
    QString ssn;
    QString hours;
    QString wages;
};

// The running Hours and Wages of an employee line are its two-decimal
// texts: each addition is rounded to cents (three rows of 7.333 hours are
// 21.99).
QString addedText(const QString& cell, double value)
{
    return formatMask(plainValue(cell) + value, kNine);
}

// The first employee whose name matches wins, so two employees with the same name both get the
// first one's number. Without a match the result is empty and the line is still reported.
QString ssnOf(const QList<QStringList>& employees, const QString& name)
{
    for (const QStringList& employee : employees) {
        if (sameText(employee.value(0), name))
            return employee.value(4);
    }
    return QString();
}

// The arrays are indexed by month within the quarter, 0 to 2. federal takes withheld income tax
// less the earned income credit, and later the FICA and Medicare taxes; state takes withholding
// alone.
struct Liabilities {
    Currency totalWages, federalWithheld, stateWithheld, eicTotal;
    std::array<Currency, 3> federal{};
    std::array<Currency, 3> state{};
};

// These must be spelled exactly as in kSummaryCaptions, since the lookup compares whole strings; a
// caption changed in one list only loses its empty line on the printout.
const QStringList kSpacedCaptions = {
    QStringLiteral("Total Wages"),
    QStringLiteral("Federal Income Tax Withheld"),
    QStringLiteral("Total FICA and Medicare Taxes"),
    QStringLiteral("Total Federal Tax Liability"),
    QStringLiteral("Total Federal Liability for the Quarter"),
    QStringLiteral("State Income Tax Withheld"),
};

// Captions are picked by position, the months as 8 + m and 12 + m, so inserting or moving an entry
// means adjusting the indexes in quarterlyReport.
const QStringList kSummaryCaptions = {
    QStringLiteral("Total Wages"),
    QStringLiteral("Federal Income Tax Withheld"),
    QStringLiteral("FICA Wages and Tax"),
    QStringLiteral("Medicare Wages and Tax"),
    QStringLiteral("Total FICA and Medicare Taxes"),
    QStringLiteral("Total Taxes"),
    QStringLiteral("Advanced Earned Income Credit"),
    QStringLiteral("Total Federal Tax Liability"),
    QStringLiteral("First Month's Federal Liability"),
    QStringLiteral("Second Month's Federal Liability"),
    QStringLiteral("Third Month's Federal Liability"),
    QStringLiteral("Total Federal Liability for the Quarter"),
    QStringLiteral("First Month's State/Local Liability"),
    QStringLiteral("Second Month's State/Local Liability"),
    QStringLiteral("Third Month's State/Local Liability"),
    QStringLiteral("State Income Tax Withheld"),
    QStringLiteral("SUTA Wages and Tax"),
    QStringLiteral("FUTA Wages and Tax"),
};

} // namespace

QString upgradedPayPrefs(const QString& payPrefs)
{
    // The result has eleven fields, so a second call leaves it unchanged.
    if (fieldCount(payPrefs, kTab) == 10)
        return payPrefs + kTab + field(payPrefs, 3, kTab);
    return payPrefs;
}

bool isSpacedSummaryCaption(const QString& caption)
{
    return kSpacedCaptions.contains(caption);
}

QuarterlyReport quarterlyReport(int quarter, int year, const PayrollRows& payJnl,
                                const QList<QStringList>& employees, const QString& payPrefs)
{
    const QString quarterNumber = QString::number(quarter);
    // Both month bounds are inclusive: quarter 3 gives 9 and 7, July to September.
    const int lastMonth = quarter * 3;
    const int firstMonth = lastMonth - 2;
    // Percentages become factors covering employer and employee together. FICA has a field for
    // each side, so 6.2 and 6.2 give 0.124; Medicare has one field that is doubled, so 1.45 gives
    // 0.029.
    const double ficaRate = (prefsField(payPrefs, 11) + prefsField(payPrefs, 3)) / 100;
    const double medicareRate = 2 * (prefsField(payPrefs, 5) / 100);

    QuarterlyReport report;
    report.ReportName = QStringLiteral("Payroll Quarterly Report for Quarter ") + quarterNumber;
    report.TheReport = QStringLiteral("Quarterly-Qtr") + quarterNumber;

    // The quarter's totals and monthly liabilities, and each row filed under
    // its employee.
    Liabilities sums;
    QList<EmployeeLine> people;
    // Holds positions in people rather than pointers, because appending to that list can move its
    // elements.
    QHash<QString, qsizetype> lineOf; // by name, letter case ignored
    DateTexts dates;                  // each distinct pay date read once
    for (qsizetype rowAt = 0; rowAt < payJnl.size(); ++rowAt) {
        const PayrollRows::Cells row = payJnl.cellsOf(rowAt);
        const std::optional<QDate> date = dates.day(row.value(0));
        if (!date || date->year() != year || date->month() < firstMonth ||
            date->month() > lastMonth)
            continue;
        const int month = date->month() - firstMonth;
        const double federal = cellAmount(row.value(5));
        const double state = cellAmount(row.value(7));
        const double eic = cellAmount(row.value(10));
        addTo(sums.totalWages, cellAmount(row.value(4)));
        addTo(sums.federalWithheld, federal);
        // The credit lowers the month's liability: 500 withheld with a credit of 40 adds 460 here.
        // federalWithheld keeps the full 500, and the credit comes off the printed total
        // separately.
        addTo(sums.federal[month], federal - eic);
        addTo(sums.stateWithheld, state);
        addTo(sums.state[month], state);
        addTo(sums.eicTotal, eic);

        const QString name = row.value(1).toString();
        const double hours = cellAmount(row.value(13)) + cellAmount(row.value(15));
        const double gross = cellAmount(row.value(4));
        const auto line = lineOf.constFind(name.toCaseFolded());
        if (line != lineOf.constEnd()) {
            EmployeeLine& person = people[*line];
            person.hours = addedText(person.hours, hours);
            person.wages = addedText(person.wages, gross);
        } else {
            // The line keeps the spelling of the employee's first row in the quarter; later rows
            // that differ only in letter case are added to it.
            lineOf.insert(name.toCaseFolded(), people.size());
            people << EmployeeLine{name, ssnOf(employees, name), formatMask(hours, kNine),
                                   formatMask(gross, kNine)};
        }
    }

    // Each employee's taxable wages against the year's wage bases, and the
    // FICA and Medicare taxes of both sides in the month the wages were paid.
    const double ficaBase = prefsField(payPrefs, 4);
    const double futaBase = prefsField(payPrefs, 7);
    const double sutaBase = prefsField(payPrefs, 9);
    // ytd includes the quarter itself. With a base of 10000, ytd 12000 and quarter wages 5000, the
    // excess is 2000 and 3000 stays taxable. With ytd 16000 the base was used up before the
    // quarter began, and the negative difference becomes 0.
    const auto taxable = [](Currency ytd, Currency quarterWages, double base) {
        const double excess = ytd.toDouble() - base;
        double amount = excess > 0 ? quarterWages.toDouble() - excess : quarterWages.toDouble();
        if (amount < 0)
            amount = 0;
        return Currency::fromDouble(amount);
    };
    // The rows of the year up to the quarter's end, their dates read once.
    QHash<QString, QList<std::pair<qsizetype, QDate>>> yearRows;
    for (qsizetype i = 0; i < payJnl.size(); ++i) {
        const std::optional<QDate> date = dates.day(payJnl.cellView(i, 0));
        // There is no lower month bound because wages of earlier quarters use up the yearly bases.
        // Later months must stay out, or they would reduce this quarter's taxable wages.
        if (date && date->year() == year && date->month() <= lastMonth)
            yearRows[payJnl.cell(i, 1).toCaseFolded()] << std::pair{i, *date};
    }
    Currency medicareWagesTotal, ficaWagesTotal, futaWagesTotal, sutaWagesTotal;
    for (const EmployeeLine& person : people) {
        Currency ficaYtd, futaYtd, futaQuarter;
        std::array<Currency, 3> ficaMonth{};
        for (const auto& [rowIndex, payDate] : yearRows.value(person.name.toCaseFolded())) {
            const PayrollRows::Cells row = payJnl.cellsOf(rowIndex);
            const QDate* date = &payDate;
            const double gross = cellAmount(row.value(4));
            const bool inQuarter = date->month() >= firstMonth;
            const QStringView family = row.value(25);
            // Cell 25 decides which taxes a row counts for: an empty cell counts for FICA,
            // Medicare and unemployment, "18" for none of them, and any other value for FICA and
            // Medicare only.
            if (!sameText(family, u"18")) {
                addTo(ficaYtd, gross);
                if (inQuarter)
                    addTo(ficaMonth[date->month() - firstMonth], gross);
            }
            if (family.isEmpty()) {
                addTo(futaYtd, gross);
                if (inQuarter)
                    addTo(futaQuarter, gross);
            }
        }
        const Currency ficaQuarter = ficaMonth[0] + ficaMonth[1] + ficaMonth[2];
        // Medicare takes the quarter's wages whole, with no wage base, unlike the three amounts
        // below.
        medicareWagesTotal += ficaQuarter;
        const Currency ficaTaxable = taxable(ficaYtd, ficaQuarter, ficaBase);
        const Currency futaTaxable = taxable(futaYtd, futaQuarter, futaBase);
        const Currency sutaTaxable = taxable(futaYtd, futaQuarter, sutaBase);

        ficaWagesTotal += ficaTaxable;
        for (int m = 0; m < 3; ++m)
            addTo(sums.federal[m], ficaMonth[m].toDouble() * medicareRate);
        // Taxable FICA wages are dealt out to the months in order, so the earliest months fill
        // first. With 3000 taxable and 2000 paid in each month, the shares are 2000, 1000 and 0,
        // which add up to the taxable amount again.
        Currency remaining = ficaTaxable;
        for (int m = 0; m < 3; ++m) {
            const Currency share = ficaMonth[m].units < remaining.units ? ficaMonth[m] : remaining;
            remaining = remaining - share;
            addTo(sums.federal[m], share.toDouble() * ficaRate);
        }
        futaWagesTotal += futaTaxable;
        sutaWagesTotal += sutaTaxable;
    }

    // The unemployment rates keep every digit of their percentages (3.125 %
    // is 0.03125), so the taxes on them come out to the cent.
    const double futaRate = prefsField(payPrefs, 6) / 100;
    const double sutaRate = prefsField(payPrefs, 8) / 100;

    QList<QStringList>& lines = report.lines;
    // Four empty cells. The first such line puts the employee lines at row 1, which employeeLines
    // relies on; the later ones separate blocks and print as rules.
    const QStringList blank(4);
    lines << blank;
    for (const EmployeeLine& person : people)
        lines << QStringList{person.name, person.ssn, person.hours, person.wages};
    report.employeeLines = static_cast<int>(people.size());

    const auto amountLine = [&](const QString& caption, double value, QStringView mask) {
        lines << QStringList{caption, QString(), QString(), formatMask(value, mask)};
    };
    // Tax lines reuse the employee columns: wages go under "SSN", the rate under "Hours" and the
    // tax under "Wages".
    const auto taxLine = [&](const QString& caption, Currency wages, double rate, double tax) {
        lines << QStringList{caption, formatMask(wages.toDouble(), kNine), formatMask(rate, kRate),
                             formatMask(tax, kNine)};
    };
    Currency taxTotal;
    lines << blank;
    amountLine(kSummaryCaptions[0], sums.totalWages.toDouble(), kTen);
    amountLine(kSummaryCaptions[1], sums.federalWithheld.toDouble(), kTen);
    taxLine(kSummaryCaptions[2], ficaWagesTotal, ficaRate, ficaWagesTotal.toDouble() * ficaRate);
    // Adds the tax as printed, already rounded to cents, so the total agrees with the lines above
    // it: 100.004 and 50.004 make 150.00, not 150.01.
    addTo(taxTotal, plainValue(lines.last()[3]));
    taxLine(kSummaryCaptions[3], medicareWagesTotal, medicareRate,
            medicareWagesTotal.toDouble() * medicareRate);
    addTo(taxTotal, plainValue(lines.last()[3]));
    amountLine(kSummaryCaptions[4], taxTotal.toDouble(), kTen);
    // taxTotal keeps running through the next lines: withheld income tax is added here and the
    // credit subtracted below, and each amount line prints the stage reached, so the order
    // matters.
    taxTotal += sums.federalWithheld;
    amountLine(kSummaryCaptions[5], taxTotal.toDouble(), kTen);
    // The credit is passed as a negative so that the mask's second section shows it in
    // parentheses.
    amountLine(kSummaryCaptions[6], -sums.eicTotal.toDouble(), u"##########0.00;(##########0.00)");
    taxTotal = taxTotal - sums.eicTotal;
    lines << blank;
    amountLine(kSummaryCaptions[7], taxTotal.toDouble(), kTen);
    lines << blank;
    for (int m = 0; m < 3; ++m)
        amountLine(kSummaryCaptions[8 + m], sums.federal[m].toDouble(), kNine);
    lines << blank;
    // Summed from the monthly amounts, which carry four decimals, and not from taxTotal, whose
    // FICA and Medicare parts were rounded to cents.
    amountLine(kSummaryCaptions[11],
               (sums.federal[0] + sums.federal[1] + sums.federal[2]).toDouble(), kNine);
    lines << blank;
    for (int m = 0; m < 3; ++m)
        amountLine(kSummaryCaptions[12 + m], sums.state[m].toDouble(), kTen);
    lines << blank;
    amountLine(kSummaryCaptions[15], sums.stateWithheld.toDouble(), kTen);
    lines << blank;
    taxLine(kSummaryCaptions[16], sutaWagesTotal, sutaRate,
            Currency::fromDouble(sutaWagesTotal.toDouble() * sutaRate).toDouble());
    taxLine(kSummaryCaptions[17], futaWagesTotal, futaRate,
            Currency::fromDouble(futaWagesTotal.toDouble() * futaRate).toDouble());
    return report;
}

PrintDocument quarterlyPages(const QuarterlyPrint& input, const PageMetrics& metrics)
{
    PrintDocument document;
    document.fontName = QStringLiteral("Times");
    document.fontSize = 12;
    const double left = metrics.pageLeft + 36;
    const double top = metrics.pageTop + 36;
    // Lines that would pass the foot of the printable area go on a new page
    // under the heading again.
    const double bottom = metrics.printableHeight - 36;
    double y = 0;
    // Dropping the fraction first keeps fractions of a unit from building up down the page.
    const auto advance = [&] { y = std::floor(y) + metrics.lineHeight; };
    const auto text = [&](const QString& s, double x) {
        document.pages.back().items.push_back(
            PrintItem{PrintItem::Kind::Text, x, y, 0, 0, 0, s, {}});
    };
    // Right-aligns s and returns the edge actually reached. The start is cut to a whole unit, so
    // with end 300 and a width of 20.5 the text starts at 279 and ends at 299.5.
    const auto ending = [&](const QString& s, double end) {
        const double x = std::trunc(end - metrics.textWidth(s));
        text(s, x);
        return x + metrics.textWidth(s);
    };
    const auto rule = [&] {
        document.pages.back().items.push_back(
            PrintItem{PrintItem::Kind::Rule, left, y, 540, 0, 0, {}, {}});
    };
    // Has to run before any other drawing, since text and rule write to the last page and the
    // document starts with none.
    const auto heading = [&] {
        document.pages.emplace_back();
        y = std::trunc(top + metrics.lineHeight);
        text(input.entity, left);
        advance();
        text(input.caption, left);
        y += 3;
        rule();
        advance();
        advance();
        text(QStringLiteral("Employee"), left);
        const double ssnEnd = ending(QStringLiteral("SSN"), left + 300);
        const double hoursEnd = ending(QStringLiteral("Hours"), ssnEnd + 100);
        ending(QStringLiteral("Earnings"), hoursEnd + 80);
    };
    heading();
    for (const QStringList& line : input.lines) {
        const bool blank = std::all_of(line.begin(), line.end(),
                                       [](const QString& cell) { return cell.isEmpty(); });
        // A blank line becomes a rule just below the last text and takes no text line of its own.
        if (blank) {
            y += 3;
            rule();
            continue;
        }
        // Uses the same sum as advance(), so the page changes before a line would pass the foot.
        if (std::floor(y) + metrics.lineHeight > bottom)
            heading();
        advance();
        text(line.value(0), left);
        // SSN ends 20 units further right than in the heading, but the next step is 20 shorter, so
        // Hours ends near left + 400 in both.
        const double ssnEnd = ending(line.value(1), left + 320);
        const double hoursEnd = ending(line.value(2), ssnEnd + 80);
        ending(line.value(3), hoursEnd + 80);
        if (isSpacedSummaryCaption(line.value(0)))
            advance();
    }
    return document;
}

QString quarterlyCopyText(const QList<QStringList>& lines, int employeeLines)
{
    QStringList out;
    for (int row = 0; row < lines.size(); ++row) {
        const QStringList& line = lines[row];
        const bool employee = row >= 1 && row <= employeeLines;
        QStringList cells{line.value(0)};
        // The report's lines hold four cells; value() returns an empty string for column 4, so
        // five cells are joined for each line.
        for (int column = 1; column <= 4; ++column) {
            const QString cell = line.value(column);
            // Only an employee's number bypasses the amount formatting; on tax lines the same
            // column holds wages. A missing number is copied as one space.
            if (employee && column == 1)
                cells << (cell.isEmpty() ? QStringLiteral(" ") : cell);
            else
                cells << reportFixedFormat(cell, QString());
        }
        out << cells.join(u'\t');
    }
    return out.join(u'\r');
}

} // namespace vostan
