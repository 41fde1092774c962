/*
 * Re-makes a dragged selection from fresh working copies and hands the result over to be shown.
 * Both public ways of modifying end in Remake, which builds the whole new set before Show gets it
 * and stores where that set stands. MoveTo then shifts the shown entities in place and keeps that
 * position up to date.
 */
#include "kernel/trackers/LuEntityDraggingPreview.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

CLuEntityDraggingPreview::CLuEntityDraggingPreview(const OdDbObjectIdArray& ids, CLuDocument* document,
                                                   PreviewTransform transform, bool selfDrawing)
    : CLuDraggingPreview(ids, transform), m_document(document), m_selfDrawing(selfDrawing)
{}

CLuEntityDraggingPreviewPtr CLuEntityDraggingPreview::Create(const OdDbObjectIdArray& ids, CLuDocument* document,
                                                             PreviewTransform transform, bool selfDrawing)
{
    // Stops at the first id that opens, so a long selection need not be opened whole; an empty one
    // gives null.
    const bool anyOpens = std::ranges::any_of(ids, [](OdDbObjectId id) { return bool(id.openAs<OdDbEntity>()); });
    if (!anyOpens)
        return nullptr;
    return {new OdRxObjectImpl<CLuEntityDraggingPreview>(ids, document, transform, selfDrawing), kOdRxObjAttach};
}

bool CLuEntityDraggingPreview::Modify(const OdDbObjectIdArray& ids, const ModifyFunction& modify,
                                      const AbortTest& abort, const OdGePoint3d* basePoint, double budget)
{
    // Turns the one-to-one function into a one-to-many one: a null result becomes an empty array,
    // which adds nothing to the set.
    const auto single = [&](OdDbEntityPtr entity) -> OdDbEntityPtrArray {
        OdDbEntityPtr made = modify ? modify(std::move(entity)) : std::move(entity);
        return made ? OdDbEntityPtrArray{made} : OdDbEntityPtrArray();
    };
    return Remake(ids, single, abort, basePoint, budget);
}

bool CLuEntityDraggingPreview::ModifyMultiple(const OdDbObjectIdArray& ids, const ModifyMultipleFunction& modify,
                                              const AbortTest& abort, const OdGePoint3d* basePoint, double budget)
{
    const auto several = [&](OdDbEntityPtr entity) {
        return modify ? modify(std::move(entity)) : OdDbEntityPtrArray{entity};
    };
    return Remake(ids, several, abort, basePoint, budget);
}

bool CLuEntityDraggingPreview::Remake(const OdDbObjectIdArray& ids, const ModifyMultipleFunction& modify,
                                      const AbortTest& abort, const OdGePoint3d* basePoint, double budget)
{
    // Only the objects within the budget are copied: a drag of a million entities shows a few thousand of them, and
    // copying the rest at each cursor point would be most of its cost.
    BeginUpdate();
    std::unordered_set<OdDbObjectId> wanted;
    // Ids equal in content and order need no set. In another order they go through the set with
    // the same result, since the loop follows GetIds either way.
    const bool wantsAll = std::ranges::equal(ids, GetIds());
    if (!wantsAll)
        wanted.insert(ids.begin(), ids.end());
    // With 2000 usual objects a budget of 0.5 allows 1000, and the floor of 1 lets even a budget
    // of 0 re-make one object.
    const double most = std::max(1.0, std::ceil(budget * kUsualObjects));
    OdDbEntityPtrArray made;
    int remade = 0;
    bool finished = true;
    for (const OdDbObjectId id : GetIds()) {
        if (!wantsAll && !wanted.contains(id))
            continue;
        OdDbEntityPtr copy = CloneObject(id);
        if (!copy)
            continue;
        // Tested only once a further copy exists, so exactly 2000 objects at a budget of 1 still
        // count as finished. Reaching the limit returns false just as an abort does.
        if (remade >= most || (abort && abort())) {
            finished = false;
            break;
        }
        ++remade;
        for (OdDbEntityPtr& entity : modify(std::move(copy))) {
            if (entity)
                made.append(std::move(entity));
        }
    }
    // Without a base point the old position has to go, or MoveTo would measure its step from where
    // the former entities stood.
    m_position.reset();
    if (basePoint)
        m_position = *basePoint;
    Show(std::move(made));
    return finished;
}

void CLuEntityDraggingPreview::MoveTo(const OdGePoint3d& point)
{
    if (!m_position)
        return;
    // The step is relative to the last position: from a base at x = 10, going to 15 moves by 5,
    // and then going to 17 moves by 2.
    const OdGeMatrix3d step = OdGeMatrix3d::translation(point - *m_position);
    for (const OdDbEntityPtr& entity : GetEntities())
        entity->transformBy(step);
    m_position = point;
}
