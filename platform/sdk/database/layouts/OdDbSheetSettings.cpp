#include "sdk/database/layouts/OdDbSheetSettings.h"

#include "sdk/database/OdDbDatabase.h"

#include <tuple>

namespace {

/// A setting and the variable in which the drawing holds it.
template <class T>
struct HeldAs {
    T OdDbSheetSettings::*setting;
    OdVariable<T> variable;
};

// In the order in which a drawing that takes them is told of them.
constexpr std::tuple kHeldAs{
    HeldAs<OdGePoint2d>{&OdDbSheetSettings::limitsMin, OdVar::PLIMMIN},
    HeldAs<OdGePoint2d>{&OdDbSheetSettings::limitsMax, OdVar::PLIMMAX},
    HeldAs<bool>{&OdDbSheetSettings::limitsChecked, OdVar::PLIMCHECK},
    HeldAs<bool>{&OdDbSheetSettings::linetypesScaledBySheet, OdVar::PSLTSCALE},
    HeldAs<OdGePoint3d>{&OdDbSheetSettings::insertionBase, OdVar::PINSBASE},
};

} // namespace

OdDbSheetSettings OdDbSheetSettings::heldBy(const OdDbDatabase& drawing)
{
    OdDbSheetSettings settings;
    std::apply([&](const auto&... row) { ((settings.*row.setting = drawing.get(row.variable)), ...); }, kHeldAs);
    return settings;
}

void OdDbSheetSettings::giveTo(OdDbDatabase& drawing) const
{
    std::apply([&](const auto&... row) { (drawing.set(row.variable, this->*row.setting), ...); }, kHeldAs);
}
