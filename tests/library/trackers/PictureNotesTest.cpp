/*
 * Plays the PNOTE command and then clicks about the drawing, checking when a note's picture is
 * shown, opened in its dialog, put away or erased. Whether a picture is shown is read from its
 * image definition, which is loaded while the picture is up and unloaded once it is away. Tests
 * therefore keep the definition's id that making a note returns, and get the ids of notes and
 * images from the records attached to the entities. An answer to the dialog has to be registered
 * before the click that opens it.
 */
#include "core/editing/LuPictureNote.h"
#include "dialogs/LuDlgPictureNote.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QLabel>
#include <QTemporaryDir>

using namespace testing;

namespace {

/// A drawing with picture notes made by PNOTE. The picture of a note at (x, 0) lies from (x + 1.5, 0) to
/// (x + 5.5, 2); its mark covers (x, 0) to (x + 1, 0.7).
class PictureNotes : public WorkbenchTest {
protected:
    // The members are initialised before this body runs, so the path is ready to save to. At 40 by
    // 20 pixels the picture has the same 2 to 1 shape as the 4 by 2 area it takes up in the
    // drawing.
    PictureNotes()
    {
        zoomTo({-10, -10}, {30, 15});
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkYellow);
        EXPECT_TRUE(picture.save(path));
    }

    /// The picture's definition.
    OdDbObjectId addNote(double x, const std::vector<CLuString>& texts = {})
    {
        // The steps are the command, the file, the position (10 gives "10,0"), then the title and
        // description if given. The empty step at the end accepts what is left: without texts the
        // title is "Name" and the description empty.
        std::vector<UserStep> steps = {"PNOTE", path, QString("%1,0").arg(x)};
        for (const CLuString& text : texts)
            steps.push_back(text);
        steps.push_back("");
        play(steps);
        EXPECT_FALSE(notes().empty()) << history();
        // Relies on the newest note being the last in the drawing's order. Should the command have
        // made none, a null id is returned, because reading a record that is not there would
        // dereference an empty optional.
        return notes().empty() ? OdDbObjectId() : record(notes().last()).definition;
    }

    // An entity counts as a note if a record can be read from it; its class does not matter.
    OdDbObjectIdArray notes() const
    {
        OdDbObjectIdArray ids;
        for (const OdDbObjectId id : drawing.entityIds()) {
            if (CLuPictureNoteRecord::Read(id.openObject()))
                ids.append(id);
        }
        return ids;
    }
    // Only for an entity that has a readable record, such as an id from notes().
    static CLuPictureNoteRecord record(OdDbObjectId note) { return *CLuPictureNoteRecord::Read(note.openObject()); }
    static bool isLoaded(OdDbObjectId definition)
    {
        const auto opened = definition.openAs<OdDbRasterImageDef>();
        // False as well for an id that does not open as an image definition.
        return opened && opened->isLoaded();
    }

    QTemporaryDir folder;
    QString path = folder.filePath("site.png");
};

TEST_F(PictureNotes, AClickShowsThePictureASecondOneOpensItAndEscapePutsItAway)
{
    const OdDbObjectId definition = addNote(0);
    EXPECT_FALSE(isLoaded(definition));
    const auto undoSteps = database()->undoHistory().undoNames().size();

    type(click({0.5, 0.1}));
    EXPECT_TRUE(isLoaded(definition));

    QString title;
    // Stays "unset" if the dialog never opens, which an empty caption alone would not reveal.
    QString caption = "unset";
    dialogs.operate<CLuDlgPictureNote>([&](CLuDlgPictureNote& dialog) {
        title = dialog.windowTitle();
        caption = dialog.findChild<QLabel*>("laImageDesc")->text();
        EXPECT_FALSE(dialog.findChild<QLabel*>("laImage")->pixmap(Qt::ReturnByValue).isNull());
    });
    type(click({4, 1.5}));
    EXPECT_EQ(title, "Name");
    EXPECT_EQ(caption, "");
    EXPECT_TRUE(isLoaded(definition));

    type(key(Qt::Key_Escape));
    EXPECT_FALSE(isLoaded(definition));
    EXPECT_EQ(database()->undoHistory().undoNames().size(), undoSteps) << "Looking is no edit.";
}

TEST_F(PictureNotes, APictureUnderALineOfTheDrawingOpensWhereTheLineCrossesIt)
{
    const OdDbObjectId definition = addNote(0);
    // The line runs over the picture at y = 1 and on past its right edge at x = 5.5. It starts
    // above the mark, which ends at y = 0.7, so the first click meets the note alone.
    drawing.addLine({1, 1}, {8, 1});
    bool opened = false;
    dialogs.operate<CLuDlgPictureNote>([&](CLuDlgPictureNote&) { opened = true; });
    type(click({0.5, 0.1}), click({3, 1}));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(isLoaded(definition));

    // On the line beyond the picture, the click is one elsewhere.
    type(click({7, 1}));
    EXPECT_FALSE(isLoaded(definition));
}

TEST_F(PictureNotes, TheDialogHasTheNotesTitleAndDescription)
{
    addNote(0, {"Gate", "North side, before painting"});
    QString title, caption, tip;
    dialogs.operate<CLuDlgPictureNote>([&](CLuDlgPictureNote& dialog) {
        title = dialog.windowTitle();
        tip = dialog.findChild<QLabel*>("laImageDesc")->toolTip();
    });
    // Shows the picture and hides it again; the dialog's answer is still waiting afterwards.
    type(click({0.5, 0.1}), click({0.5, 0.1}));
    // The second click on the note puts the picture away, so the dialog is opened from the picture.
    type(click({0.5, 0.1}), click({3, 1}));
    EXPECT_EQ(title, "Gate");
    EXPECT_EQ(tip, "North side, before painting");
}

TEST_F(PictureNotes, TwoClicksOnTheNoteShowAndHide)
{
    const OdDbObjectId definition = addNote(0);
    type(click({0.5, 0.1}));
    EXPECT_TRUE(isLoaded(definition));
    type(click({0.5, 0.1}));
    EXPECT_FALSE(isLoaded(definition));
}

TEST_F(PictureNotes, ClicksWithCtrlOrForARequestLeaveThePicturesAlone)
{
    const OdDbObjectId definition = addNote(0);
    type(click({0.5, 0.1}, Qt::ControlModifier), key(Qt::Key_Escape));
    EXPECT_FALSE(isLoaded(definition));

    type("LINE", click({0.5, 0.1}), click({9, 9}), "");
    EXPECT_FALSE(isLoaded(definition));
    // The note, its picture and the new line: the click at the note was taken as the line's first
    // point.
    EXPECT_EQ(drawing.entityIds().size(), 3) << history();
}

TEST_F(PictureNotes, ACommandPutsThePictureAwayUnlessItIsTransparent)
{
    const OdDbObjectId definition = addNote(0);
    type(click({0.5, 0.1}), "ZOOM", "Window", "-20,-20", "40,20");
    EXPECT_TRUE(isLoaded(definition)) << history();
    type("LINE", "20,20", "21,21", "");
    EXPECT_FALSE(isLoaded(definition));
}

TEST_F(PictureNotes, AClickElsewhereOrAnotherSelectionPutsThePictureAway)
{
    const OdDbObjectId definition = addNote(0);
    type(click({0.5, 0.1}), click({-8, 8}), key(Qt::Key_Escape));
    EXPECT_FALSE(isLoaded(definition));
}

TEST_F(PictureNotes, ErasingANoteErasesItsPictureAndADefinitionNoOtherImageUses)
{
    const OdDbObjectId lone = addNote(0);
    const OdDbObjectId shared = addNote(10);
    // The ids of the images are collected before the erasing, since the notes are no longer listed
    // after it.
    const OdDbObjectIdArray ids = notes();
    const OdDbObjectId loneImage = record(ids[0]).image;
    const OdDbObjectId sharedImage = record(ids[1]).image;
    // Another image of the second picture.
    const OdDbObjectId other = drawing.add(OdDbRasterImage::createObject());
    // This image belongs to no note. It is what keeps the second definition alive when the second
    // note and its picture go.
    other.openAs<OdDbRasterImage>(OdDb::kForWrite)->setImageDefId(shared);
    const DrawingSnapshot before = drawing.snapshot();

    type("ERASE", click({0.5, 0.1}), click({10.5, 0.1}), "");
    EXPECT_THAT(notes(), IsEmpty()) << history();
    EXPECT_TRUE(loneImage.isErased());
    EXPECT_TRUE(lone.isErased());
    EXPECT_TRUE(sharedImage.isErased());
    EXPECT_FALSE(shared.isErased());
    EXPECT_FALSE(other.isErased());

    // A single undo has to bring back notes, pictures and definition together, as the snapshot
    // holds them all.
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PictureNotes, ABrokenNoteIsPassedOver)
{
    const OdDbObjectId first = addNote(0);
    const OdDbObjectId second = addNote(10);
    const OdDbObjectIdArray ids = notes();
    // The first note loses its definition, and one more has a record cut short.
    CLuPictureNoteRecord broken = record(ids[0]);
    // The record stays readable but names a line where an image definition is expected, so opening
    // it as one fails.
    broken.definition = drawing.addLine({0, 9}, {1, 9});
    broken.Write(ids[0].openObject(OdDb::kForWrite));
    // A copy of the sound second note whose data stops after an opening brace and one string.
    // Moved down by 5, its mark covers (10, -5) to (11, -4.3), where the second click below lands.
    const OdDbBlockReferencePtr cut = ids[1].openAs<OdDbBlockReference>()->clone();
    cut->setXData(OdResBufBuilder()
                      .add(OdResBuf::kDxfRegAppName, CLuPictureNoteRecord::kApplication)
                      .add(OdResBuf::kDxfXdControlString, "{")
                      .add(OdResBuf::kDxfXdAsciiString, "site")
                      .first());
    odCheck(cut->transformBy(OdGeMatrix3d::translation({0, -5, 0})));
    drawing.add(cut);

    // The two broken notes are clicked first, so that the sound one also shows that they did not
    // stop later clicks from working.
    type(click({0.5, 0.1}), click({10.5, -4.9}), click({10.5, 0.1}));
    EXPECT_FALSE(isLoaded(first));
    EXPECT_TRUE(isLoaded(second));
    type(key(Qt::Key_Escape));
    EXPECT_FALSE(isLoaded(second));
}

TEST_F(PictureNotes, APictureThatMovedWithTheDrawingIsFoundBesideIt)
{
    const OdDbObjectId definition = addNote(0);
    // As if the picture had been named from a folder that the drawing's folder no longer has above it.
    definition.openAs<OdDbRasterImageDef>(OdDb::kForWrite)->setSourceFileName("../../elsewhere/site.png");
    QDir(folder.path()).mkpath("elsewhere");
    QFile::copy(path, folder.filePath("elsewhere/site.png"));
    // Saving gives the drawing a folder, from which a relative picture name can be resolved.
    database()->SaveFile(folder.filePath("drawing.dxf"));

    type(click({0.5, 0.1}));
    EXPECT_TRUE(isLoaded(definition));
}

// Also a name written with backslashes, as a drawing made on another system has it.
TEST_F(PictureNotes, ThePictureOpensFromTheNameItHasRelativeToTheDrawing)
{
    QDir(folder.path()).mkpath("drawings");
    // The drawing is saved one folder below the picture, so ".." leads from it to the file that
    // the fixture wrote.
    const std::pair<const char*, double> notesAt[] = {{"../site.png", 0}, {"..\\site.png", 10}};
    for (const auto& [name, x] : notesAt) {
        SCOPED_TRACE(name);
        const OdDbObjectId definition = addNote(x);
        definition.openAs<OdDbRasterImageDef>(OdDb::kForWrite)->setSourceFileName(name);
        database()->SaveFile(folder.filePath("drawings/drawing.dxf"));

        QString caption = "unset";
        dialogs.operate<CLuDlgPictureNote>([&](CLuDlgPictureNote& dialog) {
            caption = dialog.findChild<QLabel*>("laImageDesc")->text();
            EXPECT_FALSE(dialog.findChild<QLabel*>("laImage")->pixmap(Qt::ReturnByValue).isNull());
        });
        type(click({x + 0.5, 0.1}), click({x + 4, 1.5}));
        EXPECT_EQ(caption, "");
        // Puts this picture away, so that the next round begins with none shown.
        type(key(Qt::Key_Escape));
    }
}

} // namespace
