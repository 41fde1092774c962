#pragma once

#include "sdk/runtime/OdSmartPtr.h"

#include <atomic>
#include <type_traits>

class OdRxClass;
class OdRxObject;
using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

/// The root of all counted objects with a run-time class.
///
/// An object is born with one reference, its creator's. `odNew` and `createObject` hand that reference to a smart
/// pointer; an object on the stack or in a member keeps it, so smart pointers to it never delete it.
class OdRxObject {
public:
    OdRxObject() = default;
    /// The count belongs to the object, not to its value.
    OdRxObject(const OdRxObject&) {}
    OdRxObject& operator=(const OdRxObject&) { return *this; }
    virtual ~OdRxObject() = default;

    virtual void addRef() { m_references.fetch_add(1, std::memory_order_relaxed); }
    virtual void release()
    {
        if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete this;
    }
    virtual int numRefs() const { return m_references; }

    static OdRxClass* desc();
    virtual OdRxClass* isA() const { return desc(); }
    bool isKindOf(const OdRxClass* base) const;

    /// The protocol extension that the object's class, or the nearest of its bases, has for a protocol; else null.
    virtual OdRxObject* queryX(const OdRxClass* protocol) const;
    template <class Protocol>
    Protocol* queryX() const
    {
        return dynamic_cast<Protocol*>(queryX(Protocol::desc()));
    }

    /// A new object of the same class that has copied this one.
    virtual OdRxObjectPtr clone() const;
    /// Throws eNotApplicable unless the class can be copied.
    virtual void copyFrom(const OdRxObject* source);

protected:
    std::atomic<int> m_references{1};
};

/// Gives a class with several counted bases one count for all of them.
template <class T, class Interface = T>
class OdRxObjectImpl : public T {
public:
    using T::T;

    static OdSmartPtr<Interface> createObject() { return {new OdRxObjectImpl, kOdRxObjAttach}; }

    void addRef() override { ++m_sharedReferences; }
    void release() override
    {
        if (--m_sharedReferences == 0)
            delete this;
    }
    int numRefs() const override { return m_sharedReferences; }

private:
    std::atomic<int> m_sharedReferences{1};
};

/// An object whose owner, not its count, decides when it ends. A class may inherit several.
template <class T>
class OdStaticRxObject : public T {
public:
    using T::T;

    void addRef() override {}
    void release() override {}
};

/// Declares the run-time class of a class; a macro of OdRxClass.h defines it.
#define ODRX_DECLARE_MEMBERS(Class)                                                                                    \
public:                                                                                                                \
    static OdRxClass* desc();                                                                                          \
    OdRxClass* isA() const override                                                                                    \
    {                                                                                                                  \
        return desc();                                                                                                 \
    }                                                                                                                  \
    static OdSmartPtr<Class> cast(const OdRxObject* object)                                                            \
    {                                                                                                                  \
        return OdRx::downcast<const Class>(object);                                                                    \
    }                                                                                                                  \
    static OdSmartPtr<Class> createObject();                                                                           \
    static void rxInit();                                                                                              \
    static void rxUninit()
