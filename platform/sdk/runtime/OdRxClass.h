#pragma once

#include "sdk/runtime/OdRxObject.h"

#include <string_view>
#include <vector>

/// The run-time class of an OdRxObject: its names, its base, its constructor and its protocol extensions.
///
/// A class object exists for the whole run. Objects can be created from it, and it can be found by name, only while
/// it is registered. Registration and extensions belong to the main thread.
class OdRxClass {
public:
    using Constructor = OdRxObject* (*)();

    OdRxClass(std::string_view name, std::string_view dxfName, OdRxClass* parent, Constructor constructor);
    OdRxClass(const OdRxClass&) = delete;
    OdRxClass& operator=(const OdRxClass&) = delete;

    const OdString& name() const { return m_name; }
    /// The record type in a DXF file ("LINE"); empty for a class that is not stored.
    const OdString& dxfName() const { return m_dxfName; }
    /// Also true of the class itself.
    bool isDerivedFrom(const OdRxClass* base) const;

    /// Throws eClassNotRegistered, or eNotApplicable for an abstract class.
    OdRxObjectPtr create() const;

    /// Throws eDuplicateKey when a class of this name is registered.
    void registerClass();
    void unregisterClass();
    /// Null when no such class is registered.
    static OdRxClass* find(const OdString& name);
    static std::vector<OdRxClass*> registeredClasses();

    /// Lets the class and those derived from it answer a protocol. Replaces an earlier extension for that protocol.
    void addX(const OdRxClass* protocol, OdRxObjectPtr extension);
    void delX(const OdRxClass* protocol);
    OdRxObject* getX(const OdRxClass* protocol) const;

    /// The constructor of T, or null when T cannot be made without arguments.
    template <class T>
    static Constructor constructorOf()
    {
        if constexpr (std::is_default_constructible_v<T>)
            return []() -> OdRxObject* { return new T; };
        else
            return nullptr;
    }

private:
    OdString m_name;
    OdString m_dxfName;
    OdRxClass* m_parent;
    Constructor m_constructor;
    bool m_registered = false;
    std::vector<std::pair<const OdRxClass*, OdRxObjectPtr>> m_extensions;
};

/// Defines a run-time class that its module registers with `rxInit` and removes with `rxUninit`.
#define ODRX_DEFINE_MODULE_MEMBERS(Class, Parent, name, dxfName)                                                       \
    OdRxClass* Class::desc()                                                                                           \
    {                                                                                                                  \
        static_assert(std::is_base_of_v<Parent, Class>, "a run-time class follows its C++ base");                      \
        static OdRxClass description(name, dxfName, Parent::desc(), OdRxClass::constructorOf<Class>());                \
        return &description;                                                                                           \
    }                                                                                                                  \
    OdSmartPtr<Class> Class::createObject()                                                                            \
    {                                                                                                                  \
        return {static_cast<Class*>(desc()->create().detach()), kOdRxObjAttach};                                       \
    }                                                                                                                  \
    void Class::rxInit()                                                                                               \
    {                                                                                                                  \
        desc()->registerClass();                                                                                       \
    }                                                                                                                  \
    void Class::rxUninit()                                                                                             \
    {                                                                                                                  \
        desc()->unregisterClass();                                                                                     \
    }                                                                                                                  \
    static_assert(std::is_base_of_v<Parent, Class>)

/// Defines a run-time class that is stored in drawings and is registered from the start.
#define ODRX_DEFINE_STORED_MEMBERS(Class, Parent, name, dxfName)                                                       \
    [[maybe_unused]] static const bool registered##Class = (Class::rxInit(), true);                                    \
    ODRX_DEFINE_MODULE_MEMBERS(Class, Parent, name, dxfName)

/// Defines a run-time class that is registered from the start under its C++ name.
#define ODRX_DEFINE_MEMBERS(Class, Parent) ODRX_DEFINE_STORED_MEMBERS(Class, Parent, #Class, "")
