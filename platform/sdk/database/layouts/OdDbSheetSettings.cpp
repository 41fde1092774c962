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

// The model's, which the drawing holds at all times.
constexpr std::tuple kHeldForModelAs{
    HeldAs<OdGePoint2d>{&OdDbSheetSettings::limitsMin, OdVar::LIMMIN},
    HeldAs<OdGePoint2d>{&OdDbSheetSettings::limitsMax, OdVar::LIMMAX},
    HeldAs<bool>{&OdDbSheetSettings::limitsChecked, OdVar::LIMCHECK},
    HeldAs<OdGePoint3d>{&OdDbSheetSettings::insertionBase, OdVar::INSBASE},
};

template <class Table>
void takeFrom(const OdDbDatabase& drawing, const Table& table, OdDbSheetSettings& settings)
{
    std::apply([&](const auto&... row) { ((settings.*row.setting = drawing.get(row.variable)), ...); }, table);
}

} // namespace

OdDbSheetSettings OdDbSheetSettings::heldBy(const OdDbDatabase& drawing)
{
    OdDbSheetSettings settings;
    takeFrom(drawing, kHeldAs, settings);
    return settings;
}

OdDbSheetSettings OdDbSheetSettings::heldForModelBy(const OdDbDatabase& drawing, OdDbSheetSettings own)
{
    takeFrom(drawing, kHeldForModelAs, own);
    return own;
}

void OdDbSheetSettings::giveTo(OdDbDatabase& drawing) const
{
    std::apply([&](const auto&... row) { (drawing.set(row.variable, this->*row.setting), ...); }, kHeldAs);
}
