/*
 * Builds a palette group from a heading bar and a content widget, and keeps its folded state in
 * the preferences. The header holds the state on screen and the group box passes calls on to it,
 * while propSettings forms the keys and writes them. Restoring takes two steps: initializeSettings
 * only reads the kept state, and setCollapse applies it.
 */
#include "properties/editors/LuCollapsibleGroupBox.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "properties/editors/LuCollapsibleGroupHeaderWidget.h"
#include "sdk/database/values/OdResBuf.h"

#include <QVBoxLayout>

#include <array>

namespace {

/// The groups of an empty selection, whose keys keep this spelling whatever the case they are asked in.
constexpr std::array<const char*, 4> kNoSelectionGroups = {"No Selection General", "No Selection PrintStyle",
                                                           "No Selection View", "No Selection Misc"};

QString keyOf(const QString& name)
{
    return name + "_collapse";
}

void writeState(const CLuString& section, const QString& key, bool collapsed)
{
    const OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtInt32, collapsed ? 1 : 0);
    GetLuSystemServices()->GetPreferences()->Write(section, key, value);
}

QString doubledAmpersands(const QString& name)
{
    return QString(name).replace("&", "&&");
}

} // namespace

void propSettings::AddGroupInPreferences(const QString& name, bool collapsed) const
{
    writeState(m_groupName, keyOf(name), collapsed);
}

// The parts are joined without a separator: entity group name "Line" and heading "Data & Links"
// give the key "LineData && Links_collapse".
void propSettings::UpdateGroupInPreferences(const QString& name, bool collapsed) const
{
    writeState(m_groupName, keyOf(m_entityGroupName + doubledAmpersands(name)), collapsed);
}

// The header is built before m_settings exists, so its constructor may keep the pointer to this
// box but must not use the settings.
CLuCollapsibleGroupBox::CLuCollapsibleGroupBox(QWidget* parent)
    : QGroupBox(parent), m_header(new CLuCollapsibleGroupHeaderWidget(this)),
      m_settings(std::make_unique<propSettings>())
{
    setObjectName(kSection);
    setFlat(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_header);
    m_settings->setGroupName(kSection);
}

CLuCollapsibleGroupBox::~CLuCollapsibleGroupBox() = default;

void CLuCollapsibleGroupBox::setText(const QString& text)
{
    m_header->setText(text);
}

void CLuCollapsibleGroupBox::setCollapse(bool collapsed)
{
    m_header->setCollapsed(collapsed);
}

bool CLuCollapsibleGroupBox::isCollapsed() const
{
    return m_header->isCollapsed();
}

// Adding the rows does not apply the folded state, so setCollapse has to come after this call for
// a folded group to hide them.
void CLuCollapsibleGroupBox::setContentWidget(QWidget* content)
{
    m_content = content;
    layout()->addWidget(content);
}

bool CLuCollapsibleGroupBox::initializeSettings(const QString& name) const
{
    CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    // The section read here is the object name, while writes go to the settings' group name. The
    // constructor gives both the same value, and they must stay equal for a kept state to be
    // found.
    const CLuString section = objectName();
    if (!preferences->HasGroup(section)) {
        for (const char* group : kNoSelectionGroups)
            m_settings->AddGroupInPreferences(group, false);
        return false;
    }
    QString key = name;
    // Asked for "NO SELECTION VIEW", this reads "No Selection View_collapse"; other names are used
    // in the case they came in.
    for (const char* group : kNoSelectionGroups)
        if (name.compare(group, Qt::CaseInsensitive) == 0)
            key = group;
    // A key that was never written reads as open, the state written for a group by default.
    return preferences->ReadInt(section, keyOf(key), 0) != 0;
}

void CLuCollapsibleGroupBox::setInitializeSettings(const QString& name, bool collapsed) const
{
    writeState(m_settings->getGroupName(), keyOf(doubledAmpersands(name)), collapsed);
}
