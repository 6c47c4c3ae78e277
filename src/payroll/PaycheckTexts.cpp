#include "payroll/PaycheckTexts.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "payables/CheckWords.h"

#include <cmath>

namespace vostan {

namespace {

const QChar kReturn(u'\r');
const QChar kTab(u'\t');

struct StubDesign {
    const char16_t* name;
    QPoint upper;
    QPoint lower;
    int width;
    int lines;
};

// The stub labels in the order of the paycheck layout record.
const std::array<StubDesign, kPaycheckStubLabels>& stubDesign()
{
    static const std::array<StubDesign, kPaycheckStubLabels> kStub = {{
        {u"Employer", {20, 280}, {19, 527}, 181, kWholeLeft},
        {u"Dates", {411, 280}, {410, 527}, 181, 2},
        {u"Employee", {20, 316}, {19, 563}, 240, kWholeLeft},
        {u"EmpSSN", {411, 316}, {410, 563}, 180, kWholeRight},
        {u"Earnings", {20, 337}, {19, 584}, 165, kWholeLeft},
        {u"Hrs", {75, 337}, {74, 584}, 65, 4},
        {u"Rates", {145, 337}, {144, 584}, 40, 4},
        {u"CurrentE", {190, 337}, {189, 584}, 65, 10},
        {u"YTDE", {260, 337}, {259, 584}, 70, 10},
        {u"Deductions", {360, 337}, {360, 584}, 90, kWholeLeft},
        {u"CurrentD", {446, 337}, {445, 584}, 65, 6},
        {u"YTDD", {521, 337}, {520, 584}, 70, 6},
        {u"NetPay", {360, 429}, {360, 676}, 100, kWholeLeft},
        {u"CurrentNet", {446, 429}, {445, 676}, 65, 5},
        {u"YTDNet", {521, 429}, {520, 676}, 70, 5},
    }};
    return kStub;
}

struct FaceDesign {
    const char16_t* name;
    QPoint at;
    int width;
};

const std::array<FaceDesign, kPaycheckFaceLabels>& faceDesign()
{
    static const std::array<FaceDesign, kPaycheckFaceLabels> kFace = {{
        {u"theDate", {100, 70}, 100},
        {u"payee", {100, 113}, 350},
        {u"amount", {480, 113}, 100},
        {u"spelledout", {100, 157}, 350},
    }};
    return kFace;
}

// A position text "left,top"; nothing for an empty text.
std::optional<QPoint> positionOf(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(QLatin1Char(','));
    const double left = plainValue(parts.value(0));
    const double top = plainValue(parts.value(1));
    return QPoint(static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top)));
}

QString lines(const QStringList& parts)
{
    return parts.join(kReturn);
}

QString amountText(double value)
{
    return formatMask(value, u"######.00");
}

QString prefField(const QString& prefs, int number)
{
    return prefs.split(kTab).value(number - 1);
}

// Columns of the payroll journal summed for the year to date, in the order
// of YearToDate.
constexpr std::array<int, kYearToDateSums> kSumColumns = {4,  5,  6,  7,  8,  9,  10, 11,
                                                          24, 14, 16, 18, 19, 21, 23};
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
    const int stubIndex = (label - kPaycheckFaceLabels) % kPaycheckStubLabels;
    const bool lower = label >= kPaycheckFaceLabels + kPaycheckStubLabels;
    const QString name = QString::fromUtf16(stubDesign()[static_cast<size_t>(stubIndex)].name);
    return lower ? name + QLatin1Char('1') : name;
}

PaycheckPlaces paycheckPlaces(const QString& checkLayout, const QString& paycheckLayout)
{
    PaycheckPlaces places;
    const QStringList checkFields = checkLayout.split(QLatin1Char(';'));
    for (int index = 0; index < kPaycheckFaceLabels; ++index) {
        const FaceDesign& design = faceDesign()[static_cast<size_t>(index)];
        PaycheckPlace& place = places[static_cast<size_t>(index)];
        place.at = positionOf(checkFields.value(index + 1)).value_or(design.at);
        place.width = design.width;
        place.lines = kWholeLeft;
    }
    const QStringList stubFields = paycheckLayout.split(QLatin1Char(';'));
    for (int index = 0; index < 2 * kPaycheckStubLabels; ++index) {
        const bool lower = index >= kPaycheckStubLabels;
        const StubDesign& design = stubDesign()[static_cast<size_t>(index % kPaycheckStubLabels)];
        PaycheckPlace& place = places[static_cast<size_t>(kPaycheckFaceLabels + index)];
        place.at =
            positionOf(stubFields.value(index)).value_or(lower ? design.lower : design.upper);
        place.width = design.width;
        place.lines = design.lines;
    }
    return places;
}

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

PaycheckScan scanPayroll(const QList<QStringList>& payroll, const PaycheckQuery& query)
{
    PaycheckScan scan;
    const std::optional<QDate> queued = parseDate(query.date);
    const double reference = std::trunc(plainValue(query.reference));
    for (qsizetype row = 0; row < payroll.size(); ++row) {
        const QStringList& cells = payroll.at(row);
        const bool sameName = sameText(cells.value(1), query.name);
        const std::optional<QDate> date = parseDate(cells.value(0));
        const bool sameDate = queued && date && *date == *queued;
        if (scan.entry < 0 && sameName && sameDate && plainValue(cells.value(2)) == reference)
            scan.entry = static_cast<int>(row);
        if (!sameName || !queued || !date || *date > *queued || date->year() != queued->year())
            continue;
        for (int sum = 0; sum < kYearToDateSums; ++sum)
            scan.sums[static_cast<size_t>(sum)] +=
                plainValue(cells.value(kSumColumns[static_cast<size_t>(sum)]));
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
    stub[PcNetPay - kPaycheckFaceLabels] =
        lines({QStringLiteral("Taxable Pay:"), QStringLiteral("Deductions:"),
               QStringLiteral("Pay Before EIC:"), QStringLiteral("Advanced EIC:"),
               QStringLiteral("Net Pay:")});
    stub[PcCurrentNet - kPaycheckFaceLabels] = lines({amounts, amounts, amounts});
    stub[PcYTDNet - kPaycheckFaceLabels] = lines({amounts, amounts, amounts});
    for (int index = 0; index < kPaycheckStubLabels; ++index) {
        texts[static_cast<size_t>(kPaycheckFaceLabels + index)] = stub[static_cast<size_t>(index)];
        texts[static_cast<size_t>(kPaycheckFaceLabels + kPaycheckStubLabels + index)] =
            stub[static_cast<size_t>(index)];
    }
    return texts;
}

PaycheckTexts paycheckTexts(const QStringList& entry, const YearToDate& sums,
                            const PaycheckSources& sources)
{
    const auto cell = [&entry](int column) { return entry.value(column); };
    const auto number = [&entry](int column) { return plainValue(entry.value(column)); };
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
        const double rate = number(14) / hours;
        regularRate = formatMask(rate, u"#####.00");
        overtimeRate = formatMask(plainValue(prefField(sources.payPrefs, 1)) * rate, u"#####.00");
    }
    const QString commissionRate =
        formatMask(plainValue(prefField(sources.payPrefs, 2)), u"#0.0##") + QLatin1Char('%');

    const double currentTotal =
        number(14) + number(16) + number(18) + number(19) + number(21) + number(23);
    const double yearTotal =
        sum(Regular) + sum(Overtime) + sum(Commission) + sum(Bonus) + sum(Other1) + sum(Other2);
    const QString yearTotalText = amountText(yearTotal);
    const QString orOtherPay = QStringLiteral("Other Pay");

    texts[PcEarnings] =
        lines({QStringLiteral("Earnings"), QStringLiteral("Regular"), QStringLiteral("Overtime"),
               QStringLiteral("Sales"), QStringLiteral("Bonus"),
               cell(20).isEmpty() ? orOtherPay : cell(20),
               cell(22).isEmpty() ? orOtherPay : cell(22), QStringLiteral("Total Pay"),
               QStringLiteral("Elected Pre-Tax Deductions"), QStringLiteral("Taxable Pay")});
    texts[PcHrs] = lines({QStringLiteral("Hrs"), cell(13), cell(15), cell(17)});
    texts[PcRates] = lines({QStringLiteral("Rates"), regularRate, overtimeRate, commissionRate});
    texts[PcCurrentE] =
        lines({QStringLiteral("Current"), cell(14), cell(16), cell(18), cell(19), cell(21),
               cell(23), amountText(currentTotal), cell(24), amountText(number(4))});
    texts[PcYTDE] =
        lines({QStringLiteral("Year To Date"), amountText(sum(Regular)), amountText(sum(Overtime)),
               amountText(sum(Commission)), amountText(sum(Bonus)), amountText(sum(Other1)),
               amountText(sum(Other2)), yearTotalText, amountText(sum(Exempt)),
               amountText(plainValue(yearTotalText) - sum(Exempt))});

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
    const QString currentDeductions =
        amountText(number(5) + number(6) + number(7) + number(8) + number(9));
    const QString yearDeductions =
        amountText(sum(Federal) + sum(Fica) + sum(State) + sum(Benefits) + sum(Advances));
    texts[PcCurrentNet] =
        lines({cell(4), currentDeductions, amountText(number(4) - plainValue(currentDeductions)),
               cell(10), cell(11)});
    texts[PcYTDNet] = lines({amountText(sum(Gross)), yearDeductions,
                             amountText(sum(Gross) - plainValue(yearDeductions)),
                             amountText(sum(Eic)), amountText(sum(Net))});

    for (int index = 0; index < kPaycheckStubLabels; ++index)
        texts[static_cast<size_t>(kPaycheckFaceLabels + kPaycheckStubLabels + index)] =
            texts[static_cast<size_t>(kPaycheckFaceLabels + index)];
    return texts;
}

} // namespace vostan
