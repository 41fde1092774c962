/*
 * Checks how annotation scales reach objects that belong to an external reference. One group of
 * tests drives the per-drawing record: ids and a scale go in, come back by drawing and are dropped
 * by drawing. The other group calls the static step that gives a host scale to objects of a loaded
 * reference. It then looks at four places: the loaded reference, its file on disk, the block lent
 * for the edit and the host's own undo. The fixture saves and reloads a real file, so that there
 * is one to write back to.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuXrefAnnotationObjectCache.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/cloning/OdDbLongTransaction.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

using namespace testing;
using Ids = OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>>;

OdDbAnnotationScalePtr scale(const char* name)
{
    const OdDbAnnotationScalePtr made = OdDbAnnotationScale::createObject();
    made->setName(name);
    return made;
}

// Both ids belong to the host drawing. Recording one of them under the second drawing therefore
// shows that entries are keyed by the drawing passed in, not by the one that owns the id.
class XrefAnnotationCache : public WorkbenchTest {
protected:
    CLuXrefAnnotationObjectCache cache;
    CLuDatabasePtr other = CLuDatabase::Create();
    OdDbObjectId a = drawing.add(OdDbText::createObject());
    OdDbObjectId b = drawing.add(OdDbText::createObject());
};

TEST_F(XrefAnnotationCache, KeepsEveryIdInOrderAndTheLatestScalePerDrawing)
{
    const OdDbAnnotationScalePtr latest = scale("1:20");
    EXPECT_TRUE(cache.AddXrefAnnoObjects(database(), a, scale("1:5")));
    EXPECT_TRUE(cache.AddXrefAnnoObjects(database(), b, scale("1:10")));
    EXPECT_TRUE(cache.AddXrefAnnoObjects(database(), a, latest));
    EXPECT_TRUE(cache.AddXrefAnnoObjects(other.get(), b, scale("1:2")));

    // Starts filled, so that the result shows ids being appended: b, b stay in front and a, b, a
    // follow in the order recorded, with the repeated id kept.
    Ids ids{b, b};
    EXPECT_TRUE(cache.GetXrefAnnoObjects(database(), ids));
    EXPECT_THAT(ids, ElementsAre(b, b, a, b, a));
    OdDbAnnotationScalePtr found;
    EXPECT_TRUE(cache.GetXrefScaleToAdd(database(), found));
    // Compares pointers, not names: the very object recorded last must come back.
    EXPECT_EQ(found.get(), latest.get());
    EXPECT_TRUE(cache.GetXrefScaleToAdd(other.get(), found));
    EXPECT_EQ(found->getName(), "1:2");

    EXPECT_TRUE(cache.RemoveXrefAnnoObjects(database()));
    EXPECT_FALSE(cache.RemoveXrefAnnoObjects(database()));
    // A lookup that fails must leave its output argument alone, so this array keeps its one id and
    // the scale found before stays "1:2".
    Ids none{a};
    EXPECT_FALSE(cache.GetXrefAnnoObjects(database(), none));
    EXPECT_THAT(none, ElementsAre(a));
    EXPECT_FALSE(cache.GetXrefScaleToAdd(database(), found));
    EXPECT_EQ(found->getName(), "1:2");
    EXPECT_TRUE(cache.GetXrefScaleToAdd(other.get(), found));
}

TEST_F(XrefAnnotationCache, RecordsNothingForANullDrawingIdOrScale)
{
    EXPECT_FALSE(cache.AddXrefAnnoObjects(nullptr, a, scale("1:5")));
    EXPECT_FALSE(cache.AddXrefAnnoObjects(database(), OdDbObjectId(), scale("1:5")));
    EXPECT_FALSE(cache.AddXrefAnnoObjects(database(), a, nullptr));
    // One query after the three refused calls is enough: had any of them left an id behind, it
    // would return true.
    Ids ids;
    EXPECT_FALSE(cache.GetXrefAnnoObjects(database(), ids));
    EXPECT_FALSE(cache.GetXrefAnnoObjects(nullptr, ids));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(cache.RemoveXrefAnnoObjects(nullptr));
}

/// An external-reference drawing with one annotative text, read from its file, and a scale that only the host has.
class ScalesIntoXrefs : public WorkbenchTest {
protected:
    ScalesIntoXrefs()
    {
        const CLuDatabasePtr made = CLuDatabase::Create();
        const OdDbTextPtr text = OdDbText::createObject();
        text->setTextString("Door");
        made->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(text);
        text->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(text, true);
        // The temporary folder starts empty, and the file's path lies one level down, so this
        // directory must exist before the save.
        QDir(folder.path()).mkdir("xrefs");
        made->SaveFile(path);
        // Works on the drawing as read back, so that it is tied to a file and knows the form and
        // version it was read in.
        xref = CLuDatabase::LoadFile(path);
        site->setName("Site");
        site->setDrawingUnits(500);
        OdDbObjectContextCollection(*database()).addContext(site);
    }

    // Relies on the annotative text being the first entity of model space; append further entities
    // after it. The parameter hides the fixture's member of the same name.
    OdDbObjectId textOf(const CLuDatabase& drawing) const
    {
        return drawing.getModelSpaceId().openAs<OdDbBlockTableRecord>()->entityIds().first();
    }
    std::vector<std::string> scalesOf(const CLuDatabase& drawing) const
    {
        std::vector<CLuString> names;
        CLuObjectAnnotationContext(textOf(drawing)).GetAllUsedScales(names);
        std::vector<std::string> texts;
        for (const CLuString& name : names)
            texts.push_back(name.toStdString());
        return texts;
    }
    // Reads the current reference and scale at each call, so a test may replace either one between
    // calls.
    bool addSite(Ids ids) const
    {
        return CLuXrefAnnotationObjectCache::AddScaleIntoXrefAnnoObjects(database(), xref.get(), std::move(ids), site,
                                                                         block);
    }

    // Must stay ahead of the path, whose initializer uses it, since members are initialized in the
    // order declared.
    QTemporaryDir folder;
    QString path = folder.filePath("xrefs/door.dxf");
    CLuDatabasePtr xref;
    OdDbAnnotationScalePtr site = OdDbAnnotationScale::createObject();
    OdDbObjectId block = drawing.addBlock("Xref edit");
};

TEST_F(ScalesIntoXrefs, ReachTheDrawingAndItsFileThroughAnEditInTheHost)
{
    EXPECT_TRUE(addSite({textOf(*xref)}));
    EXPECT_THAT(scalesOf(*xref), ElementsAre("1:1", "Site"));
    // Loads a fresh copy from disk, so the scale is seen in the file and not just in memory.
    EXPECT_THAT(scalesOf(*CLuDatabase::LoadFile(path)), ElementsAre("1:1", "Site"));
    EXPECT_FALSE(odapLongTransactionManager()->currentLongTransactionFor(database()));
    for (const OdDbObjectId id : block.openAs<OdDbBlockTableRecord>()->entityIds())
        EXPECT_TRUE(id.isErased());
    // The host records undo again.
    const auto before = drawing.entityIds().size();
    // The empty input ends LINE after one segment, so a single U must bring the count back to
    // where it was.
    type("LINE", "0,0", "5,5", "");
    EXPECT_EQ(drawing.entityIds().size(), before + 1);
    type("U");
    EXPECT_EQ(drawing.entityIds().size(), before);

    // Carried already: checked in and written all the same, but nothing was given.
    QFile::remove(path);
    EXPECT_FALSE(addSite({textOf(*xref)}));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ScalesIntoXrefs, WriteTheFileBackInTheFormAndVersionItWasReadIn)
{
    // Grows by one name each round, because the reference keeps the scales of earlier rounds: the
    // first expects "1:1", "Site 1" and the second "1:1", "Site 1", "Site 2".
    std::vector<std::string> scales{"1:1"};
    for (const auto& [form, version] : {std::pair(OdDb::kDxb, OdDb::kDwgR2000), {OdDb::kDxf, OdDb::kDwgR2007}}) {
        // The name ends in .dxf in both rounds, so the form written back has to follow what was
        // read, not the extension.
        xref->SaveFile(path, form, version);
        xref = CLuDatabase::LoadFile(path);
        ASSERT_EQ(xref->originalFileType(), form);
        ASSERT_EQ(xref->version(), version);
        // A scale of its own for each round, which the text does not carry yet.
        site = OdDbAnnotationScale::createObject();
        scales.push_back("Site " + std::to_string(scales.size()));
        site->setName(scales.back().c_str());
        // The name is already in the list here, so the units are 502 and then 503, different from
        // each other and from the 500 of the fixture's scale.
        site->setDrawingUnits(500.0 + scales.size());
        OdDbObjectContextCollection(*database()).addContext(site);

        EXPECT_TRUE(addSite({textOf(*xref)}));
        const CLuDatabasePtr written = CLuDatabase::LoadFile(path);
        EXPECT_EQ(written->originalFileType(), form) << version;
        EXPECT_EQ(written->version(), version);
        EXPECT_THAT(scalesOf(*written), ElementsAreArray(scales));
    }
}

TEST_F(ScalesIntoXrefs, ReachTheLoadedDrawingWhereTheFileCannotBeWritten)
{
    // Removing the directory makes the write fail, yet the call still counts as a success because
    // the loaded drawing received the scale.
    ASSERT_TRUE(QDir(folder.filePath("xrefs")).removeRecursively());
    EXPECT_TRUE(addSite({textOf(*xref)}));
    EXPECT_THAT(scalesOf(*xref), ElementsAre("1:1", "Site"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ScalesIntoXrefs, ChangeNothingWhenAnObjectIsNoEntityOrNothingIsGiven)
{
    // The text alone would be accepted; the layer beside it makes the whole call fail, and the
    // text must not get the scale either.
    EXPECT_FALSE(addSite({textOf(*xref), xref->getLayerZeroId()}));
    EXPECT_THAT(scalesOf(*xref), ElementsAre("1:1"));
    EXPECT_FALSE(addSite({}));
    // This line is an entity, but of the host and not of the reference.
    EXPECT_FALSE(addSite({drawing.addLine({0, 0}, {1, 1})}));
    // Here the block for the edit lies in the reference instead of the host.
    EXPECT_FALSE(CLuXrefAnnotationObjectCache::AddScaleIntoXrefAnnoObjects(database(), xref.get(), {textOf(*xref)},
                                                                           site, xref->getModelSpaceId()));
    EXPECT_FALSE(CLuXrefAnnotationObjectCache::AddScaleIntoXrefAnnoObjects(database(), xref.get(), {textOf(*xref)},
                                                                           nullptr, block));
    EXPECT_FALSE(odapLongTransactionManager()->currentLongTransactionFor(database()));

    // An edit that is open in the host is ended first, and its changes kept.
    OdDbIdMapping mapping;
    // The lambda closes the text and model space on return, so neither is still open for writing
    // when the text is checked out.
    const OdDbObjectId other = [&] {
        const OdDbTextPtr made = OdDbText::createObject();
        return xref->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(made);
    }();
    const OdDbLongTransactionPtr editing = odapLongTransactionManager()->checkOut({other}, block, mapping);
    // Changes the copy in the host's block, found through the mapping. The original in the
    // reference gets "Window" only when the edit is checked in, which is what the later read of it
    // proves.
    OdDbTextPtr(mapping.lookUp(other).safeOpenObject(OdDb::kForWrite))->setTextString("Window");
    EXPECT_TRUE(addSite({textOf(*xref)}));
    EXPECT_EQ(OdDbTextPtr(other.safeOpenObject())->textString(), "Window");
    EXPECT_FALSE(odapLongTransactionManager()->currentLongTransactionFor(database()));
}

} // namespace
