#include "sdk/database/tables/OdDbDimStyleTableRecord.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbDimStyleTableRecord, OdDbSymbolTableRecord, "AcDbDimStyleTableRecord", "DIMSTYLE");

namespace {

template <class T>
void describeValue(OdDbFiler& filer, int code, T& value)
{
    filer.field(code, value);
}

void describeValue(OdDbFiler& filer, int code, OdDbObjectId& id)
{
    filer.optional(code, id, OdDbObjectId());
}

void describeValue(OdDbFiler& filer, int code, OdCmColor& color)
{
    // A file has room for the index alone.
    int index = color.colorIndex();
    if (!filer.isFile())
        filer.color(code, OdDbFiler::kUnstored, color);
    else if (filer.field(code, index) && filer.isLoading())
        color.setColorIndex(index);
}

} // namespace

OdDbDimStyleTableRecord::OdDbDimStyleTableRecord()
{
    for (const OdDimVariable& variable : odDimVariables())
        m_values.push_back(variable.imperial);
}

void OdDbDimStyleTableRecord::setDimVariable(OdDimVar key, const OdDimValue& value)
{
    OdDimValue& stored = m_values[static_cast<int>(key)];
    if (value.index() != stored.index())
        throw OdError(eWrongValueType);
    if (const auto* id = std::get_if<OdDbObjectId>(&value))
        odDbAssertOwnReference(*this, *id);
    if (value != stored)
        change(stored, value);
}

void OdDbDimStyleTableRecord::resetToDefaults(OdDb::MeasurementValue measurement)
{
    for (const OdDimVariable& variable : odDimVariables())
        setDimVariable(variable.key, measurement == OdDb::kMetric ? variable.metric : variable.imperial);
}

void OdDbDimStyleTableRecord::describe(OdDbFiler& filer)
{
    OdDbSymbolTableRecord::describe(filer);
    describeName(filer, "AcDbDimStyleTableRecord");
    for (const OdDimVariable& variable : odDimVariables()) {
        if (filer.version() < variable.since)
            continue;
        OdDimValue& stored = m_values[static_cast<int>(variable.key)];
        const auto describe = [&] {
            std::visit([&](auto& value) { describeValue(filer, variable.code, value); }, stored);
        };
        if (variable.everyPlace)
            filer.exact(describe);
        else
            describe();
    }

    // Before R2000 a style names its arrowheads, which later files give by the handles of their blocks.
    const bool namesArrows = filer.isFile() && (filer.isLoading() || filer.version() < OdDb::kDwgR2000);
    for (const auto& [code, key] : {std::pair{5, OdDimVar::dimblk}, {6, OdDimVar::dimblk1}, {7, OdDimVar::dimblk2}}) {
        if (!namesArrows)
            break;
        if (!filer.isLoading()) {
            // A block the file leaves out, an erased one for one, is named nowhere in it.
            const OdDbObjectId arrow = std::get<OdDbObjectId>(m_values[static_cast<int>(key)]);
            if (OdString name = filer.holds(arrow) ? OdDmUtil::arrowName(arrow) : OdString(); !name.isEmpty())
                filer.field(code, name);
        } else if (OdString name; filer.field(code, name) && !name.isEmpty()) {
            m_arrowsByName.emplace_back(key, name);
        }
    }
}

bool OdDbDimStyleTableRecord::subLoaded()
{
    for (const auto& [key, name] : std::exchange(m_arrowsByName, {})) {
        OdDimValue& arrow = m_values[static_cast<int>(key)];
        if (std::get<OdDbObjectId>(arrow).isNull())
            arrow = OdDmUtil::getArrowId(name, database());
    }
    return true;
}
