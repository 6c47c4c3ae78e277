#include "file/TextLedgerConversion.h"

#include "core/Dates.h"
#include "core/FsPath.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerSave.h"
#include "file/LedgerSchema.h"
#include "file/SaveLeftovers.h"
#include "sales/PriceListUpdate.h"

#include <QBuffer>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace vostan {

namespace {

constexpr qint64 kProbeBytes = 64 * 1024;
constexpr int kProbeLines = 20;
// The longest file name the file system takes, in bytes.
constexpr qsizetype kMaxNameBytes = 255;

const QByteArray& sqliteHeader()
{
    static const QByteArray header("SQLite format 3\0", 16);
    return header;
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

QString displayNameOf(const QString& path)
{
    // Nothing hides extensions here: the name shown is the file's name.
    return fsFileName(path);
}

// The name a conversion builds its files' names from: the file's name less
// the ledger's own extension, which a ledger's name never shows, so that
// "Books.ldg" gives "Books.ldg" and "Books v2.ldg", never "Books.ldg.ldg".
QString conversionBaseName(const QString& path)
{
    const QString name = displayNameOf(path);
    const QLatin1String extension(".ldg");
    if (name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive))
        return name.chopped(extension.size());
    return name;
}

// The stored form of a date field: ISO when it reads as a date, otherwise
// the text as written (the row is kept, never dropped).
QString storedDateOf(const std::optional<QDate>& date, const QString& text)
{
    return date ? isoDate(*date) : text;
}

// Inserts every row the reader finds, as soon as its line has been read.
class DatabaseWriter : public TextLedgerHandler {
public:
    DatabaseWriter(Database& db, QList<TextLedgerNote>* notes)
        : m_db(db), m_notes(notes), m_products(db)
    {
    }

    void journalRow(const TextJournalRow& row) override
    {
        Statement& insert = journalInsert(row.journal);
        int p = 1;
        insert.bindText(p++, storedDateOf(row.date, row.dateText));
        insert.bindText(p++, row.description);
        insert.bindText(p++, row.ref);
        insert.bindText(p++, row.acct);
        insert.bindDouble(p++, row.debit);
        insert.bindDouble(p++, row.credit);
        insert.bindInt(p++, row.clr ? 1 : 0);
        insert.bindText(p++, row.jnl);
        insert.bindText(p++, row.title);
        insert.bindDouble(p++, row.taxableSales);
        insert.bindText(p++, row.jobNumber);
        if (row.journal == JournalKind::Sales)
            insert.bindText(p++, QString()); // FolioDate
        insert.bindNull(p++);                // Street
        insert.bindNull(p++);                // City
        insert.run();
        insert.reset();
        if (!row.productJournal.isEmpty())
            m_products.aProduct(row.description, row.acct, row.productJournal);
    }

    void record(TextRecord kind, const QString& text) override
    {
        switch (kind) {
        case TextRecord::Entity:
            insertText(LedgerTable::kEntity, text);
            break;
        case TextRecord::EntityLogo:
            // "nil" is how the format says there is no logo; a ledger without
            // a logo has no row here.
            if (!sameText(text, u"nil") && !text.isEmpty())
                insertText(LedgerTable::kEntityLogo, text);
            break;
        case TextRecord::PayPrefs:
            insertText(LedgerTable::kPayrollPrefs, text);
            break;
        case TextRecord::PayrollTaxes:
            insertText(LedgerTable::kPayrollTaxes, text);
            break;
        case TextRecord::PayExpAccts:
        case TextRecord::PayAccruals:
            insertText(LedgerTable::kPayrollAccounts, text);
            break;
        case TextRecord::InvoiceAccounts:
            insertText(LedgerTable::kInvoiceAccounts, text);
            break;
        case TextRecord::PurchaseAccounts:
            insertText(LedgerTable::kPurchaseAccounts, text);
            break;
        case TextRecord::WindowSettings:
            insertText(LedgerTable::kWindowSettings, text);
            break;
        case TextRecord::Job:
            insertText(LedgerTable::kJobList, text);
            break;
        case TextRecord::Unpaid:
            insertText(LedgerTable::kUnpaids, text);
            break;
        }
    }

    void chartRow(const TextChartRow& row) override
    {
        Statement insert = prepareInsert(m_db, LedgerTable::kAccountChart,
                                         currentColumns(LedgerTable::kAccountChart));
        insert.bindAll({row.account, row.title, row.taxable ? 1 : 0, row.budget});
        insert.run();
    }

    void employee(const QStringList& fields) override
    {
        if (!m_employees) {
            const QStringList columns = statementColumns(employeesCreateStatement(17));
            m_employees.emplace(prepareInsert(m_db, LedgerTable::kEmployees, columns));
        }
        for (int i = 0; i < 17; ++i)
            m_employees->bindText(i + 1, fields.value(i));
        m_employees->run();
        m_employees->reset();
    }

    void payrollRow(const TextPayrollRow& row) override
    {
        if (!m_payroll)
            m_payroll.emplace(
                prepareInsert(m_db, LedgerTable::kPayroll, currentColumns(LedgerTable::kPayroll)));
        Statement& insert = *m_payroll;
        int p = 1;
        insert.bindText(p++, storedDateOf(row.date, row.dateText));
        insert.bindText(p++, row.employee);
        insert.bindText(p++, row.ref);
        insert.bindText(p++, row.acct);
        for (double value : row.amounts)
            insert.bindDouble(p++, value);
        if (row.payEndText.trimmed().isEmpty())
            insert.bindNull(p++);
        else
            insert.bindText(p++, storedDateOf(row.payEnd, row.payEndText));
        for (double value : row.earnings)
            insert.bindDouble(p++, value);
        // Other1 … FamExempt: older files have none of them.
        for (const QString& text : row.others) {
            const int column = p - 1;
            if (text.isEmpty())
                insert.bindNull(p++);
            else if (payrollValue(column) == PayrollValue::Amount)
                insert.bindDouble(p++, readAmount(text));
            else
                insert.bindText(p++, text);
        }
        insert.run();
        insert.reset();
    }

    void query(const QString& text, const QString& field) override
    {
        Statement insert =
            prepareInsert(m_db, LedgerTable::kQueries, currentColumns(LedgerTable::kQueries));
        insert.bindAll({text, field});
        insert.run();
    }

    void note(const TextLedgerNote& note) override
    {
        if (m_notes)
            m_notes->append(note);
    }

private:
    Statement& journalInsert(JournalKind kind)
    {
        std::optional<Statement>& insert = m_journals[static_cast<size_t>(kind)];
        if (!insert) {
            const QString table = journalName(kind);
            insert.emplace(prepareInsert(m_db, table, currentColumns(table)));
        }
        return *insert;
    }

    // A record of a one-column table.
    void insertText(const QString& table, const QString& text)
    {
        Statement insert = prepareInsert(m_db, table, currentColumns(table));
        insert.bindText(1, text);
        insert.run();
    }

    Database& m_db;
    QList<TextLedgerNote>* m_notes;
    std::array<std::optional<Statement>, 6> m_journals;
    std::optional<Statement> m_employees;
    std::optional<Statement> m_payroll;
    PriceListUpdater m_products;
};

ConversionResult failure(ConversionResult::Status status, const QString& message)
{
    ConversionResult result;
    result.status = status;
    result.message = message;
    return result;
}

bool sameFile(const QString& a, const QString& b)
{
    return fsAbsolute(a) == fsAbsolute(b);
}

// Renames without replacing an existing file unless told to.
bool moveFile(const QString& from, const QString& to, bool replace)
{
    if (!replace) {
        const QByteArray source = toFsBytes(from);
        const QByteArray target = toFsBytes(to);
        if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(),
                        RENAME_NOREPLACE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS)
            return false;
        // A file system that cannot refuse to replace in a rename: a link to
        // the new name fails when the name is taken.
        if (::link(source.constData(), target.constData()) != 0)
            return false;
        fsRemove(from);
        return true;
    }
    return fsRename(from, to);
}

// Whether the file and its folder may be written, as rolling back a save's
// leftover journal needs.
bool canWriteBeside(const QString& path)
{
    return ::access(toFsBytes(fsAbsolute(path)).constData(), W_OK) == 0 &&
           ::access(toFsBytes(fsFolder(path)).constData(), W_OK | X_OK) == 0;
}

} // namespace

bool fitsWorkingFiles(const QString& path)
{
    // The longest working file is the save's temporary file with its
    // journal: "<name>.XXXXXX-journal".  A file name may have 255 bytes,
    // and the database reaches no file by a path of 512 bytes or more.
    const qsizetype extra = QByteArrayView(".XXXXXX-journal").size();
    return toFsBytes(fsFileName(path)).size() + extra <= 255 &&
           toFsBytes(fsAbsolute(path)).size() + extra < 512;
}

QString readFailure(const QString& path)
{
    const int fd = ::open(toFsBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    std::vector<char> buffer(1 << 16);
    ssize_t got = 0;
    do {
        got = ::read(fd, buffer.data(), buffer.size());
    } while (got > 0 || (got < 0 && errno == EINTR));
    const int error = got < 0 ? errno : 0;
    ::close(fd);
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

LedgerFileCheck checkLedgerFile(const QString& path)
{
    if (!path.isEmpty() && fsIsFolder(path))
        return {LedgerFileKind::Folder, {}};
    if (path.isEmpty() || !fsIsFile(path))
        return {LedgerFileKind::Missing, {}};
    QFile file;
    if (!fsOpen(file, path, QIODevice::ReadOnly))
        return {LedgerFileKind::Unreadable, QString::fromLocal8Bit(std::strerror(errno))};
    const QByteArray start = file.read(kProbeBytes);
    file.close();

    if (start.startsWith(sqliteHeader())) {
        // A save cut short leaves its journal beside the file; only a
        // connection that may write rolls it back, and the file then holds
        // the books of the last complete save.
        const bool leftover = fsSize(path + QStringLiteral("-journal")) > 0;
        QStringList tables;
        QString fault;
        try {
            Database db;
            db.open(path, leftover ? Database::Mode::ReadWrite : Database::Mode::ReadOnly);
            fault = ledgerSchemaFault(db);
            tables = db.tables();
        } catch (const DbError& error) {
            // A path too long for the database is no damage of the file.
            if (!fitsWorkingFiles(path))
                return {LedgerFileKind::NameTooLong, error.message()};
            // Nor is a disk or a file system that fails to read it: the
            // database takes what it could not read for a damaged page.
            if (const QString failure = readFailure(path); !failure.isEmpty())
                return {LedgerFileKind::Unreadable, failure};
            if (leftover && !canWriteBeside(path))
                return {LedgerFileKind::RecoveryNeedsWrite, error.message()};
            return {LedgerFileKind::DamagedDatabase, error.message()};
        }
        if (!holdsLedgerTables(tables))
            return {LedgerFileKind::ForeignDatabase, {}};
        if (!fault.isEmpty())
            return {LedgerFileKind::HostileDatabase, fault};
        return {LedgerFileKind::Database, {}};
    }
    if (start.contains('\0'))
        return {LedgerFileKind::Other, {}};

    // A line cut short by the end of the probe is left out.
    QByteArray whole = start;
    if (whole.size() == kProbeBytes) {
        const qsizetype end = std::max(whole.lastIndexOf('\n'), whole.lastIndexOf('\r'));
        if (end >= 0)
            whole.truncate(end + 1);
    }
    QBuffer probe(&whole);
    probe.open(QIODevice::ReadOnly);
    TextLines lines(probe);
    QStringList first;
    while (first.size() < kProbeLines && !lines.atEnd())
        first.append(lines.readLine());
    return {isTextLedgerStart(first) ? LedgerFileKind::TextLedger : LedgerFileKind::Other, {}};
}

QString ledgerFileRefusal(const QString& path, const LedgerFileCheck& check)
{
    const QString name = quoted(readablePath(displayNameOf(path)));
    switch (check.kind) {
    case LedgerFileKind::Database:
    case LedgerFileKind::TextLedger:
        return {};
    case LedgerFileKind::Missing:
        return QStringLiteral("The file %1 cannot be opened.  The file has either been deleted, "
                              "or has been moved to a different folder.")
            .arg(name);
    case LedgerFileKind::Folder:
        return QStringLiteral("%1 is a folder, not a ledger.  It was not opened.").arg(name);
    case LedgerFileKind::Unreadable:
        return QStringLiteral("The file %1 cannot be read: %2").arg(name, check.problem);
    case LedgerFileKind::NameTooLong:
        return tooLongNameMessage(path);
    case LedgerFileKind::RecoveryNeedsWrite:
        // Where the file itself may be written, the database has put the
        // last complete books back into it before it failed to remove the
        // save's leftover journal from the folder.
        if (::access(toFsBytes(fsAbsolute(path)).constData(), W_OK) == 0)
            return QStringLiteral("The ledger %1 was left in the middle of a save, and its folder "
                                  "cannot be written.  Its last complete books were put back "
                                  "into the file, but the save's leftover journal cannot be "
                                  "removed, so the ledger opens only once its folder can be "
                                  "written.")
                .arg(name);
        return QStringLiteral("The ledger %1 was left in the middle of a save.  Recovering its "
                              "last complete books needs write access to the file and its "
                              "folder.  The file was not changed.")
            .arg(name);
    case LedgerFileKind::ForeignDatabase:
        return QStringLiteral("The file %1 is a database of another program, not a ledger.  It "
                              "was not opened and was not changed.")
            .arg(name);
    case LedgerFileKind::HostileDatabase:
        return ledgerSchemaRefusal(check.problem);
    case LedgerFileKind::DamagedDatabase:
        // The headline above says that it cannot be opened.
        return QStringLiteral("The ledger %1 is damaged: %2  The file was not changed.")
            .arg(name, check.problem);
    case LedgerFileKind::Other:
        break;
    }
    return QStringLiteral("The file %1 is neither a ledger nor a ledger in the older text "
                          "format.  It was not opened and was not changed.")
        .arg(name);
}

QString tooLongNameMessage(const QString& path)
{
    return QStringLiteral("The name or path of %1 is too long for the ledger's working files.  "
                          "Use Save As to keep the ledger under a shorter name or in a folder "
                          "with a shorter path.")
        .arg(quoted(readablePath(displayNameOf(path))));
}

TextLedgerNames textLedgerNames(const QString& textPath)
{
    TextLedgerNames names;
    names.displayName = displayNameOf(textPath);
    const QString& name = names.displayName;
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/') ||
        name.contains(QChar(0))) {
        names.error =
            QStringLiteral("The file name %1 cannot be used for a ledger.").arg(quoted(textPath));
        return names;
    }
    const QString base = conversionBaseName(textPath);
    const QString ledgerName = base + QStringLiteral(".ldg");
    const QString keptName = base + QStringLiteral(" v2.ldg");
    if (toFsBytes(keptName).size() > kMaxNameBytes) {
        names.error = QStringLiteral("The name %1 is too long to give the converted ledger a "
                                     "name beside it.")
                          .arg(quoted(name));
        return names;
    }
    const QString folder = fsFolder(textPath);
    names.ledgerPath = folder + u'/' + ledgerName;
    names.keptTextPath = folder + u'/' + keptName;
    return names;
}

QString conversionActivityText(const QString& displayName)
{
    return QStringLiteral("Converting ") + quoted(displayName) +
           QStringLiteral(" transaction data to Vostan 3 format... ");
}

QString conversionCountText(const QString& displayName, qint64 itemCount)
{
    return quoted(displayName) + QStringLiteral(" has ") + QString::number(itemCount) +
           QStringLiteral(" items.");
}

void createConvertedLedgerTables(Database& db)
{
    for (const LedgerTableShape& shape : ledgerTables()) {
        if (shape.name == LedgerTable::kSecurity || shape.name == LedgerTable::kChecksToPrint ||
            shape.name == LedgerTable::kPayrollToPrint)
            continue;
        db.exec(shape.name == LedgerTable::kEmployees ? employeesCreateStatement(17)
                                                      : shape.createStatement);
    }
}

void writeTextLedger(Database& db, TextLines& lines, QList<TextLedgerNote>* notes,
                     const std::function<void(qint64 linesRead)>& progress)
{
    // Every item row looks its product up by name; a ledger file has no
    // index, so this one lives only while the rows are written.
    db.exec(QStringLiteral("create index ConversionProducts on %1 (Description)")
                .arg(LedgerTable::kPriceList));
    {
        DatabaseWriter writer(db, notes);
        readTextLedger(lines, writer, progress);
    }
    db.exec(QStringLiteral("drop index ConversionProducts"));
}

ConversionResult convertTextLedger(const QString& textPath, const QString& ledgerPath,
                                   const ConversionOptions& options)
{
    using Status = ConversionResult::Status;
    const LedgerFileCheck check = checkLedgerFile(textPath);
    if (check.kind != LedgerFileKind::TextLedger) {
        QString message = ledgerFileRefusal(textPath, check);
        if (message.isEmpty()) // a ledger database is opened, not converted
            message = QStringLiteral("The file %1 is a ledger already; it is not converted.")
                          .arg(quoted(readablePath(displayNameOf(textPath))));
        return failure(Status::Refused, message);
    }

    QString keptTextPath = textLedgerNames(textPath).keptTextPath;
    if (options.keptTextPath)
        keptTextPath = *options.keptTextPath;
    const QString targetPath = fsAbsolute(ledgerPath);
    const QString targetName = quoted(readablePath(fsFileName(targetPath)));
    // The new ledger may take the older file's own name when the older file
    // moves aside to its kept name first ("Books.ldg" becomes "Books v2.ldg").
    const bool takesOlderName = !ledgerPath.isEmpty() && sameFile(ledgerPath, textPath) &&
                                !keptTextPath.isEmpty() && !sameFile(keptTextPath, textPath);
    if (ledgerPath.isEmpty() || (sameFile(ledgerPath, textPath) && !takesOlderName) ||
        (!keptTextPath.isEmpty() && sameFile(keptTextPath, ledgerPath)))
        return failure(Status::Failed,
                       QStringLiteral("The converted ledger needs a file name of its own."));
    if (!fsIsFolder(fsFolder(targetPath)))
        return failure(Status::Failed, QStringLiteral("The folder %1 does not exist.")
                                           .arg(readablePath(fsFolder(targetPath))));

    // An existing file is replaced only when the user has said so.
    ConversionResult exists;
    exists.status = Status::TargetExists;
    if (fsExists(ledgerPath) && !takesOlderName)
        exists.existingFiles.append(targetPath);
    if (!keptTextPath.isEmpty() && !sameFile(keptTextPath, textPath) && fsExists(keptTextPath))
        exists.existingFiles.append(fsAbsolute(keptTextPath));
    if (!exists.existingFiles.isEmpty() && !options.replaceExisting) {
        QStringList names;
        for (const QString& path : exists.existingFiles)
            names.append(quoted(readablePath(fsFileName(path))));
        exists.message = (names.size() == 1 ? QStringLiteral("A file named %1 already exists.")
                                            : QStringLiteral("Files named %1 already exist."))
                             .arg(names.join(QStringLiteral(" and ")));
        return exists;
    }

    QFile text;
    if (!fsOpen(text, textPath, QIODevice::ReadOnly))
        return failure(Status::Failed, QStringLiteral("The file %1 cannot be read: %2")
                                           .arg(quoted(readablePath(displayNameOf(textPath))),
                                                QString::fromLocal8Bit(std::strerror(errno))));
    ConversionResult result;
    {
        TextLines counting(text);
        result.counts = countTextLedger(counting);
    }
    if (options.counted)
        options.counted(result.counts);

    // The new ledger is written whole under a temporary name beside its
    // target and renamed into place, so that no half-written ledger is left.
    // Noted as this program's own before it is written, as a save's is.
    SaveRecordMark mark;
    FsTemporaryFile temporary(targetPath + u'.');
    if (!temporary.open(mark))
        return failure(Status::Failed,
                       QStringLiteral("Database not created: %1").arg(temporary.errorString()));
    try {
        text.seek(0);
        TextLines lines(text);
        Database db;
        db.open(temporary.fileName(), Database::Mode::ReadWrite);
        Transaction transaction(db);
        createConvertedLedgerTables(db);
        writeTextLedger(db, lines, &result.notes, options.progress);
        transaction.commit();
        db.close();
    } catch (const DbError& error) {
        return failure(
            Status::Failed,
            QStringLiteral("The converted ledger cannot be written: %1").arg(error.message()));
    }
    text.close();

    if (takesOlderName) {
        // The older file goes aside first; should the new ledger then fail
        // to take its name, it comes back.
        if (!moveFile(textPath, keptTextPath, options.replaceExisting))
            return failure(Status::Failed,
                           QStringLiteral("The older file cannot be renamed to %1, so the "
                                          "converted ledger cannot take its name.")
                               .arg(quoted(readablePath(fsFileName(keptTextPath)))));
        if (!moveFile(temporary.fileName(), targetPath, false)) {
            moveFile(keptTextPath, textPath, false);
            return failure(Status::Failed,
                           QStringLiteral("The converted ledger cannot be put in place as %1.")
                               .arg(targetName));
        }
        temporary.setAutoRemove(false);
        result.status = Status::Converted;
        result.ledgerPath = targetPath;
        result.keptTextPath = fsAbsolute(keptTextPath);
        return result;
    }

    if (!moveFile(temporary.fileName(), targetPath, options.replaceExisting)) {
        if (!options.replaceExisting && fsExists(ledgerPath)) {
            exists.existingFiles = {targetPath};
            exists.message = QStringLiteral("A file named %1 already exists.").arg(targetName);
            return exists;
        }
        return failure(
            Status::Failed,
            QStringLiteral("The converted ledger cannot be put in place as %1.").arg(targetName));
    }
    temporary.setAutoRemove(false);

    result.status = Status::Converted;
    result.ledgerPath = targetPath;
    result.keptTextPath = fsAbsolute(textPath);
    if (!keptTextPath.isEmpty() && !sameFile(keptTextPath, textPath)) {
        if (moveFile(textPath, keptTextPath, options.replaceExisting))
            result.keptTextPath = fsAbsolute(keptTextPath);
        else
            result.notes.append({0, QStringLiteral("The older file could not be renamed to %1; "
                                                   "it keeps its name.")
                                        .arg(quoted(readablePath(fsFileName(keptTextPath))))});
    }
    return result;
}

ConversionResult convertTextLedger(const QString& textPath, const ConversionOptions& options)
{
    const TextLedgerNames names = textLedgerNames(textPath);
    if (!names.ok()) {
        const LedgerFileCheck check = checkLedgerFile(textPath);
        if (check.kind != LedgerFileKind::TextLedger)
            return failure(ConversionResult::Status::Refused, ledgerFileRefusal(textPath, check));
        return failure(ConversionResult::Status::Failed, names.error);
    }
    ConversionOptions named = options;
    if (!named.keptTextPath)
        named.keptTextPath = names.keptTextPath;
    return convertTextLedger(textPath, names.ledgerPath, named);
}

} // namespace vostan
