#pragma once

#include "kernel/trackers/LuEdInputTracker.h"

#include <initializer_list>

/// A preview that shows another one with it. That parent may be null; it is not owned and must outlive this one.
class CLuChainedPreview : public CLuEdInputTracker {
protected:
    explicit CLuChainedPreview(CLuEdInputTracker* parent) : m_parent(parent) {}

    bool hasParent() const { return m_parent; }
    void passToParent(const OdGePoint3d& cursor);
    /// Draws those of the drawables that are not null, then the parent. Returns what `subWorldDraw` should.
    bool drawWithParent(OdGiWorldDraw* draw, std::initializer_list<const OdGiDrawable*> drawables) const;

private:
    CLuEdInputTracker* m_parent;
};
