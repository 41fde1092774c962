// The requests for numbers and points.

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/input/LuWaitingRequest.h"
#include "kernel/trackers/LuEdInputTracker.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/geometry/OdGeConstants.h"

namespace {

using Kind = CLuRequest::Kind;
using Reactor = CLuInputContextReactor;
using Verdict = CLuWaitingRequest::Verdict;

constexpr double kLargestValue = CLuAnswer::kLargestValue;

QString tr(const char* text)
{
    return CLuWaitingRequest::tr(text);
}

template <class T>
std::optional<T> optionalOf(const T* value)
{
    return value ? std::optional(*value) : std::nullopt;
}

/// The point that an answer gives, moved by a snap override.
std::optional<OdGePoint3d> pointOf(const CLuAnswer& answer, CLuDocument& document)
{
    // A click beyond every number is refused, as a typed point is.
    if (answer.kind == CLuAnswer::Kind::Click)
        return answer.point.isFinite() ? std::optional(answer.point) : std::nullopt;
    const auto point = answer.ToPoint(*document.GetDatabase());
    if (!point)
        return std::nullopt;
    CLuInputPointManager* points = document.GetInputContext()->GetInputPointManager();
    points->SetTypedPoint(*point);
    return points->GetInputPoint();
}

/// A bare distance leads from the base point towards the cursor.
std::optional<OdGePoint3d> pointAtDistance(const CLuAnswer& answer, CLuDocument& document)
{
    const CLuInputPointManager* points = document.GetInputContext()->GetInputPointManager();
    double distance = answer.number;
    const bool isDistance =
        answer.kind == CLuAnswer::Kind::Number ||
        document.GetUserIO()->GetUnitsFormatter()->ParseDistance(distance, answer.text) == LuResult::kNormal;
    if (!isDistance || !points->GetBasePoint() || !(std::abs(distance) < kLargestValue))
        return std::nullopt;

    const OdGePoint3d base = *points->GetBasePoint();
    const OdGeVector3d towards = points->HasCursorPoint() ? points->GetInputPoint() - base : OdGeVector3d();
    return base + distance * (towards.isZeroLength() ? points->GetWorkingPlane().xAxis() : towards.normal());
}

bool missedSnap(CLuDocument& document)
{
    CLuInputPointManager* points = document.GetInputContext()->GetInputPointManager();
    const bool missed = points->HasSnapOverride() && points->IsObjectSnapOn() && !points->GetOsnapPoint();
    if (missed)
        points->SetSnapOverride(std::nullopt);
    return missed;
}

Verdict noSnapFound()
{
    return {Verdict::Refused, tr("No such snap point was found there.")};
}

CLuString textOf(double value, Kind kind, const CLuUnitsFormatter& formatter)
{
    switch (kind) {
    case Kind::Integer:
        return QString::number(value, 'f', 0);
    case Kind::Angle:
        return formatter.angleText(value);
    case Kind::Orientation:
        return formatter.orientationText(value);
    case Kind::Distance:
        return formatter.distanceText(value);
    default:
        return QString::number(value, 'g', 8);
    }
}

std::optional<double> parseMeasure(const CLuAnswer& answer, Kind kind, const CLuUnitsFormatter& formatter)
{
    if (answer.kind == CLuAnswer::Kind::Number) {
        const bool fits = kind != Kind::Integer || answer.number == std::trunc(answer.number);
        return fits ? std::optional(answer.number) : std::nullopt;
    }

    double value = 0;
    int integer = 0;
    int result = LuResult::kError;
    switch (kind) {
    case Kind::Integer:
        result = formatter.ParseInteger(integer, answer.text);
        value = integer;
        break;
    case Kind::Angle:
        result = formatter.ParseAngle(value, answer.text, CLuUnitsFormatter::kDrawingSetting, true);
        break;
    case Kind::Orientation:
        result = formatter.ParseOrientation(value, answer.text);
        break;
    default:
        result = formatter.ParseDistance(value, answer.text, kind == Kind::Real);
    }
    return result == LuResult::kNormal && std::abs(value) < kLargestValue ? std::optional(value) : std::nullopt;
}

CLuString whatIsRequired(const CLuRequest& request)
{
    const auto required = [&](const char* alone, const char* withKeywords) {
        return tr(request.keywords.empty() ? alone : withKeywords);
    };
    switch (request.kind) {
    case Kind::Integer:
        return required("Requires an integer.", "Requires an integer or an option keyword.");
    case Kind::Real:
        return required("Requires a number.", "Requires a number or an option keyword.");
    case Kind::Distance:
        return required("Requires a distance or a point.", "Requires a distance, a point or an option keyword.");
    case Kind::Angle:
    case Kind::Orientation:
        return required("Requires an angle or a point.", "Requires an angle, a point or an option keyword.");
    default:
        return required("Requires a point, such as 3,4 or @5<30.", "Requires a point or an option keyword.");
    }
}

Verdict checkLimits(double value, const CLuWaitingRequest& request, const CLuUserIO::CLuRange<double>* range,
                    const CLuUnitsFormatter& formatter)
{
    const bool noZero = request.HasFlag(CLuUserIO::kNoZero);
    const bool noNegative = request.HasFlag(CLuUserIO::kNoNegative);
    if ((noZero && value == 0) || (noNegative && value < 0)) {
        return {Verdict::Refused, noZero && noNegative ? tr("The value must be greater than zero.")
                                  : noZero             ? tr("The value must not be zero.")
                                                       : tr("The value must not be negative.")};
    }
    if (!range || (value >= range->min && value <= range->max))
        return {};

    const Kind kind = request.Get().kind;
    const auto text = [&](double limit) { return textOf(limit, kind, formatter); };
    if (range->max >= kLargestValue)
        return {Verdict::Refused, tr("The value must be at least %1.").arg(text(range->min))};
    if (range->min <= -kLargestValue)
        return {Verdict::Refused, tr("The value must be at most %1.").arg(text(range->max))};
    const QString pattern = kind == Kind::Integer ? tr("Requires an integer between %1 and %2.")
                                                  : tr("Requires a value between %1 and %2.");
    return {Verdict::Refused, pattern.arg(text(range->min), text(range->max))};
}

double measureBetween(const OdGePoint3d& from, const OdGePoint3d& to, Kind kind, CLuDocument& document)
{
    if (kind == Kind::Distance)
        return from.distanceTo(to);
    const OdGePlane plane = document.GetInputContext()->GetInputPointManager()->GetWorkingPlane();
    const OdGeVector3d step = to - from;
    const double direction = std::atan2(step.dotProduct(plane.yAxis()), step.dotProduct(plane.xAxis()));
    return OdGe::normalizeAngle(kind == Kind::Angle ? direction - document.GetDatabase()->get(OdVar::ANGBASE)
                                                    : direction);
}

void notifyBegin(CLuWaitingRequest& request, CLuUserIO* io, const double* defaultValue)
{
    const int defaultInteger =
        defaultValue && request.Get().kind == Kind::Integer ? static_cast<int>(*defaultValue) : 0;
    switch (request.Get().kind) {
    case Kind::Integer:
        return request.Notify(&Reactor::BeginGetInteger, defaultValue ? &defaultInteger : nullptr, io);
    case Kind::Real:
        return request.Notify(&Reactor::BeginGetReal, defaultValue, io);
    case Kind::Distance:
        return request.Notify(&Reactor::BeginGetDistance, io);
    case Kind::Angle:
        return request.Notify(&Reactor::BeginGetAngle, io);
    default:
        return request.Notify(&Reactor::BeginGetOrientation, io);
    }
}

void notifyEnd(CLuWaitingRequest& request, CLuUserIO* io, int outcome, double value)
{
    switch (request.Get().kind) {
    case Kind::Integer:
        return request.Notify(&Reactor::EndGetInteger, outcome, io, static_cast<int>(value));
    case Kind::Real:
        return request.Notify(&Reactor::EndGetReal, outcome, io, value);
    case Kind::Distance:
        return request.Notify(&Reactor::EndGetDistance, outcome, io, value);
    case Kind::Angle:
        return request.Notify(&Reactor::EndGetAngle, outcome, io, value);
    default:
        return request.Notify(&Reactor::EndGetOrientation, outcome, io, value);
    }
}

CLuRequest pickable(Kind kind, const CLuString& prompt, const OdGePoint3d* basePoint, CLuEdInputTracker* preview,
                    const CLuString& defaultKeyword, bool rubberBand, CLuUserIO::Trackers* trackers,
                    const OdGePlane* plane)
{
    return {.kind = kind,
            .prompt = prompt,
            .defaultKeyword = defaultKeyword,
            .basePoint = optionalOf(basePoint),
            .rubberBand = rubberBand && basePoint,
            .plane = optionalOf(plane),
            .preview = preview,
            .trackers = trackers};
}

} // namespace

int CLuUserIO::GetLocation(CLuRequest wanted, const OdGePoint3d* defaultValue, OdGePoint3d* result)
{
    CLuDatabase* database = m_document->GetDatabase();
    CLuString defaultText;
    if (defaultValue)
        GetUnitsFormatter()->FormatPoint(defaultText, database->GetWorldToUser() * *defaultValue);
    const bool corner = wanted.kind == Kind::Corner;
    CLuWaitingRequest request(*this, std::move(wanted), defaultText);
    request.Notify(corner ? &Reactor::BeginGetCorner : &Reactor::BeginGetPoint, this);

    OdGePoint3d value;
    int outcome = request.Ask(defaultValue, [&](const CLuAnswer& answer) -> Verdict {
        auto point = pointOf(answer, *m_document);
        if (point && missedSnap(*m_document))
            return noSnapFound();
        if (!point && !request.HasFlag(kArbitraryInput))
            point = pointAtDistance(answer, *m_document);
        if (!point)
            return {Verdict::Unreadable, whatIsRequired(request.Get())};
        value = *point;
        return {};
    });
    if (outcome == LuResult::kNone) {
        value = *defaultValue;
        outcome = LuResult::kNormal;
    } else if (outcome == LuResult::kNormal) {
        database->set(OdVar::LASTPOINT, value);
    }
    if (outcome == LuResult::kNormal) {
        *result = value;
        if (CLuEdInputTracker* preview = request.Get().preview)
            preview->setValueFinal(value);
    }
    request.Notify(corner ? &Reactor::EndGetCorner : &Reactor::EndGetPoint, outcome, this, value);
    return outcome;
}

int CLuUserIO::GetMeasure(CLuRequest wanted, const double* defaultValue, double* result, const CLuRange<double>* range)
{
    const CLuUnitsFormatter& formatter = *GetUnitsFormatter();
    const Kind kind = wanted.kind;
    CLuWaitingRequest request(*this, std::move(wanted),
                              defaultValue ? textOf(*defaultValue, kind, formatter) : CLuString());
    notifyBegin(request, this, defaultValue);

    double value = 0;
    const auto readPoints = [&](const OdGePoint3d& point) -> Verdict {
        const CLuRequest& asked = request.Get();
        OdGePoint3d to = point;
        if (!asked.basePoint) {
            m_document->GetDatabase()->set(OdVar::LASTPOINT, point);
            SetInputFlags(kNoEmpty);
            if (GetPoint(tr("Specify second point"), nullptr, &point, &to, nullptr, {}, true, asked.trackers,
                         asked.plane ? &*asked.plane : nullptr) != LuResult::kNormal)
                return {Verdict::Cancelled};
        } else if (asked.preview) {
            asked.preview->setValueFinal(to);
        }
        value = measureBetween(asked.basePoint.value_or(point), to, kind, *m_document);
        return checkLimits(value, request, range, formatter);
    };
    int outcome = request.Ask(defaultValue, [&](const CLuAnswer& answer) -> Verdict {
        if (const auto typed = parseMeasure(answer, kind, formatter)) {
            value = *typed;
            return checkLimits(value, request, range, formatter);
        }
        const auto point = request.Get().WantsPoint() ? pointOf(answer, *m_document) : std::nullopt;
        if (!point)
            return {Verdict::Unreadable, whatIsRequired(request.Get())};
        return missedSnap(*m_document) ? noSnapFound() : readPoints(*point);
    });
    if (outcome == LuResult::kNone) {
        value = *defaultValue;
        outcome = LuResult::kNormal;
    }
    if (outcome == LuResult::kNormal)
        *result = value;
    notifyEnd(request, this, outcome, outcome == LuResult::kNormal ? value : 0);
    return outcome;
}

int CLuUserIO::GetInt(const CLuString& prompt, const int* defaultValue, int* result, const CLuRange<int>* range,
                      CLuEdInputTracker* preview, const CLuString& defaultKeyword, Trackers* trackers)
{
    const CLuRange<int> limits = range ? *range : CLuRange<int>();
    const CLuRange<double> realLimits{static_cast<double>(limits.min), static_cast<double>(limits.max)};
    const double realDefault = defaultValue ? *defaultValue : 0;
    double value = 0;
    const int outcome =
        GetMeasure(pickable(Kind::Integer, prompt, nullptr, preview, defaultKeyword, false, trackers, nullptr),
                   defaultValue ? &realDefault : nullptr, &value, &realLimits);
    if (outcome == LuResult::kNormal)
        *result = static_cast<int>(value);
    return outcome;
}

int CLuUserIO::GetDouble(const CLuString& prompt, const double* defaultValue, double* result,
                         const CLuRange<double>* range, CLuEdInputTracker* preview, const CLuString& defaultKeyword,
                         Trackers* trackers)
{
    return GetMeasure(pickable(Kind::Real, prompt, nullptr, preview, defaultKeyword, false, trackers, nullptr),
                      defaultValue, result, range);
}

int CLuUserIO::GetPoint(const CLuString& prompt, const OdGePoint3d* defaultValue, const OdGePoint3d* basePoint,
                        OdGePoint3d* result, CLuEdInputTracker* preview, const CLuString& defaultKeyword,
                        bool rubberBand, Trackers* trackers, const OdGePlane* plane)
{
    return GetLocation(pickable(Kind::Point, prompt, basePoint, preview, defaultKeyword, rubberBand, trackers, plane),
                       defaultValue, result);
}

int CLuUserIO::GetCorner(const CLuString& prompt, const OdGePoint3d* defaultValue, const OdGePoint3d* basePoint,
                         OdGePoint3d* result, CLuEdInputTracker* preview, const CLuString& defaultKeyword,
                         Trackers* trackers, const OdGePlane* plane)
{
    return GetLocation(pickable(Kind::Corner, prompt, basePoint, preview, defaultKeyword, !preview, trackers, plane),
                       defaultValue, result);
}

int CLuUserIO::GetDist(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                       double* result, const CLuRange<double>* range, CLuEdInputTracker* preview,
                       const CLuString& defaultKeyword, bool rubberBand, Trackers* trackers, const OdGePlane* plane)
{
    return GetMeasure(pickable(Kind::Distance, prompt, basePoint, preview, defaultKeyword, rubberBand, trackers, plane),
                      defaultValue, result, range);
}

int CLuUserIO::GetAngle(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                        double* result, const CLuRange<double>* range, CLuEdInputTracker* preview,
                        const CLuString& defaultKeyword, bool rubberBand, Trackers* trackers, const OdGePlane* plane)
{
    return GetMeasure(pickable(Kind::Angle, prompt, basePoint, preview, defaultKeyword, rubberBand, trackers, plane),
                      defaultValue, result, range);
}

int CLuUserIO::GetOrient(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                         double* result, const CLuRange<double>* range, CLuEdInputTracker* preview,
                         const CLuString& defaultKeyword, bool rubberBand, Trackers* trackers, const OdGePlane* plane)
{
    return GetMeasure(
        pickable(Kind::Orientation, prompt, basePoint, preview, defaultKeyword, rubberBand, trackers, plane),
        defaultValue, result, range);
}
