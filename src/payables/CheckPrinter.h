#pragma once
// Prints one check: each text at its place on the page, offset so that the
// places are measured from the paper's corner.  Only the texts are printed;
// the picture of the check stock never is.
#include "payables/CheckLayout.h"
#include "payroll/PaycheckTexts.h"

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

// Prints one paycheck on one page: the check face and both stubs, each
// label at its place plus the page offsets of the stored page setup (see
// PaycheckPlace for how each label is drawn).  False when the dialog was
// cancelled or the printer could not be opened: nothing was printed.
bool printPaycheck(const PaycheckTexts& texts, const PaycheckPlaces& places,
                   const QString& pageSetup, QWidget* parent,
                   int faceTextSize = kPaycheckFaceTextSize,
                   int stubTextSize = kPaycheckStubTextSize);

} // namespace vostan
