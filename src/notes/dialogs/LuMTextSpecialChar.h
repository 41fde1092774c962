#pragma once

#include <QString>

/// A character that the note dialogs offer in their symbol menus.
struct CLuMTextSpecialChar {
    /// Translated.
    QString name;
    /// Its code point.
    int code = 0;
    /// The percent code that stands for it in MText contents; empty where there is none.
    QString mtextCode;
};
