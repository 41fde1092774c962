#pragma once

class OdDbDatabase;

/// Tells the drawing's and the editor's reactors that a system variable has changed, as setting it does, for a change
/// that comes about without a set, such as CTAB when the current layout changes. The variables answer it, so that the
/// layouts need not know them.
void odDbAnnounceVariable(const OdDbDatabase& database, int index);
