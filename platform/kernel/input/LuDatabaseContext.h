#pragma once

class CLuUnitsFormatter;
class CLuUserIO;

/// The base through which a widget reaches the units of a drawing. Does not own the context, which must outlive its
/// use.
class CLuDatabaseContext {
public:
    virtual ~CLuDatabaseContext() = default;

    virtual void setContext(CLuUserIO* context) { m_context = context; }
    CLuUserIO* context() const { return m_context; }

protected:
    /// Null without a context.
    const CLuUnitsFormatter* formatter() const;

private:
    CLuUserIO* m_context = nullptr;
};
