/*
 * Works out the variables that are properties of something else: a viewport, the current layout,
 * the clock, the undo history or the environment. Reading and writing both choose the viewport
 * first, the sheet's own or the active one, and then translate between a table index and a
 * property of that view. Without a viewport they report so instead of failing, and the variable
 * store falls back to its slot. Nothing is cached here, so each read reflects the present state.
 */
#include "sdk/database/variables/OdDerivedVariables.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbLayoutSetup.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/values/OdDbDate.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/entities/OdDbViewport.h"

#include <QDir>
#include <QLocale>

namespace {

using namespace OdVar;

/// The number of the one tiled viewport that the model tab shows; 1 is that of a sheet.
constexpr int kModelViewportNumber = 2;

// Bits of UCSICON, which packs two flags into one number: 1 is visible, 3 is visible and at the
// origin.
enum UcsIcon { kIconVisible = 1, kIconAtOrigin = 2 };

OdDbObjectId viewportOf(const OdDbDatabase& database, int index)
{
    if (!OdDerivedVariables::isOfSheet(index))
        return database.activeViewportId();
    return odDbSheetViewportId(database);
}

// A variable's value has no alternative for a 2d vector, so spacings travel as points; asSpacing
// is the way back.
OdGePoint2d asPoint(const OdGeVector2d& spacing)
{
    return {spacing.x, spacing.y};
}

OdGeVector2d asSpacing(const OdVariableValue& value)
{
    const auto& point = std::get<OdGePoint2d>(value);
    return {point.x, point.y};
}

// The type of each returned expression picks the variant's alternative, and it must be the one the
// table gives the variable, since setValue in the store compares alternatives. Paired names such
// as UCSORG and PUCSORG share a case, because the caller has already chosen the viewport.
OdVariableValue viewportValue(const OdDbViewHolder& view, int index)
{
    const OdDbViewportAids& aids = view.aids();
    const auto* onSheet = dynamic_cast<const OdDbViewport*>(&view);
    // clang-format off
    switch (index) {
    case kBACKZ: return view.backClipDistance();
    case kCVPORT: return onSheet ? onSheet->number() : kModelViewportNumber;
    case kELEVATION: case kPELEVATION: return view.elevation();
    case kFRONTZ: return view.frontClipDistance();
    case kGRIDDISPLAY: return aids.gridDisplay;
    case kGRIDMAJOR: return aids.gridMajor;
    case kGRIDMODE: return aids.gridOn;
    case kGRIDUNIT: return asPoint(aids.gridIncrement);
    case kLENSLENGTH: return view.lensLength();
    case kPERSPECTIVE: return view.isPerspectiveOn();
    case kSNAPANG: return aids.snapAngle;
    case kSNAPBASE: return aids.snapBase;
    case kSNAPISOPAIR: return aids.snapIsoPair;
    case kSNAPMODE: return aids.snapOn;
    case kSNAPSTYL: return aids.snapIsometric;
    case kSNAPUNIT: return asPoint(aids.snapIncrement);
    case kTARGET: return view.viewTarget();
    case kUCSFOLLOW: return aids.ucsFollow;
    case kUCSICON: return (aids.ucsIconVisible ? kIconVisible : 0) | (aids.ucsIconAtOrigin ? kIconAtOrigin : 0);
    case kUCSNAME: case kPUCSNAME: return view.ucsName();
    case kUCSORG: case kPUCSORG: return view.ucs().origin;
    case kUCSORTHOVIEW: case kPUCSORTHOVIEW: return view.orthographicUcs();
    case kUCSVP: return aids.ucsPerViewport;
    case kUCSXDIR: case kPUCSXDIR: return view.ucs().xAxis;
    case kUCSYDIR: case kPUCSYDIR: return view.ucs().yAxis;
    // The camera's target is taken into the view's own coordinate system by the inverse of the
    // system's transform to world.
    case kVIEWCTR: return view.camera().target.transformBy(view.ucs().toWorld().inverse());
    case kVIEWDIR: return view.viewDirection();
    case kVIEWMODE: return view.viewMode();
    case kVIEWSIZE: return view.viewHeight();
    case kVIEWTWIST: return view.twistAngle();
    // Cast to int, as a bare comparison would be held as a bool.
    case kWORLDUCS: return int(view.ucs() == OdDbUcs());
    default: throw OdError(eUnknownVariable);
    }
    // clang-format on
}

// Also marks what can be written: a viewport property that neither this switch nor
// setViewportValue knows, such as VIEWSIZE or TARGET, ends in the read-only error.
void setAid(OdDbViewportAids& aids, int index, const OdVariableValue& value)
{
    // clang-format off
    switch (index) {
    case kGRIDDISPLAY: aids.gridDisplay = std::get<int>(value); break;
    case kGRIDMAJOR: aids.gridMajor = std::get<int>(value); break;
    case kGRIDMODE: aids.gridOn = std::get<bool>(value); break;
    case kGRIDUNIT: aids.gridIncrement = asSpacing(value); break;
    case kSNAPANG: aids.snapAngle = std::get<double>(value); break;
    case kSNAPBASE: aids.snapBase = std::get<OdGePoint2d>(value); break;
    case kSNAPISOPAIR: aids.snapIsoPair = std::get<int>(value); break;
    case kSNAPMODE: aids.snapOn = std::get<bool>(value); break;
    case kSNAPSTYL: aids.snapIsometric = std::get<bool>(value); break;
    case kSNAPUNIT: aids.snapIncrement = asSpacing(value); break;
    case kUCSFOLLOW: aids.ucsFollow = std::get<bool>(value); break;
    case kUCSVP: aids.ucsPerViewport = std::get<bool>(value); break;
    case kUCSICON:
        // Each bit is tested alone: 2 clears the visible flag and sets the one for the origin, and
        // higher bits are ignored.
        aids.ucsIconVisible = std::get<int>(value) & kIconVisible;
        aids.ucsIconAtOrigin = std::get<int>(value) & kIconAtOrigin;
        break;
    default: throw OdError(eReadOnlyVariable);
    }
    // clang-format on
}

void setViewportValue(OdDbViewHolder& view, int index, const OdVariableValue& value)
{
    if (index == kELEVATION || index == kPELEVATION) {
        view.setElevation(std::get<double>(value));
    } else if (index == kUCSORTHOVIEW || index == kPUCSORTHOVIEW) {
        // The side is told after the system has been turned to it, so it turns nothing itself.
        view.markOrthographicUcs(std::get<int>(value));
    } else if (index == kLENSLENGTH) {
        view.setLensLength(std::get<double>(value));
    } else if (index == kPERSPECTIVE) {
        OdGiCamera camera = view.camera();
        camera.perspective = std::get<bool>(value);
        view.setCamera(camera);
    } else {
        // Changed on a copy and handed back whole, so a refused variable leaves the view's aids as
        // they were.
        OdDbViewportAids aids = view.aids();
        setAid(aids, index, value);
        view.setAids(aids);
    }
}

void activateViewport(OdDbDatabase& database, int number)
{
    // Opened for writing because the layout is what records its active viewport.
    if (const auto layout = database.currentLayoutId().openAs<OdDbLayout>(OdDb::kForWrite)) {
        for (const OdDbObjectId id : layout->getViewportArray()) {
            if (const auto viewport = id.openAs<OdDbViewport>(); viewport && viewport->number() == number)
                return layout->setActiveViewportId(id);
        }
    }
    // Reached without a layout as well as for a number that none of its viewports has.
    throw OdError(eInvalidInput, QStringLiteral("There is no viewport %1").arg(number));
}

// Uses the zone of the machine that runs this. Two hours ahead of UTC, the result is 2/24 of a
// day, about 0.083, larger than the argument.
double localDate(double universalDate)
{
    return OdDbDate(OdDbDate::fromJulianFraction(universalDate).toDateTime(Qt::UTC).toLocalTime()).julianFraction();
}

OdVariableValue computedValue(const OdDbDatabase& database, int index)
{
    // clang-format off
    switch (index) {
    case kCANNOSCALEVALUE: return OdDerivedVariables::annotationScaleFactor(database);
    // The date and time are read as one decimal number: 31 January 2024 at 14:05:09 gives
    // 20240131.140509.
    case kCDATE: return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd.hhmmss")).toDouble();
    case kCTAB: return database.currentLayoutId();
    case kDATE: return OdDbDate(QDateTime::currentDateTime()).julianFraction();
    // Cast for the same reason as WORLDUCS: the variable holds an int.
    case kDBMOD: return int(database.undoHistory().isModified());
    case kLOCALE: return OdString(QLocale().name());
    // LOGNAME is used only where USER is not set at all.
    case kLOGINNAME: return OdString(qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME")));
    // Has no stored time of its own, so it follows TDUUPDATE by itself.
    case kTDUPDATE: return localDate(database.get(TDUUPDATE));
    // The slash is added so that a file name can be appended directly.
    case kTEMPPREFIX: return OdString(QDir::tempPath() + u'/');
    default: throw OdError(eUnknownVariable);
    }
    // clang-format on
}

bool isComputed(int index)
{
    return odVariables()[index].storage == OdVariableInfo::Storage::Computed;
}

} // namespace

namespace OdDerivedVariables {

// These share their property with a variable of the active viewport, and only this test keeps the
// two apart. A new sheet variable has to be listed here, or it would read and write the active
// viewport.
bool isOfSheet(int index)
{
    return index == kPUCSORG || index == kPUCSXDIR || index == kPUCSYDIR || index == kPUCSNAME ||
           index == kPELEVATION || index == kPUCSORTHOVIEW;
}

std::optional<OdVariableValue> value(const OdDbDatabase& database, int index)
{
    // It is a time in the zone where the drawing was made, which cannot be worked out later.
    if (index == kTDCREATE)
        return std::nullopt;
    // Comes before the viewport is looked up, because a computed variable needs none.
    if (isComputed(index))
        return computedValue(database, index);
    const OdDbObjectPtr viewport = viewportOf(database, index).openObject();
    // The cast covers both a missing viewport and an object that is no view; either gives nothing.
    const auto* view = dynamic_cast<const OdDbViewHolder*>(viewport.get());
    return view ? std::optional(viewportValue(*view, index)) : std::nullopt;
}

bool setValue(OdDbDatabase& database, int index, const OdVariableValue& value)
{
    // The layout and viewport numbers are settable though they are no plain view properties. CTAB
    // is a computed variable, so it must be tested before the read-only check below, and CVPORT
    // would be refused by setAid.
    if (index == kCTAB) {
        database.setCurrentLayout(std::get<OdDbObjectId>(value));
    } else if (index == kCVPORT) {
        activateViewport(database, std::get<int>(value));
    } else if (isComputed(index)) {
        throw OdError(eReadOnlyVariable);
    } else {
        const OdDbObjectPtr viewport = viewportOf(database, index).openObject(OdDb::kForWrite, false, true);
        auto* view = dynamic_cast<OdDbViewHolder*>(viewport.get());
        // Not an error: the variable store then keeps the value in the drawing's slot.
        if (!view)
            return false;
        setViewportValue(*view, index, value);
    }
    return true;
}

} // namespace OdDerivedVariables
