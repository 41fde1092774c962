#pragma once

#include "sdk/graphics/OdGiGeometry.h"
#include "sdk/graphics/OdGiSubEntityTraits.h"

/// Why a drawable is being drawn. For a view that hides or shades, a drawable that bounds an area in space draws it
/// filled, so that it can be shaded and hide what lies behind it.
enum OdGiRegenType { kOdGiStandardDisplay = 2, kOdGiHideOrShadeCommand = 3, kOdGiForExplode = 5, kOdGiForExtents = 7 };

/// Whether it is drawn to be seen, shaded or not.
constexpr bool odGiIsForDisplay(OdGiRegenType type)
{
    return type == kOdGiStandardDisplay || type == kOdGiHideOrShadeCommand;
}

/// What a drawable draws with in the pass that holds for every view.
class OdGiWorldDraw {
public:
    virtual ~OdGiWorldDraw() = default;

    virtual OdGiGeometry& geometry() = 0;
    virtual OdGiSubEntityTraits& subEntityTraits() = 0;
    virtual OdGiRegenType regenType() const = 0;
    /// How far, in model units, a chord may lie from the curve it stands for.
    virtual double deviation() const = 0;
    /// The drawing whose layers, linetypes and settings apply; may be null.
    virtual OdDbDatabase* database() const = 0;
    /// Nothing more will be looked at, so a drawable with very many parts should stop.
    virtual bool regenAbort() const = 0;
};
