#include "platform/Keychain.h"

#include <QEventLoop>
#include <memory>
#include <qt6keychain/keychain.h>

namespace vostan::platform {
namespace {

// Runs a keychain job to its end on a local event loop.  The caller owns the
// job, so that its result can still be read after the loop has ended.
bool runJob(QKeychain::Job& job, QString* error)
{
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plain-text file in place of the keychain
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (job.error() == QKeychain::NoError)
        return true;
    if (error) {
        *error = job.error() == QKeychain::EntryNotFound ? QString::fromUtf8(kKeychainItemNotFound)
                                                         : job.errorString();
        if (error->isEmpty())
            *error = QStringLiteral("The keychain could not be reached.");
    }
    return false;
}

class RealKeychain final : public Keychain {
public:
    std::optional<QString> find(const QString& account, QString* error) override
    {
        auto job =
            std::make_unique<QKeychain::ReadPasswordJob>(QString::fromUtf8(kKeychainService));
        job->setKey(account);
        if (!runJob(*job, error))
            return std::nullopt;
        return job->textData();
    }

    // The keychain item's label is chosen by the keychain backend; the
    // account (the ledger's path) is what names the item.
    bool store(const QString& account, const QString& /*label*/, const QString& password,
               QString* error) override
    {
        auto job =
            std::make_unique<QKeychain::WritePasswordJob>(QString::fromUtf8(kKeychainService));
        job->setKey(account);
        job->setTextData(password);
        return runJob(*job, error);
    }

    bool remove(const QString& account, QString* error) override
    {
        auto job =
            std::make_unique<QKeychain::DeletePasswordJob>(QString::fromUtf8(kKeychainService));
        job->setKey(account);
        return runJob(*job, error);
    }
};

Keychain* g_installed = nullptr;

} // namespace

Keychain& Keychain::instance()
{
    static RealKeychain real;
    return g_installed ? *g_installed : real;
}

void Keychain::install(Keychain* keychain)
{
    g_installed = keychain;
}

} // namespace vostan::platform
