#pragma once

class CLuDocument;
class CLuHitTestInfo;
class CLuTrackerContext;
class CLuView;
class QCursor;

/// What a real-time pan or zoom does with one drag. The tracker swaps states and owns the one that is active.
class CLuPanZoomState {
public:
    /// A one-shot state ends the tracker's drag cycle by itself, see `Done`. The view is the document's, and the
    /// cursors show on that document's drawing area, whichever document is active.
    CLuPanZoomState(bool oneShot, CLuView* view, CLuDocument* document)
        : m_bOneShot(oneShot), m_pView(view), m_pDocument(document)
    {}
    CLuPanZoomState(const CLuPanZoomState&) = delete;
    CLuPanZoomState& operator=(const CLuPanZoomState&) = delete;
    virtual ~CLuPanZoomState() = default;

    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual bool Done() const { return false; }
    /// Called on every event until the drag has started.
    virtual void StartAction(CLuTrackerContext* context, CLuHitTestInfo* hit) = 0;
    /// Called on every event once it has.
    virtual void ViewAction(CLuTrackerContext* context, CLuHitTestInfo* hit) = 0;
    virtual void Draw(CLuTrackerContext*) const {}

    bool IsStarted() const { return m_bStarted; }
    bool IsOneShot() const { return m_bOneShot; }

protected:
    /// On the drawing area of the document whose view the state moves.
    void SetViewCursor(const QCursor& cursor) const;

    bool m_bOneShot;
    CLuView* m_pView;
    CLuDocument* m_pDocument;
    bool m_bStarted = false;
};
