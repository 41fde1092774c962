/*
 * Checks the colour fields, the conversions between RGB and HSL and the pages that combine them,
 * largely by grabbing a widget as an image and reading its pixels. The helpers find a page's boxes
 * by object name, send drags and look for the markers that a field draws. On a page, boxes, text
 * and fields must follow whichever of them was changed. The model pages use two signals:
 * color_changed reports a change at once, a press included, and color_changed_frame follows when a
 * drag is released or an entry is finished.
 */
#include "support/sdk/ShownWindow.h"
#include "widgets/colour/ColorText.h"
#include "widgets/colour/LuQtColorPickerColorSpace.h"
#include "widgets/colour/fields/LuQtColorPickerGradientColorField.h"
#include "widgets/colour/fields/LuQtColorPickerHSLColorField.h"
#include "widgets/colour/fields/LuQtColorPickerPCIColorField.h"
#include "widgets/colour/pages/LuQtColorPickerColorModelBar.h"
#include "widgets/colour/pages/LuQtColorPickerCustomColor.h"
#include "widgets/colour/pages/LuQtColorPickerSecondPage.h"
#include "widgets/colour/pages/LuQtColorPickerThirdPage.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Custom = CLuQtColorPickerCustomColor;
using Triple = std::array<double, 3>;

std::string textOf(const QWidget& page)
{
    return page.findChild<QLineEdit*>("lineEdit")->text().toStdString();
}

// In the order hue in degrees, saturation and lightness in percent, as the expected triples are
// written.
Triple hslBoxesOf(const QWidget& page)
{
    const auto value = [&](const char* box) { return double(page.findChild<QSpinBox*>(box)->value()); };
    return {value("spinBox_hue"), value("spinBox_sat"), value("spinBox_lum")};
}

// Sends a move alone, so the caller presses first. The buttons held go with the event, which lets
// a test drag with two of them.
void drag(QWidget* field, const QPoint& to, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, buttons, {});
    QApplication::sendEvent(field, &move);
}

void enter(QWidget& page, const char* text)
{
    auto* box = page.findChild<QLineEdit*>("lineEdit");
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

bool near(const QColor& one, const QColor& other)
{
    // A gradient need not reach its pure colour at the first or last pixel, so each channel may be
    // off by this much.
    constexpr int kTolerance = 8;
    return std::abs(one.red() - other.red()) <= kTolerance && std::abs(one.green() - other.green()) <= kTolerance &&
           std::abs(one.blue() - other.blue()) <= kTolerance;
}

/// Whether the bar's marker is drawn at the position: a white outline two pixels before it, a black one three, and
/// both again past its far side.
bool barMarkedAt(QWidget& bar, bool vertical, int position)
{
    const QImage picture = bar.grab().toImage();
    const int middle = (vertical ? picture.width() : picture.height()) / 2;
    const auto at = [&](int along, int across) {
        return vertical ? picture.pixelColor(across, along) : picture.pixelColor(along, across);
    };
    // The last condition looks at the very edge across the bar, where the outline has to be black
    // as well.
    return at(position - 3, middle) == Qt::black && at(position - 2, middle) == Qt::white &&
           at(position + 5, middle) == Qt::white && at(position + 7, middle) == Qt::black &&
           at(position, 0) == Qt::black;
}

/// Whether the hue field's marker is drawn around the point: white one pixel past it, black two.
bool fieldMarkedAt(QWidget& field, const QPoint& point)
{
    const QImage picture = field.grab().toImage();
    return picture.pixelColor(point + QPoint(0, 1)) == Qt::white &&
           picture.pixelColor(point + QPoint(0, 2)) == Qt::black &&
           picture.pixelColor(point + QPoint(1, 0)) == Qt::white &&
           picture.pixelColor(point + QPoint(2, 0)) == Qt::black;
}

TEST(ColorFields, BarsDrawTheirGradientAndTheMarkerWhereItIsPut)
{
    CLuQtColorPickerGradientColorField lightness(true, nullptr);
    lightness.resize(32, 180);
    lightness.when_color_changed(Qt::red);
    // The position is in percent of the length: 50 of 180 pixels is 90. The gradient itself is
    // still visible between the outlines, so the middle can be read at that very place.
    lightness.when_positiwhen_changed(50);
    EXPECT_TRUE(barMarkedAt(lightness, true, 90));
    const QImage vertical = lightness.grab().toImage();
    EXPECT_TRUE(near(vertical.pixelColor(16, 0), Qt::white));
    EXPECT_TRUE(near(vertical.pixelColor(16, 90), Qt::red));
    EXPECT_TRUE(near(vertical.pixelColor(16, 179), Qt::black));

    CLuQtColorPickerGradientColorField component(false, nullptr);
    component.resize(220, 32);
    // One call sets the colour at the left end and the other that at the right. The marker at 25
    // percent of 220 pixels is at 55.
    component.when_color_changed_S(Qt::blue);
    component.when_color_changed_E(Qt::yellow);
    component.when_positiwhen_changed(25);
    EXPECT_TRUE(barMarkedAt(component, false, 55));
    const QImage horizontal = component.grab().toImage();
    EXPECT_TRUE(near(horizontal.pixelColor(0, 16), Qt::blue));
    EXPECT_TRUE(near(horizontal.pixelColor(219, 16), Qt::yellow));
}

TEST(ColorFields, TheHueFieldFadesEveryHueToGreyAndMarksItsPoint)
{
    CLuQtColorPickerHSLColorField field;
    field.resize(180, 180);
    field.when_positiwhen_changed(40, 50);
    const QImage picture = field.grab().toImage();
    // The width is one turn of hue: both ends are red and the middle, at 180 degrees, is cyan.
    // Downwards the saturation falls until the last row is grey.
    for (const auto& [point, color] : {std::pair{QPoint(0, 0), QColor(Qt::red)},
                                       {QPoint(179, 0), QColor(Qt::red)},
                                       {QPoint(90, 0), QColor(Qt::cyan)},
                                       {QPoint(0, 179), QColor(128, 127, 127)}})
        EXPECT_TRUE(near(picture.pixelColor(point), color)) << point.x() << "," << point.y();
    EXPECT_TRUE(fieldMarkedAt(field, {40, 50}));

    // A negative coordinate leaves that one as it was, so the marker moves up from (40, 50) to
    // (40, 0).
    field.when_positiwhen_changed(-1, 0);
    EXPECT_TRUE(fieldMarkedAt(field, {40, 0}));
    EXPECT_FALSE(fieldMarkedAt(field, {40, 50}));
}

// A cell chosen from outside is outlined inside its lines, a clicked one on them.
TEST(ColorFields, TheGridOutlinesACellChosenForItWithinItsLinesAndAClickedOneOnThem)
{
    CLuQtColorPickerPCIColorField grid;
    grid.resize(337, 157);
    // Reads one row of pixels across the chosen cell and its neighbourhood and keeps the white
    // columns, which are the left and right sides of the outline.
    const auto whiteColumns = [&] {
        const QImage picture = grid.grab().toImage();
        std::vector<int> columns;
        for (int x = 150; x < 172; ++x) {
            if (picture.pixelColor(x, 63) == Qt::white)
                columns.push_back(x);
        }
        return columns;
    };
    grid.setSelectedIndex(120);
    EXPECT_EQ(whiteColumns(), (std::vector{155, 166, 167}));
    // The click hits the cell that is already chosen. The index stays, but the outline moves
    // outwards by one pixel on each side.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, {160, 63});
    EXPECT_EQ(grid.selectedIndex(), 120);
    EXPECT_EQ(whiteColumns(), (std::vector{154, 167, 168}));
}

TEST(ColorConversion, TheCustomPageRoundsBothWays)
{
    // Each pair must convert exactly in both directions. For 0,170,255 the hue is 240 - 60 x 170 /
    // 255 = 200. Halves round up on the way back: 50 percent of 255 is 127.5 and gives 128. A grey
    // has no hue of its own and gets 0 for hue and saturation.
    const std::pair<Triple, Triple> cases[] = {{{255, 0, 0}, {0, 100, 50}},     {{0, 0, 0}, {0, 0, 0}},
                                               {{255, 255, 255}, {0, 0, 100}},  {{128, 128, 128}, {0, 0, 50}},
                                               {{0, 255, 255}, {180, 100, 50}}, {{255, 128, 0}, {30, 100, 50}},
                                               {{255, 0, 128}, {330, 100, 50}}, {{0, 170, 255}, {200, 100, 50}},
                                               {{128, 0, 128}, {300, 100, 25}}, {{102, 153, 204}, {210, 50, 60}}};
    for (const auto& [rgb, hsl] : cases) {
        const auto [hue, saturation, lightness] = Custom::convert(Custom::_ColorRGB{rgb[0], rgb[1], rgb[2]});
        EXPECT_EQ((Triple{hue, saturation, lightness}), hsl);
        const auto [red, green, blue] = Custom::convert(Custom::_ColorHSL{hsl[0], hsl[1], hsl[2]});
        EXPECT_EQ((Triple{red, green, blue}), rgb);
    }
}

TEST(ColorConversion, TheColourSpaceRoundsDownAndClamps)
{
    using Space = CLuQtColorPickerColorSpace;
    // Here all parts run from 0 to 1, the hue as well, and fractions are cut: 127.5 gives 127
    // where the custom page gives 128.
    EXPECT_EQ(Space::HSL_to_RGB({0.3, 0, 0.5}), QColor(127, 127, 127));
    EXPECT_EQ(Space::HSL_to_RGB({0.5, 1, 0.75}), QColor(127, 254, 255));
    EXPECT_EQ(Space::RGB_to_HSL(QColor(90, 90, 90)).h, 0);
    // Values out of range are brought to the nearest limit: 5 acts as 1 and gives white, -1 acts
    // as 0 and gives grey.
    EXPECT_EQ(Space::ModifyBrightness(Qt::red, 5), QColor(Qt::white));
    EXPECT_EQ(Space::SetSaturation(Qt::red, -1), QColor(127, 127, 127));
    EXPECT_EQ(Space::SetHue(Qt::red, 1.0 / 3).green(), 255);
}

TEST(CustomColorPage, KeepsAllItsControlsInStep)
{
    Custom page;
    page.show();
    page.updateText("Varies");
    // A colour set from outside moves the boxes but keeps the text given before and does not count
    // as a change by the user. For 10,20,30 the lightness is 20/255, about 8 percent, and the
    // saturation 20/40, or 50.
    page.setColor(QColor(10, 20, 30));
    EXPECT_EQ(hslBoxesOf(page), (Triple{210, 50, 8}));
    EXPECT_EQ(textOf(page), "Varies");
    EXPECT_FALSE(page.isModified());

    auto* field = page.findChild<QWidget*>("hueSatPicker");
    QTest::mousePress(field, Qt::LeftButton, {}, {20, 20});
    // The right edge itself still counts and gives hue 360. The two moves after it, one outside
    // the field and one with a second button held, change nothing. Choosing in the field has also
    // brought the lightness from 8 to 50.
    drag(field, {field->width(), 0});
    drag(field, {-1, 50});
    drag(field, {50, 50}, Qt::LeftButton | Qt::RightButton);
    QTest::mouseRelease(field, Qt::LeftButton);
    EXPECT_EQ(hslBoxesOf(page), (Triple{360, 100, 50}));
    EXPECT_EQ(textOf(page), "255,0,0");
    EXPECT_TRUE(page.isModified());

    QTest::keyClick(page.findChild<QSpinBox*>("spinBox_hue"), Qt::Key_Up);
    QTest::mouseClick(page.findChild<QWidget*>("lumPicker"), Qt::LeftButton, {}, {5, 0});
    // White by itself converts to saturation 0, yet the box keeps 100: the boxes hold what was
    // chosen and are not worked out again from the colour.
    EXPECT_EQ(hslBoxesOf(page), (Triple{0, 100, 100}));
    QTest::keyClick(page.findChild<QSpinBox*>("spinBox_green"), Qt::Key_Down);
    EXPECT_EQ(page.getColor(), QColor(255, 254, 255));

    auto* lightness = page.findChild<QWidget*>("lumPicker");
    page.findChild<QSpinBox*>("spinBox_lum")->setValue(25);
    // The bar is lightest at the top, so a lightness of 25 is marked 75 percent of the way down.
    EXPECT_TRUE(barMarkedAt(*lightness, true, 75 * lightness->height() / 100));
    EXPECT_EQ(page.findChild<QWidget*>("actColorField")->grab().toImage().pixelColor(5, 5), page.getColor());
}

TEST(ColorModelPages, AnnounceTypedColoursAndIgnoreOtherText)
{
    CLuQtColorPickerSecondPage hsl;
    CLuQtColorPickerThirdPage rgb;
    for (CLuQtColorPickerModelPage* page : std::array<CLuQtColorPickerModelPage*, 2>{&hsl, &rgb}) {
        QSignalSpy complete(page, &CLuQtColorPickerModelPage::color_changed_frame);
        page->when_color_changed_frame(Qt::red);
        // In turn too few parts, one above 255, one below 0, no numbers, and an empty part. The
        // text stays as typed and nothing is announced.
        for (const char* text : {"10,20", "10,20,256", "-1,0,0", "a,b,c", "1,,2,3"}) {
            enter(*page, text);
            EXPECT_EQ(textOf(*page), text);
        }
        EXPECT_TRUE(complete.isEmpty());
        enter(*page, "10,20,30");
        ASSERT_EQ(complete.size(), 1);
        EXPECT_EQ(complete[0][0].value<QColor>(), QColor(10, 20, 30));
    }
}

TEST(ColorModelPages, CanBeDestroyedWhileAColourIsBeingTyped)
{
    auto page = std::make_unique<CLuQtColorPickerThirdPage>();
    page->show();
    ASSERT_TRUE(waitUntilActive(*page));
    auto* box = page->findChild<QLineEdit*>("lineEdit");
    box->setFocus();
    QTest::keyClicks(box, "10,20,30");

    // The entry is still unfinished when the page goes, and the box losing its focus must not
    // announce it. The spy outlives the page, and its list can still be read.
    QSignalSpy changes(page.get(), &CLuQtColorPickerModelPage::color_changed);
    page.reset();
    EXPECT_TRUE(changes.isEmpty());
}

TEST(ColorModelPages, TheHslPageCompletesADragOnReleaseAndKeepsTheHueOfAGrey)
{
    CLuQtColorPickerSecondPage page;
    EXPECT_EQ(textOf(page), "127,127,127");
    QSignalSpy complete(&page, &CLuQtColorPickerModelPage::color_changed_frame);
    page.updateText("Varies");

    auto* field = page.findChild<QWidget*>("hueSatPicker");
    QTest::mousePress(field, Qt::LeftButton, {}, {20, 20});
    drag(field, {field->width(), 0});
    EXPECT_EQ(hslBoxesOf(page), (Triple{360, 100, 50}));
    EXPECT_TRUE(complete.isEmpty());
    // However far the drag went, the release alone completes it, and once.
    QTest::mouseRelease(field, Qt::LeftButton);
    EXPECT_EQ(complete.size(), 1);
    EXPECT_TRUE(page.findChild<QLineEdit*>("lineEdit")->isEnabled());

    // White has no hue, so the page keeps the 360 chosen last instead of jumping to 0.
    page.when_color_changed_frame(Qt::white);
    EXPECT_EQ(hslBoxesOf(page), (Triple{360, 0, 100}));
}

TEST(ColorModelPages, TheHslPageMovesItsMarkersWithItsColourAndTakesTheLightnessBar)
{
    CLuQtColorPickerSecondPage page;
    auto* field = page.findChild<QWidget*>("hueSatPicker");
    auto* lightness = page.findChild<QWidget*>("lumPicker");
    // Green first, so that the hue of 0 that follows has to come from the red.
    page.when_color_changed_frame(Qt::green);
    page.when_color_changed_frame(Qt::red);
    EXPECT_EQ(hslBoxesOf(page), (Triple{0, 100, 50}));
    page.when_color_changed_frame(QColor(0, 0, 128));
    // The hue of 240 lies two thirds along the width, rounded to the nearest pixel, and full
    // saturation is at the top.
    EXPECT_TRUE(fieldMarkedAt(*field, {int(field->width() * 240 / 360.0 + 0.5), 0}));

    page.findChild<QSpinBox*>("spinBox_lum")->setValue(20);
    EXPECT_TRUE(barMarkedAt(*lightness, true, 80 * lightness->height() / 100));

    QSignalSpy changes(&page, &CLuQtColorPickerModelPage::color_changed);
    const int y = lightness->height() / 4;
    QTest::mousePress(lightness, Qt::LeftButton, {}, {5, y});
    // The row is turned into percent with whole numbers, counted from the top: in a bar 180 high,
    // row 45 gives 100 - 25 = 75.
    EXPECT_EQ(hslBoxesOf(page)[2], 100 - y * 100 / lightness->height());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(textOf(page), LuColorText::format(changes[0][0].value<QColor>()).toStdString());
}

TEST(ColorModelPages, TheRgbPageDrivesTheModelBar)
{
    CLuQtColorPickerThirdPage page;
    CLuQtColorPickerColorModelBar modelBar;
    QObject::connect(&page, &CLuQtColorPickerModelPage::color_changed, &modelBar,
                     &CLuQtColorPickerColorModelBar::when_color_changed);
    QSignalSpy complete(&page, &CLuQtColorPickerModelPage::color_changed_frame);
    page.when_color_changed_frame(QColor(10, 20, 30));

    auto* bar = page.findChild<QWidget*>("redGradient");
    // The bar shows what the colour would become: red runs from none to full while green and blue
    // keep their 20 and 30.
    EXPECT_TRUE(near(bar->grab().toImage().pixelColor(0, 16), QColor(0, 20, 30)));
    EXPECT_EQ(bar->grab().toImage().pixelColor(219, 16).blue(), 30);
    // The marker goes by whole percent: 10 of 255 is cut to 3, and 3 percent of 220 pixels is cut
    // to 6.
    EXPECT_TRUE(barMarkedAt(*bar, false, 6));
    // Halfway along, 127.5 is cut to 127.
    QTest::mousePress(bar, Qt::LeftButton, {}, {110, 5});
    EXPECT_EQ(textOf(page), "127,20,30");
    drag(bar, {220, 5});
    // One pixel past the edge is outside and must leave the 255 as it is.
    drag(bar, {221, 5});
    QTest::mouseRelease(bar, Qt::LeftButton);
    QTest::keyClick(page.findChild<QSpinBox*>("blueBox"), Qt::Key_Up);
    EXPECT_EQ(textOf(page), "255,20,31");
    // One signal comes from the release of the drag and one from the key in the blue box; the
    // moves between add none.
    ASSERT_EQ(complete.size(), 2);
    EXPECT_EQ(complete[0][0].value<QColor>(), QColor(255, 20, 30));
    EXPECT_TRUE(barMarkedAt(*page.findChild<QWidget*>("blueGradient"), false, 12 * 220 / 100));
    EXPECT_EQ(modelBar.findChild<QLabel*>("label_blue")->text(), "31");

    EXPECT_EQ(modelBar.getColorModeGroupBox()->checkedId(), 1);
    QTest::keyClick(modelBar.findChild<QWidget*>("rbRGB"), Qt::Key_Space);
    EXPECT_EQ(modelBar.getColorModeGroupBox()->checkedId(), 0);
}

} // namespace
