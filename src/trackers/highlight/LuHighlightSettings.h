#pragma once

#include "sdk/database/OdDbFullSubentPath.h"

#include <vector>

class CLuDocument;

/// Lets components of one document add to what is highlighted, or highlight a path themselves. It owns no callback.
class CLuHighlightSettings {
public:
    class ISelectionCallback {
    public:
        /// Asked at every event, so the answer may change at any time.
        virtual OdDbFullSubentPathArray GetHighlightedPaths() const = 0;

    protected:
        ~ISelectionCallback() = default;
    };

    class ICustomHighlightCallback {
    public:
        virtual bool HasCustomHighlight(const OdDbFullSubentPath& path) const = 0;

    protected:
        ~ICustomHighlightCallback() = default;
    };

    /// Installs one callback of each kind for its own lifetime. The settings may be null.
    class SaveState {
    public:
        explicit SaveState(CLuHighlightSettings* settings) : m_settings(settings) {}
        SaveState(const SaveState&) = delete;
        SaveState& operator=(const SaveState&) = delete;
        ~SaveState();

        void SetSelectionCallback(ISelectionCallback* callback);
        void SetCustomHighlightCallback(ICustomHighlightCallback* callback);

    private:
        CLuHighlightSettings* m_settings;
        const ISelectionCallback* m_selectionCallback = nullptr;
        const ICustomHighlightCallback* m_customCallback = nullptr;
    };

    /// Made on first use; null for no document.
    static CLuHighlightSettings* GetInstance(const CLuDocument* document);
    static void DeleteInstance(const CLuDocument* document);

    /// Of all the selection callbacks, in the order in which they were installed.
    OdDbFullSubentPathArray GetHighlightedPaths() const;
    bool HasCustomHighlight(const OdDbFullSubentPath& path) const;

private:
    std::vector<const ISelectionCallback*> m_selectionCallbacks;
    std::vector<const ICustomHighlightCallback*> m_customCallbacks;
};
