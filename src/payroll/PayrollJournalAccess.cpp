#include "payroll/PayrollJournalAccess.h"

#include "books/LedgerData.h"
#include "dialogs/FindMessage.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"

#include <QItemSelectionModel>
#include <QLabel>

namespace vostan {

PayrollRows payrollJournalRows(const LedgerWindow& window)
{
    // The list shows the ledger's rows in their order.
    return window.data().PayJnl;
}

std::optional<QString> selectedPayrollDate(const LedgerWindow& window)
{
    const PayrollList* list = window.PayJnl();
    if (!list || !list->selectionModel())
        return std::nullopt;
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return list->model()->index(selected.first().row(), 0).data().toString();
}

QStringList employeeNames(const LedgerWindow& window)
{
    QStringList names;
    for (const QStringList& employee : window.data().Personnel.Data)
        names << employee.value(0);
    return names;
}

void showNoPayroll(LedgerWindow& window)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(QStringLiteral("No payroll has been added to this file."));
    message.showWithoutWaiting(&window);
}

} // namespace vostan
