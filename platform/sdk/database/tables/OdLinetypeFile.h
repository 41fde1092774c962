#pragma once

#include "sdk/database/tables/OdDbLinetypeTableRecord.h"

/// A linetype as a .lin file gives it: "*NAME,description", then "A," and the elements of the pattern.
struct OdLinetypeDefinition {
    struct Element {
        OdDbLinetypeDash dash; ///< Without its style.
        OdString source;       ///< The name of a text's style, or the file of a shape.
    };

    OdString name;
    OdString description;
    OdString pattern;

    /// Throws eInvalidInput when the pattern cannot be read, and eCannotOpenFile when it is missing, draws nothing or
    /// has a shape that is given by name and not by number.
    std::vector<Element> elements() const;
};

/// Every definition in a file, which is UTF-8 or else Latin-1. Throws eCannotOpenFile.
std::vector<OdLinetypeDefinition> odReadLinetypeFile(const OdString& path);
