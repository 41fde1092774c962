/*
 * Keeps one colour in two forms, `m_rgb` and `m_hsl`, and shows it in spin boxes, pickers, a
 * swatch and a text box. Each control's slot builds a new colour and hands it to `takeFromUser`,
 * which stores both forms, marks the page as modified and refreshes everything. `setColor` takes
 * the same path to the controls but clears the mark. The form the user worked in is stored as
 * entered, and only the other is computed.
 */
#include "widgets/colour/pages/LuQtColorPickerCustomColor.h"

#include "ui_LuQtColorPickerCustomColor.h"
#include "widgets/colour/ColorText.h"
#include "widgets/colour/HueRamp.h"
#include "widgets/colour/pages/SetQuietly.h"

#include <algorithm>
#include <cmath>

namespace {

using Page = CLuQtColorPickerCustomColor;

constexpr double kMidLightness = 50;
/// Keeps a channel that should lie half way between two values from being rounded down.
constexpr double kFallingLift = 0.001;

// Halves go up for negative values too: 2.5 becomes 3 and -0.5 becomes 0.
double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

// The casts cut off fractions, so the channels should already be whole, as `convert` leaves them.
QColor toColor(const Page::_ColorRGB& rgb)
{
    return {int(rgb.red), int(rgb.green), int(rgb.blue)};
}

} // namespace

CLuQtColorPickerCustomColor::CLuQtColorPickerCustomColor(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui_CLuQtColorPickerCustomColor>())
{
    m_ui->setupUi(this);
    // Each of the three boxes calls the same slot, which reads all of them again.
    for (QSpinBox* box : {m_ui->spinBox_red, m_ui->spinBox_green, m_ui->spinBox_blue})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &Page::valRGBChanged);
    for (QSpinBox* box : {m_ui->spinBox_hue, m_ui->spinBox_sat, m_ui->spinBox_lum})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &Page::valHSLChanged);
    connect(m_ui->hueSatPicker, &CLuQtColorPickerHSLColorField::positiwhen_changed, this,
            &Page::valColorSatHuePickerChanged);
    connect(m_ui->lumPicker, &CLuQtColorPickerGradientColorField::positiwhen_changed, this,
            &Page::valColorLumPickerChanged);
}

CLuQtColorPickerCustomColor::~CLuQtColorPickerCustomColor() = default;

// For 255, 128, 0 the sum and the spread are both 1, so the lightness is 50, the saturation 100
// and the hue 30.
Page::_ColorHSL CLuQtColorPickerCustomColor::convert(_ColorRGB rgb)
{
    const double red = rgb.red / 255;
    const double green = rgb.green / 255;
    const double blue = rgb.blue / 255;
    // The inner braces choose the overload that returns copies. The one for two arguments returns
    // references, which would dangle with temporaries.
    const auto [least, most] = std::minmax({red, green, blue});
    const double sum = most + least;
    const double spread = most - least;
    const double lightness = sum / 2 * 100;
    // A grey has no hue, and the divisions below need a spread above zero. Black and white also
    // leave here, so neither divisor of the saturation can be zero.
    if (spread == 0)
        return {0, 0, roundHalfUp(lightness)};

    // With red highest and blue above green the angle is negative: 255, 0, 128 gives -30, which
    // the added 360 turns into 330. The remainder brings other angles back below 360 and needs
    // whole numbers.
    const double hue = most == red     ? (int((green - blue) * 60 / spread) + 360) % 360
                       : most == green ? (blue - red) * 60 / spread + 120
                                       : (red - green) * 60 / spread + 240;
    const double saturation = spread / (lightness <= kMidLightness ? sum : 2 - sum) * 100;
    return {roundHalfUp(hue), roundHalfUp(saturation), roundHalfUp(lightness)};
}

Page::_ColorRGB CLuQtColorPickerCustomColor::convert(_ColorHSL hsl)
{
    const auto [red, green, blue] =
        LuHueRamp::channels(hsl.hue / 360, hsl.saturation / 100, hsl.lightness / 100, kFallingLift);
    return {roundHalfUp(red * 255), roundHalfUp(green * 255), roundHalfUp(blue * 255)};
}

QColor CLuQtColorPickerCustomColor::getColor() const
{
    return toColor(m_rgb);
}

void CLuQtColorPickerCustomColor::setColor(QColor color)
{
    // The text box is not enabled here, so a text set by `updateText` survives a colour loaded by
    // code.
    m_rgb = {double(color.red()), double(color.green()), double(color.blue())};
    m_hsl = convert(m_rgb);
    m_modified = false;
    update();
}

void CLuQtColorPickerCustomColor::setPriorColor(QColor color)
{
    m_ui->priorColorField->when_color_changed(color);
}

void CLuQtColorPickerCustomColor::takeFromUser(_ColorRGB rgb, _ColorHSL hsl)
{
    m_rgb = rgb;
    m_hsl = hsl;
    m_modified = true;
    // This has to come before `update`, because `updateTextBox` skips a disabled box and would
    // leave the old text standing.
    activateTextBox();
    update();
}

void CLuQtColorPickerCustomColor::valRGBChanged()
{
    const _ColorRGB rgb{double(m_ui->spinBox_red->value()), double(m_ui->spinBox_green->value()),
                        double(m_ui->spinBox_blue->value())};
    takeFromUser(rgb, convert(rgb));
}

void CLuQtColorPickerCustomColor::valHSLChanged()
{
    takeFromUser(
        {double(m_ui->spinBox_hue->value()), double(m_ui->spinBox_sat->value()), double(m_ui->spinBox_lum->value())});
}

void CLuQtColorPickerCustomColor::valColorSatHuePickerChanged(int x, int y)
{
    // A pick in this field sets the lightness to 50 as well, whatever it was before.
    takeFromUser({double(m_ui->hueSatPicker->hueAt(x)), double(m_ui->hueSatPicker->saturationAt(y)), kMidLightness});
}

void CLuQtColorPickerCustomColor::valColorLumPickerChanged(int y)
{
    // The top of the bar is the lightest: at a height of 200, a y of 50 gives 75. Hue and
    // saturation come from `m_hsl`, not from the RGB form, so they survive a drag to black or
    // white and back.
    const int lightness = 100 - y * 100 / m_ui->lumPicker->height();
    takeFromUser({m_hsl.hue, m_hsl.saturation, double(lightness)});
}

void CLuQtColorPickerCustomColor::update()
{
    updateRGB();
    updateHSL();
    updatePicker();
    updateColor();
    updateTextBox();
}

void CLuQtColorPickerCustomColor::updateRGB()
{
    setQuietly(m_ui->spinBox_red, int(m_rgb.red));
    setQuietly(m_ui->spinBox_green, int(m_rgb.green));
    setQuietly(m_ui->spinBox_blue, int(m_rgb.blue));
}

void CLuQtColorPickerCustomColor::updateHSL()
{
    setQuietly(m_ui->spinBox_hue, int(m_hsl.hue));
    setQuietly(m_ui->spinBox_sat, int(m_hsl.saturation));
    setQuietly(m_ui->spinBox_lum, int(m_hsl.lightness));
}

void CLuQtColorPickerCustomColor::updatePicker()
{
    m_ui->hueSatPicker->markHueAndSaturation(m_hsl.hue, m_hsl.saturation);
    // The marker is counted from the top, so a lightness of 75 puts it at 25 percent.
    m_ui->lumPicker->when_positiwhen_changed(100 - int(m_hsl.lightness));
    // The bar adds white and black itself and needs the colour half way between them. The type is
    // named because bare braces would fit both overloads of `convert`.
    m_ui->lumPicker->when_color_changed(toColor(convert(_ColorHSL{m_hsl.hue, m_hsl.saturation, kMidLightness})));
}

void CLuQtColorPickerCustomColor::updateColor()
{
    m_ui->actColorField->when_color_changed(getColor());
}

void CLuQtColorPickerCustomColor::updateTextBox()
{
    // Being disabled is what marks the box as holding a text from `updateText`, which must not be
    // overwritten.
    if (m_ui->lineEdit->isEnabled())
        m_ui->lineEdit->setText(LuColorText::format(getColor()));
}

void CLuQtColorPickerCustomColor::updateText(QString text)
{
    m_ui->lineEdit->setText(text);
    m_ui->lineEdit->setEnabled(false);
}

void CLuQtColorPickerCustomColor::activateTextBox()
{
    m_ui->lineEdit->setEnabled(true);
}

void CLuQtColorPickerCustomColor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The markers are stored in pixels, so they are placed again for the size the page has when it
    // is shown.
    update();
}

void CLuQtColorPickerCustomColor::resizeEvent(QResizeEvent*)
{
    // Both markers would otherwise keep the pixels worked out for the old size.
    updatePicker();
}
