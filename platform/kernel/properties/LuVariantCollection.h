#pragma once

#include "kernel/properties/LuVariantCollectionElement.h"

#include <vector>

/// A value chosen from a list: the elements in their order, which of them is the object's (the active one), and
/// whether a value may also be typed that is not in the list.
class CLuVariantCollection {
public:
    CLuVariantCollection() = default;
    CLuVariantCollection(std::vector<CLuVariantCollectionElement> elements, int activeIndex = 0);

    int GetCount() const { return static_cast<int>(m_elements.size()); }
    bool IsEmpty() const { return m_elements.empty(); }
    /// Throws OdError_InvalidIndex outside 0 .. count - 1.
    const CLuVariantCollectionElement& GetElement(int index) const;
    void Add(const CLuVariantCollectionElement& element) { m_elements.push_back(element); }

    /// May lie outside the list: then no element is active.
    int GetActiveIndex() const { return m_activeIndex; }
    void SetActiveIndex(int index) { m_activeIndex = index; }
    /// The value of the active element; empty when none is.
    CLuVariant GetActiveItemValue() const;

    /// A value may be typed as well as chosen.
    bool IsEditable() const { return m_editable; }
    void SetEditable(bool editable) { m_editable = editable; }

    bool operator==(const CLuVariantCollection&) const = default;

private:
    std::vector<CLuVariantCollectionElement> m_elements;
    int m_activeIndex = 0;
    bool m_editable = false;
};
