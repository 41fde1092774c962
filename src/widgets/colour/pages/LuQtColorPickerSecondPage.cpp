/*
 * Edits a colour as whole degrees and percentages, from which `colorAt` computes the colour to
 * announce. A spin box announces a complete change at once, while a drag in a picker emits only
 * `color_changed` as it goes and leaves the end to the release of the button. Colours from outside
 * or from the text box enter through `when_color_changed_frame`. Each path updates the members
 * first, since the boxes, the markers and `colorAt` all read them.
 */
#include "widgets/colour/pages/LuQtColorPickerSecondPage.h"

#include "ui_LuQtColorPickerSecondPage.h"
#include "widgets/colour/LuQtColorPickerColorSpace.h"
#include "widgets/colour/pages/SetQuietly.h"

CLuQtColorPickerSecondPage::CLuQtColorPickerSecondPage(QWidget* parent)
    : CLuQtColorPickerModelPage(parent), m_ui(std::make_unique<Ui_CLuQtColorPickerSecondPage>())
{
    using Page = CLuQtColorPickerSecondPage;
    using Field = CLuQtColorPickerHSLColorField;
    using Bar = CLuQtColorPickerGradientColorField;

    m_ui->setupUi(this);
    setFixedSize(size().expandedTo(minimumSizeHint()));
    // Markers are placed in pixels, so the fields need their size before the page is shown.
    layout()->activate();
    useTextBox(m_ui->lineEdit);

    const auto valueChanged = qOverload<int>(&QSpinBox::valueChanged);
    connect(m_ui->spinBox_hue, valueChanged, this, &Page::when_box_hue_changed);
    connect(m_ui->spinBox_sat, valueChanged, this, &Page::when_box_sat_changed);
    connect(m_ui->spinBox_lum, valueChanged, this, &Page::when_box_lum_changed);
    // Both slots share one name, so the overload is chosen by its arguments: two coordinates from
    // the field, one from the bar.
    connect(m_ui->hueSatPicker, &Field::positiwhen_changed, this, qOverload<int, int>(&Page::when_positiwhen_changed));
    connect(m_ui->lumPicker, &Bar::positiwhen_changed, this, qOverload<int>(&Page::when_positiwhen_changed));
    connect(m_ui->hueSatPicker, &Field::release_button, this, &Page::when_release_button);
    connect(m_ui->lumPicker, &Bar::release_button, this, &Page::when_release_button);
    // This comes after the connections, so that a change of the box's value also runs
    // `when_box_lum_changed` and sets the lightness, the marker and the colour.
    m_ui->spinBox_lum->setValue(kMidLightness);
}

CLuQtColorPickerSecondPage::~CLuQtColorPickerSecondPage() = default;

QColor CLuQtColorPickerSecondPage::colorAt(int lightness) const
{
    return CLuQtColorPickerColorSpace::HSL_to_RGB({m_hue / 360.0, m_saturation / 100.0, lightness / 100.0});
}

void CLuQtColorPickerSecondPage::showInBoxes()
{
    setQuietly(m_ui->spinBox_hue, m_hue);
    setQuietly(m_ui->spinBox_sat, m_saturation);
    setQuietly(m_ui->spinBox_lum, m_lightness);
}

void CLuQtColorPickerSecondPage::when_color_changed_frame(QColor color)
{
    // The colour is kept exactly as given, not recomputed from the rounded values below.
    m_color = color;
    // Qt gives a grey the hue -1. The previous hue then stays, ready for when the saturation is
    // raised again.
    if (color.hslHue() >= 0)
        m_hue = color.hslHue();
    // Qt counts to 255 here; the division rounds down, so 128 becomes 50 percent.
    m_saturation = color.hslSaturation() * 100 / 255;
    m_lightness = color.lightness() * 100 / 255;

    showInBoxes();
    m_ui->hueSatPicker->markHueAndSaturation(m_hue, m_saturation);
    m_ui->lumPicker->when_positiwhen_changed(100 - m_lightness);
    m_ui->lumPicker->when_color_changed(color);
    setLabels();
}

void CLuQtColorPickerSecondPage::announceHueAndSaturation()
{
    m_ui->hueSatPicker->markHueAndSaturation(m_hue, m_saturation);
    // `m_color` holds the colour at middle lightness just for the bar and the first signal. It
    // must be set to the real lightness before the complete change is announced, because the
    // signals and the text box take their colour from it.
    m_color = colorAt(kMidLightness);
    m_ui->lumPicker->when_color_changed(m_color);
    emit color_changed(m_color);
    m_color = colorAt(m_lightness);
    announceCompleteChange();
}

void CLuQtColorPickerSecondPage::when_box_hue_changed(int hue)
{
    m_hue = hue;
    announceHueAndSaturation();
}

void CLuQtColorPickerSecondPage::when_box_sat_changed(int saturation)
{
    m_saturation = saturation;
    announceHueAndSaturation();
}

void CLuQtColorPickerSecondPage::when_box_lum_changed(int lightness)
{
    m_lightness = lightness;
    // The bar is lightest at the top, so a lightness of 30 puts the marker at 70 percent.
    m_ui->lumPicker->when_positiwhen_changed(100 - lightness);
    m_color = colorAt(lightness);
    announceCompleteChange();
}

void CLuQtColorPickerSecondPage::when_positiwhen_changed(int x, int y)
{
    // The field has already moved its own marker, so only the numbers are derived here. At its
    // right edge, x equals the width and the hue is 360.
    m_hue = m_ui->hueSatPicker->hueAt(x);
    m_saturation = m_ui->hueSatPicker->saturationAt(y);
    showInBoxes();
    // The bar shows the new hue at middle lightness, while the announced colour keeps the
    // lightness chosen before.
    m_ui->lumPicker->when_color_changed(colorAt(kMidLightness));
    m_color = colorAt(m_lightness);
    emit color_changed(m_color);
}

void CLuQtColorPickerSecondPage::when_positiwhen_changed(int y)
{
    // In a bar 200 high, a y of 50 gives 100 - 25 = 75. Hue and saturation stay, so the bar's
    // middle colour needs no update.
    m_lightness = 100 - y * 100 / m_ui->lumPicker->height();
    showInBoxes();
    m_color = colorAt(m_lightness);
    emit color_changed(m_color);
}
