/*
 * Checks the drawing's variables: reading and setting them by typed key or by name, their
 * defaults, announcements, undo, temporary overrides and their way into another drawing. Some
 * values belong to the drawing, some to the view that is active, and some to the application, so
 * many tests switch tabs or viewports and look at which value comes back. The fixture listens to
 * the editor and collects the names announced in `heard`, which shows both that a change was told
 * and that a refused or temporary one was not.
 */
#include "sdk/database/layouts/OdDbUcsVariables.h"
#include "sdk/database/tables/OdDbViewHolder.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdSysVarInfo.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/runtime/OdRxDictionary.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The fixture is its own listener. The subscription is the last member, so it starts when the
// drawing and `heard` exist and ends before they are destroyed.
struct Variables : testing::Test, OdEditorReactor {
    void sysVarChanged(OdDbDatabase*, const OdString& name) override { heard.push_back(name.toStdString()); }

    // Sets a variable by name from a string, as typed text arrives. The variable turns the text
    // into its own kind of value.
    void type(const char* name, const char* text)
    {
        drawing->setSysVar(name, OdResBuf::newRb(OdResBuf::kRtString, text));
    }
    std::string shown(const char* name) const { return drawing->getSysVar(name)->getString().toStdString(); }

    /// As the coordinate system command leaves it: the active view turned to a side, and the space's variable told.
    void turnTo(int side, OdVariable<int> variable)
    {
        {
            // The inner scope lets go of the view before the variable is set, because setting it
            // writes to the same view.
            const OdDbObjectPtr viewport = drawing->activeViewportId().safeOpenObject(OdDb::kForWrite);
            dynamic_cast<OdDbViewHolder&>(*viewport).setOrthographicUcs(side);
        }
        drawing->set(variable, side);
    }

    TestDrawing drawing;
    std::vector<std::string> heard;
    OdReactorRegistration<OdEditorReactor> registration = odedEditor()->reactors().subscribe(this);
};

TEST_F(Variables, EveryRegisteredOneCanBeReadAndTakesItsOwnValueBackUnchanged)
{
    const OdRxDictionaryPtr registry = odrxSysRegistry()->getAt(ODDB_SYSVARDICT);
    // A variable that is declared but not registered, or the reverse, shows up as a wrong count.
    ASSERT_EQ(registry->numEntries(), OdVar::kCount);
    for (const auto& [name, object] : *registry) {
        const OdSysVarInfoPtr entry = object;
        const OdResBufPtr value = entry->getFn(drawing.database());
        // A variable without a setter can only be read.
        if (entry->setFn) {
            EXPECT_NO_THROW(entry->setFn(drawing.database(), value)) << name.toStdString();
        }
    }
    // Setting the value a variable already has announces nothing.
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Variables, AMetricDrawingHasMetricDefaults)
{
    const TestDrawing metric(OdDb::kMetric);
    EXPECT_EQ(metric->get(OdVar::LIMMAX), OdGePoint2d(420, 297));
    EXPECT_EQ(metric->get(OdVar::DIMTXT), 2.5);
    // The fixture's drawing is not metric and keeps the text height in inches.
    EXPECT_EQ(drawing->get(OdVar::DIMTXT), 0.18);
    EXPECT_EQ(metric->get(OdVar::CLAYER), metric->getLayerZeroId());
}

TEST_F(Variables, AChangeIsAnnouncedUndoneAndRedone)
{
    drawing->startUndoRecord();
    drawing->set(OdVar::LUNITS, 4);
    // The same value again is no change. The three announcements expected below are the first set,
    // the undo and the redo.
    drawing->set(OdVar::LUNITS, 4);
    drawing->undo();
    EXPECT_EQ(drawing->get(OdVar::LUNITS), 2);
    drawing->redo();
    EXPECT_EQ(drawing->get(OdVar::LUNITS), 4);
    EXPECT_THAT(heard, ElementsAre("LUNITS", "LUNITS", "LUNITS"));
}

TEST_F(Variables, TheUserGivesNamesAndTexts)
{
    const OdDbObjectId walls = drawing.addLayer("Walls");
    // Neither the variable's name nor the layer's has to match in case.
    type("clayer", "WALLS");
    type("CECOLOR", "red");
    type("CETRANSPARENCY", "35");
    type("DIMDSEP", ",");
    type("DIMBLK", "dot");
    type("CTAB", "Layout1");

    EXPECT_EQ(drawing->get(OdVar::CLAYER), walls);
    // The current layer counts as a hard reference of the drawing.
    EXPECT_TRUE(drawing->variables().hardReferences().contains(walls));
    EXPECT_EQ(drawing->get(OdVar::CECOLOR), OdCmColor::fromIndex(1));
    EXPECT_EQ(shown("CETRANSPARENCY"), "35");
    EXPECT_EQ(drawing->get(OdVar::DIMDSEP), ',');
    // The typed arrow name has become the id of a block; a single "." below clears it again.
    EXPECT_TRUE(drawing->get(OdVar::DIMBLK));
    // Going to a sheet by its tab also switches this one off.
    EXPECT_FALSE(drawing->get(OdVar::TILEMODE));
    EXPECT_EQ(shown("CTAB"), "Layout1");

    type("DIMBLK", ".");
    EXPECT_FALSE(drawing->get(OdVar::DIMBLK));
}

TEST_F(Variables, ARefusedValueChangesNothing)
{
    // One case for each reason to refuse: an unknown name, a read-only variable, a record that
    // does not exist, an id of the wrong kind of record, a number out of range, text for a number,
    // not a number, and a viewport that is not there.
    const std::pair<const char*, OdResBufPtr> cases[] = {
        {"NOSUCH", OdResBuf::newRb(OdResBuf::kRtInt16, 1)},
        {"DBMOD", OdResBuf::newRb(OdResBuf::kRtInt16, 1)},
        {"CLAYER", OdResBuf::newRb(OdResBuf::kRtString, "Absent")},
        {"CLAYER", OdResBuf::newRb(OdResBuf::kRtEntName, drawing->getTextStyleStandardId())},
        {"CANNOSCALE", OdResBuf::newRb(OdResBuf::kRtString, "Absent")},
        {"LUNITS", OdResBuf::newRb(OdResBuf::kRtInt32, 70000)},
        {"LUNITS", OdResBuf::newRb(OdResBuf::kRtString, "4")},
        {"LTSCALE", OdResBuf::newRb(OdResBuf::kRtDouble, std::nan(""))},
        {"CVPORT", OdResBuf::newRb(OdResBuf::kRtInt16, 9)},
    };
    for (const auto& [name, value] : cases)
        EXPECT_THROW(drawing->setSysVar(name, value), OdError) << name;
    // Refusal comes before any announcement, so listeners never hear of a value that was not
    // taken.
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Variables, ADrawingsVariableNeverNamesAnotherDrawingsRecord)
{
    const TestDrawing other;
    const OdDbObjectId linetype = drawing->get(OdVar::CELTYPE);
    // The id is valid and of the right kind, but its record belongs to the other drawing.
    EXPECT_THROW(drawing->set(OdVar::CELTYPE, other->getLinetypeByLayerId()), OdError);
    EXPECT_THROW(drawing->setSysVar("CLAYER", OdResBuf::newRb(OdResBuf::kRtEntName, other->getLayerZeroId())), OdError);
    // Nor for a scope: what is appended meanwhile would take the other drawing's layer.
    EXPECT_THROW(OdVariableOverride(drawing.database(), OdVar::CLAYER, other->getLayerZeroId()), OdError);
    EXPECT_EQ(drawing->get(OdVar::CELTYPE), linetype);
    EXPECT_EQ(drawing->get(OdVar::CLAYER), drawing->getLayerZeroId());
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(Variables, ViewportVariablesLiveInTheActiveViewport)
{
    drawing->set(OdVar::SNAPUNIT, {3, 4});
    const OdDbObjectPtr viewport = drawing->activeViewportId().safeOpenObject();
    // The variable is only a way to the active view's own field, so the view shows the new value
    // directly.
    EXPECT_EQ(dynamic_cast<OdDbViewHolder&>(*viewport).aids().snapIncrement, OdGeVector2d(3, 4));
    drawing->set(OdVar::LENSLENGTH, 85.0);
    EXPECT_EQ(dynamic_cast<const OdDbViewHolder&>(*drawing->activeViewportId().safeOpenObject()).lensLength(), 85.0);

    type("CTAB", "Layout1");
    // The sheet's view is active now and has its own snap, so the 3, 4 set in the model is not
    // seen.
    EXPECT_NE(drawing->get(OdVar::SNAPUNIT), OdGePoint2d(3, 4));
    EXPECT_EQ(drawing->get(OdVar::CVPORT), 1);
}

TEST_F(Variables, TheUcsIconsSettingSaysWhetherTheViewShowsItsIconAndWhere)
{
    // Bit 1 shows the icon and bit 2 puts it at the origin. They are independent: setting 2 hides
    // the icon but still remembers its place.
    const struct {
        int setting;
        bool shown;
        bool atOrigin;
    } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
    for (const auto& [setting, shown, atOrigin] : cases) {
        SCOPED_TRACE(setting);
        drawing->set(OdVar::UCSICON, setting);
        const OdDbObjectPtr viewport = drawing->activeViewportId().safeOpenObject();
        const OdDbViewportAids& aids = dynamic_cast<OdDbViewHolder&>(*viewport).aids();
        EXPECT_EQ(aids.ucsIconVisible, shown);
        EXPECT_EQ(aids.ucsIconAtOrigin, atOrigin);
        // Read back, the number is put together again from the view's two flags.
        EXPECT_EQ(drawing->get(OdVar::UCSICON), setting);
    }
}

TEST_F(Variables, TheSheetsElevationIsThatOfItsViewWhicheverTabIsShown)
{
    // Kept by the drawing while the sheet has never been shown, and given to its view when it is.
    drawing->set(OdVar::PELEVATION, 2.0);
    type("CTAB", "Layout1");
    EXPECT_EQ(drawing->get(OdVar::ELEVATION), 2.0);

    // On a sheet this variable writes to the sheet's view, so it is the sheet's elevation that
    // becomes 3.
    drawing->set(OdVar::ELEVATION, 3.0);
    type("CTAB", "Model");
    // The model's view was never given an elevation, and the sheet's does not leak into it.
    EXPECT_EQ(drawing->get(OdVar::ELEVATION), 0.0);
    // The sheet's value can be read and set while the model is shown.
    EXPECT_EQ(drawing->get(OdVar::PELEVATION), 3.0);
    // Starts the record here, so that the undo takes back the 4.0 and not the earlier steps.
    drawing->startUndoRecord();
    drawing->set(OdVar::PELEVATION, 4.0);
    drawing->undo();
    EXPECT_EQ(drawing->get(OdVar::PELEVATION), 3.0);
    drawing->redo();
    type("CTAB", "Layout1");
    EXPECT_EQ(drawing->get(OdVar::ELEVATION), 4.0);
}

TEST_F(Variables, TheSheetsElevationKeptByTheDrawingIsUndoneBeforeAnyViewTakesIt)
{
    // No sheet has been shown, so the value lives in the drawing alone and the undo has to work
    // there.
    drawing->startUndoRecord();
    drawing->set(OdVar::PELEVATION, 2.0);
    drawing->undo();
    EXPECT_EQ(drawing->get(OdVar::PELEVATION), 0.0);
    type("CTAB", "Layout1");
    // The view takes the value as it is after the undo, not the 2.0 that was once set.
    EXPECT_EQ(drawing->get(OdVar::ELEVATION), 0.0);
}

TEST_F(Variables, TheSideASystemLooksFromIsThatOfTheViewItIsIn)
{
    using namespace OdVar;
    // Gives the model's view a side first, so that the sheet below can be seen not to inherit it.
    turnTo(OdDb::kFrontView, UCSORTHOVIEW);
    type("CTAB", "Layout1");
    EXPECT_EQ(drawing->get(PUCSORTHOVIEW), OdDb::kNonOrthoView);
    turnTo(OdDb::kLeftView, PUCSORTHOVIEW);

    // A sheet shown for the first time has the world's system, which looks from no side.
    type("CTAB", "Layout2");
    EXPECT_EQ(drawing->get(PUCSYDIR), OdGeVector3d::kYAxis);
    EXPECT_EQ(drawing->get(PUCSORTHOVIEW), OdDb::kNonOrthoView);
    type("CTAB", "Layout1");
    EXPECT_EQ(drawing->get(PUCSORTHOVIEW), OdDb::kLeftView);
    type("CTAB", "Model");
    // With the model shown, each variable answers for its own space: the model's view looks from
    // the front, and the sheet last shown from the left.
    EXPECT_EQ(drawing->get(UCSORTHOVIEW), OdDb::kFrontView);
    EXPECT_EQ(drawing->get(PUCSORTHOVIEW), OdDb::kLeftView);

    // Moved, the system looks from no side, and what shows the side hears of it.
    heard.clear();
    odDbSetUCSORG(*drawing.database(), {1, 0, 0});
    EXPECT_EQ(drawing->get(UCSORTHOVIEW), OdDb::kNonOrthoView);
    EXPECT_THAT(heard, ElementsAre("UCSORTHOVIEW"));
}

TEST_F(Variables, AFloatingViewportHasASideOfItsOwnWhichTheVariableTellsWithoutTurningAndUndoably)
{
    using namespace OdVar;
    turnTo(OdDb::kFrontView, UCSORTHOVIEW);
    type("CTAB", "Layout1");
    const auto floating = OdDbViewport::createObject();
    floating->setCenterPoint({5, 5, 0});
    floating->setWidth(8);
    floating->setHeight(4);
    drawing.add(floating, drawing->getPaperSpaceId());
    // Makes the new viewport the active one, so the model's variables now speak of its view.
    drawing->set(CVPORT, floating->number());
    // The front side set in the model's tab belongs to that tab's view and is not passed on.
    EXPECT_EQ(drawing->get(UCSORTHOVIEW), OdDb::kNonOrthoView);
    turnTo(OdDb::kRightView, UCSORTHOVIEW);

    // Told a side alone, the view keeps its axes: the system was turned to it before.
    drawing->startUndoRecord();
    drawing->set(UCSORTHOVIEW, int(OdDb::kBackView));
    EXPECT_EQ(floating->orthographicUcs(), OdDb::kBackView);
    // The X axis of the right view is +Y. Had the system been turned to the back, it would be -X.
    EXPECT_EQ(drawing->get(UCSXDIR), OdGeVector3d::kYAxis);
    drawing->undo();
    EXPECT_EQ(drawing->get(UCSORTHOVIEW), OdDb::kRightView);
    // There are six sides, numbered from 1, and 0 for none, so 7 names nothing.
    EXPECT_THROW(drawing->set(UCSORTHOVIEW, 7), OdError);

    // Back on the sheet itself, whose view has no side.
    drawing->set(CVPORT, 1);
    EXPECT_EQ(drawing->get(UCSORTHOVIEW), OdDb::kNonOrthoView);
    type("CTAB", "Model");
    // Nothing done inside the floating viewport reached the model tab's view.
    EXPECT_EQ(drawing->get(UCSORTHOVIEW), OdDb::kFrontView);
}

TEST_F(Variables, TheSheetsSideKeptByTheDrawingIsUndoableAndGoesToTheFirstSheetViewOnly)
{
    drawing->startUndoRecord();
    drawing->set(OdVar::PUCSORTHOVIEW, int(OdDb::kTopView));
    drawing->undo();
    EXPECT_EQ(drawing->get(OdVar::PUCSORTHOVIEW), OdDb::kNonOrthoView);
    // Puts the top side back, so that it waits in the drawing for the first sheet view.
    drawing->redo();

    type("CTAB", "Layout1");
    EXPECT_EQ(drawing->get(OdVar::PUCSORTHOVIEW), OdDb::kTopView);
    // The kept side was handed over once, so the second sheet starts without one.
    type("CTAB", "Layout2");
    EXPECT_EQ(drawing->get(OdVar::PUCSORTHOVIEW), OdDb::kNonOrthoView);
}

TEST_F(Variables, OverridesNestAndLeaveNoTrace)
{
    // This variable is the application's, hence read without a drawing.
    const int before = odGetVar(OdVar::OSMODE);
    {
        const OdVariableOverride snap(OdVar::OSMODE, 0);
        const OdVariableOverride outer(drawing.database(), OdVar::ORTHOMODE, true);
        {
            // Overrides end in the reverse order of their creation, and each gives back the value
            // it found: false returns to true here, and true to the original false.
            const OdVariableOverride inner(drawing.database(), OdVar::ORTHOMODE, false);
            EXPECT_FALSE(drawing->get(OdVar::ORTHOMODE));
        }
        EXPECT_TRUE(drawing->get(OdVar::ORTHOMODE));
        EXPECT_EQ(drawing->get(OdVar::OSMODE), 0);
    }
    EXPECT_FALSE(drawing->get(OdVar::ORTHOMODE));
    EXPECT_EQ(odGetVar(OdVar::OSMODE), before);
    EXPECT_THAT(heard, IsEmpty());
    // The overrides do not mark the drawing as modified either.
    EXPECT_EQ(drawing->get(OdVar::DBMOD), 0);
}

TEST_F(Variables, AValueSetUnderOverridesOutlastsThem)
{
    {
        const OdVariableOverride outer(drawing.database(), OdVar::LUPREC, 1);
        {
            const OdVariableOverride inner(drawing.database(), OdVar::LUPREC, 2);
            // A real set goes through both overrides. The 7 is seen at once, and the ends of the
            // two scopes must not put 1 or the old value over it.
            drawing->set(OdVar::LUPREC, 7);
            EXPECT_EQ(drawing->get(OdVar::LUPREC), 7);
        }
    }
    EXPECT_EQ(drawing->get(OdVar::LUPREC), 7);
}

TEST_F(Variables, TheHeaderAndTheDictionaryCarryThemIntoAnotherDrawing)
{
    drawing->set(OdVar::ANGBASE, kHalfPi);
    drawing->set(OdVar::CLAYER, drawing.addLayer("Walls"));
    // Radians in memory, but degrees in the header.
    EXPECT_DOUBLE_EQ(drawing->variables().headerItem(OdVar::ANGBASE.index)->getDouble(), 90);

    // Metric on purpose: its text height of 2.5 must give way to the 0.18 loaded from the header.
    TestDrawing other(OdDb::kMetric);
    // Has its own layer of the same name, because an id means nothing in another drawing and the
    // header's layer must end up as this record.
    const OdDbObjectId walls = other.addLayer("Walls");
    for (const OdVariableInfo& variable : odVariables()) {
        // Not every variable has a place in the header; those without one give null.
        if (const OdResBufPtr item = drawing->variables().headerItem(variable.index)) {
            EXPECT_TRUE(other->variables().loadHeaderItem(variable.index, *item)) << variable.name.toStdString();
        }
    }
    EXPECT_EQ(other->get(OdVar::CLAYER), walls);
    EXPECT_DOUBLE_EQ(other->get(OdVar::ANGBASE), kHalfPi);
    EXPECT_EQ(other->get(OdVar::DIMTXT), 0.18);

    drawing->set(OdVar::HPORIGIN, {0.1, 2});
    // Overwrites the value in memory only. The next line has to bring 0.1, 2 back from the
    // dictionary, unrounded.
    drawing->variables().load(OdVar::HPORIGIN.index, OdGePoint2d());
    drawing->variables().loadDictionaryVariables();
    EXPECT_EQ(drawing->get(OdVar::HPORIGIN), OdGePoint2d(0.1, 2));
}

} // namespace
