// The dimension palette: its icon beside selected or new dimensions, and the palette that opens from it.

#include "dimensionpalette/LuDimPaleteManager.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/documents/LuDocumentManagerReactor.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/Feature.h"

namespace workbench {
namespace {

/// A drawing made active asks, for each favourite that was exported to a file which now holds another setting, which
/// of the two to keep.
class ExportedFavoritesCheck : public OdStaticRxObject<CLuDocumentManagerReactor> {
    void DocumentActivated(CLuDocument*) override
    {
        if (LuQtWidgetDimPallet* palette = LuQtWidgetDimPallet::existingPalette())
            palette->updateExportedFavorites();
    }
};

/// Takes the palette's tracker out of every document and drawing when the host stops, and the palette with it.
struct PaletteManagerStarted {
    PaletteManagerStarted()
    {
        LuQtWidgetDimPallet::Initlize();
        CLuDimPaleteManager::getInstance()->Initialize();
    }

    ExportedFavoritesCheck check;
    OdReactorRegistration<CLuDocumentManagerReactor> checking{
        GetLuSystemServices()->GetDocuments()->GetReactors().subscribe(&check)};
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
