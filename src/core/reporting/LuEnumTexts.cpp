#include "core/reporting/LuEnumTexts.h"

namespace {

constexpr const char* kUnknown = "???";

/// The names are those of consecutive values from `first` on; null stands for a gap.
CLuString nameOf(int value, int first, std::initializer_list<const char*> names)
{
    // Widened before the subtraction, so that no value can overflow it. A value below the first
    // gives a negative difference, which becomes a huge index: value 0 with first 1 gives -1 and
    // fails the range test below.
    const auto index = static_cast<std::size_t>(static_cast<long long>(value) - first);
    // The range is tested before the entry is read, and a null entry must not reach the string.
    return index < names.size() && names.begin()[index] ? names.begin()[index] : kUnknown;
}

} // namespace

CLuString toArcSymbolTypeString(int value)
{
    return nameOf(value, 0, {"Precedes text", "Above text", "None"});
}

// 0 means invisible here, the reverse of OdDb::Visibility below.
CLuString toOdGiVisibilityString(unsigned char value)
{
    return nameOf(value, 0, {"kOdGiInvisible", "kOdGiVisible"});
}

CLuString toString(OdGiFillType value)
{
    return nameOf(value, 1, {"kOdGiFillAlways", "kOdGiFillNever"});
}

CLuString toString(OdArcTextAlignment value)
{
    return nameOf(value, 1, {"kFit", "kLeft", "kRight", "kCenter"});
}

// Values 1 to 24, row by row: 5 is kMiddleCenter and 13 is kBaseAlign.
CLuString toString(OdDbMText::AttachmentPoint value)
{
    return nameOf(value, 1,
                  {"kTopLeft",    "kTopCenter",    "kTopRight",    "kMiddleLeft", "kMiddleCenter", "kMiddleRight",
                   "kBottomLeft", "kBottomCenter", "kBottomRight", "kBaseLeft",   "kBaseCenter",   "kBaseRight",
                   "kBaseAlign",  "kBottomAlign",  "kMiddleAlign", "kTopAlign",   "kBaseFit",      "kBottomFit",
                   "kMiddleFit",  "kTopFit",       "kBaseMid",     "kBottomMid",  "kMiddleMid",    "kTopMid"});
}

// Counts from 1, which makes 5 kByStyle.
CLuString toString(OdDbMText::FlowDirection value)
{
    return nameOf(value, 1, {"kLtoR", "kRtoL", "kTtoB", "kBtoT", "kByStyle"});
}

CLuString toString(OdDb::Vertex2dType value)
{
    return nameOf(value, 0, {"k2dVertex", "k2dSplineCtlVertex", "k2dSplineFitVertex", "k2dCurveFitVertex"});
}

CLuString toString(OdDb::Vertex3dType value)
{
    return nameOf(value, 0, {"k3dSimpleVertex", "k3dControlVertex", "k3dFitVertex"});
}

// Numbered from 0, so that 2 gives kCoincident and 5 is already unknown.
CLuString toString(OdDbPolyline::SegType value)
{
    return nameOf(value, 0, {"kLine", "kArc", "kCoincident", "kPoint", "kEmpty"});
}

CLuString toString(OdDb::EndCaps value)
{
    return nameOf(value, 0, {"kEndCapNone", "kEndCapRound", "kEndCapAngle", "kEndCapSquare"});
}

CLuString toString(OdDb::JoinStyle value)
{
    return nameOf(value, 0, {"kJnStylNone", "kJnStylRound", "kJnStylAngle", "kJnStylFlat"});
}

// The numbers of the MEASUREMENT variable: 0 is kEnglish, 1 is kMetric.
CLuString toString(OdDb::MeasurementValue value)
{
    return nameOf(value, 0, {"kEnglish", "kMetric"});
}

CLuString toString(OdDb::Planarity value)
{
    return nameOf(value, 0, {"kNonPlanar", "kPlanar", "kLinear"});
}

CLuString toString(OdDb::PlotStyleNameType value)
{
    return nameOf(
        value, 0,
        {"kPlotStyleNameByLayer", "kPlotStyleNameByBlock", "kPlotStyleNameIsDictDefault", "kPlotStyleNameById"});
}

CLuString toString(OdDb::ProxyImage value)
{
    return nameOf(value, 0, {"kProxyNotShow", "kProxyShow", "kProxyBoundingBox"});
}

// Starts at -1 for kBoundingBox, so that 0 is k2DOptimized. From there on the names match those of
// OdDb::RenderMode below.
CLuString toString(OdGsView::RenderMode value)
{
    return nameOf(value, -1,
                  {"kBoundingBox", "k2DOptimized", "kWireframe", "kHiddenLine", "kFlatShaded", "kGouraudShaded",
                   "kFlatShadedWithWireframe", "kGouraudShadedWithWireframe"});
}

CLuString toString(OdDb::RenderMode value)
{
    return nameOf(value, 0,
                  {"k2DOptimized", "kWireframe", "kHiddenLine", "kFlatShaded", "kGouraudShaded",
                   "kFlatShadedWithWireframe", "kGouraudShadedWithWireframe"});
}

CLuString toString(OdDb::TextHorzMode value)
{
    return nameOf(value, 0, {"kTextLeft", "kTextCenter", "kTextRight", "kTextAlign", "kTextMid", "kTextFit"});
}

CLuString toString(OdDb::TextVertMode value)
{
    return nameOf(value, 0, {"kTextBase", "kTextBottom", "kTextVertMid", "kTextTop"});
}

// Values 0 to 20: 1 is inches, 4 millimeters and 6 meters. The raster image units below are
// numbered differently, so the two tables cannot be shared.
CLuString toString(OdDb::UnitsValue value)
{
    return nameOf(value, 0, {"kUnitsUndefined",   "kUnitsInches",      "kUnitsFeet",         "kUnitsMiles",
                             "kUnitsMillimeters", "kUnitsCentimeters", "kUnitsMeters",       "kUnitsKilometers",
                             "kUnitsMicroinches", "kUnitsMils",        "kUnitsYards",        "kUnitsAngstroms",
                             "kUnitsNanometers",  "kUnitsMicrons",     "kUnitsDecimeters",   "kUnitsDekameters",
                             "kUnitsHectometers", "kUnitsGigameters",  "kUnitsAstronomical", "kUnitsLightYears",
                             "kUnitsParsecs"});
}

// Metric units come first here: 1 is kMillimeter and 5 is kInch, whereas OdDb::UnitsValue has
// inches at 1 and centimeters at 5. The two orders agree again from 11, the angstroms, onwards.
CLuString toString(OdGiRasterImage::Units value)
{
    return nameOf(value, 0,
                  {"kNone",         "kMillimeter", "kCentimeter", "kMeter",       "kKilometer",   "kInch",
                   "kFoot",         "kYard",       "kMile",       "kMicroinches", "kMils",        "kAngstroms",
                   "kNanometers",   "kMicrons",    "kDecimeters", "kDekameters",  "kHectometers", "kGigameters",
                   "kAstronomical", "kLightYears", "kParsecs"});
}

// 0 is visible here, whereas in toOdGiVisibilityString 0 is invisible.
CLuString toString(OdDb::Visibility value)
{
    return nameOf(value, 0, {"kVisible", "kInvisible"});
}

// 0 stands for a block that is no external reference, and 5 for one that is unresolved.
CLuString toString(OdDb::XrefStatus value)
{
    return nameOf(
        value, 0,
        {"kXrfNotAnXref", "kXrfResolved", "kXrfUnloaded", "kXrfUnreferenced", "kXrfFileNotFound", "kXrfUnresolved"});
}

CLuString toString(OdDbLeader::AnnoType value)
{
    return nameOf(value, 0, {"kMText", "kFcf", "kBlockRef", "kNoAnno"});
}

CLuString toString(OdDbHatch::HatchPatternType value)
{
    return nameOf(value, 0, {"kUserDefined", "kPreDefined", "kCustomDefined"});
}

CLuString toString(OdDbHatch::HatchObjectType value)
{
    return nameOf(value, 0, {"kHatchObject", "kGradientObject"});
}

CLuString toString(OdDbHatch::HatchStyle value)
{
    return nameOf(value, 0, {"kNormal", "kOuter", "kIgnore"});
}

CLuString toString(OdDbBlockTableRecord::BlockScaling value)
{
    return nameOf(value, 0, {"kAny", "kUniform"});
}

// Counts from 1: 1 is kParallel, 2 is kPerpendicular, and 0 is unknown.
CLuString toString(OdDbDimAssoc::RotatedDimType value)
{
    return nameOf(value, 1, {"kParallel", "kPerpendicular"});
}

CLuString toString(OdDbDimAssoc::AssocFlags value)
{
    return nameOf(
        value, 1,
        {"kFirstPointRef", "kSecondPointRef", nullptr, "kThirdPointRef", nullptr, nullptr, nullptr, "kFourthPointRef"});
}

// Counts from 1. The null keeps the place of 6, which has no name; without it 7 would no longer
// give kOsModeIns, and each later name would be off by one.
CLuString toString(OdDb::OsnapMode value)
{
    return nameOf(value, 1,
                  {"kOsModeEnd", "kOsModeMid", "kOsModeCen", "kOsModeNode", "kOsModeQuad", nullptr, "kOsModeIns",
                   "kOsModePerp", "kOsModeTan", "kOsModeNear", "kOsModeApint", "kOsModePar", "kOsModeStart"});
}

CLuString toString(OdDb::SubentType value)
{
    return nameOf(value, 0,
                  {"kNullSubentType", "kFaceSubentType", "kEdgeSubentType", "kVertexSubentType", "kMlineSubentCache"});
}

// Starts at -1, so the sign tells the direction: -1 is counterclockwise, 0 has none and 1 is
// clockwise.
CLuString toString(OdGiOrientationType value)
{
    return nameOf(value, -1, {"kOdGiCounterClockwise", "kOdGiNoOrientation", "kOdGiClockwise"});
}

CLuString toString(OdAve::MaterialType value)
{
    return nameOf(value, 0, {"kStandard", "kGranite", "kMarble", "kWood"});
}

CLuString toString(OdGsLight::LightType value)
{
    return nameOf(value, 0, {"kPointLight", "kDistantLight", "kSpotlight"});
}

CLuString toString(OdDbViewport::ShadePlotType value)
{
    return nameOf(value, 0, {"kAsDisplayed", "kWireframe", "kHidden", "kRendered"});
}

// Borrows the names of the viewport's enum, which requires that both enums number their values
// alike.
CLuString toString(OdDbPlotSettings::ShadePlotType value)
{
    return toString(static_cast<OdDbViewport::ShadePlotType>(value));
}

CLuString toString(OdDbOle2Frame::Type value)
{
    return nameOf(value, 0, {"kUnknown", "kLink", "kEmbedded", "kStatic"});
}

CLuString toString(OdDbRasterImage::ClipBoundaryType value)
{
    return nameOf(value, 0, {"kInvalid", "kRect", "kPoly"});
}

CLuString toString(OdGiArcType value)
{
    return nameOf(value, 0, {"kOdGiArcSimple", "kOdGiArcSector", "kOdGiArcChord"});
}

// The longest table, counted from 0 without gaps: 10 is kCircArc2d and 19 is kLine3d. A name added
// or removed in the middle shifts all that follow, so a new one belongs at the position of its
// enum value.
CLuString toString(OdGe::EntityId value)
{
    return nameOf(value, 0,
                  {"kEntity2d",
                   "kEntity3d",
                   "kPointEnt2d",
                   "kPointEnt3d",
                   "kPosition2d",
                   "kPosition3d",
                   "kPointOnCurve2d",
                   "kPointOnCurve3d",
                   "kPointOnSurface",
                   "kBoundedPlane",
                   "kCircArc2d",
                   "kCircArc3d",
                   "kConic2d",
                   "kConic3d",
                   "kCurve2d",
                   "kCurve3d",
                   "kEllipArc2d",
                   "kEllipArc3d",
                   "kLine2d",
                   "kLine3d",
                   "kLinearEnt2d",
                   "kLinearEnt3d",
                   "kLineSeg2d",
                   "kLineSeg3d",
                   "kPlanarEnt",
                   "kPlane",
                   "kRay2d",
                   "kRay3d",
                   "kSurface",
                   "kSphere",
                   "kCylinder",
                   "kTorus",
                   "kCone",
                   "kSplineEnt2d",
                   "kPolyline2d",
                   "kAugPolyline2d",
                   "kNurbCurve2d",
                   "kDSpline2d",
                   "kCubicSplineCurve2d",
                   "kSplineEnt3d",
                   "kPolyline3d",
                   "kAugPolyline3d",
                   "kNurbCurve3d",
                   "kDSpline3d",
                   "kCubicSplineCurve3d",
                   "kTrimmedCrv2d",
                   "kCompositeCrv2d",
                   "kCompositeCrv3d",
                   "kExternalSurface",
                   "kNurbSurface",
                   "kTrimmedSurface",
                   "kOffsetSurface",
                   "kEnvelope2d",
                   "kCurveBoundedSurface",
                   "kExternalCurve3d",
                   "kExternalCurve2d",
                   "kSurfaceCurve2dTo3d",
                   "kSurfaceCurve3dTo2d",
                   "kExternalBoundedSurface",
                   "kCurveCurveInt2d",
                   "kCurveCurveInt3d",
                   "kBoundBlock2d",
                   "kBoundBlock3d",
                   "kOffsetCurve2d",
                   "kOffsetCurve3d",
                   "kPolynomCurve3d",
                   "kBezierCurve3d",
                   "kObject",
                   "kFitData3d",
                   "kHatch",
                   "kTrimmedCurve2d",
                   "kTrimmedCurve3d",
                   "kCurveSampleData",
                   "kEllipCone",
                   "kEllipCylinder",
                   "kIntervalBoundBlock",
                   "kClipBoundary2d",
                   "kExternalObject",
                   "kCurveSurfaceInt",
                   "kSurfaceSurfaceInt"});
}

// Names each set flag in the order of the bits: 17, which is 16 + 1, gives "kExternal |
// kOutermost".
CLuString toLooptypeString(int flags)
{
    QStringList names;
    int bit = 1;
    // The position in the list decides the bit, from 1 for kExternal up to 256 for kDuplicate.
    for (const char* name : {"kExternal", "kPolyline", "kDerived", "kTextbox", "kOutermost", "kNotClosed",
                             "kSelfIntersecting", "kTextIsland", "kDuplicate"}) {
        if (flags & bit)
            names << name;
        // Shifted for each name, whether its flag is set or not, to keep bit and name in step.
        bit <<= 1;
    }
    // No flag at all is kDefault. Bits above 256 have no name and are passed over, so 512 alone
    // gives kDefault too.
    return names.isEmpty() ? "kDefault" : names.join(" | ");
}
