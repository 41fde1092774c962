// The final scale and rotation of a placed reference.

#include "insertion/LuInsertCommands.h"
#include "insertion/LuInsertPlacement.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "trackers/previews/insertion/LuElasticQInsertAngleTracker.h"
#include "trackers/previews/insertion/LuElasticQInsertScaleUniformTracker.h"

#include <optional>

namespace {

/// An extent at most this small gives no scale.
constexpr double kSmallestExtent = 1e-10;

QString tr(const char* text)
{
    return CLuInsertCommands::tr(text);
}

void sayNonzeroOnCommandLine()
{
    GetLuSystemServices()->WriteMessage('\n' + tr("Value must be nonzero."));
}

/// A factor other than zero, asked until one is given; null when the user cancels.
std::optional<double> askFactor(CLuUserIO& io, const CLuString& prompt, double defaultValue)
{
    // A cancel is the one result that ends the loop without a factor. With any other, value
    // counts, and it starts out as the default so that a request that leaves it alone still yields
    // one. The callers pass nonzero defaults (1 or a factor already accepted), otherwise accepting
    // the default would ask again.
    for (;;) {
        io.SetInputFlags(CLuUserIO::kNoEmpty);
        double value = defaultValue;
        if (io.GetDouble(prompt, &defaultValue, &value) == LuResult::kCancel)
            return std::nullopt;
        if (value != 0)
            return value;
        sayNonzeroOnCommandLine();
    }
}

// Tells a keyword from text to be parsed as a number or a point. askScale() and
// SetBlockReferenceParam() both rely on it, so a new scale keyword has to be added here as well as
// to the keyword list.
bool isScaleOption(const CLuString& text)
{
    return text.compare("_CORNER", Qt::CaseInsensitive) == 0 || text.compare("_XYZ", Qt::CaseInsensitive) == 0 ||
           text.compare("_SCALE", Qt::CaseInsensitive) == 0;
}

/// What the first scale question came to.
struct ScaleAnswer {
    // With Value the working scale holds the answer, with Option a keyword still has to be carried
    // out by the caller, and with Ended only the result counts.
    enum Kind { Value, Option, Ended };
    Kind kind = Value;
    int result = LuResult::kNormal;
    // Set when a corner gave X and Y together, so that the separate question for Y is left out.
    bool corner = false;
};

/// The reference whose scale and rotation are asked, and the point on which its base vector stays.
struct Placed {
    CLuDocument* document;
    OdDbBlockReferencePtr reference;
    CLuUserIO& io;
    OdGePoint3d placement;
    OdGeVector3d baseVector;
    // Kept out of the scale factors that write() sets, because finish() multiplies them by it at
    // the end. Previews and positions have to reckon it in before that.
    double unitFactor;

    OdDbObjectId blockId() const { return reference->blockTableRecord(); }
    /// Scaled or turned, the block keeps its base vector on the placement point.
    void write(const OdGeScale3d& scale)
    {
        // The position is worked out from the reference itself, so the new scale, and likewise a
        // new rotation, must be set before it.
        reference->setScaleFactors(scale);
        reference->setPosition(LuInsertPlacement::positionFor(*reference, placement, baseVector, unitFactor));
    }
};

/// The tracker's fixed point is where the reference's position plus the base vector lies, so it is built that far
/// from the placement point.
template <class Tracker, class... Arguments>
std::unique_ptr<Tracker> previewAbout(const Placed& placed, Arguments... arguments)
{
    OdDbObjectId block = placed.blockId();
    // With the placement at (10, 5, 0) and a base vector of (2, 1, 0) the tracker is built at (8,
    // 4, 0), and adding the base vector leads back to (10, 5, 0).
    auto tracker =
        std::make_unique<Tracker>(placed.document, block, placed.placement - placed.baseVector, arguments...);
    tracker->OverrideInsertionPoint(placed.baseVector, 0);
    return tracker;
}

/// The factors that a point gives: its distance for one factor, its offset in the user's system for two.
std::optional<OdGeScale3d> scaleByPoint(const Placed& placed, const OdGePoint3d& point, bool uniform,
                                        const OdGeScale3d& working)
{
    if (uniform) {
        // A point 3 across and 4 up from the placement gives 5. Only X is filled in here;
        // askScale() copies it to the other two axes.
        const double distance = placed.placement.distanceTo(point);
        if (distance <= kSmallestExtent)
            return std::nullopt;
        return OdGeScale3d(distance, working.sy, working.sz);
    }
    const CLuDatabase* database = placed.document->GetDatabase();
    // Measured along the user's axes, so that in a turned user system the corner still gives width
    // and height as the user sees them.
    const OdGeVector3d offset = (point - placed.placement).transformBy(database->GetWorldToUser());
    if (std::abs(offset.x) <= kSmallestExtent || std::abs(offset.y) <= kSmallestExtent)
        return std::nullopt;
    // Z follows X, and signs are kept: an offset of (-2, 3) gives (-2, 3, -2), which mirrors the
    // block. The limit above is therefore tested on absolute values.
    return OdGeScale3d(offset.x, offset.y, offset.x);
}

// Asks until it has a number, a usable point, Enter or a keyword, and writes the outcome to the
// reference. A number in the non-uniform case sets X and Z only; Y is left to the caller.
ScaleAnswer askScale(Placed& placed, bool uniform, OdGeScale3d& working)
{
    CLuUserIO& io = placed.io;
    const auto scaling =
        previewAbout<CLuElasticQInsertScaleTracker>(placed, placed.reference->rotation(), placed.unitFactor);
    const auto uniformScaling =
        previewAbout<CLuElasticQInsertScaleUniformTracker>(placed, placed.reference->rotation(), placed.unitFactor);
    // The list holds plain pointers, so both previews must live until the last request is over.
    // The cast gives the two branches a common type.
    CLuUserIO::Trackers trackers{uniform ? static_cast<CLuTracker*>(uniformScaling.get()) : scaling.get()};

    const char* comment = "[GROUP BLOCKREF] Command Option: Upper- and Lowercase letters are relevant.";
    CLuKeywordArray keywords;
    CLuString prompt;
    if (uniform) {
        io.SetKeywords(CLuUserIO::kArbitraryInput, keywords);
        prompt = io.FormatPromptWithDefault(tr("Specify scale"), "1");
    } else {
        keywords.push_back("_Corner", CLuInsertCommands::tr("Corner", comment));
        keywords.push_back("_SCALE", CLuInsertCommands::tr("uniform Scale", comment));
        io.SetKeywords(CLuUserIO::kArbitraryInput, keywords);
        prompt = io.FormatPromptWithDefault(tr("Specify X scale or specify opposite corner"), "1");
        // Added after the prompt was composed, so the keyword is accepted without being shown.
        keywords.push_back("_XYZ", CLuInsertCommands::tr("XYZ", comment));
    }

    ScaleAnswer answer;
    for (;;) {
        OdGePoint3d point;
        io.SetKeywords(CLuUserIO::kArbitraryInput, keywords);
        const int result = io.GetPoint(prompt, nullptr, nullptr, &point, nullptr, {}, false, &trackers);
        const CLuString typed = io.GetTypedText();
        std::optional<OdGePoint3d> corner;
        if ((result == LuResult::kNormal || result == LuResult::kKeyword) && !typed.isEmpty() &&
            !isScaleOption(typed)) {
            // A number is a scale even where the request saw a point in it.
            double value = 0;
            OdGePoint3d typedPoint;
            // Tried before any reading as a point. Typing 2.5 sets X and Z to 2.5, and a zero is
            // refused because it would flatten the block.
            if (io.GetUnitsFormatter()->ParseDistance(value, typed, true, false) == LuResult::kNormal) {
                if (value == 0) {
                    io.PrintMessage(tr("Value must be nonzero."));
                    continue;
                }
                working.sx = working.sz = value;
                break;
            }
            if (result == LuResult::kNormal) {
                corner = point;
            } else if (io.GetUnitsFormatter()->ParsePoint(typedPoint, typed) == LuResult::kNormal) {
                // Typed coordinates are taken as the user's own, while the placement point they
                // are compared with is in world coordinates.
                corner = placed.document->GetDatabase()->GetUserToWorld() * typedPoint;
            } else {
                io.PrintMessage(tr("2D corner point, scale or option keyword required."));
                continue;
            }
        } else if (result == LuResult::kKeyword && typed.isEmpty()) {
            // Enter without text takes the 1 that the prompt offers.
            working.sx = working.sz = 1;
            break;
        } else if (result == LuResult::kKeyword) {
            // The working scale is untouched here, so the write below repeats the scale the
            // reference already had.
            answer.kind = ScaleAnswer::Option;
            break;
        } else if (result == LuResult::kNormal) {
            corner = point;
        } else {
            // Leaves before the write, so the reference keeps its scale and position.
            return {ScaleAnswer::Ended, result};
        }

        const std::optional<OdGeScale3d> byPoint = scaleByPoint(placed, *corner, uniform, working);
        if (!byPoint) {
            io.PrintMessage(tr("Value must be nonzero."));
            continue;
        }
        working = *byPoint;
        answer.corner = !uniform;
        break;
    }
    if (uniform)
        working.sy = working.sz = working.sx;
    placed.write(working);
    return answer;
}

/// The rotation, with the block turning about the placement point in the preview.
int askRotation(Placed& placed)
{
    const OdGePlane plane = placed.document->GetInputContext()->GetInputPointManager()->GetWorkingPlane();
    const double zeroRotation = CLuElasticQInsertTracker::AngleToRotation(plane, 0);
    OdDbObjectId block = placed.blockId();
    // This tracker gets no unit factor of its own, unlike the scale previews, so it is multiplied
    // into the scale here.
    CLuElasticQInsertAngleTracker turning(placed.document, block, placed.reference->scaleFactors() * placed.unitFactor,
                                          placed.placement - placed.baseVector);
    turning.OverrideInsertionPoint(placed.baseVector, 0);
    double rotation = zeroRotation;
    if (LuInsertPlacement::askRotation(placed.io, tr("Specify angle"), zeroRotation, &placed.placement, &turning,
                                       rotation) == LuResult::kCancel)
        return LuResult::kCancel;
    placed.reference->setRotation(rotation);
    // The scale stays the same; the call is there to move the position, since turning the block
    // would otherwise carry its base vector off the placement point.
    placed.write(placed.reference->scaleFactors());
    return LuResult::kNormal;
}

int askCorner(Placed& placed, OdGeScale3d& working)
{
    CLuUserIO& io = placed.io;
    OdDbObjectId block = placed.blockId();
    CLuElasticQInsertScaleTracker preview(placed.document, block, placed.placement - placed.baseVector,
                                          placed.reference->rotation(), placed.unitFactor);
    preview.OverrideInsertionPoint(placed.baseVector, 0);
    CLuUserIO::Trackers trackers{&preview};
    for (;;) {
        OdGePoint3d corner;
        if (io.GetPoint(tr("Specify opposite corner"), nullptr, nullptr, &corner, nullptr, {}, false, &trackers) ==
            LuResult::kCancel)
            return LuResult::kCancel;
        const OdGeVector3d extent = corner - placed.placement;
        if (extent.x == 0 || extent.y == 0) {
            io.PrintMessage(tr("Value must be nonzero."));
            continue;
        }
        working = OdGeScale3d(extent.x, extent.y, extent.x);
        placed.write(working);
        return LuResult::kNormal;
    }
}

// Each factor is the default for the next: 2, then 3, then Enter gives (2, 3, 3). The reference is
// written only when all three are known, so a cancel halfway leaves it as it was.
int askEachAxis(Placed& placed, OdGeScale3d& working)
{
    CLuUserIO& io = placed.io;
    const auto x = askFactor(io, io.FormatPromptWithDefault(tr("Specify X-axis scale"), "1"), 1);
    if (!x)
        return LuResult::kCancel;
    io.SetEnterHint(tr("Enter to use X scale factor"));
    const auto y = askFactor(io, io.FormatPrompt(tr("Specify Y-axis scale")), *x);
    if (!y)
        return LuResult::kCancel;
    io.SetEnterHint(tr("Enter to use Y scale factor"));
    const auto z = askFactor(io, io.FormatPrompt(tr("Specify Z-axis scale")), *y);
    if (!z)
        return LuResult::kCancel;
    working = OdGeScale3d(*x, *y, *z);
    placed.write(working);
    return LuResult::kNormal;
}

// For display in a prompt only: a third appears as 0.33333333, while the default handed to
// askFactor() keeps its full precision.
CLuString textOf(double value)
{
    return QString::number(value, 'g', 8);
}

} // namespace

int CLuInsertCommands::SetBlockReferenceParam(CLuDocument* document, OdSmartPtr<OdDbBlockReference> reference,
                                              CLuUserIO* userIO, OdGePoint3d& insertionPoint, bool askRotation,
                                              bool uniformScale, const OdGeVector3d& baseVector, bool scaleGiven,
                                              double unitFactor)
{
    OdGeScale3d working = reference->scaleFactors();
    // Worked out from the scale and rotation the reference has on entry, so it must come before
    // any question changes them. From then on this point stays fixed.
    const OdGePoint3d placement =
        insertionPoint +
        LuInsertPlacement::placedOffset(reference->normal(), reference->rotation(), working * unitFactor, baseVector);
    Placed placed{document, reference, *userIO, placement, baseVector, unitFactor};

    ScaleAnswer answer;
    if (!scaleGiven)
        answer = askScale(placed, uniformScale, working);
    if (answer.kind == ScaleAnswer::Ended)
        return answer.result;
    userIO->SetInputFlags(0);

    int result = LuResult::kNormal;
    if (answer.kind == ScaleAnswer::Option) {
        // Still the answer to the scale question; it has to be read before another request
        // replaces it.
        const CLuString typed = userIO->GetTypedText();
        if (typed.compare("_CORNER", Qt::CaseInsensitive) == 0)
            result = askCorner(placed, working);
        else if (isScaleOption(typed))
            result = askEachAxis(placed, working);
        else
            return LuResult::kNormal;
    } else if (!answer.corner && !scaleGiven && !uniformScale) {
        // Reached after a number or Enter when the axes may differ. After a 2, Enter gives (2, 2,
        // 2) and a 3 gives (2, 3, 2).
        const auto y =
            askFactor(*userIO, userIO->FormatPromptWithDefault(tr("Specify Y-scale"), textOf(working.sx)), working.sx);
        if (!y)
            return LuResult::kCancel;
        working.sy = *y;
        placed.write(working);
    }
    if (result != LuResult::kNormal)
        return result;
    // The parameter hides the function of the same name, hence the leading colons.
    return askRotation ? ::askRotation(placed) : LuResult::kNormal;
}

int CLuInsertCommands::SetScalingFactors(CLuDatabase*, OdSmartPtr<OdDbBlockReference> reference, CLuUserIO* userIO,
                                         OdGePoint3d&, _SetMode mode, bool preview)
{
    static constexpr const char* kAxes[] = {"XYZ", "X", "Y", "Z"};
    // The mode serves as an index into the names above and, less kSetX, as the axis number, so the
    // enumerators must keep the order XYZ, X, Y, Z. Any other value changes nothing.
    if (mode < kSetXYZ || mode > kSetZ)
        return LuResult::kNormal;
    userIO->SetKeywords(0, {});
    const char* message = mode == kSetXYZ ? (preview ? "Specify %1-axes preview scale" : "Specify %1-axes scale")
                                          : (preview ? "Specify %1-axis preview scale" : "Specify %1-axis scale");
    const CLuString prompt = userIO->FormatPromptWithDefault(tr(message).arg(kAxes[mode]), "1");
    const auto factor = askFactor(*userIO, prompt, 1);
    if (!factor)
        return LuResult::kCancel;
    OdGeScale3d scale = reference->scaleFactors();
    for (int axis = 0; axis < 3; ++axis) {
        // For kSetY only index 1 matches: a factor of 3 turns (1, 1, 1) into (1, 3, 1).
        if (mode == kSetXYZ || axis == mode - kSetX)
            scale[axis] = *factor;
    }
    // Only the scale changes; place() works out the position later. Preview affects just the
    // wording here, while scaleOption() uses it to decide whether the final scale is still to be
    // asked.
    reference->setScaleFactors(scale);
    return LuResult::kNormal;
}
