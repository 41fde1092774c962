/*
 * Checks two services on real temporary folders: the stream the SDK hands out for writing, and the
 * folder setting for print styles. The stream tests write through a helper, then read the file
 * back by its path, so they see what another reader would see. Contents reach that path at commit
 * and not before.
 */
#include "kernel/services/LuFileBuf.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "sdk/runtime/OdSystemServices.h"
#include "support/sdk/RefusingDisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contentsOf(const QString& path)
{
    // The marker text tells a file that cannot be opened from one that is empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

OdSmartPtr<CLuFileBuf> created(const QString& path)
{
    const OdStreamBufPtr stream = odSystemServices()->createFile(
        path, OdSystemServices::kFileWrite, OdSystemServices::kShareDenyWrite, OdSystemServices::kCreateAlways);
    // The cast gives null for a stream of another class, which the first test asserts against.
    return CLuFileBuf::cast(stream.get());
}

} // namespace

TEST(FileBuf, ReplacesItsFileOnlyWhenCommitted)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("table.stb");
    writeFile(path, "old");

    OdSmartPtr<CLuFileBuf> stream = created(path);
    ASSERT_TRUE(stream) << "the SDK's files made for writing are the kernel's";
    stream->putBytes("new");
    EXPECT_EQ(contentsOf(path), "old");
    // This drops the test's only reference without a commit, so the new bytes must vanish along
    // with their temporary file.
    stream = nullptr;
    EXPECT_EQ(contentsOf(path), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList("table.stb")) << "no temporary file is left";

    stream = created(path);
    stream->putBytes("new");
    {
        // The refusal lasts for this block, so the stream is released with the disk working again.
        const RefusingDisk full;
        EXPECT_THROW(stream->commit(), OdError) << "a disk that refuses the contents fails the commit";
    }
    stream = nullptr;
    EXPECT_EQ(contentsOf(path), "old");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList("table.stb"));

    stream = created(path);
    stream->putBytes("new");
    stream->commit();
    EXPECT_EQ(contentsOf(path), "new");
}

TEST(FileBuf, RefusesAFileItCannotMakeAndKeepsTheCreationRules)
{
    const QTemporaryDir folder;
    EXPECT_THROW(created(folder.filePath("absent/table.stb")), OdError);

    const QString path = folder.filePath("table.stb");
    EXPECT_THROW(odSystemServices()->createFile(path, OdSystemServices::kFileWrite, OdSystemServices::kShareDenyWrite,
                                                OdSystemServices::kOpenExisting),
                 OdError);
    writeFile(path, "old");
    EXPECT_THROW(odSystemServices()->createFile(path, OdSystemServices::kFileWrite, OdSystemServices::kShareDenyWrite,
                                                OdSystemServices::kCreateNew),
                 OdError);
    EXPECT_EQ(contentsOf(path), "old");
}

TEST(PrintStyleFolder, EndsInASeparatorHoweverItIsSet)
{
    CLuSystemServices& services = *GetLuSystemServices();
    // The services object outlives this test, so the folder is copied here and put back at the
    // end.
    const CLuString before = services.GetPrintStyleFolder();
    EXPECT_TRUE(before.endsWith(QDir::separator()));
    services.SetPrintStyleFolder("/tmp/tables");
    EXPECT_EQ(services.GetPrintStyleFolder(), "/tmp/tables/");
    services.SetPrintStyleFolder("/tmp/tables/");
    EXPECT_EQ(services.GetPrintStyleFolder(), "/tmp/tables/");
    EXPECT_EQ(services.GetPlotSettingsValidator()->styleSheetFolder(), "/tmp/tables/");
    services.SetPrintStyleFolder(before);
}
