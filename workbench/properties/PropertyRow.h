#pragma once

#include "kernel/properties/LuPropertyDescription.h"
#include "kernel/properties/LuPropertyType.h"
#include "kernel/properties/LuVariant.h"

#include <QString>

#include <functional>
#include <vector>

class OdDbObject;
class OdRxClass;

namespace workbench {

/// One property that the host publishes for a class and the classes derived from it.
///
/// The category and the name are the untranslated texts, translated in "property_groups" and "property_types". A
/// row without a writer is read-only. A writer answers why it refused a value, or an empty text when it wrote it.
struct PropertyRow {
    using Reader = std::function<CLuVariant(const OdDbObject& object, const CLuVariant& context)>;
    using Writer = std::function<QString(OdDbObject& object, const CLuVariant& value, const CLuVariant& context)>;

    PropertyRow(const OdRxClass* objectClass, const char* category, const char* name, CLuVariant::_Type kind,
                const CLuString* guid, Reader read, Writer write = {})
        : objectClass(objectClass), category(category), name(name), kind(kind), guid(guid), read(std::move(read)),
          write(std::move(write))
    {}

    const OdRxClass* objectClass = nullptr;
    const char* category = "";
    const char* name = "";
    CLuVariant::_Type kind = CLuVariant::kNone;
    const CLuString* guid = nullptr;
    Reader read;
    Writer write;
    /// A further class whose objects it reads and writes. The drawing's current settings read and write only the
    /// drawing, and a sheet's active viewport shows them in place of its own.
    const OdRxClass* alsoFor = nullptr;
    /// Whether an object of its classes has it; null where they all do.
    bool (*hasIt)(const OdDbObject& object) = nullptr;
    /// Where it is shown: a mask of CLuPropertyDescription::Visibility.
    int visibility = CLuPropertyDescription::kDefaultVisibility;
};

/// Every property that the host publishes, in the order the palette lists them: what all entities have first.
const std::vector<PropertyRow>& HostPropertyRows();

} // namespace workbench
