#pragma once

#include "sdk/graphics/OdGiGeometrySimplifier.h"
#include "sdk/graphics/OdGiLinetype.h"
#include "sdk/graphics/OdGiPen.h"
#include "sdk/graphics/OdGiProjection.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class OdGiBand;
class OdGiTraitsResolver;
struct OdGiEffectiveTraits;

/// Runs drawables and hands what they emit to the `...Proc` members, in world coordinates and with widths, thickness
/// and, for display, linetypes and point symbols worked out.
///
/// It only reads the drawing, so it may run on a worker thread. It remembers the layers and linetypes it has met: make
/// a new one after the drawing has changed. Errors that a drawable throws pass through and leave it usable.
class OdGiBaseVectorizer : public OdGiViewportDraw, public OdGiGeometry, public OdGiGeometrySimplifier {
public:
    /// kDrawInvisible is for the outermost drawable only.
    enum Flags : unsigned { kDrawInvisible = 1, kDrawLayerOff = 4, kDrawLayerFrozen = 8 };

    /// The database may be null. The viewport of the projection decides which layers are frozen or overridden.
    explicit OdGiBaseVectorizer(OdDbDatabase* database, const OdGiProjection& projection = {});
    ~OdGiBaseVectorizer() override;

    unsigned flags() const { return m_flags; }
    void setFlags(unsigned flags) { m_flags = flags; }
    /// Multiplies the length of all dashes.
    void setLinetypeFactor(double factor) { m_linetypeFactor = factor; }

    /// Entered again for every nested drawable, blocks included. A drawable that is inside itself is skipped there.
    void draw(const OdGiDrawable* drawable) override;
    /// The drawables being drawn, from the outermost inwards.
    const std::vector<const OdGiDrawable*>& currentPath() const { return m_path; }
    const OdGiDrawable* currentDrawable() const { return m_path.empty() ? nullptr : m_path.back(); }
    /// Whether the layer of the current traits is shown.
    bool effectivelyVisible() const;
    OdGiPen effectivePen() const;

    OdGiGeometry& geometry() override { return *this; }
    OdGiSubEntityTraits& subEntityTraits() override { return m_traits; }
    /// Noted as asked: what a drawable draws after asking may not be what it draws to be measured.
    OdGiRegenType regenType() const override
    {
        m_drawnForDisplay = true;
        return m_regenType;
    }
    /// For display, standard or shaded.
    void setRegenType(OdGiRegenType type) { m_regenType = type; }
    double deviation() const override;
    OdDbDatabase* database() const override { return m_database; }
    /// True once the outermost drawable has produced more than any real drawing holds.
    bool regenAbort() const override;
    const OdGiViewport& viewport() const override;

    void polyline(Points points, const OdGeVector3d* normal = nullptr, OdGsMarker firstMarker = 0) override;
    void polygon(Points points) override;
    void pline(const OdGiPolyline& polyline) override;
    void curve(const OdGeCurve3d& curve) override;
    void point(const OdGePoint3d& position, const OdGeVector3d& normal) override;
    void filledArea(const std::vector<OdGePoint3dArray>& loops) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdString& text, const OdGiTextStyle& style, bool raw = false) override;
    void image(const QImage& picture, const OdGePoint3d& origin, const OdGeVector3d& width,
               const OdGeVector3d& height) override;
    void polylineEye(Points points) override;
    void polygonEye(Points points) override;
    void pushModelTransform(const OdGeMatrix3d& matrix) override;
    void popModelTransform() override;
    OdGeMatrix3d getModelToWorldTransform() const override;

protected:
    /// The whole course of a line whose dashes follow.
    virtual void courseProc(Points /*points*/) {}
    /// The dashes of the current traits in world units; none for a continuous line.
    std::optional<OdGiLinetype> effectiveLinetype() const;
    /// Whether anything looked at the view since the last call.
    bool takeUsedView() { return std::exchange(m_usedView, false); }
    /// Whether anything drawn since the last call may be drawn otherwise to be measured: a drawable asked what the
    /// drawing is for, or a point symbol was drawn. Dashes, drawn for display only, ask for the deviation.
    bool takeDrawnForDisplay() { return std::exchange(m_drawnForDisplay, false); }

private:
    class Nesting;

    /// Where a curve lies in the longer line along which dashes run on. With no total, it is that line.
    struct Run {
        double offset = 0;
        double total = 0;
    };

    OdGiEffectiveTraits effectiveTraits() const;
    bool isHidden(unsigned attributes) const;
    /// What this vectorizer draws for, without noting that a drawable asked.
    OdGiRegenType ownRegenType() const;
    bool isDisplay() const { return odGiIsForDisplay(ownRegenType()); }
    std::vector<OdGePoint3d> toWorld(Points points) const;
    std::vector<OdGePoint3d> fromEye(Points points) const;
    OdGeVector3d extrusion(const OdGeVector3d& normal) const;
    bool fillsWideLines() const;

    // These take world coordinates. `rise` is the thickness, as a vector.

    std::optional<OdGiLinetype> dashesFor(double length) const;
    void strokeSegments(Points points, OdGsMarker firstMarker);
    void strokeCurve(Points points, const Run& run);
    void strokeArc(const OdGiArc& arc, const Run& run);
    void drawSegments(Points points, const OdGeVector3d& rise, OdGsMarker firstMarker);
    void drawCurve(Points points, const OdGeVector3d& rise, const Run& run);
    void drawArc(const OdGiArc& arc, const OdGeVector3d& rise, const Run& run);
    void drawBand(const OdGiBand& band, const OdGeMatrix3d& planeToWorld, Points course, const OdGeVector3d& rise,
                  const Run& run);
    void drawLabel(const OdGiLinetype::Label& label, double scale, const OdGePoint3d& at, const OdGeVector3d& along);
    void drawLoop(Points loop, bool filled, const OdGeVector3d& rise = {});
    void raiseEdges(Points corners, const OdGeVector3d& rise);
    void drawPointSymbol(const OdGePoint3d& center, const OdGeVector3d& normal);

    /// What stands in for an annotative entity where the view shows another of its scales; null when it is drawn as
    /// it is, and a drawable that draws nothing when it is not to be seen.
    OdSmartPtr<OdGiDrawable> annotationStandIn(const OdGiDrawable* drawable) const;

    OdDbDatabase* m_database;
    OdGiRegenType m_regenType = kOdGiStandardDisplay;
    OdGiProjection m_projection;
    /// The annotation scale of the paper viewport drawn, where that is not the current one.
    OdString m_viewportScale;
    /// The stand-ins made so far, by annotative entity and the scale each shows: a block that many references show
    /// draws its annotative entities through a viewport of another scale once, not once a reference.
    mutable std::unordered_map<const OdGiDrawable*, std::vector<std::pair<OdString, OdSmartPtr<OdGiDrawable>>>>
        m_standIns;
    std::unique_ptr<OdGiTraitsResolver> m_resolver;
    OdGiSubEntityTraits m_traits;
    std::vector<OdGiEffectiveTraits> m_inherited;
    std::vector<const OdGiDrawable*> m_path;
    std::vector<OdGeMatrix3d> m_transforms;
    unsigned m_flags = 0;
    double m_linetypeFactor = 1;
    std::size_t m_work = 0;
    mutable bool m_usedView = false;
    mutable bool m_drawnForDisplay = false;
};
