#pragma once
// The journal and payroll exports as plain logic: which rows a selection
// and a date filter keep, the order they are written in, and their lines in
// one of the three formats of JournalLines (tab-delimited text, CSV, SQL
// INSERT statements).  The Export Settings window reads its controls into
// ExportSettings, asks for the file and has these write the lines into it
// as they are made.
#include "core/Journal.h"
#include "core/PayrollRows.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QIODevice;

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

// The journal word a kept row is exported with: its own, or under "Save
// As Vostan 2" the older ledger text format's word for the bank, cash
// receipts and folio lists ("Receipts" for a cash receipt or a folio row
// and for a bank row whose word is "Cash", "Cash" for every other bank row).
QString exportJournalWord(JournalKind kind, const JournalRow& row, bool forVostan2);

// A row an export writes: its journal and its index there.
struct ExportedRow {
    JournalKind kind = JournalKind::Cash;
    int row = 0;
};

// Every kept row of the journals, walked Cash, Sales, Purchases,
// Retail, Folios and General, in the order of the export's lines: by
// journal word, then by the date's seconds text, the reference and the
// rest of the row, as their texts order (so "1042" before "998").
std::vector<ExportedRow> exportRows(const LedgerData& data, const ExportSettings& settings);

// Writes the line of each row to out as it is made, in the settings'
// format (JournalLines); false when a write fails.
bool writeJournalExport(QIODevice& out, const LedgerData& data,
                        const std::vector<ExportedRow>& rows, const ExportSettings& settings);

// The proposed file name: "Ledger" for all journals, "Check Register" for
// the bank journal, else the selection, with ".txt", ".csv" or ".sql".
QString exportFileName(const QString& selection, ExportFormat format);

// The payroll export: the first twenty cells of every payroll row the date
// filter keeps, in journal order, as lines of the format, written to out as
// they are made; false when a write fails.
bool writePayrollExport(QIODevice& out, const PayrollRows& payroll, const ExportSettings& settings);
QString payrollFileName(ExportFormat format);

// A table name is a plain SQL identifier (the database's own check): a
// letter or "_", then letters, digits or "_", the whole name and nothing
// after it.
bool isSqlIdentifier(const QString& name);

} // namespace vostan
