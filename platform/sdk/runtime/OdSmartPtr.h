#pragma once

#include "sdk/runtime/OdError.h"

#include <cassert>
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

/// Tells a smart pointer to take over a reference instead of adding one.
enum OdRxObjMod { kOdRxObjAttach };

template <class T>
class OdSmartPtr;

namespace OdRx {

/// A class that declares a run-time class of its own, not only one it inherits.
template <class T>
concept HasOwnClass = std::same_as<decltype(T::cast(nullptr)), OdSmartPtr<std::remove_const_t<T>>>;

/// The object as a T, or null if it is not one.
///
/// Where T has a run-time class of its own, the object's run-time class answers, which costs a few steps up its chain
/// instead of the language's search of the whole class graph. The classes' own chains follow their C++ bases (the
/// defining macro checks that), and builds with assertions make sure both answers agree.
template <class T, class U>
T* downcast(U* object)
{
    if constexpr (HasOwnClass<T> && requires { static_cast<T*>(object); }) {
        if (!object)
            return nullptr;
        T* result = object->isKindOf(std::remove_const_t<T>::desc()) ? static_cast<T*>(object) : nullptr;
        assert(result == dynamic_cast<T*>(object));
        return result;
    } else {
        return dynamic_cast<T*>(object);
    }
}

} // namespace OdRx

/// A counted pointer to an OdRxObject.
///
/// It converts implicitly along the class chain in both directions; converting to a class that the object is not of
/// throws OdError_NotThatKindOfClass. `T::cast` is the form that gives null instead.
template <class T>
class OdSmartPtr {
public:
    OdSmartPtr() = default;
    OdSmartPtr(std::nullptr_t) {}
    OdSmartPtr(T* object, OdRxObjMod) : m_object(object) {}
    OdSmartPtr(const T* object) : m_object(const_cast<T*>(object))
    {
        if (m_object)
            m_object->addRef();
    }
    OdSmartPtr(const OdSmartPtr& other) : OdSmartPtr(other.m_object) {}
    OdSmartPtr(OdSmartPtr&& other) noexcept : m_object(other.detach()) {}

    template <class U>
    requires(std::derived_from<T, U> || std::derived_from<U, T>) OdSmartPtr(const OdSmartPtr<U>& other)
        : OdSmartPtr(converted(other.get()))
    {}

    ~OdSmartPtr() { release(); }

    OdSmartPtr& operator=(OdSmartPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    /// Also gives the test for null and the comparisons, which order by address.
    operator T*() const { return m_object; }
    bool isNull() const { return !m_object; }

    /// Drops the reference. The last one to an object of a database closes it.
    void release()
    {
        if (T* object = detach())
            object->release();
    }
    /// Gives up the object without dropping the reference.
    T* detach() { return std::exchange(m_object, nullptr); }

private:
    template <class U>
    static T* converted(U* object)
    {
        T* result = OdRx::downcast<T>(object);
        if (object && !result)
            throw OdError_NotThatKindOfClass();
        return result;
    }

    T* m_object = nullptr;
};

/// Makes a counted object on the heap.
template <class T, class... Arguments>
OdSmartPtr<T> odNew(Arguments&&... arguments)
{
    return {new T(std::forward<Arguments>(arguments)...), kOdRxObjAttach};
}

/// For objects that carry no count of their own.
template <class T>
using OdSharedPtr = std::shared_ptr<T>;
