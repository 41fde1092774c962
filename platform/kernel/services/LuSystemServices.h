#pragma once

#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuExecutionContext.h"
#include "sdk/database/values/OdResBuf.h"

#include <QStringList>

#include <memory>
#include <optional>

class CLuApplicationFrame;
class OdDbPlotSettingsValidator;
class CLuPreferences;
class CLuRequestTrackers;
class CLuUIManager;

/// What is there once for the whole application. System variables are read with `odGetVar`.
class CLuSystemServices {
public:
    /// How the parser that composed an answer read it: a copy of the switches of the active expression parser
    /// (CLuExecutionContext), all off without one. With the LISP switch on, the answer is taken as it stands and a
    /// leading "'" starts no transparent command.
    using CLuExpressionParserData = CLuExpressionParser;

    CLuDocumentManager* GetDocuments() { return &m_documents; }
    CLuPreferences* GetPreferences();

    /// COLORTHEME chooses it, so the editor's reactors hear of a change.
    bool IsDarkTheme() const;
    void SetDarkTheme(bool dark);
    /// Takes a word of LuMessageFlag and returns a LuMessageAnswer. An empty caption stands for the product's name.
    int MessageBox(const CLuString& text, const CLuString& caption, int flags);

    /// The full path of a file as it is named, else in the first of the search paths that has it; empty for none.
    CLuString FindFile(const CLuString& name) const;
    /// At first, the folder of the support files that come with the application.
    QStringList GetSearchPaths() const;
    void SetSearchPaths(const QStringList& folders) { m_searchPaths = folders; }

    /// Where the application keeps its print style tables, ending in a separator: at first the folder
    /// "PrintStyles" of the user's application data.
    CLuString GetPrintStyleFolder() const;
    /// Takes the folder with or without a final separator.
    void SetPrintStyleFolder(const CLuString& folder);
    /// Where the application keeps its print configurations and their map, ending in a separator: at first the
    /// folder "PrintSettings" of the user's application data.
    CLuString GetPrintSettingsFolder() const;
    /// Takes the folder with or without a final separator.
    void SetPrintSettingsFolder(const CLuString& folder);
    /// Knows the tables of the print style folder. Never null.
    OdDbPlotSettingsValidator* GetPlotSettingsValidator();

    // What the host supplies and owns; null until it does.

    CLuApplicationFrame* GetMainFrame() const { return m_frame; }
    void SetMainFrame(CLuApplicationFrame* frame) { m_frame = frame; }
    QWidget* GetMainWindow() const;
    CLuRequestTrackers* GetRequestTrackers() const { return m_requestTrackers; }
    /// The right-click menus that commands add to the drawing area.
    CLuUIManager* GetUIManager();
    void SetRequestTrackers(CLuRequestTrackers* trackers) { m_requestTrackers = trackers; }

    // These go to the active document, and do nothing without one.

    /// Continues the command line's text; a leading line break starts a new line.
    void WriteMessage(const CLuString& text);
    /// Queues one answer as if it were typed and followed by Enter. A final line break is that Enter, so "5", "5\n"
    /// and "\n" are each one answer. The parser's switches, when given, say how the text is to be taken.
    /// A non-empty `echo` is what the command line shows in place of the text.
    void SendAnswer(const CLuString& text, const CLuExpressionParserData* parser = nullptr, const CLuString& echo = {});
    /// Queues a macro such as "^C^C_ZOOM _Extents ". Never put text from a drawing or a file into one.
    void ExecuteCommand(const CLuString& macro);
    /// Queues typed answers (see CLuAnswer::FromChain): a command with its arguments, a point for the waiting request,
    /// or -5002 to cancel it.
    void RunCommandTyped(const OdResBuf* answers);
    /// The same, from a list of typed values that ends with the code 5000 (OdResBuf::kRtNone): 5005 and a
    /// `const wchar_t*` (a command name, or an answer, "" being Enter), 5010 and an `int`, 5001 and a `double`, 5009
    /// and a `const OdGePoint3d*` (a world point), or -5002 alone (LuResult::kCancel). Returns the answers that were
    /// queued, as a chain. Its strings are taken as they stand, whatever the parser's switches. A code of any other
    /// kind cannot be read past: the call then throws OdError and queues nothing.
    ///
    ///     services->RunCommandTyped(nullptr, OdResBuf::kRtString, L"@", OdResBuf::kRtNone);
    OdResBufPtr RunCommandTyped(const CLuExpressionParserData* parser, int code, ...);

    /// Runs the command that the chain's first item names at once, with the other items as its first answers; it asks
    /// the user for the rest. Returns its LuResult.
    int InvokeCommand(CLuDocument* document, const OdResBuf* command);

private:
    CLuDocumentManager m_documents;
    std::optional<QStringList> m_searchPaths;
    std::optional<CLuString> m_printStyleFolder;
    std::optional<CLuString> m_printSettingsFolder;
    std::shared_ptr<OdDbPlotSettingsValidator> m_plotSettingsValidator;
    CLuApplicationFrame* m_frame = nullptr;
    CLuRequestTrackers* m_requestTrackers = nullptr;
};

/// Never null.
CLuSystemServices* GetLuSystemServices();
