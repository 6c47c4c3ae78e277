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

#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace vostan::test {

class PaneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_app->currencySynbol = QStringLiteral("$ ");
        m_window = &LedgerWindow::instance();
    }

    void TearDown() override
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != m_window && top->isVisible())
                top->close();
        }
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        if (Chart* chart = Chart::current())
            chart->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }

    LedgerWindow& window() { return *m_window; }
    JournalModel& journal(JournalKind kind) { return m_window->data().journal(kind); }

    // A row of date, description, reference, account, debit, credit, journal
    // word and title.
    void add(JournalKind kind, const QStringList& cells, bool mark = false)
    {
        QStringList all = cells;
        all.resize(std::max<qsizetype>(all.size(), 9));
        // The hidden date key, as loading writes it.
        if (const std::optional<QDate> date = parseDate(all.at(0)))
            all[Col::Seconds] = secondsText(*date);
        journal(kind).appendRow(test::booksKey(), JournalRow(all, mark));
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

    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
};

} // namespace vostan::test
