#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <optional>
#include <vector>

class CLuDatabase;
class OdResBuf;

/// One thing said to a document, by the mouse, the keyboard, a script or a typed command call.
struct CLuAnswer {
    enum class Kind {
        Text,    ///< As it was typed; empty for Enter.
        Literal, ///< A text that never starts a transparent command.
        Number,  ///< In drawing units or radians.
        Point,   ///< In world coordinates.
        Click,   ///< The same, from the mouse.
        Entity,
        Cancel,
    };

    /// No answer is larger, so that products of a few coordinates stay finite.
    static constexpr double kLargestValue = 1e60;

    Kind kind = Kind::Text;
    CLuString text{};
    /// What the command line shows for it, when that is not its text: the values as the user typed or saw them, where
    /// the text holds them exactly.
    CLuString echo{};
    double number = 0;
    OdGePoint3d point{};
    OdDbObjectId entity{};
    /// Shift was held at the click.
    bool shift = false;
    /// The key or press that ended an edit in place, for the command that ran the edit: its next request takes it,
    /// but once that command has ended it is dropped, and never starts or repeats a command.
    bool handedOn = false;
    /// Given by the program in a typed command call: the user neither typed nor saw it, so the command line does not
    /// show the prompt again for it.
    bool unseen = false;

    static CLuAnswer Typed(const CLuString& text) { return {.kind = Kind::Text, .text = text}; }
    static CLuAnswer Cancel() { return {.kind = Kind::Cancel}; }

    bool IsText() const { return kind == Kind::Text || kind == Kind::Literal; }
    bool IsEnter() const { return IsText() && text.isEmpty(); }
    bool IsPoint() const { return kind == Kind::Point || kind == Kind::Click; }
    /// The world point that it is or spells: "x,y[,z]" or "d<a" in the user's coordinates, after "@" from the last
    /// point, after "*" in the world's.
    std::optional<OdGePoint3d> ToPoint(const CLuDatabase& database) const;

    /// The answers of a typed command call: strings, numbers, points, entities and -5002, up to the code 5000.
    static std::vector<CLuAnswer> FromChain(const OdResBuf* chain);
    /// The answers of a macro: "^C" cancels, and a blank, a semicolon or a line break is Enter.
    static std::vector<CLuAnswer> FromMacro(const CLuString& macro);
};
