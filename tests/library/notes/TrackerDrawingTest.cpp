/*
 * Drives a note editor tracker through a plain widget and checks what it draws and how it answers
 * the mouse. The fixture opens a note in the model space, feeds single keys to the tracker and
 * runs drawing passes with a fresh layer and context. Every line keeps the display list it drew,
 * so comparing list addresses across two redraws tells which lines were recorded again and which
 * were reused. A redraw therefore has to stand between a change and a look at the lists. The mouse
 * tests set a view size and a zoom window first, as they turn a glyph's place in the drawing into
 * the pixel of an event.
 */
#include "NoteTestSupport.h"

#include "fields/LuDlgField.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/LuNoteGlyph.h"
#include "notes/LuNoteLine.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/kernel/DialogAnswers.h"
#include "trackers/navigation/LuMouseNavigationTracker.h"

#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>

#include <gmock/gmock.h>

namespace {

// Holds one tracker at a time on one note. The widget serves both as the document's view and as
// the watched object of the events, so that the tracker takes them as events of the drawing.
class TrackerDrawing : public NoteEditorTest {
protected:
    TrackerDrawing() { document->SetViewWidget(&view); }
    ~TrackerDrawing() override
    {
        // The tracker goes first, while the document still has its view widget. Left to the member
        // destructors it would go only after the next line had taken the widget away.
        tracker.reset();
        // The document is not a member of this class, so a pointer to `view` left in it would
        // dangle once the widget is destroyed.
        document->SetViewWidget(nullptr);
    }

    /// A note of that many paragraphs in the model, open in the tracker.
    void open(int paragraphs)
    {
        // Counting starts at 0: open(2) gives "Paragraph 0\PParagraph 1", where \P is the
        // paragraph break of an MText.
        QStringList texts;
        for (int paragraph = 0; paragraph < paragraphs; ++paragraph)
            texts << QString("Paragraph %1").arg(paragraph);
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setTextHeight(2.5);
        // Wide enough for a paragraph to stay on one line, so that the tests can take a line index
        // for a paragraph index and expect five lines of open(5).
        mtext->setWidth(100);
        mtext->setContents(texts.join("\\P"));
        // The note must be in the database, as the test of the left-out note asks for it by its
        // object id.
        database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(mtext);
        entity = mtext;
        tracker = std::make_unique<CLuNoteEditorTracker>(entity, 1, OdGePlane(), false, 0);
        // With the caret at the end, a typed character goes into the last paragraph and should
        // touch no other line.
        caretToEnd(*tracker);
    }
    void type(QChar character)
    {
        // The key code is 0, so the character reaches the editor by the event's text alone.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        bool handled = false;
        OdResBufPtr result;
        tracker->eventFilter(&view, &press, &handled, result);
    }
    void redraw()
    {
        // Layer and context are new in each pass. What is reused between two redraws can therefore
        // only come from the lists that the lines keep themselves.
        CLuTrackerLayer layer;
        CLuTrackerContext context(document, document->GetActiveView(), nullptr, &layer);
        const CLuHitTestInfo hit(document, {});
        tracker->DrawRQTracker(&context, &hit);
    }
    /// What each line of the editor drew at the last redraw.
    std::vector<const OdGiDisplayList*> drawnLines() const
    {
        // The pointers are borrowed from the lines. They serve for comparing addresses later; what
        // a list holds has to be read before the line records again.
        std::vector<const OdGiDisplayList*> lists;
        for (const CLuNoteLinePtr& line : tracker->getActiveEditor()->m_lines)
            lists.push_back(line->m_kept.GetList());
        return lists;
    }

    QWidget view;
    OdDbEntityPtr entity;
    std::unique_ptr<CLuNoteEditorTracker> tracker;
};

} // namespace

TEST_F(TrackerDrawing, AKeystrokeRecordsOnlyTheLineThatChanged)
{
    open(5);
    redraw();
    const std::vector<const OdGiDisplayList*> before = drawnLines();
    ASSERT_EQ(before.size(), 5u);
    ASSERT_THAT(before, testing::Each(testing::NotNull()));
    // Taken before the key, as the old list need not outlive the redraw that replaces it.
    const std::size_t primitivesBefore = before.back()->primitives().size();

    type('x');
    redraw();
    const std::vector<const OdGiDisplayList*> after = drawnLines();
    ASSERT_EQ(after.size(), 5u);
    // Both ranges stop one short of the end: the first four pointers are compared by value, the
    // fifth is left to the next check.
    EXPECT_EQ(std::vector(after.begin(), after.end() - 1), std::vector(before.begin(), before.end() - 1));
    EXPECT_NE(after.back(), before.back());
    EXPECT_GT(after.back()->primitives().size(), primitivesBefore) << "the new glyph is drawn";
}

// Two causes are tried in turn, and each redraw is compared with the one just before it, so that a
// list replaced for the first cause cannot count for the second.
TEST_F(TrackerDrawing, AChangeOfFormatOrOfTheBackgroundRecordsEveryLineAgain)
{
    open(3);
    redraw();
    const std::vector<const OdGiDisplayList*> plain = drawnLines();
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    // The format command works on the selection; without this not every one of the three lines
    // would change.
    editor.selectAll();
    editor.drawLines(CLuNoteEditor::kUpperCase);
    redraw();
    const std::vector<const OdGiDisplayList*> upper = drawnLines();
    for (std::size_t line = 0; line < plain.size(); ++line)
        EXPECT_NE(upper[line], plain[line]) << line;

    // The text and its format stay as they are here, so a new list can come only from the colour
    // of the ground.
    document->GetViewManager()->SetBackgroundColor(Qt::white);
    redraw();
    const std::vector<const OdGiDisplayList*> onWhite = drawnLines();
    for (std::size_t line = 0; line < upper.size(); ++line)
        EXPECT_NE(onWhite[line], upper[line]) << line;
}

// The field's glyph gets the edited field's value in place: its line is laid out and recorded again, so that the view
// shows the new value and not the one the glyph had before.
TEST_F(TrackerDrawing, AFieldEditedInItsDialogIsDrawnWithItsNewValue)
{
    OdDbSummaryInfo info;
    info.author = "ada";
    oddbPutSummaryInfo(database(), info);
    const OdDbMTextPtr mtext = odNew<OdDbMText>();
    mtext->setTextHeight(2.5);
    mtext->setWidth(100);
    database()->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)->appendOdDbEntity(mtext);
    OdDbFieldArray children{OdDbField::createObject()};
    children[0]->setFieldCode("\\AcVar Author");
    // The child is evaluated against the database that holds the summary info, which gives it the
    // value "ada".
    children[0]->evaluate(OdDbField::kOnDemand, database());
    const OdDbFieldPtr text = OdDbField::createObject();
    // The marker with index 0 stands for the first entry of `children`, so the whole reads "By "
    // followed by the author.
    text->setFieldCode("By %<\\_FldIdx 0>%", OdDbField::kTextField, &children);
    mtext->setField("TEXT", text);
    mtext->setContents("By ada");
    entity = mtext;
    tracker = std::make_unique<CLuNoteEditorTracker>(entity, 1, OdGePlane(), false, 0);
    caretToEnd(*tracker);
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    const CLuNoteLine& line = *editor.lineAt(0);
    // "By ada" makes four glyphs, not six: B, y, the blank, and the field as a single glyph at
    // index 3.
    ASSERT_EQ(line.glyphCount(), 4);
    // The reference is held across the edit. The later check for "ADA" thus also requires that
    // this same glyph object takes the new value.
    const CLuNoteGlyph& glyph = *line.glyphAt(3);
    ASSERT_EQ(glyph.m_glyphType, CLuNoteGlyph::kField);
    ASSERT_EQ(glyph.textString(), "ada");
    redraw();
    const OdGiDisplayList* before = drawnLines().front();

    DialogAnswers answers;
    // The answer has to be registered beforehand, since the dialog runs inside OnEditField() and
    // the test gets no turn until it is closed.
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        const QTableView& formats = *dialog.findChild<QTableView*>("tvFormat");
        const QModelIndexList upper =
            formats.model()->match(formats.model()->index(0, 0), Qt::DisplayRole, "Upper case", 1, Qt::MatchExactly);
        // A failing ASSERT leaves the lambda and not the test, so the dialog would then not be
        // accepted from here.
        ASSERT_EQ(upper.size(), 1);
        formats.selectionModel()->setCurrentIndex(upper.first(),
                                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        dialog.accept();
    });
    // The point lies half the glyph's width in and a little above its base, inside the field. The
    // base class is named because the fixture's own type(QChar) hides its type().
    NoteEditorTest::type(moveTo(glyph.position() + OdGeVector3d(glyph.m_width / 2, 0.5, 0)));
    ASSERT_TRUE(editor.OnEditField());
    EXPECT_EQ(glyph.textString(), "ADA");
    redraw();
    const OdGiDisplayList* after = drawnLines().front();
    EXPECT_NE(after, before) << "the line is recorded again with the new value";
}

// The note is left out from the tracker's construction to its destruction, with no redraw needed
// for either change.
TEST_F(TrackerDrawing, TheDrawingLeavesTheEditedNoteOutUntilTheEditEnds)
{
    open(2);
    CLuViewManager& views = *document->GetViewManager();
    EXPECT_TRUE(views.IsLeftOut(entity->objectId()));
    tracker.reset();
    EXPECT_FALSE(views.IsLeftOut(entity->objectId()));
}

// In overwrite mode a W replaces the P of the second paragraph. Its line keeps the number of
// glyphs but the glyphs after the first move on, while the first paragraph does not move at all.
TEST_F(TrackerDrawing, AGlyphTypedOverAnotherLaysItsLineOutAgainAndLeavesTheOthers)
{
    open(3);
    redraw();
    CLuNoteEditor& editor = *tracker->getActiveEditor();
    // Copies the x of each glyph as a number, so that the places from before the key stay readable
    // whatever becomes of the glyphs.
    const auto positions = [&](int line) {
        std::vector<double> xs;
        for (const CLuNoteGlyphPtr& glyph : editor.lineAt(line)->m_glyphs)
            xs.push_back(glyph->m_position.x);
        return xs;
    };
    const std::vector<double> first = positions(0);
    const std::vector<double> before = positions(1);
    editor.setMarkerPosition(1, 0);
    editor.m_overwrite = true;
    type('W');
    redraw();
    const std::vector<double> after = positions(1);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(editor.lineAt(1)->m_glyphs[0]->m_text, "W");
    EXPECT_GT(after[1], before[1]) << "the wider glyph pushes the rest of its line on";
    // Compared exactly, not within a tolerance: the line above was not to be laid out anew.
    EXPECT_EQ(positions(0), first);
}

TEST_F(TrackerDrawing, ALeftPressClosesAnOpenContextMenuOnlyAndOtherwisePlacesTheCaret)
{
    open(1);
    view.resize(800, 600);
    // The window spans 50 by 30 units, from -5 to 45 across and from -20 to 10 up, which leaves a
    // single glyph several pixels wide.
    document->GetActiveView()->ZoomWindow({-5, -20, 0}, {45, 10, 0});
    redraw();
    // Aims a quarter into the glyph and at half the text height. The nearest gap is then the one
    // before the glyph, so a press on glyph 3 should put the caret at 3. The release follows so
    // that the next press does not find the button still down, but the value returned is the
    // press's own.
    const auto press = [this](int glyph) {
        const CLuNoteGlyph& at = *tracker->getActiveEditor()->lineAt(0)->glyphAt(glyph);
        const OdGePoint3d point = at.position() + OdGeVector3d::kXAxis * (at.m_width * 0.25) +
                                  OdGeVector3d::kYAxis * (tracker->getActiveEditor()->m_textHeight / 2);
        const QPoint pixel = document->GetActiveView()->WorldToScreen(point).toPoint();
        QMouseEvent event(QEvent::MouseButtonPress, pixel, view.mapToGlobal(pixel), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        bool handled = false;
        OdResBufPtr result;
        const bool usedUp = tracker->eventFilter(&view, &event, &handled, result);
        QMouseEvent release(QEvent::MouseButtonRelease, pixel, view.mapToGlobal(pixel), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        tracker->eventFilter(&view, &release, &handled, result);
        redraw();
        return usedUp;
    };
    ASSERT_EQ(tracker->getActiveEditor()->m_cursor.glyph(), tracker->getActiveEditor()->lineAt(0)->glyphCount())
        << "the caret starts at the end";

    // The same press is made twice. The first finds the menu open, closes it and leaves the caret
    // at the end; the second finds no menu and reaches the text.
    QMenu* menu = tracker->buildContextMenu();
    menu->show();
    EXPECT_TRUE(press(3));
    EXPECT_FALSE(menu->isVisible()) << "the press only closed the menu";
    EXPECT_EQ(tracker->getActiveEditor()->m_cursor.glyph(), tracker->getActiveEditor()->lineAt(0)->glyphCount());

    EXPECT_TRUE(press(3));
    EXPECT_EQ(std::pair(tracker->getActiveEditor()->m_cursor.line(), tracker->getActiveEditor()->m_cursor.glyph()),
              std::pair(0, 3))
        << "the press reached the text";
    EXPECT_FALSE(tracker->getActiveEditor()->hasSelection());
}

TEST_F(TrackerDrawing, TheMiddleButtonPansTheViewWhileANoteIsEdited)
{
    open(1);
    view.resize(800, 600);
    CLuView& shown = *document->GetActiveView();
    shown.ZoomWindow({-5, -20, 0}, {45, 10, 0});
    CLuMouseNavigationTracker navigation;
    CLuTrackerLayer layer;
    CLuTrackerContext context(document, &shown, nullptr, &layer);
    // Both trackers get the same hit, the editor first, so whatever the editor marks in it the
    // navigation sees. The value returned tells whether the cursor was captured after both.
    const auto feed = [&](CLuHitTestInfo::Type type, QPointF pixel, Qt::MouseButton button, Qt::MouseButtons held) {
        CLuHitTestInfo hit(document,
                           {.type = type, .pixel = pixel, .inDrawingArea = true, .button = button, .buttons = held});
        tracker->Update(&context, &hit);
        navigation.Update(&context, &hit);
        return hit.IsCursorCaptured();
    };
    // Remembers the drawing point under the middle of the view. Dragging by 50 pixels right and 20
    // down must bring that very point under (450, 320).
    const OdGePoint3d grabbed = shown.ScreenToWorld({400, 300});
    EXPECT_TRUE(feed(CLuHitTestInfo::Type::Move, {400, 300}, Qt::NoButton, {})) << "the editor shows its I-beam";
    feed(CLuHitTestInfo::Type::Press, {400, 300}, Qt::MiddleButton, Qt::MiddleButton);
    // A move names no button of its own and carries the middle one among the held buttons, as Qt
    // reports a drag.
    feed(CLuHitTestInfo::Type::Move, {450, 320}, Qt::NoButton, Qt::MiddleButton);
    feed(CLuHitTestInfo::Type::Release, {450, 320}, Qt::MiddleButton, {});
    EXPECT_NEAR(shown.WorldToScreen(grabbed).x(), 450, 1e-6);
    EXPECT_NEAR(shown.WorldToScreen(grabbed).y(), 320, 1e-6);
}

TEST_F(TrackerDrawing, ADoubleClickInTheViewSelectsTheWordUnderThePointer)
{
    open(1);
    view.resize(800, 600);
    document->GetActiveView()->ZoomWindow({-5, -20, 0}, {45, 10, 0});
    redraw();
    // "Paragraph" takes the indices 0 to 8 and the blank 9, so glyph 10 is the digit.
    const CLuNoteGlyph& glyph = *tracker->getActiveEditor()->lineAt(0)->glyphAt(10);
    const OdGePoint3d point = glyph.position() + OdGeVector3d::kXAxis * (glyph.m_width / 2) +
                              OdGeVector3d::kYAxis * (tracker->getActiveEditor()->m_textHeight / 2);
    const QPoint pixel = document->GetActiveView()->WorldToScreen(point).toPoint();
    QMouseEvent event(QEvent::MouseButtonDblClick, pixel, view.mapToGlobal(pixel), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    bool handled = false;
    OdResBufPtr result;
    EXPECT_TRUE(tracker->eventFilter(&view, &event, &handled, result));
    const CLuNoteEditor& editor = *tracker->getActiveEditor();
    ASSERT_TRUE(editor.hasSelection());
    const CLuNoteEditor::SelectionRange range = editor.selectionInOrder();
    // The end of the range is exclusive: 10 to 11 is one glyph, and the blank before it is not
    // taken along.
    EXPECT_EQ(std::tuple(range.startGlyph, range.endGlyph), std::tuple(10, 11)) << "the number 0 of \"Paragraph 0\"";
}

TEST_F(TrackerDrawing, TheIBeamStandsAtTheCursorOnlyOverTheBlankCursorOfTheActiveView)
{
    open(1);
    view.resize(200, 100);
    CLuView& shown = *document->GetActiveView();
    shown.ZoomWindow({-5, -20, 0}, {45, 10, 0});
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    points.MoveTo({50, 40});
    // The cursor point is read back from the manager and turned into a pixel, so that the sample
    // is taken where the manager has the cursor.
    const QPointF at = shown.WorldToScreen(points.GetCursorPoint());
    // Draws on a fresh black image each time, so that a mark from an earlier call cannot be taken
    // for a new one, and ends the painter before the pixel is read.
    const auto drawn = [&] {
        QImage image(200, 100, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        CLuTrackerContext drawing(document, &shown, &painter);
        tracker->DrawTracker(&drawing, nullptr);
        painter.end();
        // The stem of the I-beam, two pixels right of the cursor.
        return image.pixelColor((at + QPointF(2, 0)).toPoint()) != QColor(Qt::black);
    };
    view.setCursor(Qt::ArrowCursor);
    EXPECT_FALSE(drawn()) << "the view shows a cursor of its own";
    view.setCursor(Qt::BlankCursor);
    EXPECT_TRUE(drawn()) << "over the blank cursor, in white on the model's dark ground";
    // The blank cursor stays set here, so that the field mode alone must keep the I-beam away.
    tracker->setFieldMode(true);
    EXPECT_FALSE(drawn()) << "the field dialog picks with the cross-hair";
}
