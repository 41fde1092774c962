/*
 * Draws the heading bar of a group and folds or opens the group's content. The arrow button and a
 * double-click both end in togglePanel, which flips m_collapsed, brings the group into line
 * through updatePanel and then writes the preference. setCollapsed takes the same path without the
 * write, so restoring a kept state does not store it again.
 */
#include "properties/editors/LuCollapsibleGroupHeaderWidget.h"

#include "kernel/ui/LuThemeColors.h"
#include "properties/editors/LuCollapsibleGroupBox.h"
#include "ui_LuCollapsibleGroupHeaderWidget.h"

#include <QEvent>
#include <QPainter>

namespace {

// Themes numbered 2 and up count as dark, lower ones as light.
bool isDarkTheme()
{
    return CLuUtils::GetColorTheme() >= 2;
}

} // namespace

CLuCollapsibleGroupHeaderWidget::CLuCollapsibleGroupHeaderWidget(CLuCollapsibleGroupBox* groupBox)
    : QWidget(groupBox), m_form(std::make_unique<Ui_CLuCollapsibleGroupHeaderWidget>()), m_groupBox(groupBox)
{
    m_form->setupUi(this);
    QPalette colours = palette();
    if (isDarkTheme()) {
        colours.setColor(QPalette::All, QPalette::WindowText,
                         CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneTextColorRole));
        m_form->frame->setFrameShape(QFrame::NoFrame);
        colours.setColor(QPalette::All, QPalette::Window, QColor(30, 32, 35));
    } else {
        colours.setColor(QPalette::All, QPalette::Window, QColor(223, 229, 255));
    }
    // A child widget does not fill itself with its palette's Window colour unless this is set.
    setAutoFillBackground(true);
    setPalette(colours);
    connect(m_form->toolButton, &QToolButton::clicked, this, &CLuCollapsibleGroupHeaderWidget::togglePanel);
    m_form->toolButton->setIconSize(QSize(16, 16));
    // The application's style sheet draws the button without a border by this class.
    m_form->toolButton->setProperty("styleclass", "removeBorder");
    installEventFilter(this);
}

// Defined here, where the form's class is complete; the header only declares it, and unique_ptr
// cannot delete an incomplete type.
CLuCollapsibleGroupHeaderWidget::~CLuCollapsibleGroupHeaderWidget() = default;

QToolButton* CLuCollapsibleGroupHeaderWidget::toolButton() const
{
    return m_form->toolButton;
}

void CLuCollapsibleGroupHeaderWidget::setText(const QString& text)
{
    m_form->groupName->setText(QString(text).replace("&&", "&"));
}

QString CLuCollapsibleGroupHeaderWidget::text() const
{
    return m_form->groupName->text();
}

void CLuCollapsibleGroupHeaderWidget::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    updatePanel(collapsed);
}

// The argument is ignored and m_collapsed decides, so callers must set the member first. A group
// without content yet only gets its arrow turned.
void CLuCollapsibleGroupHeaderWidget::updatePanel(bool /*collapsed*/)
{
    QWidget* content = m_groupBox->getContentWidget();
    if (m_collapsed) {
        if (content)
            content->hide();
        m_form->toolButton->setArrowType(Qt::DownArrow);
        return;
    }
    if (content)
        content->show();
    m_groupBox->setFlat(false);
    m_groupBox->setText(text());
    m_groupBox->setStyleSheet(QString());
    m_form->toolButton->setArrowType(Qt::UpArrow);
}

void CLuCollapsibleGroupHeaderWidget::togglePanel()
{
    m_collapsed = !m_collapsed;
    updatePanel(m_collapsed);
    // The heading is passed as shown, with single ampersands; the settings double them again for
    // the key.
    m_groupBox->propertiesSettings()->UpdateGroupInPreferences(m_form->groupName->text(), m_collapsed);
}

bool CLuCollapsibleGroupHeaderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonDblClick)
        togglePanel();
    // The base returns false, so the bar still handles the event itself after a toggle.
    return QObject::eventFilter(watched, event);
}

void CLuCollapsibleGroupHeaderWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (m_collapsed || !isDarkTheme())
        return;
    // Along the bar's own bottom: where the group box's frame sets the bar below its top, the bar's place in the
    // box would put the line outside the bar.
    const QRect bar = rect();
    // QRect::bottom() is top plus height less one, so in a bar 24 pixels high the line lies at y =
    // 22, one row above the last.
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.drawLine(bar.left(), bar.bottom() - 1, bar.right(), bar.bottom() - 1);
}
