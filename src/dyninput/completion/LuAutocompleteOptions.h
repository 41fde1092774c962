#pragma once

#include <QString>

/// The user's choices for auto-completion, kept in the application's preferences. Nothing caches them: each use reads
/// the value of the moment.
namespace LuAutocompleteOptions {

enum class Switch {
    /// Completes the typed text from the selected row.
    AutoSuggestion,
    IncludeAliases,
    /// Matches inside names too.
    IncludeMidString,
    IncludeSystemVariables,
    DisplaySuggestionList,
    /// Alias rows show their command.
    ShowAliasCommands,
};

bool isOn(Switch option);
void set(Switch option, bool on);
/// The fewest typed characters for a match inside a name.
int midStringMinimumLength();
void setMidStringMinimumLength(int length);
/// How long typing must pause before the list shows, in milliseconds.
int suggestionDelay();
void setSuggestionDelay(int milliseconds);

/// The name under which a system variable is shown; it may differ from its key.
QString variableDisplayName(const QString& key);
/// Whether a system variable of that display name is suggested.
bool isVariableOffered(const QString& displayName);

// The edition decides a few things.

/// Offers no system variables.
bool isSarvicEdition();

} // namespace LuAutocompleteOptions
