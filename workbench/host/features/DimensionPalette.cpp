// The dimension palette: its icon beside selected or new dimensions, and the palette that opens from it.

#include "dimensionpalette/LuDimPaleteManager.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "workbench/host/Feature.h"

namespace workbench {
namespace {

/// Takes the palette's tracker out of every document and drawing when the host stops, and the palette with it.
struct PaletteManagerStarted {
    PaletteManagerStarted()
    {
        LuQtWidgetDimPallet::Initlize();
        CLuDimPaleteManager::getInstance()->Initialize();
    }
    ~PaletteManagerStarted()
    {
        CLuDimPaleteManager::getInstance()->UnInitialize();
        LuQtWidgetDimPallet::UnInitlize();
    }
    PaletteManagerStarted(const PaletteManagerStarted&) = delete;
    PaletteManagerStarted& operator=(const PaletteManagerStarted&) = delete;
};

const Feature dimensionPalette({
    .order = Feature::kOverlays,
    .start = []() -> Feature::Held { return std::make_shared<PaletteManagerStarted>(); },
});

} // namespace
} // namespace workbench
