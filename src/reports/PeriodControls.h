#pragma once
// Controls the report period dialogs share: the ledger-pad picture at their
// top left, and the year label whose arrows step the main window's report
// year.
#include <QRect>

class QLabel;
class QWidget;

namespace vostan {

// The "Canvas1" picture of a dialog: the ledger pad, passive to the mouse.
QLabel* ledgerPadCanvas(QWidget* parent, const QRect& place);

// One step of the year arrows: nothing while the label is empty; else the
// label's year (its leading number) plus step, cut to a whole year, written
// to selectedYear (when bound; the open books' report year is stored
// through their transaction) and shown in the label.
void stepYearLabel(QLabel& label, int* selectedYear, double step);

// Binds the year label to the main window's report year, which the arrows
// then write: the label shows it, or reportYear (the year the report will
// take) while the ledger has none yet (0), so that a new ledger never shows
// "0".  Returns the binding to keep for stepYearLabel.
int* bindYearLabel(QLabel& label, int& selectedYear, int reportYear);

} // namespace vostan
