#pragma once

class OdDbDatabase;

namespace workbench {

/// Asks, once while the program runs, which installed font stands in for each TrueType font that the drawing's text
/// styles name and that is neither installed nor has one with the same metrics. The drawing itself is not changed.
/// Shape fonts are not asked about: a technical lettering stands in for them all.
void askForMissingFonts(const OdDbDatabase& database);

} // namespace workbench
