/*
 * Answers keychain lookups, stores and removals from a map while standing in for the keychain
 * installed before it. Each operation asks failed() first, so a set failure wins over whatever the
 * map holds and leaves the map unchanged.
 */
#include "support/MemoryKeychain.h"

namespace vostan::test {

// The current keychain is read here, before the body replaces it, so that the destructor has it to
// put back.
MemoryKeychain::MemoryKeychain() : m_previous(&platform::Keychain::instance())
{
    platform::Keychain::install(this);
}

MemoryKeychain::~MemoryKeychain()
{
    platform::Keychain::install(m_previous);
}

bool MemoryKeychain::failed(QString* error) const
{
    if (m_failure.isEmpty())
        return false;
    if (error)
        *error = m_failure;
    return true;
}

std::optional<QString> MemoryKeychain::find(const QString& account, QString* error)
{
    if (failed(error))
        return std::nullopt;
    const auto it = m_items.constFind(account);
    if (it == m_items.constEnd()) {
        if (error)
            *error = QString::fromUtf8(platform::kKeychainItemNotFound);
        return std::nullopt;
    }
    return it->password;
}

bool MemoryKeychain::store(const QString& account, const QString& label, const QString& password,
                           QString* error)
{
    if (failed(error))
        return false;
    // An account already in the map gets its label and password replaced; storing twice is no
    // failure.
    m_items.insert(account, Item{label, password});
    return true;
}

bool MemoryKeychain::remove(const QString& account, QString* error)
{
    if (failed(error))
        return false;
    if (m_items.remove(account) == 0) {
        if (error)
            *error = QString::fromUtf8(platform::kKeychainItemNotFound);
        return false;
    }
    return true;
}

} // namespace vostan::test
