/*
 * Checks how a drawing deals with other files: external references, attached DGN files, the
 * template last used and resources dropped from another drawing. The fixture writes a small
 * drawing into a temporary folder, and the tests attach it, look for it by path or overwrite it.
 * Paths such as "/gone.dxf" stand for files that do not exist, so the two outcomes can be
 * compared.
 */
#include "core/files/LuDesignResourceData.h"
#include "core/files/LuDgnUnderlays.h"
#include "core/files/LuTemplatePath.h"
#include "core/files/LuXrefs.h"
#include "core/host/LuCustomEvent.h"
#include "kernel/services/LuApplicationEvents.h"
#include "kernel/services/LuProfile.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbUnderlayDefinition.h"
#include "sdk/database/tables/OdDbXRefMan.h"
#include "support/kernel/DocumentTest.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

class OtherFiles : public DocumentTest {
protected:
    // Members are initialized before this body runs, in the order of declaration: folder first,
    // then the path built from it, and then the file with its single line is written.
    OtherFiles() { TestDrawing().withLines({{{0, 0}, {1, 1}}})->writeFile(existing); }

    QTemporaryDir folder;
    QString existing = folder.filePath("site.dxf");
};

TEST_F(OtherFiles, AnExternalReferenceIsUnloadedButAnOrdinaryBlockIsNot)
{
    const OdDbObjectId xref = OdDbXRefMan::attach(database(), existing, "Site");
    const OdDbObjectId ordinary = drawing.addBlock("Door");
    drawing.addLine({0, 0}, {1, 0}, ordinary);
    // Makes sure that the line of the attached file was loaded. Without this the empty block
    // expected later would prove nothing.
    ASSERT_EQ(xref.openAs<OdDbBlockTableRecord>()->entityIds().size(), 1);

    // Begins a record of its own, so the undo below takes back the unloading and not the
    // attaching.
    database()->startUndoRecord();
    for (const OdDbObjectId id : {xref, ordinary})
        luUnloadXref(id.openAs<OdDbBlockTableRecord>(OdDb::kForWrite));
    // A block of no drawing is left alone.
    luUnloadXref(OdDbBlockTableRecord::createObject());
    EXPECT_TRUE(xref.openAs<OdDbBlockTableRecord>()->entityIds().empty());
    EXPECT_FALSE(xref.openAs<OdDbBlockTableRecord>()->xrefDatabase());
    EXPECT_EQ(ordinary.openAs<OdDbBlockTableRecord>()->entityIds().size(), 1);

    database()->undo();
    EXPECT_TRUE(xref.openAs<OdDbBlockTableRecord>()->xrefDatabase());
}

TEST_F(OtherFiles, TheApplicationHearsOfAChangedExternalReference)
{
    struct Receiver : QObject {
        void customEvent(QEvent* event) override
        {
            // The event hands its data over as a raw pointer. The unique_ptr takes ownership of
            // it, which keeps it readable after the event is gone.
            data.reset(static_cast<CLuEventDataXrefGraphicsUpdated*>(static_cast<CLuCustomEvent*>(event)->GetData()));
        }
        std::unique_ptr<CLuEventDataXrefGraphicsUpdated> data;
    } receiver;
    SetBIMEventHandlerInterface(&receiver);

    const OdDbObjectId xref = OdDbXRefMan::attach(database(), existing, "Site");
    luUpdateXrefGraphics(xref.safeOpenObject());
    // The event is posted and not sent at once, so it has to be delivered here before data can be
    // looked at.
    QCoreApplication::sendPostedEvents(&receiver);
    ASSERT_TRUE(receiver.data);
    EXPECT_EQ(receiver.data->handle, xref.getHandle().ascii());
}

TEST_F(OtherFiles, ADgnFileIsFoundByItsWholeNameOrItsPath)
{
    CLuString name = "unchanged";
    EXPECT_FALSE(isDGNFileNameAttached(database(), "plan.dgn"));
    EXPECT_FALSE(isDGNFileAttached(database(), "/maps/plan.dgn", name));
    const auto definition = OdDbDgnDefinition::createObject();
    definition->setSourceFileName("/maps/plan.dgn");
    database()
        ->getDictionaryId("ACAD_DGNDEFINITIONS", true)
        .openAs<OdDbDictionary>(OdDb::kForWrite)
        ->setAt("plan.dgn - Default", definition);
    // The drawing is saved and loaded again, so the lookups work on what the file holds and not on
    // objects left in memory. This overwrites the fixture's drawing.
    database()->writeFile(existing);
    const CLuDatabasePtr reopened = CLuDatabase::LoadFile(existing);

    EXPECT_TRUE(isDGNFileNameAttached(reopened, "plan.dgn"));
    // Neither the name without its extension nor the end of the name is enough for a match.
    EXPECT_FALSE(isDGNFileNameAttached(reopened, "plan"));
    EXPECT_FALSE(isDGNFileNameAttached(reopened, "an.dgn"));
    EXPECT_FALSE(isDGNFileAttached(reopened, "/maps/site.dgn", name));
    EXPECT_EQ(name, "unchanged");
    // The path matches whatever its case, and name receives the stored spelling "plan.dgn", not
    // the "Plan.dgn" asked for. A failed search leaves name as it was.
    EXPECT_TRUE(isDGNFileAttached(reopened, "/MAPS/Plan.dgn", name));
    EXPECT_EQ(name, "plan.dgn");
}

TEST_F(OtherFiles, TheLastTemplateIsLookedForWhereItWasAndThenInTheTemplateFolder)
{
    // The profile holds the template folder and the last template. The first case finds the file
    // at its old place and the second by its name in the folder. The third finds it in neither and
    // the fourth has no last template, so both give the folder and an empty name. The slash
    // already at the end of the fourth folder is not doubled.
    const std::pair<CLuProfile, const char*> cases[] = {{{"/elsewhere", existing}, "site.dxf"},
                                                        {{folder.path(), "/gone/site.dxf"}, "site.dxf"},
                                                        {{folder.path(), "/gone/other.dxf"}, ""},
                                                        {{folder.path() + '/', ""}, ""}};
    // Taken by value because the function is given a pointer to a profile that is not const.
    for (auto [profile, expected] : cases) {
        CLuString found;
        CLuString name = "stale";
        GetLastNewFileTemplatePath(&profile, found, name);
        EXPECT_EQ(found, folder.path() + '/');
        EXPECT_EQ(name, expected);
    }
}

TEST_F(OtherFiles, DroppedResourcesNeedTheirFile)
{
    const auto carries = [](const char* kind, const QUrl& url) {
        QMimeData data;
        data.setUrls({url});
        data.setData(QString("application/orvel.DR.") + kind, "x");
        return HasDesignResourceData(&data);
    };
    const QUrl missing = QUrl::fromLocalFile("/gone.dxf");
    EXPECT_FALSE(HasDesignResourceData(nullptr));
    // This kind is accepted without any file, and Xref with a local path even if the file is
    // missing. A Layer needs a file that exists, and an unknown kind is refused even with one.
    EXPECT_TRUE(carries("Client_CustomData", {}));
    EXPECT_TRUE(carries("Xref", missing));
    EXPECT_FALSE(carries("Xref", QUrl("https://example.org/a.dxf")));
    EXPECT_TRUE(carries("Layer", QUrl::fromLocalFile(existing)));
    EXPECT_FALSE(carries("Layer", missing));
    EXPECT_FALSE(carries("Other", QUrl::fromLocalFile(existing)));
}

} // namespace
