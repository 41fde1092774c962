/*
 * Turns result buffers, macros and typed text into answers, and answers into world points.
 * FromChain and FromMacro split their input into answers in order; ToPoint later reads the text of
 * one against the drawing's units, user coordinates, last point and elevation.
 */
#include "kernel/input/LuAnswer.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/values/OdResBuf.h"

namespace {

CLuAnswer answerOf(const OdResBuf& item)
{
    using Kind = CLuAnswer::Kind;
    const OdResBuf::Value& value = item.value();
    // Tested before the value, because a cancel is known by its code alone, whatever value the
    // item holds.
    if (item.restype() == LuResult::kCancel)
        return CLuAnswer::Cancel();
    if (const auto* text = std::get_if<OdString>(&value))
        return {.kind = Kind::Literal, .text = *text};
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return {.kind = Kind::Number, .number = static_cast<double>(*integer)};
    if (const auto* real = std::get_if<double>(&value))
        return {.kind = Kind::Number, .number = *real};
    if (const auto* point = std::get_if<OdGePoint3d>(&value))
        return {.kind = Kind::Point, .point = *point};
    if (const auto* entity = std::get_if<OdDbObjectId>(&value))
        return {.kind = Kind::Entity, .entity = *entity};
    throw OdError(eWrongValueType);
}

bool takePrefix(CLuString& text, QChar prefix)
{
    const bool present = text.startsWith(prefix);
    if (present)
        text.remove(0, 1);
    return present;
}

std::optional<OdGePoint3d> parsePoint(CLuString text, const CLuDatabase& database)
{
    // Prefixes are taken in a fixed order: "#" or "@", then "*". After "#" an "@" is not looked
    // for, so the point is absolute.
    const bool relative = !takePrefix(text, '#') && takePrefix(text, '@');
    const bool inWorld = takePrefix(text, '*');
    const OdGePoint3d last = database.get(OdVar::LASTPOINT);
    if (relative && text.isEmpty())
        return last;

    OdGePoint3d point;
    bool hasZ = false;
    if (database.GetUnitsFormatter()->ParsePoint(point, text, &hasZ) != LuResult::kNormal)
        return std::nullopt;
    const OdGeMatrix3d toWorld = inWorld ? OdGeMatrix3d::kIdentity : database.GetUserToWorld();
    // As a vector the offset is turned by the user axes but not shifted by their origin. With that
    // origin at (10,0,0), unturned axes and a last point of (5,5,0), "@1,0" gives (6,5,0).
    if (relative)
        return last + toWorld * point.asVector();
    if (!hasZ && !inWorld)
        point.z = database.get(OdVar::ELEVATION);
    return toWorld * point;
}

} // namespace

std::optional<OdGePoint3d> CLuAnswer::ToPoint(const CLuDatabase& database) const
{
    const std::optional<OdGePoint3d> given = IsPoint() ? point : parsePoint(text.trimmed(), database);
    // The limit holds for picked points as well as typed ones. A coordinate that is not a number
    // fails the comparison too.
    return given && given->asVector().length() < kLargestValue ? given : std::nullopt;
}

std::vector<CLuAnswer> CLuAnswer::FromChain(const OdResBuf* chain)
{
    std::vector<CLuAnswer> answers;
    for (const OdResBuf& item : OdResBufRange(chain)) {
        if (item.restype() == OdResBuf::kRtNone)
            break;
        answers.push_back(answerOf(item));
    }
    return answers;
}

std::vector<CLuAnswer> CLuAnswer::FromMacro(const CLuString& macro)
{
    const QLatin1String cancel("^C");

    std::vector<CLuAnswer> answers;
    CLuString word;
    for (int index = 0; index < macro.size(); ++index) {
        const QChar character = macro[index];
        // A cancel drops the unfinished word before it. The index moves one less than the length
        // of the mark, as the loop adds the last step.
        if (macro.midRef(index).startsWith(cancel)) {
            word.clear();
            answers.push_back(Cancel());
            index += cancel.size() - 1;
        } else if (character == ' ' || character == ';' || character == '\n') {
            // Each separator ends an answer, even an empty one: "L 0,0;;" gives "L", "0,0" and an
            // Enter.
            answers.push_back(Typed(std::exchange(word, {})));
        } else {
            word += character;
        }
    }
    // A last word without a separator still counts, but no Enter is added after it.
    if (!word.isEmpty())
        answers.push_back(Typed(word));
    return answers;
}
