#pragma once
// A keychain held in memory, installed while it lives.  failWith() makes
// every call fail as an unreachable keychain does.
#include "platform/Keychain.h"

#include <QMap>

namespace vostan::test {

class MemoryKeychain final : public platform::Keychain {
public:
    struct Item {
        QString label;
        QString password;
    };

    MemoryKeychain();
    ~MemoryKeychain() override;
    MemoryKeychain(const MemoryKeychain&) = delete;
    MemoryKeychain& operator=(const MemoryKeychain&) = delete;

    std::optional<QString> find(const QString& account, QString* error = nullptr) override;
    bool store(const QString& account, const QString& label, const QString& password,
               QString* error = nullptr) override;
    // Removing an item that is not there fails with kKeychainItemNotFound.
    bool remove(const QString& account, QString* error = nullptr) override;

    // Every call fails with error until failWith({}) clears it.
    void failWith(const QString& error) { m_failure = error; }
    const QMap<QString, Item>& items() const { return m_items; }

private:
    bool failed(QString* error) const;

    QMap<QString, Item> m_items;
    QString m_failure;
    platform::Keychain* m_previous = nullptr;
};

} // namespace vostan::test
