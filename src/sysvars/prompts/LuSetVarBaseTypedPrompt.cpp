// Asking for a value by its type.

#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sysvars/LuSetVarBase.h"
#include "sysvars/LuVariableNames.h"
#include "sysvars/prompts/LuValuePrompt.h"
#include "sysvars/validators/LuVariableValidator.h"

using LuVariableNames::kNoName;

namespace {

using IntegerRange = CLuUserIO::CLuRange<int>;
using RealRange = CLuUserIO::CLuRange<double>;

constexpr IntegerRange kOffOrOn{0, 1};
constexpr char kKeywordNote[] = "Command Option: Upper- and Lowercase letters are relevant.";

QString tr(const char* text, const char* note = nullptr)
{
    return CLuSetVarBase::tr(text, note);
}

int inputFlagsFor(const CLuVariableValidator* rule)
{
    switch (rule ? rule->GetType() : CLuVariableValidator::kUnset) {
    case CLuVariableValidator::kPositive:
        return CLuUserIO::kNoNegative;
    case CLuVariableValidator::kPositiveNonZero:
        return CLuUserIO::kNoEmpty | CLuUserIO::kNoZero | CLuUserIO::kNoNegative;
    case CLuVariableValidator::kNonZero:
        return CLuUserIO::kNoZero;
    default:
        return 0;
    }
}

IntegerRange integerRangeFor(const CLuVariableValidator* rule, int type)
{
    if (rule && rule->GetRangeInt())
        return *rule->GetRangeInt();
    if (type == OdResBuf::kDxfInt8)
        return {INT8_MIN, INT8_MAX};
    if (type == OdResBuf::kRtInt16)
        return rule && rule->GetType() == CLuVariableValidator::kBool ? kOffOrOn : IntegerRange{INT16_MIN, INT16_MAX};
    return {};
}

RealRange realRangeFor(const CLuVariableValidator* rule)
{
    constexpr double kLargest = 1e100;
    return rule && rule->GetRangeDouble() ? *rule->GetRangeDouble() : RealRange{-kLargest, kLargest};
}

int askOnOrOff(CLuValuePrompt& prompt, int flags)
{
    const CLuString on = tr("ON", kKeywordNote);
    const CLuString off = tr("OFf", kKeywordNote);
    CLuKeywordArray keywords;
    keywords.push_back("_ON", on);
    keywords.push_back("_OFf", off);
    CLuUserIO& io = prompt.GetUserIO();
    io.SetKeywords(flags, keywords);

    const int current = prompt.GetCurrent().getBool();
    int answer = current;
    const int result = io.GetInt(prompt.Question(current ? on : off), &current, &answer, &kOffOrOn);
    if (result == LuResult::kCancel)
        return result;
    if (result == LuResult::kKeyword && !io.GetEnteredKeyword().isEmpty())
        answer = io.GetEnteredKeyword() == "_ON";
    prompt.GetAnswer().setBool(answer == 1);
    return LuResult::kNormal;
}

int askInteger(CLuValuePrompt& prompt)
{
    const IntegerRange range = integerRangeFor(prompt.GetRule(), prompt.GetCurrent().restype());
    const int result = prompt.AskInteger(&range);
    if (result == LuResult::kNormal && prompt.GetName() == "IMAGEFRAME") {
        prompt.GetAnswer().setInt32(std::max(prompt.GetAnswer().getInt32(), 0));
        GetLuSystemServices()->InvokeCommand(prompt.GetUserIO().GetDocument(),
                                             OdResBuf::newRb(OdResBuf::kRtString, "_REGEN"));
    }
    return result;
}

/// A viewport measures its grid and its snap in the user's coordinates.
OdGeMatrix3d toWorldFor(const CLuValuePrompt& prompt)
{
    const OdVariableInfo* variable = odFindVariable(prompt.GetName());
    const bool ofViewport = variable && variable->storage == OdVariableInfo::Storage::Viewport;
    return ofViewport ? prompt.GetDatabase()->GetUserToWorld() : OdGeMatrix3d::kIdentity;
}

CLuString hintFor(const CLuString& name)
{
    if (name == "HPCOLOR")
        return tr(". for use \"Active color\",.", kKeywordNote);
    if (name == "HPLAYER")
        return tr(". for use \"Active layer\",.", kKeywordNote);
    return tr(". for none,.", kKeywordNote);
}

CLuString shownText(const CLuString& name, const CLuString& stored)
{
    if (name == "HPCOLOR" && stored == tr("NONE"))
        return tr("Active color");
    if (name == "HPLAYER" && stored == kNoName)
        return tr("Active layer");
    return stored;
}

/// Whether the variable has an empty text for "none", and would take a full stop literally.
bool isEmptyForNone(const CLuString& name)
{
    using enum OdVariableInfo::Type;
    const OdVariableInfo* variable = odFindVariable(name);
    return variable && (variable->type == String || variable->type == LinetypeId) && *variable->defaultText == '\0';
}

/// Nothing when the variable cannot have it.
std::optional<OdString> storedText(const CLuString& name, const OdString& answer, const CLuDatabase& database)
{
    const auto says = [&](const char* word) { return answer.iCompare(tr(word)) == 0; };
    if (answer == kNoName && isEmptyForNone(name))
        return OdString();
    if (answer == kNoName || (name == "HPCOLOR" && says("Active color")) ||
        (name == "HPLAYER" && says("Active layer")) || (name == "HPBACKGROUNDCOLOR" && says("none")))
        return kNoName;
    if (name == "HPBACKGROUNDCOLOR" && (says("ByBlock") || says("ByLayer")))
        return std::nullopt;
    if (name != "HPLAYER")
        return answer;
    const OdDbObjectId layer = database.findRecord(OdDb::Table::Layer, answer);
    return layer ? std::optional(OdDbSymUtil::getSymbolName(layer)) : std::nullopt;
}

int askText(CLuValuePrompt& prompt, int flags)
{
    const CLuString& name = prompt.GetName();
    const CLuString shown = shownText(name, prompt.GetCurrent().getString());

    // The full stop is offered like a keyword, but has to come back as a text.
    CLuKeywordArray hint;
    hint.push_back(kNoName, hintFor(name));
    prompt.GetUserIO().SetKeywords(flags, hint);
    const CLuString question = prompt.Question(shown);
    prompt.GetUserIO().SetKeywords(flags, {});

    if (const int result = prompt.AskText(true, question, shown); result != LuResult::kNormal)
        return result;
    const OdString answer = prompt.GetAnswer().getString();
    // A variable that really holds a full stop keeps it when the default is taken.
    if (answer == kNoName && shown == kNoName)
        return LuResult::kNormal;
    const std::optional<OdString> text = storedText(name, answer, *prompt.GetDatabase());
    if (!text)
        return LuResult::kError;
    prompt.GetAnswer().setString(*text);
    return LuResult::kNormal;
}

int askByType(CLuValuePrompt& prompt, int type)
{
    const int flags = inputFlagsFor(prompt.GetRule());
    prompt.GetUserIO().SetKeywords(flags, {});
    switch (type) {
    case OdResBuf::kDxfBool:
        return askOnOrOff(prompt, flags);
    case OdResBuf::kDxfInt8:
    case OdResBuf::kRtInt16:
    case OdResBuf::kRtInt32:
        return askInteger(prompt);
    case OdResBuf::kRtDouble: {
        const RealRange range = realRangeFor(prompt.GetRule());
        return prompt.AskDistance(&range);
    }
    case OdResBuf::kRtAngle:
        return prompt.AskAngle();
    case OdResBuf::kRtOrient:
        return prompt.AskOrientation();
    case OdResBuf::kRtPoint2d:
        prompt.GetUserIO().SetInputFlags(flags | CLuUserIO::kIgnoreZ);
        return prompt.AskPoint2d(toWorldFor(prompt));
    case OdResBuf::kRtPoint3d:
        return prompt.AskPoint3d();
    case OdResBuf::kRtString:
        return askText(prompt, flags);
    default:
        prompt.GetUserIO().SetInputFlags(0);
        return LuResult::kError;
    }
}

} // namespace

int CLuSetVarBase::AutoPrompt(CLuCommandContext* context, CLuUserIO* io, const CLuString& name, OdResBuf* value,
                              int storedType)
{
    if (!context || !io || !value)
        return LuResult::kError;
    CLuValuePrompt prompt(*context, *io, name, *value);
    return prompt.Submit(askByType(prompt, storedType == OdResBuf::kDxfBool ? storedType : value->restype()));
}
