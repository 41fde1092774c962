/*
 * Runs \AcSm fields against a small sheet set file, and tests the parser behind it on its own. A
 * field reaches its data in one of two ways: its code names the set's file and identifier, or it
 * says Sheet, Subset or SheetSet and relies on the path stored in the drawing plus the drawing's
 * own name. The fixture therefore writes the set and places the drawing in the same temporary
 * folder. Further tests cover failures with their reasons, a set file that changes, saving and
 * reopening, and damaged input.
 */
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/sheetsets/OdSmSheetSet.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/sdk/SourceTree.h"
#include "support/sdk/TestDrawing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Two sheets in a subset and one beside it, a view of the first sheet in a group, and the set's own properties.
const char* const kProject = R"(<?xml version="1.0"?>
<sheetset version="1" id="set-1" name="Harbour Office" description="Offices by the quay" projectNumber="P-42">
  <property name="Client">Port Authority</property>
  <property name="Project manager">A. Quay</property>
  <subset id="arch" name="Architecture">
    <sheet id="s-101" number="A-101" title="Ground floor" drawing="plan.dxf" layout="Ground" revisionNumber="3">
      <property name="Checked">JD</property>
    </sheet>
    <sheet id="s-102" number="A-102" title="First floor" drawing="plan.dxf" layout="First"/>
  </subset>
  <sheet id="s-900" number="G-900" title="Cover" drawing="cover.dxf"/>
  <viewgroup id="details" name="Details">
    <view id="v-1" number="1" title="Stair" sheet="s-101" viewportScale="0.02"/>
  </viewgroup>
</sheetset>
)";

// Every test gets its own folder with a fresh copy of kProject in it, so one that rewrites the set
// file cannot disturb another. The drawing is only named plan.dxf through its variables; the
// fixture writes no such file.
class SheetSetFields : public testing::Test {
protected:
    // The drawing as if it had been opened from that file of the folder.
    void placeAt(TestDrawing& target, const char* name) const
    {
        // The sheets name their drawings relative to the set file, so prefix and name together
        // must give the path that "plan.dxf" has beside Harbour.dst.
        target->set(OdVar::DWGPREFIX, folder.path() + '/');
        target->set(OdVar::DWGNAME, QString(name));
    }

    SheetSetFields()
    {
        setPath = folder.filePath("Harbour.dst");
        QFile file(setPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kProject);
        file.close();
        placeAt(drawing, "plan.dxf");
    }

    // Gives the shown text on success and the reason on failure, so a single comparison covers
    // both outcomes. The field is in no database, which is why the drawing is passed to evaluate.
    std::pair<OdResult, std::string> evaluated(const OdString& code)
    {
        const OdDbFieldPtr field = OdDbField::createObject();
        EXPECT_EQ(field->setFieldCode(code), eOk) << code.toStdString();
        const OdResult result = field->evaluate(OdDbField::kOnDemand, drawing.database());
        return {
            result,
            (result == eOk ? field->getFieldCode(OdDbField::kEvaluatedText) : field->evaluationError()).toStdString()};
    }

    // Puts the file and the set's identifier in front: named("Name") ends in
    // SheetSet("set-1").Name. The code works without a set path stored in the drawing.
    OdString named(const char* rest) const
    {
        return OdString(R"(\AcSm Database(")") + setPath + R"(").SheetSet("set-1").)" + rest;
    }

    // Declared before the drawing and so destroyed after it: the folder outlives everything that
    // refers to it.
    QTemporaryDir folder;
    OdString setPath;
    TestDrawing drawing;
};

TEST_F(SheetSetFields, ShowThePropertiesOfThePartsTheyName)
{
    // Built-in and custom properties are asked for in the same way. Sheet s-102 has no
    // revisionNumber, which counts as an empty value and not as a failure. The view's scale of
    // 0.02 passes through "%ct1", which takes the reciprocal: 1 / 0.02 = 50, shown as "1:50". The
    // \href part adds nothing to the text.
    const std::pair<OdString, const char*> rows[] = {
        {named("Name"), "Harbour Office"},
        {named(R"(Description \f "%tc1")"), "OFFICES BY THE QUAY"},
        {named("ProjectNumber"), "P-42"},
        {named("Client"), "Port Authority"},
        {named(R"(Project manager \f "%tc1")"), "A. QUAY"},
        {named(R"(Component("arch").Name)"), "Architecture"},
        {named(R"(Component("s-101").NumberAndTitle)"), "A-101 - Ground floor"},
        {named(R"(Component("s-101").RevisionNumber)"), "3"},
        {named(R"(Component("s-102").RevisionNumber)"), ""},
        {named(R"(Component("s-101").Checked)"), "JD"},
        {named(R"(Component("v-1").Title \href "plan.dxf#Stair,A-101##1")"), "Stair"},
        {named(R"(Component("v-1").ViewportScale \f "1:%lu2%ct1%qf2816")"), "1:50"},
    };
    for (const auto& [code, value] : rows)
        EXPECT_EQ(evaluated(code), std::pair(eOk, std::string(value))) << code.toStdString();
}

TEST_F(SheetSetFields, OfTheCurrentDrawingFollowItsSheetAndLayout)
{
    // No set path is stored yet, so a field that names no file has nothing to look in.
    EXPECT_NE(evaluated(R"(\AcSm Sheet.Title)").second.find("belongs to no sheet set"), std::string::npos);

    OdSmSheetSet::setPathOfDrawing(*drawing.database(), setPath);
    EXPECT_EQ(OdSmSheetSet::pathOfDrawing(*drawing.database()), QDir::cleanPath(setPath));
    // Model space is no sheet's layout, so the first sheet of the drawing stands for it.
    EXPECT_EQ(evaluated(R"(\AcSm Sheet.Title)"), std::pair(eOk, std::string("Ground floor")));
    // The subset is found through the sheet: plan.dxf stands for s-101, whose parent is "arch".
    EXPECT_EQ(evaluated(R"(\AcSm Subset.Name \f "%tc1")"), std::pair(eOk, std::string("ARCHITECTURE")));
    EXPECT_EQ(evaluated(R"(\AcSm SheetSet.Client)"), std::pair(eOk, std::string("Port Authority")));
    // Custom property names may hold blanks.
    EXPECT_EQ(evaluated(R"(\AcSm SheetSet.Project manager)"), std::pair(eOk, std::string("A. Quay")));
    // The dotted suffix after \AcSm must not keep the code from being recognised.
    EXPECT_EQ(evaluated(R"(\AcSm.16.2 Sheet.Checked)"), std::pair(eOk, std::string("JD")));

    // A drawing of no sheet of the set still shows the set's own properties.
    TestDrawing other;
    // In the same folder as the set, but no sheet names other.dxf.
    placeAt(other, "other.dxf");
    OdSmSheetSet::setPathOfDrawing(*other.database(), setPath);
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode(R"(\AcSm Sheet.Number)");
    // Sheet needs a sheet of this drawing and fails, while SheetSet below needs only the stored
    // path. The same field object is given the second code after its failure.
    EXPECT_NE(field->evaluate(OdDbField::kOnDemand, other.database()), eOk);
    EXPECT_NE(field->evaluationError().indexOf("no sheet of the sheet set"), -1);
    field->setFieldCode(R"(\AcSm SheetSet.Name)");
    EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, other.database()), eOk);

    // An empty path takes the link away again.
    OdSmSheetSet::setPathOfDrawing(*drawing.database(), {});
    EXPECT_TRUE(OdSmSheetSet::pathOfDrawing(*drawing.database()).isEmpty());
}

TEST_F(SheetSetFields, SayWhyWhenTheirPartOrFileIsGone)
{
    // Each row breaks one link of the chain: part, property, file, set or the code itself. "arch"
    // exists but is a subset, which has no number and title to join. /dev/zero can be opened and
    // never ends, so it has to be turned down before its content is read. In the row with
    // "another", the file is fine but holds set-1.
    const std::pair<OdString, const char*> rows[] = {
        {named(R"(Component("s-404").Title)"), "no longer holds the part"},
        {named(R"(Component("s-101").Nothing)"), "no property \"Nothing\""},
        {named(R"(Component("arch").NumberAndTitle)"), "no property \"NumberAndTitle\""},
        {OdString(R"(\AcSm Database("/no/such/set.dst").SheetSet("set-1").Name)"), "cannot be opened"},
        {OdString(R"(\AcSm Database("/dev/zero").SheetSet("set-1").Name)"), "is no file"},
        {OdString(R"(\AcSm Database("/tmp").SheetSet("set-1").Name)"), "is no file"},
        {OdString(R"(\AcSm Database(")") + setPath + R"(").SheetSet("another").Name)", "not the one"},
        {OdString(R"(\AcSm Whatever)"), "names no part of a sheet set"},
    };
    for (const auto& [code, reason] : rows) {
        const auto [result, text] = evaluated(code);
        EXPECT_NE(result, eOk) << code.toStdString();
        EXPECT_NE(text.find(reason), std::string::npos) << code.toStdString() << ": " << text;
    }
}

TEST_F(SheetSetFields, FollowTheFileWhenItChanges)
{
    // This first evaluation matters: it reads the old file, so anything remembered from it would
    // show up as a stale name below.
    EXPECT_EQ(evaluated(named("Name")), std::pair(eOk, std::string("Harbour Office")));
    QFile file(setPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The new name is five characters longer, so the file differs in size even if both writes fall
    // within the same time stamp.
    file.write(QByteArray(kProject).replace("Harbour Office", "Quay House, renamed"));
    file.close();
    EXPECT_EQ(evaluated(named("Name")), std::pair(eOk, std::string("Quay House, renamed")));
}

TEST_F(SheetSetFields, KeepTheirCodeAndTheirDrawingsSheetSetThroughSavingAndOpening)
{
    // The second code names no file, so it can only work after reopening if this path is saved
    // with the drawing.
    OdSmSheetSet::setPathOfDrawing(*drawing.database(), setPath);
    const OdString codes[] = {named(R"(Component("s-101").Title \href "plan.dxf#,Ground##1")"),
                              R"(\AcSm.16.2 Sheet.RevisionNumber \f "%tc1")"};
    for (const OdString& code : codes) {
        const OdDbMTextPtr note = OdDbMText::createObject();
        const OdDbFieldPtr text = OdDbField::createObject();
        // The markers make the code a child of a text field, which is why the original is read
        // back below through getChild(0).
        ASSERT_EQ(text->setFieldCode("%<" + code + ">%", OdDbField::kTextField), eOk);
        note->setField("TEXT", text);
        drawing.add(note);
    }
    // Fills in the notes' texts before writing. The test asks for no evaluation after reopening,
    // yet expects "Ground floor" and "3".
    oddbEvaluateFields(drawing.database(), OdDbField::kOnDemand);
    drawing->writeFile(folder.filePath("saved.dxf"));

    const TestDrawing reopened(OdDbDatabase::createObject());
    reopened->readFile(folder.filePath("saved.dxf"));
    EXPECT_EQ(OdSmSheetSet::pathOfDrawing(*reopened.database()), QDir::cleanPath(setPath));
    const std::vector<OdDbEntityPtr> notes = reopened.entities();
    ASSERT_EQ(notes.size(), std::size(codes));
    for (std::size_t index = 0; index < notes.size(); ++index)
        EXPECT_EQ(notes[index]->getField("TEXT")->getChild(0)->getFieldCode(), codes[index]);
    EXPECT_EQ(OdDbMText::cast(notes[0])->contents(), "Ground floor");
    EXPECT_EQ(OdDbMText::cast(notes[1])->contents(), "3");
}

TEST(SheetSetFieldSeeds, DamagedCodesFailWithAReasonAndKeepTheirValues)
{
    const QString seeds = sourcePath("tests/fuzz/seeds/");
    const TestDrawing damaged(OdDbDatabase::createObject());
    EXPECT_NO_THROW(damaged->readFile(seeds + "sheet-set-fields-damaged.dxf"));
    // Reads the drawing anew at each call, so the same lambda serves before and after the
    // evaluation. It relies on every entity of the seed being an OdDbMText.
    const auto shown = [&] {
        std::vector<OdString> texts;
        for (const OdDbEntityPtr& entity : damaged.entities())
            texts.push_back(OdDbMText::cast(entity)->contents());
        return texts;
    };
    // These are the texts stored in the seed. Three of the four fields fail below, and a failure
    // must not replace the last good text with an error or a blank.
    const std::vector<OdString> before = shown();
    ASSERT_EQ(before.size(), 4);
    EXPECT_EQ(before[0], "A-101 - GROUND FLOOR");
    // A cut-short set, a device in place of the file and a part that is gone; the placeholder waits.
    const OdFieldEvaluation evaluation = oddbEvaluateFields(damaged.database(), OdDbField::kOnDemand);
    EXPECT_EQ(evaluation.problems.size(), 3);
    EXPECT_EQ(shown(), before);
}

TEST(SheetSetFile, RefusesWhatIsNotASheetSetOfOurs)
{
    // Each text breaks one rule, and the message must say which. Identifiers are unique over the
    // whole set, its root included, so a sheet may not share the root's "a". A view directly in a
    // subset is refused, as is a custom property on a subset. The last row is XML that is never
    // closed.
    const std::pair<const char*, const char*> rows[] = {
        {"\x01\x02binary\x7f", "not a sheet set"},
        {R"(<sheetset version="2" id="a"/>)", "version"},
        {R"(<sheetset version="1" name="x"/>)", "no identifier"},
        {R"(<sheetset version="1" id="a"><sheet id="a"/></sheetset>)", "used twice"},
        {R"(<sheetset version="1" id="a"><subset id="b"><view id="c"/></subset></sheetset>)", "no place"},
        {R"(<sheetset version="1" id="a"><subset id="b"><property name="x"/></subset></sheetset>)",
         "custom properties"},
        {R"(<sheetset version="1" id="a"><sheet id="b">)", "damaged"},
    };
    for (const auto& [text, reason] : rows) {
        OdString error;
        EXPECT_EQ(OdSmSheetSet::parse(text, "/tmp/x.dst", &error), nullptr) << text;
        EXPECT_NE(error.indexOf(reason), -1) << text << ": " << error.toStdString();
    }

    // Nesting beyond any real set is refused rather than followed.
    const auto nested = [](int levels) {
        // Every level gets its own identifier and is closed again, so depth is the one thing that
        // can be wrong with the result.
        QByteArray text = R"(<sheetset version="1" id="root">)";
        for (int level = 0; level < levels; ++level)
            text += QString(R"(<subset id="s%1">)").arg(level).toUtf8();
        for (int level = 0; level < levels; ++level)
            text += "</subset>";
        return text + "</sheetset>";
    };
    // The limit lies somewhere from 60 to 99 levels: 60 must still be read, and 100 must fail with
    // a message of its own. The error argument may be left out.
    EXPECT_NE(OdSmSheetSet::parse(nested(60), "/tmp/x.dst"), nullptr);
    OdString error;
    EXPECT_EQ(OdSmSheetSet::parse(nested(100), "/tmp/x.dst", &error), nullptr);
    EXPECT_NE(error.indexOf("too deeply"), -1);
}

TEST(SheetSetFile, KnowsTheSheetsOfADrawingAndTheSheetOfAView)
{
    // The text is parsed from memory; the path serves as the base for relative names, so
    // "plan.dxf" becomes /work/sets/plan.dxf without either file existing.
    const auto sheetSet = OdSmSheetSet::parse(kProject, "/work/sets/Harbour.dst");
    ASSERT_NE(sheetSet, nullptr);
    // Layout names match regardless of case: "first" finds "First".
    EXPECT_EQ(sheetSet->sheetOf("/work/sets/plan.dxf", "first")->id, "s-102");
    EXPECT_EQ(sheetSet->sheetOf("/work/sets/plan.dxf", "Model")->id, "s-101");
    // The layout "Ground" exists in the set, but the drawing has to match too.
    EXPECT_EQ(sheetSet->sheetOf("/work/sets/elsewhere.dxf", "Ground"), nullptr);
    const OdSmSheetSet::Component* view = sheetSet->find("v-1");
    ASSERT_NE(view, nullptr);
    // A view has no drawing of its own: it names sheet s-101, and its path is that of the sheet's
    // drawing. Its parent is still the group that lists it, not the sheet.
    EXPECT_EQ(sheetSet->sheetOfView(*view)->id, "s-101");
    EXPECT_EQ(sheetSet->drawingPathOf(*view), "/work/sets/plan.dxf");
    EXPECT_EQ(view->parent->id, "details");
}

} // namespace
