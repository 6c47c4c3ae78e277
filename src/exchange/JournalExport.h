#pragma once
// The journal and payroll exports as plain logic: which rows a selection
// and a date filter keep, the work record of a kept row, and the lines of
// the three export formats (tab-delimited text, CSV, SQL INSERT
// statements).  The Export Settings window reads its controls into
// ExportSettings, calls these and writes the lines to the file the user
// chooses.
#include "core/Journal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

class JournalModel;
struct LedgerData;

enum class ExportFormat { None, Text, Csv, Sql };

// The format word of the format pop-up ("Text", "CSV", "SQL", case
// ignored); None for anything else.
ExportFormat exportFormatNamed(const QString& popupText);

struct ExportSettings {
    ExportFormat format = ExportFormat::None;
    QString table;     // SQL only
    QString selection; // "All", or the journal chosen in the pop-up
    bool includePayroll = false;
    // "All", "On", "After" or a month "Jan" to "Dec".
    QString dateWord = QStringLiteral("All");
    // The day of "On" and "After".
    std::optional<QDate> chosenDate;
    bool forVostan2 = false;      // "Save As Vostan 2"
    bool spaceAfterComma = false; // SQL value separator ", "
};

// Whether a row dated dateText passes the date filter: "All" takes every
// row; "On" the chosen day, "After" the chosen day and later; a month word
// that month of any year.  A date that does not parse passes only "All".
bool passesDateFilter(const QString& dateText, const QString& dateWord,
                      const std::optional<QDate>& chosenDate);

// Whether the list of that journal takes a row whose journal word is
// rowWord under the selection: the bank, invoices, cash receipts and folio
// lists by their fixed words ("Bank", "Invoices", "Cash Receipts",
// "Folios"), the purchases and general lists by the row's own word; every
// list under "All".
bool journalTakes(JournalKind kind, const QString& selection, const QString& rowWord);

// The work record of a kept row: the journal word (rewritten under "Save
// As Vostan 2" for the bank, cash receipts and folio lists), the seconds,
// reference, date, description, account, debit, credit, title, taxable
// sales and job number joined by TAB; bank and invoice rows add the
// cleared mark ("true"/"false"), invoice rows then their folio date.
QString exportWorkRecord(JournalKind kind, const JournalRow& row, bool forVostan2);

// The work records of every kept row, walking Cash, Sales, Purchases,
// Retail, Folios and General in that order.
QStringList exportWorkRecords(const LedgerData& data, const ExportSettings& settings);

// The file lines of sorted work records in the settings' format.  Every
// line carries the eleven values of a `JournalLine` in its order; an
// invoice row adds its folio date as a twelfth value.
QStringList exportLines(const QStringList& sortedRecords, const ExportSettings& settings);

// The proposed file name: "Ledger" for all journals, "Check Register" for
// the bank journal, else the selection, with ".txt", ".csv" or ".sql".
QString exportFileName(const QString& selection, ExportFormat format);

// The payroll export: the first twenty cells of every payroll row the date
// filter keeps, in journal order, as lines of the format.
QStringList payrollExportLines(const QList<QStringList>& payroll, const ExportSettings& settings);
QString payrollFileName(ExportFormat format);

// Safe forms.  A table name is a plain SQL identifier: a letter or "_",
// then letters, digits or "_".
bool isSqlIdentifier(const QString& name);
// A CSV field as RFC 4180 writes it: in double quotes, inner quotes
// doubled, when it holds a comma, a double quote or a line break.
QString csvField(const QString& value);
// An SQL string literal: in single quotes, inner single quotes doubled.
QString sqlLiteral(const QString& value);

} // namespace vostan
