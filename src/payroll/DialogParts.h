#pragma once
// Pieces the payroll report dialogs share: the ledger-pad picture at the top
// left, and the year label whose arrows step the main window's report year.
#include <QRect>

class QLabel;
class QWidget;

namespace vostan {

// The 46 x 46 picture area showing the ledger pad.
QLabel* ledgerPadCanvas(QWidget* parent, const QRect& place);

// One step of the year arrows: nothing while the label is empty; otherwise
// the label's year plus step, cut to a whole number, goes to the report year
// (when bound) and back into the label.
void stepReportYear(QLabel& label, int* selectedYear, double step);

} // namespace vostan
