#pragma once
// The journal line formats that the exports write and the imports read:
// tab-delimited text, CSV and SQL INSERT statements.  One line is one
// journal row; its values are the fields of a `JournalLine` in their order
// (date, description, reference, account, debit, credit, mark, journal
// word, title, taxable sales, job number) and, for an invoice row, its folio
// date.  The writer and the reader of each format live here together, so
// that what an export writes an import takes back as the same rows.
//
// Reading takes a whole file or nothing: every line must read as a journal
// line (a date, amounts that read as amounts, the fields of a journal line),
// or the file is refused with a message naming the line and the field, and
// no row is returned.  SQL text is parsed, never executed.
#include "core/Journal.h"
#include "exchange/ImportText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace vostan {

enum class LineFormat { Tab, Csv, Sql };

// How lines are written.
struct LineStyle {
    LineFormat format = LineFormat::Tab;
    // SQL: the table every statement names (a checked identifier) and
    // whether a blank follows the comma between two values.
    QString table;
    bool spaceAfterComma = false;
};

// Writes the lines of one style.  A journal row's line carries its mark as
// "true" or "false" for the journals that keep one (bank, invoices, folios)
// and an empty value for the others; an invoice row adds its folio date.  A
// TAB or a line break inside a value is written as a blank, so that a row
// stays one line of its own fields; CSV quotes a value holding a comma or a
// double quote (RFC 4180), SQL doubles single quotes.  Each line ends with
// a line feed.
class LineWriter {
public:
    explicit LineWriter(const LineStyle& style);

    // word, when given, is written in place of the row's journal word.
    void appendJournalLine(QByteArray& out, const JournalRow& row, JournalKind kind,
                           std::optional<QByteArrayView> word = std::nullopt) const;
    // The payroll export: the first twenty cells of a payroll row.  SQL
    // statements separate these values by ", " and put no blank after the
    // leading 0.
    void appendPayrollLine(QByteArray& out, const QStringList& row) const;

private:
    void appendLine(QByteArray& out, const QByteArrayView* values, int count,
                    QByteArrayView sqlHead, QByteArrayView sqlSeparator) const;

    LineFormat m_format;
    QByteArray m_journalHead; // SQL: "INSERT INTO name VALUES (0, "
    QByteArray m_payrollHead; // SQL: "INSERT INTO name VALUES (0,"
    QByteArray m_separator;   // SQL: between two journal values
};

inline constexpr int kPayrollExportFields = 20;

// One line as text, without its line feed.
QString journalLine(const JournalRow& row, JournalKind kind, const LineStyle& style);
QString payrollLine(const QStringList& row, const LineStyle& style);

// The journal a line goes to by its journal word (compared as a whole,
// ignoring case): "Bank" the bank journal; "Sales"; "Folios"; "Purchases";
// "Cash" the bank journal for the description "Deposit", else the cash
// receipts journal; any other word the general journal.
JournalKind journalOfLine(QByteArrayView journalWord, QByteArrayView description);

// What a journal line file brings: the rows of each journal in file order
// (JournalKind order), or the reason it cannot be imported.
struct LineImport {
    std::array<std::vector<JournalRow>, 6> rows;
    QString error; // empty when the file can be imported
    // The lines that were not UTF-8 and were read as Windows-1252.
    Windows1252Lines windows1252;
    bool ok() const { return error.isEmpty(); }
    std::vector<JournalRow>& journal(JournalKind kind) { return rows[static_cast<size_t>(kind)]; }
    const std::vector<JournalRow>& journal(JournalKind kind) const
    {
        return rows[static_cast<size_t>(kind)];
    }
    size_t rowCount() const;
};

// Reads a whole file of journal lines, its bytes as stored (UTF-8).  Lines
// end with LF, CR LF or CR; blank lines and heading lines (a first field
// "Date" or "TransDate") are passed over; in SQL text only the lines that
// begin with "INSERT" are statements.  Each row gets the date's seconds in
// its hidden column; an amount already written as a plain number keeps its
// text, any other that reads (grouped, bracketed, with a currency sign) is
// written as a plain number with two decimals.  Refused, with the line and
// the field named: a NUL (a line that is not UTF-8 is read as Windows-1252,
// and a file in UTF-16 as UTF-16); a CSV quote not
// closed on its line (a CSV value is quoted when its first character other
// than a blank is a quotation mark); too few or too many fields (a payroll
// export and a QIF file are named as such); a date or an amount that does
// not read; an INSERT statement that does not parse; a file without a
// journal line.
LineImport readJournalLines(QByteArrayView bytes, LineFormat format);

// The same reading of a file taken in pieces as they come from the disk, so
// that the file is never held whole: feed() each piece in order, then
// finish().  feed() returns false once the file is refused; the pieces
// after that need not be fed.
class JournalLineReader {
public:
    explicit JournalLineReader(LineFormat format);
    ~JournalLineReader();
    JournalLineReader(const JournalLineReader&) = delete;
    JournalLineReader& operator=(const JournalLineReader&) = delete;

    bool feed(QByteArrayView piece);
    LineImport finish();

private:
    struct State;
    std::unique_ptr<State> m;
};

// The values of an SQL INSERT statement "INSERT INTO name VALUES (...);"
// (string literals with '' for a quote, numbers, NULL as empty); false when
// the line is no such statement.
bool parseInsertValues(QByteArrayView statement, std::vector<QByteArray>& values);

} // namespace vostan
