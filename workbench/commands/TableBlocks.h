#pragma once

#include <functional>

class CLuDatabase;
class OdDbTable;

namespace workbench {

/// Has the tables of the drawing that `which` picks, in every space and block, lay out their cells and make their
/// blocks anew: after a change of a style they draw but that they do not hear of.
void remakeTables(const CLuDatabase& database, const std::function<bool(const OdDbTable&)>& which);

} // namespace workbench
