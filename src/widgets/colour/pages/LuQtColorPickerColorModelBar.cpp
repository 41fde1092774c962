/*
 * Passes the present and the prior colour to their swatches, writes the present one's components
 * into labels, and groups the two model buttons for the host.
 */
#include "widgets/colour/pages/LuQtColorPickerColorModelBar.h"

#include "ui_LuQtColorPickerColorModelBar.h"

CLuQtColorPickerColorModelBar::CLuQtColorPickerColorModelBar(QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui_CLuQtColorPickerColorModelBar>())
{
    m_ui->setupUi(this);
    // Explicit ids let a host compare the group's id with `Model`; QButtonGroup would otherwise
    // assign negative ones.
    m_models.addButton(m_ui->rbHSL, kHsl);
    m_models.addButton(m_ui->rbRGB, kRgb);
}

CLuQtColorPickerColorModelBar::~CLuQtColorPickerColorModelBar() = default;

void CLuQtColorPickerColorModelBar::when_color_changed(QColor color)
{
    m_ui->actColorField->when_color_changed(color);
    m_ui->label_red->setNum(color.red());
    m_ui->label_green->setNum(color.green());
    m_ui->label_blue->setNum(color.blue());
}

void CLuQtColorPickerColorModelBar::when_color_changed_p(QColor color)
{
    m_ui->priorColorField->when_color_changed(color);
}
