/*
 * Keeps the links of the tree in step: a child stands in its parent's list and points back to that
 * parent.
 */
#include "files/LuPnGSheetItem.h"

#include <bit>

CLuPnGSheetItem::CLuPnGSheetItem(QString data, EPnGSheetTtemType type, CLuPnGSheetItem* parent, QString source,
                                 const QString& layoutName)
    : m_checked(type == ePnGLayout), m_data(std::move(data)), m_source(std::move(source)), m_parent(parent),
      m_type(type), m_layoutName(layoutName)
{
    if (m_parent)
        m_parent->m_children.append(this);
}

CLuPnGSheetItem::~CLuPnGSheetItem()
{
    qDeleteAll(m_children);
    m_children.clear();
}

int CLuPnGSheetItem::itemIndexInParent() const
{
    return m_parent ? static_cast<int>(m_parent->m_children.indexOf(const_cast<CLuPnGSheetItem*>(this))) : -1;
}

int CLuPnGSheetItem::itemType() const
{
    const auto bits = static_cast<std::uint32_t>(m_type);
    // A single bit such as 16 is returned as it is; 4 and 8 together, 12, give ePnGMixed.
    return bits == 0 || std::has_single_bit(bits) ? m_type : ePnGMixed;
}

int CLuPnGSheetItem::insertChild(CLuPnGSheetItem* child, int index)
{
    for (const CLuPnGSheetItem* above = this; above; above = above->m_parent)
        if (above == child)
            return -1;
    // Leaving comes first, so `index` counts without the child: moving A to 2 in A, B, C finds two
    // left and appends, giving B, C, A.
    if (child->m_parent)
        child->m_parent->m_children.removeOne(child);
    if (index >= 0 && index < childrenCount())
        m_children.insert(index, child);
    else
        m_children.append(child);
    child->m_parent = this;
    return index;
}
