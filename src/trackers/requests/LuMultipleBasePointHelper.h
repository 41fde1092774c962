#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <memory>

class CLuDocument;
class CLuMultipleBasePointHelperImpl;

/// For as long as it lives, offers the render gate candidate base points at the start of every point request of a
/// document: the request's own base point and then the given points, or the deferred base-point mode instead.
class CLuMultipleBasePointHelper {
public:
    /// The points are offered sorted by x, then y, without near duplicates.
    CLuMultipleBasePointHelper(CLuDocument* document, const OdGePoint3dArray& points);
    CLuMultipleBasePointHelper(CLuDocument* document, bool deferred);
    CLuMultipleBasePointHelper(const CLuMultipleBasePointHelper&) = delete;
    CLuMultipleBasePointHelper& operator=(const CLuMultipleBasePointHelper&) = delete;
    ~CLuMultipleBasePointHelper();

    /// As they are offered after the request's base point.
    const OdGePoint3dArray& GetCandidates() const;

private:
    std::unique_ptr<CLuMultipleBasePointHelperImpl> m_pImpl;
};

/// Sorted by x, then y, exactly; then each point equal within the global tolerance to the one kept before it goes.
OdGePoint3dArray luCandidateBasePoints(OdGePoint3dArray points);
