/*
 * Turns the macro list of dimension variables into a table that code can go through at run time.
 * Each row's defaults are converted from plain numbers to the row's own type, and the result is
 * one static array, built on the first call.
 */
#include "sdk/database/tables/OdDimVariables.h"

#include "sdk/geometry/OdGeConstants.h"

namespace {

template <class T>
OdDimValue defaultOf(double number)
{
    // Texts and ids match no branch below and keep this initial value, whatever the number. For
    // the others, 1 becomes true for a bool, and -2 the line weight of that number.
    T value{};
    if constexpr (std::is_same_v<T, OdCmColor>)
        value.setColorIndex(static_cast<int>(number));
    else if constexpr (std::is_enum_v<T>)
        value = static_cast<T>(static_cast<int>(number));
    else if constexpr (std::is_arithmetic_v<T>)
        value = static_cast<T>(number);
    // Names the alternative outright, so the variant's type is that of the row.
    return OdDimValue(std::in_place_type<T>, value);
}

} // namespace

std::span<const OdDimVariable> odDimVariables()
{
#define ODDB_ROW(Type, getter, Stem, code, imperial, metric, since, everyPlace)                                        \
    {OdDimVar::getter,                                                                                                 \
     QString(#getter).toUpper(),                                                                                       \
     code,                                                                                                             \
     defaultOf<Type>(imperial),                                                                                        \
     defaultOf<Type>(metric),                                                                                          \
     OdDb::since,                                                                                                      \
     everyPlace},
    static const OdDimVariable variables[] = {ODDB_DIMENSION_VARIABLES(ODDB_ROW)};
#undef ODDB_ROW
    return variables;
}
