// Opening the entry forms and the chart of accounts for a new entry.
#include "ledger/LedgerWindow.h"

#include "accounts/Chart.h"
#include "ledger/WindowSettings.h"

#include <QHeaderView>
#include <QTableWidget>

namespace vostan {

void LedgerWindow::cashForm() {}
void LedgerWindow::generalForm() {}
void LedgerWindow::invoiceForm() {}
void LedgerWindow::receiptsForm() {}
void LedgerWindow::purchaseForm() {}
void LedgerWindow::folioForm() {}

void LedgerWindow::chartEditor()
{
    Chart& chart = Chart::instance();
    if (!windowSettings().isEmpty()) {
        const int size = windowSettingsTextSize(windowSettings());
        QTableWidget* list = chart.AccountChart();
        QFont font = list->font();
        if (size > 0)
            font.setPointSize(size);
        list->setFont(font);
        list->setProperty("textSize", size);
        list->verticalHeader()->setMinimumSectionSize(0);
        list->verticalHeader()->setDefaultSectionSize(formListRowHeight(size));
    }
    chart.show();
    chart.raise();
    chart.activateWindow();
    chart.update();
}

} // namespace vostan
