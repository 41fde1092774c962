#pragma once

#include "sdk/database/variables/OdVar.h"

#include <span>

/// What the table says about one system variable.
struct OdVariableInfo {
    /// Decides what a caller gets (OdVar::Held) and the form in which the user sees it.
    enum class Type {
        Bool,
        Int8,
        Int16,
        Int32,
        Character, ///< A character's code, seen as a text.
        Real,
        Orientation,
        String,
        Point2d,
        Point3d,
        Vector,
        Color,      ///< Seen as a text.
        ColorValue, ///< Seen as a colour.
        Transparency,
        LinetypeId, ///< Seen as an id. The kinds of id below are seen by name.
        Layer,
        Linetype,
        TextStyle,
        DimStyle,
        Ucs,
        Arrow,
        Layout,
        Entry, ///< Of a dictionary.
    };

    enum class Storage {
        Drawing,  ///< Saved, and under undo.
        Viewport, ///< A property of the active viewport.
        Session,  ///< One value for each open drawing; not saved, no undo, and no change to the drawing.
        Computed,
        Application,
    };

    struct Details {
        /// The unit of a real that holds an angle, which its type does not say: a field shows it as an angle.
        enum class AngleUnit : char { None, Radians, Degrees };

        struct Header {
            int code = 0; ///< The group code in a file's header; 0 when the header does not hold the variable.
            OdDb::DwgVersion since = OdDb::kDwgR12;
        };

        const char* metric = nullptr; ///< The default in a metric drawing, where it differs.
        Header header{};
        const char* dictionary = nullptr; ///< The key of the dictionary that an Entry is in.
        bool readOnly = false;            ///< To the user.
        /// Not a length: a scale, a ratio, an angle in radians, a date or a user's number, which a file holds to
        /// every place. Angles in degrees and vectors are held so by their type. So is a length that must not be
        /// nought, as the height of new texts.
        bool everyPlace = false;
        AngleUnit angle = AngleUnit::None;
    };

    int index;
    OdString name;
    Type type;
    Storage storage;
    const char* defaultText;
    Details details;

    bool holdsId() const { return type >= Type::LinetypeId; }
    /// An id's default is null; `defaultText` names the record that it should refer to.
    OdVariableValue defaultValue(OdDb::MeasurementValue measurement = OdDb::kEnglish) const;
};

/// In the order of their indices.
std::span<const OdVariableInfo> odVariables();
/// By name in any case; null when there is none.
const OdVariableInfo* odFindVariable(const QString& name);
