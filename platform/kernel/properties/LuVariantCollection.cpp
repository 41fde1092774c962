/*
 * Gives checked access to the elements of a list value: a bad index throws, while an active index
 * outside the list just means that there is no active value.
 */
#include "kernel/properties/LuVariantCollection.h"

#include "sdk/runtime/OdError.h"

CLuVariantCollection::CLuVariantCollection(std::vector<CLuVariantCollectionElement> elements, int activeIndex)
    : m_elements(std::move(elements)), m_activeIndex(activeIndex)
{}

const CLuVariantCollectionElement& CLuVariantCollection::GetElement(int index) const
{
    if (index < 0 || index >= GetCount())
        throw OdError_InvalidIndex();
    return m_elements[static_cast<std::size_t>(index)];
}

CLuVariant CLuVariantCollection::GetActiveItemValue() const
{
    // With the default index 0 an empty list has no active element.
    if (m_activeIndex < 0 || m_activeIndex >= GetCount())
        return {};
    return m_elements[static_cast<std::size_t>(m_activeIndex)].GetValue();
}
