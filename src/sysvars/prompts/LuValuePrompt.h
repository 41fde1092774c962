#pragma once

#include "kernel/input/LuUserIO.h"
#include "sdk/database/values/OdResBuf.h"

class CLuCommandContext;
class CLuDatabase;
class CLuVariableValidator;
class OdDbCommandContext;

/// The dialogue about one variable's new value. Answers go into a working copy, which reaches the caller's value only
/// when it is submitted. Every operation that returns an integer returns a LuResult.
class CLuValuePrompt {
public:
    /// The name is shown as it is given.
    CLuValuePrompt(CLuCommandContext& context, CLuUserIO& io, const CLuString& name, OdResBuf& value);

    /// Runs a dialogue as a variable's own prompt, whose value must be of the given type, and throws its result.
    [[noreturn]] static void RunAsCallback(OdDbCommandContext* context, const OdString& name, OdResBuf* value, int type,
                                           int (*dialogue)(CLuValuePrompt&));

    CLuUserIO& GetUserIO() const { return m_io; }
    CLuDatabase* GetDatabase() const;
    const CLuString& GetName() const { return m_name; }
    /// Null when the variable has no rule.
    const CLuVariableValidator* GetRule() const;
    const OdResBuf& GetCurrent() const { return m_value; }
    OdResBuf& GetAnswer() const { return *m_answer; }

    /// The usual question, with the keywords that are set and a default in plain text.
    CLuString Question(const CLuString& defaultText) const;

    // These ask with the current value as the default.

    int AskText(bool allowSpaces, const CLuString& prompt);
    int AskText(bool allowSpaces, const CLuString& prompt, const CLuString& defaultText);
    int AskInteger(const CLuUserIO::CLuRange<int>* range);
    int AskDistance(const CLuUserIO::CLuRange<double>* range);
    int AskAngle();
    int AskOrientation();
    /// `toWorld` leads from the coordinates in which the variable holds a 2D point.
    int AskPoint2d(const OdGeMatrix3d& toWorld = OdGeMatrix3d::kIdentity);
    int AskPoint3d();

    /// After a request that gave kNormal: has the answer validated and hands it over. Passes on any other result.
    int Submit(int requestResult);
    /// Hands over an answer that the dialogue has checked itself.
    int Accept();

private:
    int KeepReal(int requestResult, double answer);

    CLuCommandContext& m_context;
    CLuUserIO& m_io;
    CLuString m_name;
    OdResBuf& m_value;
    OdResBufPtr m_answer;
};
