#pragma once

#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/OdDbViewport.h"

#include <map>

/// Gives each copied viewport the layer overrides of its source. The map leads from the source to the copy.
void cloneLayerVPOverrides(CLuDatabasePtr db, std::map<OdDbObjectId, OdDbObjectId> viewportMap);

/// Freezes, in a new viewport that is open for write, the layers that are marked as frozen in new viewports.
void freezeLayersInViewport(CLuDatabasePtr db, OdDbViewportPtr viewport);
