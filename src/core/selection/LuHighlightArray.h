#pragma once

#include "kernel/selection/LuSelectionSet.h"

#include <memory>

/// An array of ids with a selection set of its own, whose members are highlighted for as long as the array lives.
/// The two are separate lists: changing the array does not change the set.
template <class T, class Allocator = OdMemoryAllocator<T>>
class CLuHighlightArray_template : public OdArray<T, Allocator> {
public:
    explicit CLuHighlightArray_template(CLuDocument* document, const OdArray<T, Allocator>& ids = {})
        : OdArray<T, Allocator>(ids), m_set(std::make_unique<CLuSelectionSet>(document))
    {
        m_set->AddIds(ids);
        m_set->SetHighlight(true);
    }
    ~CLuHighlightArray_template() { m_set->SetHighlight(false); }

    CLuSelectionSet* GetSelectionSet() const { return m_set.get(); }

private:
    std::unique_ptr<CLuSelectionSet> m_set;
};

using CLuHighlightArray = CLuHighlightArray_template<OdDbObjectId>;
