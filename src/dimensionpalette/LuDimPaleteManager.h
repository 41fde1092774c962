#pragma once

#include "kernel/documents/LuDocumentManagerReactor.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdRxObject.h"

#include <memory>

class CLuDimPalletTracker;
class IDimPalette;

/// Ties the dimension palette to the application's documents: it owns the one palette tracker, gives it to every
/// document that is created and to every drawing that is attached, and upgrades the palette's records of a drawing
/// when it is attached. The host calls `Initialize` at start-up and `UnInitialize` at shut-down.
class CLuDimPaleteManager : public OdStaticRxObject<CLuDocumentManagerReactor> {
public:
    static CLuDimPaleteManager* getInstance();
    ~CLuDimPaleteManager() override;

    void Initialize();
    /// Stops following the documents, takes the tracker out of every document and drawing, and deletes it.
    void UnInitialize();

    void DocumentCreated(CLuDocument* document) override;
    void DocumentToBeDestroyed(CLuDocument* document) override;
    void DatabaseAttached(CLuDocument* document, CLuDatabase* database) override;
    void DatabaseDetached(CLuDocument* document, CLuDatabase* database) override;
    void DocumentToBeDeactivated(CLuDocument* document) override;
    void DocumentActivated(CLuDocument* document) override;

    /// Brings the drawing's favourites and recent settings to the current layout.
    void FixRecentAndFavRecords(OdSmartPtr<CLuDatabase> database);

    /// Null once the tracker is gone.
    IDimPalette* getDimPalInterface();
    CLuDimPalletTracker* getTracker() const { return m_tracker.get(); }
    void setDimPaletteIconLocation(const OdGePoint3d& point);
    /// The origin once the tracker is gone.
    OdGePoint3d getDimPaletteIconLocation() const;

private:
    CLuDimPaleteManager();

    /// Every document and drawing that the tracker was given to.
    void detachEverywhere();

    std::unique_ptr<CLuDimPalletTracker> m_tracker;
    bool m_registered = false;
};
