#pragma once
// A queued paycheck made ready for the printer: the pay entry it names, the
// employee's pay of the year up to its date, the texts of the check face and
// of both pay-advice stubs, and where the paycheck layout puts each label.
#include "core/PayrollRows.h"
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vostan {

// The labels of a paycheck: the check face, then the fifteen labels of the
// upper stub, then their twins on the lower stub (named with a "1").
inline constexpr int kPaycheckFaceLabels = 4;
inline constexpr int kPaycheckStubLabels = 15;
inline constexpr int kPaycheckLabels = kPaycheckFaceLabels + 2 * kPaycheckStubLabels;

enum PaycheckLabel : int {
    PcDate,
    PcPayee,
    PcAmount,
    PcSpelledOut,
    PcEmployer,
    PcDates,
    PcEmployee,
    PcEmpSSN,
    PcEarnings,
    PcHrs,
    PcRates,
    PcCurrentE,
    PcYTDE,
    PcDeductions,
    PcCurrentD,
    PcYTDD,
    PcNetPay,
    PcCurrentNet,
    PcYTDNet,
};

// The label's name as the layout window knows it ("theDate", "YTDNet1").
QString paycheckLabelName(int label);

using PaycheckTexts = std::array<QString, kPaycheckLabels>;

// How a label is drawn: its whole text from its left edge, its whole text
// ending at its right edge, or a fixed number of lines each ending at the
// right edge, one under another.
inline constexpr int kWholeLeft = 0;
inline constexpr int kWholeRight = -1;

// Where one label prints: its top-left in page units from the paper's
// corner, its width, and how it is drawn (kWholeLeft, kWholeRight, or the
// number of right-aligned lines).
struct PaycheckPlace {
    QPoint at;
    int width = 0;
    int lines = kWholeLeft;
};
using PaycheckPlaces = std::array<PaycheckPlace, kPaycheckLabels>;

// The places of the labels: the check face from fields 2 to 5 of the check
// layout record, the stubs from the thirty fields of the paycheck layout
// record; a record or field that is empty leaves the label at its design
// place.
PaycheckPlaces paycheckPlaces(const QString& checkLayout, const QString& paycheckLayout);
// The same for labels standing at the given places (the check face in the
// order of FaceText, the thirty stub labels in record order): each keeps
// its design width and way of drawing.
PaycheckPlaces paycheckPlacesAt(const std::array<QPoint, kPaycheckFaceLabels>& faceAt,
                                const std::array<QPoint, 2 * kPaycheckStubLabels>& stubAt);

// The tops of the lines of a line-by-line label: the first at `top`, each
// next one the previous plus the line height, cut to a whole number toward
// zero.
std::vector<qint64> paycheckLineTops(qint64 top, double lineHeight, int lines);

// The queued paycheck: the pay entry's date, reference and employee name.
struct PaycheckQuery {
    QString date;
    QString reference;
    QString name;
};

// The fifteen year-to-date sums, in this order: Gross, Federal, FICA,
// State, Benefits, Advances, EIC, Net, ExemptPay, Regular, Overtime,
// Commission, Bonus, OtherPay1, OtherPay2.
inline constexpr int kYearToDateSums = 15;
using YearToDate = std::array<double, kYearToDateSums>;

struct PaycheckScan {
    int entry = -1; // the pay entry's row; -1 when none matches
    YearToDate sums{};
};

// One pass over the payroll journal.  The pay entry is the first row with
// the queued reference, date and employee (names without regard to case);
// the sums add every row of that employee dated on or before the queued
// date in the same calendar year.
PaycheckScan scanPayroll(const PayrollRows& payroll, const PaycheckQuery& query);

// What the texts are made from besides the payroll journal.
struct PaycheckSources {
    QList<QStringList> employees; // column 0 the name, column 4 the SSN
    QString payPrefs;             // TAB-separated payroll preferences
    QString benefitsTitle;        // chart titles of the benefits and
    QString advancesTitle;        // advances accounts ("Benefits", ...)
};

// The texts of every label for the pay entry at `entry` with its sums.
PaycheckTexts paycheckTexts(const QStringList& entry, const YearToDate& sums,
                            const PaycheckSources& sources);

// The design texts of the labels (what an unprinted layout shows).
PaycheckTexts paycheckDesignTexts();

} // namespace vostan
