#pragma once

#include "kernel/views/LuViewDrawInfo.h"
#include "sdk/database/OdDbFullSubentPath.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

class CLuDocument;
class CLuKeptDrawing;
class CLuKeptDrawingGroup;
class CLuInputPointManager;
class CLuTrackerLayer;
class CLuView;
class OdGiDrawable;
class QPainter;

/// What a tracker works with in one call: a view, and the means to draw in it.
class CLuTrackerContext {
public:
    using Decoration = CLuViewDrawInfo::DrawDecoration;

    CLuTrackerContext(CLuDocument* document, CLuView* view, QPainter* painter = nullptr,
                      CLuTrackerLayer* layer = nullptr)
        : m_document(document), m_view(view), m_painter(painter), m_layer(layer)
    {}

    CLuDocument* GetDocument() const { return m_document; }
    CLuView* GetView() const { return m_view; }
    /// The view is the one in which points are picked.
    bool IsInputView() const;
    CLuInputPointManager* GetInputPointManager() const;
    /// In the pixels of the drawing area. Null outside `DrawTracker`.
    QPainter* GetPainter() const { return m_painter; }

    // As 0x00BBGGRR

    unsigned GetBackgroundColor() const;
    /// White or black, whichever stands out against the background.
    unsigned GetTrackerColor() const;

    /// The pixels that a real-time zoom must be dragged upwards to double the magnification: half the height of the
    /// view, at least one.
    double GetZoomReferenceLength() const;

    // These record at once, and only inside `DrawRQTracker`.

    void DrawObject(const OdGiDrawable* drawable, Decoration decoration = CLuViewDrawInfo::kPlain);
    void DrawObject(OdDbObjectId object, Decoration decoration = CLuViewDrawInfo::kPlain);
    /// The same for many objects in their order, with one look at the view's scene for all of them; each named once.
    void DrawObjects(std::span<const OdDbObjectId> objects, Decoration decoration = CLuViewDrawInfo::kPlain);
    /// Records the drawable only when `kept` holds no drawing of this revision that suits the view, and keeps what
    /// it records there; the tracker owns `kept`.
    void DrawObject(const OdGiDrawable* drawable, std::uint64_t revision, CLuKeptDrawing& kept,
                    Decoration decoration = CLuViewDrawInfo::kPlain);
    /// A part of a tracker, drawn as `DrawObject` draws one with its kept drawing.
    struct KeptPart {
        const OdGiDrawable* drawable = nullptr;
        std::uint64_t revision = 0;
        CLuKeptDrawing* kept = nullptr;
    };
    /// Draws the parts in their order, as one: the group holds their drawings as they were last handed over, and
    /// looks at the parts one by one only when one of them has another revision or the view changed.
    void DrawObjects(std::span<const KeptPart> parts, CLuKeptDrawingGroup& group,
                     Decoration decoration = CLuViewDrawInfo::kPlain);
    void DrawSubentPath(const OdDbFullSubentPath& path, Decoration decoration = CLuViewDrawInfo::kPlain);
    /// What is drawn plain from now on gets this decoration.
    void SetUsualDecoration(Decoration decoration) { m_usualDecoration = decoration; }
    Decoration GetUsualDecoration() const { return m_usualDecoration; }

private:
    template <class Subject>
    void Record(const Subject& subject, Decoration decoration);
    Decoration Resolve(Decoration decoration) const;
    /// Records into `kept` unless it holds a drawing of this revision that suits the view.
    void Keep(const OdGiDrawable* drawable, std::uint64_t revision, CLuKeptDrawing& kept);
    /// The view's deviation and linetype factor.
    std::pair<double, double> KeptKey();

    CLuDocument* m_document;
    CLuView* m_view;
    QPainter* m_painter;
    CLuTrackerLayer* m_layer;
    Decoration m_usualDecoration = CLuViewDrawInfo::kPlain;
    /// What kept drawings are compared with, asked of the view once: its deviation and linetype factor.
    std::optional<std::pair<double, double>> m_keptKey;
};
