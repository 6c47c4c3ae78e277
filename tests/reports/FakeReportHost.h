#pragma once
// A stand-in for the main window and application as the report windows see
// them: an open ledger built in the test, and a record of what the windows
// asked of it.  Installed while it lives.
#include "books/LedgerData.h"
#include "core/Journal.h"
#include "reports/ReportHost.h"
#include "support/BooksDoor.h"

#include <QStringList>
#include <vector>

namespace vostan::test {

class FakeReportHost final : public ReportHost {
public:
    FakeReportHost() { ReportHost::install(this); }
    ~FakeReportHost() override { ReportHost::install(nullptr); }
    FakeReportHost(const FakeReportHost&) = delete;
    FakeReportHost& operator=(const FakeReportHost&) = delete;

    struct EditCall {
        QString journalWord;
        qint64 position = -1;
        QString date;
        QString reference;
        std::optional<JournalKind> source;
    };

    LedgerData* ledgerData() override { return &ledger; }
    bool contentsChanged() const override { return changed; }
    QString queryDialogText() const override { return queryText; }
    void closeQueryDialog() override { ++queryDialogCloses; }
    void selectBankRow(int row) override { selectedBankRow = row; }
    void editTransaction(const QString& journalWord, qint64 position, const QString& date,
                         const QString& reference, std::optional<JournalKind> source) override
    {
        edits.push_back({journalWord, position, date, reference, source});
    }
    void PgSetup() override { ++pageSetups; }

    // Appends a journal row of cells (the rest empty).
    void addRow(JournalKind kind, const QStringList& cells)
    {
        ledger.journal(kind).appendRow(test::booksKey(), JournalRow(cells));
    }

    LedgerData ledger;
    bool changed = false;
    QString queryText;
    int queryDialogCloses = 0;
    int selectedBankRow = -1;
    int pageSetups = 0;
    std::vector<EditCall> edits;
};

} // namespace vostan::test
