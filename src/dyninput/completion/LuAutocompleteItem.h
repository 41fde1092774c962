#pragma once

#include <QString>

/// One name that typing may complete: a command, an alias or a system variable.
struct CLuAutocompleteItem {
    /// The numbers are stored and compared.
    enum ContentType : int {
        kCommand = 100,
        kAlias = 101,
        kSystemVariable = 102,
        /// A command defined through the LISP interpreter.
        kLispCommand = 103,
    };

    /// What is matched against the typed text and shown first.
    QString name;
    /// The language-neutral name of a command; empty for the others.
    QString globalName;
    /// Shown after the name: " (LINE)" for an alias, the display name of a variable that has one.
    QString description;
    ContentType type = kCommand;
};
