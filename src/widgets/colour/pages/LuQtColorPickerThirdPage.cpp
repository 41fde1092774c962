/*
 * Keeps one colour in step with a box and a bar for each of its three channels. A change arrives
 * as a whole colour from outside, from a box or from a bar; each path stores m_color first,
 * because the end colours of the bars are computed from it. The constructor wires the signals per
 * channel, so one pair of functions serves all three.
 */
#include "widgets/colour/pages/LuQtColorPickerThirdPage.h"

#include "ui_LuQtColorPickerThirdPage.h"
#include "widgets/colour/pages/SetQuietly.h"

namespace {

using Bar = CLuQtColorPickerGradientColorField;

constexpr int kFull = 255;

int percentOf(int component)
{
    // Rounds down: 128 gives 12800 / 255 = 50, and 254 still gives 99.
    return component * 100 / kFull;
}

} // namespace

CLuQtColorPickerThirdPage::CLuQtColorPickerThirdPage(QWidget* parent)
    : CLuQtColorPickerModelPage(parent), m_ui(std::make_unique<Ui_CLuQtColorPickerThirdPage>())
{
    m_ui->setupUi(this);
    useTextBox(m_ui->lineEdit);
    m_red = {&QColor::red, &QColor::setRed, m_ui->redBox, m_ui->redGradient};
    m_green = {&QColor::green, &QColor::setGreen, m_ui->greenBox, m_ui->greenGradient};
    m_blue = {&QColor::blue, &QColor::setBlue, m_ui->blueBox, m_ui->blueGradient};

    for (const Channel& channel : channels()) {
        channel.bar->setMode(false);
        // The lambdas copy the channel, because the array looped over here is a temporary that is
        // gone after the loop.
        connect(channel.box, qOverload<int>(&QSpinBox::valueChanged), this,
                [this, channel](int value) { takeFromBox(channel, value); });
        connect(channel.bar, &Bar::positiwhen_changed, this, [this, channel](int x) { takeFromBar(channel, x); });
        connect(channel.bar, &Bar::release_button, this, &CLuQtColorPickerThirdPage::when_release_button);
    }
}

CLuQtColorPickerThirdPage::~CLuQtColorPickerThirdPage() = default;

QColor CLuQtColorPickerThirdPage::colorWith(const Channel& channel, int value) const
{
    // Built from rgb(), the result is opaque whatever alpha m_color has. With m_color at (10, 20,
    // 30), the red channel and 255 give (255, 20, 30).
    QColor color(m_color.rgb());
    (color.*channel.set)(value);
    return color;
}

void CLuQtColorPickerThirdPage::renewBars()
{
    for (const Channel& channel : channels()) {
        channel.bar->when_color_changed_S(colorWith(channel, 0));
        channel.bar->when_color_changed_E(colorWith(channel, kFull));
    }
}

void CLuQtColorPickerThirdPage::when_color_changed_frame(QColor color)
{
    m_color = color;
    for (const Channel& channel : channels()) {
        const int value = (color.*channel.get)();
        // A plain setValue would run takeFromBox, which sends the colour out again as if the user
        // had changed it.
        setQuietly(channel.box, value);
        channel.bar->when_positiwhen_changed(percentOf(value));
    }
    renewBars();
    setLabel();
}

void CLuQtColorPickerThirdPage::takeFromBox(const Channel& channel, int value)
{
    m_color = colorWith(channel, value);
    channel.bar->when_positiwhen_changed(percentOf(value));
    emit color_changed(m_color);
    emit color_changed_frame(m_color);
}

void CLuQtColorPickerThirdPage::takeFromBar(const Channel& channel, int x)
{
    // x counts pixels along the bar: 50 on a bar 200 wide gives 12750 / 200 = 63.
    const int value = x * kFull / channel.bar->width();
    m_color = colorWith(channel, value);
    // Set aloud, the box would run takeFromBox, which moves the bar's marker and emits
    // color_changed_frame in the middle of a drag.
    setQuietly(channel.box, value);
    renewBars();
    emit color_changed(m_color);
}

void CLuQtColorPickerThirdPage::when_release_button()
{
    renewBars();
    announceCompleteChange();
}
