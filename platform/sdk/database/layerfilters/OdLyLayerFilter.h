#pragma once

#include "sdk/database/layerfilters/OdLyFilterExpression.h"
#include "sdk/runtime/OdArray.h"
#include "sdk/runtime/OdRxObject.h"
#include "sdk/runtime/OdString.h"

#include <optional>

class OdDbLayerTableRecord;
class OdLyLayerFilter;
using OdLyLayerFilterPtr = OdSmartPtr<OdLyLayerFilter>;

/// A named choice of layers by their properties, which lists of layers offer so that only those show. Filters nest: a
/// filter owns those nested in it, and knows its parent.
class OdLyLayerFilter : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdLyLayerFilter);

    const OdString& name() const { return m_name; }
    virtual void setName(const OdString& name) { m_name = name; }

    const OdString& filterExpression() const { return m_expression; }
    /// eInvalidInput, leaving the filter as it was, for a condition that does not read.
    OdResult setFilterExpression(const OdString& expression, QString* error = nullptr);
    /// Whether the condition reads; one from a file that does not is kept, and the filter then takes no layer.
    bool isValid() const { return m_condition.has_value(); }

    /// Whether the layer passes.
    virtual bool filter(const OdDbLayerTableRecord* layer) const;

    const OdArray<OdLyLayerFilterPtr>& getNestedFilters() const { return m_nested; }
    /// eInvalidInput when this filter takes none, or for itself or one of its parents.
    OdResult addNested(OdLyLayerFilter* filter);
    OdResult removeNested(OdLyLayerFilter* filter);
    /// Null for the root.
    OdLyLayerFilter* parent() const { return m_parent; }

    virtual bool allowNested() const { return true; }
    /// Made by the application, and not kept in the drawing.
    virtual bool dynamicallyGenerated() const { return false; }
    /// Takes layers by their ids, not by a condition.
    virtual bool isIdFilter() const { return false; }

    /// The kind under which a file keeps it, which the drawing writes back as it read it.
    int storedKind() const { return m_storedKind; }
    void setStoredKind(int kind) { m_storedKind = kind; }
    /// Sets a condition from a file, which is kept as it stands even if it does not read.
    void setStoredExpression(const OdString& expression, QString* error);

    enum StoredKind : int { kPropertyFilter = 0, kGroupFilter = 1 };

private:
    OdString m_name;
    OdString m_expression;
    std::optional<OdLyFilterExpression> m_condition = OdLyFilterExpression::parse({});
    OdArray<OdLyLayerFilterPtr> m_nested;
    OdLyLayerFilter* m_parent = nullptr;
    int m_storedKind = kPropertyFilter;
};
