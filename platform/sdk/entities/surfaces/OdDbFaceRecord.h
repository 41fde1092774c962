#pragma once

#include "sdk/entities/curves/polylines/OdDbVertex.h"

#include <array>

/// A face of a polyface mesh, which a file holds among the vertices.
class OdDbFaceRecord : public OdDbVertex {
    ODRX_DECLARE_MEMBERS(OdDbFaceRecord);

    /// The mesh's vertices, counted from 1. A negative number hides the side that starts there; zero is no corner.
    using Corners = std::array<std::int32_t, 4>;

    const Corners& corners() const { return m_corners; }
    void setCorners(const Corners& corners);

    void describe(OdDbFiler& filer) override;

protected:
    /// The face follows its vertices.
    OdResult subTransformBy(const OdGeMatrix3d&) override { return eNotApplicable; }

private:
    Corners m_corners{};
};

using OdDbFaceRecordPtr = OdSmartPtr<OdDbFaceRecord>;
