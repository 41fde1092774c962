#include "support/sdk/ShownWindow.h"
#include "widgets/colour/LuQtColorPickerColorSpace.h"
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

Triple hslBoxesOf(const QWidget& page)
{
    const auto value = [&](const char* box) { return double(page.findChild<QSpinBox*>(box)->value()); };
    return {value("spinBox_hue"), value("spinBox_sat"), value("spinBox_lum")};
}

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

TEST(ColorConversion, TheCustomPageRoundsBothWays)
{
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
    EXPECT_EQ(Space::HSL_to_RGB({0.3, 0, 0.5}), QColor(127, 127, 127));
    EXPECT_EQ(Space::HSL_to_RGB({0.5, 1, 0.75}), QColor(127, 254, 255));
    EXPECT_EQ(Space::RGB_to_HSL(QColor(90, 90, 90)).h, 0);
    EXPECT_EQ(Space::ModifyBrightness(Qt::red, 5), QColor(Qt::white));
    EXPECT_EQ(Space::SetSaturation(Qt::red, -1), QColor(127, 127, 127));
    EXPECT_EQ(Space::SetHue(Qt::red, 1.0 / 3).green(), 255);
}

TEST(CustomColorPage, KeepsAllItsControlsInStep)
{
    Custom page;
    page.show();
    page.updateText("Varies");
    page.setColor(QColor(10, 20, 30));
    EXPECT_EQ(hslBoxesOf(page), (Triple{210, 50, 8}));
    EXPECT_EQ(textOf(page), "Varies");
    EXPECT_FALSE(page.isModified());

    auto* field = page.findChild<QWidget*>("hueSatPicker");
    QTest::mousePress(field, Qt::LeftButton, {}, {20, 20});
    drag(field, {field->width(), 0});
    drag(field, {-1, 50});
    drag(field, {50, 50}, Qt::LeftButton | Qt::RightButton);
    QTest::mouseRelease(field, Qt::LeftButton);
    EXPECT_EQ(hslBoxesOf(page), (Triple{360, 100, 50}));
    EXPECT_EQ(textOf(page), "255,0,0");
    EXPECT_TRUE(page.isModified());

    QTest::keyClick(page.findChild<QSpinBox*>("spinBox_hue"), Qt::Key_Up);
    QTest::mouseClick(page.findChild<QWidget*>("lumPicker"), Qt::LeftButton, {}, {5, 0});
    EXPECT_EQ(hslBoxesOf(page), (Triple{0, 100, 100}));
    QTest::keyClick(page.findChild<QSpinBox*>("spinBox_green"), Qt::Key_Down);
    EXPECT_EQ(page.getColor(), QColor(255, 254, 255));
}

TEST(ColorModelPages, AnnounceTypedColoursAndIgnoreOtherText)
{
    CLuQtColorPickerSecondPage hsl;
    CLuQtColorPickerThirdPage rgb;
    for (CLuQtColorPickerModelPage* page : std::array<CLuQtColorPickerModelPage*, 2>{&hsl, &rgb}) {
        QSignalSpy complete(page, &CLuQtColorPickerModelPage::color_changed_frame);
        page->when_color_changed_frame(Qt::red);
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
    QTest::mouseRelease(field, Qt::LeftButton);
    EXPECT_EQ(complete.size(), 1);
    EXPECT_TRUE(page.findChild<QLineEdit*>("lineEdit")->isEnabled());

    page.when_color_changed_frame(Qt::white);
    EXPECT_EQ(hslBoxesOf(page), (Triple{360, 0, 100}));
}

TEST(ColorModelPages, TheRgbPageDrivesTheModelBar)
{
    CLuQtColorPickerThirdPage page;
    CLuQtColorPickerColorModelBar modelBar;
    QObject::connect(&page, &CLuQtColorPickerModelPage::color_changed, &modelBar,
                     &CLuQtColorPickerColorModelBar::when_color_changed);
    page.when_color_changed_frame(QColor(10, 20, 30));

    auto* bar = page.findChild<QWidget*>("redGradient");
    EXPECT_EQ(bar->grab().toImage().pixelColor(219, 16).blue(), 30);
    QTest::mousePress(bar, Qt::LeftButton, {}, {110, 5});
    EXPECT_EQ(textOf(page), "127,20,30");
    drag(bar, {220, 5});
    drag(bar, {221, 5});
    QTest::mouseRelease(bar, Qt::LeftButton);
    QTest::keyClick(page.findChild<QSpinBox*>("blueBox"), Qt::Key_Up);
    EXPECT_EQ(textOf(page), "255,20,31");
    EXPECT_EQ(modelBar.findChild<QLabel*>("label_blue")->text(), "31");

    EXPECT_EQ(modelBar.getColorModeGroupBox()->checkedId(), 1);
    QTest::keyClick(modelBar.findChild<QWidget*>("rbRGB"), Qt::Key_Space);
    EXPECT_EQ(modelBar.getColorModeGroupBox()->checkedId(), 0);
}

} // namespace
