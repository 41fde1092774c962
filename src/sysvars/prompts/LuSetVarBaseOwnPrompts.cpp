// The variables that are asked for in a way of their own.

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/commands/LuSetVarException.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sysvars/LuSetVarBase.h"
#include "sysvars/LuVariableNames.h"
#include "sysvars/prompts/LuValuePrompt.h"
#include "sysvars/validators/LuVariableValidator.h"

using LuVariableNames::kNoName;

namespace {

QString tr(const char* text, const char* note = nullptr)
{
    return CLuSetVarBase::tr(text, note);
}

/// Fills in the variable's name and its current text.
CLuString wordingFor(const CLuValuePrompt& prompt, const QString& pattern)
{
    return CLuString(pattern.arg(prompt.GetName(), prompt.GetCurrent().getString())).EncodeHTML();
}

int askName(CLuValuePrompt& prompt)
{
    prompt.GetUserIO().SetInputFlags(0);
    return prompt.Submit(prompt.AskText(true, prompt.Question(prompt.GetCurrent().getString())));
}

int askAngle(CLuValuePrompt& prompt)
{
    return prompt.Submit(prompt.AskAngle());
}

int askUcs(CLuValuePrompt& prompt)
{
    CLuUserIO& io = prompt.GetUserIO();
    io.SetInputFlags(0);
    const CLuString current = prompt.GetCurrent().getString();
    const QString wording = current.isEmpty() ? tr("\nEnter new value for %1, or . for World <\"*WORLD*\">")
                                              : tr("Enter new value for %1, or . for World");
    const CLuString question = io.FormatPromptWithDefault(wording.arg(prompt.GetName()), current);
    return prompt.Submit(prompt.AskText(false, question.EncodeHTML()));
}

int askArrowhead(CLuValuePrompt& prompt)
{
    CLuUserIO& io = prompt.GetUserIO();
    io.SetInputFlags(0);
    const CLuString wording = wordingFor(prompt, tr("\nEnter new value for %1, or . for default <\"%2\">"));
    const int result = prompt.Submit(prompt.AskText(true, io.FormatPrompt(wording)));
    if (result == LuResult::kError) {
        const OdDbObjectId block = prompt.GetDatabase()->findRecord(OdDb::Table::Block, prompt.GetAnswer().getString());
        if (CLuObjectAnnotationContext::IsAnnotative(block))
            io.PrintMessage(tr("Block cannot be annotative."));
    }
    return result;
}

int askDimensionScale(CLuValuePrompt& prompt)
{
    prompt.GetUserIO().SetInputFlags(CLuUserIO::kNoNegative);
    const int result = prompt.Submit(prompt.AskDistance(nullptr));
    if (result == LuResult::kError &&
        CLuObjectAnnotationContext::IsAnnotative(prompt.GetDatabase()->get(OdVar::DIMSTYLE)))
        prompt.GetUserIO().PrintMessage(tr("DimensionStyle is annotative."));
    return result;
}

int askLimit(CLuValuePrompt& prompt)
{
    prompt.GetUserIO().SetInputFlags(CLuUserIO::kIgnoreZ);
    return prompt.Submit(prompt.AskPoint2d());
}

int askUntilInRange(CLuValuePrompt& prompt)
{
    const CLuVariableValidator* rule = prompt.GetRule();
    const auto range =
        rule && rule->GetRangeInt() ? *rule->GetRangeInt() : CLuUserIO::CLuRange<int>{INT16_MIN, INT16_MAX};
    for (;;) {
        if (const int result = prompt.AskInteger(nullptr); result != LuResult::kNormal)
            return result;
        const int answer = prompt.GetAnswer().getInt32();
        if (answer == prompt.GetCurrent().getInt32())
            return prompt.Accept();
        if (answer >= range.min && answer <= range.max)
            return prompt.Submit(LuResult::kNormal);
        prompt.GetUserIO().PrintMessage(tr("\nRequires an integer between %1 and %2.").arg(range.min).arg(range.max));
    }
}

/// Gives the text to store for an answer that is no number; nothing for one that means nothing.
using WordReader = std::optional<OdString> (*)(const OdString& word);

std::optional<OdString> readEntityTransparencyWord(const OdString& word)
{
    const bool known = word.iCompare(OdDbSymUtil::kByLayerName) == 0 || word.iCompare(OdDbSymUtil::kByBlockName) == 0;
    return known ? std::optional(word) : std::nullopt;
}

std::optional<OdString> readHatchTransparencyWord(const OdString& word)
{
    if (word.iCompare(OdDbSymUtil::kByLayerName) == 0 || word.iCompare("L") == 0)
        return OdDbSymUtil::kByLayerName;
    if (word.iCompare(OdDbSymUtil::kByBlockName) == 0 || word.iCompare("B") == 0)
        return OdDbSymUtil::kByBlockName;
    return word == kNoName ? std::optional(word) : std::nullopt;
}

int askTransparency(CLuValuePrompt& prompt, bool allowSpaces, const CLuString& question, WordReader readWord,
                    const CLuString& complaint)
{
    constexpr int kHighestPercent = 90;

    CLuUserIO& io = prompt.GetUserIO();
    for (;;) {
        io.SetKeywords(CLuUserIO::kArbitraryInput, {});
        if (const int result = prompt.AskText(allowSpaces, question); result != LuResult::kNormal)
            return result;

        const OdString answer = prompt.GetAnswer().getString();
        int percent = 0;
        if (io.GetUnitsFormatter()->ParseInteger(percent, answer) == LuResult::kNormal) {
            if (percent >= 0 && percent <= kHighestPercent)
                return prompt.Accept();
        } else if (const std::optional<OdString> word = readWord(answer)) {
            prompt.GetAnswer().setString(*word);
            return prompt.Accept();
        }
        io.PrintMessage(complaint);
    }
}

int askEntityTransparency(CLuValuePrompt& prompt)
{
    return askTransparency(prompt, true, prompt.Question(prompt.GetCurrent().getString()), readEntityTransparencyWord,
                           tr("Requires an integer between 0 and 90 or ByLayer/ByBlock."));
}

int askHatchTransparency(CLuValuePrompt& prompt)
{
    constexpr char kKeywordNote[] = "Command Option: Upper- and Lowercase letters are relevant.";

    CLuKeywordArray keywords;
    keywords.push_back(kNoName, tr(". for \"use current\",.", kKeywordNote));
    keywords.push_back("ByLayer", tr("byLayer,.", kKeywordNote));
    keywords.push_back("ByBlock", tr("byBlock,.", kKeywordNote));
    prompt.GetUserIO().SetKeywords(0, keywords);

    const QString current = prompt.GetCurrent().getString();
    return askTransparency(
        prompt, false, prompt.Question(current == kNoName ? tr("use current") : current), readHatchTransparencyWord,
        tr("Requires an integer between 0 and 90 or \".\" - use current / \"ByLayer\" / \"ByBlock\"."));
}

} // namespace

void CLuSetVarBase::PromptStringNoNone(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtString, askName);
}

void CLuSetVarBase::PromptStringANGBASE(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtOrient, askAngle);
}

void CLuSetVarBase::PromptStringSNAPANG(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtDouble, askAngle);
}

void CLuSetVarBase::PromptStringUCS(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtString, askUcs);
}

void CLuSetVarBase::PromptStringDimBlock(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtString, askArrowhead);
}

void CLuSetVarBase::PromptDimscale(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtDouble, askDimensionScale);
}

void CLuSetVarBase::PromptLimits(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuCommandContext* command = GetLuCommandContext(context);
    if (!command || !value || command->GetDatabase()->IsModelLayoutActive())
        CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtPoint2d, askLimit);

    CLuUserIO& io = *command->GetUserIO();
    ReportReadOnly(io, name, Format(command, value, nullptr));
    io.PrintMessage(tr("Cannot set %1 when paper margins or background are displayed.").arg(name));
    throw CLuSetVarException(LuResult::kNormal);
}

void CLuSetVarBase::PromptUOSNAP(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtInt16, askUntilInRange);
}

void CLuSetVarBase::PromptCETRANSPARENCY(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtString, askEntityTransparency);
}

void CLuSetVarBase::PromptHPTRANSPARENCY(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuValuePrompt::RunAsCallback(context, name, value, OdResBuf::kRtString, askHatchTransparency);
}

void CLuSetVarBase::PromptMTEXTED(OdDbCommandContext* context, const OdString& name, OdResBuf* value)
{
    CLuCommandContext* command = GetLuCommandContext(context);
    if (!command)
        throw CLuSetVarException(LuResult::kError);
    if (!value || value->restype() != OdResBuf::kRtString)
        return;

    CLuUserIO& io = *command->GetUserIO();
    CLuValuePrompt prompt(*command, io, LuVariableNames::displayForm(name), *value);
    io.SetInputFlags(0);
    const CLuString wording = wordingFor(prompt, tr("Enter new value for %1, or . for none <\"%2\">"));
    const CLuString question = io.FormatPromptWithDefault(wording, CLuString(value->getString()).EncodeHTML());
    if (prompt.AskText(true, question) != LuResult::kNormal)
        return;
    if (prompt.GetAnswer().getString() == kNoName)
        prompt.GetAnswer().setString("Internal");
    prompt.Accept();
}
