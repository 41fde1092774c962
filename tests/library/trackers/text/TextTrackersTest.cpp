/*
 * Checks the trackers that show a text entity changing while the user types. One takes its string
 * from the command line as the view is painted, so the test types into a real input widget and
 * paints after the keys. The other is fed key presses directly, keeps its own typed string and
 * moves an aligned text down from where it started. The tests also cover a tracker that keeps keys
 * from the input line, and a text on a locked layer, which must stay as it was.
 */
#include "kernel/documents/LuCommandLine.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/text/LuTextTracker.h"
#include "workbench/window/CommandInput.h"

#include <QApplication>
#include <QTest>

using testing::Each;
using testing::Not;

namespace {

class TextTrackers : public WorkbenchTest {
protected:
    TextTrackers() { zoomTo({-20, -12}, {20, 12}); }

    // Position, alignment point, mode and string are all set before adjustAlignment, which works
    // from them. The text is not added to the drawing; a test that needs it there does so itself.
    OdDbTextPtr textAt(const OdGePoint3d& position, const OdGePoint3d& alignment, OdDb::TextHorzMode mode)
    {
        OdDbTextPtr text = OdDbText::createObject();
        text->setDatabaseDefaults(database());
        text->setHeight(2);
        text->setHorizontalMode(mode);
        text->setPosition(position);
        text->setAlignmentPoint(alignment);
        text->setTextString("X");
        text->adjustAlignment(database());
        return text;
    }

    // Calls Update without a window or an open request, and with no tracker context, so only the
    // key handling is exercised.
    void press(CLuTracker& tracker, Qt::Key key, const QString& typed = {})
    {
        CLuHitTestInfo hit(document, {.type = CLuHitTestInfo::Type::KeyPress, .key = key, .text = typed});
        tracker.Update(nullptr, &hit);
    }

    bool isInkIn(const QRectF& worldBox) const
    {
        // World y grows upwards and pixel y downwards, so the box's larger y gives the top edge in
        // pixels. For the box 0,0,6,2 the corners are the pixels of 0,2 and 6,0.
        const QRect pixels =
            QRectF(pixelOf({worldBox.left(), worldBox.bottom()}), pixelOf({worldBox.right(), worldBox.top()})).toRect();
        const QImage patch = screenshot().copy(pixels);
        // The patch is compared with one filled with its own corner pixel, so a single pixel of
        // another colour counts as ink and the background colour need not be known.
        QImage blank = patch;
        blank.fill(patch.pixel(0, 0));
        return patch != blank;
    }
};

TEST_F(TextTrackers, ATextShowsWhatIsTypedOnTheCommandLineWhileItsValueIsAskedFor)
{
    const OdDbTextPtr text = textAt({0, 0, 0}, {}, OdDb::kTextLeft);
    // Must be declared before the input. The input is then destroyed first and leaves its parent;
    // the other way round the window would delete a child that lives on the stack.
    QWidget window;
    workbench::CommandInput input;
    input.setParent(&window);
    window.show();
    input.setFocus();
    QApplication::setActiveWindow(&window);

    CLuTextTracker tracker(text);
    CLuUserIO::Trackers trackers{&tracker};
    CLuString value;
    // The view draws the request's trackers when it is painted next.
    std::vector<std::string> shown;
    // Typing alone does not change the text: the screenshot makes the view paint, and only then is
    // the string read.
    const auto paint = [&] {
        screenshot();
        shown.push_back(text->textString().toStdString());
    };
    const int result = ask([&] { return io()->GetString(true, "Specify value", {}, &value, nullptr, &trackers); },
                           [&] {
                               for (const char* typed : {"A", "b", " ", "c"}) {
                                   QTest::keyClicks(&input, typed);
                                   paint();
                               }
                               EXPECT_EQ(document->GetCommandLine()->GetInput(), "Ab c");
                               EXPECT_TRUE(isInkIn({0, 0, 6, 2}));
                               // Takes the c away and leaves the space at the end, which the
                               // returned value must keep.
                               QTest::keyClick(&input, Qt::Key_Backspace);
                               paint();
                               QTest::keyClick(&input, Qt::Key_Return);
                           });
    EXPECT_EQ(result, LuResult::kNormal);
    EXPECT_EQ(value, "Ab ");
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "Ab", "Ab ", "Ab c", "Ab "}));
    EXPECT_EQ(document->GetCommandLine()->GetInput(), "");
}

// The same two keys are typed twice: with the tracker in place nothing arrives, and once it is
// removed both do, so it was the tracker that held them back.
TEST_F(TextTrackers, ATrackerThatTakesKeysKeepsThemOutOfAnEmptyLine)
{
    QWidget window;
    workbench::CommandInput input;
    input.setParent(&window);
    window.show();
    input.setFocus();

    struct Swallower : CLuTracker {
        void Update(CLuTrackerContext*, CLuHitTestInfo* hit) override
        {
            // Accepting the hit marks the key as used, which keeps it from the input line.
            if (hit->IsKeyPressed())
                hit->Accept();
        }
    } swallower;
    document->GetInputContext()->AddTracker(&swallower);
    QTest::keyClicks(&input, "ab");
    document->GetInputContext()->RemoveTracker(&swallower);
    EXPECT_EQ(input.text(), "");
    QTest::keyClicks(&input, "ab");
    EXPECT_EQ(document->GetCommandLine()->GetInput(), "ab");
    input.clear();
}

TEST_F(TextTrackers, AnAlignedTextTakesTheKeysAndStandsOneLineBelowWhereItStarted)
{
    const OdDbTextPtr text = textAt({0, 0, 0}, {10, 0, 0}, OdDb::kTextAlign);
    CLuTextAlignTracker tracker(text, 1);
    // The presses build on one another. The first Backspace finds nothing typed, yet the X the
    // text began with disappears. Return, Enter and Escape carry characters of their own, but
    // these are not added.
    const struct {
        Qt::Key key;
        QString typed;
        const char* expected;
    } presses[] = {
        {Qt::Key_Backspace, "\b", ""}, {Qt::Key_A, "a", "a"},       {Qt::Key_B, "B", "aB"},
        {Qt::Key_Return, "\r", "aB"},  {Qt::Key_Enter, "\r", "aB"}, {Qt::Key_Backspace, "\b", "a"},
        {Qt::Key_Escape, "\x1b", "a"},
    };
    for (const auto& [key, typed, expected] : presses) {
        press(tracker, key, typed);
        EXPECT_EQ(tracker.GetTypedString(), expected) << key;
        EXPECT_EQ(text->textString(), expected) << key;
        // The step is taken again from the first place each time, so it never adds up.
        const double step = 1 * 1.5 + text->height();
        EXPECT_THAT(text->position(), IsNear({0, -step})) << key;
        EXPECT_THAT(text->alignmentPoint(), IsNear({10, -step})) << key;
    }
}

TEST_F(TextTrackers, AnAlignedTextTurnedAboutItsNormalStepsDownAlongItsOwnUp)
{
    // The baseline runs from 0,0 up to 0,10, so the text's own up points towards negative x and a
    // step down goes towards positive x. With 0 as second argument the step is the height alone.
    const OdDbTextPtr text = textAt({0, 0, 0}, {0, 10, 0}, OdDb::kTextAlign);
    CLuTextAlignTracker tracker(text, 0);
    press(tracker, Qt::Key_A, "a");
    EXPECT_THAT(text->position(), IsNear({text->height(), 0}));
    EXPECT_THAT(text->alignmentPoint(), IsNear({text->height(), 10}));
}

TEST_F(TextTrackers, ATextWithoutABaselineTakesTheKeysAndStaysWhereItIs)
{
    const OdDbTextPtr text = textAt({3, 4, 0}, {3, 4, 0}, OdDb::kTextLeft);
    // The argument 1 moves an aligned text by 1.5 plus its height; this left-aligned one changes
    // its string and does not move.
    CLuTextAlignTracker tracker(text, 1);
    press(tracker, Qt::Key_Z, "z");
    EXPECT_EQ(text->textString(), "z");
    EXPECT_THAT(text->position(), IsNear({3, 4}));
    EXPECT_THAT(text->alignmentPoint(), IsNear({3, 4}));
}

TEST_F(TextTrackers, AnAlignedTextOnALockedLayerKeepsWhatItShowsAndWhereItStands)
{
    const OdDbObjectId layer = drawing.addLayer("Locked");
    const OdDbObjectId id = drawing.add(textAt({0, 0, 0}, {10, 0, 0}, OdDb::kTextAlign));
    // The text is put on the layer while that is still unlocked, and the lock comes afterwards.
    id.openAs<OdDbText>(OdDb::kForWrite)->setLayer(layer);
    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    const OdDbTextPtr text = id.openAs<OdDbText>();
    CLuTextAlignTracker tracker(text, 1);
    press(tracker, Qt::Key_A, "a");
    // The same kind of text, tracker and key change the string and the place when the layer is not
    // locked.
    EXPECT_EQ(text->textString(), "X");
    EXPECT_THAT(text->position(), IsNear({0, 0}));
    EXPECT_THAT(text->alignmentPoint(), IsNear({10, 0}));
}

} // namespace
