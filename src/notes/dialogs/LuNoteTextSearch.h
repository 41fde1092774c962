#pragma once

#include <QString>

#include <optional>
#include <vector>

class CLuNoteGlyph;
class CLuNoteLine;

/// Finding text in the glyphs of one line of a note, as the find dialog searches: fields by their value, the
/// placeholder of dimension text as "<>", tabs as a tab, special symbols by the character they show. A list prefix and
/// the paragraph end show nothing. Knows no dialog and changes nothing.
namespace LuNoteTextSearch {

struct Options {
    bool matchCase = false;
    /// Not followed or preceded by an ASCII letter or digit. Has no effect where the searched range holds a field, a
    /// stack, a placeholder or a list prefix, which are compared glyph by glyph.
    bool wholeWord = false;
};

/// The glyphs [first, end) of the line.
struct Match {
    int first = 0;
    int end = 0;

    bool operator==(const Match&) const = default;
};

/// The codes "%%d", "%%p" and "%%c" (in any case) as the degree, plus-minus and diameter signs; any other text,
/// every other "%" included, stays as it is. A text shorter than three characters is not touched.
QString convertSymbols(const QString& text);

/// What one glyph shows to a search.
QString shownText(const CLuNoteGlyph& glyph);

/// Fields, stacks, placeholders and list prefixes: the glyphs that a match may not span.
bool isSpecial(const CLuNoteGlyph& glyph);

/// The first match of `what` (already converted) among the glyphs [from, to) of the line, or none. An empty text is
/// never found.
std::optional<Match> findInLine(const CLuNoteLine& line, int from, int to, const QString& what, const Options& options);

/// Every match from `from` to the end of the line, in order and not overlapping, as Replace All takes them.
std::vector<Match> findAllInLine(const CLuNoteLine& line, int from, const QString& what, const Options& options);

} // namespace LuNoteTextSearch
