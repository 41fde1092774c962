#pragma once

/// How typed fractions are stacked, as the user set it in the AutoStack defaults; kept in the preferences under
/// "editor_data/Stack".
struct CLuAutoStackSettings {
    /// Ask before stacking.
    bool showDialog = true;
    /// Take out the blank before a stacked number of a mixed number.
    bool removeBlank = false;
    bool enabled = true;
    /// "/" fractions are stacked diagonally.
    bool diagonal = true;

    /// The stored settings; the defaults while nothing was stored.
    static CLuAutoStackSettings load();
    void save() const;
};
