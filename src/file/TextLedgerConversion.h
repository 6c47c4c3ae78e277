#pragma once
// Converting a ledger in the older tab-delimited text format into a new
// ledger database file, and telling such a file from a ledger database and
// from anything else before an open decides what to do with it.
#include "core/Database.h"
#include "file/TextLedgerReader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vostan {

// What a file chosen for opening is.
enum class LedgerFileKind {
    Missing,         // no such file, or not a regular file
    Folder,          // a folder carries the name
    Unreadable,      // it cannot be read
    NameTooLong,     // a path too long for the database to reach the file
    Database,        // an SQLite database that reads
    DamagedDatabase, // it begins as an SQLite database but does not read
    // A save left unfinished (its journal beside the file) is rolled back on
    // opening, which needs to write the file and its folder.
    RecoveryNeedsWrite,
    ForeignDatabase, // an SQLite database holding none of a ledger's tables
    // A database whose schema holds what a ledger never holds (a trigger, a
    // view, an index, another table, ...): refused before any of it runs.
    HostileDatabase,
    TextLedger, // a ledger in the older text format
    // Anything else.  An encrypted ledger carries no plain header and lands
    // here: the password check decides; what it does not open is refused.
    Other,
};

struct LedgerFileCheck {
    LedgerFileKind kind = LedgerFileKind::Other;
    QString problem; // the database's message for a damaged database; what a
                     // hostile one holds (ledgerSchemaFault)
};

// Looks at the file's first bytes: the SQLite header "SQLite format 3\0"
// makes it a database (then read once, read-only, to tell a damaged one;
// with a save's journal left beside it, read-write, which rolls the
// unfinished save back and leaves the last complete books; its schema
// checked by ledgerSchemaFault before anything else of it is read);
// otherwise its first lines decide (isTextLedgerStart).  A file with NUL
// bytes in its start is no text.
LedgerFileCheck checkLedgerFile(const QString& path);

// Why the file at path does not read to its end (the system's reason), or
// empty when every byte of it reads.
QString readFailure(const QString& path);

// Whether the path leaves room for the ledger's working files (a save's
// temporary file and the journals beside it) within the file system's
// limits on names and paths.
bool fitsWorkingFiles(const QString& path);

// What is said of a ledger whose name or path is too long to be saved.
QString tooLongNameMessage(const QString& path);

// The message an open shows when it refuses the file.  Empty for the kinds
// an open goes on with (Database, TextLedger).
QString ledgerFileRefusal(const QString& path, const LedgerFileCheck& check);

// The names a conversion gives its files, in the older file's folder: the
// new ledger is the older file's name followed by ".ldg", and the older file
// is kept under its name followed by " v2.ldg".
struct TextLedgerNames {
    QString displayName;  // the older file's name as the user sees it
    QString ledgerPath;   // where the new ledger goes
    QString keptTextPath; // where the older file goes
    QString error;        // not empty when no names can be built
    bool ok() const { return error.isEmpty(); }
};
TextLedgerNames textLedgerNames(const QString& textPath);

// The texts of the progress window while a file converts.
QString conversionActivityText(const QString& displayName);
QString conversionCountText(const QString& displayName, qint64 itemCount);

struct ConversionOptions {
    // Where the older file goes once the new ledger is in place: by default
    // the name textLedgerNames gives; an empty text keeps its name.
    std::optional<QString> keptTextPath;
    // Replace files that already exist under the new names.  Without it an
    // existing file is never touched: the conversion reports it instead
    // (status TargetExists) so that the user can be asked.
    bool replaceExisting = false;
    // Called once the file has been counted: counts.items for the progress
    // window's count line (conversionCountText), counts.lines for its bar's
    // maximum.  Then progress is called after every line read, up to
    // counts.lines.
    std::function<void(const TextLedgerCounts& counts)> counted;
    std::function<void(qint64 linesRead)> progress;
};

struct ConversionResult {
    enum class Status {
        Converted,
        Refused,      // the file is no ledger in the older text format
        TargetExists, // a file of a new name exists; nothing was done
        Failed,       // the new ledger could not be written; nothing was left behind
    };
    Status status = Status::Failed;
    // Refused, TargetExists, Failed: the message for the user.
    QString message;
    // Converted: the new ledger file, which is the open document from now
    // on, and where the older file is now.
    QString ledgerPath;
    QString keptTextPath;
    // TargetExists: the files that would be replaced.
    QStringList existingFiles;
    // Converted: what the user should know (rows kept with dates that do
    // not read, lines that were not converted, an older file not renamed).
    QList<TextLedgerNote> notes;
    TextLedgerCounts counts;

    bool ok() const { return status == Status::Converted; }
};

// Converts the older-format ledger at textPath into a new ledger database
// at ledgerPath.  The new file is written whole into a temporary file beside
// it, in one transaction, and renamed into place; then the older file is
// renamed to its kept name.  On any failure no new file is left and the
// older file keeps its name.
ConversionResult convertTextLedger(const QString& textPath, const QString& ledgerPath,
                                   const ConversionOptions& options = {});

// The same under the names textLedgerNames gives.
ConversionResult convertTextLedger(const QString& textPath, const ConversionOptions& options = {});

// The 23 tables of a converted ledger, created on an open, empty database:
// those of a new ledger file without Security, ChecksToPrint and
// PayrollToPrint, and Employees with all its seventeen columns.
void createConvertedLedgerTables(Database& db);

// Writes everything the reader finds in lines into db (whose tables exist),
// with the price list updated from the item rows.  No transaction of its own.
void writeTextLedger(Database& db, TextLines& lines, QList<TextLedgerNote>* notes = nullptr,
                     const std::function<void(qint64 linesRead)>& progress = {});

} // namespace vostan
