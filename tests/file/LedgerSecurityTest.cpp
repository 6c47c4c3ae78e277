/*
 * Checks how a ledger password becomes a stored record, how a typed password is compared with it,
 * and how a file's encryption key changes along with it. Records are first built by hand from
 * known results, then made by passwordRecord, and last written to and read from real database
 * files. A record not in the hashed form is compared as plain text, so both kinds pass through
 * passwordMatches.
 */
#include "file/LedgerSecurity.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Puts a record together from its parts: the scheme, the rounds, then salt and hash in base64,
// parted by dollar signs. With 1 round and the salt "salt" it begins "pbkdf2-sha256$1$c2FsdA==$".
// The hash is given in hex and turned into raw bytes before encoding.
QString record(int rounds, const QByteArray& salt, const QByteArray& hashHex)
{
    return QStringLiteral("pbkdf2-sha256$%1$%2$%3")
        .arg(rounds)
        .arg(QString::fromLatin1(salt.toBase64()),
             QString::fromLatin1(QByteArray::fromHex(hashHex).toBase64()));
}

} // namespace

TEST(LedgerSecurity, RecordsFollowTheStandardKeyDerivation)
{
    // Published PBKDF2-HMAC-SHA256 results for "password" and "salt".
    struct Case {
        int rounds;
        const char* hash;
    };
    // Differing rounds show that the count is taken from the record itself and is not fixed at
    // what passwordRecord uses.
    const Case cases[] = {
        {1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
        {4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const Case& c : cases) {
        const QString stored = record(c.rounds, "salt", c.hash);
        EXPECT_TRUE(isHashedPasswordRecord(stored));
        EXPECT_TRUE(passwordMatches(stored, QStringLiteral("password"))) << c.rounds;
        EXPECT_FALSE(passwordMatches(stored, QStringLiteral("Password"))) << c.rounds;
        EXPECT_FALSE(passwordMatches(stored, QString())) << c.rounds;
    }
}

TEST(LedgerSecurity, RecordIsSaltedSlowAndNeverHoldsThePassword)
{
    const QString first = passwordRecord(QStringLiteral("Open Sesame"));
    const QString second = passwordRecord(QStringLiteral("Open Sesame"));
    EXPECT_NE(first, second) << "a fresh salt each time";
    EXPECT_TRUE(first.startsWith(QStringLiteral("pbkdf2-sha256$256000$")));
    EXPECT_FALSE(first.contains(QLatin1String("Sesame")));
    EXPECT_TRUE(passwordMatches(first, QStringLiteral("Open Sesame")));
    // Both records match although they differ, because each carries the salt needed to repeat its
    // own derivation.
    EXPECT_TRUE(passwordMatches(second, QStringLiteral("Open Sesame")));
    EXPECT_FALSE(passwordMatches(first, QStringLiteral("open sesame")));
    EXPECT_FALSE(passwordMatches(first, QStringLiteral("Open Sesame ")));
    // An empty password gives an empty record, the same value an unprotected ledger reads back.
    EXPECT_TRUE(passwordRecord(QString()).isEmpty());
}

TEST(LedgerSecurity, OlderAndMalformedRecordsMatchOnlyTheirOwnTextExactly)
{
    const QString cases[] = {
        QStringLiteral("Pass"),
        QStringLiteral("pbkdf2-sha256$0$c2FsdA==$AAAA"),          // no rounds
        QStringLiteral("pbkdf2-sha256$999999999999$c2FsdA==$AA"), // absurd rounds
        QStringLiteral("pbkdf2-sha256$1$!!$??"),                  // no base64
    };
    for (const QString& stored : cases) {
        EXPECT_FALSE(isHashedPasswordRecord(stored)) << stored.toStdString();
        EXPECT_TRUE(passwordMatches(stored, stored));
        // Picks a text that differs from the record in letter case alone: "Pass" is tried as
        // "pass", while the last case, already in lower case, is tried in capitals.
        EXPECT_FALSE(passwordMatches(stored, stored.toLower() == stored ? stored.toUpper()
                                                                        : stored.toLower()));
    }
}

TEST(LedgerSecurity, ProtectionChangesKeyAndRecordTogether)
{
    test::TempFolder folder;
    const QString path = folder.path(QStringLiteral("Books.ldg"));
    Database db;
    db.open(path);
    db.exec(QStringLiteral("create table Cash (Description varchar)"));
    db.run(QStringLiteral("insert into Cash values (?1)"), {QStringLiteral("Rent")});
    EXPECT_TRUE(readPasswordRecord(db).isEmpty()) << "no Security table";

    changeLedgerProtection(db, QStringLiteral("key one"));
    EXPECT_TRUE(passwordMatches(readPasswordRecord(db), QStringLiteral("key one")));
    Database other;
    // The failed open must leave the object usable, as the next line opens the same file through
    // it with the key.
    EXPECT_THROW(other.open(path, Database::Mode::ReadOnly), DbError);
    other.open(path, Database::Mode::ReadOnly, ledgerPassphrase(QStringLiteral("key one")));
    EXPECT_EQ(readPasswordRecord(other), readPasswordRecord(db));
    other.close();

    changeLedgerProtection(db, QString());
    EXPECT_TRUE(readPasswordRecord(db).isEmpty());
    other.open(path, Database::Mode::ReadOnly);
    // Reading the row back shows that the books survived both being encrypted and being made plain
    // again.
    Statement rows = other.prepare(QStringLiteral("select Description from Cash"));
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.text(0), QStringLiteral("Rent"));
}
