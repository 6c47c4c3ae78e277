/*
 * Checks the in-memory keychain that tests use in place of the system's, and one failing lookup in
 * the real one. A MemoryKeychain becomes Keychain::instance() while it lives, so calls through
 * either reach the same items.
 */
#include "platform/Keychain.h"
#include "support/MemoryKeychain.h"
#include "support/QtPrinters.h"

#include <QUuid>
#include <gtest/gtest.h>

using vostan::platform::Keychain;
using vostan::platform::kKeychainItemNotFound;
using vostan::test::MemoryKeychain;

namespace {

const QString kBooks = "/home/pat/Books.ldg";

TEST(KeychainTest, MemoryKeychainStoresFindsReplacesAndRemoves)
{
    MemoryKeychain keychain;
    Keychain& installed = Keychain::instance();
    ASSERT_EQ(&installed, &keychain);

    QString error;
    EXPECT_FALSE(installed.find(kBooks, &error).has_value());
    EXPECT_EQ(error, kKeychainItemNotFound);

    EXPECT_TRUE(installed.store(kBooks, "Books.ldg", "first"));
    // A second store for the same account replaces the first secret instead of failing or adding
    // an item.
    EXPECT_TRUE(installed.store(kBooks, "Books.ldg", "Secret"));
    EXPECT_EQ(installed.find(kBooks), "Secret");
    EXPECT_FALSE(installed.find("/home/pat/books.ldg").has_value()) << "accounts are exact";
    EXPECT_EQ(keychain.items().value(kBooks).label, "Books.ldg");

    EXPECT_TRUE(installed.remove(kBooks));
    // Cleared so that the text checked below must come from this call and not from the earlier
    // find.
    error.clear();
    EXPECT_FALSE(installed.remove(kBooks, &error));
    EXPECT_EQ(error, kKeychainItemNotFound);
    EXPECT_TRUE(keychain.items().isEmpty());
}

TEST(KeychainTest, MemoryKeychainFailsEveryCallWhenTold)
{
    MemoryKeychain keychain;
    keychain.store(kBooks, "Books.ldg", "Secret");
    keychain.failWith("No keychain is available.");
    QString error;
    EXPECT_FALSE(keychain.find(kBooks, &error).has_value());
    EXPECT_EQ(error, "No keychain is available.");
    error.clear();
    EXPECT_FALSE(keychain.store(kBooks, "Books.ldg", "Other", &error));
    EXPECT_EQ(error, "No keychain is available.");
    EXPECT_FALSE(keychain.remove(kBooks));
    // An empty reason switches the failing off again; the secret stored before is still there, so
    // the refused store and remove left it alone.
    keychain.failWith({});
    EXPECT_EQ(keychain.find(kBooks), "Secret") << "nothing changed while failing";
}

TEST(KeychainTest, MemoryKeychainRestoresTheRealOneWhenItEnds)
{
    Keychain& real = Keychain::instance();
    {
        MemoryKeychain keychain;
        EXPECT_NE(&Keychain::instance(), &real);
    }
    EXPECT_EQ(&Keychain::instance(), &real);
}

// The system keychain may be missing here or be a user's own: look up an
// account that no one has stored, which must fail with a reason either way.
TEST(KeychainTest, SystemKeychainReportsAnUnknownAccountAsAFailure)
{
    // A fresh UUID makes the account name one that nobody can have stored.
    const QString account = "/nonexistent/" + QUuid::createUuid().toString() + ".ldg";
    QString error;
    EXPECT_FALSE(Keychain::instance().find(account, &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
