/*
 * Formats and parses lengths, angles, directions, points and colours, leaving the notation itself
 * to OdUnitsFormatter and OdUnitsParser. A setting given as kDrawingSetting is looked up in the
 * database at each call, so a changed variable takes effect at once. Directions build on angles:
 * FormatOrientation converts to the drawing's base and sense before it calls FormatAngle, and
 * ParseOrientation converts back after ParseSignedAngle. ParsePoint in turn reads polar directions
 * through ParseOrientation.
 */
#include "kernel/units/LuUnitsFormatter.h"

#include "sdk/database/values/OdCmColor.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbUcs.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/values/OdUnitsParser.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/geometry/OdGeConstants.h"

#include <limits>
#include <optional>

namespace {

constexpr int kDrawingSetting = CLuUnitsFormatter::kDrawingSetting;

template <class T>
T setting(const OdDbDatabase* database, OdVariable<T> variable)
{
    return database ? database->get(variable) : std::get<T>(odVariables()[variable.index].defaultValue());
}

// Only kDrawingSetting is replaced by the variable; any other number, valid or not, reaches the
// formatter as given.
int chosen(int given, const OdDbDatabase* database, OdVariable<int> variable)
{
    return given == kDrawingSetting ? setting(database, variable) : given;
}

// Writes the result only when there is an outcome, which is how callers keep their old value on an
// error.
template <class T, class Outcome>
int deliver(T& result, const std::optional<Outcome>& outcome)
{
    if (!outcome)
        return LuResult::kError;
    result = *outcome;
    return LuResult::kNormal;
}

/// 1 when the drawing's angles run counter-clockwise, else -1.
double sense(const OdDbDatabase* database)
{
    return setting(database, OdVar::ANGDIR) ? -1 : 1;
}

// The system is rebuilt from its three variables at each conversion, so nothing here goes stale
// when the user changes it.
OdDbUcs userSystem(const OdDbDatabase* database)
{
    return {setting(database, OdVar::UCSORG), setting(database, OdVar::UCSXDIR), setting(database, OdVar::UCSYDIR)};
}

std::optional<OdString> coordinatesText(const OdDbDatabase* database, std::initializer_list<double> coordinates,
                                        bool spaced, int units, int precision, QChar separator)
{
    QStringList parts;
    for (const double coordinate : coordinates) {
        // One infinite or NaN coordinate voids the whole point, so no partial text is produced.
        if (!std::isfinite(coordinate))
            return std::nullopt;
        // Spaced output forces the UNITMODE flag on, because a blank inside a coordinate could not
        // be told from the blank between two of them.
        parts << OdUnitsFormatter::formatL(coordinate, chosen(units, database, OdVar::LUNITS),
                                           chosen(precision, database, OdVar::LUPREC), setting(database, OdVar::DIMZIN),
                                           spaced || setting(database, OdVar::UNITMODE));
    }
    return u'(' + parts.join(spaced ? QChar(u' ') : separator) + u')';
}

/// Exact along the axes, where cosine and sine leave a residue that would show in the drawing.
OdGeVector2d unitVectorAt(double angle)
{
    // The computed cosine of 90 degrees is about 6e-17 rather than 0; components this small are
    // taken as zero.
    constexpr double kResidue = 1e-15;
    const auto cleaned = [](double component) { return std::abs(component) < kResidue ? 0 : component; };
    return {cleaned(std::cos(angle)), cleaned(std::sin(angle))};
}

/// "distance<angle" or "distance<angle<elevation".
std::optional<OdGePoint3d> polarPoint(const CLuUnitsFormatter& formatter, const QString& text, bool& isSpherical)
{
    const int mark = text.indexOf(u'<');
    int angleStart = mark + 1;
    // A run of marks belongs to the angle, so "10<<45" has no elevation. The run stays in the text
    // passed on, since ParseOrientation counts it.
    while (angleStart < text.size() && text[angleStart] == u'<')
        ++angleStart;
    const int elevationMark = text.indexOf(u'<', angleStart);
    isSpherical = elevationMark >= 0;

    const auto distance = OdUnitsParser::length(text.left(mark));
    double direction = 0;
    double elevation = 0;
    if (!distance ||
        formatter.ParseOrientation(direction, text.mid(mark, isSpherical ? elevationMark - mark : -1)) !=
            LuResult::kNormal ||
        (isSpherical && formatter.ParseSignedAngle(elevation, text.mid(elevationMark + 1)) != LuResult::kNormal))
        return std::nullopt;

    // With elevation e, the distance shrinks to distance * cos(e) in the plane and rises by
    // distance * sin(e). In plain degrees, "5<90<30" gives about (0, 4.33, 2.5).
    const OdGeVector2d along = unitVectorAt(direction);
    const OdGeVector2d rise = unitVectorAt(elevation);
    return OdGePoint3d(*distance * rise.x * along.x, *distance * rise.x * along.y, *distance * rise.y);
}

std::optional<OdGePoint3d> planePoint(const QString& xText, const QString& yText)
{
    const auto x = OdUnitsParser::length(xText);
    const auto y = OdUnitsParser::length(yText);
    return x && y ? std::optional(OdGePoint3d(*x, *y, 0)) : std::nullopt;
}

} // namespace

int CLuUnitsFormatter::FormatInteger(CLuString& result, int value) const
{
    result = QString::number(value);
    return LuResult::kNormal;
}

int CLuUnitsFormatter::FormatDistance(CLuString& result, int units, int precision, int zeroSuppression,
                                      double value) const
{
    if (!std::isfinite(value))
        return LuResult::kError;
    result = OdUnitsFormatter::formatL(
        value, chosen(units, m_database, OdVar::LUNITS), chosen(precision, m_database, OdVar::LUPREC),
        chosen(zeroSuppression, m_database, OdVar::DIMZIN), setting(m_database, OdVar::UNITMODE));
    return LuResult::kNormal;
}

int CLuUnitsFormatter::FormatAngle(CLuString& result, int units, int precision, int zeroSuppression, bool total,
                                   double value) const
{
    if (!std::isfinite(value))
        return LuResult::kError;
    const auto text = [&](double angle) {
        return OdUnitsFormatter::formatA(
            angle, chosen(units, m_database, OdVar::AUNITS), chosen(precision, m_database, OdVar::AUPREC),
            chosen(zeroSuppression, m_database, OdVar::DIMZIN), setting(m_database, OdVar::UNITMODE));
    };
    result = text(total ? value : OdGe::normalizeAngle(value));
    // An angle just under a full turn can round up to one: 359.9 degrees at precision 0 would read
    // 360. Comparing the texts catches this at any precision and unit, and zero is shown instead.
    if (!total && result == text(kTwoPi))
        result = text(0);
    return LuResult::kNormal;
}

int CLuUnitsFormatter::FormatOrientation(CLuString& result, int units, int precision, int zeroSuppression,
                                         double value) const
{
    // Surveyor's bearings name compass directions, so base and sense do not apply to them.
    // Otherwise, with a base of 90 degrees and clockwise angles, the x axis is shown as -(0 - 90)
    // = 90.
    if (chosen(units, m_database, OdVar::AUNITS) != OdUnitsFormatter::kSurveyors)
        value = sense(m_database) * (value - setting(m_database, OdVar::ANGBASE));
    return FormatAngle(result, units, precision, zeroSuppression, false, value);
}

int CLuUnitsFormatter::FormatPoint(CLuString& result, const OdGePoint3d& point, bool spaced, int units, int precision,
                                   QChar separator) const
{
    return deliver(result,
                   coordinatesText(m_database, {point.x, point.y, point.z}, spaced, units, precision, separator));
}

int CLuUnitsFormatter::FormatPoint2d(CLuString& result, const OdGePoint2d& point, bool spaced, int units, int precision,
                                     QChar separator) const
{
    return deliver(result, coordinatesText(m_database, {point.x, point.y}, spaced, units, precision, separator));
}

// The result code is dropped here and in the two functions below, so a value that is not finite
// gives an empty text.
CLuString CLuUnitsFormatter::distanceText(double value) const
{
    CLuString text;
    FormatDistance(text, kDrawingSetting, kDrawingSetting, kDrawingSetting, value);
    return text;
}

CLuString CLuUnitsFormatter::angleText(double value) const
{
    CLuString text;
    FormatAngle(text, kDrawingSetting, kDrawingSetting, kDrawingSetting, true, value);
    return text;
}

CLuString CLuUnitsFormatter::orientationText(double value) const
{
    CLuString text;
    FormatOrientation(text, kDrawingSetting, kDrawingSetting, kDrawingSetting, value);
    return text;
}

int CLuUnitsFormatter::ParseInteger(int& value, const CLuString& text) const
{
    // A number written with decimals is no integer, even when they are zeros.
    const auto number = text.contains(u'.') ? std::nullopt : OdUnitsParser::length(text, {.feetAndInches = false});
    // The range is checked while the number is still a double, because converting one that does
    // not fit into an int is undefined behaviour.
    if (!number || *number != std::trunc(*number) || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return LuResult::kError;
    value = static_cast<int>(*number);
    return LuResult::kNormal;
}

int CLuUnitsFormatter::ParseColor(OdCmColor& color, const CLuString& text) const
{
    static constexpr const char* kNames[] = {"byblock", "red", "yellow", "green", "cyan", "blue", "magenta", "white"};

    const QString typed = text.trimmed().toLower();
    if (typed == "bylayer") {
        color = OdCmColor(OdCmEntityColor::kByLayer);
        return LuResult::kNormal;
    }
    // The position in the table is the colour index, so the order of the names matters.
    for (int index = 0; index < std::ssize(kNames); ++index)
        if (typed == kNames[index]) {
            color = OdCmColor::fromIndex(index);
            return LuResult::kNormal;
        }
    const QStringList parts = typed.split(u',');
    std::vector<int> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        // The limits hold for an index and for colour components alike. An empty part fails the
        // conversion, which refuses empty text and "1,,2".
        if (!ok || number < 0 || number > 255)
            return LuResult::kError;
        numbers.push_back(number);
    }
    if (numbers.size() == 3) {
        color = OdCmColor(std::uint8_t(numbers[0]), std::uint8_t(numbers[1]), std::uint8_t(numbers[2]));
        return LuResult::kNormal;
    }
    // A lone 0 is refused although it is a valid component; index 0 is ByBlock, which must be
    // typed by name.
    if (numbers.size() != 1 || numbers[0] < 1)
        return LuResult::kError;
    color = OdCmColor::fromIndex(numbers[0]);
    return LuResult::kNormal;
}

int CLuUnitsFormatter::ParseDistance(double& value, const CLuString& text, bool plainNumber, bool arithmetic) const
{
    return deliver(value, OdUnitsParser::length(text, {.feetAndInches = !plainNumber, .arithmetic = arithmetic}));
}

int CLuUnitsFormatter::ParseSignedAngle(double& value, const CLuString& text, int units) const
{
    return deliver(value, OdUnitsParser::angle(text, chosen(units, m_database, OdVar::AUNITS)));
}

int CLuUnitsFormatter::ParseAngle(double& value, const CLuString& text, int units, bool total) const
{
    const int result = ParseSignedAngle(value, text, units);
    // Normalising would turn a full turn into 0, so a total angle of exactly that size is spared.
    // Others wrap: -90 degrees becomes 270.
    if (result == LuResult::kNormal && !(total && value == kTwoPi))
        value = OdGe::normalizeAngle(value);
    return result;
}

int CLuUnitsFormatter::ParseOrientation(double& value, const CLuString& text, int units) const
{
    constexpr int kPlainDegrees = 2;
    constexpr int kPlainUnits = 3;

    OdString angle = text.trimmed();
    const int length = angle.size();
    // The length is taken beforehand because trimLeft shortens the text in place; the difference
    // is the number of marks, 2 for "<<45", and the parser below reads the text without them.
    const int marks = length - angle.trimLeft(QStringLiteral("<")).size();
    if (marks > kPlainUnits)
        return LuResult::kError;

    // Two marks force degrees; none, one or three leave the units as given.
    const int result = ParseSignedAngle(value, angle, marks == kPlainDegrees ? OdUnitsFormatter::kDegrees : units);
    if (result != LuResult::kNormal)
        return result;
    // This inverts FormatOrientation: with a base of 90 degrees and clockwise angles, a typed 30
    // becomes 90 - 30 = 60.
    if (marks < kPlainDegrees && !OdUnitsParser::bearing(angle))
        value = setting(m_database, OdVar::ANGBASE) + sense(m_database) * value;
    value = OdGe::normalizeAngle(value);
    return result;
}

int CLuUnitsFormatter::ParsePoint(OdGePoint3d& point, const CLuString& text, bool* hasZ) const
{
    const QStringList parts = text.split(u',');
    const bool isPolar = parts.first().contains(u'<');
    bool isSpherical = false;
    // Without a comma there is no second part, and value(1) then yields an empty text where
    // indexing would be out of range.
    auto read = isPolar ? polarPoint(*this, parts[0], isSpherical) : planePoint(parts[0], parts.value(1));

    // Counts the parts left over for z: one for "1,2,3" and for "5<90,3". A spherical point may
    // have none, as its elevation already sets z.
    const int heights = parts.size() - (isPolar ? 1 : 2);
    // The test of read must come first, since ParseDistance writes into it. The height goes into
    // this local point, so a bad one leaves the caller's point and hasZ unchanged.
    if (!read || heights > (isSpherical ? 0 : 1) ||
        (heights == 1 && ParseDistance(read->z, parts.last()) != LuResult::kNormal))
        return LuResult::kError;
    if (hasZ)
        *hasZ = isSpherical || heights == 1;
    return deliver(point, read);
}

OdGePoint3d CLuUnitsFormatter::toUser(const OdGePoint3d& world) const
{
    // transformBy changes the point it is called on, hence the copy of the argument.
    return OdGePoint3d(world).transformBy(userSystem(m_database).toWorld().inverse());
}

OdGePoint3d CLuUnitsFormatter::toWorld(const OdGePoint3d& user) const
{
    return OdGePoint3d(user).transformBy(userSystem(m_database).toWorld());
}
