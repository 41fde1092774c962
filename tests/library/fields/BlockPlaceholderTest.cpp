/*
 * Drives the field dialog in block mode and checks the codes, labels, preview and OK button for a
 * placeholder that stands for a block reference not yet inserted. A stub block editor, installed
 * globally by the fixture, tells the dialog which block is open and what it is called. Tests alter
 * that stub before they build a dialog, then pick category, type, property and format in turn and
 * read the resulting field string. Where an object is picked or a nested dialog appears, handlers
 * are queued beforehand and run while the dialog call is in progress.
 */
#include "fields/LuDlgFieldOpFilename.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "library/fields/FieldDialogTest.h"
#include "support/kernel/DialogAnswers.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <tuple>

namespace {

using testing::ElementsAre;

// A block editor with the current space open, as a host that edits blocks reports it.
class BlockEditor : public CLuCustBlockUtils {
public:
    // The visibility-state overrides are inert: zero states and an empty name describe a block
    // without any, which is enough here because no test looks at states.
    unsigned GetVisibilityStateCount(OdDbObjectId) const override { return 0; }
    CLuString GetVisibilityStateName(OdDbObjectId, unsigned) const override { return {}; }
    unsigned GetCurrentVisibilityState(OdDbObjectId) const override { return 0; }
    void SetCurrentVisibilityState(OdDbObjectId, unsigned) override {}
    // The null check matters because a default `edited` is null too: without it a null block id
    // would compare equal and count as being edited. With `edited` null the answer is false for
    // whatever id is asked.
    bool IsBlockInEditor(OdDbObjectId block) const override { return !block.isNull() && block == edited; }
    CLuString GetEditedBlockName() const override { return name; }

    // Null until the fixture sets it to the drawing's active block; a test resets it to null to
    // stand for an editor that is not in this block.
    OdDbObjectId edited;
    // Shown by the dialog as the placeholder's block name; when it is empty the placeholder type
    // is not offered.
    CLuString name = "Door";
};

// Keeps the stub installed for exactly the life of one test, so that the global editor pointer
// does not leak into other fixtures.
class BlockPlaceholder : public FieldDialog {
protected:
    // The base class is constructed before this body runs, so its drawing is there to ask for the
    // active block, and `editor` is already a complete object when its address is handed out.
    BlockPlaceholder()
    {
        editor.edited = database()->GetActiveBlockId();
        CLuCustBlockUtils::Install(&editor);
    }
    // A destructor body runs before the members are destroyed, so the global pointer is cleared
    // while `editor` still exists.
    ~BlockPlaceholder() override { CLuCustBlockUtils::Install(nullptr); }

    // The second argument is the field to edit; null opens the dialog for a new field. The caller
    // owns the dialog and reads the stub's state as it stood when the test called this.
    std::unique_ptr<CLuDlgField> openInBlockMode()
    {
        return std::make_unique<CLuDlgField>(nullptr, nullptr, CLuDlgField::eModeBlock);
    }

    BlockEditor editor;
};

TEST_F(BlockPlaceholder, NamesAPropertyOfTheBlocksReferencesWithItsFormat)
{
    const auto dialog = openInBlockMode();
    choose(*dialog, "tvCategory", "Entities");
    // Block mode adds one row to the two that the ordinary dialog lists under Entities.
    EXPECT_THAT(rows(*dialog, "tvType"), ElementsAre("BlockPlaceholder", "Entity", "Formula"));
    choose(*dialog, "tvType", "BlockPlaceholder");
    EXPECT_EQ(part<QLabel>(*dialog, "labelEntityType").text(), "Door");
    EXPECT_EQ(part<QLabel>(*dialog, "labelEntity").text(), "Block name: ");
    const QStringList properties = rows(*dialog, "tvProperty");
    // A hard assertion, because `first()` and `last()` below must not be called on an empty list.
    ASSERT_EQ(properties.size(), 17);
    EXPECT_EQ(properties.first(), "Block Unit");
    EXPECT_EQ(properties.last(), "Unit factor");

    // `property` and `format` are texts as the lists show them; `code` is the expected code
    // without the `%<` and `>%` that enclose it in the field string.
    struct Row {
        const char* property;
        const char* format;
        const char* code;
    };
    // The shown name is often not the name in the code: "Scale X" becomes XEffectiveScaleFactor
    // and "Name" becomes EffectiveName. The format "(none)" leaves out the `\f` part altogether.
    // Keep the "Scale X" row last, since the checks after the loop read the field that it leaves
    // behind.
    const Row cases[] = {
        {"Position", "Decimal", R"(\AcObjProp.16.2 Object(?BlockRefId).InsertionPoint \f "%lu2")"},
        {"Name", "Upper case", R"(\AcObjProp.16.2 Object(?BlockRefId).EffectiveName \f "%tc1")"},
        {"Rotation", "Current units", R"(\AcObjProp.16.2 Object(?BlockRefId).Rotation \f "%au5")"},
        {"Lineweight", "Millimeters", R"(\AcObjProp.16.2 Object(?BlockRefId).Lineweight \f "%.2f mm%lw1")"},
        {"Scale X", "(none)", R"(\AcObjProp.16.2 Object(?BlockRefId).XEffectiveScaleFactor)"},
    };
    for (const Row& row : cases) {
        choose(*dialog, "tvProperty", row.property);
        choose(*dialog, "tvFormat", row.format);
        EXPECT_EQ(fieldString(*dialog), QString("%<") + row.code + ">%");
        EXPECT_TRUE(okEnabled(*dialog)) << row.code;
    }
    // The field reflects the dialog's current choice, here the last row of the table: its native
    // property name, and as unresolved id the text that stands between the parentheses of
    // `Object(...)`.
    const OdDbFieldPtr built = dialog->getField();
    EXPECT_EQ(built->getTextData("ObjectPropertyName"), "XEffectiveScaleFactor");
    EXPECT_EQ(built->getTextData("ObjectPropertyOptionString"), "1");
    EXPECT_EQ(built->getTextData("ObjectPropertyUnresolvedId"), "?BlockRefId");

    // The note's own field takes the code and the data on OK.
    OdDbFieldPtr destination = OdDbField::createObject();
    ASSERT_EQ(CLuDlgField::copyField(built, destination), eOk);
    EXPECT_EQ(destination->getTextData("ObjectPropertyName"), "XEffectiveScaleFactor");
    EXPECT_EQ(destination->getFieldCode(), built->getFieldCode());

    // Turning the sort round brings the former last row, "Unit factor", to the top.
    part<QTableView>(*dialog, "tvProperty").horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
    EXPECT_EQ(rows(*dialog, "tvProperty").first(), "Unit factor");
}

// The preview shows the placeholder's value; an object field chosen after it names its entity
// again.
TEST_F(BlockPlaceholder, PreviewsItsValueAndLeavesTheEntityPanelToTheObjectField)
{
    const auto dialog = openInBlockMode();
    choose(*dialog, "tvCategory", "Entities");
    choose(*dialog, "tvType", "BlockPlaceholder");
    choose(*dialog, "tvProperty", "Name");
    choose(*dialog, "tvFormat", "Upper case");
    // Until its block is inserted a placeholder has no value of its own.
    EXPECT_EQ(preview(*dialog), "----");
    // OK stays enabled although the preview is "----": for a placeholder that text means no value
    // yet, not that there is no code to insert.
    ASSERT_TRUE(okEnabled(*dialog));

    // Leaving the placeholder type must undo its "Block name: " label, which shares the widget
    // with the entity panel.
    choose(*dialog, "tvType", "Entity");
    EXPECT_EQ(part<QLabel>(*dialog, "labelEntity").text(), "Entity:");
}

// An object picked for an object field before names its own properties: the placeholder's names stay the block
// reference's.
TEST_F(BlockPlaceholder, NamesTheBlocksPropertiesAlsoAfterAnObjectWasPicked)
{
    // The line runs from 0,0 to 4,0 and the view is zoomed around it, so that the pick at 2,0
    // below hits its midpoint.
    drawing.addLine({0, 0}, {4, 0});
    zoomTo({-5, -5}, {5, 5});
    DialogAnswers answers;
    // Handlers serve the dialog's showings in the order queued. This one presses the select
    // button, which closes the dialog for the pick; the next one takes over when the dialog comes
    // back with the line picked.
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        choose(dialog, "tvCategory", "Entities");
        choose(dialog, "tvType", "Entity");
        QTest::mouseClick(&part<QToolButton>(dialog, "Btn_SelectEntity"), Qt::LeftButton);
    });
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        choose(dialog, "tvType", "BlockPlaceholder");
        // The picked line has no insertion point or effective name of its own, so these native
        // names can come only from the block reference's properties.
        for (const auto& [property, format, native] :
             {std::tuple{"Position", "Decimal", "InsertionPoint"}, std::tuple{"Name", "Upper case", "EffectiveName"},
              std::tuple{"Transparency", "(none)", "EntityTransparency"}}) {
            choose(dialog, "tvProperty", property);
            choose(dialog, "tvFormat", format);
            // Compares just the start of the string, up to the native name; what the format
            // appends is left to the other tests.
            EXPECT_THAT(fieldString(dialog).toStdString(),
                        testing::StartsWith(std::string(R"(%<\AcObjProp.16.2 Object(?BlockRefId).)") + native))
                << property;
            EXPECT_TRUE(okEnabled(dialog)) << property;
        }
        dialog.reject();
    });
    const auto dialog = openInBlockMode();
    OdDbFieldPtr field = OdDbField::createObject();
    // "2,0" answers the point prompt between the two showings. The result is that of the second
    // showing, which its handler rejects.
    EXPECT_EQ(ask([&] { return CLuDlgField::FieldProcess(*dialog, field); }, "2,0"), QDialog::Rejected);
}

// Three conditions must hold together: block mode, a block name, and the current block being the
// edited one. Each case breaks one of them and builds a new dialog after the change.
TEST_F(BlockPlaceholder, IsOfferedOnlyWhileTheBlockEditorHasABlockOpenAndBlockModeIsAsked)
{
    // The stub still reports an open block named "Door", so the mode alone keeps the placeholder
    // out.
    const auto ordinary = open();
    choose(*ordinary, "tvCategory", "Entities");
    EXPECT_THAT(rows(*ordinary, "tvType"), ElementsAre("Entity", "Formula")) << "mode 0";

    editor.name.clear();
    const auto unnamed = openInBlockMode();
    choose(*unnamed, "tvCategory", "Entities");
    EXPECT_THAT(rows(*unnamed, "tvType"), ElementsAre("Entity", "Formula")) << "no block name";

    // The name is restored first, so that the null id is the sole reason for the missing row.
    editor.name = "Door";
    editor.edited = OdDbObjectId();
    const auto elsewhere = openInBlockMode();
    choose(*elsewhere, "tvCategory", "Entities");
    EXPECT_THAT(rows(*elsewhere, "tvType"), ElementsAre("Entity", "Formula")) << "another block is edited";
}

TEST_F(BlockPlaceholder, IsNotReadBackIntoTheDialog)
{
    // The field is given as the one to edit, and its code is one that the dialog itself can build;
    // edit mode nevertheless reports false for it.
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode(R"(\AcObjProp.16.2 Object(?BlockRefId).EffectiveName)");
    EXPECT_FALSE(std::make_unique<CLuDlgField>(nullptr, field.get(), CLuDlgField::eModeBlock)->GetResultOfEditMode());
}

} // namespace

namespace {

TEST_F(BlockPlaceholder, TakesAdditionalFormatOptionsForNumbersAndPositions)
{
    const auto dialog = openInBlockMode();
    choose(*dialog, "tvCategory", "Entities");
    choose(*dialog, "tvType", "BlockPlaceholder");
    EXPECT_FALSE(part(*dialog, "Btn_AddFormat").isHidden());
    choose(*dialog, "tvProperty", "Name");
    choose(*dialog, "tvFormat", "Upper case");
    EXPECT_FALSE(part(*dialog, "Btn_AddFormat").isEnabled()) << "a text takes no options";

    choose(*dialog, "tvProperty", "Position");
    choose(*dialog, "tvFormat", "Decimal");
    // A disabled button ignores clicks, so the options dialog would not appear and its handler
    // would not run; the test stops here instead.
    ASSERT_TRUE(part(*dialog, "Btn_AddFormat").isEnabled());
    DialogAnswers answers;
    // Must be queued before the click, because the options dialog opens and closes within it.
    answers.operate<CLuDlgFieldOpFilename>([](CLuDlgFieldOpFilename& options) {
        // A placeholder has no value before its block is inserted: both labels name the property.
        EXPECT_EQ(options.findChild<QLabel*>("labelPreview")->text(), "InsertionPoint");
        EXPECT_TRUE(options.findChild<QWidget*>("checkBoxX")->isEnabled());
        // The prefix ends up as `%ps[P=,]`, with nothing after the comma as no suffix is entered,
        // and clearing Z gives `%pt3`. Both are appended to the `%lu2` of "Decimal" inside the
        // same quotes.
        options.findChild<QLineEdit*>("lineEditPrefix")->setText("P=");
        options.findChild<QCheckBox*>("checkBoxZ")->setChecked(false);
        options.accept();
    });
    QTest::mouseClick(&part<QPushButton>(*dialog, "Btn_AddFormat"), Qt::LeftButton);
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcObjProp.16.2 Object(?BlockRefId).InsertionPoint \f "%lu2%ps[P=,]%pt3">%)");
    EXPECT_TRUE(okEnabled(*dialog));
}

} // namespace
