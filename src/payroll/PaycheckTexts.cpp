/*
 * Prepares the content and placement of a printed paycheck. scanPayroll finds the pay entry and
 * adds up the year; paycheckTexts turns that journal row and those sums into label texts, and
 * paycheckPlaces supplies the matching positions. Texts and places share one index: 0 to 3 for the
 * check face, 4 to 18 for the upper stub, 19 to 33 for the lower. A label of several lines is one
 * string joined by carriage returns, so captions and amounts pair up only by their order within
 * neighbouring labels.
 */
#include "payroll/PaycheckTexts.h"

#include "books/AmountCells.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "payables/CheckWords.h"
#include "payroll/PaycheckLayout.h"

#include <cmath>

namespace vostan {

namespace {

const QChar kReturn(u'\r');
const QChar kTab(u'\t');

// How each stub label prints, in the order of the paycheck layout record
// (its place comes from the layout).
struct StubDesign {
    // A right-aligned label ends at its left plus this width: Hrs, at its design left of 75, ends
    // at 140.
    int width;
    int lines;
};

// The positive line counts equal the number of lines paycheckTexts builds, such as ten for
// CurrentE: a heading, six kinds of pay, the total, the pre-tax deductions and the taxable pay. A
// line added there needs its count raised here.
const std::array<StubDesign, kPaycheckStubLabels>& stubDesign()
{
    static const std::array<StubDesign, kPaycheckStubLabels> kStub = {{
        {181, kWholeLeft},  // Employer
        {181, 2},           // Dates
        {240, kWholeLeft},  // Employee
        {180, kWholeRight}, // EmpSSN
        {165, kWholeLeft},  // Earnings
        {65, 4},            // Hrs
        {40, 4},            // Rates
        {65, 10},           // CurrentE
        {70, 10},           // YTDE
        {90, kWholeLeft},   // Deductions
        {65, 6},            // CurrentD
        {70, 6},            // YTDD
        {100, kWholeLeft},  // NetPay
        {65, 5},            // CurrentNet
        {70, 5},            // YTDNet
    }};
    return kStub;
}

struct FaceDesign {
    const char16_t* name;
    int width;
};

// Holds no way of drawing, because paycheckPlacesAt gives the face labels kWholeLeft throughout.
const std::array<FaceDesign, kPaycheckFaceLabels>& faceDesign()
{
    static const std::array<FaceDesign, kPaycheckFaceLabels> kFace = {{
        {u"theDate", 100},
        {u"payee", 350},
        {u"amount", 100},
        {u"spelledout", 350},
    }};
    return kFace;
}

QString lines(const QStringList& parts)
{
    return parts.join(kReturn);
}

QString amountText(double value)
{
    return formatMask(value, u"######.00");
}

// Fields are numbered from 1, so field 10 is element 9 of the split. A number past the last field
// gives empty text.
QString prefField(const QString& prefs, int number)
{
    return prefs.split(kTab).value(number - 1);
}

// Columns of the payroll journal summed for the year to date, in the order
// of YearToDate.
constexpr std::array<int, kYearToDateSums> kSumColumns = {4,  5,  6,  7,  8,  9,  10, 11,
                                                          24, 14, 16, 18, 19, 21, 23};
// Each value is an index into both YearToDate and kSumColumns: Exempt is 8 and reads column 24,
// Regular is 9 and reads column 14. Reordering one list without the other would put sums under the
// wrong captions. These journal columns are not the cell numbers of the payroll report, where FICA
// and Medicare have a cell each.
enum Sum {
    Gross,
    Federal,
    Fica,
    State,
    Benefits,
    Advances,
    Eic,
    Net,
    Exempt,
    Regular,
    Overtime,
    Commission,
    Bonus,
    Other1,
    Other2
};

} // namespace

QString paycheckLabelName(int label)
{
    if (label < kPaycheckFaceLabels)
        return QString::fromUtf16(faceDesign()[static_cast<size_t>(label)].name);
    // Taking off the four face labels leaves the record position: label 31 becomes field 27,
    // "NetPay1".
    return stubLabelName(label - kPaycheckFaceLabels);
}

PaycheckPlaces paycheckPlaces(const QString& checkLayout, const QString& paycheckLayout)
{
    // The places are the ones the paycheck template shows for the same
    // records: both read them through openPaycheckLayout.
    const PaycheckLayout layout = openPaycheckLayout(checkLayout, paycheckLayout);
    return paycheckPlacesAt(layout.faceAt, layout.stubAt);
}

PaycheckPlaces paycheckPlacesAt(const std::array<QPoint, kPaycheckFaceLabels>& faceAt,
                                const std::array<QPoint, 2 * kPaycheckStubLabels>& stubAt)
{
    PaycheckPlaces places;
    for (int index = 0; index < kPaycheckFaceLabels; ++index) {
        PaycheckPlace& place = places[static_cast<size_t>(index)];
        place.at = faceAt[static_cast<size_t>(index)];
        place.width = faceDesign()[static_cast<size_t>(index)].width;
        place.lines = kWholeLeft;
    }
    for (int index = 0; index < 2 * kPaycheckStubLabels; ++index) {
        // The remainder gives both stubs the same widths and line counts; only their points
        // differ.
        const StubDesign& design = stubDesign()[static_cast<size_t>(index % kPaycheckStubLabels)];
        PaycheckPlace& place = places[static_cast<size_t>(kPaycheckFaceLabels + index)];
        place.at = stubAt[static_cast<size_t>(index)];
        place.width = design.width;
        place.lines = design.lines;
    }
    return places;
}

// Each top is worked out from the already cut one before it: from 100 with a height of 11.6 the
// tops are 100, 111 and 122, where cutting only at the end would give 123. A count of zero or
// less, as with kWholeLeft and kWholeRight, returns an empty list.
std::vector<qint64> paycheckLineTops(qint64 top, double lineHeight, int count)
{
    std::vector<qint64> tops;
    qint64 y = top;
    for (int line = 0; line < count; ++line) {
        if (line > 0)
            y = static_cast<qint64>(std::trunc(static_cast<double>(y) + lineHeight));
        tops.push_back(y);
    }
    return tops;
}

// The entry and the sums are gathered independently, so the sums can be filled while entry stays
// -1. If the queued date can't be parsed, no row qualifies for either and the sums remain zero.
PaycheckScan scanPayroll(const PayrollRows& payroll, const PaycheckQuery& query)
{
    PaycheckScan scan;
    const std::optional<QDate> queued = parseDate(query.date);
    // The fraction is dropped from the queued reference only; the journal's value is compared as
    // it stands, so 1024.7 finds a row with 1024.
    const double reference = std::trunc(plainValue(query.reference));
    DateTexts dates;
    for (qsizetype row = 0; row < payroll.size(); ++row) {
        const PayrollRows::Cells cells = payroll.cellsOf(row);
        const bool sameName = sameText(cells.value(1), query.name);
        const std::optional<QDate> date = dates.day(cells.value(0));
        const bool sameDate = queued && date && *date == *queued;
        // The test on scan.entry keeps the first match when several rows agree. It stands before
        // the filter below, which serves only the sums.
        if (scan.entry < 0 && sameName && sameDate && plainValue(cells.value(2)) == reference)
            scan.entry = static_cast<int>(row);
        // Every row is tested by its own date, so the journal need not be in date order. For a
        // paycheck of 15 June, rows from 1 January to 15 June of that year count, including the
        // entry itself and other pay of the same day; 31 December before it does not.
        if (!sameName || !queued || !date || *date > *queued || date->year() != queued->year())
            continue;
        for (int sum = 0; sum < kYearToDateSums; ++sum)
            scan.sums[static_cast<size_t>(sum)] +=
                cellAmount(cells.value(kSumColumns[static_cast<size_t>(sum)]));
    }
    return scan;
}

PaycheckTexts paycheckDesignTexts()
{
    PaycheckTexts texts;
    const QString amounts = QStringLiteral("000000.00");
    const auto repeat = [&amounts](const QString& head, int count) {
        QStringList parts{head};
        for (int index = 0; index < count; ++index)
            parts << amounts;
        return lines(parts);
    };
    texts[PcDate] = QStringLiteral("12/30/09");
    texts[PcPayee] = QStringLiteral("Payee Description");
    texts[PcAmount] = QStringLiteral("Amount");
    texts[PcSpelledOut] = QStringLiteral("Amount Spelled Out");
    // Filled once for both stubs and indexed from 0, hence the subtraction: PcNetPay is 16 and
    // lands at 12.
    std::array<QString, kPaycheckStubLabels> stub;
    stub[PcEmployer - kPaycheckFaceLabels] =
        lines({QStringLiteral("Employer ID number"), QStringLiteral("Employee Payroll Advice")});
    stub[PcDates - kPaycheckFaceLabels] =
        lines({QStringLiteral("Date"), QStringLiteral("Pay period ended:  d/a/te")});
    stub[PcEmployee - kPaycheckFaceLabels] = QStringLiteral("Employee Name");
    stub[PcEmpSSN - kPaycheckFaceLabels] = QStringLiteral("SSN:  XXX-XX-nnnn");
    stub[PcEarnings - kPaycheckFaceLabels] =
        lines({QStringLiteral("Earnings"), QStringLiteral("Regular"), QStringLiteral("Overtime"),
               QStringLiteral("Sales"), QStringLiteral("Bonus"), QStringLiteral("Other Pay"),
               QStringLiteral("Other Pay"), QStringLiteral("Total Pay"),
               QStringLiteral("Elected Pre-Tax Deductions"), QStringLiteral("Taxable Pay")});
    stub[PcHrs - kPaycheckFaceLabels] =
        lines({QStringLiteral("Hrs"), QStringLiteral("000.00"), QStringLiteral("000.00"), amounts});
    stub[PcRates - kPaycheckFaceLabels] =
        lines({QStringLiteral("Rate"), QStringLiteral("000.00"), QStringLiteral("000.00"),
               QStringLiteral("00.00%")});
    stub[PcCurrentE - kPaycheckFaceLabels] = repeat(QStringLiteral("Current"), 6);
    stub[PcYTDE - kPaycheckFaceLabels] = repeat(QStringLiteral("Year To Date"), 6);
    stub[PcDeductions - kPaycheckFaceLabels] =
        lines({QStringLiteral("Deductions"), QStringLiteral("Federal W/H"),
               QStringLiteral("FICA/Medicare"), QStringLiteral("State W/H"),
               QStringLiteral("Benefits"), QStringLiteral("Advances")});
    stub[PcCurrentD - kPaycheckFaceLabels] = repeat(QStringLiteral("Current"), 5);
    stub[PcYTDD - kPaycheckFaceLabels] = repeat(QStringLiteral("Year To Date"), 5);
    // paycheckTexts prints these captions as well, so a change of wording or order here also shows
    // on real paychecks and must fit the lines of CurrentNet and YTDNet.
    stub[PcNetPay - kPaycheckFaceLabels] =
        lines({QStringLiteral("Taxable Pay:"), QStringLiteral("Deductions:"),
               QStringLiteral("Pay Before EIC:"), QStringLiteral("Advanced EIC:"),
               QStringLiteral("Net Pay:")});
    stub[PcCurrentNet - kPaycheckFaceLabels] = lines({amounts, amounts, amounts});
    stub[PcYTDNet - kPaycheckFaceLabels] = lines({amounts, amounts, amounts});
    // Index 12 goes to label 16 on the upper stub and to its twin, 31, on the lower.
    for (int index = 0; index < kPaycheckStubLabels; ++index) {
        texts[static_cast<size_t>(kPaycheckFaceLabels + index)] = stub[static_cast<size_t>(index)];
        texts[static_cast<size_t>(kPaycheckFaceLabels + kPaycheckStubLabels + index)] =
            stub[static_cast<size_t>(index)];
    }
    return texts;
}

// Stored amounts are printed with the journal's own text, while totals and yearly sums are
// calculated and formatted here. The entry must have the journal's columns; a cell past its end
// reads as empty text.
PaycheckTexts paycheckTexts(const QStringList& entry, const YearToDate& sums,
                            const PaycheckSources& sources)
{
    const auto cell = [&entry](int column) { return entry.value(column); };
    const auto number = [&entry](int column) { return cellAmount(entry.value(column)); };
    const auto sum = [&sums](Sum which) { return sums[static_cast<size_t>(which)]; };

    PaycheckTexts texts;
    texts[PcDate] = cell(0);
    texts[PcPayee] = cell(1);
    texts[PcAmount] = cell(11);
    texts[PcSpelledOut] = spellItOut(cell(11));

    texts[PcEmployer] = lines({QStringLiteral("Employer ID#: ") + prefField(sources.payPrefs, 10),
                               QStringLiteral("Employee Payroll Advice")});
    texts[PcDates] = lines({cell(0), QStringLiteral("Pay period ended:  ") + cell(12)});
    texts[PcEmployee] = QStringLiteral("Employee Name:  ") + cell(1);
    QString ssn;
    // The first employee with the name wins, without regard to case. If none matches, ssn stays
    // empty and the label ends after its mask; otherwise only the last four characters are
    // printed.
    for (const QStringList& employee : sources.employees) {
        if (sameText(employee.value(0), cell(1))) {
            ssn = employee.value(4);
            break;
        }
    }
    texts[PcEmpSSN] = QStringLiteral("SSN#:  ###-##-") + ssn.right(4);

    // A salaried entry has no regular hours: its rates stay blank rather
    // than coming from a division by zero.
    const double hours = number(13);
    QString regularRate;
    QString overtimeRate;
    if (hours != 0) {
        // The regular rate is pay divided by hours, 400 / 40 = 10, and a factor of 1.5 in
        // preference 1 makes the overtime rate 15. The factor is applied to the unrounded rate, so
        // 100 / 3 gives 50.00 and not 1.5 times 33.33.
        const double rate = number(14) / hours;
        regularRate = formatMask(rate, u"#####.00");
        overtimeRate = formatMask(plainValue(prefField(sources.payPrefs, 1)) * rate, u"#####.00");
    }
    // The percent sign is added after formatting with no scaling, so the preference holds the
    // percentage itself: 5 means 5 percent.
    const QString commissionRate =
        formatMask(plainValue(prefField(sources.payPrefs, 2)), u"#0.0##") + QLatin1Char('%');

    // Columns 13, 15 and 17 are left out because they print under Hrs and are not pay; 20 and 22
    // hold the captions of the two other pays.
    const double currentTotal =
        number(14) + number(16) + number(18) + number(19) + number(21) + number(23);
    const double yearTotal =
        sum(Regular) + sum(Overtime) + sum(Commission) + sum(Bonus) + sum(Other1) + sum(Other2);
    // Kept as text because it is both printed and read back for the yearly taxable pay, which
    // makes that line agree with the total shown above it.
    const QString yearTotalText = amountText(yearTotal);
    const QString orOtherPay = QStringLiteral("Other Pay");

    // These ten captions set the row order for Hrs, Rates, CurrentE and YTDE beside them. Cells 20
    // and 22 may rename the two other pays; an empty one falls back to the general caption.
    texts[PcEarnings] =
        lines({QStringLiteral("Earnings"), QStringLiteral("Regular"), QStringLiteral("Overtime"),
               QStringLiteral("Sales"), QStringLiteral("Bonus"),
               cell(20).isEmpty() ? orOtherPay : cell(20),
               cell(22).isEmpty() ? orOtherPay : cell(22), QStringLiteral("Total Pay"),
               QStringLiteral("Elected Pre-Tax Deductions"), QStringLiteral("Taxable Pay")});
    texts[PcHrs] = lines({QStringLiteral("Hrs"), cell(13), cell(15), cell(17)});
    texts[PcRates] = lines({QStringLiteral("Rates"), regularRate, overtimeRate, commissionRate});
    // The last line is the journal's gross in column 4, not the total less column 24; the yearly
    // column below does subtract.
    texts[PcCurrentE] =
        lines({QStringLiteral("Current"), cell(14), cell(16), cell(18), cell(19), cell(21),
               cell(23), amountText(currentTotal), cell(24), amountText(number(4))});
    texts[PcYTDE] =
        lines({QStringLiteral("Year To Date"), amountText(sum(Regular)), amountText(sum(Overtime)),
               amountText(sum(Commission)), amountText(sum(Bonus)), amountText(sum(Other1)),
               amountText(sum(Other2)), yearTotalText, amountText(sum(Exempt)),
               amountText(plainValue(yearTotalText) - sum(Exempt))});

    // The order after the heading follows cells 5 to 9 and the sums from Federal to Advances, so
    // all three labels must change together.
    texts[PcDeductions] = lines(
        {QStringLiteral("Deductions"), QStringLiteral("Federal W/H"),
         QStringLiteral("FICA/Medicare"), QStringLiteral("State W/H"),
         sources.benefitsTitle.isEmpty() ? QStringLiteral("Benefits") : sources.benefitsTitle,
         sources.advancesTitle.isEmpty() ? QStringLiteral("Advances") : sources.advancesTitle});
    texts[PcCurrentD] =
        lines({QStringLiteral("Current"), cell(5), cell(6), cell(7), cell(8), cell(9)});
    texts[PcYTDD] =
        lines({QStringLiteral("Year To Date"), amountText(sum(Federal)), amountText(sum(Fica)),
               amountText(sum(State)), amountText(sum(Benefits)), amountText(sum(Advances))});

    texts[PcNetPay] = paycheckDesignTexts()[PcNetPay];
    // Formatted first and then read back by plainValue, so the pay before EIC is the gross less
    // the deductions as printed: 900 less 150.00 gives 750.00.
    const QString currentDeductions =
        amountText(number(5) + number(6) + number(7) + number(8) + number(9));
    const QString yearDeductions =
        amountText(sum(Federal) + sum(Fica) + sum(State) + sum(Benefits) + sum(Advances));
    // EIC and net pay come straight from the journal and are not recalculated from the lines above
    // them.
    texts[PcCurrentNet] =
        lines({cell(4), currentDeductions, amountText(number(4) - plainValue(currentDeductions)),
               cell(10), cell(11)});
    texts[PcYTDNet] = lines({amountText(sum(Gross)), yearDeductions,
                             amountText(sum(Gross) - plainValue(yearDeductions)),
                             amountText(sum(Eic)), amountText(sum(Net))});

    // Has to come last: it copies the finished upper stub to the lower one, and a label set after
    // it would differ between the two.
    for (int index = 0; index < kPaycheckStubLabels; ++index)
        texts[static_cast<size_t>(kPaycheckFaceLabels + kPaycheckStubLabels + index)] =
            texts[static_cast<size_t>(kPaycheckFaceLabels + index)];
    return texts;
}

} // namespace vostan
