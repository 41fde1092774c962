#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

#include <functional>
#include <optional>

// How the dimension data controller reaches its dimensions, shared by the files that implement it.
namespace LuDimDataAccess {

/// Keeps the two limits of a deviation apart when they were equal.
constexpr double kDeviationNudge = 1e-08;

/// Open for read, erased ones too; null for a null id or what is no dimension.
OdDbDimensionPtr openForRead(const OdDbObjectId& id);
/// The last dimension of the list, for read; null when the list is empty or the last id is no dimension.
OdDbDimensionPtr lastForRead(const OdArray<OdDbObjectId>& ids);
/// Opens each id that opens for write as a dimension, hands it to `change`, and has it draw its picture anew before
/// it closes.
void forEachForWrite(const OdArray<OdDbObjectId>& ids, const std::function<void(OdDbDimension&)>& change);
/// The three-point and two-line angular dimensions.
bool isAngular(const OdDbDimension& dimension);
/// Draws the picture of a dimension that a write changed. A kind whose picture is not computed keeps its block.
void redraw(OdDbDimension& dimension);

/// True when a later value differs from the first; the ids that give no value take no part.
template <class Value, class Read>
bool differs(const OdArray<OdDbObjectId>& ids, Read read)
{
    bool haveFirst = false;
    Value first{};
    for (const OdDbObjectId& id : ids) {
        const OdDbDimensionPtr dimension = openForRead(id);
        if (!dimension)
            continue;
        std::optional<Value> value = read(*dimension);
        if (!value)
            continue;
        if (!haveFirst) {
            first = *value;
            haveFirst = true;
        } else if (!(*value == first)) {
            return true;
        }
    }
    return false;
}

} // namespace LuDimDataAccess
