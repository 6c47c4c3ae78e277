#pragma once
// A ledger's data built in code for the tests of the postings: rows added
// in a call each, the journals read back as texts, and a posting's result
// compared with the books before it.
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "support/BooksDoor.h"

#include <QStringList>

namespace vostan::test {

// Adds a row of the given first cells (date, description, reference,
// account, debit, credit, journal word, title, ...) to a journal, with the
// date's sort key as the forms post it.  The cells go in the list's column
// order: the ninth is the hidden sort key, filled from the date when left
// empty, and taxable sales, the job and the address cells follow it.
// The row goes in through a LedgerTransaction, as the program's postings
// put theirs, and is told to the views and the listeners like them; the
// ledger's mark stays as it was, as a load leaves it.
inline void addRow(LedgerData& data, JournalKind kind, const QStringList& first, bool mark = false)
{
    QStringList cells(listColumnCount(kind));
    for (int i = 0; i < first.size() && i < cells.size(); ++i)
        cells[i] = first.at(i);
    if (cells[Col::Seconds].isEmpty())
        if (const std::optional<QDate> day = parseDate(cells[Col::Date]))
            cells[Col::Seconds] = secondsText(*day);
    LedgerTransaction books(data);
    books.appendRow(kind, JournalRow(cells, mark));
    books.keepMarkAsFound();
    books.commit();
}

// Every cell and mark of a journal, a row a text.
inline QStringList snapshot(const JournalModel& journal)
{
    QStringList rows;
    for (const JournalRow& row : journal.rows()) {
        QStringList cells;
        for (int column = 0; column < listColumnCount(journal.kind()); ++column)
            cells << row.cell(column);
        rows << cells.join(u'|') + (row.mark() ? QStringLiteral("|cleared") : QString());
    }
    return rows;
}

// Every journal and the chart, for "nothing changed".
inline QStringList books(const LedgerData& data)
{
    QStringList all;
    for (JournalKind kind : kJournalKinds)
        all << journalName(kind) << snapshot(data.journal(kind));
    all << QStringLiteral("Chart");
    for (const ChartRow& row : data.Chart.AccountChart)
        all << row.account + u'|' + row.title +
                   (row.taxable ? QStringLiteral("|Tx|") : QStringLiteral("||")) + row.budget;
    return all;
}

} // namespace vostan::test
