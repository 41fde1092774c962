/*
 * Finds words in a note's lines for two purposes with two separate notions of a word. For a double
 * click, the line's glyphs are reduced to one character each, and doubleClickSel widens the
 * clicked position to a run of one character class plus its trailing spaces. For spell checking,
 * getCurrentWord walks outwards from a glyph until isWordSeparator stops it, which rests on glyph
 * types and on a character set chosen by language. Positions in both are glyph indexes within one
 * line.
 */
#include "notes/LuNoteEditor.h"

#include <QRegExp>

namespace {

enum class CharacterClass { kWord, kSpace, kPunctuation, kOther };

bool isAsciiPunctuation(char32_t c)
{
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

/// Letters and digits of every script make words, and so does the apostrophe, which is also punctuation.
bool isWordCharacter(char32_t c)
{
    // A QChar holds a single UTF-16 unit, so characters above 0xFFFF have to go through the static
    // overload that takes a whole code point.
    return c == U'\'' || (c <= 0xFFFF ? QChar(static_cast<char16_t>(c)).isLetterOrNumber()
                                      : QChar::isLetterOrNumber(static_cast<uint>(c)));
}

CharacterClass classOf(char32_t c)
{
    // The word test must come before the punctuation test, or the apostrophe would split "don't"
    // in two. Only U+0020 counts as a space: a tab or a no-break space ends up in kOther.
    if (isWordCharacter(c))
        return CharacterClass::kWord;
    if (c == U' ')
        return CharacterClass::kSpace;
    if (isAsciiPunctuation(c))
        return CharacterClass::kPunctuation;
    return CharacterClass::kOther;
}

/// The characters of one line's glyphs, each the first of its glyph's text.
class LineCharacters {
public:
    explicit LineCharacters(const CLuNoteLine* line)
    {
        if (!line)
            return;
        for (const CLuNoteGlyphPtr& glyph : line->m_glyphs) {
            // One entry is stored per glyph, even for empty text, so that an index here is also
            // the glyph's index in the line. toUcs4 joins surrogate pairs, which keeps a character
            // beyond 0xFFFF whole; the 0 of an empty glyph falls into kOther.
            const QVector<uint> text = glyph->m_text.toUcs4();
            m_characters.push_back(text.isEmpty() ? 0 : static_cast<char32_t>(text.first()));
        }
    }

    int count() const { return static_cast<int>(m_characters.size()); }
    char32_t at(int index) const { return m_characters[static_cast<std::size_t>(index)]; }

    template <typename Fits>
    int backOver(int position, Fits fits) const
    {
        while (position > 0 && fits(at(position - 1)))
            --position;
        return position;
    }
    template <typename Fits>
    int forwardOver(int position, Fits fits) const
    {
        while (position < count() && fits(at(position)))
            ++position;
        return position;
    }
    /// A run of one class, then the spaces after it.
    template <typename Fits>
    int runWithSpaces(int position, Fits fits) const
    {
        return forwardOver(forwardOver(position, fits), [](char32_t c) { return c == U' '; });
    }

private:
    std::vector<char32_t> m_characters;
};

const auto kIsSpace = [](char32_t c) { return c == U' '; };

} // namespace

// Sets the half-open range from *start to *end round pos. An *end of 0 is a signal rather than a
// position: the selection reached the end of this line and another line follows. Returns false,
// with both outputs untouched, for a null output or a position outside the line.
bool CLuNoteEditor::doubleClickSel(wchar_t ch, int pos, int* start, int* end, bool forward)
{
    const LineCharacters line(lineAt(m_cursor.line()));
    const int count = line.count();
    // pos may equal count, the place after the last glyph: backOver reads only before it, and
    // forwardOver checks the bound first. A missing line counts as empty, so only 0 passes.
    if (pos < 0 || pos > count || !start || !end)
        return false;
    const bool lastLine = m_cursor.line() >= lineCount() - 1;
    const auto runsOn = [&](int runEnd) { return forward && runEnd == count && !lastLine ? 0 : runEnd; };

    const char32_t decider = static_cast<char32_t>(ch);
    switch (classOf(decider)) {
    case CharacterClass::kWord:
        *start = forward || pos == 0 ? pos : line.backOver(pos, isWordCharacter);
        *end = runsOn(line.runWithSpaces(pos, isWordCharacter));
        return true;
    case CharacterClass::kPunctuation:
        *start = pos == 0 ? 0 : line.backOver(pos, isAsciiPunctuation);
        *end = runsOn(line.runWithSpaces(pos, isAsciiPunctuation));
        return true;
    case CharacterClass::kOther: {
        const auto isOther = [](char32_t c) { return classOf(c) == CharacterClass::kOther; };
        *start = line.backOver(pos, isOther);
        *end = runsOn(line.runWithSpaces(pos, isOther));
        return true;
    }
    case CharacterClass::kSpace:
        break;
    }

    // Spaces go with the run before them.
    if (pos > 0 && !forward) {
        // In "ab  cd" with pos 3, this steps back to 2, the first space. The call below then takes
        // 'b' at 1 and finds the run start 0, and the spaces after pos give the end 4, so "ab  "
        // is selected.
        const int firstSpace = line.backOver(pos, kIsSpace);
        if (firstSpace == 0) {
            *start = 0;
            *end = line.forwardOver(pos, kIsSpace);
            return true;
        }
        int runStart = 0;
        int runEnd = 0;
        if (!doubleClickSel(static_cast<wchar_t>(line.at(firstSpace - 1)), firstSpace - 1, &runStart, &runEnd, false)) {
            *start = firstSpace;
            *end = pos;
            return true;
        }
        *start = runStart;
        *end = line.forwardOver(pos, kIsSpace);
        // runsOn gives its 0 only for forward selection, so this backward case has to set the same
        // signal itself.
        if (*end == count && !lastLine)
            *end = 0;
        return true;
    }
    *start = pos;
    if (forward && pos < count) {
        if (line.at(pos) == U' ') {
            *end = line.forwardOver(pos, kIsSpace);
            return true;
        }
        // Passing pos + 1 without forward lets the backward search take in the character at pos
        // itself. In " word" with pos 1, the call gets 'w' and 2, and yields 1 to 5.
        return doubleClickSel(static_cast<wchar_t>(line.at(pos)), pos + 1, start, end, false);
    }
    *end = pos;
    return true;
}

namespace {

// Gives a pattern that matches one word character. The symbol bit of spellOption counts only for
// languages without a set of their own here.
QString wordClassFor(int spellOption, int language)
{
    switch (language) {
    case CLuNoteEditor::kGerman:
        return QStringLiteral("[a-zA-Z0-9äöüßÄÖÜ]");
    case CLuNoteEditor::kFrench:
        return QStringLiteral("[a-zA-Z0-9àâäôéèëêïîçùûüÿæœñÀÂÄÔÉÈËÊÏÎŸÇÙÛÜÆŒ]");
    case CLuNoteEditor::kItalian:
        return QStringLiteral("[a-zA-Z0-9àèéìíîòóùúÀÈÉÌÍÎÒÓÙÚ]");
    case CLuNoteEditor::kSwedish:
        return QStringLiteral("[a-zA-Z0-9äöåÄÖÅ]");
    case CLuNoteEditor::kSpanish:
        return QStringLiteral("[a-zA-Z0-9áéíñóúüÁÉÍÑÓÚÜ]");
    default:
        break;
    }
    constexpr int kSymbolsInWords = 16;
    return spellOption & kSymbolsInWords ? QStringLiteral("[a-zA-Z0-9~`!@#$&*()-_{}:;',.<>?]")
                                         : QStringLiteral("[a-zA-Z0-9]");
}

} // namespace

// True for a glyph that ends a word. One matching character is enough to make a glyph part of a
// word, and empty text has none, so it separates.
bool isSpecialGlyphForSpellCheck(int glyphType, const QString& text, int spellOption, int language)
{
    switch (glyphType) {
    case CLuNoteGlyph::kTab:
    case CLuNoteGlyph::kLineToggle:
    case CLuNoteGlyph::kStack:
    case CLuNoteGlyph::kField:
    case CLuNoteGlyph::kPlaceholder:
    case CLuNoteGlyph::kListPrefix:
    case CLuNoteGlyph::kAltPlaceholder:
        return true;
    default:
        break;
    }
    const bool frenchApostrophe = language == CLuNoteEditor::kFrench && text.startsWith(QChar(0x2019));
    if (!frenchApostrophe && !text.contains(QRegExp(wordClassFor(spellOption, language))))
        return true;
    // These codes contain letters and would pass the pattern above, so they need a test of their
    // own. Upper-casing first makes "%%c" match as well.
    const QString upper = text.toUpper();
    return upper.contains("%%C") || upper.contains("%%D") || upper.contains("%%P");
}

bool CLuNoteEditor::isWordSeparator(const CLuNoteGlyph& glyph) const
{
    return isSpecialGlyphForSpellCheck(glyph.m_glyphType, glyph.m_text, m_settings.spellOption, m_spellLanguage);
}

bool CLuNoteEditor::getCurrentWord(const OdGePoint3d& point, CLuString& word, int& lineIndex, int& start, int& end)
{
    int position = 0;
    if (hasSelection()) {
        lineIndex = m_cursor.selStartLine();
        position = m_cursor.selStartGlyph();
        const CLuNoteLine* line = lineAt(lineIndex);
        if (line && line->glyphAt(position) && line->glyphAt(position)->m_glyphType == CLuNoteGlyph::kListPrefix)
            ++position;
    } else if (!getcurrentWordIndex(point, lineIndex, position)) {
        return false;
    }
    const CLuNoteLine* line = lineAt(lineIndex);
    if (!line || line->glyphCount() == 0)
        return false;
    const int count = line->glyphCount();

    start = 0;
    // On a separator, start becomes position + 1 while end stays at position. The word is then
    // empty, yet the result is still true.
    if (isWordSeparator(*line->glyphAt(position))) {
        start = position + 1;
    } else {
        // The nearest separator on the left bounds the word, and without one start stays 0. With
        // one character per glyph, "ab cd" at position 3 gives start 3 and end 5.
        for (int index = std::min(position, count - 1); index >= 0; --index) {
            if (isWordSeparator(*line->m_glyphs[index])) {
                start = index + 1;
                break;
            }
        }
    }
    end = position;
    while (end < count && !isWordSeparator(*line->m_glyphs[end]))
        ++end;
    word = start <= end ? line->getSelectionTextForClipboard(start, end) : CLuString();
    return true;
}
