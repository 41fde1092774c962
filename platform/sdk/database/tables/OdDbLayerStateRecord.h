#pragma once

#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"

/// How a layer state is kept: an xrecord under its name in the dictionary "ACAD_LAYERSTATES" of the layer table's
/// extension dictionary. Its items are the mask (91), the description (301) and the current layer (302), then for each
/// layer its name (8), flags (90), colour index (62) and, for a true colour, its red, green and blue (421), linetype
/// (6), lineweight (370), plot style (1) and transparency (440). Items of other codes are kept as they are.
namespace OdDbLayerStateRecord {

enum Code : int {
    kPlotStyleCode = 1,
    kLinetypeCode = 6,
    kLayerCode = 8,
    kColorIndexCode = 62,
    kFlagsCode = 90,
    kMaskCode = 91,
    kDescriptionCode = 301,
    kCurrentLayerCode = 302,
    kLineWeightCode = 370,
    kTrueColorCode = 421,
    kTransparencyCode = 440,
};

OdDbDictionaryPtr states(const OdDbDatabase* database, OdDb::OpenMode mode);
/// Null when there is no such state.
OdDbXrecordPtr open(const OdDbDatabase* database, const OdString& name, OdDb::OpenMode mode);

/// What the items say; values that cannot be read are reported, in sentences about `name`, and marked unreadable.
OdDbLayerStateData read(const OdDbXrecord& state, const OdString& name = {}, OdStringArray* problems = nullptr);
OdResBufPtr write(const OdDbLayerStateData& data);
/// Replaces the first item of the code, or puts it first, and leaves every other item as it is.
OdResult setItem(OdDbDatabase* database, const OdString& name, OdResBufPtr item);

} // namespace OdDbLayerStateRecord
