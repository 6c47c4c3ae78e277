#pragma once
// A window driven offscreen on the books: a running application, the main
// window with its ledger, rows put into the ledger as the books fixture
// puts them, and a tear-down that closes every window the test opened, so
// that the next test starts with none.
//
// Use: derive the test's fixture from WindowFixture and fill the ledger in
// its SetUp after WindowFixture::SetUp():
//
//   class InvoiceWindowTest : public vostan::test::WindowFixture {
//       void SetUp() override
//       {
//           WindowFixture::SetUp();
//           data().InvoiceAccts = "101\t110\t403\t\t\t220\t6.5";
//       }
//   };
#include "app/App.h"
#include "ledger/LedgerWindow.h"

#include <gtest/gtest.h>
#include <memory>

namespace vostan::test {

// Closes every window that is its class's one instance, the newest first,
// and every other window left shown, with the changed marks set aside so
// that none asks; then the windows closing leaves behind are deleted.
void closeEveryWindow();

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // What a test sets in the application before the main window opens.
    virtual void appStarted(App&) {}

    // Runs the deletes that closed windows have left waiting.
    static void settle();

    LedgerWindow& window() { return *m_window; }
    LedgerData& data() { return m_window->data(); }
    JournalModel& journal(JournalKind kind) { return data().journal(kind); }
    // A row of the given first cells (date, description, reference,
    // account, debit, credit, journal word, title, ...), dated as the forms
    // post it.
    void addRow(JournalKind kind, const QStringList& first, bool mark = false);

    std::unique_ptr<App> m_app;
    LedgerWindow* m_window = nullptr;
};

} // namespace vostan::test
