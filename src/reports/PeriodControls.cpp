/*
 * Builds the ledger-pad picture and keeps a year label in step with the report year it is bound
 * to. A dialog binds its label once, keeps the returned pointer and passes it back on each step.
 */
#include "reports/PeriodControls.h"

#include "app/Pictures.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Numbers.h"

#include <QLabel>
#include <cmath>

namespace vostan {

QLabel* ledgerPadCanvas(QWidget* parent, const QRect& place)
{
    auto* canvas = new QLabel(parent);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(place);
    canvas->setPixmap(Pictures::LedgerPad());
    canvas->setScaledContents(true);
    canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    canvas->setAccessibleName(QStringLiteral("Ledger"));
    return canvas;
}

void stepYearLabel(QLabel& label, int* selectedYear, double step)
{
    if (label.text().isEmpty())
        return;
    // The sum is cut toward zero: "2024" with a step of 0.5 gives 2024, with a step of 1 gives
    // 2025.
    const int year = static_cast<int>(std::trunc(plainValue(label.text()) + step));
    // The open books' report year is a change of the books like any other.
    if (LedgerData* books = openBooks(); books && selectedYear == &books->selectedYear)
        selectReportYear(*books, year);
    else if (selectedYear)
        *selectedYear = year;
    label.setText(QString::number(year));
}

int* bindYearLabel(QLabel& label, int& selectedYear, int reportYear)
{
    // Binding changes the label alone; a selectedYear of 0 stays 0 until a step stores a year.
    label.setText(QString::number(selectedYear != 0 ? selectedYear : reportYear));
    // This is the address of the caller's variable, which must outlive the binding.
    return &selectedYear;
}

} // namespace vostan
