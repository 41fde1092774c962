#pragma once

#include "kernel/properties/LuVariant.h"

/// The value type of a published property: the kind of its values, and an identifier for properties that want an
/// editor or a text form of their own (an angle, a layer, a polyline's current vertex).
///
/// The identifiers are GUID strings. They are stored nowhere, but the palette names its editors after them, so each
/// stays the same from one run to the next; only equality counts.
class CLuPropertyType {
public:
    CLuPropertyType() = default;
    virtual ~CLuPropertyType() = default;

    virtual const CLuVariant::_Type& GetType() const = 0;
    /// Empty for a property without a type of its own.
    virtual const CLuString& GetCustomTypeGuid() const = 0;

    /// An angle, a real number in radians shown in the drawing's angle units.
    static const CLuString kAngleGUID;
    /// An angle that may exceed a full turn (an arc's total angle).
    static const CLuString kAngleTotalGUID;
    /// A direction, shown as an orientation.
    static const CLuString kOrientGUID;
    /// A transparency, typed as a percentage, "ByLayer" or "ByBlock".
    static const CLuString kTransparencyGUID;
    /// The object's layer, an id.
    static const CLuString kLayerGUID;
    /// A linetype id, ByLayer and ByBlock allowed.
    static const CLuString kLinetypeGUID;
    /// A linetype id without ByLayer and ByBlock.
    static const CLuString kNoAdditionalTypesLineTypeGUID;
    /// A lineweight, ByLayer and ByBlock allowed.
    static const CLuString kLineweightGUID;
    /// A lineweight without ByLayer and ByBlock.
    static const CLuString kNoAdditionalTypesLineWeightGUID;
    /// A colour without ByLayer, ByBlock or the other special entries.
    static const CLuString kNoAdditionalTypesColorGUID;
    /// A print style name.
    static const CLuString kPlotStyleGUID;
    /// A hyperlink, shown as text.
    static const CLuString kHyperlinkGUID;
    /// The colour of a hatch.
    static const CLuString kHatchColorGUID;
    /// A background colour.
    static const CLuString kBackgroundColorGUID;
    /// A background colour that may also be none.
    static const CLuString kBackgroundColorWithNoneGUID;
    /// A value set through a button beside its text.
    static const CLuString kLineEditToolButtonGUID;
    /// A dimension style id.
    static const CLuString kDimStyleGUID;
    /// A text style id.
    static const CLuString kTextStyleGUID;
    /// A multileader style id.
    static const CLuString kMLeaderStyleGUID;
    /// The width of a view, which a zoom changes.
    static const CLuString kWidthGUID;
    /// The height of a view, which a zoom changes.
    static const CLuString kHeightGUID;
    /// A coordinate of a view's centre, which a pan changes.
    static const CLuString kCoordinateXGUID;
    static const CLuString kCoordinateYGUID;
    static const CLuString kCoordinateZGUID;
    /// The current vertex of a polyline: a collection of its vertices.
    static const CLuString kVertexGUID;
    /// A coordinate of the vertex that the context index names.
    static const CLuString kVertexXGUID;
    static const CLuString kVertexYGUID;
    static const CLuString kVertexZGUID;
    /// The start width of the segment at the vertex that the context index names.
    static const CLuString kVertexStartWidthGUID;
    /// The end width of that segment.
    static const CLuString kVertexEndWidthGUID;
    /// The current control point of a spline: a collection of them.
    static const CLuString kSplineControlPointGUID;
    /// A coordinate of the control point that the context index names.
    static const CLuString kSplineControlPointXGUID;
    static const CLuString kSplineControlPointYGUID;
    static const CLuString kSplineControlPointZGUID;
    /// The weight of the current control point.
    static const CLuString kSplineCvWeightGUID;
    /// The current fit point of a spline: a collection of them.
    static const CLuString kSplineFitPointGUID;
    /// A coordinate of the fit point that the context index names.
    static const CLuString kSplineFitPointXGUID;
    static const CLuString kSplineFitPointYGUID;
    static const CLuString kSplineFitPointZGUID;
};
