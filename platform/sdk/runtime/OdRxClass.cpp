/*
 * Keeps one map from name to class object, which registration fills and find reads. Questions
 * about a class climb its parent chain: isDerivedFrom looks for a given base, getX for the nearest
 * extension. A class must be registered before create will make objects of it.
 */
#include "sdk/runtime/OdRxClass.h"

#include <map>

namespace {

std::map<OdString, OdRxClass*>& classesByName()
{
    // Built on first use, because classes register themselves during static initialisation, whose
    // order between source files is not fixed.
    static std::map<OdString, OdRxClass*> classes;
    return classes;
}

OdString toString(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

} // namespace

OdRxClass::OdRxClass(std::string_view name, std::string_view dxfName, OdRxClass* parent, Constructor constructor)
    : m_name(toString(name)), m_dxfName(toString(dxfName)), m_parent(parent), m_constructor(constructor)
{}

bool OdRxClass::isDerivedFrom(const OdRxClass* base) const
{
    for (const OdRxClass* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == base)
            return true;
    }
    return false;
}

OdRxObjectPtr OdRxClass::create() const
{
    if (!m_registered)
        throw OdError(eClassNotRegistered);
    if (!m_constructor)
        throw OdError(eNotApplicable);
    return {m_constructor(), kOdRxObjAttach};
}

void OdRxClass::registerClass()
{
    // A name already taken keeps its entry, and the flag is set only after success, so a class
    // refused here cannot erase its namesake through unregisterClass.
    if (!classesByName().emplace(m_name, this).second)
        throw OdError(eDuplicateKey, QStringLiteral("The class %1 is already registered").arg(m_name));
    m_registered = true;
}

void OdRxClass::unregisterClass()
{
    if (std::exchange(m_registered, false))
        classesByName().erase(m_name);
}

OdRxClass* OdRxClass::find(const OdString& name)
{
    const auto found = classesByName().find(name);
    return found == classesByName().end() ? nullptr : found->second;
}

std::vector<OdRxClass*> OdRxClass::registeredClasses()
{
    std::vector<OdRxClass*> classes;
    for (const auto& entry : classesByName())
        classes.push_back(entry.second);
    return classes;
}

void OdRxClass::addX(const OdRxClass* protocol, OdRxObjectPtr extension)
{
    // getX stops at the first match, so an older entry left in front would hide the new one.
    delX(protocol);
    m_extensions.emplace_back(protocol, std::move(extension));
}

void OdRxClass::delX(const OdRxClass* protocol)
{
    std::erase_if(m_extensions, [&](const auto& entry) { return entry.first == protocol; });
}

OdRxObject* OdRxClass::getX(const OdRxClass* protocol) const
{
    for (const auto& [answered, extension] : m_extensions) {
        if (answered == protocol)
            return extension;
    }
    return m_parent ? m_parent->getX(protocol) : nullptr;
}
