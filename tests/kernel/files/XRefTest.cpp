/*
 * Checks how external references are listed, found and loaded when drawings refer to each other
 * through relative paths. The fixture writes a chain of three files, site to house to door, and
 * the tests read them back or attach them to new drawings. Paths are resolved from the folder of
 * the drawing that holds the reference, or from search folders lent to it. Loading happens on
 * request, so a test must attach or load a reference before relying on its contents.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/files/LuXRef.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbXRefMan.h"
#include "sdk/database/tables/OdDbXrefGraph.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

/// Saves a drawing whose model shows the external reference `name`, its file named as `reference`, read from the
/// drawing's folder.
void saveShowing(const QString& path, const QString& name, const QString& reference)
{
    const CLuDatabasePtr drawing = CLuDatabase::Create();
    // Without a reference the drawing is saved empty, which is how the door at the end of the
    // chain is made.
    if (!reference.isEmpty()) {
        const QString current = QDir::currentPath();
        // The drawing has no folder until it is saved, so a relative reference is attached with
        // the process standing in the folder the file will go to. The former folder is put back
        // afterwards because it is shared by the whole process.
        QDir::setCurrent(QFileInfo(path).absolutePath());
        const OdDbObjectId xref = OdDbXRefMan::attach(drawing, reference, name);
        QDir::setCurrent(current);
        const OdDbBlockReferencePtr shown = OdDbBlockReference::createObject();
        shown->setBlockTableRecord(xref);
        OdDbBlockTableRecordPtr(drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(shown);
    }
    drawing->SaveFile(path);
}

/// A site that shows a house, which shows a door of the folder beside it; the site is read again, so the house is
/// not loaded in it.
class NestedReferences : public testing::Test {
protected:
    NestedReferences()
    {
        QDir(root.path()).mkpath("site/house");
        QDir(root.path()).mkpath("site/parts");
        // Innermost first, so that each file already exists when the next drawing attaches it.
        saveShowing(path("site/parts/door.dxf"), {}, {});
        saveShowing(path("site/house/house.dxf"), "Door", "../parts/door.dxf");
        saveShowing(path("site/site.dxf"), "House", "house/house.dxf");
    }

    QString path(const QString& name) const { return QDir::cleanPath(root.filePath(name)); }

    QTemporaryDir root;
};

TEST_F(NestedReferences, AreListedWithTheirFullPathsAtEveryDepthThatIsLoaded)
{
    const CLuDatabasePtr house = CLuDatabase::LoadFile(path("site/house/house.dxf"));
    std::vector<CLuString> paths;
    // The door is listed although opening the house does not load it; its full path comes from
    // "../parts/door.dxf" and the folder site/house.
    CLuXRef::ExtractNestedXrefPaths(house, paths);
    EXPECT_THAT(paths, ElementsAre(CLuString(path("site/parts/door.dxf"))));

    // Attached here, the house is loaded, and its door is known from the house's folder.
    const CLuDatabasePtr site = CLuDatabase::Create();
    // A full path is used since this new drawing has no folder of its own.
    const OdDbObjectId houseBlock = OdDbXRefMan::attach(site, path("site/house/house.dxf"), "House");
    paths.clear();
    CLuXRef::ExtractNestedXrefPaths(site, paths);
    EXPECT_THAT(paths, testing::Contains(CLuString(path("site/house/house.dxf"))));
    EXPECT_THAT(paths, testing::Contains(CLuString(path("site/parts/door.dxf"))));

    OdDbXrefGraph graph;
    OdDbXrefGraph::getFrom(site, graph);
    OdDbXrefGraphNode* houseNode = nullptr;
    // The edges going out of the host lead to the references it holds directly; the house is
    // recognised by the block that attaching it returned.
    for (int at = 0; at < graph.hostDwg()->numOut(); ++at) {
        if (graph.hostDwg()->out(at)->btrId() == houseBlock)
            houseNode = graph.hostDwg()->out(at);
    }
    ASSERT_TRUE(houseNode);
    paths.clear();
    // Starting from the house's node lists only what lies below it, so the house itself is left
    // out and the door alone remains.
    CLuXRef::ExtractNestedXrefPaths(site, paths, houseNode);
    EXPECT_THAT(paths, ElementsAre(CLuString(path("site/parts/door.dxf"))));
}

TEST_F(NestedReferences, LendTheirFoldersToTheDrawingTheyAreBroughtInto)
{
    const CLuDatabasePtr destination = CLuDatabase::Create();
    EXPECT_EQ(OdDbXRefMan::findFile(*destination, path("site/parts/door.dxf")), path("site/parts/door.dxf"));
    EXPECT_EQ(OdDbXRefMan::findFile(*destination, "door.dxf"), OdString()) << "a new drawing has no folder";
    // Five names give two folders: the bare and the relative name add nothing, and frame.dxf
    // repeats site/parts, which is kept once. No frame.dxf exists, so only the folder part of a
    // name counts. The order is that of first appearance.
    CLuXRef::AddNestedXrefSearchPaths(destination, {path("site/parts/door.dxf"), "window.dxf", "../parts/door.dxf",
                                                    path("site/parts/frame.dxf"), path("site/house/house.dxf")});
    EXPECT_THAT(destination->xrefSearchFolders(), ElementsAre(path("site/parts"), path("site/house")));
    EXPECT_EQ(OdDbXRefMan::findFile(*destination, "door.dxf"), path("site/parts/door.dxf"));
    // A relative name is tried from the lent folders too: site/parts/../parts/door.dxf is the door
    // again.
    EXPECT_EQ(OdDbXRefMan::findFile(*destination, "../parts/door.dxf"), path("site/parts/door.dxf"));
    // No folder holds a window.dxf, and the answer is an empty name, not an error.
    EXPECT_EQ(OdDbXRefMan::findFile(*destination, "window.dxf"), OdString());
}

TEST_F(NestedReferences, LoadTheirFilesAsTheyAreFromTheFolderOfTheDrawingThatHoldsThem)
{
    {
        // Replaces the fixture's empty door with one of two circles, so that a load can be told by
        // its entity count. The inner scope releases this drawing before the house is read.
        const CLuDatabasePtr door = CLuDatabase::Create();
        const OdDbBlockTableRecordPtr model = door->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        for (const double radius : {1.0, 2.0}) {
            const OdDbCirclePtr circle = OdDbCircle::createObject();
            circle->setRadius(radius);
            model->appendOdDbEntity(circle);
        }
        door->SaveFile(path("site/parts/door.dxf"));
    }
    const CLuDatabasePtr house = CLuDatabase::LoadFile(path("site/house/house.dxf"));
    EXPECT_EQ(OdDbXRefMan::findFile(*house, "../parts/door.dxf"), path("site/parts/door.dxf"));
    const OdDbBlockTablePtr blocks = house->getBlockTableId().safeOpenObject();
    // Opened for writing because loading and unloading change this record.
    const OdDbBlockTableRecordPtr door = blocks->getAt("Door").safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(door->xrefStatus(), OdDbBlockTableRecord::kXrfUnloaded) << "opening a drawing loads none";

    OdDbXRefMan::load(door);
    EXPECT_EQ(door->xrefStatus(), OdDbBlockTableRecord::kXrfResolved);
    EXPECT_EQ(door->entityIds().size(), 2);
    // Loading twice must not bring the circles in again, which would make four.
    OdDbXRefMan::load(door);
    EXPECT_EQ(door->entityIds().size(), 2) << "a loaded reference stays as it is";
    OdDbXRefMan::unload(door);
    EXPECT_EQ(door->xrefStatus(), OdDbBlockTableRecord::kXrfUnloaded);
    // After an unload the file is read afresh, and the count is again two, with nothing left over
    // from the first load.
    OdDbXRefMan::load(door);
    EXPECT_EQ(door->xrefStatus(), OdDbBlockTableRecord::kXrfResolved);
    EXPECT_EQ(door->entityIds().size(), 2);

    QFile::remove(path("site/parts/door.dxf"));
    // The house still holds its Door block with the file gone, so the record can be found and only
    // the load fails.
    const CLuDatabasePtr again = CLuDatabase::LoadFile(path("site/house/house.dxf"));
    const OdDbBlockTablePtr itsBlocks = again->getBlockTableId().safeOpenObject();
    const OdDbBlockTableRecordPtr lost = itsBlocks->getAt("Door").safeOpenObject(OdDb::kForWrite);
    // Caught by hand so that the error code can be checked as well as the throw.
    try {
        OdDbXRefMan::load(lost);
        ADD_FAILURE() << "a file that is nowhere was loaded";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), eCannotOpenFile);
    }
    // A failed load leaves the status as it was before the call.
    EXPECT_EQ(lost->xrefStatus(), OdDbBlockTableRecord::kXrfUnloaded);
}

} // namespace
