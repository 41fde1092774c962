/*
 * Verifies detached Ed25519 signatures with OpenSSL. The two-argument `Verify` derives the name of
 * the signature file and calls the three-argument one, which parses the key, opens the file, reads
 * the signature and then verifies, returning the result of the first step that fails. The caller
 * passes the key in; `ConfiguredPublicKey` reads one from the preferences, and `Describe` turns a
 * result into a translated sentence.
 */
#include "kernel/services/LuCodeSignature.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"

#include <QCoreApplication>
#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace LuCodeSignature {
namespace {

constexpr int kKeySize = 32;
constexpr int kSignatureSize = 64;

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;

Key readPublicKey(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    if (trimmed.startsWith("-----BEGIN")) {
        // The BIO reads the bytes of `trimmed` in place instead of copying them, so `trimmed` must
        // outlive it.
        std::unique_ptr<BIO, decltype(&BIO_free)> input(BIO_new_mem_buf(trimmed.constData(), int(trimmed.size())),
                                                        &BIO_free);
        Key key(PEM_read_bio_PUBKEY(input.get(), nullptr, nullptr, nullptr));
        // A PEM block may hold a key of another algorithm, such as RSA, which parses just as well;
        // hence the check of its type.
        if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
            return {};
        return key;
    }
    // Without the strict option Qt skips characters outside the alphabet, and a damaged key could
    // still decode to something. A key of 32 bytes takes 44 characters with padding.
    const auto decoded = QByteArray::fromBase64Encoding(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kKeySize)
        return {};
    return Key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(decoded.decoded.constData()), kKeySize));
}

/// Raw or in base 64; empty when the file holds neither.
QByteArray readSignature(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // In base 64 a signature of 64 bytes takes 88 characters, so 256 bytes leave room for white
    // space around it. Content of exactly 64 bytes is raw, as 64 characters would decode to 48
    // bytes at most. The raw form is tested before trimming, which could strip signature bytes
    // that look like blanks.
    const QByteArray content = file.read(4 * kSignatureSize);
    if (content.size() == kSignatureSize)
        return content;
    const auto decoded = QByteArray::fromBase64Encoding(content.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && decoded.decoded.size() == kSignatureSize ? decoded.decoded : QByteArray();
}

} // namespace

Check Verify(const QString& file, const QByteArray& publicKey)
{
    return Verify(file, file + ".sig", publicKey);
}

Check Verify(const QString& path, const QString& signatureFile, const QByteArray& publicKey)
{
    if (publicKey.trimmed().isEmpty())
        return Check::kNoPublicKey;
    const Key key = readPublicKey(publicKey);
    if (!key)
        return Check::kBadPublicKey;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Check::kNoFile;
    const QByteArray signature = readSignature(signatureFile);
    if (signature.isEmpty())
        return Check::kNoSignature;

    // Ed25519 signs the whole message at once, so the file is mapped rather than read.
    const qint64 size = file.size();
    // An empty file cannot be mapped and is verified as a message of length 0, with `nothing` as a
    // valid address. When mapping fails otherwise, the content is read into memory. `content`
    // points into the mapping or into `read`, so `file` and `read` must both live until the
    // verification is done.
    const uchar* content = size > 0 ? file.map(0, size) : nullptr;
    QByteArray read;
    if (size > 0 && !content) {
        read = file.readAll();
        content = reinterpret_cast<const uchar*>(read.constData());
    }
    static const unsigned char nothing = 0;
    std::unique_ptr<EVP_MD_CTX, ContextDeleter> context(EVP_MD_CTX_new());
    // Ed25519 does its own hashing, so OpenSSL wants no digest named here. Only 1 means success:
    // failures may be 0 or negative, and a plain test for non-zero would accept the negative ones.
    const bool verified = context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
                          EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                           kSignatureSize, content ? content : &nothing, size_t(size)) == 1;
    return verified ? Check::kVerified : Check::kBadSignature;
}

QString Describe(Check check)
{
    switch (check) {
    case Check::kVerified:
        return QCoreApplication::translate("LuCodeSignature", "The signature is valid.");
    case Check::kNoPublicKey:
        return QCoreApplication::translate("LuCodeSignature",
                                           "No public key of the maker is configured, so no update can be trusted.");
    case Check::kBadPublicKey:
        return QCoreApplication::translate("LuCodeSignature",
                                           "The configured public key of the maker is not an Ed25519 key.");
    case Check::kNoFile:
        return QCoreApplication::translate("LuCodeSignature", "The downloaded file cannot be read.");
    case Check::kNoSignature:
        return QCoreApplication::translate("LuCodeSignature", "The download came without a signature.");
    case Check::kBadSignature:
        return QCoreApplication::translate("LuCodeSignature",
                                           "The signature does not match the download: it was changed on its way.");
    }
    return {};
}

QByteArray ConfiguredPublicKey()
{
    return GetLuSystemServices()->GetPreferences()->ReadString(kPreferenceGroup, kPublicKeyPreference).toUtf8();
}

} // namespace LuCodeSignature
