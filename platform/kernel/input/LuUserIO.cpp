/*
 * Puts a command's questions for keywords, texts and file names to the user and turns the answers
 * into LuResult codes. Flags and keywords are set beforehand and wait in members for the next
 * request. A question with a value builds a CLuWaitingRequest, tells the reactors that it begins,
 * waits, and tells them the outcome, also after a cancel. Typed texts and typed file names share
 * askForText, while a file dialog bypasses it.
 */
#include "kernel/input/LuUserIO.h"

#include "kernel/documents/LuCommandLine.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuWaitingRequest.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using Reactor = CLuInputContextReactor;
using Verdict = CLuWaitingRequest::Verdict;

CLuUnitsFormatter* CLuUserIO::GetUnitsFormatter() const
{
    return m_document->GetDatabase()->GetUnitsFormatter();
}

void CLuUserIO::PrintMessage(const CLuString& text)
{
    m_document->GetCommandLine()->WriteLine(text);
}

// Replaces flags and keywords together, so flags from an earlier SetInputFlags are lost.
void CLuUserIO::SetKeywords(int flags, const CLuKeywordArray& keywords)
{
    m_nextFlags = flags;
    m_nextKeywords = keywords;
}

CLuString CLuUserIO::FormatPromptWithDefault(const CLuString& prompt, const CLuString& defaultText) const
{
    // The ending is taken off and put back last: "Height: " with the default 5 becomes "Height
    // <5>: ". The pending keywords are only read here and stay for the request.
    CLuString text = CLuString(prompt).trimRight(": ");
    if (!m_nextKeywords.empty())
        text += " [" + m_nextKeywords.GetDisplayText() + ']';
    if (!defaultText.isEmpty())
        text += " <" + defaultText + '>';
    return text + ": ";
}

CLuString CLuUserIO::FormatKeywordPrompt(const CLuString& defaultKeyword) const
{
    return FormatPromptWithDefault(CLuWaitingRequest::tr("Specify option"), defaultKeyword);
}

const CLuRequest* CLuUserIO::GetRequest() const
{
    // The last element is the innermost request. The pointer is of use only while that request
    // waits.
    return m_waiting.empty() ? nullptr : &m_waiting.back()->Get();
}

void CLuUserIO::SetPrompt(const CLuString& prompt)
{
    if (m_waiting.empty())
        return;
    // The exchange empties the pending keywords, so the next request does not inherit them. When
    // none are pending, the waiting request keeps its own.
    if (!m_nextKeywords.empty())
        m_waiting.back()->SetKeywords(std::exchange(m_nextKeywords, {}));
    m_waiting.back()->SetPrompt(prompt);
}

int CLuUserIO::GetKeyword(const CLuString& prompt, const CLuString& defaultKeyword, CLuString* result,
                          CLuEdInputTracker* preview, Trackers* trackers)
{
    // The default is shown without its leading underscore, but the request keeps it as the caller
    // gave it.
    CLuWaitingRequest request(*this,
                              {.kind = CLuRequest::Kind::Keyword,
                               .prompt = prompt,
                               .defaultKeyword = defaultKeyword,
                               .preview = preview,
                               .trackers = trackers},
                              CLuString(defaultKeyword).trimLeft("_"));
    request.Notify(&Reactor::BeginGetKeyword, this);
    // No answer that reaches this function counts as a value; a keyword is the way to succeed.
    int outcome = request.Ask(false, [](const CLuAnswer&) {
        return Verdict{Verdict::Unreadable, CLuWaitingRequest::tr("Invalid option keyword.")};
    });
    // A named keyword is this request's value, so it becomes kNormal. Enter without a default
    // leaves the keyword empty: the outcome stays kKeyword and the result is not written.
    if (outcome == LuResult::kKeyword && !m_enteredKeyword.isEmpty()) {
        *result = m_enteredKeyword;
        outcome = LuResult::kNormal;
    }
    request.Notify(&Reactor::EndGetKeyword, outcome, this, m_enteredKeyword);
    return outcome;
}

namespace {

/// A path as a shell would take it: without the blanks and quotes around it, and with "~/" for the home folder.
CLuString pathTypedAs(const CLuString& text)
{
    QString path = text.trimmed();
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    // Quotes go before the home folder is put in, so a quoted "~/a.dxf" is expanded too.
    if (path.size() > 1 && path.startsWith('"') && path.endsWith('"'))
        path = path.mid(1, path.size() - 2);
    // Cutting one character keeps the slash that joins the home folder to the rest. A "~" without
    // a slash after it stays as typed.
    return path.startsWith(QLatin1String("~/")) ? QDir::homePath() + path.mid(1) : path;
}

int askForText(CLuWaitingRequest& request, const CLuString& defaultValue, CLuString* result)
{
    for (;;) {
        const CLuAnswer answer = request.Next();
        if (answer.kind == CLuAnswer::Kind::Cancel)
            return LuResult::kCancel;

        // An answer that arrives as a number is wanted as text here, so 12 becomes "12" and can
        // still match a keyword.
        const CLuString text =
            answer.kind == CLuAnswer::Kind::Number ? CLuString(QString::number(answer.number)) : answer.text;
        // A lone "*" is a text in its own right, even if the search finds a keyword for it.
        const bool mayBeKeyword = text != QLatin1String("*");
        // Keywords are tried before plain text, so a text that matches one in full comes back as
        // that keyword and not as the value.
        if (const auto keyword = request.Get().keywords.Find(text, CLuKeywordArray::Match::Whole);
            keyword && mayBeKeyword)
            return request.AnswerWithKeyword(*keyword);
        // Typed text wins over the default, which is used for Enter alone.
        if (!text.isEmpty() || (answer.IsEnter() && !defaultValue.isEmpty())) {
            *result = text.isEmpty() ? defaultValue : text;
            return LuResult::kNormal;
        }
        // Enter with no text and no default is answered with an empty keyword, unless the flags
        // refuse it.
        if (answer.IsEnter() && !request.HasFlag(CLuUserIO::kNoEmpty))
            return request.AnswerWithKeyword({});
        // Reached by a refused Enter or an answer without text, such as a pick; the loop then
        // waits again.
        request.Reject(CLuWaitingRequest::tr("Type a text."));
    }
}

} // namespace

int CLuUserIO::GetString(bool allowSpaces, const CLuString& prompt, const CLuString& defaultValue, CLuString* result,
                         CLuEdInputTracker* preview, Trackers* trackers)
{
    // Only the default that is shown is encoded; askForText gets the plain one, so a default with
    // "<" in it is returned unchanged.
    CLuWaitingRequest request(*this,
                              {.kind = CLuRequest::Kind::String,
                               .prompt = prompt,
                               .allowSpaces = allowSpaces,
                               .preview = preview,
                               .trackers = trackers},
                              defaultValue.EncodeHTML());
    request.Notify(&Reactor::BeginGetString, this);
    const int outcome = askForText(request, defaultValue, result);
    // After a cancel or a keyword this passes on what the caller had in result, so it must point
    // to a valid string from the start.
    request.Notify(&Reactor::EndGetString, outcome, this, *result);
    return outcome;
}

bool CLuUserIO::IsFileDialogShown() const
{
    const CLuInputQueue* queue = m_document->GetInputQueue();
    return GetLuSystemServices()->GetMainFrame() && odGetVar(OdVar::FILEDIA) && !queue->HasDriver() &&
           queue->GetSize() == 0;
}

namespace {

/// A name without an extension gets `extension`; one that stands for any ("*", of "All files") adds none.
CLuString withExtension(const CLuString& path, const QString& extension)
{
    const QFileInfo file(path);
    // With "dxf", "plan" becomes "plan.dxf", "plan.v2" stays because it has a suffix, and "plans/"
    // stays because it names no file.
    const bool completes =
        !extension.isEmpty() && !extension.contains('*') && file.suffix().isEmpty() && !file.fileName().isEmpty();
    return completes ? CLuString(path + '.' + extension) : path;
}

} // namespace

int CLuUserIO::GetFileName(const CLuString& prompt, const CLuString& defaultPath, CLuString* result, _FileNameType type,
                           const CLuString& filter, const CLuString& defaultExtension)
{
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    // Decided once, so that the request's inDialog flag and the branch below agree. A true answer
    // also means that the frame is not null.
    const bool inDialog = IsFileDialogShown();

    CLuWaitingRequest request(
        *this, {.kind = CLuRequest::Kind::FileName, .prompt = prompt, .allowSpaces = true, .inDialog = inDialog},
        defaultPath.EncodeHTML());
    request.Notify(&Reactor::BeginGetFileName, this);
    CLuString path;
    int outcome = LuResult::kCancel;
    if (inDialog) {
        path = frame->ChooseFile(CLuString(prompt.trimmed()).trimRight(":"), defaultPath, filter, type == kSaveFile);
        // An empty path from the dialog counts as a cancel.
        outcome = path.isEmpty() ? LuResult::kCancel : LuResult::kNormal;
    } else {
        outcome = askForText(request, defaultPath, &path);
        // Only a typed path needs its quotes and "~/" resolved. After a cancel or a keyword the
        // path is empty and is not used.
        path = pathTypedAs(path);
    }
    if (outcome == LuResult::kNormal)
        *result = withExtension(path, defaultExtension);
    request.Notify(&Reactor::EndGetFileName, outcome, this, *result);
    return outcome;
}

namespace {

/// The descriptions and the extensions, without "*.", of a filter string.
std::pair<QStringList, QStringList> kindsOf(const CLuString& filters)
{
    // "Drawing (*.dxf)&*.dxf&&" splits into the description, the pattern and two empty parts,
    // which the loop below removes.
    QStringList parts = QString(filters).split('&');
    while (!parts.isEmpty() && parts.back().isEmpty())
        parts.removeLast();
    QStringList descriptions;
    QStringList extensions;
    // Goes by pairs and skips a last description without a pattern, so both lists have the same
    // length and one index serves both.
    for (int index = 0; index + 1 < parts.size(); index += 2) {
        descriptions.append(parts[index]);
        // Takes all that follows the first dot: "*.dxf" gives "dxf", "*.tar.gz" gives "tar.gz",
        // and "*.*" gives "*", which withExtension does not append.
        extensions.append(parts[index + 1].section('.', 1));
    }
    return {descriptions, extensions};
}

} // namespace

int CLuUserIO::GetFileName(bool& useDialog, const CLuString& prompt, const CLuString& title,
                           const CLuString& defaultPath, CLuString* result, _FileNameType type,
                           const CLuString& filters, int& filterIndex, CLuString& extension)
{
    const CLuInputQueue* queue = m_document->GetInputQueue();
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    const auto [descriptions, extensions] = kindsOf(filters);
    useDialog = useDialog && frame && !descriptions.isEmpty() && !queue->HasDriver() && queue->GetSize() == 0;
    // An index outside the list yields an empty description here instead of failing.
    if (!useDialog)
        return GetFileName(prompt, defaultPath, result, type, descriptions.value(filterIndex), extension);

    CLuWaitingRequest request(
        *this, {.kind = CLuRequest::Kind::FileName, .prompt = prompt, .allowSpaces = true, .inDialog = true},
        defaultPath.EncodeHTML());
    request.Notify(&Reactor::BeginGetFileName, this);
    // The list has at least one entry by now, so the upper bound is never below 0. An index of 7
    // among 3 kinds starts the dialog at 2.
    int chosen = std::clamp(filterIndex, 0, static_cast<int>(descriptions.size()) - 1);
    CLuString path = frame->ChooseFileOfType(title, defaultPath, descriptions, chosen, type == kSaveFile);
    const int outcome = path.isEmpty() ? LuResult::kCancel : LuResult::kNormal;
    if (outcome == LuResult::kNormal) {
        // A frame that answers with no kind, or one it was not offered, leaves the kind as it was.
        if (chosen >= 0 && chosen < descriptions.size()) {
            filterIndex = chosen;
            extension = extensions[chosen];
        }
        *result = withExtension(path, extension);
    }
    request.Notify(&Reactor::EndGetFileName, outcome, this, *result);
    return outcome;
}

int CLuUserIO::WaitForTrackers(const CLuString& prompt, Trackers* trackers)
{
    CLuWaitingRequest request(*this, {.kind = CLuRequest::Kind::Tracked, .trackers = trackers});
    request.SetPrompt(prompt);
    // Any answer but a cancel ends the wait as kNormal, and its value is dropped. The reactors are
    // not told of this request here.
    return request.Next().kind == CLuAnswer::Kind::Cancel ? LuResult::kCancel : LuResult::kNormal;
}
