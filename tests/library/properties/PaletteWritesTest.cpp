/*
 * Checks what happens around a value written from a palette field: what is recorded, which objects
 * are written, and which leave the selection with a warning. The fixture's field carries a
 * property whose setter can refuse a value or move the object onto a layer that is off, so a test
 * can bring about each outcome. A test selects objects, calls SetPropertyValueInternal() on the
 * field, then looks at the objects, the recorder, the selection and the messages. The last test
 * calls the selection set's merge directly, without the palette.
 */
#include "PaletteTest.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "properties/LuAdditionalSelection.h"
#include "properties/editors/LuPropertiesWindowLineEdit.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/Entities.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// Whether the recorder recorded while a value was being written.
bool g_recordedDuringWrite = false;

/// A palette whose one field writes a property of its own: the line's linetype scale, refused where the value is
/// negative; a circle's value moves it onto a layer that is off.
class PaletteWrites : public PaletteTest {
protected:
    // Built by a lambda called on the spot, so the description is complete before the constructor
    // body hands its address to the field. As a member it lasts as long as the test that uses it.
    CLuPropertyDescriptionImpl scale = [] {
        CLuPropertyDescriptionImpl description;
        description.SetName("Scale");
        description.SetCategory("General");
        description.SetType(CLuPropertyTypeImpl(CLuVariant::kDouble));
        description.PutGetMethod([](const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&) {
            return CLuVariant(static_cast<const OdDbEntity*>(object)->linetypeScale(), false);
        });
        description.PutSetMethod(
            [](const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant& value, const CLuVariant&) {
                const CLuDocument* document = ACTIVE_DOCUMENT();
                // Once true it stays true, so a write to several objects shows recording during
                // any one of them.
                g_recordedDuringWrite = g_recordedDuringWrite || document->GetActionRecorder()->IsRecording();
                auto* entity = const_cast<OdDbEntity*>(static_cast<const OdDbEntity*>(object));
                // Refused before anything is changed, so a negative value leaves the object as it
                // was.
                if (value.GetDouble() < 0)
                    return LuResult::kError;
                entity->setLinetypeScale(value.GetDouble());
                // The write itself makes a circle unselectable: it can be selected when the write
                // starts and no longer when it ends. Lines keep their layer.
                if (entity->isKindOf(OdDbCircle::desc()))
                    entity->setLayer(entity->database()->findRecord(OdDb::Table::Layer, "Off"));
                return LuResult::kNormal;
            });
        return description;
    }();
    CLuPropertiesWindowLineEdit* edit = new CLuPropertiesWindowLineEdit(&palette);
    CLuActionRecorder& recorder = *document->GetActionRecorder();
    // Created while the members are set up and switched off in the constructor body. The setter
    // finds the same layer by the name "Off", so the two names must agree.
    OdDbObjectId off = drawing.addLayer("Off");

    PaletteWrites()
    {
        off.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsOff(true);
        edit->SetPropertyDesc(&scale);
        // The flag is global and outlives the fixture, so a value left by an earlier test has to
        // be cleared.
        g_recordedDuringWrite = false;
    }

    OdDbObjectId line(double length) { return drawing.addLine({0, 0}, {length, 0}); }
    static double scaleOf(OdDbObjectId id) { return id.openAs<OdDbEntity>()->linetypeScale(); }
};

TEST_F(PaletteWrites, WhileTheRecorderRecordsEachObjectWrittenIsRecordedAfterWhatWentBefore)
{
    const OdDbObjectId first = line(1);
    const OdDbObjectId second = line(2);
    select({first, second});
    recorder.SetRecording(true);
    // An action from before the write, to show that recording the write adds to the list and does
    // not start it anew.
    recorder.AddAction(LuActionKind::kSetVariable, {CLuString("DIMDEC"), CLuString("2")});

    ASSERT_TRUE(edit->SetPropertyValueInternal(CLuVariant(3.0, false), {}));
    // The setter looks at the recorder while it runs, so false means that recording was paused
    // during the write; the next check shows that it was resumed.
    EXPECT_FALSE(g_recordedDuringWrite) << "what the write sets off is not recorded";
    EXPECT_TRUE(recorder.IsRecording());
    const std::vector<CLuActionRecorder::Action>& actions = recorder.GetActions();
    ASSERT_EQ(actions.size(), 3u) << "the earlier action is kept";
    EXPECT_EQ(actions[0].kind, LuActionKind::kSetVariable);
    // Entry 0 is the earlier action; entries 1 and 2 follow the order of selection, the first line
    // and then the second.
    for (std::size_t at = 1; at < 3; ++at) {
        const OdDbObjectId written = at == 1 ? first : second;
        EXPECT_EQ(actions[at].kind, LuActionKind::kPropertyValue);
        // A recorded write names the object by its handle and class, then the property by name and
        // the value as text, so the double 3.0 appears as "3".
        EXPECT_THAT(actions[at].items,
                    ElementsAre(CLuCustomActionData(written.getHandle()),
                                CLuCustomActionData(static_cast<const OdRxClass*>(OdDbLine::desc())),
                                CLuCustomActionData(CLuString("Scale")), CLuCustomActionData(CLuString("3")),
                                CLuCustomActionData(std::int16_t(-1))));
    }

    // A refused write is not recorded, nor are writes while nothing is recorded.
    EXPECT_FALSE(edit->SetPropertyValueInternal(CLuVariant(-1.0, false), {}));
    EXPECT_EQ(recorder.GetActions().size(), 3u);
    recorder.SetRecording(false);
    ASSERT_TRUE(edit->SetPropertyValueInternal(CLuVariant(4.0, false), {}));
    EXPECT_EQ(recorder.GetActions().size(), 3u);
    EXPECT_FALSE(recorder.IsRecording());
}

TEST_F(PaletteWrites, AListedObjectThatCannotBeSelectedNowIsNotWrittenAndLeavesTheSelection)
{
    const OdDbObjectId shown = line(1);
    const OdDbObjectId hidden = line(2);
    // The layer is changed directly, before selecting. The selection still takes the line, as the
    // count of two below shows, so the filtering is left to the write.
    hidden.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(off);
    select({shown, hidden});
    ASSERT_EQ(palette.GetSelectedEntities().size(), 2);

    // The write succeeds as a whole although one of the two objects is passed over.
    ASSERT_TRUE(edit->SetPropertyValueInternal(CLuVariant(3.0, false), {}));
    EXPECT_EQ(scaleOf(shown), 3);
    EXPECT_EQ(scaleOf(hidden), 1) << "an object on a layer that is off is not written";
    EXPECT_FALSE(document->GetSelectionSet()->IsMember(hidden));
    EXPECT_TRUE(document->GetSelectionSet()->IsMember(shown));
    EXPECT_THAT(dialogs.messages().join("\n").toStdString(),
                HasSubstr("1 entities changed to a frozen or hidden layer and removed from the selection set."));
}

TEST_F(PaletteWrites, TheWarningCountsTheObjectsThatTheSelectionLost)
{
    const OdDbObjectId first = line(1);
    const OdDbObjectId second = line(2);
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    select({first, second, circle});
    // Unlike an object that was hidden beforehand, the circle is still selectable when the write
    // begins, so it gets the new scale and drops out only afterwards. The warning counts that one
    // loss, not the three objects written.
    ASSERT_TRUE(edit->SetPropertyValueInternal(CLuVariant(3.0, false), {}));
    for (const OdDbObjectId& id : {first, second, circle})
        EXPECT_EQ(scaleOf(id), 3);
    EXPECT_THAT(document->GetSelectionSet()->GetIds(), UnorderedElementsAre(first, second));
    EXPECT_THAT(dialogs.messages().join("\n").toStdString(),
                HasSubstr("1 entities changed to a frozen or hidden layer and removed from the selection set."));

    // Nothing that stays selectable: no message.
    const qsizetype told = dialogs.messages().size();
    select({first, second});
    ASSERT_TRUE(edit->SetPropertyValueInternal(CLuVariant(5.0, false), {}));
    EXPECT_EQ(dialogs.messages().size(), told);
}

/// A selection of its own, as an editor working in a table's cells has.
struct CellSelection : CLuAdditionalSelection {
    explicit CellSelection(CLuDocument* document) : cells(document) {}
    // The interface asks for a modifiable set from a const method, hence the cast; the set itself
    // is the member below.
    CLuSelectionSet* Entities() const override { return const_cast<CLuSelectionSet*>(&cells); }
    CLuSelectionSet cells;
};

TEST_F(PaletteWrites, AnInPlaceEditorsOwnObjectsAreWrittenAsTheyAre)
{
    // Lives on the stack while the palette is given its address, so it has to be taken off the
    // palette before the test ends.
    CellSelection cells(document);
    const OdDbObjectId hidden = line(2);
    hidden.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(off);
    cells.cells.AddIds({hidden});
    palette.AddSelection(&cells);
    // Empties the document's own selection and refreshes, so that what the palette lists comes
    // from the added selection alone.
    select({});
    ASSERT_EQ(palette.GetSelectedEntities(), OdDbObjectIdArray{hidden});
    // The same kind of line was passed over when it came from the document's selection; here it is
    // written, with no message.
    EXPECT_TRUE(edit->SetPropertyValueInternal(CLuVariant(3.0, false), {}));
    EXPECT_EQ(scaleOf(hidden), 3);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    palette.RemoveSelection(&cells);
}

TEST_F(PaletteWrites, AMergeTakesWhatCanBeSelectedOrDropsWhatNoLongerCan)
{
    const OdDbObjectId shown = line(1);
    const OdDbObjectId hiddenMember = line(2);
    const OdDbObjectId hiddenOther = line(3);
    const OdDbObjectId newcomer = line(4);
    const OdDbObjectId erased = line(5);
    for (const OdDbObjectId& id : {hiddenMember, hiddenOther})
        id.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(off);
    // The id still exists after this, but its object is erased; the merge has to count it apart
    // from the hidden ones.
    erased.openObject(OdDb::kForWrite)->erase();
    const OdDbObjectIdArray given = {shown, hiddenMember, hiddenOther, newcomer, erased};

    // Each into a set that holds the first line and the hidden member.
    const struct {
        CLuSelectionSet::MergeOptions option;
        int added;
        int hidden;
        int gone;
        std::vector<OdDbObjectId> members;
    } rows[] = {
        {CLuSelectionSet::kMergeSelectable, 1, 2, 1, {shown, hiddenMember, newcomer}},
        {CLuSelectionSet::kMergeDropUnselectable, 0, 1, 0, {shown}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.option));
        // A new set for each option, so the second row does not start from the first one's result.
        CLuSelectionSet set(document);
        set.AddIds({shown, hiddenMember});
        const CLuSelectionSet::MergeResult result = set.Merge(given, row.option);
        EXPECT_EQ(result.added, row.added);
        EXPECT_EQ(result.removedHidden, row.hidden);
        EXPECT_EQ(result.removedOther, row.gone);
        EXPECT_EQ(result.RemovedAny(), row.hidden + row.gone > 0);
        EXPECT_THAT(set.GetIds(), UnorderedElementsAreArray(row.members));
    }
}

} // namespace
