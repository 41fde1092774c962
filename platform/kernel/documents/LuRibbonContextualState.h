#pragma once

#include <memory>

class CLuDocument;

/// What a document is busy with that the host's ribbon and tool bars follow, such as a table being edited: the
/// current contextual state of the document's frame. The document owns it; a new one replaces the old one.
class CLuRibbonContextualState {
public:
    /// The kinds of state; the number is what hosts tell them apart by.
    enum Type : int { kNone = 0, kTable = 2 };

    virtual ~CLuRibbonContextualState() = default;
    virtual int GetType() const = 0;
    /// The data of the state, laid out as its kind says.
    virtual const void* GetData() const = 0;

    /// The document's current state; null for none or no document.
    static CLuRibbonContextualState* Get(const CLuDocument* document);
    /// Replaces the document's state; null clears it. Nothing is kept for no document.
    static void Set(const CLuDocument* document, std::unique_ptr<CLuRibbonContextualState> state);
};
