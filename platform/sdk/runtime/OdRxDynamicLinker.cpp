/*
 * Makes a module's object on first request and keeps it for later ones.
 */
#include "sdk/runtime/OdRxDynamicLinker.h"

void OdRxDynamicLinker::registerModule(const OdString& name, Factory factory)
{
    // Otherwise loadModule would go on returning the object that the replaced factory made.
    m_loaded.remove(name);
    m_factories.insert(name.toCaseFolded(), std::move(factory));
}

OdRxObjectPtr OdRxDynamicLinker::loadModule(const OdString& name, bool silent)
{
    if (OdRxObjectPtr loaded = getModule(name))
        return loaded;

    // QHash tells case apart while m_loaded does not, so the key is folded here as in
    // registerModule.
    const Factory factory = m_factories.value(name.toCaseFolded());
    OdRxObjectPtr made = factory ? factory() : nullptr;
    if (made)
        m_loaded.putAt(name, made);
    else if (!silent)
        throw OdError(eKeyNotFound, QStringLiteral("The module %1 is not available").arg(name));
    return made;
}

OdRxDynamicLinker* odrxDynamicLinker()
{
    static OdRxDynamicLinker linker;
    return &linker;
}
