#pragma once
// Small builders of ledgers and charts for the chart-of-accounts tests.
#include "accounts/ChartHost.h"
#include "books/ChartRows.h"
#include "books/LedgerData.h"
#include "support/BooksDoor.h"
#include "support/QtPrinters.h"

#include <QStringList>
#include <map>
#include <vector>

namespace vostan::test {

// Posts one row of `account` with `title` to a journal.
inline void post(LedgerData& data, JournalKind kind, const QString& account,
                 const QString& title = QStringLiteral("Old title"))
{
    QStringList cells(listColumnCount(kind));
    cells[Col::Date] = QStringLiteral("1/5/25");
    cells[Col::Description] = QStringLiteral("Acme");
    cells[Col::Ref] = QStringLiteral("1001");
    cells[Col::Acct] = account;
    cells[Col::Debit] = QStringLiteral("12.50");
    cells[Col::Jnl] = journalName(kind);
    cells[Col::Title] = title;
    data.journal(kind).appendRow(test::booksKey(), JournalRow(cells));
}

// The titles of the rows of a journal, in row order.
inline QStringList titles(const LedgerData& data, JournalKind kind)
{
    QStringList result;
    const JournalModel& journal = data.journal(kind);
    for (int row = 0; row < journal.rowCount(); ++row)
        result << journal.cell(row, Col::Title);
    return result;
}

// The main window as the chart window sees it, recording what it was asked.
class FakeChartHost final : public ChartHost {
public:
    FakeChartHost() { ChartHost::install(this); }
    ~FakeChartHost() override { ChartHost::install(nullptr); }

    LedgerData& ledgerData() override { return data; }
    bool ContentsChanged() const override { return changed; }
    void setContentsChanged(bool value) override { changed = value; }
    void saveIndication() override { indicatedChanged.push_back(changed); }
    QString title() const override { return windowTitle; }
    bool SaveFile(const QString& name, bool saveAs) override
    {
        saves.push_back({name, saveAs});
        return true;
    }
    void showEntityWindow() override { ++entityWindowsShown; }
    void setDropItem(const QString& text) override { dropItem = text; }

    LedgerData data;
    bool changed = false;
    std::vector<bool> indicatedChanged; // the flag at each saveIndication
    QString windowTitle = QStringLiteral("Books");
    std::vector<std::pair<QString, bool>> saves;
    int entityWindowsShown = 0;
    QString dropItem;
};

} // namespace vostan::test
