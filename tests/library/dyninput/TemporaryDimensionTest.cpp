/*
 * Checks where the dynamic-input helpers put a value box or its painted label, and which value
 * they show, for lines, arcs and angles. The fixture registers one tracker for the document and
 * makes one box on the view widget, and the static helpers work on that box. A layout pass paints
 * nothing here and is judged by the box's text and geometry. A label pass goes through labelOf
 * into an image as large as the view, whose pixels are then read. The background colour is shared
 * by the whole program, so a test that changes it puts it back.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

using namespace LuDynamicInputValues;
using Utils = CLuDynamicInputUtils;

namespace {

/// The sample view of 1280 x 800 pixels, 20 pixels a unit, with dynamic input and a value box on it.
class TemporaryDimension : public DocumentTest {
protected:
    TemporaryDimension()
    {
        // At 20 pixels a unit this size shows 64 x 40 units about the origin: world (0, 0) is
        // pixel (640, 400), and y grows upward in the world but downward in pixels. The pixels
        // expected below rest on it.
        area.resize(1280, 800);
        document->SetViewWidget(&area);
        tracker.Init(document);
        tracker.updatePreferences();
        box = new CLuDynamicInputBox(document, nullptr, CLuQtUnitLineEdit::UnitType::kDistance, DimLength, Dimension);
    }
    // The body runs before the members are destroyed, so the document gives up its tracker while
    // that object still exists. One test erases it earlier, so a second erase must be allowed.
    ~TemporaryDimension() override { CLuDynamicInputTracker::eraseTracker(document); }

    /// The label pass, painted on white.
    QImage labelOf(const std::function<void(CLuTrackerContext*)>& draw)
    {
        // Same size as the view, so a point from pixelOf is the same pixel in the image.
        QImage image(1280, 800, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CLuTrackerContext context(document, document->GetActiveView(), &painter);
        draw(&context);
        return image;
    }

    // QRect::center uses the last pixel inside and rounds down: a box at 100 that is 50 wide ends
    // at 149 and has its centre at 124. The comparisons therefore allow a few pixels.
    QPoint boxCentre() const { return box->geometry().center(); }

    // Members go in reverse order, the tracker first and then the widget, which deletes the box.
    // No test deletes a box by hand.
    QWidget area;
    CLuDynamicInputTracker tracker;
    CLuDynamicInputBox* box = nullptr; ///< The view widget owns it.
};

TEST_F(TemporaryDimension, ALineBoxShowsTheLengthInTheMiddleOfTheLine)
{
    // The box takes its size from the text in the first update.
    for (int update = 0; update < 2; ++update)
        Utils::drawLine(nullptr, TestPoint(-10, 0), TestPoint(0, 0), box, Utils::kLayoutPass);
    EXPECT_EQ(box->textString(), "10.0000");
    // The view widget is not shown in this test, so isVisible would be false whatever the box was
    // told. isHidden looks at the box's own state.
    EXPECT_FALSE(box->isHidden());
    // The middle (-5, 0) is 100 pixels left of the view's centre, at pixel (540, 400).
    EXPECT_LE((boxCentre() - pixelOf({-5, 0}).toPoint()).manhattanLength(), 2);
}

TEST_F(TemporaryDimension, ABoxOfNoLengthStandsBesideTheCursorUnlessTheCursorIsOnItsValue)
{
    // The cursor is set in screen coordinates, so the widget needs a place on the screen before
    // mapToGlobal is used.
    area.show();
    const auto placeWithCursorAt = [&](const QPoint& cursor) {
        QCursor::setPos(area.mapToGlobal(cursor));
        Utils::drawLine(nullptr, TestPoint(5, 5), TestPoint(5, 5), box, Utils::kLayoutPass);
        return box->pos();
    };
    // The box's corner lands 10 pixels left of the cursor and 50 above it. The point (5, 5) is at
    // pixel (740, 300), far from this cursor, so the value's label is not under it.
    EXPECT_EQ(placeWithCursorAt({300, 300}), QPoint(290, 250));
    // Over the value's label, at the point itself, the box keeps clear of the cursor.
    const QPoint onLabel = pixelOf({5, 5}).toPoint();
    EXPECT_EQ(placeWithCursorAt(onLabel), onLabel + QPoint(10, 10));
}

TEST_F(TemporaryDimension, TheBoxOfAnInputTypeIsTheFirstOfIt)
{
    auto* angle = new CLuDynamicInputBox(document, nullptr, CLuQtUnitLineEdit::UnitType::kAngle, DimAngle, Dimension);
    auto* second =
        new CLuDynamicInputBox(document, nullptr, CLuQtUnitLineEdit::UnitType::kDistance, DimLength, Dimension);
    // box and second have the same input type, so only their order in the list decides between
    // them.
    EXPECT_EQ(Utils::findInputType(DimLength, {angle, box, second}), box);
    EXPECT_EQ(Utils::findInputType(DimAngle, {angle, box, second}), angle);
    EXPECT_EQ(Utils::findInputType(Distance, {angle, box, second}), nullptr);
    EXPECT_EQ(Utils::findInputType(Distance, {}), nullptr);
}

TEST_F(TemporaryDimension, ADimensionLineStandsFortyPixelsBesideItsSegmentAtAnyZoom)
{
    for (const double half : {32.0, 320.0}) {
        // 0.625 is 800 / 1280, so the window has the view's shape and is shown without a margin.
        // With half 32 a unit is 20 pixels, with half 320 it is 2, and the segment of half / 4 is
        // 160 pixels long both times.
        zoomTo({-half, -half * 0.625}, {half, half * 0.625});
        for (int update = 0; update < 2; ++update)
            Utils::drawLineDimension(nullptr, TestPoint(0, 0), TestPoint(half / 4, 0), box, Utils::kLayoutPass, false,
                                     TestPoint(0, 0));
        // Along +X the dimension goes up the screen.
        const QPoint middle = pixelOf({half / 8, 0}).toPoint();
        // The 40 is subtracted because pixel y grows downward. An offset kept in drawing units
        // would differ tenfold between the two zooms.
        EXPECT_LE((boxCentre() - (middle - QPoint(0, 40))).manhattanLength(), 3) << "half " << half;
    }
    // A stretched length without dimensions of its own is nearer.
    box->setInputType(StretchLength);
    // The view is still at the last zoom, 2 pixels a unit, so 80 units are again 160 pixels. Two
    // updates are needed here too, as the changed text can change the box's size.
    for (int update = 0; update < 2; ++update)
        Utils::drawLineDimension(nullptr, TestPoint(0, 0), TestPoint(80, 0), box, Utils::kLayoutPass, false,
                                 TestPoint(0, 0));
    EXPECT_LE((boxCentre() - (pixelOf({40, 0}).toPoint() - QPoint(0, 20))).manhattanLength(), 3);
}

TEST_F(TemporaryDimension, AnArcBoxHoldsTheSweepInRadians)
{
    struct Case {
        double to;
        bool smaller;
        double sweep;
        // Not a statement about the sweep shown: the second row shows 270 degrees and expects
        // true. It is false in the row where the counter-clockwise sweep of 270 degrees is
        // replaced by the 90 degrees of the other way round.
        bool lessThanHalf;
    };
    const Case cases[] = {
        {kHalfPi, true, kHalfPi, true},
        {kHalfPi * 3, false, kHalfPi * 3, true},
        {kHalfPi * 3, true, kHalfPi, false},
        // Less than half a degree shows as nothing.
        {OdGe::toRadians(0.3), true, 0, true},
    };
    for (const Case& c : cases) {
        // Both ends lie on a circle of radius 5 about the origin, and the arc starts on the X
        // axis, so the end's angle is the counter-clockwise sweep.
        const TestPoint end(5 * std::cos(c.to), 5 * std::sin(c.to));
        Utils::drawArc(nullptr, TestPoint(5, 0), end, TestPoint(0, 0), box, Utils::kLayoutPass, c.smaller);
        // The box shows the radians in the drawing's precision.
        EXPECT_NEAR(box->textString().toDouble(), c.sweep, 1e-4) << c.to;
        EXPECT_EQ(box->isLessThanPI(), c.lessThanHalf) << c.to;
        EXPECT_EQ(box->isGreaterThanPI(), !c.lessThanHalf) << c.to;
    }
}

TEST_F(TemporaryDimension, AnAngleIsMeasuredFromTheBaseAngleOrTheEllipsesAxis)
{
    const auto angleOf = [&](const TestPoint& point) {
        CLuTrackerContext context(document, document->GetActiveView());
        Utils::drawArcDimension(&context, point, TestPoint(0, 0), box, Utils::kLayoutPass);
        return box->textString().toDouble();
    };
    EXPECT_NEAR(angleOf({0, 5}), kHalfPi, 1e-4);
    // From a base angle of 45 degrees, the shorter way.
    database()->set(OdVar::ANGBASE, kPi / 4);
    EXPECT_NEAR(angleOf({0, 5}), kPi / 4, 1e-4);
    // (0, -5) lies at 270 degrees, which is 225 from the base angle. That is more than half a
    // turn, so the other way round is shown: 360 - 225 = 135 degrees.
    EXPECT_NEAR(angleOf({0, -5}), 3 * kPi / 4, 1e-4);

    // In an elliptical arc, from the ellipse's axis to the end, counter-clockwise.
    tracker.setInsideEllipticalArcCommand(true);
    // The axis points along +Y, at 90 degrees. ANGBASE is still 45 degrees, so the values below
    // also show that it has no part in an elliptical arc: with it, (-5, 0) would give 135 degrees
    // instead of 90.
    tracker.setEllipseData(TestPoint(0, 0), TestPoint(0, 4), OdGeVector3d(0, 4, 0));
    EXPECT_NEAR(angleOf({-5, 0}), kHalfPi, 1e-4);
    // The point lies at about 233.13 degrees, less 90 for the axis gives 143.13, which is 90 +
    // 53.13. No shorter way is taken here.
    EXPECT_NEAR(angleOf({-3, -4}), kHalfPi + std::atan2(4, 3), 1e-4);
    // Clockwise of the axis the arc shown is the smaller one, but the angle is still the point's.
    EXPECT_NEAR(angleOf({5, 0}), 3 * kHalfPi, 1e-4);
    // The point lies at about 53.13 degrees, 36.87 short of the axis, so counter-clockwise from
    // the axis it is 360 - 36.87 = 323.13.
    EXPECT_NEAR(angleOf({3, 4}), kTwoPi - std::atan2(3, 4), 1e-4);
}

TEST_F(TemporaryDimension, TheMiddleGripOfAnArcShowsTheSmallerAngle)
{
    const auto shown = [&](double from, double to) {
        const TestPoint p1(5 * std::cos(from), 5 * std::sin(from)), p2(5 * std::cos(to), 5 * std::sin(to));
        Utils::drawArcForArcMidPointStretch(nullptr, p1, p2, TestPoint(0, 0), box, Utils::kLayoutPass);
        return box->textString().toDouble();
    };
    EXPECT_NEAR(shown(0, kHalfPi), kHalfPi, 1e-4);
    // With the ends swapped the counter-clockwise sweep is 270 degrees, and the 90 of the other
    // way round must be shown. The order of the ends makes no difference.
    EXPECT_NEAR(shown(kHalfPi, 0), kHalfPi, 1e-4);
    EXPECT_NEAR(shown(0.5, 0.5 + 3 * kHalfPi), kHalfPi, 1e-4);
}

TEST_F(TemporaryDimension, ALabelGivesWayToAShownBox)
{
    const auto draw = [&](CLuTrackerContext* context) {
        Utils::drawLine(context, TestPoint(-10, 0), TestPoint(10, 0), box, Utils::kLabelPass);
    };
    box->setVisible(false);
    const QImage labelled = labelOf(draw);
    // The middle is pixel (640, 400) and the left end (440, 400). The pixel 3 to the left of that
    // end is already beyond the line, so only a cap can colour it.
    const QPoint middle = pixelOf({0, 0}).toPoint();
    EXPECT_NE(labelled.pixelColor(middle), QColor(Qt::white));
    // The caps at the ends, and nothing far from the line.
    EXPECT_NE(labelled.pixelColor(pixelOf({-10, 0}).toPoint() + QPoint(-3, 0)), QColor(Qt::white));
    EXPECT_EQ(labelled.pixelColor(middle + QPoint(0, 100)), QColor(Qt::white));

    box->setVisible(true);
    const QImage hidden = labelOf(draw);
    // White here means that neither the label nor a stroke of the dimension line crosses the place
    // of the box.
    EXPECT_EQ(hidden.pixelColor(middle), QColor(Qt::white));
}

TEST_F(TemporaryDimension, ALabelReadsOnAnyBackground)
{
    const QColor grey(153, 153, 153);
    struct Case {
        QColor background;
        QColor text;
    };
    const Case cases[] = {{Qt::white, grey}, {grey, Qt::black}, {Qt::black, grey}, {QColor(33, 40, 48), grey}};
    box->setVisible(false);
    // Kept because the colours outlive this test, and labels in later tests are painted from them.
    const QColor before = GetLuDisplayColors()->GetModelBackgroundColor();
    for (const Case& row : cases) {
        GetLuDisplayColors()->SetModelBackgroundColor(row.background);
        const QImage labelled = labelOf([&](CLuTrackerContext* context) {
            Utils::drawLine(context, TestPoint(-10, 0), TestPoint(10, 0), box, Utils::kLabelPass);
        });
        QPoint position;
        QRect label;
        // Asked with the same text and middle as the painted line of 20 units, so the rectangle is
        // the one the label was painted in.
        Utils::calcHoverTextPosition("20.0000", TestPoint(0, 0), position, label);

        // The label's own ground, then its text, and no other colour.
        std::map<QRgb, int> inks;
        for (int y = label.top(); y <= label.bottom(); ++y) {
            for (int x = label.left(); x <= label.right(); ++x)
                ++inks[labelled.pixel(x, y)];
        }
        EXPECT_EQ(labelled.pixelColor(label.topLeft() + QPoint(1, 1)), row.background)
            << row.background.name().toStdString();
        // Smoothed glyph edges have mixed colours, so some pixels of the pure text colour are
        // required. If it is missing, the lookup adds it with a count of 0 and the check fails.
        EXPECT_GT(inks[row.text.rgb()], 10) << row.background.name().toStdString();
        const auto isBlend = [&](QRgb ink) {
            // The two colours come in either order, as the text may be darker or lighter than its
            // ground. Between 48 and 153 a channel of 100 passes and one of 255 fails.
            const auto between = [](int value, int a, int b) {
                return value >= std::min(a, b) && value <= std::max(a, b);
            };
            return between(qRed(ink), row.background.red(), row.text.red()) &&
                   between(qGreen(ink), row.background.green(), row.text.green()) &&
                   between(qBlue(ink), row.background.blue(), row.text.blue());
        };
        EXPECT_TRUE(std::ranges::all_of(inks, [&](const auto& ink) { return isBlend(ink.first); }))
            << row.background.name().toStdString();
    }
    GetLuDisplayColors()->SetModelBackgroundColor(before);
}

TEST_F(TemporaryDimension, AnAngleLabelHasADegreeSignInDegreesOnly)
{
    // A colour that occurs nowhere else in the white picture, so the pixels that have it belong to
    // the label.
    const QColor ground(20, 40, 200);
    const QColor before = GetLuDisplayColors()->GetModelBackgroundColor();
    GetLuDisplayColors()->SetModelBackgroundColor(ground);
    box->setVisible(false);
    struct Case {
        int units;
        bool sign;
    };
    const Case cases[] = {{0, true}, {1, false}, {2, false}, {3, false}, {4, true}};
    for (const Case& row : cases) {
        database()->set(OdVar::AUNITS, static_cast<std::int16_t>(row.units));
        const QImage labelled = labelOf([&](CLuTrackerContext* context) {
            Utils::drawArc(context, TestPoint(5, 0), TestPoint(0, 5), TestPoint(0, 0), box, Utils::kLabelPass, true);
        });
        // Surveyor's units are written as decimal degrees.
        CLuString text;
        // The units are forced to 0 for the last row only, because its label is not written in the
        // units that AUNITS names.
        database()->GetUnitsFormatter()->FormatAngle(text, row.units == 4 ? 0 : -1, -1, -1, true, kHalfPi);
        if (row.sign)
            text += QChar(0x00B0);
        QPoint position;
        QRect expected;
        Utils::calcHoverTextPosition(text, TestPoint(5 * std::cos(kPi / 4), 5 * std::sin(kPi / 4)), position, expected);

        // Starting values that fail the test if no label is found: -1 - 1280 + 1 gives a width of
        // -1280.
        int left = labelled.width();
        int right = -1;
        for (int x = 0; x < labelled.width(); ++x) {
            // The row runs through the text, but the margins on both sides keep the ground colour,
            // so the first and last match are the label's edges.
            if (labelled.pixelColor(x, expected.center().y()) == ground) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // The sign is found by width alone: a label with a missing or an extra sign is narrower or
        // wider than the expected one.
        EXPECT_EQ(right - left + 1, expected.width()) << "AUNITS " << row.units << ": " << text.toStdString();
    }
    GetLuDisplayColors()->SetModelBackgroundColor(before);
}

TEST_F(TemporaryDimension, ALabelThatWouldHideTheVisibleEndOfALineStandsBesideIt)
{
    // The line comes in from beyond the left edge of the view, which shows x from -32.
    box->setVisible(false);
    const QImage labelled = labelOf([&](CLuTrackerContext* context) {
        Utils::drawLine(context, TestPoint(-100, 0), TestPoint(-30, 0), box, Utils::kLabelPass);
    });
    // The end is pixel (40, 400), and only the 40 pixels left of it show the line. A label centred
    // on that stretch would cover the end.
    const QPoint end = pixelOf({-30, 0}).toPoint();
    // The label covers (50, 380) but neither (32, 380) nor (50, 400), so it begins to the right of
    // the end and stays above the line.
    EXPECT_NE(labelled.pixelColor(end + QPoint(10, -20)), QColor(Qt::white));
    EXPECT_EQ(labelled.pixelColor(end + QPoint(-8, -20)), QColor(Qt::white));
    EXPECT_EQ(labelled.pixelColor(end + QPoint(10, 0)), QColor(Qt::white));
}

TEST_F(TemporaryDimension, ALabelBoxFitsItsText)
{
    QPoint position;
    QRect rect;
    Utils::calcHoverTextPosition("12.5000", TestPoint(0, 0), position, rect);
    EXPECT_EQ(rect.topLeft(), position);
    EXPECT_GE(rect.height(), 22);
    EXPECT_LE((rect.center() - pixelOf({0, 0}).toPoint()).manhattanLength(), 2);

    // 7 pixels on either side of the text and 3 above and below it, but never lower than 22 pixels, measured here in
    // the dynamic-input font on its own.
    const CLuDynPreferences& looks = CLuDynamicInputTracker::activeTracker()->preferences();
    QFont font(looks.fontFamily);
    // QFont takes only point sizes above 0, so without one the font keeps its default size.
    if (looks.fontSize > 0)
        font.setPointSize(looks.fontSize);
    for (const char* text : {"1", "12.5000", "123456789.1234"}) {
        const QRect bounds = QFontMetrics(font).boundingRect(text);
        QRect label;
        Utils::calcHoverTextPosition(text, TestPoint(0, 0), position, label);
        EXPECT_EQ(label.width(), bounds.width() + 14) << text;
        // For example, text 13 pixels high would need 19 and gets 22, while text 18 pixels high
        // gets 24.
        EXPECT_EQ(label.height(), std::max(bounds.height() + 6, 22)) << text;
    }

    // Without dynamic input the position is only converted.
    CLuDynamicInputTracker::eraseTracker(document);
    // Four arbitrary values, so that any write to the rectangle would show.
    QRect untouched(1, 2, 3, 4);
    Utils::calcHoverTextPosition("12.5000", TestPoint(0, 0), position, untouched);
    EXPECT_EQ(untouched, QRect(1, 2, 3, 4));
    // The position is the point's own pixel here, not the corner of a label centred on it as
    // above.
    EXPECT_EQ(position, pixelOf({0, 0}).toPoint());
}

TEST_F(TemporaryDimension, AGripEditCopyIsGrey)
{
    const OdDbLinePtr copy = makeLine({0, 0}, {1, 1});
    // The colour is changed on the very object passed in, even with null for the first two
    // arguments, so callers must hand over a copy and not the drawing's own entity.
    Utils::drawTemporaryEntity(nullptr, nullptr, copy, Utils::kLabelPass);
    EXPECT_EQ(copy->color().red(), 127);
    EXPECT_EQ(copy->color().blue(), 127);
}

} // namespace
