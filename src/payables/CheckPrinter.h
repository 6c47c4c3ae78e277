#pragma once
// Prints one check: each text at its place on the page, offset so that the
// places are measured from the paper's corner.  Only the texts are printed;
// the picture of the check stock never is.
#include "payables/CheckLayout.h"
#include "payroll/PaycheckTexts.h"

#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace vostan {

// The size that text size 0 stands for.
inline constexpr int kDefaultCheckTextSize = 12;

using CheckPositions = std::array<QPoint, kCheckTexts>;

// The order the texts go onto the page: a later text lies over an earlier.
const std::array<CheckText, kCheckTexts>& checkPrintOrder();

// Prints the texts at their positions (page units from the paper's
// top-left corner to the left end of each first line's baseline) through
// the print dialog, starting from the stored page setup text.  Lines
// (separated by carriage returns) print one under another from the same
// left edge.  textSize 0 is the default size.  False when the dialog was
// cancelled or the printer could not be opened: nothing was printed.
bool printCheck(const CheckTexts& texts, const CheckPositions& positions, const QString& pageSetup,
                int textSize, QWidget* parent);

// The text sizes of a paycheck: the check face prints in one size, both
// advice stubs in another.  Size 0 is the default size.
inline constexpr int kPaycheckFaceTextSize = 0;
inline constexpr int kPaycheckStubTextSize = 11;

// What a paycheck's lines are measured with: the height of a line and the
// width of a text, in page units, of the face's or the stubs' text size.
struct PaycheckPen {
    double lineHeight = 0;
    std::function<double(const QString&)> advance;
};

// One line of a printed paycheck: its label (PaycheckLabel), its text and
// the left end of its baseline.
struct PaycheckLine {
    int label = 0;
    QString text;
    QPointF at;
};

// Where every line of a paycheck goes, each label at its place plus the
// page offsets: a label of n lines (PaycheckPlace::lines) draws exactly n,
// each ending at its right edge; any other label draws every line of its
// text, from its left edge or ending at its right edge.  Lines go down from
// the label's top in steps of the line height, each place cut to a whole
// page unit (paycheckLineTops), so that columns side by side stay level.
std::vector<PaycheckLine> paycheckLines(const PaycheckTexts& texts, const PaycheckPlaces& places,
                                        QPoint offsets, const PaycheckPen& face,
                                        const PaycheckPen& stubs);

// Prints one paycheck on one page, its lines where paycheckLines puts them,
// with the page offsets of the stored page setup: the one drawing of a
// paycheck, for the print queue and the layout window alike.  False when
// the dialog was cancelled or the printer could not be opened: nothing was
// printed.
bool printPaycheck(const PaycheckTexts& texts, const PaycheckPlaces& places,
                   const QString& pageSetup, QWidget* parent,
                   int faceTextSize = kPaycheckFaceTextSize,
                   int stubTextSize = kPaycheckStubTextSize);

} // namespace vostan
