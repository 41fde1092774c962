#include "dimensionpalette/LuDimPaleteManager.h"

#include "dimensionpalette/LuDimPalletTracker.h"
#include "dimensionpalette/LuDimWidgetIcon.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"

CLuDimPaleteManager* CLuDimPaleteManager::getInstance()
{
    static CLuDimPaleteManager instance;
    return &instance;
}

CLuDimPaleteManager::CLuDimPaleteManager() : m_tracker(std::make_unique<CLuDimPalletTracker>()) {}

CLuDimPaleteManager::~CLuDimPaleteManager() = default;

void CLuDimPaleteManager::Initialize()
{
    if (m_registered)
        return;
    // A host that starts again after `UnInitialize` gets a tracker again.
    if (!m_tracker)
        m_tracker = std::make_unique<CLuDimPalletTracker>();
    GetLuSystemServices()->GetDocuments()->AddReactor(this);
    m_registered = true;
}

void CLuDimPaleteManager::UnInitialize()
{
    if (m_registered) {
        GetLuSystemServices()->GetDocuments()->RemoveReactor(this);
        m_registered = false;
    }
    // The documents, their drawings and their main selection sets hold raw pointers to the tracker and its reactor.
    detachEverywhere();
    m_tracker.reset();
}

void CLuDimPaleteManager::detachEverywhere()
{
    if (!m_tracker)
        return;
    for (CLuDocument* document : GetLuSystemServices()->GetDocuments()->GetAll()) {
        if (!document)
            continue;
        document->GetInputContext()->RemoveTracker(m_tracker.get());
        if (document->GetDatabase())
            document->GetDatabase()->removeReactor(m_tracker.get());
        m_tracker->trackerDetached(document);
    }
}

void CLuDimPaleteManager::DocumentCreated(CLuDocument* document)
{
    if (document && m_tracker)
        document->GetInputContext()->AddTracker(m_tracker.get());
}

void CLuDimPaleteManager::DocumentToBeDestroyed(CLuDocument* document)
{
    if (document && m_tracker)
        document->GetInputContext()->RemoveTracker(m_tracker.get());
}

void CLuDimPaleteManager::DatabaseAttached(CLuDocument* document, CLuDatabase*)
{
    if (!document || !document->GetDatabase())
        return;
    FixRecentAndFavRecords(document->GetDatabase());
    if (document->GetDatabase() && m_tracker) {
        m_tracker->trackerAttached(document);
        document->GetDatabase()->addReactor(m_tracker.get());
    }
}

void CLuDimPaleteManager::DatabaseDetached(CLuDocument* document, CLuDatabase* database)
{
    if (!document || !m_tracker)
        return;
    if (CLuDatabase* drawing = document->GetDatabase() ? document->GetDatabase() : database)
        drawing->removeReactor(m_tracker.get());
    m_tracker->trackerDetached(document);
}

void CLuDimPaleteManager::DocumentToBeDeactivated(CLuDocument*)
{
    if (m_tracker)
        m_tracker->documentDeactivated();
}

void CLuDimPaleteManager::DocumentActivated(CLuDocument*)
{
    if (m_tracker)
        m_tracker->documentActivated();
}

void CLuDimPaleteManager::FixRecentAndFavRecords(OdSmartPtr<CLuDatabase> database)
{
    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    if (store->getRecentListRecordVersion(database) < CLuDimFavoriteManager::kRecordVersion)
        store->fixRecentListRecords(database);
    if (store->getFavoriteListRecordVersion(database) < CLuDimFavoriteManager::kRecordVersion)
        store->fixFavoriteListRecords(database);
}

IDimPalette* CLuDimPaleteManager::getDimPalInterface()
{
    return m_tracker ? m_tracker->getWidgetIcon() : nullptr;
}

void CLuDimPaleteManager::setDimPaletteIconLocation(const OdGePoint3d& point)
{
    if (m_tracker && m_tracker->getWidgetIcon())
        m_tracker->getWidgetIcon()->setLocation(point);
}

OdGePoint3d CLuDimPaleteManager::getDimPaletteIconLocation() const
{
    return m_tracker && m_tracker->getWidgetIcon() ? m_tracker->getWidgetIcon()->getLocation() : OdGePoint3d();
}
