#pragma once
// A running application and main window for the tests of the unpaid bills
// and the toolbar icons, with a helper that puts checks into the bank
// journal.
#include "app/App.h"
#include "books/JournalModel.h"
#include "core/Journal.h"
#include "ledger/LedgerWindow.h"
#include "payables/Unpaids.h"
#include "support/BooksDoor.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace vostan::test {

class BillsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_main = &LedgerWindow::instance();
        m_main->setContentsChanged(false);
    }
    void TearDown() override
    {
        if (Unpaids* window = Unpaids::current())
            window->close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }
    JournalModel& bank() { return m_main->data().journal(JournalKind::Cash); }
    // A bank row of 1/5/21 on account 601 "Office supplies".
    void addBankRow(const QString& description, const QString& ref = QStringLiteral("1001"),
                    const QString& checks = QStringLiteral("10.00"), const QString& memo = {},
                    const QString& street = {}, const QString& city = {})
    {
        QStringList cells(13);
        cells[Col::Date] = QStringLiteral("1/5/21");
        cells[Col::Description] = description;
        cells[Col::Ref] = ref;
        cells[Col::Acct] = QStringLiteral("601");
        cells[Col::Debit] = checks;
        cells[Col::Jnl] = QStringLiteral("Bank");
        cells[Col::Title] = QStringLiteral("Office supplies");
        cells[Col::JobNumber] = memo;
        cells[11] = street;
        cells[12] = city;
        bank().appendRow(test::booksKey(), JournalRow(cells));
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_main = nullptr;
};

} // namespace vostan::test
