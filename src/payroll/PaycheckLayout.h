#pragma once
// The paycheck layout: where each text of a printed paycheck sits on the
// page.  The check face (date, payee, amount, amount in words) and the
// picture of the check stock are shared with the check layout record; the
// two pay-advice stubs are kept in the paycheck layout record, thirty
// "left,top" positions joined by ";".
#include <QPoint>
#include <QString>
#include <array>

namespace vostan {

// The four texts of the check face, in the order of their fields (2 to 5)
// in the check layout record.
enum class FaceText { Date, Payee, Amount, SpelledOut };
inline constexpr int kFaceTexts = 4;

// The fifteen labels of one advice stub and the thirty of both stubs, in
// the order of the paycheck layout record.
inline constexpr int kStubLabels = 15;
inline constexpr int kStubPositions = 2 * kStubLabels;
// The index in the record of the stub's net-pay caption, its current and
// its year-to-date net pay.
inline constexpr int kNetPayLabel = 12;
inline constexpr int kCurrentNetLabel = 13;
inline constexpr int kYtdNetLabel = 14;

struct StubLabelDesign {
    const char* name;     // stub 1's label; stub 2's has "1" appended
    const char* property; // stub 1's position property
    int rowOffset;        // below the top of the stub's first row
    bool rightAligned;
};
// Label k of a stub (0 to 14), in record order.
const StubLabelDesign& stubLabelDesign(int k);
// The label name of record position `field` (0 to 29): "Employer" ...
// "YTDNet", "Employer1" ... "YTDNet1".
QString stubLabelName(int field);
// Where record position `field` sits on a fresh template.
QPoint stubDesignPosition(int field);
// Where a check-face text sits on a fresh paycheck template.
QPoint faceDesignPosition(FaceText text);

// What the paycheck template shows when it opens: the picture path, the
// position text of every movable label, and where each label stands.
struct PaycheckLayout {
    QString picturePath;
    std::array<QString, kFaceTexts> facePositions;
    std::array<QString, kStubPositions> stubPositions;
    std::array<QPoint, kFaceTexts> faceAt;
    std::array<QPoint, kStubPositions> stubAt;
};

// Reads the two records; the one reader of the layout, for the template
// window and for printing alike.  An empty check record keeps the check
// face at its design places (their texts written from them) and no
// picture; otherwise its fields 1 to 5 are taken as they stand.  An empty
// paycheck record keeps the stubs at their design places; otherwise its
// thirty fields are taken as they stand, and a stub whose net-pay caption
// stands left of 360 has its three net-pay labels moved to the lefts 360,
// 446 and 521 and 9 higher (the records are not changed by that).  A
// field that is empty or missing (a record of too few fields) keeps its
// text empty and its label at the design place.
PaycheckLayout openPaycheckLayout(const QString& checkRecord, const QString& paycheckRecord);

// The check record a closing paycheck template leaves: its picture and
// check-face positions in fields 1 to 5, fields 6 to 12 of the stored
// record carried over unchanged.  Always twelve fields.
QString paycheckCheckRecord(const QString& picturePath,
                            const std::array<QString, kFaceTexts>& facePositions,
                            const QString& storedCheckRecord);
// The paycheck layout record of the thirty stub positions.
QString paycheckLayoutRecord(const std::array<QString, kStubPositions>& stubPositions);

// Moves a whole stub (0 or 1) to a new top: every label of the stub goes to
// top plus its row offset, keeping its left, and its position text is
// rewritten.  Any top is taken, negative or past the page.
void moveAdvice(int stub, qint64 top, std::array<QPoint, kStubPositions>& at,
                std::array<QString, kStubPositions>& positions);

} // namespace vostan
