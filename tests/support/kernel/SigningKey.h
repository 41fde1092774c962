#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

/// An Ed25519 key pair made for one test, which signs files as the maker of updates would.
class SigningKey {
public:
    SigningKey();
    ~SigningKey();

    /// The public key, 32 bytes in base 64.
    QByteArray publicKey() const;
    /// The public key as a PEM block.
    QByteArray publicKeyPem() const;
    QByteArray sign(const QByteArray& message) const;

private:
    struct Key;
    std::unique_ptr<Key> m_key;
};
