#pragma once

#include "sdk/database/values/OdResBuf.h"

#include <vector>

/// What a drawing remembers of the file it was read from, and the parts of it that belong to no object.
struct OdDxfSource {
    struct Part {
        OdString name;
        OdResBufPtr groups;
    };

    OdString path;
    OdDb::DwgVersion version = OdDb::kDwgR2018;
    OdDb::SaveType type = OdDb::kDxf;
    OdString codePage;
    /// The header variables that the table of variables does not hold.
    std::vector<Part> variables;
    /// By record type.
    std::vector<Part> classes;
    std::vector<Part> sections;
    /// For each entity that had followers, the handle of the record that ended them.
    QHash<OdDbObjectId, OdDbHandle> sequenceEnds;
    /// For each text in columns, the handles of the records that held its further columns.
    QHash<OdDbObjectId, std::vector<OdDbHandle>> columnTexts;
    /// The extended data of the records that begin blocks.
    QHash<OdDbObjectId, OdResBufPtr> blockXData;
    /// The objects that the file gave extension dictionaries, in the order in which they were read.
    std::vector<OdDbObjectId> withExtensions;
};
