#include "dimensions/LuDimensionHistory.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"

#include <algorithm>
#include <array>

namespace {

/// The commands during which new dimensions add to the history, by their global names, in this case.
constexpr std::array<const char*, 4> kHistoryCommands{"_BASELINEDIMENSION", "_CONTINUEDIMENSION",
                                                      "_GRIPBASELINEDIMENSION", "_GRIPCONTINUEDIMENSION"};

/// Radial, diametric and arc dimensions cannot be continued, so they leave the history alone.
bool isContinuable(const OdDbObject* object)
{
    return OdDbRotatedDimension::cast(object) || OdDbAlignedDimension::cast(object) ||
           OdDb2LineAngularDimension::cast(object) || OdDb3PointAngularDimension::cast(object) ||
           OdDbOrdinateDimension::cast(object);
}

} // namespace

CLuDimensionHistory::CLuDimensionHistory(CLuDatabase* database) : m_database(database)
{
    if (m_database)
        m_database->addReactor(this);
}

CLuDimensionHistory::~CLuDimensionHistory()
{
    if (m_database)
        m_database->removeReactor(this);
}

CLuDimensionHistory* CLuDimensionHistory::Of(const CLuDatabase* database)
{
    return database ? dynamic_cast<CLuDimensionHistory*>(database->GetHistoryStack(kStackName)) : nullptr;
}

CLuHistoryItem* CLuDimensionHistory::Top()
{
    return m_items.empty() ? nullptr : &m_items.back();
}

void CLuDimensionHistory::Pop()
{
    if (!m_items.empty())
        m_items.pop_back();
}

void CLuDimensionHistory::Push(const CLuHistoryItem* item)
{
    if (const auto* entry = dynamic_cast<const CLuHistoryId*>(item))
        m_items.push_back(*entry);
}

bool CLuDimensionHistory::IsDimHistoryCommandOn(const OdDbDatabase* database) const
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || !database || document->GetDatabase() != database || !document->GetCommandState())
        return false;
    for (const OdEdCommandPtr& command : document->GetCommandState()->GetRunningCommands()) {
        if (!command)
            continue;
        const OdString name = command->globalName();
        if (std::ranges::any_of(kHistoryCommands, [&](const char* known) { return name == known; }))
            return true;
    }
    return false;
}

bool CLuDimensionHistory::IsOnTop(const OdDbObject* object) const
{
    return !m_items.empty() && object && m_items.back().GetId() == object->objectId();
}

void CLuDimensionHistory::objectAppended(const OdDbDatabase* database, const OdDbObject* object)
{
    if (!isContinuable(object))
        return;
    if (!IsDimHistoryCommandOn(database))
        Clear();
    m_items.emplace_back(object->objectId());
}

void CLuDimensionHistory::objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased)
{
    if (erased && IsOnTop(object))
        m_items.pop_back();
}

void CLuDimensionHistory::objectUnAppended(const OdDbDatabase*, const OdDbObject* object)
{
    if (IsOnTop(object))
        m_items.pop_back();
}
