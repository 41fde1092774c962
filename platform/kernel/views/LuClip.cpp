/*
 * Cuts world lines, pixel lines and splines to the screen extents of a view. Lines are cut
 * exactly, while a spline is sampled into chords and each run of visible chords becomes one piece.
 * A null view shows nothing, so each method then returns false.
 */
#include "kernel/views/LuClip.h"

#include "kernel/views/LuView.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"
#include "sdk/graphics/OdGiClipping.h"
#include "sdk/graphics/OdGiRecorder.h"

bool CLuClip::GetClippedLine(const OdGePoint3d& from, const OdGePoint3d& to, const CLuView* view, QLineF& visible)
{
    const auto part = view ? view->GetProjection().clip(from, to, view->GetScreenExtents()) : std::nullopt;
    if (part)
        visible = part->pixels;
    return part.has_value();
}

bool CLuClip::GetClippedLine(const QPointF& from, const QPointF& to, const CLuView* view, QLineF& visible)
{
    const auto part = view ? OdGi::clipped(QLineF(from, to), view->GetScreenExtents()) : std::nullopt;
    if (part)
        visible = *part;
    return part.has_value();
}

bool CLuClip::GetClippedSplines(const OdDbSplinePtr& spline, const CLuView* view, OdArray<OdDbSplinePtr>& pieces)
{
    if (!view || !spline || spline->isNull())
        return false;
    const auto curve = spline->geometry();
    // The projection sets the deviation, so the chords tested follow the curve as closely as this
    // view needs.
    const OdGeDoubleArray params = curve->sampleParams(OdGiRecorder::deviationFor(view->GetProjection()));
    const auto isVisible = [&](int chord) {
        return chord + 1 < params.size() &&
               view->GetProjection().clip(curve->evalPoint(params[chord]), curve->evalPoint(params[chord + 1]),
                                          view->GetScreenExtents());
    };

    // The caller's array may hold pieces already, so success is judged by its growth.
    const int countBefore = pieces.size();
    for (int end = 0; end < params.size(); ++end) {
        const int start = end;
        // With five params and only chords 1 and 2 visible, the run starts at 1 and ends at 3,
        // giving the piece from params[1] to params[3]. The outer step then passes chord 3,
        // already known to be hidden.
        while (isVisible(end))
            ++end;
        if (end == start)
            continue;
        // A clone keeps the spline's other properties; only its geometry is replaced.
        const OdDbSplinePtr piece = spline->clone();
        if (piece->setFrom(curve->subCurve(params[start], params[end])->toNurbs()) == eOk)
            pieces.append(piece);
    }
    return pieces.size() > countBefore;
}
