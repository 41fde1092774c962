/*
 * Decides which layers a filter lets through and keeps the tree of nested filters consistent. A
 * property filter asks its parsed condition, a group looks the layer's id up in its list, and the
 * in-use filter asks the layer itself; all three turn a null layer away. A child's parent pointer
 * changes together with the list that holds it.
 */
#include "sdk/database/layerfilters/OdLyInUseFilter.h"
#include "sdk/database/layerfilters/OdLyLayerGroup.h"
#include "sdk/database/layerfilters/OdLyRootFilter.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"

#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>

ODRX_DEFINE_MEMBERS(OdLyLayerFilter, OdRxObject);
ODRX_DEFINE_MEMBERS(OdLyLayerGroup, OdLyLayerFilter);
ODRX_DEFINE_MEMBERS(OdLyRootFilter, OdLyLayerFilter);
ODRX_DEFINE_MEMBERS(OdLyInUseFilter, OdLyLayerFilter);

OdResult OdLyLayerFilter::setFilterExpression(const OdString& expression, QString* error)
{
    // Parsed before anything is stored, so a text that does not read changes neither member.
    std::optional<OdLyFilterExpression> condition = OdLyFilterExpression::parse(expression, error);
    if (!condition)
        return eInvalidInput;
    m_expression = expression;
    m_condition = std::move(condition);
    return eOk;
}

void OdLyLayerFilter::setStoredExpression(const OdString& expression, QString* error)
{
    m_expression = expression;
    // For a text that does not read this is nullopt: `filter` then refuses every layer, while the
    // text stays for writing back.
    m_condition = OdLyFilterExpression::parse(expression, error);
}

bool OdLyLayerFilter::filter(const OdDbLayerTableRecord* layer) const
{
    return layer && m_condition && m_condition->accepts(*layer);
}

OdResult OdLyLayerFilter::addNested(OdLyLayerFilter* filter)
{
    // Climbs from this filter to the root. Nesting one of those here would close a ring, and walks
    // down the tree would not end.
    for (const OdLyLayerFilter* above = this; above; above = above->m_parent) {
        if (above == filter)
            return eInvalidInput;
    }
    if (!filter || !allowNested())
        return eInvalidInput;
    if (filter->m_parent)
        filter->m_parent->removeNested(filter);
    filter->m_parent = this;
    m_nested.append(OdLyLayerFilterPtr(filter));
    return eOk;
}

OdResult OdLyLayerFilter::removeNested(OdLyLayerFilter* filter)
{
    const int at = m_nested.indexOf(OdLyLayerFilterPtr(filter));
    if (at < 0)
        return eKeyNotFound;
    filter->m_parent = nullptr;
    m_nested.removeAt(at);
    return eOk;
}

void OdLyLayerGroup::addLayerId(OdDbObjectId layer)
{
    if (!m_layers.contains(layer))
        m_layers.append(layer);
}

bool OdLyLayerGroup::filter(const OdDbLayerTableRecord* layer) const
{
    return layer && m_layers.contains(layer->objectId());
}

OdLyRootFilter::OdLyRootFilter()
{
    setName(QCoreApplication::translate("OdLyLayerFilterManager", "All"));
}

OdLyInUseFilter::OdLyInUseFilter()
{
    setName(QCoreApplication::translate("OdLyLayerFilterManager", "All Used Layers"));
}

bool OdLyInUseFilter::filter(const OdDbLayerTableRecord* layer) const
{
    return layer && layer->isInUse();
}
