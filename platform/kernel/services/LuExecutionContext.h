#pragma once

/// How the parser of an evaluation reads the text it is given.
class CLuExpressionParser {
public:
    /// Blanks belong to the text instead of ending it.
    bool IsWhiteSpaceIgnored() const { return m_whiteSpaceIgnored; }
    /// Text in parentheses, or after "!", is taken as it stands instead of being evaluated.
    bool IsLISPIgnored() const { return m_lispIgnored; }
    /// Double quotes belong to the text instead of enclosing it.
    bool IsDoubleQuotesIgnored() const { return m_doubleQuotesIgnored; }

    void SetWhiteSpaceIgnored(bool ignored) { m_whiteSpaceIgnored = ignored; }
    void SetLISPIgnored(bool ignored) { m_lispIgnored = ignored; }

private:
    bool m_whiteSpaceIgnored = false;
    bool m_lispIgnored = false;
    bool m_doubleQuotesIgnored = false;
};

/// An evaluation in progress, such as a script that answers requests, with the parser that reads its text.
/// Contexts nest on the call stack and the innermost is the active one. The kernel evaluates no expression language
/// itself, so only a host or a test that runs an evaluation makes one; while none runs there is no active context.
class CLuExecutionContext {
public:
    /// Becomes the active context until it goes. Does not own the parser, which may be null.
    explicit CLuExecutionContext(const CLuExpressionParser* parser = nullptr);
    CLuExecutionContext(const CLuExecutionContext&) = delete;
    CLuExecutionContext& operator=(const CLuExecutionContext&) = delete;
    ~CLuExecutionContext();

    /// The innermost context; null while no evaluation runs.
    static CLuExecutionContext* GetActiveLuExecutionContext();

    const CLuExpressionParser* GetExpressionParser() const { return m_parser; }

private:
    const CLuExpressionParser* m_parser;
    CLuExecutionContext* m_outer;
};
