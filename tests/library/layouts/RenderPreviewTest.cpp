/*
 * Drives the flat preview widget with hand-made Qt events and direct calls, then looks at its
 * view, its device, the picture it saves and the paints it gets. The fixture gives each of its
 * tests a widget already initialized with a drawing of one line, known wheel settings and one
 * finished paint. The helpers use sendEvent, which returns only after the widget has handled the
 * event, so a check can follow at once. The last test does without the fixture, to cover a widget
 * that was never given a drawing.
 */
#include "layouts/LuZRENDERWidget.h"

#include "core/views/LuMouseWheelAccumulator.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuDisplayColors.h"
#include "sdk/database/variables/OdVar.h"
#include "support/kernel/ChoosingFrame.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <functional>

namespace {

class RenderPreview : public DocumentTest {
protected:
    RenderPreview()
    {
        drawing.addLine({0, 0}, {100, 50});
        widget.resize(300, 200);
        widget.Initialize(database());
        odSetVar(OdVar::ZOOMFACTOR, 60);
        odSetVar(OdVar::ZOOMWHEEL, 0);
        // The accumulator is shared by the whole process, so a remainder left by an earlier test
        // would add to the first notch here.
        CLuMouseWheelAccumulator::instance()->setAccumulatedDelta(0, CLuMouseWheelAccumulator::kDrawableWindow);
        widget.grab(); // the first paint sizes the device's view
    }

    void wheel(int delta, QPointF pixel)
    {
        QWheelEvent event(pixel, pixel, {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&widget, &event);
    }
    void press(Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(QEvent::MouseButtonPress, {20, 20}, button, held, {});
        QCoreApplication::sendEvent(&widget, &event);
    }
    CLuView& view() const { return *widget.GetDevice()->GetCurrentView(); }

    // It has no parent, so the fixture owns it; as a member it is destroyed before the
    // DocumentTest base.
    CLuZRENDERWidget widget{nullptr, {}};
};

TEST_F(RenderPreview, AWheelNotchZoomsAStepAboutThePointUnderTheCursor)
{
    const QPointF cursor(61, 147);
    // Taken before the zoom, so that projecting the same world point afterwards shows whether it
    // stayed under the cursor.
    const OdGePoint3d under = view().ScreenToWorld(cursor);
    const double field = view().GetFieldWidth();
    wheel(120, cursor);
    EXPECT_NEAR(view().GetFieldWidth(), field * 0.9, field * 1e-9);
    const QPointF after = view().WorldToScreen(under);
    EXPECT_NEAR(after.x(), cursor.x(), 1e-6);
    EXPECT_NEAR(after.y(), cursor.y(), 1e-6);

    // The opposite notch divides by 0.9, so the field is back at its first width: 0.9 / 0.9 = 1.
    wheel(-120, cursor);
    EXPECT_NEAR(view().GetFieldWidth(), field, field * 1e-9);
}

TEST_F(RenderPreview, AMiddlePressSavesThePictureAndOtherButtonsAloneDoNot)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("view.bmp");
    ChoosingFrame frame(path);
    press(Qt::LeftButton, Qt::LeftButton);
    press(Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(frame.requests.empty());

    // The button of this event is the left one; the middle one is only among those held, and that
    // is enough to save.
    press(Qt::LeftButton, Qt::LeftButton | Qt::MiddleButton);
    ASSERT_EQ(frame.requests.size(), 1u);
    EXPECT_EQ(frame.last().title, "Save Bitmap");
    EXPECT_EQ(frame.last().filter, "Bitmaps (*.bmp)");
    EXPECT_TRUE(frame.last().forSaving);
    EXPECT_EQ(frame.last().over, widget.effectiveWinId());
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(300, 200));
    // The line is in it: not every pixel is the background.
    bool inked = false;
    // The corner pixel is taken as background, and the search stops at the first pixel that
    // differs from it.
    for (int y = 0; y < saved.height() && !inked; ++y) {
        for (int x = 0; x < saved.width() && !inked; ++x)
            inked = saved.pixel(x, y) != saved.pixel(0, 0);
    }
    EXPECT_TRUE(inked);
}

TEST_F(RenderPreview, ACancelledSaveWritesNothingAndAFailedOneSaysSo)
{
    {
        // An empty path is the chooser's answer for a cancel.
        ChoosingFrame cancelling("");
        press(Qt::MiddleButton, Qt::MiddleButton);
        EXPECT_EQ(cancelling.requests.size(), 1u);
    }
    // Must be in place before the save fails, so that the message is collected and answered with
    // Ok.
    DialogAnswers answers;
    answers.press(QMessageBox::Ok);
    ChoosingFrame failing("/nonexistent-folder/view.bmp");
    widget.SavePicture();
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_THAT(answers.messages().front().toStdString(), testing::HasSubstr("/nonexistent-folder/view.bmp"));
}

TEST_F(RenderPreview, InitializeShowsTheDrawingGivenAndNullKeepsTheOneShown)
{
    const QImage before = widget.grab().toImage();
    const CLuDatabasePtr other = CLuDatabase::Create();
    // This line falls with a slope of -1 while the fixture's rises with 0.5, so the pictures
    // differ even if both are fitted to the widget.
    TestDrawing(other).addLine({500, 500}, {600, 400});

    EXPECT_TRUE(widget.Initialize(other.get()));
    EXPECT_EQ(view().GetDatabase(), other.get());
    const QImage shown = widget.grab().toImage();
    EXPECT_NE(shown, before);

    EXPECT_TRUE(widget.Initialize(nullptr));
    EXPECT_EQ(view().GetDatabase(), other.get());
    EXPECT_EQ(widget.grab().toImage(), shown);
}

TEST_F(RenderPreview, AMouseMoveRepaintsThePictureItHasUntilTheDrawingOrTheViewChanges)
{
    const QColor background = GetLuDisplayColors()->GetModelBackgroundColor();
    // A QImage copy that shares its data keeps the cache key, while a picture drawn anew gets
    // another one even with equal pixels. Equal keys therefore prove that nothing was drawn again.
    const qint64 drawn = widget.GetDevice()->Render(background).cacheKey();
    for (const QPointF pixel : {QPointF(10, 10), QPointF(200, 150)}) {
        QMouseEvent move(QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(&widget, &move);
        // Forces a paint after each move without waiting for the event loop.
        widget.grab();
    }
    EXPECT_EQ(widget.GetDevice()->Render(background).cacheKey(), drawn) << "the model was drawn again";

    const QImage before = widget.GetDevice()->Render(background);
    drawing.addLine({0, 50}, {100, 0});
    const QImage crossed = widget.GetDevice()->Render(background);
    EXPECT_NE(crossed, before) << "the new line is shown";

    wheel(120, {150, 100});
    EXPECT_NE(widget.GetDevice()->Render(background), crossed) << "the zoom is shown";
    const qint64 zoomed = widget.GetDevice()->Render(background).cacheKey();
    // Picks whichever of black and white is not the current background, so the colour really
    // changes.
    EXPECT_NE(widget.GetDevice()->Render(background == Qt::white ? Qt::black : Qt::white).cacheKey(), zoomed)
        << "another background is drawn anew";
}

TEST_F(RenderPreview, AZoomANewDrawingAndAMouseMoveAreShownAtOnce)
{
    struct Paints : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Adds 1 for a paint and 0 for other events; returning false lets the event go on to
            // the widget.
            count += event->type() == QEvent::Paint;
            return false;
        }
        int count = 0;
    } paints;
    widget.show();
    // Delivers the paints caused by showing the widget before the filter is installed, so they are
    // not counted.
    QCoreApplication::processEvents();
    widget.installEventFilter(&paints);
    const CLuDatabasePtr other = CLuDatabase::Create();
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a wheel notch", [&] { wheel(120, QPointF(150, 100)); }},
        {"another drawing", [&] { widget.Initialize(other.get()); }},
        {"a mouse move",
         [&] {
             QMouseEvent move(QEvent::MouseMove, QPointF(40, 30), Qt::NoButton, Qt::NoButton, {});
             QCoreApplication::sendEvent(&widget, &move);
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        paints.count = 0;
        change();
        // A requested repaint is posted rather than run on the spot, so the event loop must turn
        // before the count is read.
        QCoreApplication::processEvents();
        EXPECT_GT(paints.count, 0);
    }
}

TEST_F(RenderPreview, ThePointerIsHiddenOverThePicture)
{
    EXPECT_EQ(widget.cursor().shape(), Qt::BlankCursor);
}

TEST_F(RenderPreview, KeysGoOnToTheParent)
{
    struct Parent : QWidget {
        void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
        std::vector<int> keys;
    } parent;
    // The parent deletes the child when it goes out of scope.
    auto* child = new CLuZRENDERWidget(&parent, {});
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    // Qt offers a key event to the parent only when the child leaves it unaccepted, so the
    // recorded key shows that the preview ignored it.
    QCoreApplication::sendEvent(child, &key);
    EXPECT_EQ(parent.keys, std::vector<int>{Qt::Key_A});
}

TEST(RenderPreviewWithoutDrawing, WithNoDeviceTheWheelAndTheEndDoNothing)
{
    // Initialize is not called, which leaves the widget without a device.
    auto widget = std::make_unique<CLuZRENDERWidget>(nullptr, Qt::WindowFlags());
    ASSERT_FALSE(widget->GetDevice());
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget.get(), &event);
    EXPECT_FALSE(widget->grab().isNull());
    // Destroys the widget inside the test, so that its end without a device is exercised too.
    widget.reset();
}

} // namespace
