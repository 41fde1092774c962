/*
 * Translates between internal and displayed names of system variables through a map that holds
 * only the renamed ones, keyed by internal name in upper case. A separate set holds the variables
 * kept out of lists.
 */
#include "kernel/services/LuApplicationSettings.h"

CLuString CLuApplicationSettings::GetSysVarDisplayName(const CLuString& internalName) const
{
    const QString name = internalName;
    return m_sysVarDisplayNames.value(name.toUpper(), name);
}

CLuString CLuApplicationSettings::GetSysVarInternalName(const CLuString& displayName) const
{
    const QString name = displayName;
    // Displayed names are searched first, so a name given to one variable wins over another
    // variable's own name.
    for (auto each = m_sysVarDisplayNames.cbegin(); each != m_sysVarDisplayNames.cend(); ++each) {
        if (each.value().compare(name, Qt::CaseInsensitive) == 0)
            return each.key();
    }
    // With FOO shown as BAR, "bar" gives FOO, "foo" gives an empty string, and "Baz", which is not
    // in the map, comes back as typed.
    return m_sysVarDisplayNames.contains(name.toUpper()) ? QString() : name;
}

bool CLuApplicationSettings::IsSysVarAvailable(const CLuString& displayName, bool inLists) const
{
    const QString internal = GetSysVarInternalName(displayName);
    if (internal.isEmpty())
        return false;
    return !inLists || !m_sysVarsUnlisted.contains(internal.toUpper());
}

void CLuApplicationSettings::SetSysVarDisplayName(const CLuString& internalName, const CLuString& displayName)
{
    const QString name = QString(internalName).toUpper();
    // The variable's own name, in another case say, is a name of its own to show.
    if (QString(displayName).isEmpty() || QString(displayName) == name)
        m_sysVarDisplayNames.remove(name);
    else
        m_sysVarDisplayNames.insert(name, displayName);
}

void CLuApplicationSettings::SetSysVarListed(const CLuString& internalName, bool listed)
{
    const QString name = QString(internalName).toUpper();
    if (listed)
        m_sysVarsUnlisted.remove(name);
    else
        m_sysVarsUnlisted.insert(name);
}

CLuApplicationSettings* GetLuApplicationSettings()
{
    static CLuApplicationSettings settings;
    return &settings;
}
