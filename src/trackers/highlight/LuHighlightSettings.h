#pragma once

#include "sdk/database/OdDbFullSubentPath.h"

#include <array>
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

    /// Two values of the host's own highlight drawing, whose meaning is the host's: the library reads neither, and
    /// keeps them here only so that a nested editor leaves them as it found them. Both are 0 at first.
    enum Setting { kHostFirstValue, kHostSecondValue, kSettingCount };

    /// Installs one callback of each kind for its own lifetime, and gives the settings back their values as they were
    /// when it began. The settings may be null.
    class SaveState {
    public:
        explicit SaveState(CLuHighlightSettings* settings);
        SaveState(const SaveState&) = delete;
        SaveState& operator=(const SaveState&) = delete;
        ~SaveState();

        void SetSelectionCallback(ISelectionCallback* callback);
        void SetCustomHighlightCallback(ICustomHighlightCallback* callback);

    private:
        CLuHighlightSettings* m_settings;
        std::array<int, kSettingCount> m_saved{};
        const ISelectionCallback* m_selectionCallback = nullptr;
        const ICustomHighlightCallback* m_customCallback = nullptr;
    };

    /// Made on first use; null for no document.
    static CLuHighlightSettings* GetInstance(const CLuDocument* document);
    static void DeleteInstance(const CLuDocument* document);

    /// Of all the selection callbacks, in the order in which they were installed.
    OdDbFullSubentPathArray GetHighlightedPaths() const;
    bool HasCustomHighlight(const OdDbFullSubentPath& path) const;

    int GetSetting(Setting setting) const { return m_settings[setting]; }
    void SetSetting(Setting setting, int value) { m_settings[setting] = value; }

private:
    std::array<int, kSettingCount> m_settings{};
    std::vector<const ISelectionCallback*> m_selectionCallbacks;
    std::vector<const ICustomHighlightCallback*> m_customCallbacks;
};
