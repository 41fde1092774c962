/*
 * Checks that modules are created on loading and shared afterwards, and that file streams throw
 * instead of moving outside the file.
 */
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "sdk/runtime/OdSystemServices.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

TEST(Modules, AreMadeOnceAndOnlyByLoading)
{
    OdRxDynamicLinker linker;
    linker.registerModule("Pictures", [] { return odNew<OdRxObject>(); });
    EXPECT_FALSE(linker.getModule("Pictures"));

    // The name is matched without regard to case, and a second load returns the same object.
    const OdRxObjectPtr loaded = linker.loadModule("pictures");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(linker.loadModule("Pictures"), loaded);
    EXPECT_FALSE(linker.loadModule("Sheets"));
    EXPECT_THROW(linker.loadModule("Sheets", false), OdError);
}

TEST(Streams, ReadStepBackAndRefuseToLeaveTheFile)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("ab");
    file.close();

    const OdStreamBufPtr stream = odSystemServices()->openFile(file.fileName());
    EXPECT_EQ(stream->getByte(), 'a');
    EXPECT_EQ(stream->getByte(), 'b');
    EXPECT_THROW(stream->getByte(), OdError);
    // The failed read left the position at 2, so one step back lands on 'b'.
    stream->seek(-1, OdStreamBuf::kSeekFromCurrent);
    EXPECT_EQ(stream->getByte(), 'b');
    // Two bytes minus three is position -1, before the start.
    EXPECT_THROW(stream->seek(-3, OdStreamBuf::kSeekFromEnd), OdError);
    EXPECT_THROW(odSystemServices()->openFile(QString(file.fileName() + ".absent")), OdError);
}
