/*
 * Asks the user for a variable's new value and changes the caller's buffer only once the answer is
 * accepted. An Ask method offers a default, normally the current value, and on kNormal puts the
 * reply into the working copy m_answer. The dialogue then gives the request's result to Submit,
 * which validates m_answer, or calls Accept after checks of its own; both end by copying m_answer
 * over the caller's value. RunAsCallback wraps such a dialogue and reports its result by throwing.
 */
#include "sysvars/prompts/LuValuePrompt.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/commands/LuSetVarException.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sysvars/LuSetVarBase.h"
#include "sysvars/LuVariableNames.h"
#include "sysvars/validators/LuSetVarValidator.h"

CLuValuePrompt::CLuValuePrompt(CLuCommandContext& context, CLuUserIO& io, const CLuString& name, OdResBuf& value)
    : m_context(context), m_io(io), m_name(name), m_value(value), m_answer(OdResBuf::newRb())
{
    // Starting from a copy means that a request which leaves m_answer alone still hands over the
    // old value and not an empty buffer.
    m_answer->copyFrom(&value);
}

void CLuValuePrompt::RunAsCallback(OdDbCommandContext* context, const OdString& name, OdResBuf* value, int type,
                                   int (*dialogue)(CLuValuePrompt&))
{
    CLuCommandContext* command = GetLuCommandContext(context);
    if (!command || !value || value->restype() != type)
        throw CLuSetVarException(LuResult::kError);
    CLuValuePrompt prompt(*command, *command->GetUserIO(), LuVariableNames::displayForm(name), *value);
    // The dialogue runs to its end before the throw. By then an accepted answer is already in
    // *value, because the prompt holds a reference to that buffer.
    throw CLuSetVarException(dialogue(prompt));
}

CLuDatabase* CLuValuePrompt::GetDatabase() const
{
    return m_context.GetDatabase();
}

const CLuVariableValidator* CLuValuePrompt::GetRule() const
{
    const CLuSetVarValidator* registry = CLuSetVarValidator::GetValidator();
    // The registry is case-sensitive, so the name is converted before the search. Null also comes
    // back when there is no registry, a case that Submit treats as an error.
    return registry ? registry->GetValidator(LuVariableNames::lookupForm(m_name)) : nullptr;
}

CLuString CLuValuePrompt::Question(const CLuString& defaultText) const
{
    return m_io.FormatPromptWithDefault(CLuSetVarBase::tr("Enter new value for %1").arg(m_name.EncodeHTML()),
                                        defaultText.EncodeHTML());
}

int CLuValuePrompt::AskText(bool allowSpaces, const CLuString& prompt)
{
    return AskText(allowSpaces, prompt, m_value.getString());
}

int CLuValuePrompt::AskText(bool allowSpaces, const CLuString& prompt, const CLuString& defaultText)
{
    CLuString answer;
    const int result = m_io.GetString(allowSpaces, prompt, defaultText, &answer);
    if (result == LuResult::kNormal)
        m_answer->setString(answer);
    return result;
}

int CLuValuePrompt::AskInteger(const CLuUserIO::CLuRange<int>* range)
{
    const int current = m_value.getInt32();
    int answer = 0;
    const int result = m_io.GetInt(Question(QString::number(current)), &current, &answer, range);
    if (result == LuResult::kNormal)
        m_answer->setInt32(answer);
    return result;
}

int CLuValuePrompt::AskDistance(const CLuUserIO::CLuRange<double>* range)
{
    const double current = m_value.getDouble();
    double answer = 0;
    const int result =
        m_io.GetDist(Question(m_io.GetUnitsFormatter()->distanceText(current)), &current, nullptr, &answer, range);
    return KeepReal(result, answer);
}

int CLuValuePrompt::AskAngle()
{
    const double current = m_value.getDouble();
    double answer = 0;
    const int result =
        m_io.GetAngle(Question(CLuSetVarBase::RadiansToDegree(current, GetDatabase())), &current, nullptr, &answer);
    return KeepReal(result, answer);
}

int CLuValuePrompt::AskOrientation()
{
    const double current = m_value.getDouble();
    double answer = 0;
    const int result =
        m_io.GetOrient(Question(CLuSetVarBase::RadiansToDegree(current, GetDatabase())), &current, nullptr, &answer);
    return KeepReal(result, answer);
}

int CLuValuePrompt::KeepReal(int requestResult, double answer)
{
    // On any other result the answer may still be the caller's initial 0, which must not reach
    // m_answer.
    if (requestResult == LuResult::kNormal)
        m_answer->setDouble(answer);
    return requestResult;
}

int CLuValuePrompt::AskPoint2d(const OdGeMatrix3d& toWorld)
{
    CLuString shown;
    m_io.GetUnitsFormatter()->FormatPoint2d(shown, m_value.getPoint2d());
    // The question shows the point in the variable's own coordinates, but the request works in
    // world coordinates. With a toWorld that shifts by (10, 5), a held (1, 2) is offered as (11,
    // 7), and a picked (14, 9) is stored as (4, 4).
    const OdGePoint3d current = toWorld * m_value.getPoint3d();
    OdGePoint3d answer;
    const int result = m_io.GetPoint(Question(shown), &current, nullptr, &answer);
    // An accepted default skips the way back through the inverse matrix, whose rounding could
    // alter the last digits of an unchanged value. toWorld must be invertible for any other point.
    if (result == LuResult::kNormal && answer != current) {
        answer.transformBy(toWorld.inverse());
        m_answer->setPoint2d({answer.x, answer.y});
    }
    return result;
}

int CLuValuePrompt::AskPoint3d()
{
    const OdGePoint3d current = m_value.getPoint3d();
    CLuString shown;
    // Only the text is in user coordinates; the default and the stored answer stay in world
    // coordinates. The context must have a database here.
    m_io.GetUnitsFormatter()->FormatPoint(shown, GetDatabase()->GetWorldToUser() * current);
    OdGePoint3d answer;
    const int result = m_io.GetPoint(Question(shown), &current, nullptr, &answer);
    if (result == LuResult::kNormal)
        m_answer->setPoint3d(answer);
    return result;
}

int CLuValuePrompt::Submit(int requestResult)
{
    if (requestResult != LuResult::kNormal)
        return requestResult;
    // Without the registry nothing can be checked, so nothing is written.
    const CLuSetVarValidator* registry = CLuSetVarValidator::GetValidator();
    // A name without a rule counts as valid. On failure m_value keeps its old content, and the
    // rejected answer stays in m_answer.
    const bool valid = registry && registry->IsValid(LuVariableNames::lookupForm(m_name), m_answer, GetDatabase());
    return valid ? Accept() : LuResult::kError;
}

int CLuValuePrompt::Accept()
{
    m_value.copyFrom(m_answer);
    return LuResult::kNormal;
}
