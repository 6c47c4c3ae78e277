#pragma once
// Small ledgers for the income statement tests: rows posted by date,
// account, title and amounts in a few calls.
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "reports/ReportRows.h"
#include "support/BooksDoor.h"

#include <QStringList>
#include <ostream>

namespace vostan::test {

// Posts one row to a journal: date text, account, title, debit and credit
// texts (empty for none), reference and description.
inline void post(LedgerData& ledger, JournalKind journal, const QString& date,
                 const QString& account, const QString& title, const QString& debit,
                 const QString& credit, const QString& ref = QStringLiteral("1"),
                 const QString& description = QString())
{
    const std::optional<QDate> parsed = parseDate(date);
    QStringList cells(listColumnCount(journal));
    cells[Col::Date] = date;
    cells[Col::Description] = description;
    cells[Col::Ref] = ref;
    cells[Col::Acct] = account;
    cells[Col::Debit] = debit;
    cells[Col::Credit] = credit;
    cells[Col::Jnl] = journalName(journal);
    cells[Col::Title] = title;
    cells[Col::Seconds] = parsed ? secondsText(*parsed) : QString();
    ledger.journal(journal).appendRow(test::booksKey(), JournalRow(cells));
}

// The lines of a statement, one per text line, cells joined by " | ", for
// failure messages that show the whole statement.
inline std::string describeLines(const ReportRows& lines)
{
    std::string text;
    for (const QStringList& line : lines)
        text += line.join(QStringLiteral(" | ")).toStdString() + "\n";
    return text;
}

} // namespace vostan::test
