// The payroll journal pane's own handlers: its heading clicks, which sort
// its rows by date or by name, the double-click that opens a paycheck, the
// drag text of a row, and its selection as the payroll windows ask for it.
#include "books/LedgerData.h"
#include "books/PayrollModel.h"
#include "core/Text.h"
#include "ledger/DragData.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "payroll/PayrollJournalSort.h"

#include <QApplication>
#include <QItemSelectionModel>

namespace vostan {

void LedgerWindow::reorderPayroll(const std::vector<int>& order)
{
    // The list is a view over the ledger's rows, so that a row of the list
    // and the row saved for it keep one index.
    sortPayroll(m_data->payroll(), order);
}

void LedgerWindow::sortPayrollByDate()
{
    reorderPayroll(payrollDateOrder(m_data->PayJnl));
}

bool LedgerWindow::PayJnl_SortColumn(int column)
{
    if (column == 0) {
        sortPayrollByDate();
        return true;
    }
    if (column == 1) {
        // The Name heading sorts by name, each click the other way round.
        m_payrollNameDescending = !m_payrollNameDescending;
        reorderPayroll(payrollNameOrder(m_data->PayJnl, m_payrollNameDescending));
        return false;
    }
    return true;
}

void LedgerWindow::PayJnl_DoubleClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    editPayrollEntry();
    QApplication::restoreOverrideCursor();
}

std::optional<QString> LedgerWindow::selectedPayrollDate() const
{
    const QItemSelectionModel* selection = m_payJnl ? m_payJnl->selectionModel() : nullptr;
    if (!selection)
        return std::nullopt;
    const QModelIndexList selected = selection->selectedRows();
    if (selected.isEmpty())
        return std::nullopt;
    return m_payJnl->model()->index(selected.first().row(), 0).data().toString();
}

void LedgerWindow::editPayrollRow(int row)
{
    m_payJnl->selectionModel()->select(m_payJnl->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect |
                                           QItemSelectionModel::Rows);
    editPayrollEntry();
}

QString LedgerWindow::PayJnl_DragRow(int row)
{
    setDropItem(QStringLiteral("fromPayrollJournal"));
    QString text = QStringLiteral("fromPayJnl");
    for (int column = 0; column <= 2; ++column)
        text += kTab + payrollModel().index(row, column).data().toString();
    return text;
}

} // namespace vostan
