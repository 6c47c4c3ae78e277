#include "core/Database.h"
#include "core/FileGuard.h"
#include "core/FsPath.h"

#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <atomic>
#include <cstdio>
#include <limits>
#include <utility>

namespace vostan {

namespace {

// Key derivation rounds of PBKDF2 for every keyed connection.  The count is
// not stored in the file, so it must be the same for every open of it.
constexpr int kKdfIterations = 256000;

// The SQLite result code of a file that does not read as a database, which
// is what a key of the wrong settings (or a wrong key) gives.
constexpr int kNotADatabase = SQLITE_NOTADB;

constexpr const char* kRekeySchema = "vostan_rekey";

[[noreturn]] void fail(sqlite3* db, int code)
{
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    throw DbError(QString::fromUtf8(message), code);
}

[[noreturn]] void misuse(const char* message)
{
    throw DbError(QString::fromLatin1(message), SQLITE_MISUSE);
}

void execOn(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw DbError(message, rc);
    }
}

int openFlags(Database::Mode mode)
{
    switch (mode) {
    case Database::Mode::ReadOnly:
        return SQLITE_OPEN_READONLY;
    case Database::Mode::ReadWrite:
        return SQLITE_OPEN_READWRITE;
    case Database::Mode::ReadWriteCreate:
        break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

// The settings a protected file was written with.  The file does not record
// them, so an open tries the current ones and then the older ones.
// - Current: SQLCipher 4's (4096-byte pages, HMAC-SHA512, PBKDF2-HMAC-SHA512),
//   for every file written from now on: the stronger hash makes each guess
//   at a password dearer for whoever holds a copy of the file.
// - Older: those of the program's earlier engine, SQLCipher 3 (1024-byte
//   pages, HMAC-SHA1, PBKDF2-HMAC-SHA1); the files it wrote keep them, and a
//   save into such a file keeps them too.
// Both derive the key with 256,000 rounds.
void setCipher(sqlite3* db, const char* schema, Database::Cipher cipher)
{
    const QByteArray prefix = schema ? QByteArray(schema) + '.' : QByteArray();
    const int compatibility = cipher == Database::Cipher::Current ? 4 : 3;
    execOn(db, QByteArray("PRAGMA " + prefix +
                          "cipher_compatibility = " + QByteArray::number(compatibility))
                   .constData());
    execOn(db, QByteArray("PRAGMA " + prefix + "kdf_iter = " + QByteArray::number(kKdfIterations))
                   .constData());
}

void keyConnection(sqlite3* db, const QByteArray& passphrase, Database::Cipher cipher)
{
    const int rc = sqlite3_key(db, passphrase.constData(), static_cast<int>(passphrase.size()));
    if (rc != SQLITE_OK)
        fail(db, rc);
    setCipher(db, nullptr, cipher);
}

// Every connection reads files that may come from someone else: the schema
// may not be written directly, functions named in a schema run only when
// they are harmless, no extension is ever loaded, and a trigger or a view
// of a file never runs (a ledger has none: the open refuses a ledger whose
// schema holds anything else than a ledger's tables; this holds should a
// file pass that check all the same).  Pages are checked as they are read,
// so that a damaged file is told as such before its damage spreads.
void harden(sqlite3* db)
{
    const struct {
        int option;
        int value;
    } settings[] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
    };
    for (const auto& setting : settings) {
        const int rc = sqlite3_db_config(db, setting.option, setting.value, nullptr);
        if (rc != SQLITE_OK)
            fail(db, rc);
    }
    // A wrong password is an everyday event, told to the user by the open;
    // the engine is not to write it to the terminal as an error of its own.
    execOn(db, "PRAGMA cipher_log_level = NONE");
    execOn(db, "PRAGMA cell_size_check = ON");
}

// Opens and checks one connection with the given settings; the caller
// closes it on failure.
void openConnection(sqlite3*& db, const QString& path, Database::Mode mode,
                    const QByteArray& passphrase, Database::Cipher cipher)
{
    // A connection and its statements are used by one thread at a time
    // (threads that turn records read into rows never touch it; a ledger
    // written on a thread of its own has a connection of its own), as the
    // wrapper's objects require anyway: the engine's lock taken around every
    // call on the connection is left out, which is a tenth of what a large
    // save or open spends.
    const int rc = sqlite3_open_v2(toFsBytes(path).constData(), &db,
                                   openFlags(mode) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc);
    harden(db);
    if (!passphrase.isEmpty())
        keyConnection(db, passphrase, cipher);
    // The key (or its absence) is only tried on the first read: read the
    // schema now, so that a wrong key fails here and not at some later use.
    execOn(db, "SELECT count(*) FROM sqlite_master");
}

// Whether the plain header of the file at path names write-ahead-log mode
// (its read and write versions, bytes 18 and 19, are 2).
bool headerNamesLog(const QString& path)
{
    QFile file;
    if (!fsOpen(file, path, QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.startsWith(QByteArray("SQLite format 3\0", 16)) &&
           (header.at(18) == 2 || header.at(19) == 2);
}

// How often a private copy is made again when the file or its log changed
// while it was being copied.
constexpr int kCopyAttempts = 5;

// A private copy of the file at path (with its log when it has one of its
// own) in a folder of the user's own; nullptr when the file needs none.
// stamp gets the file as it was copied: a copy whose file or log changed
// while it was made (another program writing them) is made again, and when
// they keep changing the stamp is the one from before the last copy, so
// that a save finds the file changed since it was read.
std::unique_ptr<QTemporaryDir> snapshotOf(const QString& path, bool* ownLog, FileStamp* stamp)
{
    const QString log = logBeside(path);
    *ownLog = ownsLog(path);
    // A file whose header names the log's mode has the engine make a log
    // beside it even when there is none yet.
    if (!*ownLog && !fsExists(log) && !headerNamesLog(path))
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        throw DbError(folder->errorString(), SQLITE_CANTOPEN);
    const QString copy = folder->filePath(QStringLiteral("ledger"));
    for (int attempt = 1;; ++attempt) {
        *stamp = FileStamp::of(path);
        *ownLog = ownsLog(path);
        fsRemove(copy);
        fsRemove(copy + QStringLiteral("-wal"));
        if (!fsCopy(path, copy))
            throw DbError(QStringLiteral("The file %1 could not be read.").arg(readablePath(path)),
                          SQLITE_CANTOPEN);
        if (*ownLog && fsExists(log) && !fsCopy(log, copy + QStringLiteral("-wal")))
            throw DbError(QStringLiteral("The file %1 could not be read.").arg(readablePath(log)),
                          SQLITE_CANTOPEN);
        const FileStamp after = FileStamp::of(path);
        if (stamp->sameContents(after) && ownsLog(path) == *ownLog)
            break;
        if (attempt == kCopyAttempts)
            break;
    }
    return folder;
}

// A number for each connection opened, never the same twice in a process.
quint64 nextSerial()
{
    static std::atomic<quint64> serial{0};
    return ++serial;
}

} // namespace

DbError::DbError(const QString& message, int code)
    : std::runtime_error(message.toStdString()), m_message(message), m_code(code)
{
}

// ---------------------------------------------------------------- Database

Database::~Database()
{
    close();
}

Database::Database(Database&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_path(std::move(other.m_path)),
      m_file(std::move(other.m_file)), m_snapshot(std::move(other.m_snapshot)),
      m_ownLog(std::exchange(other.m_ownLog, false)), m_copiedStamp(std::move(other.m_copiedStamp)),
      m_serial(std::exchange(other.m_serial, 0)),
      m_notedVersion(std::exchange(other.m_notedVersion, std::nullopt)), m_mode(other.m_mode),
      m_cipher(std::exchange(other.m_cipher, Cipher::None))
{
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_path = std::move(other.m_path);
        m_file = std::move(other.m_file);
        m_snapshot = std::move(other.m_snapshot);
        m_ownLog = std::exchange(other.m_ownLog, false);
        m_copiedStamp = std::move(other.m_copiedStamp);
        m_serial = std::exchange(other.m_serial, 0);
        m_notedVersion = std::exchange(other.m_notedVersion, std::nullopt);
        m_mode = other.m_mode;
        m_cipher = std::exchange(other.m_cipher, Cipher::None);
    }
    return *this;
}

void Database::open(const QString& path, Mode mode, const QByteArray& passphrase)
{
    close();
    bool ownLog = false;
    FileStamp copied;
    std::unique_ptr<QTemporaryDir> snapshot = snapshotOf(path, &ownLog, &copied);
    const QString file = snapshot ? snapshot->filePath(QStringLiteral("ledger")) : path;
    Cipher cipher = Cipher::Current;
    sqlite3* db = nullptr;
    try {
        openConnection(db, file, mode, passphrase, cipher);
    } catch (const DbError& error) {
        sqlite3_close_v2(db);
        db = nullptr;
        // A protected file of the earlier engine reads only with its settings.
        if (passphrase.isEmpty() || error.code() != kNotADatabase)
            throw;
        cipher = Cipher::Older;
        try {
            openConnection(db, file, mode, passphrase, cipher);
        } catch (...) {
            sqlite3_close_v2(db);
            throw;
        }
    }
    m_db = db;
    m_path = path;
    m_file = file;
    m_snapshot = std::move(snapshot);
    m_ownLog = ownLog;
    m_copiedStamp = m_snapshot ? copied : FileStamp();
    m_serial = nextSerial();
    m_notedVersion.reset();
    m_mode = mode;
    m_cipher = passphrase.isEmpty() ? Cipher::None : cipher;
}

qint64 Database::dataVersion()
{
    Statement version(*this, QStringLiteral("PRAGMA data_version"));
    return version.next() ? version.integer(0) : -1;
}

QString Database::engineVersion()
{
    QString cipher;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA cipher_version", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            cipher =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return QStringLiteral("SQLCipher %1 (SQLite %2)")
        .arg(cipher, QString::fromUtf8(sqlite3_libversion()));
}

QFile::Permissions ownerOnly(QFile::Permissions permissions)
{
    return permissions & (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                          QFile::WriteUser | QFile::ExeUser);
}

void Database::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_snapshot.reset();
    m_ownLog = false;
    m_copiedStamp = FileStamp();
    m_serial = 0;
    m_notedVersion.reset();
    m_file.clear();
    m_path.clear();
    m_cipher = Cipher::None;
}

void Database::rekey(const QByteArray& passphrase)
{
    if (!m_db)
        misuse("The database is not open.");
    if (m_mode == Mode::ReadOnly)
        misuse("A database opened read-only cannot be encrypted or decrypted.");
    if (!sqlite3_get_autocommit(m_db))
        misuse("The database cannot be encrypted or decrypted inside a transaction.");
    if (m_file.isEmpty() || m_file == QLatin1String(":memory:") || !fsIsFile(m_file))
        misuse("Only a database file can be encrypted or decrypted.");

    // SQLCipher cannot add or remove encryption in place, so the content is
    // exported into a fresh file keyed (or not) with the new passphrase.
    FsTemporaryFile copy(fsAbsolute(m_file) + u'.');
    if (!copy.open())
        throw DbError(copy.errorString(), SQLITE_CANTOPEN);
    // The copy takes the place of the file: it gets the file's permissions,
    // and a protected one no more than its owner's.
    fsSetPermissions(copy.fileName(), passphrase.isEmpty() ? fsPermissions(m_file)
                                                           : ownerOnly(fsPermissions(m_file)));

    {
        Statement attach(
            *this,
            QStringLiteral("ATTACH DATABASE ?1 AS %1 KEY ?2").arg(QLatin1String(kRekeySchema)));
        // The engine opens the file by the bytes of its name.
        attach.bindUtf8(1, toFsBytes(copy.fileName()));
        // An empty text key attaches a plain database; the bytes of a
        // non-empty one are the key exactly as sqlite3_key takes them.
        if (passphrase.isEmpty())
            attach.bindText(2, QString(""));
        else
            attach.bind(2, QVariant(passphrase));
        attach.run();
    }
    try {
        // The new file gets the current settings, whatever the old one had.
        if (!passphrase.isEmpty())
            setCipher(m_db, kRekeySchema, Cipher::Current);
        Statement exportAll(
            *this,
            QStringLiteral("SELECT sqlcipher_export('%1')").arg(QLatin1String(kRekeySchema)));
        exportAll.run();
    } catch (...) {
        sqlite3_exec(m_db, "DETACH DATABASE vostan_rekey", nullptr, nullptr, nullptr);
        throw;
    }
    exec(QStringLiteral("DETACH DATABASE %1").arg(QLatin1String(kRekeySchema)));

    // rename() replaces the old file in one step; the connection still reads
    // the old one until it is closed, so a failure here leaves all as it was.
    if (!fsRename(copy.fileName(), m_file))
        throw DbError(QStringLiteral("Cannot replace %1 with its re-encrypted copy.")
                          .arg(readablePath(m_path)),
                      SQLITE_CANTOPEN);
    copy.setAutoRemove(false);
    // A private copy stays the connection's file; it is opened again as it
    // is, without a second copy.
    const QString path = m_path;
    const QString file = m_file;
    const Mode mode = m_mode;
    std::unique_ptr<QTemporaryDir> snapshot = std::move(m_snapshot);
    const bool ownLog = m_ownLog;
    const FileStamp copied = m_copiedStamp;
    close();
    open(snapshot ? file : path, mode, passphrase);
    if (snapshot) {
        m_path = path;
        m_snapshot = std::move(snapshot);
        m_ownLog = ownLog;
        m_copiedStamp = copied;
    }
}

void Database::exec(const QString& sql)
{
    if (!m_db)
        misuse("The database is not open.");
    execOn(m_db, sql.toUtf8().constData());
}

Statement Database::prepare(const QString& sql)
{
    return Statement(*this, sql);
}

void Database::run(const QString& sql, const QVariantList& values)
{
    Statement statement(*this, sql);
    statement.bindAll(values);
    statement.run();
}

QStringList Database::tables()
{
    Statement query(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                          "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                          "ORDER BY rowid"));
    QStringList names;
    while (query.next())
        names.append(query.text(0));
    return names;
}

namespace {

// Table names cannot be bound in a PRAGMA; they are checked and quoted.
QString tableInfoSql(const QString& table)
{
    if (!Database::isIdentifier(table))
        throw DbError(QStringLiteral("\"%1\" is not a valid table name.").arg(table),
                      SQLITE_MISUSE);
    return QStringLiteral("PRAGMA table_info(\"%1\")").arg(table);
}

} // namespace

QStringList Database::columnNames(const QString& table)
{
    Statement query(*this, tableInfoSql(table));
    QStringList names;
    while (query.next())
        names.append(query.text(1));
    return names;
}

QStringList Database::columnTypes(const QString& table)
{
    Statement query(*this, tableInfoSql(table));
    QStringList types;
    while (query.next())
        types.append(query.text(2));
    return types;
}

int Database::columnCount(const QString& table)
{
    return static_cast<int>(columnNames(table).size());
}

bool Database::hasTable(const QString& table)
{
    Statement query(*this, QStringLiteral("SELECT count(*) FROM sqlite_master "
                                          "WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    query.bindText(1, table);
    return query.next() && query.integer(0) > 0;
}

QString Database::errorMessage() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

qint64 Database::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

bool Database::isIdentifier(QStringView name)
{
    if (name.isEmpty() || name.size() > 128)
        return false;
    auto letter = [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    };
    if (!letter(name.front()))
        return false;
    for (QChar c : name)
        if (!letter(c) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

// --------------------------------------------------------------- Statement

Statement::Statement(Database& db, const QString& sql) : m_db(&db)
{
    if (!db.isOpen())
        misuse("The database is not open.");
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db.handle(), text.constData(), static_cast<int>(text.size()),
                                      &m_stmt, &tail);
    if (rc != SQLITE_OK)
        fail(db.handle(), rc);
    if (!m_stmt)
        misuse("There is no SQL statement to run.");
    // Anything after the first statement would silently not run.
    for (const char* p = tail; p && p < text.constData() + text.size(); ++p) {
        if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            misuse("Only one SQL statement can be prepared at a time.");
        }
    }
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement&& other) noexcept
    : m_db(other.m_db), m_stmt(std::exchange(other.m_stmt, nullptr))
{
}

namespace {

void checkBind(sqlite3_stmt* stmt, int rc)
{
    if (rc != SQLITE_OK)
        fail(sqlite3_db_handle(stmt), rc);
}

} // namespace

Statement& Statement::bind(int position, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return bindNull(position);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return bindInt(position, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return bindInt(position, value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            return bindDouble(position, value.toDouble());
        return bindInt(position, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return bindDouble(position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        checkBind(m_stmt,
                  sqlite3_bind_blob64(m_stmt, position, bytes.constData(),
                                      static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT));
        return *this;
    }
    default:
        // Dates convert to ISO text, the stored form of date columns.
        return bindText(position, value.toString());
    }
}

Statement& Statement::bindNull(int position)
{
    checkBind(m_stmt, sqlite3_bind_null(m_stmt, position));
    return *this;
}

Statement& Statement::bindText(int position, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    checkBind(m_stmt, sqlite3_bind_text64(m_stmt, position, utf8.constData(),
                                          static_cast<sqlite3_uint64>(utf8.size()),
                                          SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bindUtf8(int position, QByteArrayView utf8)
{
    // A null view still binds an empty text, never NULL.
    static const char empty = 0;
    checkBind(m_stmt, sqlite3_bind_text64(m_stmt, position, utf8.data() ? utf8.data() : &empty,
                                          static_cast<sqlite3_uint64>(utf8.size()),
                                          SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::bindUtf8InPlace(int position, QByteArrayView utf8)
{
    static const char empty = 0;
    checkBind(m_stmt, sqlite3_bind_text64(m_stmt, position, utf8.data() ? utf8.data() : &empty,
                                          static_cast<sqlite3_uint64>(utf8.size()), SQLITE_STATIC,
                                          SQLITE_UTF8));
    return *this;
}

Statement& Statement::bindDouble(int position, double value)
{
    checkBind(m_stmt, sqlite3_bind_double(m_stmt, position, value));
    return *this;
}

Statement& Statement::bindInt(int position, qint64 value)
{
    checkBind(m_stmt, sqlite3_bind_int64(m_stmt, position, value));
    return *this;
}

Statement& Statement::bindAll(const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i + 1), values[i]);
    return *this;
}

bool Statement::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(sqlite3_db_handle(m_stmt), rc);
}

void Statement::run()
{
    while (next()) {
    }
}

void Statement::reset()
{
    // A failed step reports its error again from reset; it was thrown already.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void Statement::resetKeepingBindings()
{
    sqlite3_reset(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

namespace {

void checkColumn(sqlite3_stmt* stmt, int column)
{
    const int count = sqlite3_data_count(stmt);
    if (count == 0)
        misuse("There is no current row to read.");
    if (column < 0 || column >= count)
        throw DbError(QStringLiteral("Column %1 is out of range.").arg(column), SQLITE_RANGE);
}

} // namespace

bool Statement::isNull(int column) const
{
    checkColumn(m_stmt, column);
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

Statement::Stored Statement::storedType(int column) const
{
    checkColumn(m_stmt, column);
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return Stored::Null;
    case SQLITE_INTEGER:
        return Stored::Integer;
    case SQLITE_FLOAT:
        return Stored::Real;
    case SQLITE_BLOB:
        return Stored::Blob;
    default:
        return Stored::Text;
    }
}

QString Statement::text(int column) const
{
    checkColumn(m_stmt, column);
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return data ? QString::fromUtf8(data, size) : QString();
}

QByteArrayView Statement::utf8(int column) const
{
    checkColumn(m_stmt, column);
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return data ? QByteArrayView(data, sqlite3_column_bytes(m_stmt, column)) : QByteArrayView();
}

double Statement::real(int column) const
{
    checkColumn(m_stmt, column);
    return sqlite3_column_double(m_stmt, column);
}

qint64 Statement::integer(int column) const
{
    checkColumn(m_stmt, column);
    return sqlite3_column_int64(m_stmt, column);
}

bool Statement::boolean(int column) const
{
    checkColumn(m_stmt, column);
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return false;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column) != 0.0;
    default: {
        // Truth values written as words by other programs.
        const QString word = text(column).trimmed();
        if (word.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        bool ok = false;
        const double number = word.toDouble(&ok);
        return ok && number != 0.0;
    }
    }
}

QVariant Statement::value(int column) const
{
    checkColumn(m_stmt, column);
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QByteArray(data, sqlite3_column_bytes(m_stmt, column));
    }
    default:
        return text(column);
    }
}

// ------------------------------------------------------------- Transaction

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.exec(QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    if (!m_done && m_db.isOpen())
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    if (m_done)
        misuse("The transaction has ended already.");
    m_db.exec(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace vostan
