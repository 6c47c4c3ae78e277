/*
 * Derives two separate things from one password: a salted hash record kept as text in the Security
 * table, and the raw UTF-8 bytes given to the database as its key. Checking a candidate runs the
 * hash again with the salt and round count read back from the record, so records made with another
 * count still match. A change of protection writes the new record first and rekeys afterwards,
 * putting the former record back if the rekey throws.
 */
#include "file/LedgerSecurity.h"

#include "core/FsPath.h"
#include "file/LedgerSchema.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <optional>

namespace vostan {

namespace {

constexpr QLatin1StringView kRecordScheme("pbkdf2-sha256");
// A multiple of four, because the random generator fills the salt in whole 32-bit words: 16 bytes
// are 4 words.
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A record claiming more rounds than this is not ours; refusing it keeps a
// damaged file from stalling the open.
constexpr qint64 kMostRounds = 100'000'000;

// PBKDF2 (RFC 8018) with HMAC-SHA256, for one block of output: the hash is
// exactly one SHA-256 block long.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int rounds)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray block = salt;
    // The salt is followed by the block number 1 as four big-endian bytes, as PBKDF2 prescribes
    // for its first block.
    block.append(char(0)).append(char(0)).append(char(0)).append(char(1));
    mac.addData(block);
    QByteArray u = mac.result();
    QByteArray out = u;
    // The first round is already in out, so the loop adds rounds - 1 more; with rounds = 1 it does
    // not run. The reset drops the message but keeps the key.
    for (int round = 1; round < rounds; ++round) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int i = 0; i < kHashBytes; ++i)
            out[i] = static_cast<char>(out[i] ^ u[i]);
    }
    return out;
}

// Equal lengths compared without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

struct ParsedRecord {
    int rounds = 0;
    QByteArray salt;
    QByteArray hash;
};

// Accepts exactly four fields split at '$', a sign base64 never uses. The bound on the rounds also
// keeps the later cast to int lossless.
std::optional<ParsedRecord> parseRecord(const QString& record)
{
    const QStringList parts = record.split(u'$');
    if (parts.size() != 4 || parts.at(0) != kRecordScheme)
        return std::nullopt;
    bool ok = false;
    const qint64 rounds = parts.at(1).toLongLong(&ok);
    if (!ok || rounds < 1 || rounds > kMostRounds)
        return std::nullopt;
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != kHashBytes)
        return std::nullopt;
    return ParsedRecord{static_cast<int>(rounds), salt.decoded, hash.decoded};
}

// Deleting before inserting leaves a single row, the one readPasswordRecord fetches. Callers hold
// a transaction around both steps, so the table is not left without its record between them.
void writePasswordRecordText(Database& db, const QString& record)
{
    ensureTable(db, LedgerTable::kSecurity);
    db.exec(QStringLiteral("delete from ") + LedgerTable::kSecurity);
    Statement insert =
        prepareInsert(db, LedgerTable::kSecurity, currentColumns(LedgerTable::kSecurity));
    insert.bindText(1, record);
    insert.run();
}

} // namespace

QString passwordRecord(const QString& password)
{
    if (password.isEmpty())
        return {};
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()),
                                          kSaltBytes / static_cast<int>(sizeof(quint32)));
    const QByteArray hash = pbkdf2Sha256(password.toUtf8(), salt, kPasswordRecordIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kRecordScheme)
        .arg(kPasswordRecordIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool isHashedPasswordRecord(const QString& record)
{
    return parseRecord(record).has_value();
}

// Text that does not parse as a hashed record is compared as the password itself: "secret" has one
// field instead of four and so matches only "secret".
bool passwordMatches(const QString& record, const QString& candidate)
{
    if (record.isEmpty())
        return candidate.isEmpty();
    if (const auto parsed = parseRecord(record)) {
        return sameBytes(pbkdf2Sha256(candidate.toUtf8(), parsed->salt, parsed->rounds),
                         parsed->hash);
    }
    return sameBytes(record.toUtf8(), candidate.toUtf8());
}

QByteArray ledgerPassphrase(const QString& password)
{
    return password.toUtf8();
}

QString readPasswordRecord(Database& db)
{
    if (!db.hasTable(LedgerTable::kSecurity))
        return {};
    // Taken by position, so the first column is the record whatever its name.
    Statement query = db.prepare(QStringLiteral("select * from ") + LedgerTable::kSecurity);
    if (!query.next() || query.columnCount() < 1)
        return {};
    return query.text(0);
}

QString keychainAccount(const QString& path)
{
    const QString canonical = fsCanonical(path);
    return canonical.isEmpty() ? fsAbsolute(path) : canonical;
}

void changeLedgerProtection(Database& db, const QString& password)
{
    // Read before the overwrite, since the catch block needs it to undo the change.
    const QString previousRecord = readPasswordRecord(db);
    {
        // The scope ends this transaction before the rekey, which then works on a file that
        // already holds the new record.
        Transaction transaction(db);
        writePasswordRecordText(db, passwordRecord(password));
        transaction.commit();
    }
    try {
        db.rekey(ledgerPassphrase(password));
    } catch (...) {
        // The file's key did not change: it gets its own record back, so
        // that record and key still belong to the same password.
        Transaction transaction(db);
        writePasswordRecordText(db, previousRecord);
        transaction.commit();
        throw;
    }
}

} // namespace vostan
