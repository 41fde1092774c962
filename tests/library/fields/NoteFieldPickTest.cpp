#include "library/fields/FieldDialogTest.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/NoteEditorCommandSettings.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace {

// A note is being written above a line, and a field of the note is to show the line's length.
class NoteFieldPick : public FieldDialogOf<WorkbenchTest> {
protected:
    NoteFieldPick()
    {
        line = drawing.addLine({0, -4}, {8, -4});
        zoomTo({-1, -6}, {11, 1});
    }
    ~NoteFieldPick() override
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    CLuNoteEditorTracker* editor() const { return NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document); }

    /// The dialog asks for an object field, and hides for its pick.
    void askForAnObjectField()
    {
        dialogs.operate<CLuDlgField>([](CLuDlgField& dialog) {
            choose(dialog, "tvCategory", "Entities");
            choose(dialog, "tvType", "Entity");
            QTest::mouseClick(&part<QToolButton>(dialog, "Btn_SelectEntity"), Qt::LeftButton);
        });
    }

    /// Pixels of the view's picture, about the note and its ruler, that are not the background.
    int inkOfTheNote() const
    {
        const QImage shown = screenshot();
        const QRect box = QRectF(pixelOf({2, 0}), pixelOf({9, -2.5})).toRect();
        const QRgb background = shown.pixel(pixelOf({10.5, -5.5}).toPoint());
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                ink += shown.pixel(x, y) != background;
        }
        return ink;
    }

    /// Edits a new note in place and inserts a field into it by its key, as a command would, with the steps as the
    /// user's answers; gives the note with what the edit wrote into it.
    template <class... Steps>
    OdDbMTextPtr insertFieldIntoANote(Steps... steps)
    {
        const OdDbMTextPtr note = OdDbMText::createObject();
        note->setDatabaseDefaults(database());
        note->setLocation({2, -1, 0});
        note->setWidth(7);
        note->setTextHeight(0.5);
        ask(
            [&] {
                OdDbEntityPtr entity = note;
                CLuNoteEditorTracker tracker(entity, 1, OdGePlane(), false, 0);
                tracker.executeShortcut(QKeySequence("Ctrl+F"));
                EXPECT_FALSE(tracker.isFieldMode());
                tracker.createNote();
                return 0;
            },
            steps...);
        return note;
    }

    OdDbObjectId line;
};

// The note stays in sight while the line is picked, the pick has the cursor, and the field shows the line's length.
TEST_F(NoteFieldPick, TheNoteStaysDrawnWhileTheObjectIsPickedAndTheFieldShowsItsProperty)
{
    askForAnObjectField();
    bool fieldModeAfterThePick = true;
    dialogs.operate<CLuDlgField>([&](CLuDlgField& dialog) {
        fieldModeAfterThePick = editor()->isFieldMode();
        EXPECT_EQ(part<QLabel>(dialog, "labelEntityType").text(), "Line");
        choose(dialog, "tvProperty", "Length");
        choose(dialog, "tvFormat", "Decimal");
        dialog.accept();
    });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const UserStep duringThePick = [&] {
        ASSERT_TRUE(editor());
        EXPECT_TRUE(editor()->isFieldMode());
        EXPECT_FALSE(NOTE_EDITOR_COMMAND_SETTINGS_CLS::IsEditingInView(document));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_GT(inkOfTheNote(), 0) << "the note is drawn while the line is picked";
        EXPECT_TRUE(isInkNear({5, -5})) << "the cursor shows where the pick is";
    };
    const OdDbMTextPtr note = insertFieldIntoANote(moveTo({5, -5}), duringThePick, click({4, -4}));

    EXPECT_FALSE(fieldModeAfterThePick);
    EXPECT_THAT(history(), testing::HasSubstr("Specify entity for field"));
    const QString handle = QString::number(static_cast<qlonglong>(line.getHandle().value()));
    const OdDbFieldPtr text = note->getField("TEXT");
    ASSERT_TRUE(text);
    // The editor writes its text in one group.
    EXPECT_EQ(QString(text->getFieldCode(OdDbField::kExpandedCode)).toStdString(),
              (R"({%<\AcObjProp.16.2 Object(%<\_ObjId )" + handle + R"(>%).Length \f "%lu2">%})").toStdString());
    EXPECT_EQ(QString(text->getFieldCode(OdDbField::kEvaluatedText)).toStdString(), "{8.0000}");
}

// Cancelling the pick gives the editor its cursor back, and the dialog comes back as it was.
TEST_F(NoteFieldPick, ACancelledPickTakesTheNoteOutOfFieldModeAndBringsTheDialogBack)
{
    askForAnObjectField();
    bool fieldModeAfterThePick = true;
    dialogs.operate<CLuDlgField>([&](CLuDlgField& dialog) {
        fieldModeAfterThePick = editor()->isFieldMode();
        EXPECT_EQ(current(dialog, "tvType"), "Entity");
        EXPECT_EQ(part<QLabel>(dialog, "labelEntityType").text(), "Not selected");
        dialog.reject();
    });
    const OdDbMTextPtr note = insertFieldIntoANote("^C");

    EXPECT_FALSE(fieldModeAfterThePick);
    EXPECT_FALSE(note->getField("TEXT"));
}

} // namespace
