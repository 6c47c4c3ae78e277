#pragma once
// The main window driven offscreen for the tests of its journal panes,
// sidebar and find: a running application, the window, and helpers that
// put rows into its journals.
#include "accounts/Chart.h"
#include "app/App.h"
#include "books/PayrollModel.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "ledger/SidebarList.h"
#include "support/BooksDoor.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace vostan::test {

class PaneFixture : public WindowFixture {
protected:
    void appStarted(App& app) override { app.preferences().currencySynbol = QStringLiteral("$ "); }

    // A row of date, description, reference, account, debit, credit, journal
    // word and title.
    void add(JournalKind kind, const QStringList& cells, bool mark = false)
    {
        addRow(kind, cells, mark);
    }

    // A payroll row with the employee's name, reference and account.
    void addPayroll(const QString& name, const QString& ref, const QString& account)
    {
        QStringList cells(LedgerData::kPayrollColumns);
        cells[0] = QStringLiteral("1/31/25");
        cells[1] = name;
        cells[2] = ref;
        cells[3] = account;
        PayrollRows& rows = m_window->data().PayJnl.rows(test::booksKey());
        rows.append(cells);
        m_window->payrollModel().showRow(static_cast<int>(rows.size()) - 1);
    }

    static bool shown(const QWidget* control) { return control->isVisibleTo(control->window()); }
};

} // namespace vostan::test
