#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbPropertyEnums.h"
#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/data/OdDbOle2Frame.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGe.h"
#include "sdk/graphics/OdGiPropertyEnums.h"
#include "sdk/graphics/OdGiSubEntityTraits.h"

// The names of the SDK's enumerators, as a programmer knows them; "???" for a value that has none.

CLuString toArcSymbolTypeString(int value);
CLuString toOdGiVisibilityString(unsigned char value);
CLuString toString(OdGiFillType value);
CLuString toString(OdArcTextAlignment value);
CLuString toString(OdDbMText::AttachmentPoint value);
CLuString toString(OdDbMText::FlowDirection value);
CLuString toString(OdDb::Vertex2dType value);
CLuString toString(OdDb::Vertex3dType value);
CLuString toString(OdDbPolyline::SegType value);
CLuString toString(OdDb::EndCaps value);
CLuString toString(OdDb::JoinStyle value);
CLuString toString(OdDb::MeasurementValue value);
CLuString toString(OdDb::Planarity value);
CLuString toString(OdDb::PlotStyleNameType value);
CLuString toString(OdDb::ProxyImage value);
CLuString toString(OdGsView::RenderMode value);
CLuString toString(OdDb::RenderMode value);
CLuString toString(OdDb::TextHorzMode value);
CLuString toString(OdDb::TextVertMode value);
CLuString toString(OdDb::UnitsValue value);
CLuString toString(OdGiRasterImage::Units value);
CLuString toString(OdDb::Visibility value);
CLuString toString(OdDb::XrefStatus value);
CLuString toString(OdDbLeader::AnnoType value);
CLuString toString(OdDbHatch::HatchPatternType value);
CLuString toString(OdDbHatch::HatchObjectType value);
CLuString toString(OdDbHatch::HatchStyle value);
CLuString toString(OdDbBlockTableRecord::BlockScaling value);
CLuString toString(OdDbDimAssoc::RotatedDimType value);
CLuString toString(OdDbDimAssoc::AssocFlags value);
CLuString toString(OdDb::OsnapMode value);
CLuString toString(OdDb::SubentType value);
CLuString toString(OdGiOrientationType value);
CLuString toString(OdAve::MaterialType value);
CLuString toString(OdGsLight::LightType value);
CLuString toString(OdDbViewport::ShadePlotType value);
CLuString toString(OdDbPlotSettings::ShadePlotType value);
CLuString toString(OdDbOle2Frame::Type value);
CLuString toString(OdDbRasterImage::ClipBoundaryType value);
CLuString toString(OdGiArcType value);
CLuString toString(OdGe::EntityId value);

/// The flags of a hatch loop: "kExternal | kPolyline".
CLuString toLooptypeString(int flags);
