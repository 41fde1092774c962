#include "notes/dialogs/LuNoteTextSearch.h"

#include "notes/LuNoteGlyph.h"
#include "notes/LuNoteLine.h"
#include "sdk/database/fields/OdDbField.h"

namespace LuNoteTextSearch {

namespace {

constexpr char16_t kPlusMinus = 0x00B1;
constexpr char16_t kDegree = 0x00B0;
// As the contents reader, the symbol menu and the paste take "%%c".
constexpr char16_t kDiameter = 0x00D8;

// By what the glyph shows: a list prefix, whose text is its label, shows nothing, so the first word of a list item is a
// whole word.
bool isWordCharacter(const CLuNoteGlyph& glyph)
{
    const QString text = shownText(glyph);
    if (text.isEmpty())
        return false;
    const char16_t c = text[0].unicode();
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

/// The shown text of a run of glyphs, and for each of its characters the glyph that shows it.
struct ShownRun {
    QString text;
    std::vector<int> glyphOf;
};

ShownRun shownRun(const CLuNoteLine& line, int from, int to)
{
    ShownRun run;
    for (int index = from; index < to; ++index) {
        const QString shown = shownText(*line.glyphAt(index));
        run.text += shown;
        run.glyphOf.insert(run.glyphOf.end(), shown.size(), index);
    }
    return run;
}

bool hasSpecial(const CLuNoteLine& line, int from, int to)
{
    for (int index = from; index < to; ++index) {
        if (isSpecial(*line.glyphAt(index)))
            return true;
    }
    return false;
}

bool wholeWordAt(const CLuNoteLine& line, int first, int end)
{
    if (first > 0 && isWordCharacter(*line.glyphAt(first - 1)))
        return false;
    return end >= line.glyphCount() || !isWordCharacter(*line.glyphAt(end));
}

Qt::CaseSensitivity sensitivity(const Options& options)
{
    return options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

/// Glyph by glyph: one character of `what` for each glyph, and no special glyph inside a match.
std::optional<Match> findGlyphByGlyph(const CLuNoteLine& line, int from, int to, const QString& what,
                                      const Options& options)
{
    const int length = what.size();
    for (int first = from; first + length <= to; ++first) {
        bool matches = true;
        for (int offset = 0; offset < length && matches; ++offset) {
            const CLuNoteGlyph& glyph = *line.glyphAt(first + offset);
            matches = !isSpecial(glyph) &&
                      shownText(glyph).compare(QStringView(what).mid(offset, 1), sensitivity(options)) == 0;
        }
        if (matches)
            return Match{first, first + length};
    }
    return std::nullopt;
}

/// In the shown text: a match may cover a glyph that shows several characters, and whole words count.
std::optional<Match> findInText(const CLuNoteLine& line, const ShownRun& run, int start, const QString& what,
                                const Options& options)
{
    for (int at = run.text.indexOf(what, start, sensitivity(options)); at >= 0;
         at = run.text.indexOf(what, at + 1, sensitivity(options))) {
        // A glyph is found whole or not at all.
        const int first = run.glyphOf[at];
        const int last = at + what.size() - 1;
        const bool startsGlyph = at == 0 || run.glyphOf[at - 1] != first;
        const bool endsGlyph = last + 1 >= int(run.glyphOf.size()) || run.glyphOf[last + 1] != run.glyphOf[last];
        if (!startsGlyph || !endsGlyph)
            continue;
        const Match match{first, run.glyphOf[last] + 1};
        if (!options.wholeWord || wholeWordAt(line, match.first, match.end))
            return match;
    }
    return std::nullopt;
}

} // namespace

QString convertSymbols(const QString& text)
{
    if (text.size() < 3)
        return text;
    QString converted;
    converted.reserve(text.size());
    for (int index = 0; index < text.size(); ++index) {
        if (text[index] == '%' && index + 2 < text.size() && text[index + 1] == '%') {
            const QChar code = text[index + 2].toLower();
            const char16_t symbol = code == 'p' ? kPlusMinus : code == 'd' ? kDegree : code == 'c' ? kDiameter : 0;
            if (symbol) {
                converted += QChar(symbol);
                index += 2;
                continue;
            }
        }
        converted += text[index];
    }
    return converted;
}

QString shownText(const CLuNoteGlyph& glyph)
{
    if (glyph.m_isLineBreak)
        return {};
    const int type = glyph.glyphType();
    if (type & CLuNoteGlyph::kTab)
        return QStringLiteral("\t");
    switch (type) {
    case CLuNoteGlyph::kField: {
        const OdDbFieldPtr field = glyph.getField();
        return field ? QString(field->getFieldCode(OdDbField::kEvaluatedText)) : QString();
    }
    case CLuNoteGlyph::kListPrefix:
        return {};
    case CLuNoteGlyph::kPlaceholder:
        return QStringLiteral("<>");
    default:
        return convertSymbols(glyph.textString());
    }
}

bool isSpecial(const CLuNoteGlyph& glyph)
{
    const int type = glyph.glyphType();
    return type == CLuNoteGlyph::kStack || type == CLuNoteGlyph::kField || type == CLuNoteGlyph::kPlaceholder ||
           type == CLuNoteGlyph::kListPrefix;
}

std::optional<Match> findInLine(const CLuNoteLine& line, int from, int to, const QString& what, const Options& options)
{
    from = std::max(from, 0);
    to = std::min(to, line.glyphCount());
    if (what.isEmpty() || from >= to)
        return std::nullopt;
    if (hasSpecial(line, from, to))
        return findGlyphByGlyph(line, from, to, what, options);
    return findInText(line, shownRun(line, from, to), 0, what, options);
}

std::vector<Match> findAllInLine(const CLuNoteLine& line, int from, const QString& what, const Options& options)
{
    std::vector<Match> matches;
    from = std::max(from, 0);
    const int to = line.glyphCount();
    if (what.isEmpty())
        return matches;
    // While the rest of the line holds a special glyph it is compared glyph by glyph, as Find does.
    while (from < to && hasSpecial(line, from, to)) {
        const auto match = findGlyphByGlyph(line, from, to, what, options);
        if (!match)
            return matches;
        matches.push_back(*match);
        from = match->end;
    }
    if (from >= to)
        return matches;
    // One text for the rest of the line, so that a line of many matches is read once.
    const ShownRun run = shownRun(line, from, to);
    for (auto match = findInText(line, run, 0, what, options); match;) {
        matches.push_back(*match);
        const auto next = std::ranges::find_if(run.glyphOf, [end = match->end](int glyph) { return glyph >= end; });
        if (next == run.glyphOf.end())
            break;
        match = findInText(line, run, int(next - run.glyphOf.begin()), what, options);
    }
    return matches;
}

} // namespace LuNoteTextSearch
