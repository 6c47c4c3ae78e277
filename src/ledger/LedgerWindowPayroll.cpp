// The payroll journal pane's own handlers: its heading clicks, which sort
// its rows by date or by name, the double-click that opens a paycheck, and
// the drag text of a row.
#include "core/Text.h"
#include "ledger/DragData.h"
#include "ledger/LedgerData.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "payroll/PayrollJournalAccess.h"
#include "payroll/PayrollJournalSort.h"

#include <QApplication>
#include <QStandardItemModel>

namespace vostan {

void LedgerWindow::reorderPayroll(const std::vector<int>& order)
{
    const QList<QStringList> rows = payrollJournalRows(*this);
    if (rows.isEmpty())
        return;
    // The ledger's rows follow the list's, so that a row of the list and the
    // row saved for it keep one index.
    QList<QStringList>& saved = m_data->PayJnl;
    const bool sameRows = saved.size() == rows.size();
    QList<QStringList> savedOrder;
    m_payrollModel->removeRows(0, m_payrollModel->rowCount());
    m_payrollModel->setRowCount(static_cast<int>(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        const QStringList& row = rows[order[i]];
        for (int column = 0; column < m_payrollModel->columnCount(); ++column)
            m_payrollModel->setItem(static_cast<int>(i), column,
                                    new QStandardItem(row.value(column)));
        if (sameRows)
            savedOrder << saved[order[i]];
    }
    if (sameRows)
        saved = savedOrder;
}

void LedgerWindow::sortPayrollByDate()
{
    reorderPayroll(payrollDateOrder(payrollJournalRows(*this)));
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
        reorderPayroll(payrollNameOrder(payrollJournalRows(*this), m_payrollNameDescending));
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

QString LedgerWindow::PayJnl_DragRow(int row)
{
    setDropItem(QStringLiteral("fromPayrollJournal"));
    QString text = QStringLiteral("fromPayJnl");
    for (int column = 0; column <= 2; ++column)
        text += kTab + m_payrollModel->index(row, column).data().toString();
    return text;
}

} // namespace vostan
