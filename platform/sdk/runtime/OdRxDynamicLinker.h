#pragma once

#include "sdk/runtime/OdRxDictionary.h"

#include <QHash>

#include <functional>

/// The optional services of the application, each one object that is made when it is first asked for by name.
class OdRxDynamicLinker {
public:
    using Factory = std::function<OdRxObjectPtr()>;

    /// Makes a module available, replacing one of that name. An empty factory withdraws it.
    void registerModule(const OdString& name, Factory factory);

    /// For a module that is not available, null when `silent` and eKeyNotFound thrown otherwise.
    OdRxObjectPtr loadModule(const OdString& name, bool silent = true);
    /// Null unless the module is loaded.
    OdRxObjectPtr getModule(const OdString& name) const { return m_loaded.getAt(name); }

private:
    QHash<QString, Factory> m_factories;
    OdRxDictionary m_loaded;
};

OdRxDynamicLinker* odrxDynamicLinker();
