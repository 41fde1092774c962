#include "sdk/graphics/OdGiCamera.h"

namespace {

constexpr double kSmallestField = 1e-10;
constexpr double kLargestField = 1e20;
/// Below this fraction of its distance from the origin, the field has too few numbers in it to fill a screen.
constexpr double kSmallestRelativeField = 1e-12;

} // namespace

OdGeMatrix3d OdGiCamera::eyeToWorld() const
{
    const OdGeVector3d z = direction().normal();
    const OdGeVector3d right = upVector.normal().crossProduct(z);
    const OdGeVector3d x = right.isZeroLength() ? z.perpVector() : right.normal();
    return OdGeMatrix3d().setCoordSystem(target, x, z.crossProduct(x), z);
}

OdGeMatrix3d OdGiCamera::worldToEye() const
{
    const OdGeMatrix3d axes = eyeToWorld();
    OdGeMatrix3d result;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            result(row, column) = axes(column, row);
    }
    return result.setTranslation(-(result * target.asVector()));
}

bool OdGiCamera::isValid() const
{
    const double smallest = std::max(kSmallestField, target.asVector().length() * kSmallestRelativeField);
    const double field = std::max(fieldWidth, fieldHeight);
    return position.isFinite() && target.isFinite() && upVector.isFinite() && !direction().isZeroLength() &&
           fieldWidth >= 0 && fieldHeight >= 0 && field >= smallest && field <= kLargestField;
}

void OdGiCamera::dolly(const OdGeVector3d& step)
{
    const OdGeVector3d worldStep = eyeToWorld() * step;
    position += worldStep;
    target += worldStep;
}

void OdGiCamera::zoom(double factor)
{
    fieldWidth /= factor;
    fieldHeight /= factor;
    // A perspective keeps its lens, so the eye moves.
    if (perspective)
        position = target + direction() / factor;
}

void OdGiCamera::fit(const OdGeExtents3d& eyeBox, double margin)
{
    const OdGePoint3d center = eyeBox.center();
    const OdGeVector3d size = eyeBox.diagonal() * margin;
    const double spread = direction().length() / std::hypot(fieldWidth, fieldHeight);

    // In a perspective, what lies behind the target looks smaller, so aiming at the front of the box shows all of it.
    dolly({center.x, center.y, perspective ? eyeBox.maxPoint().z : 0});
    OdGiCamera fitted = *this;
    fitted.fieldWidth = size.x;
    fitted.fieldHeight = size.y;
    if (perspective)
        fitted.position = target + direction().normal() * (spread * std::hypot(size.x, size.y));
    if (fitted.isValid())
        *this = fitted;
}
