#include "properties/editors/LuCollapsibleGroupBox.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/values/OdResBuf.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString keyOf(const QString& key)
{
    return key + "_collapse";
}

} // namespace

CLuCollapsibleGroupBox::CLuCollapsibleGroupBox(QWidget* parent)
    : QWidget(parent), m_heading(new QToolButton(this)), m_content(new QWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_heading->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_heading->setArrowType(Qt::DownArrow);
    m_heading->setAutoRaise(true);
    m_heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_heading->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_heading);
    layout->addWidget(m_content);
    connect(m_heading, &QToolButton::clicked, this, [this] {
        setCollapse(!m_collapsed);
        if (!m_key.isEmpty())
            setInitializeSettings(m_key, m_collapsed);
    });
}

void CLuCollapsibleGroupBox::setText(const QString& text)
{
    // A doubled ampersand stands for one; the heading, a button, would take a single one for a shortcut's mark.
    m_text = QString(text).replace("&&", "&");
    m_heading->setText(QString(m_text).replace("&", "&&"));
}

QString CLuCollapsibleGroupBox::text() const
{
    return m_text;
}

void CLuCollapsibleGroupBox::setCollapse(bool collapsed)
{
    m_collapsed = collapsed;
    m_content->setVisible(!collapsed);
    m_heading->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
}

// A key that was never written reads as expanded, not as a missing value.
bool CLuCollapsibleGroupBox::initializeSettings(const QString& key)
{
    return GetLuSystemServices()->GetPreferences()->ReadInt(kSection, keyOf(key), 0) == 1;
}

void CLuCollapsibleGroupBox::setInitializeSettings(const QString& key, bool collapsed)
{
    const OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtInt32, collapsed ? 1 : 0);
    GetLuSystemServices()->GetPreferences()->Write(kSection, keyOf(key), value);
}
