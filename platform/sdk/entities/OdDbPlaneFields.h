#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/geometry/OdGeMatrix3d.h"

#include <cmath>
#include <limits>

/// The groups that planar entities share.
namespace OdDbPlaneFields {

/// A direction as a unit vector. A damaged one from a file becomes the fallback. One that is of unit length but for
/// rounding stays as it is, so that a file read gives back what was written.
inline OdGeVector3d unitOr(const OdGeVector3d& vector, const OdGeVector3d& fallback)
{
    constexpr double kRounding = 4 * std::numeric_limits<double>::epsilon();
    const double length = vector.length();
    if (!std::isfinite(length) || vector.isZeroLength())
        return fallback;
    return std::abs(length - 1) <= kRounding ? vector : vector / length;
}

/// A direction read from a file that gives none, of no length or not finite, became its fallback; the file's form of
/// it is dropped, so that what is written then is the fallback, a direction that a reader can take, and not the
/// damage again.
template <OdDbFileFormKept kept>
void forgetDamagedDirection(OdDbFiler& filer, int code, OdDbFileForm<OdGeVector3d, kept>& form,
                            const OdGeVector3d& fallback)
{
    if (!filer.isFile() || !filer.isLoading() || !form.held())
        return;
    const OdGeVector3d read = *form.held();
    if (std::isfinite(read.length()) && !read.isZeroLength())
        return;
    const auto written = [](const OdGeVector3d& vector) {
        return QString("(%1, %2, %3)").arg(vector.x).arg(vector.y).arg(vector.z);
    };
    filer.noteRepair(QString("The direction %1 of a group %2 gives none and was read as %3.")
                         .arg(written(read), QString::number(code), written(fallback)));
    form = {};
}

/// A direction that a file holds, which reading makes of unit length. A file written to few places holds it rounded,
/// and of unit length again it would be written as another number: the file gets back the vector that it held for as
/// long as that still gives the direction.
template <OdDbFileFormKept kept>
bool describeUnit(OdDbFiler& filer, int code, OdGeVector3d& vector, OdDbFileForm<OdGeVector3d, kept>& form,
                  const OdGeVector3d& fallback)
{
    const bool given = form.describe(
        filer, code, vector, [](const OdGeVector3d& unit) { return unit; },
        [&](const OdGeVector3d& stored) { return unitOr(stored, fallback); });
    forgetDamagedDirection(filer, code, form, fallback);
    return given;
}

/// The normal, which a file leaves out when it is the z axis.
template <OdDbFileFormKept kept>
void describeNormal(OdDbFiler& filer, OdGeVector3d& normal, OdDbFileForm<OdGeVector3d, kept>& form)
{
    form.describeOptional(
        filer, 210, normal, OdGeVector3d::kZAxis, [](const OdGeVector3d& unit) { return unit; },
        [](const OdGeVector3d& stored) { return unitOr(stored, OdGeVector3d::kZAxis); });
    forgetDamagedDirection(filer, 210, form, OdGeVector3d::kZAxis);
}

/// A world point that a file holds in the plane system of the normal, which must therefore be known first. The file
/// gets back the value that it held for as long as that value still gives the point.
template <OdDbFileFormKept kept>
bool describePlanePoint(OdDbFiler& filer, int code, OdGePoint3d& point, OdDbFileForm<OdGePoint3d, kept>& form,
                        const OdGeVector3d& normal)
{
    if (filer.isFile() && normal == OdGeVector3d::kZAxis)
        return filer.field(code, point);
    return form.describe(
        filer, code, point, [&](const OdGePoint3d& world) { return OdGeMatrix3d::worldToPlane(normal) * world; },
        [&](const OdGePoint3d& stored) { return OdGeMatrix3d::planeToWorld(normal) * stored; });
}

} // namespace OdDbPlaneFields
