#pragma once

#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputContextReactor.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuInputContext.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

/// A request while it is the one that the user sees: the part that all kinds have in common.
class CLuWaitingRequest {
    Q_DECLARE_TR_FUNCTIONS(CLuUserIOImpl)

public:
    /// What a request makes of an answer.
    struct Verdict {
        enum Kind {
            Taken,
            Cancelled,
            /// It is no value at all, so it may still be a keyword.
            Unreadable,
            Refused,
        };
        Kind kind = Taken;
        CLuString complaint{};
    };
    using Reader = std::function<Verdict(const CLuAnswer&)>;

    /// Takes the keywords and flags that were set for the next request, and shows the prompt.
    CLuWaitingRequest(CLuUserIO& io, CLuRequest request, const CLuString& defaultText = {});
    CLuWaitingRequest(const CLuWaitingRequest&) = delete;
    CLuWaitingRequest& operator=(const CLuWaitingRequest&) = delete;
    ~CLuWaitingRequest();

    const CLuRequest& Get() const { return m_request; }
    bool HasFlag(CLuUserIO::InputFlag flag) const { return (m_request.flags & flag) != 0; }
    void SetPrompt(const CLuString& prompt);
    void SetKeywords(const CLuKeywordArray& keywords) { m_request.keywords = keywords; }

    /// Calls a Begin or End of the reactors.
    template <class Member, class... Arguments>
    void Notify(Member member, Arguments&&... arguments)
    {
        m_context.GetReactors().notify(member, arguments...);
    }

    /// The next answer, after the transparent commands before it have run. Input that has ended cancels.
    CLuAnswer Next();
    /// Asks until the reader takes an answer (kNormal), or it is a keyword, Enter or a cancellation.
    /// With a default, Enter gives kNone.
    int Ask(bool hasDefault, const Reader& read);
    void Reject(const CLuString& complaint);
    /// kKeyword, with the keyword noted for the caller.
    int AnswerWithKeyword(const CLuString& keyword);

private:
    void Show();
    bool TakesAsSnapOverride(const CLuString& text);

    CLuUserIO& m_io;
    CLuInputContext& m_context;
    CLuRequest m_request;
    std::unique_ptr<CLuTracker> m_previewTracker;
};
