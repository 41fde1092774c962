#pragma once

#include <functional>

class OdDbDatabase;
class OdDbTable;

/// Has the tables of the drawing that `which` picks, in every space and block, lay out their cells and make their
/// blocks anew: after a change of a style or a setting they draw but that they do not hear of.
void LuRemakeTables(const OdDbDatabase& database, const std::function<bool(const OdDbTable&)>& which);
