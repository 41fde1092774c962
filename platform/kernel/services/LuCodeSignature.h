#pragma once

#include <QByteArray>
#include <QString>

/// Checks that a file is the one its maker signed: an Ed25519 signature of the whole file, kept beside it in a file of
/// its own (64 bytes, raw or in base 64), against the maker's public key (32 bytes in base 64, or a PEM block).
namespace LuCodeSignature {

enum class Check {
    kVerified,
    kNoPublicKey,  ///< No key is configured, so nothing can be trusted.
    kBadPublicKey, ///< The configured key is no Ed25519 public key.
    kNoFile,       ///< The file cannot be read.
    kNoSignature,  ///< There is no signature file, or it holds no signature.
    kBadSignature, ///< The signature is not the maker's for this file: the file or the signature was changed.
};

/// The detached signature of `file` is looked for in `file` + ".sig".
Check Verify(const QString& file, const QByteArray& publicKey);
Check Verify(const QString& file, const QString& signatureFile, const QByteArray& publicKey);

/// One sentence for the user.
QString Describe(Check check);

/// Where the maker's public key is configured: this group and key of the application preferences.
inline constexpr const char* kPreferenceGroup = "app_cast";
inline constexpr const char* kPublicKeyPreference = "UPDATE_PUBLIC_KEY";
/// The configured key; empty when there is none.
QByteArray ConfiguredPublicKey();

} // namespace LuCodeSignature
