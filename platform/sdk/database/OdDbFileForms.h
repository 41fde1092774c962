#pragma once

#include "sdk/database/OdDbFileForm.h"

#include <cstddef>
#include <vector>

/// The file forms of one member of each item of a list, in the order of the items.
template <class T>
class OdDbFileForms {
public:
    /// The form of the item at `index`, for a description that goes through the items in order from the first.
    /// An item that the file did not give has a form of its own that holds nothing.
    OdDbFileForm<T>& at(const OdDbFiler& filer, std::size_t index)
    {
        if (filer.isLoading()) {
            if (index == 0)
                m_forms.clear();
            return m_forms.emplace_back();
        }
        m_unread = {};
        return index < m_forms.size() ? m_forms[index] : m_unread;
    }

private:
    std::vector<OdDbFileForm<T>> m_forms;
    OdDbFileForm<T> m_unread;
};
