#pragma once
// Writing the open ledger into its file.  Every save runs in one
// transaction: when any statement fails, the file keeps what it held before
// and the DbError carrying the database's message reaches the caller.
#include "books/LedgerData.h"
#include "core/Database.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace vostan {

struct SaveOptions {
    // The main window's settings record built at the moment of saving; when
    // not given, LedgerData::windowSettings is stored.
    std::optional<QString> windowSettings;
    // Turns the ledger's password into the stored form of the password
    // record (a salted hash).  Called only for a non-empty password; a save
    // of a ledger with a password and no such function is refused, so that
    // the password never reaches the file in the clear.
    std::function<QString(const QString& password)> passwordRecord;
    // The key a new file is encrypted with (empty: a plain file).  An
    // existing file is opened with it too.
    QByteArray passphrase;
    // Called with the temporary file of a save that writes the whole ledger
    // anew, once it is complete and just before it is renamed into place
    // (for tests of what a failure or a crash at that moment leaves).
    std::function<void(const QString& temporaryPath)> beforeRename;
    // The ledger's own file is written whole too, as any other file is (when
    // the user chose to replace what someone else wrote into it).
    bool wholeFile = false;
    // Told of a log beside the file written that was not the file's own
    // (the engine would have applied it to the books at their next read):
    // it was set aside whole under the name keptAs, before anything else
    // was written.
    std::function<void(const QString& log, const QString& keptAs)> logSetAside;
};

// Message of a save whose target file exists but is no ledger database.
QString notConnectedMessage(); // "Not connected."

// Save and Save As: writes the ledger to path and makes path the ledger's
// file (data.Document, data.ledger connected to it).
// - path is the ledger's own file: its tables are rewritten in place, in one
//   transaction; its price list stays.
// - otherwise the whole ledger (all 26 tables, the open ledger's price list,
//   no remembered descriptions) is written to a temporary file beside path
//   and renamed into place.  An existing path is replaced only when it is a
//   ledger database that opens with options.passphrase (else DbError with
//   notConnectedMessage(), the file untouched); it keeps its permissions.
//   When the ledger's own file is a plain file still as it was read, of
//   the shape a file written whole has and under the same password, the
//   temporary file starts as a page copy of it and gets what changed, as a
//   Save does, and what a whole write leaves empty is emptied.
//   A file written with a passphrase, its journal and its temporary file
//   can be read and written by their owner only.
// The ledger's own file is written in place only while it is the file that
// was read (the same file, not one put in its place); a ledger read from a
// private copy (a file in write-ahead-log mode) is written whole, and the
// log it read goes with the file it belonged to.  The ledger's own file is
// never written over while someone else has changed it (its log included)
// since the books were read or saved, unless options.wholeFile: DbError,
// nothing written.  After a save no log is left beside the file: the file's
// own goes with it, any other is set aside (options.logSetAside).  After a
// save the ledger knows the file's stamp.
// On failure data is unchanged and every file is as it was.
void saveLedger(LedgerData& data, const QString& path, const SaveOptions& options = {});

// What stands in the way of writing the open ledger into its own file.
struct SaveObstacle {
    enum class Kind {
        None,
        OpenElsewhere,    // opened read-only: another copy of the program has the file
        Moved,            // the file was deleted, moved, renamed or replaced by another
        ReadOnlyFile,     // the file was made read-only
        ChangedElsewhere, // someone else wrote the file since it was read or saved
    };
    Kind kind = Kind::None;
    QString text;
    QString detail;
};

// Whether a save of the open ledger to path may go ahead; path is the
// ledger's own file when it is data.Document (Save, or Save As to the same
// name).  A ledger opened read-only takes the file's lock once the other
// copy has let it go.  Save As to the same name writes a file that is gone
// or was replaced anew; a plain Save is refused then.  Any other path is
// saveLedger's to check.
SaveObstacle saveObstacle(LedgerData& data, const QString& path, bool saveAs);

// Rewrites every table a save writes, in the save's order, inside one
// transaction on db.  Tables of an older shape are brought up to date and
// missing ones created.
void saveLedgerTables(Database& db, const LedgerData& data, const SaveOptions& options = {});

// The table steps, without a transaction of their own (saveLedgerTables
// runs them in order inside its transaction).
void saveJournalTable(Database& db, const JournalModel& journal);
void savePrintQueue(Database& db, const QString& table, const QString& layout,
                    const QStringList& queue);
void saveRecordTable(Database& db, const QString& table, const QString& record);
void saveAccountChart(Database& db, const ChartStore& chart);
void savePayrollTables(Database& db, const LedgerData& data);
void saveListTable(Database& db, const QString& table, const QStringList& list, int firstIndex);
void savePasswordRecord(Database& db, const LedgerData& data, const SaveOptions& options);

// Whether the payroll tables are written: while payroll is set up, or while
// the store holds employees or pay entries that would otherwise be lost.
bool payrollToBeSaved(const LedgerData& data);

// The stored value of a date cell: ISO "YYYY-MM-DD" when the text reads as a
// date, else the text as it is (a row is never dropped for its date).
QString dateToStore(const QString& cell);

// New ledger: the in-memory state of an empty untitled ledger (no file, a
// connection to no file, empty journals, lists with their empty element).
// Its file is made by its first save, with all 26 tables.
void makeNewLedger(LedgerData& data);

} // namespace vostan
