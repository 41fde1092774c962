#pragma once

#include "sdk/graphics/OdGiBaseVectorizer.h"
#include "sdk/graphics/OdGiDisplayList.h"

/// Turns drawables into display lists, as finely as a projection shows them.
class OdGiRecorder : public OdGiBaseVectorizer {
public:
    /// What measuring a drawable finds.
    struct Extents {
        /// Of the finite part; invalid when there is none.
        OdGeExtents3d box;
        bool isEndless = false;
        bool operator==(const Extents&) const = default;
    };

    struct Recording {
        OdGiDisplayList list;
        /// It has chords or dashes that were chosen for this zoom.
        bool dependsOnZoom = false;
        /// It holds for this very projection only.
        bool dependsOnView = false;
        /// What `OdGiExtentsCalculator` would measure of the drawable through any view of the same viewport, at any
        /// zoom, where the drawable drew for the recording as it draws to be measured; none where it did not.
        std::optional<Extents> extents;
    };

    OdGiRecorder(OdDbDatabase* database, const OdGiProjection& projection);

    /// The deviation at which chords look like curves. It changes in steps, so that lists outlast a small zoom.
    static double deviationFor(const OdGiProjection& projection);

    /// A drawable that throws OdError gives what it had drawn until then.
    Recording record(const OdGiDrawable* drawable);

    void draw(const OdGiDrawable* drawable) override;
    bool regenAbort() const override;
    void polylineProc(Points points, OdGsMarker firstMarker) override;
    void arcProc(const OdGiArc& arc) override;
    void fillProc(std::span<const Points> loops) override;
    void glyphsProc(const OdGiFrame& frame, const OdGiTextShape& shape) override;
    void imageProc(const OdGiFrame& frame, const QImage& picture) override;
    void rayProc(const OdGePoint3d& start, const OdGePoint3d& through) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;

protected:
    void courseProc(Points points) override;

private:
    using Kind = OdGiDisplayList::Kind;

    void add(Kind kind, Points points, int attachment = OdGiDisplayList::kNone, OdGsMarker firstMarker = 0);
    void addRectangle(Kind kind, const OdGiFrame& frame, const OdGeExtents2d& box,
                      OdGiDisplayList::Attachment attachment);
    void addEndless(Kind kind, const OdGePoint3d& first, const OdGePoint3d& second);
    void measure(Points points);
    std::optional<Extents> takeExtents();

    OdGiDisplayList::Builder m_list;
    int m_owner = OdGiDisplayList::kNone;
    /// As the extents calculator measures: arcs by their own extents, and only finite points.
    Extents m_extents;
    /// While an arc's chords are added, which must not count in its extents.
    bool m_measuresPoints = true;
};
