#pragma once
// A main window with a payroll journal, employees and payroll preferences,
// for the payroll report windows' tests.
#include "app/App.h"
#include "books/LedgerData.h"
#include "books/PayrollModel.h"
#include "dialogs/FindMessage.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "support/BooksDoor.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace vostan::test {

class PayrollWindowTest : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        m_window->entityData() = QStringLiteral("Corner Books\t1 Main St\tSpringfield");
        m_window->data().Personnel.PayPrefs =
            QStringLiteral("1.5\t0\t6.20\t80400\t1.45\t0.8\t7000\t1.6\t7000\t12-3456789\t6.20");
    }
    void addEmployee(const QString& name, const QString& ssn = QString())
    {
        QStringList employee(17);
        employee[0] = name;
        employee[4] = ssn;
        m_window->data().Personnel.Data << employee;
    }

    // Appends a pay entry to the journal and to the list that shows it;
    // gives its row.
    int addPay(const QString& date, const QString& employee, const QString& ref,
               const QString& gross, const QString& fica = QString())
    {
        QStringList row(LedgerData::kPayrollColumns);
        row[0] = date;
        row[1] = employee;
        row[2] = ref;
        row[4] = gross;
        row[6] = fica;
        m_window->data().PayJnl.rows(test::booksKey()) << row;
        return static_cast<int>(m_window->data().PayJnl.size()) - 1;
    }
    // Sets one cell of a pay entry.
    void setPayCell(int row, int column, const QString& text)
    {
        m_window->data().PayJnl.rows(test::booksKey()).setCell(row, column, text);
    }
    // Shows the journal rows in the payroll journal list.
    void showPayroll() { m_window->payrollModel().reload(); }
};

} // namespace vostan::test
