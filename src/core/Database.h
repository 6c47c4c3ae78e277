#pragma once
// A small RAII wrapper over SQLCipher's SQLite C API.  Every value is bound;
// table and column names come only from code.  Every failure throws DbError
// with the database's own message.
#include "core/FileGuard.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace vostan {

class DbError : public std::runtime_error {
public:
    DbError(const QString& message, int code);
    QString message() const { return m_message; }
    int code() const { return m_code; }

private:
    QString m_message;
    int m_code;
};

class Statement;

class Database {
public:
    enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly };
    // The encryption settings of an open file: none (a plain file), the
    // current ones (every protected file written now), or those of the
    // program's earlier engine, which its files keep.
    enum class Cipher { None, Current, Older };

    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the file.  With a non-empty passphrase the connection is keyed
    // before it is used, and the key is checked by reading the schema (a
    // wrong key throws DbError and leaves this object closed); a protected
    // file of the earlier engine opens with its own settings.  Foreign files
    // are opened ReadOnly.  Every connection is defensive: no extensions, no
    // writing of the schema itself, functions in a schema only when they are
    // harmless, and no trigger or view of the file ever runs.
    // A file in write-ahead-log mode, or with a log ("-wal") beside it, is
    // read from a private copy (isSnapshot), so that nothing of it or beside
    // it changes: the engine would merge the log into the file, and it
    // applies any log it finds beside a file, one from another database
    // included.  Only a log the file owns (ownsLog in core/FileGuard.h) goes
    // into the copy (hasOwnLog).
    void open(const QString& path, Mode mode = Mode::ReadWriteCreate,
              const QByteArray& passphrase = {});
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // The file as it was named to open(), whether or not it is read from a copy.
    QString path() const { return m_path; }
    Mode mode() const { return m_mode; }
    bool isSnapshot() const { return m_snapshot != nullptr; }
    bool hasOwnLog() const { return m_ownLog; }
    // For a private copy: the file and its log as they were copied.
    const FileStamp& copiedStamp() const { return m_copiedStamp; }
    Cipher cipher() const { return m_cipher; }

    // A number of this connection, never given to another in this process
    // (0 while closed): rowids read or written through it are known as its.
    quint64 serial() const { return m_serial; }
    // The engine's mark of the file's content as this connection sees it
    // now: it changes whenever another connection, of this process or
    // another, commits a change to the file, and never for this
    // connection's own commits.  It costs no reading of the file's records.
    qint64 dataVersion();
    // The dataVersion the books held in memory were last read or written
    // at through this connection; empty when none was noted since it opened.
    std::optional<qint64> notedVersion() const { return m_notedVersion; }
    void noteVersion(qint64 version) { m_notedVersion = version; }

    // The engine's name and version, "SQLCipher 4.6.1 community (SQLite 3.46.1)".
    static QString engineVersion();

    // Encrypts the open database with a new passphrase (and the current
    // settings), or removes the encryption with an empty one.  The file is
    // written anew beside the old one and renamed into place, then opened
    // again with the new passphrase; on failure the file and the connection
    // stay as they were.
    void rekey(const QByteArray& passphrase);

    // Runs SQL text without parameters (one or more statements).
    void exec(const QString& sql);
    Statement prepare(const QString& sql);
    // Prepares, binds the values in order, and runs to the end.
    void run(const QString& sql, const QVariantList& values = {});

    QStringList tables();
    QStringList columnNames(const QString& table);
    QStringList columnTypes(const QString& table); // declared types as written
    int columnCount(const QString& table);
    bool hasTable(const QString& table);

    QString errorMessage() const;
    qint64 lastInsertRowId() const;
    sqlite3* handle() const { return m_db; }

    // Whether an identifier is safe to name a table or column typed by a user.
    static bool isIdentifier(QStringView name);

private:
    sqlite3* m_db = nullptr;
    QString m_path;
    // The file the connection reads: m_path, or its private copy.
    QString m_file;
    std::unique_ptr<QTemporaryDir> m_snapshot;
    bool m_ownLog = false;
    FileStamp m_copiedStamp;
    quint64 m_serial = 0;
    std::optional<qint64> m_notedVersion;
    Mode m_mode = Mode::ReadWriteCreate;
    Cipher m_cipher = Cipher::None;
};

// The permissions given, less everything for the group and others: the
// permissions of a protected ledger's files.
QFile::Permissions ownerOnly(QFile::Permissions permissions);

class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binding, positions from 1.  A null QVariant binds NULL; bool binds 0/1.
    Statement& bind(int position, const QVariant& value);
    Statement& bindNull(int position);
    Statement& bindText(int position, const QString& text);
    // A text given as its UTF-8 bytes, bound as bindText binds its text.
    Statement& bindUtf8(int position, QByteArrayView utf8);
    // The same without a copy: the statement reads the bytes where they
    // lie, so they must stay as they are until it has run and been reset.
    // For writing many records from texts that are kept anyway.
    Statement& bindUtf8InPlace(int position, QByteArrayView utf8);
    Statement& bindDouble(int position, double value);
    Statement& bindInt(int position, qint64 value);
    Statement& bindAll(const QVariantList& values);

    // Advances to the next row; false at the end.
    bool next();
    // Runs to the end, for statements that return no rows.
    void run();
    // Ready to run again with new bindings.
    void reset();
    // The same, the values bound kept for the next run: for a statement
    // that writes many rows, whose caller binds again only what changed.
    void resetKeepingBindings();

    // Reading the current row, positions from 0.
    int columnCount() const;
    bool isNull(int column) const;
    // The kind of value the database holds at column, whatever the
    // column's declared type: an amount column may hold a text.
    enum class Stored { Null, Integer, Real, Text, Blob };
    Stored storedType(int column) const;
    QString text(int column) const; // a null reads as empty
    // The text as the database holds it, UTF-8, valid until the next step;
    // a null reads as empty.  For reading many records without a text each.
    QByteArrayView utf8(int column) const;
    double real(int column) const; // a null reads as 0
    qint64 integer(int column) const;
    bool boolean(int column) const;
    QVariant value(int column) const;

private:
    Database* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    void commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace vostan
