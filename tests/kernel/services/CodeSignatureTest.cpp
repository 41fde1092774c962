/*
 * Checks the verification of a file against a signature stored beside it under the same name with
 * ".sig" added. Each test writes both into a temporary folder, signs with a key made for the test
 * and compares the result code from Verify. The codes separate a signature that does not match
 * from one that is absent or malformed, and a missing key from an unusable one.
 */
#include "kernel/services/LuCodeSignature.h"
#include "support/kernel/SigningKey.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using LuCodeSignature::Check;

class CodeSignature : public testing::Test {
protected:
    // Replaces a file of the same name, so a test can swap content or signature between checks.
    // The QFile closes when it goes out of scope, so the bytes are written out by the time the
    // caller has the path.
    QString write(const QString& name, const QByteArray& content)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QTemporaryDir folder;
    SigningKey maker;
    const QByteArray installer = "#!/bin/sh\necho installing\n";
};

TEST_F(CodeSignature, AcceptsTheMakersSignatureRawOrInBase64WithTheKeyInEitherForm)
{
    const QString file = write("setup.sh", installer);
    write("setup.sh.sig", maker.sign(installer));
    EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKey()), Check::kVerified);
    EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKeyPem()), Check::kVerified);

    // The signature and the key are both accepted with a line break at the end, as text files
    // often have.
    write("setup.sh.sig", maker.sign(installer).toBase64() + "\n");
    EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKey() + "\n"), Check::kVerified);

    // A file without content can be signed too; being empty is not the same as being missing.
    const QString empty = write("empty", {});
    write("empty.sig", maker.sign({}));
    EXPECT_EQ(LuCodeSignature::Verify(empty, maker.publicKey()), Check::kVerified);
}

TEST_F(CodeSignature, RefusesEveryChangedByteAndAnotherMakersSignature)
{
    const QByteArray signature = maker.sign(installer);
    // Tries the first, middle and last byte, each time on a new copy. Flipping one bit keeps the
    // length, so the content alone makes the difference.
    for (int at : {0, int(installer.size()) / 2, int(installer.size()) - 1}) {
        QByteArray changed = installer;
        changed[at] = char(changed[at] ^ 0x01);
        const QString file = write("setup.sh", changed);
        write("setup.sh.sig", signature);
        EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKey()), Check::kBadSignature) << "byte " << at;
    }
    const QString file = write("setup.sh", installer);
    // A new SigningKey has a key pair of its own, so this signature is well formed but does not
    // fit the maker's public key.
    write("setup.sh.sig", SigningKey().sign(installer));
    EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKey()), Check::kBadSignature);

    QByteArray bent = signature;
    // The damaged signature keeps its length and is therefore judged as bad, not as absent.
    bent[10] = char(bent[10] ^ 0x80);
    write("setup.sh.sig", bent);
    EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKey()), Check::kBadSignature);
    // Appended bytes are part of what is signed.
    write("setup.sh", installer + "rm -rf ~\n");
    write("setup.sh.sig", signature);
    EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKey()), Check::kBadSignature);
}

TEST_F(CodeSignature, TrustsNothingWithoutAKeyASignatureOrAFile)
{
    const QString file = write("setup.sh", installer);
    // Has to run before any signature is written to the folder.
    EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKey()), Check::kNoSignature);
    // A signature file whose content cannot be a signature counts as having none, and so does one
    // cut short to 63 bytes.
    write("setup.sh.sig", "not a signature");
    EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKey()), Check::kNoSignature);
    write("setup.sh.sig", maker.sign(installer).left(63));
    EXPECT_EQ(LuCodeSignature::Verify(file, maker.publicKey()), Check::kNoSignature);

    write("setup.sh.sig", maker.sign(installer));
    EXPECT_EQ(LuCodeSignature::Verify(file, ""), Check::kNoPublicKey);
    // A key of nothing but white space is treated as not given, while the two below are given but
    // unusable.
    EXPECT_EQ(LuCodeSignature::Verify(file, " \n"), Check::kNoPublicKey);
    EXPECT_EQ(LuCodeSignature::Verify(file, "c2hvcnQ="), Check::kBadPublicKey);
    EXPECT_EQ(LuCodeSignature::Verify(file, "-----BEGIN PUBLIC KEY-----\nxyz\n-----END PUBLIC KEY-----\n"),
              Check::kBadPublicKey);
    // This name has no signature file either, yet the answer names the missing file.
    EXPECT_EQ(LuCodeSignature::Verify(folder.filePath("missing"), maker.publicKey()), Check::kNoFile);

    // Each way of failing must have a text to show to the user.
    for (Check check :
         {Check::kNoPublicKey, Check::kBadPublicKey, Check::kNoFile, Check::kNoSignature, Check::kBadSignature})
        EXPECT_FALSE(LuCodeSignature::Describe(check).isEmpty());
}

} // namespace
