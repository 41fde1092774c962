#pragma once

#include "kernel/trackers/LuDraggingPreview.h"

#include <functional>
#include <optional>

/// A dragging preview whose entities a function re-makes from the working copies, for moving, turning and scaling a
/// selection. Each `Modify` starts from fresh copies of the drawing's objects:
///
///     const auto preview = CLuEntityDraggingPreview::Create(ids, document, CLuDraggingPreview::kTransformation);
///     preview->BeginUpdate();
///     preview->Modify(ids, [&](OdDbEntityPtr e) { e->transformBy(m); return e; }, abortTest, nullptr, 1.0);
///     // a copy per step: ModifyMultiple(ids, [&](OdDbEntityPtr e) { return OdDbEntityPtrArray{e, moved(e)}; }, ...)
///
/// The abort test is asked before each object; once it answers true the update ends with what has been made.
class CLuEntityDraggingPreview : public CLuDraggingPreview {
public:
    using ModifyFunction = std::function<OdDbEntityPtr(OdDbEntityPtr)>;
    using ModifyMultipleFunction = std::function<OdDbEntityPtrArray(OdDbEntityPtr)>;
    using AbortTest = std::function<bool()>;

    /// The kernel draws no preview itself, so `selfDrawing` is only remembered. Null when none of the ids opens.
    static OdSmartPtr<CLuEntityDraggingPreview> Create(const OdDbObjectIdArray& ids, CLuDocument* document,
                                                       PreviewTransform transform, bool selfDrawing);

    CLuDocument* GetDocument() const { return m_document; }

    /// Re-makes the entities of those ids that the preview holds: each working copy goes through the function, which
    /// returns what is shown in its place (null for nothing; an empty function shows the copy as it is). The base
    /// point is where the entities stand now, for `MoveTo`. At most `budget` times the usual number of objects is
    /// re-made, so that the cursor does not lag. Returns false when the abort test ended it early.
    bool Modify(const OdDbObjectIdArray& ids, const ModifyFunction& modify, const AbortTest& abort,
                const OdGePoint3d* basePoint, double budget);
    /// The same with several entities in the place of each copy.
    bool ModifyMultiple(const OdDbObjectIdArray& ids, const ModifyMultipleFunction& modify, const AbortTest& abort,
                        const OdGePoint3d* basePoint, double budget);

    /// Always false here: the trackers draw the entities.
    virtual bool IsSelfDrawing() const { return false; }
    bool WantsSelfDrawing() const { return m_selfDrawing; }
    /// Moves what is shown so that the base point of the last `Modify` comes to the point, without re-making it.
    virtual void MoveTo(const OdGePoint3d& point);
    /// How many entities are shown.
    virtual int GetEntityCount() const { return GetEntities().size(); }

    /// The number of objects re-made in one update at a budget of 1.
    static constexpr int kUsualObjects = 2000;

protected:
    CLuEntityDraggingPreview(const OdDbObjectIdArray& ids, CLuDocument* document, PreviewTransform transform,
                             bool selfDrawing);
    friend class OdRxObjectImpl<CLuEntityDraggingPreview>;

private:
    bool Remake(const OdDbObjectIdArray& ids, const ModifyMultipleFunction& modify, const AbortTest& abort,
                const OdGePoint3d* basePoint, double budget);

    CLuDocument* m_document;
    bool m_selfDrawing;
    std::optional<OdGePoint3d> m_position;
};

using CLuEntityDraggingPreviewPtr = OdSmartPtr<CLuEntityDraggingPreview>;
