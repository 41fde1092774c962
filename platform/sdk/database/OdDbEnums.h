#pragma once

/// The enumerations that many database classes share. Their numbers are stored in files and shown to callers.
namespace OdDb {

enum OpenMode : int { kNotOpen = -1, kForRead = 0, kForWrite = 1 };

enum Visibility : int { kVisible = 0, kInvisible = 1 };

/// The six coordinate systems that look at a drawing from its sides, as UCSORTHOVIEW numbers them.
enum OrthographicView : int {
    kNonOrthoView = 0,
    kTopView = 1,
    kBottomView = 2,
    kFrontView = 3,
    kBackView = 4,
    kLeftView = 5,
    kRightView = 6
};

/// Hundredths of a millimetre, or one of the named values.
enum LineWeight : int { kLnWtByLwDefault = -3, kLnWtByBlock = -2, kLnWtByLayer = -1, kLnWt000 = 0, kLnWt211 = 211 };

enum PlotStyleNameType : int {
    kPlotStyleNameByLayer = 0,
    kPlotStyleNameByBlock = 1,
    kPlotStyleNameIsDictDefault = 2,
    kPlotStyleNameById = 3,
};

/// Which of two curves an intersection prolongs.
enum Intersect : int { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

enum Planarity : int { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };

enum OsnapMode : int {
    kOsModeEnd = 1,
    kOsModeMid = 2,
    kOsModeCen = 3,
    kOsModeNode = 4,
    kOsModeQuad = 5,
    kOsModeIntersec = 6,
    kOsModeIns = 7,
    kOsModePerp = 8,
    kOsModeTan = 9,
    kOsModeNear = 10,
    kOsModeApint = 11,
    kOsModePar = 12,
    kOsModeStart = 13,
};

enum GripStat : int { kGripsDone = 0, kGripsToBeDeleted = 1 };

enum SubentType : int { kNullSubentType = 0, kFaceSubentType = 1, kEdgeSubentType = 2, kVertexSubentType = 3 };

enum MeasurementValue : int { kEnglish = 0, kMetric = 1 };

enum SaveType : int { kDwg = 0, kDxf = 1, kDxb = 2 }; ///< kDxb is binary DXF.

enum DwgVersion : int {
    kDwgR12 = 16,
    kDwgR13 = 19,
    kDwgR14 = 21,
    kDwgR2000 = 23,
    kDwgR2004 = 25,
    kDwgR2007 = 27,
    kDwgR2010 = 29,
    kDwgR2013 = 31,
    kDwgR2018 = 33,
    kDwgUnknown = 32766,
};

/// The symbol tables of a drawing, in the order in which a file holds them.
enum class Table { Viewport, Linetype, Layer, TextStyle, View, Ucs, RegApp, DimStyle, Block };

/// What cloning into another drawing does with a named record whose name is taken there.
enum DuplicateRecordCloning : int { kDrcIgnore = 1, kDrcReplace = 2 };

enum DuplicateLinetypeLoading : int { kDltNotApplicable = 0, kDltIgnore = 1, kDltReplace = 2 };

} // namespace OdDb
