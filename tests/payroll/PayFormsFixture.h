#pragma once
// The payroll windows driven offscreen: a running application, the main
// window with a payroll store, and helpers that put employees, pay entries
// and bank rows into the ledger.
#include "accounts/Chart.h"
#include "app/App.h"
#include "books/PayrollModel.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "payroll/EmpEntry.h"
#include "payroll/Employees.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefs.h"
#include "payroll/Tables.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace vostan::test {

inline const QString kFormPrefs =
    QStringLiteral("1.5\t2\t6.2\t160200\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2");

// The texts of a dialog's labels, without its empty picture label.
inline QStringList dialogTexts(const DialogResponder& responder)
{
    QStringList shown = responder.last().labels;
    shown.removeAll(QString());
    return shown;
}

class PayFormsFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        store().PayPrefs = kFormPrefs;
    }

    void TearDown() override
    {
        // The pay forms close unasked only so.
        if (EmpEntry* entry = EmpEntry::current())
            entry->OKtoClose = true;
        if (PayEntry* pay = PayEntry::current())
            pay->Posted = true;
        WindowFixture::TearDown();
    }

    PersonnelStore& store() { return m_window->data().Personnel; }
    JournalModel& bank() { return m_window->data().journal(JournalKind::Cash); }

    // An employee row: the name, the rest complete.
    QStringList employee(const QString& name, const QString& rate = QStringLiteral("12.50"))
    {
        EmployeeForm form;
        form.name = name;
        form.address = QStringLiteral("1 Elm St");
        form.city = QStringLiteral("Springfield IL");
        form.phone = QStringLiteral("555-0101");
        form.ssn = QStringLiteral("123-45-6789");
        form.status = QStringLiteral("S");
        form.hire = QStringLiteral("3/1/24");
        form.rate = rate;
        form.emergency = QStringLiteral("Pat");
        form.hotline = QStringLiteral("555-0102");
        return employeeRecord(form);
    }
    void addEmployee(const QStringList& row) { store().Data.append(row); }

    // A bank row of date, description, reference, account, check amount and
    // journal word.
    void addBank(const QString& description, const QString& ref, const QString& word,
                 bool cleared = false)
    {
        QStringList cells{"1/31/25", description, ref, "216", "350.00", "", word, "Net Pay:"};
        cells.resize(13);
        if (const std::optional<QDate> date = parseDate(cells.at(0)))
            cells[Col::Seconds] = secondsText(*date);
        bank().appendRow(test::booksKey(), JournalRow(cells, cleared));
    }

    // A pay entry in the payroll journal (rows and list alike).
    void addPayroll(const QString& name, const QString& ref)
    {
        QStringList cells(26);
        cells[0] = QStringLiteral("1/31/25");
        cells[1] = name;
        cells[2] = ref;
        cells[3] = QStringLiteral("701");
        cells[4] = QStringLiteral("500.00");
        m_window->data().PayJnl.rows(test::booksKey()).append(cells);
        m_window->payrollModel().showRow(static_cast<int>(m_window->data().PayJnl.size()) - 1);
    }
};

} // namespace vostan::test
