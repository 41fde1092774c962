#pragma once

#include <memory>

class CLuUnitsFormatter;
class CLuUserIO;

/// The base through which a widget reaches the units of a drawing. Does not own the context, and lets go of it when
/// its drawing closes: a widget then reads as one without a context.
class CLuDatabaseContext {
public:
    CLuDatabaseContext();
    virtual ~CLuDatabaseContext();
    CLuDatabaseContext(const CLuDatabaseContext&) = delete;
    CLuDatabaseContext& operator=(const CLuDatabaseContext&) = delete;

    virtual void setContext(CLuUserIO* context);
    CLuUserIO* context() const { return m_context; }

protected:
    /// Null without a context.
    const CLuUnitsFormatter* formatter() const;

private:
    class DrawingWatch;

    CLuUserIO* m_context = nullptr;
    std::unique_ptr<DrawingWatch> m_watch;
};
