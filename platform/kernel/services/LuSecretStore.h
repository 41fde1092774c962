#pragma once

#include <QString>

#include <map>
#include <optional>

/// Passwords and other secrets, kept in the desktop's secret store under the application's name and never in the
/// preferences. Where no secret store runs, a secret is kept in memory until the application ends, and the caller is
/// told so. Each call waits for the store, at most half a minute, time enough for the user to unlock it.
class CLuSecretStore {
public:
    enum class Kept {
        kInStore,     ///< In the desktop's secret store.
        kSessionOnly, ///< No secret store runs: only until the application ends.
    };

    explicit CLuSecretStore(QString service);

    /// Empty when there is no such secret.
    std::optional<QString> Read(const QString& key);
    /// `problem`, when not null, receives what the store said when it could not take the secret.
    Kept Write(const QString& key, const QString& secret, QString* problem = nullptr);
    void Remove(const QString& key);

private:
    QString m_service;
    /// What could not go to the store.
    std::map<QString, QString> m_sessionSecrets;
};

/// The application's; never null.
CLuSecretStore* GetLuSecretStore();
