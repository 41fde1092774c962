#pragma once

#include "sdk/plotstyles/OdPsPlotStyleData.h"
#include "sdk/runtime/OdRxObject.h"
#include "sdk/runtime/OdString.h"

class OdPsPlotStyleTable;

/// One style of a print style table, shared by the table and whoever edits it: a change shows in the table at once.
/// Its name is the table's to change, so that the table's names stay unique.
class OdPsPlotStyle : public OdRxObject {
public:
    explicit OdPsPlotStyle(OdString name) : m_name(std::move(name)) {}

    const OdString& name() const { return m_name; }
    const OdString& description() const { return m_description; }
    void setDescription(const OdString& description) { m_description = description; }

    void getData(OdPsPlotStyleData& data) const { data = m_data; }
    OdPsPlotStyleData data() const { return m_data; }
    void setData(const OdPsPlotStyleData& data) { m_data = data; }

private:
    friend class OdPsPlotStyleTable;

    OdString m_name;
    OdString m_description;
    OdPsPlotStyleData m_data;
};

using OdPsPlotStylePtr = OdSmartPtr<OdPsPlotStyle>;
