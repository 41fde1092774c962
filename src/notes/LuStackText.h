#pragma once

#include "kernel/core/LuString.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

/// The parts of a stack's text: before and after its stack character. Of a "~" stack, the character after "~" (its
/// decimal separator) belongs to neither.
struct CLuStackParts {
    CLuString top;
    CLuString bottom;

    bool operator==(const CLuStackParts&) const = default;
};

/// The one reader of a stack's text: which character stacks it, where it splits, and what its parts show.
///
/// A backslash before a stack character makes that character part of the text: the stack splits at the first one
/// that no backslash stands before. When a backslash stands before every one, the last of them counts, so that a
/// text read from a drawing still stacks where the drawing stacks it.
namespace LuStackText {

/// The characters that stack a text: a fraction across, a fraction on the slant, a tolerance and a decimal stack.
inline constexpr QStringView kStackCharacters = u"/#^~";

/// Whether a backslash before a stack character makes it plain text.
enum class Backslashes {
    /// As a stack's own text holds it: when a backslash stands before every candidate, the last of them counts.
    Escape,
    /// As text about to be stacked holds it: a candidate with a backslash before it never counts.
    EscapeAll,
    /// As glyphs typed one by one hold it: a typed backslash escapes nothing yet.
    Plain,
};

/// What the parts keep once split.
enum class Parts {
    /// As the drawing and the editor show them: without trailing blanks.
    Shown,
    /// As the stack dialog edits them: with every blank, so that confirming them changes nothing.
    Edited,
};

/// Whether a backslash stands before the character at `at` of `text`.
bool escapedAt(const QString& text, int at);

/// The index in `text` of the character of `candidates` that stacks it, or -1 when it holds none.
int stackIndex(const QString& text, QStringView candidates = kStackCharacters,
               Backslashes backslashes = Backslashes::Escape);

/// The character that stacks `text`, when it holds one.
std::optional<wchar_t> stackCharacterOf(const QString& text, Backslashes backslashes = Backslashes::Escape);

/// Whether `text` holds a stack character at all, a backslash before it or not.
bool holdsStackCharacter(const QString& text);

/// `text` split at its stack character `stackCharacter`; without one, all of it is the top.
CLuStackParts split(const CLuString& text, wchar_t stackCharacter, Parts parts = Parts::Shown);

/// A part as it shows: a backslash makes the character after it plain text, a stack character, a ";" or another
/// backslash alike, and the drawing shows that character alone.
CLuString unescaped(const QString& part);

} // namespace LuStackText
