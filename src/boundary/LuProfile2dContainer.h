#pragma once

#include "sdk/profiles/FMProfile2D.h"

/// The boxes round the texts that a harvest meets, kept apart from the geometry of the boundary.
class CLuProfile2dContainer : public FacetModeler::Profile2D {};
