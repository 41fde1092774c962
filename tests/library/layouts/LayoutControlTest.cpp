/*
 * Drives the sheet commands of CLuLayoutControl on a test drawing and compares what they leave
 * behind with what is expected. Commands get their input as arguments or as typed answers, and the
 * outcome is read back from the drawing's layout dictionary, the collected messages, the command
 * history and the action recorder. Later tests turn to FixEmptyLayout and CreatePaperViewports,
 * which give a sheet its paper and viewports, and to DoTemplate, which takes sheets from a file
 * through a dialog. The reserved-sheet flag, m_createDefaultVP and the print style preference are
 * shared beyond a single test, so the code that changes one also sets it back.
 */
#include "layouts/LuLayoutControl.h"

#include "dialogs/layouts/LuDlgLayoutList.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuLayouts.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuSheet.h"
#include "kernel/views/LuViewportSnapShot.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "support/kernel/WindowFrame.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

namespace {

// Fixture whose drawing holds a single sheet, A, beside the model, so the tests can spell out
// complete lists of names. The helpers open the objects anew at each call and keep nothing, so
// calling one before and after a command compares two real states of the drawing.
class LayoutControl : public DocumentTest {
protected:
    LayoutControl()
    {
        // A new drawing has the sheets "Layout1" and "Layout2"; these tests begin with one of their own.
        LuLayouts::Rename(*database(), "Layout1", "A");
        // The set-up goes through LuLayouts and not through CLuLayoutControl, so the starting
        // state does not depend on the class under test.
        LuLayouts::Delete(*database(), "Layout2");
    }
    // The flag sits in resources reached through a global accessor and would carry over into the
    // next test. The destructor runs even when an ASSERT ends a test early, which a reset at the
    // end of the test body would not.
    ~LayoutControl() override { GetLuResources()->SetReservedSheet(false); }

    /// The sheets by tab, with their tabs.
    std::vector<std::pair<std::string, int>> tabs() const
    {
        std::vector<std::pair<std::string, int>> sheets;
        const auto layouts = database()->getLayoutDictionaryId().openAs<OdDbDictionary>();
        for (const auto& entry : layouts->entries()) {
            // The opened layout is used unchecked, so this helper needs a dictionary in which
            // every entry is a layout. The test that puts an OdDbXrecord there reads the entry
            // names itself instead.
            const auto layout = entry.object.id().openAs<OdDbLayout>();
            if (!layout->isModel())
                sheets.emplace_back(layout->getLayoutName().toStdString(), layout->getTabOrder());
        }
        // Only the tab number is compared. Two sheets that share a tab, such as B and C both at 5,
        // stay in the order the dictionary gave them, because the sort is stable.
        std::ranges::stable_sort(sheets, {}, &std::pair<std::string, int>::second);
        return sheets;
    }
    std::vector<std::string> names() const
    {
        // The names come in tab order, so an ElementsAre on this list checks the order of the
        // sheets as well as which ones exist.
        std::vector<std::string> sheets;
        for (const auto& [name, tab] : tabs())
            sheets.push_back(name);
        return sheets;
    }
    std::string current() const
    {
        return database()->currentLayoutId().openAs<OdDbLayout>()->getLayoutName().toStdString();
    }
    void setTab(const char* name, int tab)
    {
        // Writes one tab number and leaves the others as they are. That allows gaps and
        // duplicates, which SetTabOrder is then expected to straighten out.
        LuLayouts::Find(*database(), name).openAs<OdDbLayout>(OdDb::kForWrite)->setTabOrder(tab);
    }
    CLuActionRecorder& recorder() const { return *document->GetActionRecorder(); }
    std::vector<std::vector<std::string>> records() const
    {
        // One inner list for each recorded action, in the order of recording. An action of another
        // kind fails the test but is still listed, and an item that holds no text makes std::get
        // throw, so nothing is dropped silently.
        std::vector<std::vector<std::string>> all;
        for (const auto& action : recorder().GetActions()) {
            EXPECT_EQ(action.kind, LuActionKind::kLayout);
            std::vector<std::string> texts;
            for (const auto& item : action.items)
                texts.push_back(std::get<CLuString>(item).toStdString());
            all.push_back(texts);
        }
        return all;
    }

    // Messages pile up here over the whole test, so a check on their number counts all earlier
    // refusals of that test too, and last() tells only about the most recent one.
    DialogAnswers answers;
};

// A name can arrive as an argument or be typed in. Both ways must create the sheet, and a refused
// name must leave the list of sheets as it was.
TEST_F(LayoutControl, NewTrimsNothingButRefusesWhatTheDrawingCannotName)
{
    const CLuString given = "Plan";
    CLuString used;
    // The last argument receives the name the sheet was given. A caller that passes the name and
    // false gets no "<New layout>" line in the history, while the asking call further down does.
    EXPECT_EQ(CLuLayoutControl::DoNew(io(), database(), &given, false, &used), LuResult::kNormal);
    EXPECT_EQ(used, "Plan");
    EXPECT_THAT(history(), Not(HasSubstr("<New layout>")));

    // An empty answer is no name: the name is asked again.
    EXPECT_EQ(ask([&] { return CLuLayoutControl::DoNew(io(), database(), nullptr, true); }, "", "Section"),
              LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("<New layout>"));
    EXPECT_THAT(names(), ElementsAre("A", "Plan", "Section"));

    // Each name fails for its own reason: "plan" meets "Plan" because case is ignored, "a/b" holds
    // a forbidden character, and the three blanks shrink to nothing, which is why the message
    // quotes an empty name.
    for (const CLuString refused : {"plan", "a/b", "   "}) {
        EXPECT_EQ(CLuLayoutControl::DoNew(io(), database(), &refused, false), LuResult::kError)
            << refused.toStdString();
    }
    EXPECT_THAT(answers.messages(), ElementsAre("Name \"plan\" already in use.",
                                                "The following characters are not valid in Sheet names: "
                                                "<>/\\\":;?*|,=`",
                                                "Name \"\" is invalid."));
    EXPECT_THAT(names(), ElementsAre("A", "Plan", "Section"));
}

TEST_F(LayoutControl, ACancelledRequestChangesNothing)
{
    recorder().SetRecording(true);
    // Each script cancels at a chosen question, for rename, order and copy after earlier ones were
    // answered. Copy has its source A and its new name B by then and lacks only the position, so
    // this row fails if a command creates the sheet before the last answer is in.
    const struct {
        const char* what;
        std::function<int()> body;
        std::vector<UserStep> steps;
    } cases[] = {
        {"new", [&] { return CLuLayoutControl::DoNew(io(), database(), nullptr, true); }, {"^C"}},
        {"rename", [&] { return CLuLayoutControl::DoRename(io(), database()); }, {"A", "^C"}},
        {"delete", [&] { return CLuLayoutControl::DoDelete(io(), database(), nullptr, false); }, {"^C"}},
        {"activate", [&] { return CLuLayoutControl::DoActivate(io(), database(), nullptr, true); }, {"^C"}},
        {"order", [&] { return CLuLayoutControl::DoTabOrder(io(), database()); }, {"A", "^C"}},
        {"copy", [&] { return CLuLayoutControl::DoCopy(io(), database()); }, {"A", "B", "^C"}},
    };
    const auto before = tabs();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        EXPECT_EQ(runAsCommand(each.body, each.steps), LuResult::kCancel);
        EXPECT_EQ(tabs(), before);
    }
    EXPECT_THAT(records(), IsEmpty());
    // Echo lines such as "<New layout>" start with this character, so its absence shows for all
    // six commands at once that the echo waits until the answers are complete.
    EXPECT_THAT(history(), Not(HasSubstr("<")));
}

TEST_F(LayoutControl, RenameTellsWhyItWasRefusedAndEchoesEveryTime)
{
    const CLuString b("B");
    CLuLayoutControl::DoNew(io(), database(), &b, false);
    // The rows share one drawing and run in order. The successful rename has to be last, because
    // it takes away the name A that three of the refused rows start from.
    const struct {
        const char* from;
        const char* to;
        bool renamed;
        const char* message;
    } cases[] = {
        {"Model", "Plan", false, "May not rename model sheet."},
        {"A", "b", false, "Name \"b\" already in use."},
        {"A", "   ", false, "Name \"\" is invalid."},
        {"A", "x\ty", false, "The following characters are not valid in Sheet names: <>/\\\":;?*|,=`"},
        {"Nothing", "C", false, "Error in layout manager."},
        {"A", "  Plan\t", true, nullptr},
    };
    int echoes = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.to);
        EXPECT_EQ(CLuLayoutControl::Rename(database(), each.from, each.to), each.renamed);
        ++echoes;
        if (each.message) {
            EXPECT_EQ(answers.messages().last(), each.message);
        }
    }
    // Five rows are refused with one message each, and the sixth succeeds without adding any.
    EXPECT_EQ(answers.messages().size(), 5);
    EXPECT_THAT(names(), ElementsAre("Plan", "B"));
    std::string lines = history();
    int found = 0;
    // Starting the next search one character past the last hit keeps it from finding the same line
    // again. Refused renames write the line as well, so six rows must give six hits.
    for (auto at = lines.find("<Rename layout(s)>"); at != std::string::npos; at = lines.find("<Rename", at + 1))
        ++found;
    EXPECT_EQ(found, echoes);
}

TEST_F(LayoutControl, AReservedFirstSheetNameIsRefusedAsItIsWrittenOnly)
{
    GetLuResources()->SetReservedSheet(true);
    // The leading blank is trimmed before the name is compared with the reserved one. The message
    // shows this, since it quotes "Sheet1" without the blank.
    EXPECT_FALSE(CLuLayoutControl::Rename(database(), "A", " Sheet1"));
    EXPECT_EQ(answers.messages().last(), "Name \"Sheet1\" already in use.");
    const CLuString reserved("Sheet1");
    EXPECT_EQ(CLuLayoutControl::DoNew(io(), database(), &reserved, false), LuResult::kError);
    EXPECT_EQ(answers.messages().size(), 2);
    EXPECT_THAT(names(), ElementsAre("A"));

    // Another case is another name to the reservation; the drawing decides.
    EXPECT_TRUE(CLuLayoutControl::Rename(database(), "A", "sheet1"));
    EXPECT_THAT(names(), ElementsAre("sheet1"));
    EXPECT_EQ(answers.messages().size(), 2);

    // With the reservation off, Sheet1 is an ordinary name again. The sheet differs from it only
    // in case, and its own present name must not count as already in use.
    GetLuResources()->SetReservedSheet(false);
    EXPECT_TRUE(CLuLayoutControl::Rename(database(), "sheet1", "Sheet1"));
}

TEST_F(LayoutControl, PrepareLayoutNameTrimsSpacesAndTabsAtTheEndsOnly)
{
    CLuString name = "  Ground floor\t";
    // The name is changed in place. The blank between the two words stays, since only the ends are
    // trimmed.
    CLuLayoutControl::PrepareLayoutName(name);
    EXPECT_EQ(name, "Ground floor");
}

TEST_F(LayoutControl, DeletingTheLastSheetPutsSheet1InItsPlaceInAnyCase)
{
    // The first two names collide with the new Sheet1, exactly or but for case, and the third does
    // not. Each pass ends with one sheet called Sheet1, which the next pass renames to its own
    // starting name.
    for (const char* last : {"Sheet1", "sheet1", "Plan"}) {
        SCOPED_TRACE(last);
        // The temporary list from names() lives until the end of this statement, so the pointer
        // from c_str() stays valid for the call.
        LuLayouts::Rename(*database(), names().front().c_str(), last);
        LuLayouts::MakeCurrent(*database(), last);
        // Each pass expects exactly its own three records, so those of the pass before must be
        // gone. Turning recording off and on again starts the list afresh.
        recorder().SetRecording(false);
        recorder().SetRecording(true);

        const CLuString name = last;
        EXPECT_EQ(CLuLayoutControl::DoDelete(io(), database(), &name, false), LuResult::kNormal);
        EXPECT_THAT(names(), ElementsAre("Sheet1"));
        EXPECT_EQ(current(), "Sheet1");
        // The records show the order of work: the new sheet is made, then made current, and only
        // then is the old one deleted. An old "sheet1" would clash with the new Sheet1, so by the
        // time of its deletion it goes by the name LayoutToDelete, whereas "Plan" can keep its
        // name.
        const std::string deleted = QString(last).compare("Sheet1", Qt::CaseInsensitive) == 0 ? "LayoutToDelete" : last;
        EXPECT_THAT(records(),
                    ElementsAre(ElementsAre("New", "Sheet1"), ElementsAre("Sheet1"), ElementsAre("Delete", deleted)));
    }
    EXPECT_THAT(answers.messages(), IsEmpty());
}

TEST_F(LayoutControl, DeletingTheCurrentSheetSwitchesToTheLastOtherInNameOrder)
{
    for (const CLuString name : {"B", "C"})
        CLuLayoutControl::DoNew(io(), database(), &name, false);
    // The sheet to be deleted has to be the current one, or there would be no switch to observe.
    // With A, B and C present, deleting A moves to C, and deleting C then moves to B, the only one
    // left.
    LuLayouts::MakeCurrent(*database(), "A");
    const CLuString a = "A";
    EXPECT_EQ(CLuLayoutControl::DoDelete(io(), database(), &a, true), LuResult::kNormal);
    EXPECT_EQ(current(), "C");
    EXPECT_THAT(history(), HasSubstr("<Switching to: C>"));
    EXPECT_THAT(history(), Not(HasSubstr("<Delete layout(s)>")));
    const CLuString c = "C";
    EXPECT_EQ(CLuLayoutControl::DoDelete(io(), database(), &c, false), LuResult::kNormal);
    EXPECT_EQ(current(), "B");
    EXPECT_THAT(names(), ElementsAre("B"));
}

TEST_F(LayoutControl, DeleteRefusesWhatItCannotDeleteWithAMessageAndChangesNothing)
{
    const auto before = tabs();
    for (const CLuString name : {"Model", "Nothing"}) {
        EXPECT_EQ(CLuLayoutControl::DoDelete(io(), database(), &name, false), LuResult::kError);
    }
    // A is the only sheet, so deleting it would need a new Sheet1 in its place. The reservation
    // forbids that name, and the delete is refused rather than leaving the drawing without a
    // sheet.
    GetLuResources()->SetReservedSheet(true);
    LuLayouts::MakeCurrent(*database(), "A");
    const CLuString a = "A";
    EXPECT_EQ(CLuLayoutControl::DoDelete(io(), database(), &a, false), LuResult::kError);

    // A sheet whose block names another layout blocks every delete.
    GetLuResources()->SetReservedSheet(false);
    const CLuString b = "B";
    CLuLayoutControl::DoNew(io(), database(), &b, false);
    const auto before2 = tabs();
    // The block of B now points to A while B still points to that block. The link must hold in
    // both directions, and the check covers all sheets, so even deleting the intact sheet A is
    // refused.
    LuLayouts::Find(*database(), "B")
        .openAs<OdDbLayout>()
        ->getBlockTableRecordId()
        .openAs<OdDbBlockTableRecord>(OdDb::kForWrite)
        ->setLayoutId(LuLayouts::Find(*database(), "A"));
    EXPECT_EQ(CLuLayoutControl::DoDelete(io(), database(), &a, false), LuResult::kError);
    EXPECT_EQ(tabs(), before2);
    // DoNew for B is the only change that took effect between the two lists; the three refused
    // deletes before it added and removed nothing.
    EXPECT_EQ(before.size() + 1, before2.size());
    // So does one whose block names no layout.
    LuLayouts::Find(*database(), "B")
        .openAs<OdDbLayout>()
        ->getBlockTableRecordId()
        .openAs<OdDbBlockTableRecord>(OdDb::kForWrite)
        ->setLayoutId({});
    EXPECT_EQ(CLuLayoutControl::DoDelete(io(), database(), &a, false), LuResult::kError);
    EXPECT_EQ(tabs(), before2);

    // The checks below index into the list, so a wrong count has to end the test here. The five
    // come from the model, the unknown name, the reservation, the block that names the wrong sheet
    // and the block that names none.
    ASSERT_EQ(answers.messages().size(), 5);
    EXPECT_EQ(answers.messages()[0], "May not delete model sheet.");
    EXPECT_EQ(answers.messages()[1], "No sheet is named \"Nothing\".");
    EXPECT_THAT(answers.messages()[2].toStdString(), HasSubstr("no other sheet"));
    EXPECT_THAT(answers.messages()[3].toStdString(), HasSubstr("doesn't point back"));
    EXPECT_THAT(answers.messages()[4].toStdString(), HasSubstr("Sheet is invalid."));
}

TEST_F(LayoutControl, AnEntryThatIsNoSheetOrASheetWhoseBlockIsGoneStandsInTheWayOfNoDelete)
{
    // Another program's entry in the list of sheets, and a sheet whose block does not open.
    database()
        ->getLayoutDictionaryId()
        .openAs<OdDbDictionary>(OdDb::kForWrite)
        ->setAt("Stray", OdDbXrecord::createObject());
    // The layout entry itself stays in the dictionary; only its link to a block is cleared next.
    // It can therefore still be found by name and deleted, but not shown.
    const OdDbObjectId broken = database()->createLayout("Broken");
    broken.openAs<OdDbLayout>(OdDb::kForWrite)->setBlockTableRecordId({});
    LuLayouts::MakeCurrent(*database(), "A");

    // Neither counts as a sheet to switch to: A, the last that can be shown, gives way to a new first sheet.
    const CLuString a = "A";
    // Unlike a block with a wrong back link, a missing block does not stop the delete. Broken is
    // passed over as a successor, so the drawing gets a new Sheet1 although another layout entry
    // remains.
    EXPECT_EQ(CLuLayoutControl::DoDelete(io(), database(), &a, false), LuResult::kNormal);
    EXPECT_FALSE(LuLayouts::Find(*database(), "A"));
    EXPECT_EQ(current(), "Sheet1");

    // The broken sheet is not made current, and says why.
    const CLuString name = "Broken";
    EXPECT_EQ(CLuLayoutControl::DoActivate(io(), database(), &name, true), LuResult::kError);
    EXPECT_EQ(current(), "Sheet1");
    EXPECT_THAT(answers.messages().last().toStdString(), HasSubstr("Sheet \"Broken\" cannot be shown"));

    // Deleting it leaves the sheet that can be shown, and puts no other in its place.
    const auto messages = answers.messages().size();
    // Sheet1 is current and can be shown, so this delete needs neither a switch nor a replacement.
    // The message count taken before must not grow.
    EXPECT_EQ(CLuLayoutControl::DoDelete(io(), database(), &name, false), LuResult::kNormal);
    EXPECT_FALSE(LuLayouts::Find(*database(), "Broken"));
    // The entries are read by name without being opened, because the tabs() helper would try to
    // use "Stray" as a layout.
    const auto layouts = database()->getLayoutDictionaryId().openAs<OdDbDictionary>();
    std::vector<std::string> entries;
    for (const auto& entry : layouts->entries())
        entries.push_back(entry.name.toStdString());
    EXPECT_THAT(entries, testing::UnorderedElementsAre("Model", "Sheet1", "Stray"));
    EXPECT_EQ(answers.messages().size(), messages);
}

TEST_F(LayoutControl, MovingASheetNumbersAllFromOneAndClampsThePosition)
{
    for (const CLuString name : {"B", "C"})
        CLuLayoutControl::DoNew(io(), database(), &name, false);
    using Tabs = std::vector<std::pair<std::string, int>>;
    // Each row starts from the order the row before left. From A, B, C, moving C to 1 gives C, A,
    // B, and moving A to 3 gives C, B, A. Position 0 counts as 1, 9 counts as 3 because there are
    // three sheets, and -4 counts as 1 again.
    const struct {
        const char* sheet;
        const char* position;
        Tabs after;
    } cases[] = {
        {"C", "1", {{"C", 1}, {"A", 2}, {"B", 3}}},  {"A", "3", {{"C", 1}, {"B", 2}, {"A", 3}}},
        {"B", "0", {{"B", 1}, {"C", 2}, {"A", 3}}},  {"B", "9", {{"C", 1}, {"A", 2}, {"B", 3}}},
        {"A", "-4", {{"A", 1}, {"C", 2}, {"B", 3}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.position);
        EXPECT_EQ(ask([&] { return CLuLayoutControl::DoTabOrder(io(), database()); }, each.sheet, each.position),
                  LuResult::kNormal);
        EXPECT_EQ(tabs(), each.after);
    }
    EXPECT_THAT(history(), HasSubstr("<Move or copy layout(s)>"));

    // Gaps close up, and sheets that share a tab keep their name order without dropping out.
    setTab("A", 2);
    setTab("B", 5);
    setTab("C", 5);
    // Setting A aside leaves B and C, both at tab 5. They become 1 and 2 in name order, and A
    // takes 3. If tabs served as unique keys, one of the two would vanish here.
    CLuLayoutControl::SetTabOrder(database(), LuLayouts::Find(*database(), "A"), 3);
    EXPECT_EQ(tabs(), (Tabs{{"B", 1}, {"C", 2}, {"A", 3}}));

    const auto before = tabs();
    // The model has no place among the numbered sheets, so it is refused as the sheet to move, and
    // the other tabs stay untouched.
    EXPECT_EQ(ask([&] { return CLuLayoutControl::DoTabOrder(io(), database()); }, "Model", "1"), LuResult::kError);
    EXPECT_EQ(tabs(), before);
}

TEST_F(LayoutControl, CopyPlacesACopyWithItsContentsAndChecksItsName)
{
    const OdDbObjectId sheetA = LuLayouts::Find(*database(), "A").openAs<OdDbLayout>()->getBlockTableRecordId();
    // Gives the sheet some content, so that equal entity counts in source and copy mean that the
    // contents were really carried over.
    drawing.addLine({1, 1}, {5, 5}, sheetA);
    recorder().SetRecording(true);

    OdDbObjectId source;
    OdDbObjectId copy;
    // The typed "a" finds the sheet A regardless of case, and the new name loses its outer blanks.
    // Position 1 puts the copy in front, which pushes A to tab 2.
    EXPECT_EQ(ask([&] { return CLuLayoutControl::DoCopy(io(), database(), &source, &copy); }, "a", " A copy ", "1"),
              LuResult::kNormal);
    EXPECT_EQ(source, LuLayouts::Find(*database(), "A"));
    ASSERT_TRUE(copy);
    EXPECT_THAT(tabs(), ElementsAre(std::pair("A copy", 1), std::pair("A", 2)));
    const auto copied = copy.openAs<OdDbLayout>()->getBlockTableRecordId().openAs<OdDbBlockTableRecord>();
    EXPECT_EQ(copied->entityIds().size(), sheetA.openAs<OdDbBlockTableRecord>()->entityIds().size());
    // The source is recorded as it was typed, "a", but the new name as it was used, without its
    // blanks. The position is not part of the record.
    EXPECT_THAT(records(), ElementsAre(ElementsAre("Copy", "a", "A copy")));

    const auto before = tabs();
    // An empty name, one that is taken when case is ignored, and one with a forbidden character.
    // The answers for source and position are good, so the name alone causes the failure.
    for (const char* name : {"", "a copy", "x|y"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ask([&] { return CLuLayoutControl::DoCopy(io(), database(), &source, &copy); }, "A", name, "9"),
                  LuResult::kError);
        // On the first pass this variable still holds the id of the successful copy above, so the
        // check proves that a failed call clears it and hands back no stale id.
        EXPECT_FALSE(copy);
    }
    EXPECT_EQ(ask([&] { return CLuLayoutControl::DoCopy(io(), database()); }, "Model", "M2", "1"), LuResult::kError);
    EXPECT_EQ(tabs(), before);
    // Three bad names and the attempt to copy the model give one message each. None of these four
    // calls adds a record, so the first copy remains the only one.
    EXPECT_EQ(answers.messages().size(), 4);
    EXPECT_EQ(records().size(), 1);
}

TEST_F(LayoutControl, CopyLayoutTakesASheetFromAnotherDrawingWithItsLayers)
{
    TestDrawing other(OdDb::kMetric);
    const OdDbObjectId sheet = other->createLayout("Detail");
    const OdDbObjectId block = sheet.openAs<OdDbLayout>()->getBlockTableRecordId();
    const auto line = OdDbLine::createObject();
    line->setDatabaseDefaults(other.database());
    // The layer is added to the other drawing alone, so the copy can be on "Walls" only if the
    // layer travels along with the line.
    line->setLayer(other.addLayer("Walls"));
    other.add(line, block);

    // The id belongs to the other drawing while the first argument names the one that receives the
    // copy. The source drawing must stay alive throughout the call.
    const OdDbObjectId copy = CLuLayoutControl::CopyLayout(database(), "Detail", sheet);
    ASSERT_TRUE(copy);
    const auto contents = copy.openAs<OdDbLayout>()->getBlockTableRecordId().openAs<OdDbBlockTableRecord>();
    // Exactly one entity means that the line came over and that copying added nothing of its own,
    // such as a viewport.
    ASSERT_EQ(contents->entityIds().size(), 1);
    const auto copiedLine = contents->entityIds().first().openAs<OdDbEntity>();
    EXPECT_EQ(copiedLine->database(), database());
    EXPECT_EQ(copiedLine->layer(), "Walls");

    // Failure is reported through a null id alone: once because "detail" meets the sheet just made
    // when case is ignored, and once because there is no source sheet.
    EXPECT_FALSE(CLuLayoutControl::CopyLayout(database(), "detail", sheet));
    EXPECT_FALSE(CLuLayoutControl::CopyLayout(database(), "X", {}));
}

/// The height of the text in a dimension's picture; 0 when it has none.
double pictureTextHeight(const OdDbDimension& dimension)
{
    const auto picture = dimension.dimBlockId().openAs<OdDbBlockTableRecord>();
    if (!picture)
        return 0;
    // The first multiline text in the block decides and entities of other kinds are passed over.
    // The callers measure dimensions with a single text, where this is enough.
    for (const OdDbObjectId id : picture->entityIds()) {
        if (const auto text = id.openAs<OdDbMText>())
            return text->textHeight();
    }
    return 0;
}

TEST_F(LayoutControl, ACopiedSheetsDimensionsAreDrawnWithTheStyleTheyHaveInTheCopy)
{
    // The other drawing's dimension text is 2.5 high; this one's, as its own style says, 0.18.
    TestDrawing other(OdDb::kMetric);
    const OdDbObjectId sheet = other->createLayout("Detail");
    const auto dimension = OdDbRotatedDimension::createObject();
    dimension->setDatabaseDefaults(other.database());
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({100, 0, 0});
    dimension->setDimLinePoint({50, 20, 0});
    const OdDbObjectId source = other.add(dimension, sheet.openAs<OdDbLayout>()->getBlockTableRecordId());
    // Builds the picture in the source drawing first, so that there is an old picture which the
    // copy could wrongly keep. The writable pointer is a temporary and is gone before the
    // dimension is opened for reading below.
    ASSERT_EQ(source.openAs<OdDbDimension>(OdDb::kForWrite)->recomputeDimBlock(true), eOk);
    const auto original = source.openAs<OdDbDimension>();
    // The expected height is the text size times the overall scale of the style. Checking this on
    // the original first confirms the formula that the last line applies to the copy.
    ASSERT_NEAR(pictureTextHeight(*original), original->dimtxt() * original->dimscale(), 1e-9);

    const OdDbObjectId copy = CLuLayoutControl::CopyLayout(database(), "Detail", sheet);
    ASSERT_TRUE(copy);
    const auto contents = copy.openAs<OdDbLayout>()->getBlockTableRecordId().openAs<OdDbBlockTableRecord>();
    ASSERT_EQ(contents->entityIds().size(), 1);
    const auto copied = contents->entityIds().first().openAs<OdDbDimension>();
    ASSERT_TRUE(copied);
    // If both styles gave the same height, a picture copied unchanged would pass the final check
    // too. The test means something only while the two differ.
    ASSERT_NE(copied->dimtxt() * copied->dimscale(), original->dimtxt() * original->dimscale());
    EXPECT_NE(copied->dimBlockId(), original->dimBlockId());
    EXPECT_EQ(copied->dimBlockId().database(), database());
    EXPECT_NEAR(pictureTextHeight(*copied), copied->dimtxt() * copied->dimscale(), 1e-9);
}

TEST_F(LayoutControl, ActivatingAnEmptySheetGivesItAPageAndTwoViewports)
{
    TestDrawing metric(OdDb::kMetric);
    auto* drawingDb = static_cast<CLuDatabase*>(database());
    // The value 1 selects metric paper, which is why A3 in millimetres is expected below.
    drawingDb->set(OdVar::MEASUREMENT, 1);
    const CLuString name = "Empty";
    CLuLayoutControl::DoNew(io(), drawingDb, &name, false);
    const OdDbObjectId layout = LuLayouts::Find(*drawingDb, name);
    {
        OdDbPlotSettings::PageSetup none = layout.openAs<OdDbLayout>()->pageSetup();
        // Tiny but not zero, so the test fails if the check for missing paper compares with
        // exactly zero instead of allowing a tolerance.
        none.paperWidth = 5e-11;
        layout.openAs<OdDbLayout>(OdDb::kForWrite)->setPageSetup(none);
    }

    // The keyboard goes back to the application's window, away from where the name was typed.
    WindowFrame frame;
    frame.GetMainWindow()->show();
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    // Moves the focus away from the main window on purpose. Otherwise the later check could pass
    // without DoActivate having done anything.
    elsewhere.setFocus();
    EXPECT_EQ(CLuLayoutControl::DoActivate(io(), drawingDb, &name, true), LuResult::kNormal);
    EXPECT_TRUE(frame.GetMainWindow()->hasFocus());
    EXPECT_EQ(current(), "Empty");
    EXPECT_THAT(history(), HasSubstr("<Switching to: Empty>"));
    EXPECT_THAT(history(), HasSubstr("Rebuilding viewports..."));

    const auto opened = layout.openAs<OdDbLayout>();
    const OdDbPlotSettings::PageSetup& setup = opened->pageSetup();
    EXPECT_EQ(setup.device, "None");
    EXPECT_EQ(setup.mediaName, "ISO_A3_(420.00_x_297.00_MM)");
    EXPECT_EQ(setup.paperUnits, OdDbPlotSettings::kMillimeters);
    EXPECT_EQ(setup.rotation, OdDbPlotSettings::k0degrees);

    // The order matters: the overall viewport of the sheet comes first and the one on the model
    // second.
    const OdDbObjectIdArray viewports = opened->getViewportArray();
    ASSERT_EQ(viewports.size(), 2);
    const auto overall = viewports[0].openAs<OdDbViewport>();
    const auto floating = viewports[1].openAs<OdDbViewport>();
    // 420 x 297 with 5 on every side: the overall one covers the paper and a little, the other 0.8 of what prints.
    EXPECT_NEAR(overall->width(), 420 * 1.05, 1e-9);
    // In numbers, the overall viewport is 441 x 311.85. Margins of 5 on each side leave 410 x 287
    // to print on, so the inner one is 328 x 229.6.
    EXPECT_NEAR(overall->height(), 297 * 1.05, 1e-9);
    EXPECT_NEAR(floating->width(), 410 * 0.8, 1e-9);
    EXPECT_NEAR(floating->height(), 287 * 0.8, 1e-9);
    EXPECT_TRUE(floating->centerPoint().isEqualTo(overall->centerPoint()));
}

TEST_F(LayoutControl, APaperViewportIsSizedFromThePaperAndItsPrintableArea)
{
    const OdDbObjectId layout = LuLayouts::Find(*database(), "A");
    OdDbPlotSettings::PageSetup setup = layout.openAs<OdDbLayout>()->pageSetup();
    setup.paperWidth = 297;
    setup.paperHeight = 210;
    // The margins leave 277 x 190 of the 297 x 210 paper. Times 0.8 this gives the inner 221.6 x
    // 152, while the overall size is the full paper times 1.05, that is 311.85 x 220.5.
    setup.leftMargin = setup.bottomMargin = setup.rightMargin = setup.topMargin = 10;
    // With this origin and margins of 10, the centre of both viewports comes out at 148.5, 105,
    // which is half of the paper's width and height.
    setup.plotOrigin = {-10, -10};
    setup.paperUnits = OdDbPlotSettings::kMillimeters;
    const auto sheet = layout.openAs<OdDbLayout>(OdDb::kForWrite);
    sheet->setPageSetup(setup);
    // The overall viewport that a new sheet was given goes, so that the next one made becomes it again.
    for (const OdDbObjectId viewport : sheet->getViewportArray())
        viewport.safeOpenObject(OdDb::kForWrite)->erase();

    const OdDbObjectId floating = CLuLayoutControl::CreatePaperViewports(sheet.get(), false);
    const OdDbObjectIdArray viewports = sheet->getViewportArray();
    ASSERT_EQ(viewports.size(), 2);
    // The returned id is that of the viewport on the model, not the overall one that is made along
    // with it.
    EXPECT_EQ(floating, viewports[1]);
    const auto overall = viewports[0].openAs<OdDbViewport>();
    const auto inner = floating.openAs<OdDbViewport>();
    EXPECT_NEAR(overall->width(), 311.85, 1e-9);
    EXPECT_NEAR(overall->height(), 220.5, 1e-9);
    EXPECT_NEAR(inner->width(), 221.6, 1e-9);
    EXPECT_NEAR(inner->height(), 152, 1e-9);
    EXPECT_TRUE(inner->centerPoint().isEqualTo({148.5, 105, 0}));
    EXPECT_TRUE(overall->centerPoint().isEqualTo({148.5, 105, 0}));

    // A sheet whose block names another layout gets none.
    sheet->getBlockTableRecordId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->setLayoutId({});
    // The block must point back to its layout before anything is added to it. On failure the id is
    // null, the two viewports from before remain the only ones, and the reason goes to the
    // history.
    EXPECT_FALSE(CLuLayoutControl::CreatePaperViewports(sheet.get(), true));
    EXPECT_EQ(sheet->getViewportArray().size(), 2);
    EXPECT_THAT(history(), HasSubstr("Database seems to be inconsistent."));
}

TEST_F(LayoutControl, ActivatingANameNoSheetHasIsToldAndChangesNothing)
{
    const std::string before = current();
    const CLuString name = "Nothing";
    EXPECT_EQ(CLuLayoutControl::DoActivate(io(), database(), &name, true), LuResult::kError);
    // The name has to be looked up before the switch is announced or made, so neither the current
    // sheet nor the history shows a trace of the attempt.
    EXPECT_EQ(current(), before);
    EXPECT_THAT(answers.messages(), ElementsAre("No sheet is named \"Nothing\"."));
    EXPECT_THAT(history(), Not(HasSubstr("<Switching")));
}

TEST_F(LayoutControl, ASheetWithoutViewportsGetsWhatItLacks)
{
    // An empty sheet gets the overall viewport and, if the switch allows, one on the model, and
    // the last one made is returned. A sheet that already has contents gets only the overall one,
    // and the returned id is null.
    const struct {
        const char* what;
        bool defaultViewport;
        bool withContents;
        std::size_t viewports;
        bool returnsOne;
    } cases[] = {
        {"Empty with a model viewport", true, false, 2, true},
        {"Empty without one", false, false, 1, true},
        {"With contents", true, true, 1, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const CLuString name = each.what;
        CLuLayoutControl::DoNew(io(), database(), &name, false);
        const OdDbObjectId layout = LuLayouts::Find(*database(), name);
        if (each.withContents)
            drawing.addLine({0, 0}, {1, 1}, layout.openAs<OdDbLayout>()->getBlockTableRecordId());
        // A static switch that affects every later call, so it is set back to true right after the
        // single call that needs it.
        CLuLayoutControl::m_createDefaultVP = each.defaultViewport;
        int result = 0;
        const OdDbObjectId made = CLuLayoutControl::FixEmptyLayout(name, database(), true, &result);
        CLuLayoutControl::m_createDefaultVP = true;
        EXPECT_EQ(result, LuResult::kNormal);
        const OdDbObjectIdArray viewports = layout.openAs<OdDbLayout>()->getViewportArray();
        EXPECT_EQ(viewports.size(), each.viewports);
        EXPECT_EQ(bool(made), each.returnsOne);
        if (each.returnsOne) {
            // With both viewports made, the last is the one on the model. With the switch off, the
            // overall viewport is the only one and is itself returned.
            EXPECT_EQ(made, viewports.last());
        }
    }
}

/// A sheet that has neither paper nor anything on it, as another program may leave one.
OdDbObjectId paperlessSheet(OdDbDatabase& database, const char* name, const char* device)
{
    const OdDbObjectId layout = database.createLayout(name);
    const auto sheet = layout.openAs<OdDbLayout>(OdDb::kForWrite);
    OdDbPlotSettings::PageSetup setup = sheet->pageSetup();
    setup.device = device;
    // Without a media name and with both sizes at zero, FixEmptyLayout has to choose the paper.
    // The quarter turn set below is there so that a test can see it being replaced.
    setup.mediaName.clear();
    setup.paperWidth = setup.paperHeight = 0;
    setup.rotation = OdDbPlotSettings::k90degrees;
    sheet->setPageSetup(setup);
    return layout;
}

TEST_F(LayoutControl, ASheetWithoutPaperGetsTheUsualPaperOfTheDrawingsUnitsAndItsExtents)
{
    // MEASUREMENT alone decides between the rows: 1 leads to A3 in millimetres, 0 to ANSI A in
    // inches. The last column converts a length in the row's paper units into millimetres.
    const struct {
        const char* what;
        int measurement;
        const char* media;
        OdDbPlotSettings::PlotPaperUnits units;
        double width;
        double height;
        double toMillimetres;
    } cases[] = {
        {"metric", 1, "ISO_A3_(420.00_x_297.00_MM)", OdDbPlotSettings::kMillimeters, 420, 297, 1},
        {"imperial", 0, "ANSI_A_(11.00_x_8.50_Inches)", OdDbPlotSettings::kInches, 11, 8.5, 25.4},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        database()->set(OdVar::MEASUREMENT, each.measurement);
        // Taken before the new sheet is made. PLIMMAX holds the limits of the current sheet, and
        // repairing a sheet that is not current must not overwrite it.
        const OdGePoint2d currentLimits = database()->get(OdVar::PLIMMAX);
        const OdDbObjectId layout = paperlessSheet(*database(), each.what, "none_device");
        // Units of the other kind, which another program may have left: the drawing's take their place.
        {
            const auto sheet = layout.openAs<OdDbLayout>(OdDb::kForWrite);
            OdDbPlotSettings::PageSetup setup = sheet->pageSetup();
            setup.paperUnits =
                each.units == OdDbPlotSettings::kInches ? OdDbPlotSettings::kMillimeters : OdDbPlotSettings::kInches;
            sheet->setPageSetup(setup);
        }
        const OdDbObjectId made = CLuLayoutControl::FixEmptyLayout(each.what, database(), true, nullptr);

        const auto sheet = layout.openAs<OdDbLayout>();
        const OdDbPlotSettings::PageSetup& setup = sheet->pageSetup();
        EXPECT_EQ(setup.device, "None");
        EXPECT_EQ(setup.mediaName, each.media);
        EXPECT_EQ(setup.paperUnits, each.units);
        // Lying paper: the quarter turn it had is taken back.
        EXPECT_EQ(setup.rotation, OdDbPlotSettings::k0degrees);
        const CLuSheet paper = CLuSheet::Of(*sheet);
        const OdGeVector3d size = paper.paper.maxPoint() - paper.paper.minPoint();
        EXPECT_NEAR(size.x, each.width, 1e-9);
        EXPECT_NEAR(size.y, each.height, 1e-9);
        // The new paper is its limits; those of the current sheet, kept in the drawing, stay.
        EXPECT_TRUE(sheet->sheetSettings().limitsMin.isEqualTo(paper.PaperLimits().first, OdGeTol(1e-9)));
        EXPECT_TRUE(sheet->sheetSettings().limitsMax.isEqualTo(paper.PaperLimits().second, OdGeTol(1e-9)));
        EXPECT_EQ(database()->get(OdVar::PLIMMAX), currentLimits);

        // The extents are those of what is on the sheet: the viewport on the model.
        const auto floating = made.openAs<OdDbViewport>();
        ASSERT_TRUE(floating);
        // The extents run from the viewport's centre minus this half size to the centre plus it,
        // because the viewport is the only thing that counts on an otherwise empty sheet.
        const OdGeVector3d half(floating->width() / 2, floating->height() / 2, 0);
        EXPECT_TRUE(sheet->getEXTMIN().isEqualTo(floating->centerPoint() - half, OdGeTol(1e-9)));
        EXPECT_TRUE(sheet->getEXTMAX().isEqualTo(floating->centerPoint() + half, OdGeTol(1e-9)));
        // The image origin is the lower left corner of the extents with its sign reversed, in
        // millimetres even for an inch sheet. A corner at x = 1 inch would give -25.4.
        const OdGePoint2d imageOrigin(-sheet->getEXTMIN().x * each.toMillimetres,
                                      -sheet->getEXTMIN().y * each.toMillimetres);
        EXPECT_TRUE(setup.paperImageOrigin.isEqualTo(imageOrigin, OdGeTol(1e-9)));
    }
}

TEST_F(LayoutControl, ASheetWithoutPaperThatShowsNothingKeepsItsExtentsAndItsImageAtThePapersCorner)
{
    // Only the overall viewport, which shows the sheet and nothing on it.
    const OdDbObjectId layout = paperlessSheet(*database(), "Bare", "None");
    const OdGePoint3d extentsMin = layout.openAs<OdDbLayout>()->getEXTMIN();
    const OdGePoint3d extentsMax = layout.openAs<OdDbLayout>()->getEXTMAX();
    // Without a viewport on the model there is nothing to measure on the sheet. The extents must
    // then stay as they were read above, and the image origin stays at 0, 0 instead of being
    // derived from them.
    CLuLayoutControl::m_createDefaultVP = false;
    CLuLayoutControl::FixEmptyLayout("Bare", database(), true, nullptr);
    CLuLayoutControl::m_createDefaultVP = true;

    const auto sheet = layout.openAs<OdDbLayout>();
    ASSERT_EQ(sheet->getViewportArray().size(), 1);
    EXPECT_EQ(sheet->getEXTMIN(), extentsMin);
    EXPECT_EQ(sheet->getEXTMAX(), extentsMax);
    EXPECT_TRUE(sheet->pageSetup().paperImageOrigin.isEqualTo(OdGePoint2d(0, 0)));
}

TEST_F(LayoutControl, ASheetWithoutPaperPrintsAllOnItFittedOnlyWhenItHasSomethingOnIt)
{
    // Having contents is not enough: the model has a line too and keeps its display type at 1:1.
    // Only a paper sheet with something on it changes to extents and scale to fit, while the empty
    // one stays with the layout type.
    const struct {
        const char* what;
        bool contents;
        OdDbPlotSettings::PlotType type;
        OdDbPlotSettings::StdScaleType scale;
    } cases[] = {
        {"Model", true, OdDbPlotSettings::kDisplay, OdDbPlotSettings::k1_1},
        {"Empty", false, OdDbPlotSettings::kLayout, OdDbPlotSettings::k1_1},
        {"Drawn on", true, OdDbPlotSettings::kExtents, OdDbPlotSettings::kScaleToFit},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const bool model = std::string(each.what) == "Model";
        const OdDbObjectId layout =
            model ? LuLayouts::Find(*database(), "Model") : paperlessSheet(*database(), each.what, "None");
        {
            const auto sheet = layout.openAs<OdDbLayout>(OdDb::kForWrite);
            OdDbPlotSettings::PageSetup setup = sheet->pageSetup();
            // The model is an existing sheet and may have a paper size, so the size is cleared for
            // all three rows. They then differ only in kind and contents.
            setup.paperWidth = setup.paperHeight = 0;
            setup.type = model ? OdDbPlotSettings::kDisplay : OdDbPlotSettings::kLayout;
            setup.stdScaleType = OdDbPlotSettings::k1_1;
            sheet->setPageSetup(setup);
            if (each.contents)
                drawing.addLine({0, 0}, {1, 1}, sheet->getBlockTableRecordId());
        }
        CLuLayoutControl::FixEmptyLayout(each.what, database(), true, nullptr);
        const OdDbPlotSettings::PageSetup& setup = layout.openAs<OdDbLayout>()->pageSetup();
        EXPECT_EQ(setup.type, each.type);
        EXPECT_EQ(setup.stdScaleType, each.scale);
    }
}

TEST_F(LayoutControl, OnlyASheetGivenItsPaperHereTakesTheDefaultPrintStyleTable)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    preferences.Write("Layouts", "DefaultPrintStyleTable",
                      OdResBuf::newRb(OdResBuf::kRtString, OdString("monochrome.ctb")).get());
    const OdDbObjectId paperless = paperlessSheet(*database(), "Paperless", "None");
    const OdDbObjectId onPaper = paperlessSheet(*database(), "On paper", "None");
    for (const OdDbObjectId layout : {paperless, onPaper}) {
        const auto sheet = layout.openAs<OdDbLayout>(OdDb::kForWrite);
        OdDbPlotSettings::PageSetup setup = sheet->pageSetup();
        // Both sheets start with the same table of their own, so a difference at the end can come
        // only from whether the sheet had paper.
        setup.styleSheet = "own.ctb";
        if (layout == onPaper) {
            setup.paperWidth = 297;
            setup.paperHeight = 210;
        }
        sheet->setPageSetup(setup);
    }
    CLuLayoutControl::FixEmptyLayout("Paperless", database(), true, nullptr);
    CLuLayoutControl::FixEmptyLayout("On paper", database(), true, nullptr);
    // Replaces the stored table name with a null value before the checks, so a failing expectation
    // below cannot leave "monochrome.ctb" set.
    preferences.Write("Layouts", "DefaultPrintStyleTable", nullptr);

    EXPECT_EQ(paperless.openAs<OdDbLayout>()->getCurrentStyleSheet(), "monochrome.ctb");
    EXPECT_EQ(onPaper.openAs<OdDbLayout>()->getCurrentStyleSheet(), "own.ctb");
}

TEST_F(LayoutControl, ASheetWithoutPaperKeepsADeviceOfOursAndTakesTheFirstForAnyOther)
{
    database()->set(OdVar::MEASUREMENT, 1);
    // Device names are matched with their case: "PDF" is kept, while "pdf" is treated as unknown
    // and becomes "None", like the empty name and "Plotter 9". The paper is the same A3 in each
    // row, whatever the device.
    const struct {
        const char* stored;
        const char* device;
    } cases[] = {
        {"", "None"}, {"none_device", "None"}, {"NONE", "None"}, {"Plotter 9", "None"}, {"pdf", "None"}, {"PDF", "PDF"},
    };
    int count = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.stored);
        const CLuString name = QString("Sheet %1").arg(++count);
        const OdDbObjectId layout = paperlessSheet(*database(), name.toUtf8().constData(), each.stored);
        CLuLayoutControl::FixEmptyLayout(name, database(), true, nullptr);
        const OdDbPlotSettings::PageSetup& setup = layout.openAs<OdDbLayout>()->pageSetup();
        EXPECT_EQ(setup.device, each.device);
        EXPECT_EQ(setup.mediaName, "ISO_A3_(420.00_x_297.00_MM)");
    }
}

TEST_F(LayoutControl, ANewSheetsViewportTakesTheModelsUcsAndFreezesTheLayersNewViewportsFreeze)
{
    const OdDbObjectId hidden = drawing.addLayer("Hidden");
    // Marks the layer to be frozen in viewports made from now on, so it has to be set before
    // FixEmptyLayout makes them.
    hidden.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setVPDFLT(true);
    const auto active = database()
                            ->getViewportTableId()
                            .openAs<OdDbViewportTable>()
                            ->getActiveViewportId()
                            .openAs<OdDbViewportTableRecord>(OdDb::kForWrite);
    // Axes that are not of unit length are normalised.
    active->setUcs({1, 2, 0}, OdGeVector3d::kYAxis * 3, -OdGeVector3d::kXAxis);
    // The pointer lives until the end of the test. Without going down to read access here, the
    // record would still be open for writing when FixEmptyLayout needs the UCS from it.
    active->downgradeOpen();

    paperlessSheet(*database(), "Turned", "None");
    const OdDbObjectId made = CLuLayoutControl::FixEmptyLayout("Turned", database(), true, nullptr);
    const auto viewport = made.openAs<OdDbViewport>();
    ASSERT_TRUE(viewport);
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    // The UCS comes back through the three arguments. The Y direction that was stored with length
    // 3 is expected with length 1, so the axes are compared with plain unit vectors.
    viewport->getUcs(origin, xAxis, yAxis);
    EXPECT_TRUE(origin.isEqualTo({1, 2, 0}));
    EXPECT_TRUE(xAxis.isEqualTo(OdGeVector3d::kYAxis));
    EXPECT_TRUE(yAxis.isEqualTo(-OdGeVector3d::kXAxis));
    EXPECT_TRUE(viewport->isLayerFrozenInViewport(hidden));
    // The overall viewport shows the sheet, and freezes nothing.
    const auto overall =
        viewport->database()
            ? LuLayouts::Find(*database(), "Turned").openAs<OdDbLayout>()->overallVportId().openAs<OdDbViewport>()
            : nullptr;
    ASSERT_TRUE(overall);
    EXPECT_FALSE(overall->isLayerFrozenInViewport(hidden));
}

TEST_F(LayoutControl, ASheetsViewportOnTheModelKeepsTheAnnotationScaleThatWasCurrentWhenItWasMade)
{
    database()->set(OdVar::CANNOSCALE, OdString("1:2"));
    const OdDbObjectId layout = paperlessSheet(*database(), "Scaled", "None");
    const OdDbObjectId made = CLuLayoutControl::FixEmptyLayout("Scaled", database(), true, nullptr);
    // Changed only after the viewport was made. The viewport on the model must keep 1:2, which it
    // took when it was created, whereas the overall one reports whatever is current and so gives
    // 1:1.
    database()->set(OdVar::CANNOSCALE, OdString("1:1"));

    const auto floating = made.openAs<OdDbViewport>();
    ASSERT_TRUE(floating);
    ASSERT_TRUE(floating->annotationScale());
    EXPECT_EQ(floating->annotationScale()->getName(), "1:2");
    // The overall viewport has none of its own.
    const auto overall = layout.openAs<OdDbLayout>()->overallVportId().openAs<OdDbViewport>();
    ASSERT_TRUE(overall);
    EXPECT_EQ(overall->annotationScale()->getName(), "1:1");
}

TEST_F(LayoutControl, ASheetKeepsAnActiveViewportThatShowsAViewAndLosesOneThatShowsNone)
{
    const OdDbObjectId layout = paperlessSheet(*database(), "Work", "None");
    const OdDbObjectId floating = CLuLayoutControl::FixEmptyLayout("Work", database(), true, nullptr);
    ASSERT_TRUE(floating);
    layout.openAs<OdDbLayout>(OdDb::kForWrite)->setActiveViewportId(floating);
    // The second run meets a sheet that already has its viewports and an active one with a usable
    // view, and it must leave that choice alone.
    CLuLayoutControl::FixEmptyLayout("Work", database(), true, nullptr);
    EXPECT_EQ(layout.openAs<OdDbLayout>()->activeViewportId(), floating);

    // A view of no size shows nothing.
    {
        const auto viewport = floating.openAs<OdDbViewport>(OdDb::kForWrite);
        viewport->setViewHeight(1e-12);
        // Makes sure that a height of 1e-12 really counts as no view. Otherwise the next run would
        // rightly keep the viewport, and the last check would fail for a misleading reason.
        ASSERT_FALSE(CLuViewportSnapShot::IsViewSettingsValid(viewport.get()));
    }
    // With the active viewport unusable, the sheet falls back to its overall viewport as the
    // active one.
    CLuLayoutControl::FixEmptyLayout("Work", database(), true, nullptr);
    const auto sheet = layout.openAs<OdDbLayout>();
    EXPECT_EQ(sheet->activeViewportId(), sheet->overallVportId());
}

TEST_F(LayoutControl, FixEmptyLayoutLeavesTheResultAloneForAnUnknownNameAndSetsTheModelFlag)
{
    // An arbitrary value that differs from what a successful call writes. Finding it unchanged
    // shows that an unknown name makes the function return before it touches the result.
    int result = 42;
    EXPECT_FALSE(CLuLayoutControl::FixEmptyLayout("Nothing", database(), true, &result));
    EXPECT_EQ(result, 42);

    const OdDbObjectId model = LuLayouts::Find(*database(), "Model");
    OdDbPlotSettings::PageSetup setup = model.openAs<OdDbLayout>()->pageSetup();
    setup.type = OdDbPlotSettings::kLayout;
    // Puts the model into a state it should not have, with the plot type of a sheet and no model
    // flag, so that both corrections can be seen below.
    setup.options &= ~OdDbPlotSettings::kModelType;
    model.openAs<OdDbLayout>(OdDb::kForWrite)->setPageSetup(setup);
    CLuLayoutControl::FixEmptyLayout("Model", database(), true, &result);
    EXPECT_EQ(result, LuResult::kNormal);
    EXPECT_EQ(model.openAs<OdDbLayout>()->plotType(), OdDbPlotSettings::kDisplay);
    EXPECT_TRUE(model.openAs<OdDbLayout>()->pageSetup().options & OdDbPlotSettings::kModelType);
}

} // namespace

namespace {

/// A template with the sheets of a new drawing and these, each holding a line on a layer of its own.
void writeTemplate(const QString& path, std::initializer_list<const char*> sheets)
{
    // The drawing is held by this pointer, because it is needed again at the end to be saved,
    // after the helper object has added the layers and lines.
    const CLuDatabasePtr source = CLuDatabase::Create(OdDb::kMetric);
    TestDrawing other(source);
    for (const char* name : sheets) {
        const OdDbObjectId block = source->createLayout(name).openAs<OdDbLayout>()->getBlockTableRecordId();
        const auto line = makeLine({0, 0}, {10, 10});
        line->setDatabaseDefaults(source.get());
        // A layer for each sheet lets the copy bring in something the receiving drawing lacks. For
        // the sheet B1 the layer is called "Layer of B1".
        line->setLayer(other.addLayer(QString("Layer of %1").arg(name)));
        other.add(line, block);
    }
    source->SaveFile(path);
}

std::size_t entitiesOn(const OdDbDatabase& database, const char* sheet)
{
    // Needs a sheet that exists: the chain opens object after object without checking, so callers
    // name only sheets they expect to be there.
    return LuLayouts::Find(database, sheet)
        .openAs<OdDbLayout>()
        ->getBlockTableRecordId()
        .openAs<OdDbBlockTableRecord>()
        ->entityIds()
        .size();
}

TEST_F(LayoutControl, SheetsFromATemplateArriveWithTheirContentsAndAPrefixWhereTheNameIsTaken)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("sheets.dxf");
    // The receiving drawing already has a sheet A but no B1. With the typed prefix T, A must
    // arrive as "T-A" while B1 keeps its plain name.
    writeTemplate(path, {"A", "B1"});
    recorder().SetRecording(true);
    // Has to be set up before the command runs, because the dialog opens and closes inside
    // DoTemplate and the test gets no turn in between.
    answers.operate<CLuDlgLayoutList>([](CLuDlgLayoutList& list) {
        list.findChild<QListWidget*>("layouts")->selectAll();
        list.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(ask([&] { return CLuLayoutControl::DoTemplate(io(), database()); }, "T", path), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("<Layout from template>"));
    // Selecting everything also takes the sheets that the template has as a new drawing, so other
    // names may turn up and only these three are required.
    EXPECT_THAT(names(), IsSupersetOf({"A", "T-A", "B1"}));
    for (const char* name : {"T-A", "B1"}) {
        const auto contents = LuLayouts::Find(*database(), name)
                                  .openAs<OdDbLayout>()
                                  ->getBlockTableRecordId()
                                  .openAs<OdDbBlockTableRecord>();
        ASSERT_TRUE(contents) << name;
        bool hasLine = false;
        // Looks for a line instead of counting entities, so viewports or other things on the sheet
        // do not disturb the check.
        for (const OdDbObjectId id : contents->entityIds())
            hasLine = hasLine || id.openAs<OdDbLine>();
        EXPECT_TRUE(hasLine) << name;
    }
    const auto records = this->records();
    ASSERT_GE(records.size(), 2);
    // The first record holds the command, the prefix, the path and the sheet's name in the
    // template, so A stands there and not "T-A".
    EXPECT_EQ(records.front(), (std::vector<std::string>{"Layout from template", "T", path.toStdString(), "A"}));
}

TEST_F(LayoutControl, ASheetWhosePrefixedNameIsTakenAsWellIsNamedAndTheOthersAreCopied)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("sheets.dxf");
    writeTemplate(path, {"A", "B1"});
    // Takes the fallback name in advance. A is in use already, so the sheet A from the template
    // has neither its own name nor the prefixed one left.
    database()->createLayout("T-A");
    answers.operate<CLuDlgLayoutList>([](CLuDlgLayoutList& list) {
        list.findChild<QListWidget*>("layouts")->selectAll();
        list.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // One sheet that cannot be copied makes the whole result an error, yet the others still
    // arrive, as the line found on B1 below shows. A caller must not read the error as nothing
    // having changed.
    EXPECT_EQ(ask([&] { return CLuLayoutControl::DoTemplate(io(), database()); }, "T", path), LuResult::kError);
    EXPECT_THAT(answers.messages().last().toStdString(), HasSubstr("These sheets could not be copied: A"));
    EXPECT_EQ(entitiesOn(*database(), "T-A"), 0) << "the sheet that had the name keeps what it had";
    EXPECT_EQ(entitiesOn(*database(), "B1"), 1);
}

TEST_F(LayoutControl, ACancelledSheetListCopiesAndRecordsNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("sheets.dxf");
    writeTemplate(path, {"B1"});
    recorder().SetRecording(true);
    answers.operate<CLuDlgLayoutList>([](CLuDlgLayoutList& list) {
        list.findChild<QListWidget*>("layouts")->selectAll();
        // All sheets are selected before the dialog is dismissed, so it is the cancel that stops
        // the copying and not an empty selection.
        list.reject();
    });
    EXPECT_EQ(ask([&] { return CLuLayoutControl::DoTemplate(io(), database()); }, "T", path), LuResult::kCancel);
    EXPECT_THAT(names(), ElementsAre("A"));
    EXPECT_THAT(records(), IsEmpty());
}

TEST_F(LayoutControl, ATemplateThatCannotBeReadIsToldAndNothingIsCopied)
{
    QTemporaryDir folder;
    // The folder exists but this file was never written. No answer for the sheet list is prepared
    // either, because the command is expected to stop at reading the file, before there is
    // anything to list.
    const QString path = folder.filePath("missing.dxf");
    EXPECT_EQ(ask([&] { return CLuLayoutControl::DoTemplate(io(), database()); }, "T", path), LuResult::kError);
    EXPECT_THAT(answers.messages().last().toStdString(), HasSubstr("cannot be read"));
    EXPECT_THAT(names(), ElementsAre("A"));
}

} // namespace
