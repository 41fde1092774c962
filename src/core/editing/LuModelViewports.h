#pragma once

#include "sdk/database/OdDbDatabase.h"

/// Erases every tiled viewport but the active one, saved arrangements too. That one then fills the window, and shows
/// the drawing at the same scale as before.
void RemoveModelSpaceViewports(OdDbDatabasePtr db);
