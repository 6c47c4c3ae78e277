#pragma once
// Reading a file of journal lines to import: tab text, CSV or SQL INSERT
// text.  The whole text is read before anything is appended: the result is
// either every line with the journal it goes to, or an error naming the
// first line that cannot be imported, and then nothing is appended.  The
// SQL text is parsed, never executed.
#include "core/Journal.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace vostan {

enum class LineFormat { Tab, Csv, Sql };

// One line to append: the journal it goes to and its `JournalLine`.
struct ImportedLine {
    JournalKind journal = JournalKind::General;
    QString line;
};

struct LineImport {
    QList<ImportedLine> lines;
    QString error; // empty when the file can be imported
    bool ok() const { return error.isEmpty(); }
};

// Reads the file's text.  Blank lines and heading lines (a first field
// "Date" or "TransDate") are skipped; every other line must begin with a
// date, or the import is refused.  SQL text: every line that begins with
// "INSERT" is one statement "INSERT INTO name VALUES (id, 'date', ...);"
// whose quoted values (with '' for an apostrophe) are fields 1 on; other
// lines are skipped.
LineImport readJournalLines(QStringView text, LineFormat format);

// The journal a line goes to by its journal word (field 8, compared as a
// whole ignoring case): "Bank" the bank journal; "Sales"; "Folios" (only
// when the format knows it); "Purchases"; "Cash" the bank journal for the
// description "Deposit", else the cash receipts journal; any other word the
// general journal.
JournalKind routeJournalLine(QStringView line, bool knowsFolios);

// The values of one SQL INSERT statement; false when it is not one.
bool parseInsertValues(QStringView statement, QStringList& values);

} // namespace vostan
