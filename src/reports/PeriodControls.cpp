#include "reports/PeriodControls.h"

#include "app/Pictures.h"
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
    const int year = static_cast<int>(std::trunc(plainValue(label.text()) + step));
    if (selectedYear)
        *selectedYear = year;
    label.setText(QString::number(year));
}

int* bindYearLabel(QLabel& label, int& selectedYear, int reportYear)
{
    label.setText(QString::number(selectedYear != 0 ? selectedYear : reportYear));
    return &selectedYear;
}

} // namespace vostan
