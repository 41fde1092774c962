#pragma once

#include "sdk/graphics/OdGiBaseVectorizer.h"
#include "sdk/graphics/OdGiDisplayList.h"

/// Turns drawables into display lists, as finely as a projection shows them.
class OdGiRecorder : public OdGiBaseVectorizer {
public:
    struct Recording {
        OdGiDisplayList list;
        /// It has chords or dashes that were chosen for this zoom.
        bool dependsOnZoom = false;
        /// It holds for this very projection only.
        bool dependsOnView = false;
    };

    OdGiRecorder(OdDbDatabase* database, const OdGiProjection& projection);

    /// The deviation at which chords look like curves. It changes in steps, so that lists outlast a small zoom.
    static double deviationFor(const OdGiProjection& projection);

    /// A drawable that throws OdError gives what it had drawn until then.
    Recording record(const OdGiDrawable* drawable);

    void draw(const OdGiDrawable* drawable) override;
    bool regenAbort() const override;
    void polylineProc(Points points, OdGsMarker firstMarker) override;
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

    OdGiDisplayList m_list;
    int m_owner = OdGiDisplayList::kNone;
};
