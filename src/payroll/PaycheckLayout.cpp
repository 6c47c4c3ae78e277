/*
 * Converts the two stored layout records into label points and position texts, and joins such
 * texts back into records. Points and texts live in parallel arrays under the same index, with the
 * design tables filling in for what a record lacks. Records are written from the texts alone, so a
 * change made only to the points, as the net-pay adjustment does, never reaches a record, while
 * moveAdvice updates both.
 */
#include "payroll/PaycheckLayout.h"

#include "core/Text.h"
#include "payables/CheckLayout.h"

#include <QStringList>

namespace vostan {

namespace {

constexpr QChar kSeparator = u';';
constexpr int kCheckRecordFields = 12;

// The row offsets repeat the spacing of kStubDesign: with the first row at 280, NetPay sits at 280
// + 149 = 429, and on the second stub at 527 + 149 = 676. Change the two tables together, or a
// moved stub will no longer keep the design spacing.
const StubLabelDesign kStub[kStubLabels] = {
    {"Employer", "employerLoc", 0, false},  {"Dates", "datesLoc", 0, true},
    {"Employee", "employeeLoc", 36, false}, {"EmpSSN", "empSSNLoc", 36, true},
    {"Earnings", "earningsLoc", 57, false}, {"Hrs", "hrsLoc", 57, true},
    {"Rates", "ratesLoc", 57, true},        {"CurrentE", "currentEloc", 57, true},
    {"YTDE", "YTDEloc", 57, true},          {"Deductions", "deductionsLoc", 57, false},
    {"CurrentD", "currentDloc", 57, true},  {"YTDD", "YTDDloc", 57, true},
    {"NetPay", "netpayLoc", 149, false},    {"CurrentNet", "currentNetLoc", 149, true},
    {"YTDNet", "YTDNetLoc", 149, true},
};

// Fresh template places, in record order.
const QPoint kStubDesign[kStubPositions] = {
    {20, 280},  {411, 280}, {20, 316},  {411, 316}, {20, 337},  {75, 337},  {145, 337}, {190, 337},
    {260, 337}, {360, 337}, {446, 337}, {521, 337}, {360, 429}, {446, 429}, {521, 429}, {19, 527},
    {410, 527}, {19, 563},  {410, 563}, {19, 584},  {74, 584},  {144, 584}, {189, 584}, {259, 584},
    {360, 584}, {445, 584}, {520, 584}, {360, 676}, {445, 676}, {520, 676},
};

const QPoint kFaceDesign[kFaceTexts] = {{100, 70}, {100, 113}, {480, 113}, {100, 157}};

// The net-pay caption of a stub that stands left of where the net-pay
// block belongs is brought back under the deductions, a little higher.
void adjustNetPay(int stub, std::array<QPoint, kStubPositions>& at)
{
    const int base = stub * kStubLabels;
    // Only the caption's left decides for all three labels. Exactly 360 counts as in place, so a
    // second call on the same points changes nothing. A caption at 19,429 goes to 360,420.
    if (at[base + kNetPayLabel].x() >= 360)
        return;
    const int lefts[3] = {360, 446, 521};
    for (int k = 0; k < 3; ++k) {
        QPoint& point = at[base + kNetPayLabel + k];
        point = QPoint(lefts[k], point.y() - 9);
    }
}

} // namespace

const StubLabelDesign& stubLabelDesign(int k)
{
    return kStub[k];
}

QString stubLabelName(int field)
{
    // Both stubs share the fifteen names: field 27 gives 27 % 15 = 12, so "NetPay", and the suffix
    // makes it "NetPay1".
    QString name = QString::fromLatin1(kStub[field % kStubLabels].name);
    if (field >= kStubLabels)
        name += QLatin1Char('1');
    return name;
}

QPoint stubDesignPosition(int field)
{
    return kStubDesign[field];
}

QPoint faceDesignPosition(FaceText text)
{
    // The enumerator's value is the table index, so FaceText and kFaceDesign must keep the same
    // order.
    return kFaceDesign[static_cast<int>(text)];
}

PaycheckLayout openPaycheckLayout(const QString& checkRecord, const QString& paycheckRecord)
{
    // A field that is missing or empty gives no place: putting its label at
    // the paper's corner would print it over the check face, so it keeps its
    // design place, while its empty text is still what the record holds.
    const auto place = [](const QString& position, QPoint design) {
        return position.isEmpty() ? design : positionOf(position);
    };
    PaycheckLayout layout;
    for (int k = 0; k < kFaceTexts; ++k) {
        if (checkRecord.isEmpty()) {
            layout.faceAt[k] = kFaceDesign[k];
            layout.facePositions[k] = positionText(kFaceDesign[k]);
        } else {
            // Field 1 is the picture path, so face text k is found in field k + 2; the last, k =
            // 3, is field 5.
            layout.facePositions[k] = field(checkRecord, k + 2, kSeparator);
            layout.faceAt[k] = place(layout.facePositions[k], kFaceDesign[k]);
        }
    }
    if (!checkRecord.isEmpty())
        layout.picturePath = field(checkRecord, 1, kSeparator);

    for (int k = 0; k < kStubPositions; ++k) {
        if (paycheckRecord.isEmpty()) {
            layout.stubAt[k] = kStubDesign[k];
            layout.stubPositions[k] = positionText(kStubDesign[k]);
        } else {
            layout.stubPositions[k] = field(paycheckRecord, k + 1, kSeparator);
            layout.stubAt[k] = place(layout.stubPositions[k], kStubDesign[k]);
        }
    }
    // Runs once all points are read, because it looks at the caption and then overwrites the two
    // labels after it. Design places need no such step, as their captions already stand at 360.
    if (!paycheckRecord.isEmpty()) {
        adjustNetPay(0, layout.stubAt);
        adjustNetPay(1, layout.stubAt);
    }
    return layout;
}

QString paycheckCheckRecord(const QString& picturePath,
                            const std::array<QString, kFaceTexts>& facePositions,
                            const QString& storedCheckRecord)
{
    QStringList fields;
    fields.reserve(kCheckRecordFields);
    fields << picturePath;
    for (const QString& position : facePositions)
        fields << position;
    // Starts at field 6, after the picture and four face positions. A short or empty stored record
    // adds empty fields here, so the count still reaches twelve.
    for (int n = kFaceTexts + 2; n <= kCheckRecordFields; ++n)
        fields << field(storedCheckRecord, n, kSeparator);
    return fields.join(kSeparator);
}

QString paycheckLayoutRecord(const std::array<QString, kStubPositions>& stubPositions)
{
    // An empty position still takes its slot between separators, which keeps the later fields at
    // their numbers.
    QStringList fields(stubPositions.begin(), stubPositions.end());
    return fields.join(kSeparator);
}

void moveAdvice(int stub, qint64 top, std::array<QPoint, kStubPositions>& at,
                std::array<QString, kStubPositions>& positions)
{
    const int base = stub * kStubLabels;
    for (int k = 0; k < kStubLabels; ++k) {
        QPoint& point = at[base + k];
        // The new height comes from the table and not from the old point, so uneven rows are
        // brought back to the design spacing: top 300 puts Earnings at 357.
        point.setY(static_cast<int>(top + kStub[k].rowOffset));
        positions[base + k] = positionText(point);
    }
}

} // namespace vostan
