#pragma once

#include "sdk/runtime/OdArray.h"

#include <vector>

class CLuCommandContext;
class CLuNoteEditor;
class OdRxClass;

/// The base through which other modules extend the text editor. An extension lists itself in one registry of the
/// process, which does not own it; whoever drives text editing asks each listed extension, in the order in which they
/// were listed. Used on the GUI thread only.
class CLuTextEditorExtension {
public:
    /// Does not list the extension.
    CLuTextEditorExtension() = default;
    CLuTextEditorExtension(const CLuTextEditorExtension&) = delete;
    CLuTextEditorExtension& operator=(const CLuTextEditorExtension&) = delete;
    /// Takes the extension off the list, so that none stays there destroyed.
    virtual ~CLuTextEditorExtension();

    /// The extension may add classes to those that the command selects for editing; the base adds none.
    virtual void AddFilter(CLuCommandContext* context, OdArray<OdRxClass*>& classes);
    /// An editor begins editing a text, and ends: accepted, or cancelled.
    virtual void OnEditorStarted(CLuNoteEditor* editor) = 0;
    virtual void OnEditorEnded(CLuNoteEditor* editor, bool accepted) = 0;

    /// Lists the extension at the end, unless it is listed already.
    void Init();
    /// Takes it off the list; the others keep their order.
    void Uninit();
    /// The listed extensions, in the order in which they were listed.
    static const std::vector<CLuTextEditorExtension*>* GetAll();
};
