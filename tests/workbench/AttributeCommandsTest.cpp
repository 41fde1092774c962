#include "core/attributes/LuAttributeValues.h"
#include "core/attributes/LuBlockAttributes.h"
#include "core/host/LuORVELQTGate.h"
#include "kernel/core/LuResult.h"
#include "kernel/services/LuApplicationSettings.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/workbench/WorkbenchTest.h"
#include "textdialogs/attributes/LuDlgAttEditValue.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <QMouseEvent>

#include <gmock/gmock.h>

namespace {

using AttributeCommands = WorkbenchTest;

TEST_F(AttributeCommands, AScriptTypesEachValueOfThePickedReferenceInOneUndoStep)
{
    const OdDbObjectId block = drawing.addBlock("TAGGED");
    drawing.addLine({0, 0}, {10, 0}, block);
    for (const auto& [tag, value] : {std::pair{"ROOM", "101"}, std::pair{"USE", "Office"}}) {
        const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
        drawing.add(definition, block);
        definition->setTag(tag);
        definition->setTextString(value);
    }
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    drawing.add(reference);
    PreAttDefHandling(block.safeOpenObject(), reference);
    const OdDbObjectId referenceId = reference->objectId();
    reference->downgradeOpen();
    const auto values = [&] {
        std::vector<std::string> texts;
        const OdDbBlockReferencePtr opened = referenceId.safeOpenObject();
        for (const OdDbObjectIteratorPtr each = opened->attributeIterator(); !each->done(); each->step())
            texts.push_back(CLuString(OdDbAttributePtr(each->objectId().safeOpenObject())->textString()).toStdString());
        return texts;
    };

    zoomTo({-2, -5}, {12, 5});
    for (const char* command : {"EATTEDIT", "ATTEDIT"}) {
        type(command, "5,0", "102", "");
        EXPECT_THAT(values(), testing::ElementsAre("102", "Office")) << history();
        type("U");
        EXPECT_THAT(values(), testing::ElementsAre("101", "Office")) << command;
    }

    // A double click on the reference opens the same editor; one on a block without attributes opens nothing.
    const UserStep doubleClick([this] {
        document->GetInputContext()->ProcessMouseEvent(
            QMouseEvent(QEvent::MouseButtonDblClick, pixelOf({5, 0}), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    });
    type(doubleClick, "103", "");
    EXPECT_THAT(values(), testing::ElementsAre("103", "Office")) << history();
    const auto edits = [this] {
        const std::string seen = history();
        std::size_t count = 0;
        for (std::size_t at = seen.find("EATTEDIT"); at != std::string::npos; at = seen.find("EATTEDIT", at + 1))
            ++count;
        return count;
    };
    const std::size_t before = edits();
    type("ERASE", "L", "");
    const OdDbBlockReferencePtr plain = OdDbBlockReference::createObject();
    plain->setBlockTableRecord(block);
    drawing.add(plain);
    type(doubleClick);
    EXPECT_EQ(edits(), before) << history();
}

/// A new reference of a block with the single-line attribute ROOM and the multi-line attribute NOTE after it, whose
/// values are asked for in the attribute editor, the multi-line one handed over to the note editor in place.
class MultiLineHandOver : public WorkbenchTest {
protected:
    MultiLineHandOver()
    {
        const OdDbObjectId block = drawing.addBlock("NOTED");
        for (const char* tag : {"ROOM", "NOTE"}) {
            const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
            drawing.add(definition, block);
            definition->setTag(tag);
            definition->setTextString("first");
            if (tag == std::string("NOTE")) {
                const OdDbMTextPtr text = OdDbMText::createObject();
                text->setContents("first");
                definition->setMTextAttribute(text);
            }
        }
        const OdDbBlockReferencePtr made = OdDbBlockReference::createObject();
        made->setBlockTableRecord(block);
        drawing.add(made);
        PreAttDefHandling(block.safeOpenObject(), made);
        reference = made->objectId();
    }

    int fillIn(const std::vector<UserStep>& lines)
    {
        return runAsCommand(
            [&] { return AttDefHandling(reference.safeOpenObject(OdDb::kForWrite), io(), true, true, nullptr); },
            lines);
    }
    OdDbAttributePtr note() const
    {
        const OdDbObjectIteratorPtr each = OdDbBlockReferencePtr(reference.safeOpenObject())->attributeIterator();
        each->step();
        return each->objectId().safeOpenObject();
    }
    bool linkRegistered() const
    {
        return OdDbSymbolTablePtr(database()->getRegAppTableId().safeOpenObject())->has("PE_ATTDEFXDATA");
    }
    /// Presses the button that hands the multi-line value over; the note editor then takes the lines to come.
    void handOver()
    {
        dialogs.operate<CLuDlgAttEditValue>([](CLuDlgAttEditValue& shown) {
            auto* table = shown.findChild<QTableWidget*>("tableWidget");
            table->cellWidget(1, 4)->findChild<QToolButton*>()->click();
        });
    }
    /// Closes the dialog by a button, when the multi-line attribute is still hidden.
    void close(QDialogButtonBox::StandardButton button)
    {
        dialogs.operate<CLuDlgAttEditValue>([this, button](CLuDlgAttEditValue& shown) {
            EXPECT_EQ(note()->visibility(), OdDb::kInvisible) << "only the editor's copy shows";
            shown.findChild<QDialogButtonBox*>("buttonBox")->button(button)->click();
        });
    }

    OdDbObjectId reference;
};

TEST_F(MultiLineHandOver, OkTakesTheTextEditedInPlaceAndShowsTheAttributeAgain)
{
    ASSERT_TRUE(note()->isMTextAttribute());
    ASSERT_FALSE(linkRegistered());
    handOver();
    close(QDialogButtonBox::Ok);
    EXPECT_EQ(fillIn({"second", ""}), LuResult::kNormal);
    EXPECT_EQ(CLuString(note()->textString()), "{firstsecond}") << history();
    EXPECT_EQ(CLuString(note()->getMTextAttribute()->contents()), "{firstsecond}");
    EXPECT_EQ(note()->visibility(), OdDb::kVisible);
    EXPECT_FALSE(note()->getMTextAttribute()->backgroundFillOn()) << "no background mask comes with the text";
    EXPECT_TRUE(linkRegistered()) << "the registration stays with the value";
}

TEST_F(MultiLineHandOver, ABackgroundMaskGivenInTheNoteEditorComesWithTheText)
{
    struct MaskingEditor : CLuORVELQTGate {
        int GetNoteEditor(CLuCommandContext*, OdSmartPtr<OdDbEntity>& entity, int, int, const CLuString&,
                          std::vector<CLuTracker*>*, const OdGePlane*, bool) override
        {
            const OdDbMTextPtr copy = OdDbMText::cast(entity);
            copy->setContents("masked");
            copy->setBackgroundFill(true);
            copy->setBackgroundFillColor(OdCmColor::fromIndex(3));
            // Behind the text is the drawing's own background, which the colour only stands for.
            copy->setUseBackgroundColor(true);
            copy->setBackgroundScaleFactor(1.8);
            return LuResult::kNormal;
        }
        QObject* GetEventReceiver() override { return nullptr; }
    } editor;
    CLuORVELQTGate* const host = GetLuORVELQTGate();
    SetLuORVELQTGate(&editor);
    handOver();
    close(QDialogButtonBox::Ok);
    const int result = fillIn({});
    SetLuORVELQTGate(host);

    EXPECT_EQ(result, LuResult::kNormal);
    const OdDbMTextPtr shown = note()->getMTextAttribute();
    EXPECT_EQ(CLuString(shown->contents()), "masked");
    EXPECT_TRUE(shown->backgroundFillOn());
    EXPECT_TRUE(shown->useBackgroundColorOn());
    EXPECT_EQ(shown->getBackgroundFillColor(), OdCmColor::fromIndex(3));
    EXPECT_DOUBLE_EQ(shown->getBackgroundScaleFactor(), 1.8);
}

TEST_F(MultiLineHandOver, AValueEditedTwiceIsHiddenOnceAndGetsItsOwnVisibilityBack)
{
    // The second edit starts from the text that the first gave, and each round from the last.
    for (const auto& [before, text] :
         {std::pair{OdDb::kVisible, "{firstab}"}, std::pair{OdDb::kInvisible, "{firstabab}"}}) {
        const OdDbAttributePtr shown = note();
        shown->upgradeOpen();
        shown->setVisibility(before);
        handOver();
        handOver();
        close(QDialogButtonBox::Ok);
        EXPECT_EQ(fillIn({"a", "", "b", ""}), LuResult::kNormal);
        EXPECT_EQ(CLuString(note()->textString()), text);
        EXPECT_EQ(note()->visibility(), before);
    }
}

TEST_F(MultiLineHandOver, CancelTakesBackTheTextAndTheRegistrationMadeForIt)
{
    handOver();
    close(QDialogButtonBox::Cancel);
    EXPECT_EQ(fillIn({"second", ""}), LuResult::kError);
    EXPECT_EQ(CLuString(note()->textString()), "first");
    EXPECT_EQ(note()->visibility(), OdDb::kVisible);
    EXPECT_FALSE(linkRegistered());
}

TEST_F(MultiLineHandOver, AnEditGivenUpInTheNoteEditorLeavesTheValue)
{
    handOver();
    close(QDialogButtonBox::Ok);
    EXPECT_EQ(fillIn({"second", "^C"}), LuResult::kNormal);
    EXPECT_EQ(CLuString(note()->textString()), "first");
    EXPECT_EQ(note()->visibility(), OdDb::kVisible);
}

TEST_F(MultiLineHandOver, TheOlderSettingHandsTheValueToTheNoteDialog)
{
    CLuApplicationSettings& settings = *GetLuApplicationSettings();
    const std::uint32_t flags = settings.GetFeatureFlags();
    settings.SetFeatureFlags(flags | CLuApplicationSettings::kOldNoteEditor);
    handOver();
    dialogs.operate<QDialog>([](QDialog& shown) {
        EXPECT_EQ(shown.metaObject()->className(), std::string("CLuDlgMText"));
        shown.reject();
    });
    close(QDialogButtonBox::Ok);
    EXPECT_EQ(fillIn({}), LuResult::kNormal);
    settings.SetFeatureFlags(flags);
    EXPECT_EQ(CLuString(note()->textString()), "first");
}

TEST_F(MultiLineHandOver, TheNoteDialogOfTheOlderSettingGivesTheValueItsOk)
{
    CLuApplicationSettings& settings = *GetLuApplicationSettings();
    const std::uint32_t flags = settings.GetFeatureFlags();
    settings.SetFeatureFlags(flags | CLuApplicationSettings::kOldNoteEditor);
    handOver();
    dialogs.operate<QDialog>([](QDialog& shown) {
        auto* text = shown.findChild<QTextEdit*>("textEdit");
        ASSERT_TRUE(text);
        QTextCursor cursor(text->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(" and more");
        shown.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    close(QDialogButtonBox::Ok);
    EXPECT_EQ(fillIn({}), LuResult::kNormal);
    settings.SetFeatureFlags(flags);
    EXPECT_THAT(CLuString(note()->textString()).toStdString(), testing::HasSubstr("first and more"));
}

} // namespace
