#pragma once
// The system keychain: a ledger's password stored under service "Vostan" and
// the ledger's canonical path.
#include <QString>
#include <optional>

namespace vostan::platform {

class Keychain {
public:
    virtual ~Keychain() = default;
    // The stored password, or nullopt with error set when there is none or
    // the keychain cannot be reached.  A missing item sets error to
    // kKeychainItemNotFound, so that callers can tell it from other failures.
    virtual std::optional<QString> find(const QString& account, QString* error = nullptr) = 0;
    virtual bool store(const QString& account, const QString& label, const QString& password,
                       QString* error = nullptr) = 0;
    virtual bool remove(const QString& account, QString* error = nullptr) = 0;

    static Keychain& instance();
    static void install(Keychain* keychain); // nullptr restores the real one
};

constexpr const char* kKeychainService = "Vostan";
constexpr const char* kKeychainItemNotFound =
    "The specified item could not be found in the keychain.";

} // namespace vostan::platform
