/*
 * Sets system variables as a user would and checks the result code, the value shown and the text
 * in the command history. Most tests run SetVariable inside a command with scripted answers;
 * others type whole commands, or call the formatters and mappings directly. Objects of
 * CLuSetVarBase share callbacks in the SDK's dictionaries, which the first object installs and the
 * last one removes, so the fixture holds one object to keep them in place. The tests at the end
 * list variables page by page, with the test itself standing in for the application window.
 */
#include "core/logs/LuCommandLog.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuDeviceReactor.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/workbench/WorkbenchTest.h"
#include "sysvars/LuSetVarBase.h"
#include "sysvars/LuVariableEntry.h"
#include "sysvars/LuVariableNames.h"
#include "sysvars/validators/LuSetVarValidator.h"
#include "sysvars/validators/LuValidatorTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class SetVariable : public WorkbenchTest {
protected:
    // Each step answers one prompt. Without steps the call suits variables that are just reported,
    // since nothing is there to answer a prompt.
    int set(const CLuString& name, const std::vector<UserStep>& steps = {})
    {
        CLuCommandContext context(document);
        return runAsCommand([&] { return variables.SetVariable(name, &context, io()); }, steps);
    }

    // Reads the value back from the drawing and formats it, so a check covers what was stored and
    // not what the prompt echoed.
    std::string shown(const CLuString& name) const
    {
        return CLuSetVarBase::AutoFormat(database(), database()->getSysVar(name)).toStdString();
    }

    static void makeAnnotative(OdDbObjectId id)
    {
        const OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
    }

    // Its lifetime keeps the callbacks installed for the test. Another such object may come and go
    // meanwhile without removing them.
    CLuSetVarBase variables;
};

TEST_F(SetVariable, EveryRuleNamesAVariableOfItsType)
{
    QStringList names;
    // A row holds several names in one text, parted by spaces, that share a rule and a value type.
    for (const LuValidatorRow& row : luValidatorTable()) {
        for (const QString& name : QString(row.names).split(' ')) {
            names << name;
            const OdVariableInfo* variable = odFindVariable(name);
            ASSERT_NE(variable, nullptr) << name.toStdString();
            // The names in the table must be written in look-up form, because that is the form
            // passed to the validator.
            EXPECT_EQ(LuVariableNames::lookupForm(variable->name), name);
            const bool isNumber = row.valueType == OdResBuf::kRtDouble || row.valueType == OdResBuf::kDxfBool;
            // Only rows for doubles and booleans have their type compared with the stored value,
            // and ANGBASE is exempt from that.
            if (isNumber && name != "ANGBASE") {
                EXPECT_EQ(database()->getSysVar(name)->restype(), row.valueType) << name.toStdString();
            }
        }
    }
    // 815 names with 794 different ones means 21 repetitions, so a name can be listed more than
    // once. Both numbers must be updated when the table changes.
    EXPECT_EQ(names.size(), 815);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 794);
}

TEST_F(SetVariable, EveryVariableIsListedPassesItsRuleAndTakesItsOwnValue)
{
    type("SETVAR", "?", "");
    const std::string listing = history();

    for (const OdVariableInfo& variable : odVariables()) {
        SCOPED_TRACE(variable.name.toStdString());
        // The line break before and the space after the name keep a longer name that contains it
        // from counting as a match.
        EXPECT_NE(listing.find('\n' + variable.name.toStdString() + ' '), std::string::npos);

        const LuVariableEntry entry = LuVariableEntry::find(variable.name);
        // The value is read twice because convert changes its buffer in place. The first copy
        // stays in stored form for writing and comparing.
        const OdResBufPtr before = entry.read(database());
        const OdResBufPtr value = entry.read(database());
        entry.convert(database(), value, OdSysVarInfo::kToShown);
        const bool empty = value->restype() == OdResBuf::kRtString && value->getString().isEmpty();
        EXPECT_TRUE(
            CLuSetVarValidator::GetValidator()->IsValid(LuVariableNames::lookupForm(variable.name), value, database()));

        // A read-only variable is reported without a prompt, so it gets no answer and the write
        // checks are skipped.
        if (variable.details.readOnly) {
            EXPECT_EQ(set(variable.name), LuResult::kNormal);
            continue;
        }
        EXPECT_NO_THROW(database()->setSysVar(variable.name, before));
        // A blank answer keeps the value. Where the value shown is an empty text, kKeyword is
        // accepted too.
        EXPECT_THAT(set(variable.name, {""}),
                    testing::AnyOf(LuResult::kNormal, empty ? LuResult::kKeyword : LuResult::kNormal));
        EXPECT_TRUE(OdResBuf::equalChains(entry.read(database()), before));
    }
}

TEST_F(SetVariable, StoresTheAnswerOrKeepsTheValue)
{
    drawing.addLayer("Walls");
    // The rows run in order on one drawing, and some depend on earlier ones: ORTHOMODE answers
    // blank and stays "ON" because the row before set it. Several answers in a row mean that the
    // first ones are refused and asked again: for CETRANSPARENCY, 91 and -1 are refused and 90 is
    // stored. A kError row shows the value that was there before.
    const struct {
        const char* name;
        std::vector<UserStep> answers;
        int result;
        const char* value;
        const char* said = "";
    } cases[] = {
        {"ORTHOMODE", {"^C"}, LuResult::kCancel, "OFF", "Enter new value for ORTHOMODE [ON/OFf] <OFf>"},
        {"ORTHOMODE", {"on"}, LuResult::kNormal, "ON"},
        {"ORTHOMODE", {""}, LuResult::kNormal, "ON"},
        {"ORTHOMODE", {"of"}, LuResult::kNormal, "OFF"},
        {"SDI", {"1"}, LuResult::kNormal, "ON"},
        {"mtmode", {"4", "3"}, LuResult::kNormal, "3", "between 0 and 3"},
        {"LTSCALE", {"0", "2"}, LuResult::kNormal, "2.0000", "greater than zero"},
        {"HPLAYER", {"walls"}, LuResult::kNormal, "Walls", "<Active layer>"},
        {"HPLAYER", {"Roof"}, LuResult::kError, "Walls"},
        {"HPLAYER", {"."}, LuResult::kNormal, "."},
        {"HPCOLOR", {"red"}, LuResult::kNormal, "1", "<Active color>"},
        {"HPBACKGROUNDCOLOR", {"bylayer"}, LuResult::kError, "NONE"},
        {"CLAYER", {"Walls"}, LuResult::kNormal, "Walls"},
        {"CECOLOR", {"reddish"}, LuResult::kError, "BYLAYER"},
        {"UOSNAP", {"5", "0"}, LuResult::kNormal, "0", "\nRequires an integer between 0 and 1."},
        {"UOSNAP", {"1"}, LuResult::kNormal, "1"},
        {"CETRANSPARENCY", {"91", "-1", "90"}, LuResult::kNormal, "90", "between 0 and 90 or ByLayer/ByBlock."},
        {"CETRANSPARENCY", {"0"}, LuResult::kNormal, "0"},
        {"CETRANSPARENCY", {"byblock"}, LuResult::kNormal, "ByBlock"},
        {"VSHALOGAP", {"200"}, LuResult::kNormal, "200"},
        {"HPTRANSPARENCY", {"95", "l"}, LuResult::kNormal, "ByLayer"},
        {"HPTRANSPARENCY", {"byblock"}, LuResult::kNormal, "ByBlock"},
        {"HPBACKGROUNDCOLOR", {"None"}, LuResult::kNormal, "NONE"},
        {"PROJECTNAME", {"none"}, LuResult::kNormal, "none"},
        {"DIMSCALE", {"-1", "3"}, LuResult::kNormal, "3.0000", "<1.0000>: -1\n"},
        {"MTEXTED", {"vi"}, LuResult::kNormal, "vi"},
        {"MTEXTED", {"."}, LuResult::kNormal, "Internal"},
        {"DIMCLRD", {"7"}, LuResult::kNormal, "7"},
        {"DIMBLK", {"open90"}, LuResult::kNormal, "Open90", "or . for default <\"\">"},
        {"UCSBASE", {"."}, LuResult::kNormal, "", "or . for World <\"*WORLD*\">"},
        {"IMAGEFRAME", {"-3"}, LuResult::kNormal, "0"},
        {"SPLINESEGS", {"0", "-4"}, LuResult::kNormal, "-4"},
        {"OLEFRAME", {"-7"}, LuResult::kNormal, "-7"},
        {"LIMMAX", {"10,20,5"}, LuResult::kNormal, "10.0000,20.0000"},
        {"ANGBASE", {"30"}, LuResult::kNormal, "30"},
    };
    for (const auto& [name, answers, result, value, said] : cases) {
        SCOPED_TRACE(name);
        // Remembers where the history ended, so that a text left by an earlier row cannot satisfy
        // this one.
        const size_t earlier = history().size();
        EXPECT_EQ(set(name, answers), result);
        EXPECT_EQ(shown(name), value);
        // The added line break lets an expected text that begins with one match at the very start
        // of the new part. Rows without an expected text pass, as an empty text is found anywhere.
        EXPECT_THAT('\n' + history().substr(earlier), HasSubstr(said));
    }
    // The current layer is stored as an id, so this checks the reference itself besides the name
    // shown in the table.
    EXPECT_EQ(database()->get(OdVar::CLAYER), database()->findRecord(OdDb::Table::Layer, "Walls"));
}

TEST_F(SetVariable, AnImageFrameChangeRegeneratesThePicture)
{
    struct : CLuDeviceReactor {
        void RegenStarted() override { ++count; }
        int count = 0;
    } regens;
    CLuViewManager& views = *document->GetViewManager();
    views.AddReactor(&regens);
    set("IMAGEFRAME", {"2"});
    set("IMAGEFRAME", {"^C"});
    // The reactor is a local object and has to be taken off before it goes out of scope. The count
    // of 1 comes from the answer 2; the cancelled prompt adds none.
    views.RemoveReactor(&regens);
    EXPECT_EQ(regens.count, 1);
}

TEST_F(SetVariable, AFullStopClearsWhatItIsOfferedFor)
{
    type("DIMPOST", "mm", "DIMLTYPE", "Continuous", "DIMLDRBLK", "Dot");
    // Makes sure that there is something to clear, or the empty results below would prove nothing.
    ASSERT_EQ(shown("DIMPOST"), "mm");
    ASSERT_TRUE(database()->get(OdVar::DIMLTYPE));
    ASSERT_TRUE(database()->get(OdVar::DIMLDRBLK));

    type("DIMPOST", ".", "DIMLTYPE", ".", "DIMLDRBLK", ".");
    EXPECT_THAT(history(), HasSubstr("Enter new value for DIMPOST [. for none] <mm>"));
    EXPECT_EQ(shown("DIMPOST"), "");
    // For a line type or a block, clearing means a null id, whereas DIMPOST becomes an empty text.
    EXPECT_FALSE(database()->get(OdVar::DIMLTYPE));
    EXPECT_FALSE(database()->get(OdVar::DIMLDRBLK));

    // Here the full stop is the stored text itself. A blank answer must keep it and not take it
    // for a request to clear.
    database()->set(OdVar::HYPERLINKBASE, ".");
    type("HYPERLINKBASE", "");
    EXPECT_EQ(shown("HYPERLINKBASE"), ".");
}

TEST_F(SetVariable, ShowsAFullCircleInTheAngularUnitsOfTheDrawing)
{
    database()->set(OdVar::AUPREC, 2);
    // The index is the value of AUNITS: degrees, degrees with minutes and seconds, grads, radians
    // and surveyor's units. A full circle ends where it began, at east, hence "N 90d E". Value 5
    // lies beyond these units and gives an empty text.
    const char* const texts[] = {"360", "360d", "400g", "6.28r", "N 90d E", ""};
    for (int units = 0; units < std::ssize(texts); ++units) {
        database()->set(OdVar::AUNITS, units);
        EXPECT_EQ(CLuSetVarBase::RadiansToDegree(kTwoPi, database()).toStdString(), texts[units]);
    }
}

TEST_F(SetVariable, ShowsRealsAreasAndAnglesInTheirOwnForms)
{
    database()->set(OdVar::LUNITS, 4);
    database()->set(OdVar::UNITMODE, 1);
    // Wraps a number in a buffer of the given type, so that one line can call whichever formatter
    // is passed in.
    const auto format = [&](auto function, int type, double number) {
        return function(database(), OdResBuf::newRb(type, number)).toStdString();
    };
    // A real is shown as a distance in the spaced form whatever the unit mode; a point follows the unit mode.
    EXPECT_EQ(format(CLuSetVarBase::AutoFormat, OdResBuf::kRtDouble, 18.5), "1'-6 1/2\"");
    // The same 18.5 inches that were written with a space as a real take the unit mode's form
    // here, with a dash before the fraction.
    const OdResBufPtr point = OdResBuf::newRb(OdResBuf::kRtPoint2d);
    point->setPoint2d({18.5, 0});
    EXPECT_EQ(CLuSetVarBase::AutoFormat(database(), point).toStdString(), "1'6-1/2\",0\"");

    // Goes from architectural to decimal units with one decimal, so 288 is written as "288.0" and
    // a right angle in degrees as "90d".
    database()->set(OdVar::LUNITS, 2);
    database()->set(OdVar::LUPREC, 1);
    database()->set(OdVar::AUNITS, 1);
    EXPECT_EQ(format(CLuSetVarBase::FormatArea, OdResBuf::kRtDouble, 288), "288.0");
    // The area and angle formatters handle doubles; an integer buffer gives an empty text.
    EXPECT_EQ(CLuSetVarBase::FormatArea(database(), OdResBuf::newRb(OdResBuf::kRtInt16, 288)), "");
    EXPECT_EQ(format(CLuSetVarBase::FormatAngle, OdResBuf::kRtDouble, kHalfPi), "90d");
    EXPECT_EQ(CLuSetVarBase::FormatAngle(database(), OdResBuf::newRb(OdResBuf::kRtInt16, 2)), "");

    // LASTANGLE holds a double like many lengths. The "0d" shows that the report used the angle
    // formatter installed for this name.
    EXPECT_EQ(set("LASTANGLE"), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("LASTANGLE = 0d (read only)\n"));
}

TEST_F(SetVariable, ReportsUnknownAndReadOnlyVariables)
{
    // With architectural units an area is given twice: 288 square inches divided by 144 make 2
    // square feet, each with the two decimals of LUPREC.
    database()->set(OdVar::AREA, 288);
    database()->set(OdVar::LUNITS, 4);
    database()->set(OdVar::LUPREC, 2);
    EXPECT_EQ(set("AREA"), LuResult::kNormal);
    EXPECT_EQ(set("cannoscalevalue"), LuResult::kNormal);
    EXPECT_EQ(set("NOSUCH"), LuResult::kKeyword);

    EXPECT_THAT(history(), HasSubstr("AREA = 288.00 square in. (2.00 square ft.) (read only)\n"));
    EXPECT_THAT(history(), HasSubstr("cannoscalevalue = 1.00000000 (read only)\n"));
    EXPECT_THAT(history(), HasSubstr("Unknown variable name. Type SETVAR ? for a list of variables.\n"));
    // The last name is kept in capitals although it was typed and reported in small letters. The
    // unknown name that followed did not replace it.
    EXPECT_EQ(CLuSetVarBase::s_LastVarName, "CANNOSCALEVALUE");
}

TEST_F(SetVariable, RefusesWhatTheDrawingRefusesAndOnlyShowsAList)
{
    EXPECT_EQ(set("CANNOSCALE", {"bogus"}), LuResult::kError);
    EXPECT_EQ(shown("CANNOSCALE"), "1:1");
    EXPECT_THAT(history(), Not(HasSubstr("failed")));

    // A variable whose value is a list of several items cannot be set by one answer.
    const OdSysVarInfoPtr list = odNew<OdSysVarInfo>();
    // Returns a chain of two buffers, 3 and then 4. The report shows the first and marks the
    // variable read-only.
    list->getFn = [](const OdDbDatabase*) {
        OdResBufPtr first = OdResBuf::newRb(OdResBuf::kRtInt16, 3);
        first->setNext(OdResBuf::newRb(OdResBuf::kRtInt16, 4));
        return first;
    };
    // Fails the test if called, so the answer "5" must not reach the variable.
    list->setFn = [](OdDbDatabase*, const OdResBuf*) { ADD_FAILURE(); };
    LuVariableEntry::accessDictionary()->putAt("LISTED", list);
    EXPECT_EQ(set("LISTED", {"5"}), LuResult::kNormal);
    // The dictionary is shared beyond this test, so the extra entry has to be taken out again.
    LuVariableEntry::accessDictionary()->remove("LISTED");
    EXPECT_THAT(history(), HasSubstr("LISTED = 3 (read only)\n"));
}

TEST_F(SetVariable, ExplainsWhatAnnotativeObjectsForbid)
{
    // The rule depends on the current dimension style. Once it is annotative, a scale of 2.5 is
    // refused with a reason and 0 is still accepted.
    makeAnnotative(database()->get(OdVar::DIMSTYLE));
    EXPECT_EQ(set("DIMSCALE", {"2.5"}), LuResult::kError);
    EXPECT_THAT(history(), HasSubstr("DimensionStyle is annotative."));
    EXPECT_EQ(set("DIMSCALE", {"0"}), LuResult::kNormal);

    // An annotative block exists in the drawing and can be found, so the refusal comes from its
    // being annotative and not from an unknown name.
    makeAnnotative(drawing.addBlock("Tick"));
    EXPECT_EQ(set("DIMBLK", {"Tick"}), LuResult::kError);
    EXPECT_THAT(history(), HasSubstr("Block cannot be annotative."));
}

TEST_F(SetVariable, AsksForNoLimitsOnASheet)
{
    type("LAYOUT", "New", "Plan");
    // No answer is scripted: on a sheet the limits are reported as read-only, with the reason on
    // the next line, and no prompt follows.
    EXPECT_EQ(set("LIMMIN"), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("(read only)\nCannot set LIMMIN when paper margins or background are displayed."));
}

TEST_F(SetVariable, AMovedCoordinateSystemMovesNeitherAKeptPointNorASpacing)
{
    database()->set(OdVar::INSBASE, {1, 2, 3});
    {
        // The inner scope releases the viewport before the commands run, so that they do not meet
        // it open for write.
        const OdDbObjectPtr viewport = database()->activeViewportId().openObject(OdDb::kForWrite);
        viewport->queryX<OdAbstractViewPE>()->setUcs(viewport,
                                                     {{100, 100, 0}, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis});
    }
    type("INSBASE", "", "SNAPUNIT", "2,3");
    // The stored point is in world coordinates and the prompt shows it from the moved origin: 1 -
    // 100 = -99 and 2 - 100 = -98, with 3 unchanged. The blank answer must leave the stored 1,2,3
    // as it was.
    EXPECT_THAT(history(), HasSubstr("Enter new value for INSBASE <(-99.0000,-98.0000,3.0000)>: \n"));
    EXPECT_EQ(shown("INSBASE"), "1.0000,2.0000,3.0000");
    // A spacing is a pair of distances and not a place, so the origin is not added to it.
    EXPECT_EQ(shown("SNAPUNIT"), "2.0000,3.0000");
    // A viewport keeps its snap base in the user's coordinates, as they were typed.
    type("SNAPBASE", "5,5");
    EXPECT_EQ(shown("SNAPBASE"), "5.0000,5.0000");
}

TEST_F(SetVariable, ShowsTextFromTheDrawingLiterally)
{
    // The text holds markup, an entity and a placeholder. It would come out changed if the history
    // treated it as rich text or filled in its %1.
    database()->set(OdVar::PROJECTNAME, "<b>R&amp;D %1</b>");
    type("SETVAR", "?", "projectname", "PROJECTNAME", "");
    EXPECT_THAT(history(), HasSubstr("PROJECTNAME        \"<b>R&amp;D %1</b>\"\n"));
    EXPECT_THAT(history(), HasSubstr("<<b>R&amp;D %1</b>>: "));
}

TEST_F(SetVariable, RecordsOnlyChangesOfTheRecordedVariables)
{
    CLuActionRecorder& recorder = *document->GetActionRecorder();
    recorder.SetRecording(true);
    // Of these four, one action is recorded. The blank answer to DIMFIT changes nothing, PDMODE is
    // not among the recorded variables, and the full stop for DIMDSEP adds no action either.
    type("DIMFIT", "", "PDMODE", "3", "DIMDSEP", ".", "DIMFIT", "1");

    // Stops the test here if the count is wrong, since the next lines index the first action.
    ASSERT_EQ(recorder.GetActions().size(), 1u);
    EXPECT_EQ(recorder.GetActions()[0].kind, LuActionKind::kSetVariable);
    EXPECT_TRUE(recorder.GetActions()[0].items ==
                (std::vector<CLuCustomActionData>{CLuString("DIMFIT"), std::int16_t{1}}));
}

// Seven settings leave five actions. "SITE.CUS" differs from the value before it in case alone and
// is not recorded again, and PROJECTNAME is not a recorded variable.
TEST_F(SetVariable, RecordsTheNewSeparatorCodeTheDictionaryAndThePointAsPassed)
{
    CLuActionRecorder& recorder = *document->GetActionRecorder();
    recorder.SetRecording(true);
    set("DIMDSEP", {","});
    set("DCTCUST", {"site.cus"});
    set("DCTCUST", {"SITE.CUS"});
    set("lastpoint", {"1,2,3"});
    set("PROJECTNAME", {"Site"});
    set("FONTMAP", {"site.fmp"});
    set("DCTMAIN", {"enu"});

    using Items = std::vector<CLuCustomActionData>;
    std::vector<Items> recorded;
    for (const CLuActionRecorder::Action& action : recorder.GetActions())
        recorded.push_back(action.items);
    // The separator is recorded as the code of its character and the point as a point, not as
    // typed text. A name keeps the case it was given in, as "lastpoint" shows.
    EXPECT_TRUE(recorded == (std::vector<Items>{{CLuString("DIMDSEP"), std::int16_t{','}},
                                                {CLuString("DCTCUST"), CLuString("site.cus")},
                                                {CLuString("lastpoint"), OdGePoint3d(1, 2, 3)},
                                                {CLuString("FONTMAP"), CLuString("site.fmp")},
                                                {CLuString("DCTMAIN"), CLuString("enu")}}));
}

TEST_F(SetVariable, ADimensionColourTakenAsShownKeepsItsTrueColour)
{
    OdCmColor rgb;
    rgb.setRGB(10, 20, 30);
    database()->setSysVar("DIMCLRD", OdResBuf::newRb(OdResBuf::kRtColor, rgb));
    // The prompt can show just a colour index, so a true colour appears there as the nearest one.
    const std::string nearest = std::to_string(rgb.colorIndex());

    // Taking the value as shown must not write that index back, or the colour 10,20,30 would be
    // lost. An index that is typed, as below, does replace it.
    EXPECT_EQ(set("DIMCLRD", {""}), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("<" + nearest + ">"));
    EXPECT_TRUE(database()->getSysVar("DIMCLRD")->getColor() == rgb);

    EXPECT_EQ(set("DIMCLRD", {"3"}), LuResult::kNormal);
    EXPECT_TRUE(database()->getSysVar("DIMCLRD")->getColor() == OdCmColor::fromIndex(3));
}

TEST_F(SetVariable, MappingsTurnOnlyTheTwoWaysTheyKnow)
{
    using Mapping = void (*)(OdDbDatabase*, OdResBuf*, int);
    const OdDbObjectId continuous = database()->findRecord(OdDb::Table::Linetype, "Continuous");
    // Each row pairs the stored form of a value with its shown form. The second row covers a null
    // line type id, which is shown as an empty text and has to turn back into a null id.
    const struct {
        Mapping mapping;
        OdResBufPtr stored;
        OdResBufPtr shown;
    } cases[] = {
        {CLuSetVarBase::MapDimLinetypeTypeToString, OdResBuf::newRb(OdResBuf::kDxfSoftPointerId, continuous),
         OdResBuf::newRb(OdResBuf::kRtString, "Continuous")},
        {CLuSetVarBase::MapDimLinetypeTypeToString, OdResBuf::newRb(OdResBuf::kDxfSoftPointerId, OdDbObjectId()),
         OdResBuf::newRb(OdResBuf::kRtString, "")},
        {CLuSetVarBase::MapDimCmColorTypeToInt, OdResBuf::newRb(OdResBuf::kRtColor, OdCmColor::fromIndex(7)),
         OdResBuf::newRb(OdResBuf::kRtInt16, 7)},
    };
    for (const auto& [mapping, stored, shown] : cases) {
        // Works on a copy, because the mappings change the buffer in place and the row is needed
        // for comparison.
        const OdResBufPtr value = OdResBuf::newRb();
        value->copyFrom(stored);
        // 2 is neither of the two directions. It is tried on the stored form and again on the
        // shown form, and both must stay as they are.
        mapping(database(), value, 2);
        EXPECT_TRUE(OdResBuf::equalChains(value, stored));
        mapping(database(), value, OdSysVarInfo::kToShown);
        EXPECT_TRUE(OdResBuf::equalChains(value, shown));
        mapping(database(), value, 2);
        EXPECT_TRUE(OdResBuf::equalChains(value, shown));
        // Completes the round trip, so the shown form has to carry enough to restore the stored
        // one.
        mapping(database(), value, OdSysVarInfo::kToStored);
        EXPECT_TRUE(OdResBuf::equalChains(value, stored));
    }
}

TEST_F(SetVariable, KeepsTheVariablesWhenItsCallbacksAreRemovedAndInstallsThemAgain)
{
    CLuSetVarBase::UpdateDictionary(false);
    // Removing the callbacks leaves the variable's own entry in place with its mapping function
    // empty. The presentation entries disappear altogether.
    ASSERT_TRUE(LuVariableEntry::find("DIMLTYPE").access);
    EXPECT_FALSE(LuVariableEntry::find("DIMLTYPE").access->mapTypeFn);
    EXPECT_EQ(LuVariableEntry::presentationDictionary()->numEntries(), 0);

    CLuSetVarBase::UpdateDictionary(true);
    EXPECT_EQ(LuVariableEntry::presentationDictionary()->numEntries(), 29);
    // Shows that the mapping works again after the second installation: the name typed in small
    // letters becomes the id of the line type.
    EXPECT_EQ(set("DIMLTYPE", {"continuous"}), LuResult::kNormal);
    EXPECT_EQ(database()->get(OdVar::DIMLTYPE), database()->findRecord(OdDb::Table::Linetype, "Continuous"));
}

/// The prompts, formats and mappings are in the SDK's dictionaries.
bool callbacksInstalled()
{
    const OdRxDictionaryPtr presentations = LuVariableEntry::presentationDictionary();
    const OdSetVarInfoPtr lastAngle = presentations->getAt("LASTANGLE");
    // Looks at one sample of each kind: the number of entries, a formatter and a mapping. The
    // entry is tested for null before its formatter is read. The 29 must follow any added or
    // dropped presentation entry.
    return presentations->numEntries() == 29 && lastAngle && lastAngle->formatFn &&
           LuVariableEntry::find("DIMCLRD").access->mapTypeFn;
}

TEST_F(SetVariable, KeepsItsCallbacksWhileAnotherOfItsObjectsGoes)
{
    // The optional lets the test end the object's life at a chosen point while the fixture's own
    // object goes on.
    std::optional<CLuSetVarBase> second(std::in_place);
    second.reset();

    EXPECT_TRUE(callbacksInstalled());
    EXPECT_EQ(set("DIMCLRD", {"5"}), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("DIMCLRD"));
}

// A plain test without the fixture, whose member would keep the callbacks installed and hide the
// removal by the last object.
TEST(SetVariableObjects, TheFirstInstallsTheCallbacksAndTheLastRemovesThem)
{
    std::optional<CLuSetVarBase> first(std::in_place);
    std::optional<CLuSetVarBase> second(std::in_place);
    EXPECT_TRUE(callbacksInstalled());
    first.reset();
    EXPECT_TRUE(callbacksInstalled());
    second.reset();
    EXPECT_FALSE(callbacksInstalled());
}

TEST_F(SetVariable, WritesNothingUncheckedWithoutTheRegistry)
{
    CLuSetVarValidator::DestroyValidator();
    // Without the validator an answer ends in kError instead of being stored unchecked.
    EXPECT_EQ(set("PDMODE", {"5"}), LuResult::kError);
    EXPECT_EQ(set("UOSNAP", {"5"}), LuResult::kError);
}

TEST_F(SetVariable, OnlyAnAllowedValueReachesTheSavedFile)
{
    // The blank answer to the second SETVAR takes the last name again, so 5 is meant for PDMODE.
    // It is refused, and 35 stays.
    type("SETVAR", "PDMODE", "35", "SETVAR", "", "5");
    EXPECT_THAT(history(), HasSubstr("PDMODE is unchanged. It takes 0 to 4, 32 to 36, 64 to 68 or 96 to 100."));

    const QTemporaryDir folder;
    database()->SaveFile(folder.filePath("points.dxf"));
    // Reads the file back as a new drawing, so the check covers what was written and not what is
    // in memory.
    EXPECT_EQ(CLuDatabase::LoadFile(folder.filePath("points.dxf"))->get(OdVar::PDMODE), 35);

    // Undoing the change to 2 returns to 35, which shows that the setting is one step for undo.
    type("pdmode", "2", "U");
    EXPECT_EQ(database()->get(OdVar::PDMODE), 35);
}

// The three reports differ just in when they are made: before the log is switched on, while it is
// on, and after it is switched off. The saved log may hold the middle one alone.
TEST_F(SetVariable, TheLogTakesWhatIsSaidBetweenSwitchingItOnAndOff)
{
    set("AREA");
    set("LOGFILEMODE", {"1"});
    set("DWGNAME");
    set("LOGFILEMODE", {"0"});
    set("LOGINNAME");

    const QTemporaryDir folder;
    QFile log(folder.filePath("commands.log"));
    SaveHistory(document, log.fileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_THAT(log.readAll().toStdString(),
                testing::AllOf(HasSubstr("DWGNAME"), Not(HasSubstr("AREA")), Not(HasSubstr("LOGINNAME"))));
}

/// With a window whose history shows ten lines.
class VariableListing : public WorkbenchTest, private CLuApplicationFrame {
protected:
    // Registers the test object itself as the main window, which lets the listing ask it for the
    // number of visible lines.
    VariableListing() { GetLuSystemServices()->SetMainFrame(this); }
    // Takes the pointer back, so that the system services do not keep one to a destroyed object.
    ~VariableListing() override { GetLuSystemServices()->SetMainFrame(nullptr); }

    // Picks the lines of the history that begin with "DIM", which leaves out prompts and pause
    // messages and makes the size the number of variables listed.
    QStringList listed() const
    {
        return QString::fromStdString(history()).split('\n').filter(QRegularExpression("^DIM"));
    }

    // Starts as false, so that a true value after a listing shows that the listing opened the
    // history.
    bool historyShown = false;

private:
    QWidget* GetMainWindow() const override { return nullptr; }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return historyShown; }
    void ShowHistory(bool show) override { historyShown = show; }
    // This number is the length of a page in the listing tests.
    int GetVisibleHistoryLines() const override { return 10; }
    // Any status message during a listing fails the test.
    void SetStatusMessage(const CLuString&) override { ADD_FAILURE(); }
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }
};

TEST_F(VariableListing, GoesPageByPageUntilEscape)
{
    const CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    // Runs as a step of the script, while the command is waiting at its pause, because object snap
    // is suppressed just for that time.
    const auto atFirstPause = [&] {
        EXPECT_EQ(prompt(), "Press ENTER to continue...");
        EXPECT_EQ(listed().size(), 10);
        EXPECT_TRUE(points.GetSuppressedAids() & CLuInputPointManager::kObjectSnap);
    };
    // The A key comes before the check and must not turn the page, so 10 lines are still listed.
    // Return and Space each add a page, which makes 30, and Escape ends the listing there.
    type("SETVAR", "?", "dim*", key(Qt::Key_A), atFirstPause, key(Qt::Key_Return), key(Qt::Key_Space),
         key(Qt::Key_Escape));

    EXPECT_TRUE(historyShown);
    EXPECT_EQ(listed().size(), 30);
    EXPECT_EQ(listed().first(), "DIMADEC            0");
    EXPECT_TRUE(std::ranges::is_sorted(listed()));
    // The aids must be back after Escape too, or object snap would stay off for the next command.
    EXPECT_EQ(points.GetSuppressedAids(), 0);
}

TEST_F(VariableListing, DynamicInputStaysHiddenWhileAPageWaitsWhenItIsOn)
{
    const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(document.get());
    ASSERT_NE(tracker, nullptr);
    std::vector<bool> hidden;
    // Notes the tracker's answer at the moment the step runs, so the order of the entries follows
    // the order of the steps.
    const auto look = [&] { hidden.push_back(tracker->hideTrackerWithInCommand()); };

    type("SETVAR", "?", "dim*", look, key(Qt::Key_Return), look, key(Qt::Key_Escape), look);
    // Hidden at the first page and again at the second, then no longer once Escape has ended the
    // listing.
    EXPECT_THAT(hidden, ElementsAre(true, true, false));

    hidden.clear();
    // With dynamic input switched off there is nothing to hide, so the answer is false even while
    // a page waits.
    type("DYNMODE", "0", "SETVAR", "?", "dim*", look, key(Qt::Key_Escape));
    EXPECT_THAT(hidden, ElementsAre(false));
}

TEST_F(VariableListing, PadsTheNamesAndAShortReadOnlyValue)
{
    type("SETVAR", "?", "VIEWMODE", "SETVAR", "?", "LTSCALE", "SETVAR", "?", "CDATE");
    // Names are padded to 19 columns: the 8 letters of VIEWMODE are followed by 11 spaces, and the
    // 7 of LTSCALE by 12. A value of one character gets two spaces before the read-only mark,
    // while the long CDATE value gets one.
    EXPECT_THAT(history(), HasSubstr("\nVIEWMODE           0  (read only)\n"));
    EXPECT_THAT(history(), HasSubstr("\nLTSCALE            1.0000\n"));
    // The date and time change from run to run, so a pattern is matched instead of a fixed text.
    EXPECT_THAT(history(), testing::ContainsRegex("\nCDATE              [0-9]{8}\\.[0-9]{8} \\(read only\\)\n"));
}

TEST_F(VariableListing, RunsThroughWhenPagingIsOffAndSaysWhenNothingMatches)
{
    // The value 2 of QAFLAGS switches the pauses off, so no keys are scripted for the long
    // listing. The second pattern matches no name and gives a message instead of an empty list.
    type("QAFLAGS", "2", "SETVAR", "?", "dim*", "SETVAR", "?", "zz*");
    EXPECT_GT(listed().size(), 78);
    EXPECT_THAT(history(), Not(HasSubstr("Press ENTER")));
    EXPECT_THAT(history(), HasSubstr("No matching variables found."));
}

} // namespace
