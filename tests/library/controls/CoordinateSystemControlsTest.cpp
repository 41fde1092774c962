/*
 * Tests the combo box that lists coordinate systems and the snapshot object that stores one system
 * and gives it back to a drawing or a viewport. The fixture writes named systems straight into the
 * database's table and picks rows as a user does, while the results are read from the drawing's
 * system variables. Adding a record does not refresh a box, so tests that need its row call
 * Invalidate or announce a changed variable first.
 */
#include "StyleControlTest.h"
#include "controls/ucs/LuCCSComboBox.h"
#include "controls/ucs/LuCCSInfo.h"
#include "kernel/commands/LuCommandState.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbUCSTableRecord.h"
#include "sdk/entities/OdDbViewport.h"

#include <QStandardItemModel>

namespace {

class CoordinateSystemControls : public StyleControlTest {
protected:
    // X points along world Y and Y against world X, a quarter turn about Z, so a restored system
    // differs from the world in UCSXDIR as well as in its origin.
    OdDbObjectId addSystem(const OdString& name, const OdGePoint3d& origin)
    {
        const OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
        record->setName(name);
        record->setUcs({origin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis});
        return database()->getUCSTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    }

    /// Chooses as the user does, and lets the command that it asks for run.
    void pick(CLuCCSComboBox& box, const QString& text)
    {
        // The match is exact by default, so "A" does not find the row "A B".
        const int index = box.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box.setCurrentIndex(index);
        // Setting the index from code does not send activated, which Qt keeps for a user's choice,
        // so it is sent by hand.
        emit box.activated(index);
        type();
    }
};

QStringList withSides(QStringList first)
{
    for (const char* side : {"Top", "Bottom", "Left", "Right", "Front", "Back"})
        first << side;
    return first;
}

} // namespace

TEST_F(CoordinateSystemControls, ListsWorldAndTheSidesAndShowsWhichIsCurrent)
{
    auto* box = add(new CLuCCSComboBox(nullptr));
    EXPECT_EQ(texts(*box), withSides({"World", ""}));
    EXPECT_EQ(box->currentText(), "World");

    type("CCS", "Z", "30");
    // Turned by 30 degrees, the system is neither the world nor a side, so two rows are put in
    // front and the list has ten.
    EXPECT_EQ(texts(*box), withSides({"Unnamed", "", "World", ""}));
    EXPECT_EQ(box->currentText(), "Unnamed");
    // The row only tells the state and cannot be chosen.
    EXPECT_FALSE(qobject_cast<QStandardItemModel*>(box->model())->item(0)->isEnabled());

    pick(*box, "Front");
    EXPECT_EQ(database()->get(OdVar::UCSORTHOVIEW), OdDb::kFrontView);
    EXPECT_TRUE(database()->get(OdVar::UCSYDIR).isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_EQ(box->currentText(), "Front");

    pick(*box, "World");
    EXPECT_EQ(database()->get(OdVar::UCSORTHOVIEW), OdDb::kNonOrthoView);
    EXPECT_EQ(box->currentText(), "World");
}

TEST_F(CoordinateSystemControls, RestoresANamedSystemByItsWholeName)
{
    // The two names share their first word, so a name cut at the space would restore "A" instead
    // of "A B".
    const OdDbObjectId first = addSystem("A", {1, 0, 0});
    const OdDbObjectId spaced = addSystem("A B", {2, 0, 0});
    auto* box = add(new CLuCCSComboBox(nullptr));
    box->Invalidate();
    EXPECT_EQ(texts(*box), withSides({"World", ""}) + QStringList({"", "A", "A B"}));

    const std::string before = history();
    pick(*box, "A B");
    EXPECT_EQ(database()->get(OdVar::UCSNAME), spaced);
    EXPECT_EQ(box->currentText(), "A B");
    // The history only grows, so the part before the pick is cut off. A rest of the name taken as
    // a command would show here, or leave a command waiting below.
    EXPECT_EQ(history().substr(before.size()).find("Unknown"), std::string::npos) << history();
    EXPECT_EQ(document->GetCommandState()->IsQuiescent(), true);

    pick(*box, "A");
    EXPECT_EQ(database()->get(OdVar::UCSNAME), first);
    EXPECT_TRUE(database()->get(OdVar::UCSORG).isEqualTo({1, 0, 0}));
}

TEST_F(CoordinateSystemControls, RebuildingRunsNothing)
{
    auto* box = add(new CLuCCSComboBox(nullptr));
    addSystem("A", {1, 0, 0});
    const std::string before = history();
    box->Invalidate();
    box->setCurrentIndex(box->findText("A"));
    // Would run a command that the box had asked for; the unchanged history shows that there was
    // none.
    type();
    EXPECT_EQ(history(), before);
    EXPECT_EQ(database()->get(OdVar::UCSNAME), OdDbObjectId());
}

// Each space has its own system: a change of the other space's leaves the list as it is.
TEST_F(CoordinateSystemControls, RebuildsForTheVariablesOfTheSpaceInUseOnly)
{
    auto* box = add(new CLuCCSComboBox(nullptr));
    addSystem("A", {1, 0, 0});
    // The box has not noticed the new record, so the row can serve below as the sign of a rebuild.
    ASSERT_EQ(box->findText("A"), -1);
    // The last two names show that the comparison takes the whole name and minds its case.
    for (const char* other : {"PUCS", "PUCSORG", "PUCSNAME", "UCSORG2", "ucsorg"}) {
        box->headerSysVarChanged(database(), other);
        EXPECT_EQ(box->findText("A"), -1) << other;
    }
    box->headerSysVarChanged(database(), "UCSORG");
    EXPECT_GE(box->findText("A"), 0);
}

TEST_F(CoordinateSystemControls, ASnapshotMakesItsSystemCurrentAgain)
{
    EXPECT_TRUE(CLuCCSInfo() == CLuCCSInfo());
    const OdDbObjectId named = addSystem("Side", {3, 4, 0});
    type("CCS", "NAmed", "Restore", "Side");
    CLuCCSInfo snapshot;
    snapshot.Init(database());
    ASSERT_EQ(snapshot.GetNamedCCS(), named);

    type("CCS", "World");
    // With the record gone, Apply can no longer name the system and has to set its origin and axes
    // instead; the snapshot then reports a null id.
    named.openAs<OdDbUCSTableRecord>(OdDb::kForWrite)->erase();
    snapshot.Apply(database());
    EXPECT_EQ(snapshot.GetNamedCCS(), OdDbObjectId());
    EXPECT_TRUE(database()->get(OdVar::UCSORG).isEqualTo({3, 4, 0}));
    EXPECT_TRUE(database()->get(OdVar::UCSXDIR).isEqualTo(OdGeVector3d::kYAxis));

    type("CCS", "Top");
    CLuCCSInfo top;
    top.Init(database());
    EXPECT_FALSE(top == snapshot);
    type("CCS", "World");
    top.Apply(database());
    EXPECT_EQ(database()->get(OdVar::UCSORTHOVIEW), OdDb::kTopView) << "a side comes back as that side";
    // Set behind the snapshot's back, so that Apply has to clear a side that does not belong to
    // its system.
    database()->set(OdVar::UCSORTHOVIEW, OdDb::kBackView);
    snapshot.Apply(database());
    EXPECT_EQ(database()->get(OdVar::UCSORTHOVIEW), OdDb::kNonOrthoView);
}

TEST_F(CoordinateSystemControls, ASnapshotGivenToAViewThatHasItAlreadyWritesNothing)
{
    CLuCCSInfo world;
    world.Init(database());
    const OdDbObjectId viewport = database()->activeViewportId();
    announcements.events.clear();
    const auto before = drawing.snapshot();
    world.Apply(viewport);
    EXPECT_EQ(drawing.snapshot(), before);

    type("CCS", "Z", "90");
    world.Apply(viewport);
    EXPECT_TRUE(database()->get(OdVar::UCSXDIR).isEqualTo(OdGeVector3d::kXAxis));
    // The id of a line is refused with an exception, as it is no viewport.
    EXPECT_THROW(world.Apply(drawing.addLine({0, 0}, {1, 1})), OdError);
}

TEST_F(CoordinateSystemControls, ASnapshotGivesAViewItsNamedSystemOrItsSide)
{
    const OdDbObjectId viewport = database()->activeViewportId();
    const OdDbObjectId named = addSystem("Side", {3, 4, 0});
    type("CCS", "NAmed", "Restore", "Side");
    CLuCCSInfo side;
    side.Init(database());
    type("CCS", "World");
    // Moves the origin before the side is taken, so that the snapshot holds a side whose origin is
    // not the world's.
    type("CCS", "Origin", "2,0,0");
    type("CCS", "Front");
    CLuCCSInfo front;
    front.Init(database());

    type("CCS", "World");
    side.Apply(viewport);
    EXPECT_EQ(database()->get(OdVar::UCSNAME), named);
    front.Apply(viewport);
    EXPECT_EQ(database()->get(OdVar::UCSORTHOVIEW), OdDb::kFrontView);
    EXPECT_TRUE(database()->get(OdVar::UCSYDIR).isEqualTo(OdGeVector3d::kZAxis));
    EXPECT_TRUE(database()->get(OdVar::UCSORG).isEqualTo({2, 0, 0})) << "the side keeps its origin";

    // A named system erased since is given as the system it was when it went.
    named.openAs<OdDbUCSTableRecord>(OdDb::kForWrite)->setUcs({{5, 6, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis});
    named.openAs<OdDbUCSTableRecord>(OdDb::kForWrite)->erase();
    side.Apply(viewport);
    // The snapshot was taken at 3,4,0, so 5,6,0 shows that the erased record's last state is used,
    // not the values first stored.
    EXPECT_TRUE(database()->get(OdVar::UCSORG).isEqualTo({5, 6, 0}));
}

TEST_F(CoordinateSystemControls, AViewportThatCannotBeWrittenKeepsItsSystem)
{
    database()->setCurrentLayout(database()->createLayout("Sheet"));
    OdDbViewportPtr created = OdDbViewport::createObject();
    const OdDbObjectId layer = drawing.addLayer("Frames");
    created->setLayer(layer);
    const OdDbObjectId viewport = drawing.add(created, database()->getPaperSpaceId());
    created = nullptr;
    // The lock on its layer is what keeps the viewport from being written.
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);

    CLuCCSInfo side;
    side.Init(database());
    const OdDbUcs before = viewport.openAs<OdDbViewport>()->ucs();
    // Gives the snapshot a system turned by 45 degrees, so that there is something to write.
    type("CCS", "Z", "45");
    side.Init(database());
    EXPECT_NO_THROW(side.Apply(viewport));
    EXPECT_EQ(viewport.openAs<OdDbViewport>()->ucs(), before);
}
