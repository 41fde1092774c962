#pragma once

#include <QStringView>

/// Splits the contents of an MText into its pieces: plain runs, groups, escapes, codes with their arguments, percent
/// codes and field placeholders. The drawing and every reader of contents take their pieces from here, so that they
/// agree on where a code ends even where they differ on what it means.
///
/// Nothing is ever lost: every character of the contents belongs to exactly one token's `raw`, in order, and a token
/// that is not well formed says what is wrong with it in `fault`.
class OdMTextTokenizer {
public:
    enum class Kind {
        /// Ordinary characters, among them a "%" that starts no code. `text` is `raw`.
        kText,
        /// A TAB, LF or CR, in `character`.
        kControl,
        kGroupOpen,
        kGroupClose,
        /// "\\", "\{", "\}" or "\~": `character` is the backslash, the brace or U+00A0.
        kEscape,
        /// A backslash and a letter that takes no argument, or any other character after a backslash. `code` is that
        /// character (0 for a backslash at the very end).
        kCode,
        /// A backslash and one of the letters that take an argument, with the argument in `text`.
        kArgumentCode,
        /// "\U+" or "\u+" and four hexadecimal digits, in `character`. Two that give a surrogate pair are one token
        /// with the whole character; a lone surrogate is passed on as it is.
        kUnicode,
        /// "%%" and the character after it, in `code`; three digits after "%%" are one token too, with their value in
        /// `character`. A "%%" before a special character or at the end is text.
        kPercentCode,
        /// "%<" ... ">%", read only when asked for, with what stands between in `text`.
        kField,
    };

    enum class Fault {
        kNone,
        /// An argument that no ";" ends. A number takes what looks like one and leaves the rest as text; any other
        /// argument runs to the end of the contents.
        kUnterminated,
        /// A number argument that holds something other than a number.
        kNotANumber,
        /// "\U" with no "+" or no four hexadecimal digits after it. The letter and what it would have taken are
        /// dropped.
        kBadUnicode,
        /// A backslash before a character that is no code, or at the very end.
        kUnknownCode,
        /// A field placeholder that no ">%" closes; it runs to the end.
        kUnclosedField,
    };

    struct Token {
        Kind kind = Kind::kText;
        /// What the token was made of, exactly as it stands in the contents.
        QStringView raw;
        QStringView text;
        char16_t code = 0;
        char32_t character = 0;
        Fault fault = Fault::kNone;

        bool isCode(char16_t letter) const
        {
            return (kind == Kind::kCode || kind == Kind::kArgumentCode) && code == letter;
        }
    };

    struct Options {
        /// Whether "%<" ... ">%" is a field placeholder, as in the evaluated text of a field, or text.
        bool fieldPlaceholders = false;
    };

    explicit OdMTextTokenizer(QStringView contents) : OdMTextTokenizer(contents, Options{}) {}
    OdMTextTokenizer(QStringView contents, Options options) : m_rest(contents), m_options(options) {}

    bool atEnd() const { return m_rest.isEmpty(); }
    /// The next token; at the end, an empty text.
    Token next();
    /// What is not yet read.
    QStringView rest() const { return m_rest; }

    /// Whether the letter after a backslash takes an argument up to a ";".
    static bool takesArgument(char16_t code);
    /// Whether the letter after a backslash is a code that any reader knows.
    static bool isKnownCode(char16_t code);

private:
    Token take(Kind kind, qsizetype length);
    Token readText();
    Token readBackslash();
    Token readArgument(char16_t code);
    Token readUnicode(char16_t code);
    Token readPercent();
    Token readField();
    /// The length of the "%%" code at the front, 0 when it starts none.
    static qsizetype percentCodeLength(QStringView text);

    QStringView m_rest;
    Options m_options;
};

/// The whole contents as tokens.
template <class Visit>
void forEachMTextToken(QStringView contents, OdMTextTokenizer::Options options, Visit&& visit)
{
    for (OdMTextTokenizer tokens(contents, options); !tokens.atEnd();)
        visit(tokens.next());
}
