/*
 * Copies, cuts and pastes between drawings through the system clipboard and checks what arrives,
 * what stays behind and what one undo takes back. The fixture fills a first drawing; a test copies
 * from it, calls switchToNewDrawing() and from then on types into the new drawing, while the
 * member drawing still stands for the first. Several tests use fields that show the drawing's file
 * name: saving under "source" and "target" names before the field is made lets the text tell which
 * drawing evaluated it. Helpers pick out an entity by type and gather note texts, also from within
 * blocks.
 */
#include "kernel/documents/LuDocumentManager.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestFigures.h"
#include "support/workbench/WorkbenchTest.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>

#include <cstring>

namespace {

using namespace testing;

/// A drawing with a line on a coloured layer, a text in a style of its own and a reference of a block that holds a
/// circle: what a copy must take along besides the entities.
class ClipboardCommands : public WorkbenchTest {
protected:
    // Leaves three entities in model space, in this order: the line, the text and the block
    // reference. Tests count on both the number and the order, as in "3 object(s) copied" and
    // pasted[0]. The line's start (2, 3) is also the lower left corner of the whole, from which
    // the expected paste positions are worked out.
    ClipboardCommands()
    {
        const OdDbObjectId walls = drawing.addLayer("Walls");
        OdDbLayerTableRecordPtr(walls.safeOpenObject(OdDb::kForWrite))->setColor(OdCmColor::fromIndex(3));
        line = drawing.addLine({2, 3}, {12, 3});
        odCheck(OdDbEntityPtr(line.safeOpenObject(OdDb::kForWrite))->setLayer(walls));

        const auto styles = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
        const auto narrow = OdDbTextStyleTableRecord::createObject();
        narrow->setName("Narrow");
        narrow->setXScale(0.5);
        const OdDbObjectId narrowId = styles->add(narrow);
        const OdDbTextPtr made = OdDbText::createObject();
        made->setTextString("Door");
        made->setHeight(2);
        made->setPosition({4, 5, 0});
        made->setTextStyle(narrowId);
        text = drawing.add(made);

        const OdDbObjectId door = drawing.addBlock("Door");
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter({0, 0, 0});
        circle->setRadius(1);
        drawing.add(circle, door);
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(door);
        reference->setPosition({8, 8, 0});
        drawing.add(reference);
    }
    // The clipboard belongs to the application and outlives the fixture, so it is emptied to keep
    // one test's copy from reaching the next.
    ~ClipboardCommands() override { QGuiApplication::clipboard()->clear(); }

    /// A new drawing, made the one that the test types into.
    TestDrawing switchToNewDrawing()
    {
        // Reassigns the fixture's document, so type() and database() work on the new drawing from
        // here on. The document before it stays open, and what was copied from it stays on the
        // clipboard.
        CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
        document = documents.AddDocument(CLuDatabase::Create());
        documents.ActivateDocument(document);
        return TestDrawing(database());
    }

    OdDbObjectId line;
    OdDbObjectId text;
};

// Returns null when no entity is of the type, so callers assert the result before using it. A
// second match fails the test without ending it, and the last match is then returned.
template <class Entity>
OdSmartPtr<Entity> only(const std::vector<OdDbEntityPtr>& entities)
{
    OdSmartPtr<Entity> found;
    for (const OdDbEntityPtr& entity : entities) {
        if (const auto typed = Entity::cast(entity)) {
            EXPECT_FALSE(found) << "more than one";
            found = typed;
        }
    }
    return found;
}

TEST_F(ClipboardCommands, ASelectionCopiedInOneDrawingPastesWholeInAnother)
{
    type("COPYCLIP", "ALL", "");
    EXPECT_THAT(history(), HasSubstr("3 object(s) copied to the clipboard."));

    // Needed before the paste: without the switch, the objects would land in the drawing they came
    // from, where the layer, the style and the block exist already and nothing would show that
    // they travel.
    TestDrawing other = switchToNewDrawing();
    // The lower left of what was copied, (2, 3), goes to the point picked.
    type("PASTECLIP", "100,100");
    const std::vector<OdDbEntityPtr> pasted = other.entities();
    ASSERT_EQ(pasted.size(), 3u) << history();

    const OdDbEntityPtr line = pasted[0];
    // The paste moves everything by (100, 100) - (2, 3) = (98, 97). The line's end (12, 3) thus
    // comes to (110, 100), the text at (4, 5) to (102, 102) and the reference at (8, 8) to (106,
    // 105).
    EXPECT_THAT(line, IsLine({100, 100}, {110, 100}));
    EXPECT_EQ(line->layer(), "Walls");
    const auto walls = other->findRecord(OdDb::Table::Layer, "Walls").openAs<OdDbLayerTableRecord>();
    ASSERT_TRUE(walls);
    EXPECT_EQ(walls->color().colorIndex(), 3);

    const OdDbTextPtr text = only<OdDbText>(pasted);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textString(), "Door");
    EXPECT_THAT(text->position(), IsNear({102, 102}));
    const auto style = text->textStyle().openAs<OdDbTextStyleTableRecord>();
    ASSERT_TRUE(style);
    EXPECT_EQ(style->getName(), "Narrow");
    EXPECT_EQ(style->xScale(), 0.5);

    const OdDbBlockReferencePtr door = only<OdDbBlockReference>(pasted);
    ASSERT_TRUE(door);
    EXPECT_THAT(door->position(), IsNear({106, 105}));
    const auto block = door->blockTableRecord().openAs<OdDbBlockTableRecord>();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getName(), "Door");
    const OdDbObjectIteratorPtr inside = block->newIterator();
    ASSERT_FALSE(inside->done());
    // The circle keeps its centre (0, 0): the paste moves the reference, not what the block holds.
    EXPECT_THAT(inside->entity(), IsCircle({0, 0}, 1));

    // Nothing of the carrier block stays behind, and one undo takes the paste back.
    const auto blocks = other->getBlockTableId().openAs<OdDbSymbolTable>();
    for (const OdDbObjectId id : blocks->recordIds())
        EXPECT_FALSE(QString(id.openAs<OdDbBlockTableRecord>()->getName()).startsWith("A$C"));
    type("U");
    EXPECT_TRUE(other.entities().empty());
}

// The clipboard carries its objects in a drawing of its own, whose file name a field must not take along.
TEST_F(ClipboardCommands, APastedFieldShowsWhatItStandsForInTheDrawingItIsPastedInto)
{
    type("FIELD", R"(\AcVar Filename)", "20,20");
    // "L" picks the last object made, which is the field, so one object is copied and not the
    // fixture's three.
    type("COPYCLIP", "L", "");
    ASSERT_THAT(history(), HasSubstr("1 object(s) copied to the clipboard."));

    TestDrawing other = switchToNewDrawing();
    // The drawing's own field is made before the paste, so it comes first in the list: shown[0] is
    // the text evaluated here and shown[1] the pasted one that must match it.
    type("FIELD", R"(\AcVar Filename)", "0,0");
    type("PASTECLIP", "50,50");
    std::vector<std::string> shown;
    for (const OdDbEntityPtr& entity : other.entities()) {
        if (const OdDbMTextPtr note = OdDbMText::cast(entity))
            shown.push_back(note->contents().toStdString());
    }
    ASSERT_EQ(shown.size(), 2u) << history();
    EXPECT_EQ(shown[1], shown[0]) << "pasted, and placed in the drawing";
    EXPECT_THAT(shown[1], Not(HasSubstr("clip")));
}

// A field pasted with other objects, by each way of pasting, shows what it stands for in the drawing pasted into, and
// one undo takes each paste back whole.
TEST_F(ClipboardCommands, EveryWayOfPastingShowsAFieldAmongOtherObjectsAsTheDrawingPastedIntoHasIt)
{
    type("FIELD", R"(\AcVar Filename)", "20,20");
    type("COPYCLIP", "ALL", "");
    ASSERT_THAT(history(), HasSubstr("4 object(s) copied to the clipboard."));

    TestDrawing other = switchToNewDrawing();
    const QTemporaryDir folder;
    // Saved before the field is made, so that the field has a file name with "target" in it to
    // show. The assertion on named makes sure of that before anything is compared with it.
    database()->SaveFile(folder.filePath("target.dxf"));
    type("FIELD", R"(\AcVar Filename)", "0,0");
    const OdDbMTextPtr own = only<OdDbMText>(other.entities());
    ASSERT_TRUE(own);
    const std::string named = own->contents().toStdString();
    ASSERT_THAT(named, HasSubstr("target")) << history();
    const DrawingSnapshot before = other.snapshot();
    // Looks one level into blocks as well, because PASTEBLOCK puts the pasted note inside a block
    // and shows it by a reference. Without that step its field would not be found.
    const auto notesShown = [&] {
        std::vector<std::string> shown;
        for (const OdDbEntityPtr& entity : other.entities()) {
            if (const OdDbMTextPtr note = OdDbMText::cast(entity))
                shown.push_back(note->contents().toStdString());
            const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity);
            if (!reference)
                continue;
            const auto block = reference->blockTableRecord().openAs<OdDbBlockTableRecord>();
            for (const OdDbObjectIteratorPtr inside = block->newIterator(); !inside->done(); inside->step()) {
                if (const OdDbMTextPtr note = OdDbMText::cast(inside->entity()))
                    shown.push_back(note->contents().toStdString());
            }
        }
        return shown;
    };
    // PASTEORIG gets no point, as it puts the objects back at the coordinates they were copied
    // from.
    const std::pair<const char*, std::function<void()>> pastes[] = {
        {"PASTECLIP", [&] { type("PASTECLIP", "50,50"); }},
        {"PASTEBLOCK", [&] { type("PASTEBLOCK", "50,50"); }},
        {"PASTEORIG", [&] { type("PASTEORIG"); }},
    };
    for (const auto& [what, paste] : pastes) {
        paste();
        // The first text is the drawing's own note and the second the pasted one. The undo that
        // follows keeps the count at two for the next way of pasting.
        EXPECT_THAT(notesShown(), ElementsAre(named, named)) << what;
        type("U");
        EXPECT_EQ(other.snapshot(), before) << what;
    }
}

/// The texts of the notes in the entities, and in the blocks that they show, however deep.
void collectNotes(const std::vector<OdDbEntityPtr>& entities, std::vector<std::string>& shown)
{
    // Works depth first in the order of the entities, so the notes of a block stand where its
    // reference stands, and a block shown by two references gives its notes twice. Texts are added
    // to those already in shown, so callers pass an empty list. The recursion ends because a block
    // does not contain itself.
    for (const OdDbEntityPtr& entity : entities) {
        if (const OdDbMTextPtr note = OdDbMText::cast(entity))
            shown.push_back(note->contents().toStdString());
        const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity);
        if (!reference)
            continue;
        std::vector<OdDbEntityPtr> inside;
        const auto block = reference->blockTableRecord().openAs<OdDbBlockTableRecord>();
        for (const OdDbObjectIteratorPtr each = block->newIterator(); !each->done(); each->step())
            inside.push_back(each->entity());
        collectNotes(inside, shown);
    }
}

// The clipboard carries fields with the texts that they had where they were copied. The drawing pasted into shows what
// they stand for there where its FIELDEVAL lets fields follow an opening, and otherwise the copied text: never the
// clipboard drawing's own file, for a field among the parts and for one in a block brought along with them alike.
TEST_F(ClipboardCommands, APastedFieldShowsItsCopiedTextOrWhatItStandsForThereAsTheDrawingPastedIntoEvaluatesFields)
{
    const QTemporaryDir folder;
    database()->SaveFile(folder.filePath("source.dxf"));
    type("FIELD", R"(\AcVar Filename)", "20,20");
    const OdDbMTextPtr copiedNote = only<OdDbMText>(drawing.entities());
    ASSERT_TRUE(copiedNote);
    const std::string copied = copiedNote->contents().toStdString();
    ASSERT_THAT(copied, HasSubstr("source")) << history();
    OdDbIdMapping mapping;
    const OdDbObjectId door = database()->getBlockTableId().openAs<OdDbBlockTable>()->getAt("Door");
    // Puts a second copy of the note, with its field, into the block "Door". The selection still
    // counts four objects, the fixture's three and the note, because the clone travels inside the
    // block.
    database()->deepCloneObjects({copiedNote->objectId()}, door, mapping);
    type("COPYCLIP", "ALL", "");
    ASSERT_THAT(history(), HasSubstr("4 object(s) copied to the clipboard."));

    // What decides is the bit of value 1: 31 and 1 have it set and let fields follow an opening, 0
    // and 2 do not. The row with 2 shows that another bit alone is not enough.
    const struct {
        int fieldEval;
        bool followsOpening;
    } rows[] = {{31, true}, {1, true}, {0, false}, {2, false}};
    for (const auto& row : rows) {
        TestDrawing other = switchToNewDrawing();
        // Each row saves under a name of its own, such as target31.dxf, since the loop does not
        // close the drawings of earlier rows.
        database()->SaveFile(folder.filePath(QString("target%1.dxf").arg(row.fieldEval)));
        type("FIELD", R"(\AcVar Filename)", "0,0");
        const OdDbMTextPtr own = only<OdDbMText>(other.entities());
        ASSERT_TRUE(own);
        const std::string named = own->contents().toStdString();
        ASSERT_THAT(named, HasSubstr("target")) << history();
        // Set only after the drawing's own field was made and checked, so that this field shows
        // the target's name in every row and just the pasted ones depend on the setting.
        type("SETVAR", "FIELDEVAL", QString::number(row.fieldEval));
        const std::string expected = row.followsOpening ? named : copied;
        for (const char* paste : {"PASTECLIP", "PASTEBLOCK"}) {
            type(paste, "50,50");
            std::vector<std::string> shown;
            collectNotes(other.entities(), shown);
            // The first text is the drawing's own note. The other two are the note among the parts
            // and the one within "Door", in whichever order the paste leaves them, as both must
            // show the same.
            EXPECT_THAT(shown, ElementsAre(named, expected, expected))
                << paste << " with FIELDEVAL " << row.fieldEval << "\n"
                << history();
            type("U");
        }
    }
}

// A paste brings along the blocks that the parts show, however deeply nested, and the fields in them show what they
// stand for in the drawing pasted into: a note's in a block within a block, and an attribute definition's.
TEST_F(ClipboardCommands, AFieldInABlockNestedInOneBroughtAlongOrInAnAttributeDefinitionShowsWhatItStandsForThere)
{
    const QTemporaryDir folder;
    database()->SaveFile(folder.filePath("source.dxf"));
    type("FIELD", R"(\AcVar Filename)", "20,20");
    const OdDbMTextPtr note = only<OdDbMText>(drawing.entities());
    ASSERT_TRUE(note);
    const OdDbObjectId inner = drawing.addBlock("Inner");
    OdDbIdMapping mapping;
    database()->deepCloneObjects({note->objectId()}, inner, mapping);
    // With the original erased, the clone in "Inner" is the only note left. Since "Inner" is then
    // placed in "Door", a paste reaches the note only through a block within a block.
    odCheck(OdDbEntityPtr(note->objectId().safeOpenObject(OdDb::kForWrite))->erase());
    const OdDbObjectId door = database()->getBlockTableId().openAs<OdDbBlockTable>()->getAt("Door");
    drawing.add(Figures::reference(inner, {2, 0}), door);
    const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setTag("FILE");
    const OdDbObjectId definitionId = drawing.add(definition, door);
    {
        const OdDbFieldPtr name = OdDbField::createObject();
        name->setFieldCode(R"(\AcVar Filename)");
        const OdDbFieldPtr text = OdDbField::createObject();
        const OdDbFieldArray children{name};
        // The outer field holds text whose code refers to its child by index: %<\_FldIdx 0>%
        // stands for the first entry of children, the file name field.
        text->setFieldCode("%<\\_FldIdx 0>%", OdDbField::kTextField, &children);
        // Evaluated against the source drawing first, so that the definition goes to the clipboard
        // with "source" in its text. The assertion after this block confirms it; otherwise a later
        // "target" would not prove a new evaluation.
        text->evaluate(OdDbField::kOnDemand, database());
        OdDbObjectPtr(definitionId.safeOpenObject(OdDb::kForWrite))->setField("TEXT", text);
    }
    ASSERT_THAT(odTextFieldValue(*definitionId.safeOpenObject()).value_or("").toStdString(), HasSubstr("source"));
    type("COPYCLIP", "ALL", "");

    TestDrawing other = switchToNewDrawing();
    database()->SaveFile(folder.filePath("target.dxf"));
    type("SETVAR", "FIELDEVAL", "31");
    for (const char* paste : {"PASTECLIP", "PASTEBLOCK"}) {
        type(paste, "50,50");
        std::vector<std::string> shown;
        collectNotes(other.entities(), shown);
        // One text is expected, the note in "Inner": the new drawing has no note of its own, and
        // collectNotes() takes notes but not attribute definitions. The definition is therefore
        // looked up in "Door" and checked separately.
        EXPECT_THAT(shown, ElementsAre(AllOf(HasSubstr("target"), Not(HasSubstr("source"))))) << paste << history();
        const auto pastedDoor =
            other->getBlockTableId().openAs<OdDbBlockTable>()->getAt("Door").openAs<OdDbBlockTableRecord>();
        ASSERT_TRUE(pastedDoor) << paste;
        const OdDbAttributeDefinitionPtr pastedDefinition = only<OdDbAttributeDefinition>([&] {
            std::vector<OdDbEntityPtr> inside;
            for (const OdDbObjectIteratorPtr each = pastedDoor->newIterator(); !each->done(); each->step())
                inside.push_back(each->entity());
            return inside;
        }());
        ASSERT_TRUE(pastedDefinition) << paste;
        EXPECT_THAT(odTextFieldValue(*pastedDefinition).value_or("").toStdString(), HasSubstr("target")) << paste;
        type("U");
    }
}

// A paste evaluates the fields that come with it, and none of the drawing's own, in its model or in its blocks: those
// show what they showed until the drawing evaluates them on an occasion of its own.
TEST_F(ClipboardCommands, PastingLeavesTheFieldsOfTheDrawingPastedIntoAsTheyWere)
{
    type("COPYCLIP", "ALL", "");
    TestDrawing other = switchToNewDrawing();
    // A drawing that lets fields follow an opening, as the pasted ones do.
    type("SETVAR", "FIELDEVAL", "31");
    // The field shows this variable with one decimal, hence "2.5". It is a value the test can
    // change later without touching the field.
    database()->set(OdVar::FILLETRAD, 2.5);
    type("FIELD", R"(\AcVar filletrad \f "%lu2%pr1")", "0,0");
    const OdDbMTextPtr own = only<OdDbMText>(other.entities());
    ASSERT_TRUE(own);
    ASSERT_EQ(own->contents(), "2.5") << history();
    const OdDbObjectId frame = other.addBlock("Frame");
    OdDbIdMapping mapping;
    database()->deepCloneObjects({own->objectId()}, frame, mapping);
    // The mapping gives the id of the clone that belongs to the note, so the field within "Frame"
    // can be watched beside the one in the model.
    const OdDbObjectId inFrame = mapping.lookUp(own->objectId());
    // Both fields are now out of date. Had a paste evaluated them, they would show the new value
    // 4, so a text that still reads "2.5" proves that they were left alone.
    database()->set(OdVar::FILLETRAD, 4.0);

    const std::pair<const char*, std::function<void()>> pastes[] = {
        {"PASTECLIP", [&] { type("PASTECLIP", "50,50"); }},
        {"PASTEBLOCK", [&] { type("PASTEBLOCK", "50,50"); }},
        {"PASTEORIG", [&] { type("PASTEORIG"); }},
    };
    for (const auto& [what, paste] : pastes) {
        paste();
        // The drawing's own note is one entity, so more than one shows that the paste did bring
        // something; an empty paste would pass the checks below without testing anything.
        ASSERT_GT(other.entities().size(), 1u) << what << history();
        EXPECT_EQ(own->objectId().openAs<OdDbMText>()->contents(), "2.5") << what;
        EXPECT_EQ(inFrame.openAs<OdDbMText>()->contents(), "2.5") << what;
        type("U");
    }
}

TEST_F(ClipboardCommands, ABasePointCopiedIsWherePastingPutsItAndPastingToOriginalCoordinatesIgnoresIt)
{
    type("COPYBASE", "2,3", "ALL", "");
    TestDrawing other = switchToNewDrawing();

    // The base point (2, 3) comes to (0, 0), so the line from (2, 3) to (12, 3) is pasted from (0,
    // 0) to (10, 0). PASTEORIG then gives it at its old place.
    type("PASTECLIP", "0,0");
    type("PASTEORIG");
    std::vector<OdDbEntityPtr> lines;
    for (const OdDbEntityPtr& entity : other.entities()) {
        if (entity->isKindOf(OdDbLine::desc()))
            lines.push_back(entity);
    }
    EXPECT_THAT(lines, ElementsAre(IsLine({0, 0}, {10, 0}), IsLine({2, 3}, {12, 3}))) << history();
}

TEST_F(ClipboardCommands, CuttingTakesTheObjectsOutInOneStepButLeavesThoseOnLockedLayers)
{
    // The line is the one entity on "Walls", so of the three selected the text and the reference
    // are cut and the line stays.
    OdDbLayerTableRecordPtr(drawing->findRecord(OdDb::Table::Layer, "Walls").safeOpenObject(OdDb::kForWrite))
        ->setIsLocked(true);
    const DrawingSnapshot before = drawing.snapshot();

    type("CUTCLIP", "ALL", "");
    ASSERT_EQ(drawing.entityIds().size(), 1u) << history();
    EXPECT_EQ(drawing.entityIds()[0], line);
    EXPECT_THAT(history(), HasSubstr("2 object(s) cut to the clipboard."));

    // The two cut objects come back beside the line, which makes three. The two undos then take
    // back the paste and the cut, one step each.
    type("PASTEORIG");
    EXPECT_EQ(drawing.entities().size(), 3u);
    type("U", "U");
    EXPECT_EQ(drawing.snapshot(), before);
}

// A copy that cannot be written leaves the clipboard as it was, and a cut then keeps the objects.
TEST_F(ClipboardCommands, WhatCannotBeCopiedSaysWhyLeavesTheClipboardAndIsNotCut)
{
    // A mark to recognise the clipboard by: if it still reads "kept" at the end, neither failed
    // cut has replaced it.
    QGuiApplication::clipboard()->setText("kept");
    const DrawingSnapshot before = drawing.snapshot();
    const QByteArray temporary = qgetenv("TMPDIR");
    const QTemporaryDir folder;
    // The folder "gone" is not created, so no temporary file can be made in it. The variable holds
    // for the whole process and is therefore put back straight after the command, before anything
    // else needs a temporary file.
    qputenv("TMPDIR", QDir(folder.path()).filePath("gone").toLocal8Bit());
    type("CUTCLIP", "ALL", "");
    qputenv("TMPDIR", temporary);
    EXPECT_THAT(history(), HasSubstr("No temporary drawing can be made for the clipboard."));
    EXPECT_EQ(drawing.snapshot(), before);

    drawing.add(OdDbProxyEntity::createObject());
    const DrawingSnapshot withProxy = drawing.snapshot();
    type("CUTCLIP", "ALL", "");
    EXPECT_THAT(history(), HasSubstr("Proxy entities cannot be copied."));
    // Tested after both attempts, so neither of them may have reported a copy or a cut.
    EXPECT_THAT(history(), Not(HasSubstr("to the clipboard.")));
    EXPECT_EQ(drawing.snapshot(), withProxy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat("AutoCad.r18"));
}

TEST_F(ClipboardCommands, PastingWhatHoldsNoDrawingObjectsSaysSoAndChangesNothing)
{
    QGuiApplication::clipboard()->setText("words");
    const DrawingSnapshot before = drawing.snapshot();
    for (const char* command : {"PASTECLIP", "PASTEBLOCK", "PASTEORIG"}) {
        type(command);
        // The end of the history is compared, because the same message from the command before
        // would satisfy a search through all of it.
        EXPECT_THAT(history(), EndsWith("The clipboard holds no drawing objects.\n")) << command;
        EXPECT_EQ(drawing.snapshot(), before) << command;
    }
}

TEST_F(ClipboardCommands, TheRecordNamesTheCopyUnderBothNamesAndTheNextCopyRemovesTheOneBefore)
{
    const auto recordedPath = [] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        const QByteArray older = data->data("AutoCad.r17");
        EXPECT_EQ(older.size(), 2168);
        EXPECT_EQ(older, data->data("AutoCad.r18"));
        // The record is read as characters of four bytes, 2168 / 4 = 542 of them. The bytes are
        // copied into the vector instead of being cast, which gives them the alignment that
        // char32_t needs. fromUcs4() gets no length and reads up to the first zero, so the path
        // has to stand at the start and end with one.
        std::vector<char32_t> characters(older.size() / 4);
        std::memcpy(characters.data(), older.constData(), older.size());
        return QString::fromUcs4(characters.data());
    };
    type("COPYCLIP", "ALL", "");
    const QString first = recordedPath();
    EXPECT_TRUE(QFileInfo::exists(first)) << first.toStdString();

    type("COPYCLIP", "ALL", "");
    const QString second = recordedPath();
    EXPECT_NE(second, first);
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_FALSE(QFileInfo::exists(first));
}

} // namespace
