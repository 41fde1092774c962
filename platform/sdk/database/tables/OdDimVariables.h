/*
 * Keeps the dimension variables in one macro list and derives everything else from it. The list
 * takes the name of another macro and applies it to each row; this yields the enumerators, the
 * rows of the run-time table and the accessor pairs, so the three cannot drift apart. A typed
 * accessor goes through two virtual functions that work by key and carry the value in a variant.
 * Code that handles all variables alike uses the table instead, where the key, the group code, the
 * defaults and the version of a variable stand together.
 */
#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/values/OdCmColor.h"

#include <span>
#include <variant>

/// Every dimension variable: its type, its getter, its setter's stem, its group code in a style and in a dimension's
/// overrides, its imperial and metric defaults, the first file version that holds it, and whether a file holds it to
/// every place. A default of 0 is an empty text, a null id or ByBlock. What is not a length (a scale, a ratio, an angle
/// in radians) is written to every place, in a style and in the drawing's header alike: rounded to a file's places it
/// would be another one, or nought. So is a size that nought makes another dimension: no text, arrows for ticks, a
/// value not rounded, no box round it.
#define ODDB_DIMENSION_VARIABLES(X)                                                                                    \
    X(OdString, dimpost, Dimpost, 3, 0, 0, kDwgR12, false)                                                             \
    X(OdString, dimapost, Dimapost, 4, 0, 0, kDwgR12, false)                                                           \
    X(double, dimscale, Dimscale, 40, 1, 1, kDwgR12, true)                                                             \
    X(double, dimasz, Dimasz, 41, 0.18, 2.5, kDwgR12, false)                                                           \
    X(double, dimexo, Dimexo, 42, 0.0625, 0.625, kDwgR12, false)                                                       \
    X(double, dimdli, Dimdli, 43, 0.38, 3.75, kDwgR12, false)                                                          \
    X(double, dimexe, Dimexe, 44, 0.18, 1.25, kDwgR12, false)                                                          \
    X(double, dimrnd, Dimrnd, 45, 0, 0, kDwgR12, true)                                                                 \
    X(double, dimdle, Dimdle, 46, 0, 0, kDwgR12, false)                                                                \
    X(double, dimtp, Dimtp, 47, 0, 0, kDwgR12, false)                                                                  \
    X(double, dimtm, Dimtm, 48, 0, 0, kDwgR12, false)                                                                  \
    X(double, dimfxl, Dimfxl, 49, 1, 1, kDwgR2007, false)                                                              \
    X(double, dimjogang, Dimjogang, 50, kPi / 4, kPi / 4, kDwgR2007, true)                                             \
    X(int, dimtfill, Dimtfill, 69, 0, 0, kDwgR2007, false)                                                             \
    X(OdCmColor, dimtfillclr, Dimtfillclr, 70, 0, 0, kDwgR2007, false)                                                 \
    X(bool, dimtol, Dimtol, 71, 0, 0, kDwgR12, false)                                                                  \
    X(bool, dimlim, Dimlim, 72, 0, 0, kDwgR12, false)                                                                  \
    X(bool, dimtih, Dimtih, 73, 1, 0, kDwgR12, false)                                                                  \
    X(bool, dimtoh, Dimtoh, 74, 1, 0, kDwgR12, false)                                                                  \
    X(bool, dimse1, Dimse1, 75, 0, 0, kDwgR12, false)                                                                  \
    X(bool, dimse2, Dimse2, 76, 0, 0, kDwgR12, false)                                                                  \
    X(int, dimtad, Dimtad, 77, 0, 1, kDwgR12, false)                                                                   \
    X(int, dimzin, Dimzin, 78, 0, 8, kDwgR12, false)                                                                   \
    X(int, dimazin, Dimazin, 79, 0, 0, kDwgR2000, false)                                                               \
    X(int, dimarcsym, Dimarcsym, 90, 0, 0, kDwgR2007, false)                                                           \
    X(double, dimtxt, Dimtxt, 140, 0.18, 2.5, kDwgR12, true)                                                           \
    X(double, dimcen, Dimcen, 141, 0.09, 2.5, kDwgR12, false)                                                          \
    X(double, dimtsz, Dimtsz, 142, 0, 0, kDwgR12, true)                                                                \
    X(double, dimaltf, Dimaltf, 143, 25.4, 1 / 25.4, kDwgR12, true)                                                    \
    X(double, dimlfac, Dimlfac, 144, 1, 1, kDwgR12, true)                                                              \
    X(double, dimtvp, Dimtvp, 145, 0, 0, kDwgR12, true)                                                                \
    X(double, dimtfac, Dimtfac, 146, 1, 1, kDwgR12, true)                                                              \
    X(double, dimgap, Dimgap, 147, 0.09, 0.625, kDwgR12, true)                                                         \
    X(double, dimaltrnd, Dimaltrnd, 148, 0, 0, kDwgR2000, true)                                                        \
    X(bool, dimalt, Dimalt, 170, 0, 0, kDwgR12, false)                                                                 \
    X(int, dimaltd, Dimaltd, 171, 2, 3, kDwgR12, false)                                                                \
    X(bool, dimtofl, Dimtofl, 172, 0, 1, kDwgR12, false)                                                               \
    X(bool, dimsah, Dimsah, 173, 0, 0, kDwgR12, false)                                                                 \
    X(bool, dimtix, Dimtix, 174, 0, 0, kDwgR12, false)                                                                 \
    X(bool, dimsoxd, Dimsoxd, 175, 0, 0, kDwgR12, false)                                                               \
    X(OdCmColor, dimclrd, Dimclrd, 176, 0, 0, kDwgR12, false)                                                          \
    X(OdCmColor, dimclre, Dimclre, 177, 0, 0, kDwgR12, false)                                                          \
    X(OdCmColor, dimclrt, Dimclrt, 178, 0, 0, kDwgR12, false)                                                          \
    X(int, dimadec, Dimadec, 179, 0, 0, kDwgR2000, false)                                                              \
    X(int, dimdec, Dimdec, 271, 4, 2, kDwgR13, false)                                                                  \
    X(int, dimtdec, Dimtdec, 272, 4, 2, kDwgR13, false)                                                                \
    X(int, dimaltu, Dimaltu, 273, 2, 2, kDwgR13, false)                                                                \
    X(int, dimalttd, Dimalttd, 274, 2, 3, kDwgR13, false)                                                              \
    X(int, dimaunit, Dimaunit, 275, 0, 0, kDwgR13, false)                                                              \
    X(int, dimfrac, Dimfrac, 276, 0, 0, kDwgR2000, false)                                                              \
    X(int, dimlunit, Dimlunit, 277, 2, 2, kDwgR2000, false)                                                            \
    X(int, dimdsep, Dimdsep, 278, '.', ',', kDwgR2000, false)                                                          \
    X(int, dimtmove, Dimtmove, 279, 0, 0, kDwgR2000, false)                                                            \
    X(int, dimjust, Dimjust, 280, 0, 0, kDwgR13, false)                                                                \
    X(bool, dimsd1, Dimsd1, 281, 0, 0, kDwgR13, false)                                                                 \
    X(bool, dimsd2, Dimsd2, 282, 0, 0, kDwgR13, false)                                                                 \
    X(int, dimtolj, Dimtolj, 283, 1, 0, kDwgR13, false)                                                                \
    X(int, dimtzin, Dimtzin, 284, 0, 8, kDwgR13, false)                                                                \
    X(int, dimaltz, Dimaltz, 285, 0, 0, kDwgR13, false)                                                                \
    X(int, dimalttz, Dimalttz, 286, 0, 0, kDwgR13, false)                                                              \
    X(bool, dimupt, Dimupt, 288, 0, 0, kDwgR13, false)                                                                 \
    X(int, dimatfit, Dimatfit, 289, 3, 3, kDwgR2000, false)                                                            \
    X(bool, dimfxlon, Dimfxlon, 290, 0, 0, kDwgR2007, false)                                                           \
    X(bool, dimtxtdirection, Dimtxtdirection, 294, 0, 0, kDwgR2010, false)                                             \
    X(OdDbObjectId, dimtxsty, Dimtxsty, 340, 0, 0, kDwgR13, false)                                                     \
    X(OdDbObjectId, dimldrblk, Dimldrblk, 341, 0, 0, kDwgR2000, false)                                                 \
    X(OdDbObjectId, dimblk, Dimblk, 342, 0, 0, kDwgR2000, false)                                                       \
    X(OdDbObjectId, dimblk1, Dimblk1, 343, 0, 0, kDwgR2000, false)                                                     \
    X(OdDbObjectId, dimblk2, Dimblk2, 344, 0, 0, kDwgR2000, false)                                                     \
    X(OdDbObjectId, dimltype, Dimltype, 345, 0, 0, kDwgR2007, false)                                                   \
    X(OdDbObjectId, dimltex1, Dimltex1, 346, 0, 0, kDwgR2007, false)                                                   \
    X(OdDbObjectId, dimltex2, Dimltex2, 347, 0, 0, kDwgR2007, false)                                                   \
    X(OdDb::LineWeight, dimlwd, Dimlwd, 371, -2, -2, kDwgR2000, false)                                                 \
    X(OdDb::LineWeight, dimlwe, Dimlwe, 372, -2, -2, kDwgR2000, false)

using OdDimValue = std::variant<bool, int, double, OdString, OdCmColor, OdDbObjectId, OdDb::LineWeight>;

/// Names a dimension variable; the number is its place in `odDimVariables`.
enum class OdDimVar {
// Takes the getter's name from a row and drops the rest through the variadic tail, so a column
// added at the end of the rows needs no change here.
#define ODDB_ENUMERATOR(Type, getter, ...) getter,
    // Counts from 0 in the order of the list: dimpost is 0, dimapost 1, dimscale 2. The table is
    // made from the same list, which is what lets the number serve as an index; an enumerator with
    // a value of its own would break that. A row put in the middle shifts the numbers of those
    // after it, so a number should not outlive the build that made it. The group code does not
    // depend on the order.
    ODDB_DIMENSION_VARIABLES(ODDB_ENUMERATOR)
#undef ODDB_ENUMERATOR
};

// One row of the list as data. The table fills the members by position, so their order here must
// match the order in the macro that builds the rows. The two defaults have the same type, and
// exchanging them would still compile while giving each unit system the sizes of the other.
struct OdDimVariable {
    // Equals the row's own index, so the row of a key is found by subscript, without a search.
    OdDimVar key;
    // The getter's name in capitals: dimasz gives DIMASZ.
    OdString name; ///< That of the system variable.
    // Differs from row to row, so a code read from a file leads to one variable at most. The codes
    // rise down the list, but with gaps: 50 is followed by 69, and 286 by 288. They cannot serve
    // as an index.
    int code;
    // Holds the alternative of the row's type, not the type of the number in the list: for dimtih
    // the 1 is the bool true, for dimscale it is the double 1.0, and for dimlwd the -2 is a line
    // weight. It can therefore be handed to setDimVariable as it is.
    OdDimValue imperial;
    // Chosen for drawings in millimetres, so it is not the imperial number converted: the text
    // height is 2.5 against 0.18, where 0.18 inches would be 4.572. Some rows differ in more than
    // size. The factor dimaltf is 25.4 in one and its inverse in the other, and dimdsep holds a
    // character's code, a full stop in one and a comma in the other.
    OdDimValue metric;
    // To be compared with the version of the file at hand. dimfxl starts with R2007, so an R2000
    // file has no place for it, while dimtxt, from R12 on, is in both. The latest start in the
    // list is R2010, for dimtxtdirection.
    OdDb::DwgVersion since;
    // Tells whether the value must escape the rounding of a file's numbers. Were six places kept,
    // a dimscale of 0.0000004 would come back as 0, and so it is true there; for dimasz, an
    // ordinary length, it is false. It has a meaning for doubles alone, and the rows of other
    // types have false.
    bool everyPlace;
};

// One row for each key, in the order of OdDimVar. The span looks at a static array, so it stays
// valid after the call, may be kept, and is not to be freed by the caller.
std::span<const OdDimVariable> odDimVariables();

/// Gives a class that can get and set a variable by its key an accessor pair for each: `dimasz`, `setDimasz`.
class OdDimVariableHolder {
public:
    // Virtual so that deleting a holder through this base also runs the destructor of the derived
    // class.
    virtual ~OdDimVariableHolder() = default;

    // Must return the alternative that the list gives for the key. The getters below read it with
    // std::get, which throws std::bad_variant_access for another one, for instance an int returned
    // for the bool dimtol.
    virtual OdDimValue dimVariable(OdDimVar key) const = 0;
    /// Throws eWrongValueType unless the value has the variable's type.
    virtual void setDimVariable(OdDimVar key, const OdDimValue& value) = 0;

// The row of dimasz becomes a getter that returns a double and a setter named setDimasz. The stem
// is a column of its own because the preprocessor cannot turn a small letter into a capital. The
// getter returns by value, since the variant it reads is a temporary. The setter names the
// alternative instead of leaving the choice to the variant's conversions, so a bool, an int and a
// line weight each arrive as the type that the list gives.
#define ODDB_ACCESSORS(Type, getter, Stem, ...)                                                                        \
    Type getter() const                                                                                                \
    {                                                                                                                  \
        return std::get<Type>(dimVariable(OdDimVar::getter));                                                          \
    }                                                                                                                  \
    void set##Stem(const Type& value)                                                                                  \
    {                                                                                                                  \
        setDimVariable(OdDimVar::getter, OdDimValue(std::in_place_type<Type>, value));                                 \
    }
    // Expands to a pair of members for each row. They are not virtual: a derived class implements
    // the two functions by key and has them all. The type of a new row must be one of the
    // alternatives of OdDimValue, or std::get does not compile here.
    ODDB_DIMENSION_VARIABLES(ODDB_ACCESSORS)
#undef ODDB_ACCESSORS
};
