/*
 * Makes a fresh Ed25519 pair with OpenSSL, exports its public half and signs with its private
 * half. The pair is created in the constructor, used by the other methods and freed in the
 * destructor.
 */
#include "support/kernel/SigningKey.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

struct SigningKey::Key {
    EVP_PKEY* pair = nullptr;
};

SigningKey::SigningKey() : m_key(std::make_unique<Key>())
{
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                                        &EVP_PKEY_CTX_free);
    EVP_PKEY_keygen_init(context.get());
    EVP_PKEY_keygen(context.get(), &m_key->pair);
}

SigningKey::~SigningKey()
{
    EVP_PKEY_free(m_key->pair);
}

QByteArray SigningKey::publicKey() const
{
    QByteArray raw(32, '\0');
    size_t size = raw.size();
    EVP_PKEY_get_raw_public_key(m_key->pair, reinterpret_cast<unsigned char*>(raw.data()), &size);
    return raw.left(int(size)).toBase64();
}

QByteArray SigningKey::publicKeyPem() const
{
    std::unique_ptr<BIO, decltype(&BIO_free)> output(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_PUBKEY(output.get(), m_key->pair);
    char* data = nullptr;
    // The pointer leads into the buffer's own memory, so the bytes are copied out before the
    // buffer is freed on return.
    const long size = BIO_get_mem_data(output.get(), &data);
    return QByteArray(data, int(size));
}

QByteArray SigningKey::sign(const QByteArray& message) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // Ed25519 hashes the message itself, so no digest is named, and the whole message must be
    // signed in a single call.
    EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key->pair);
    QByteArray signature(64, '\0');
    size_t size = signature.size();
    EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                   reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size()));
    return signature.left(int(size));
}
