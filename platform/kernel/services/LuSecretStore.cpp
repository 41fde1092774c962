/*
 * Turns the asynchronous jobs of QtKeychain into plain blocking calls and backs them with a map in
 * memory. `Read`, `Write` and `Remove` each build a job on the stack and pass it to `run`, which
 * spins a local event loop. A secret that the store refuses goes into the map, which `Read`
 * consults first.
 */
#include "kernel/services/LuSecretStore.h"

#include "kernel/services/LuResources.h"

#include <QEventLoop>
#include <QTimer>
#include <qt5keychain/keychain.h>

namespace {

/// Long enough for a store that asks the user to unlock it.
constexpr int kLongestWaitMs = 30000;

/// Runs a job of the store to its end. Never falls back to a file of the store's own making.
void run(QKeychain::Job& job, const QString& key)
{
    // The job lives on the caller's stack, so it must not delete itself when it finishes.
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    QEventLoop loop;
    // Connected before the start, so that the end of the job cannot be missed.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kLongestWaitMs, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
}

bool finished(const QKeychain::Job& job)
{
    return job.error() == QKeychain::NoError;
}

} // namespace

CLuSecretStore::CLuSecretStore(QString service) : m_service(std::move(service)) {}

std::optional<QString> CLuSecretStore::Read(const QString& key)
{
    // Memory comes first: a secret is there because the store refused it, so the store may still
    // hold an older one under this key.
    if (const auto kept = m_sessionSecrets.find(key); kept != m_sessionSecrets.end())
        return kept->second;
    QKeychain::ReadPasswordJob job(m_service);
    run(job, key);
    return finished(job) ? std::optional<QString>(job.textData()) : std::nullopt;
}

CLuSecretStore::Kept CLuSecretStore::Write(const QString& key, const QString& secret, QString* problem)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setTextData(secret);
    run(job, key);
    if (finished(job)) {
        // Otherwise a value from an earlier refused write would go on hiding the one just stored.
        m_sessionSecrets.erase(key);
        return Kept::kInStore;
    }
    if (problem)
        *problem = job.errorString();
    m_sessionSecrets[key] = secret;
    return Kept::kSessionOnly;
}

void CLuSecretStore::Remove(const QString& key)
{
    m_sessionSecrets.erase(key);
    QKeychain::DeletePasswordJob job(m_service);
    run(job, key);
}

CLuSecretStore* GetLuSecretStore()
{
    // The service name is copied on the first call, so the product name must be set before that; a
    // later change does not reach the store.
    static CLuSecretStore store(GetLuResources()->GetProductName());
    return &store;
}
