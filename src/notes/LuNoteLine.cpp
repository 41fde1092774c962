/*
 * Keeps one line of a note's text: its glyphs in order, its paragraph indents, line spacing and
 * tab stops. Indents are set in the unit of the editor's width, stored in the unit the editor
 * keeps them in, and read back in text heights. Line distances chain downwards: each line leaves a
 * share of room that the line below may read, so measuring runs from the top. Glyph changes call
 * forgetDrawing, and drawRevision supplies the number against which the cached overall width is
 * checked. A line may have no editor, so the pointer is tested before use.
 */
#include "notes/LuNoteLine.h"

#include "kernel/documents/LuDocument.h"
#include "notes/LuNoteEditor.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/text/OdTextLineRules.h"

ODRX_DEFINE_MODULE_MEMBERS(CLuNoteLine, OdGiDrawable, "CLuNoteLine", "");

namespace {

// Serves both as the distance within which two tab positions count as one and as the limit below
// which a width or height counts as zero.
constexpr double kTolerance = 1e-10;
constexpr int kRoomForGlyphs = 50;

} // namespace

// An editor's database is returned even where it is null; the active document is asked only by a
// line without an editor.
const CLuDatabase* CLuNoteLine::database() const
{
    if (m_editor)
        return m_editor->m_database;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

CLuNoteLine::CLuNoteLine()
{
    // Room set aside to spare reallocations while the line fills, not a limit on its length.
    m_glyphs.reserve(kRoomForGlyphs);
}

CLuNoteLine::~CLuNoteLine()
{
    clearRuns();
}

// The line owns the runs through plain pointers. qDeleteAll frees them but leaves the pointers in
// the list, so without the clear a second call, such as the destructor's, would free them again.
void CLuNoteLine::clearRuns()
{
    qDeleteAll(m_hebrewRuns);
    m_hebrewRuns.clear();
}

// Clamps instead of failing: in a line of 3 glyphs, -1 gives the first and 7 the last. Null
// therefore does not tell that an index was out of range, and loops must test glyphCount
// themselves.
CLuNoteGlyph* CLuNoteLine::glyphAt(int index) const
{
    if (m_glyphs.empty())
        return nullptr;
    return m_glyphs[std::clamp(index, 0, glyphCount() - 1)];
}

// Places only the new glyph; those after it keep their positions until they are laid out again.
// The index is clamped, so a large one appends. m_glyphsWidth is not touched here.
void CLuNoteLine::insertGlyphAt(int index, CLuNoteGlyph* glyph)
{
    if (!glyph)
        return;
    index = std::clamp(index, 0, glyphCount());
    if (index > 0) {
        const CLuNoteGlyph* previous = glyphAt(index - 1);
        glyph->setPosition(previous ? previous->glyphNextPoint() : OdGePoint3d::kOrigin);
    } else {
        // The start position is the top of the line, while a glyph stands on its baseline. With a
        // text height of 2.5 and up along Y, a line starting at y = 10 puts its first glyph at y =
        // 7.5.
        const double drop = m_editor && m_editor->isVerticalNote() ? glyph->m_inkGap : m_lineTextHeight;
        const OdGeVector3d up = m_editor ? m_editor->m_yDirection : OdGeVector3d::kYAxis;
        glyph->setPosition(m_startGlyphPosition - drop * up);
    }
    m_glyphs.insertAt(index, glyph);
    forgetDrawing();
}

// Unlike eraseGlyphs, this also updates the list type and the fields, and leaves m_glyphsWidth
// alone. The glyph is read before removeAt, since the array may hold the last counted pointer to
// it.
void CLuNoteLine::removeGlyphAt(int index)
{
    if (index < 0 || index >= glyphCount())
        return;
    CLuNoteGlyph* glyph = m_glyphs[index];
    if (glyph->m_glyphType == CLuNoteGlyph::kListPrefix)
        m_listType = kNoList;
    if (glyph->m_glyphType == CLuNoteGlyph::kField) {
        --m_fieldCount;
        if (m_editor && m_editor->m_mode == CLuNoteEditor::kMText && glyph->m_field) {
            // Where the entity already carries a "TEXT" field, the removed one is noted in
            // m_removedFields and m_fields stays as it is; otherwise it is simply dropped from
            // m_fields.
            const OdDbEntity* entity = m_editor->m_entity;
            if (entity && entity->getField("TEXT"))
                m_editor->m_removedFields.append(glyph->m_field);
            else
                m_editor->m_fields.remove(glyph->m_field);
        }
    }
    m_glyphs.removeAt(index);
    forgetDrawing();
}

// Takes out the half-open range from..to, so 2 and 5 remove glyphs 2, 3 and 4. List type and field
// count stay as they are.
void CLuNoteLine::eraseGlyphs(int from, int to)
{
    from = std::max(from, 0);
    to = std::min(to, glyphCount());
    // Backwards, so that a removal does not shift the indices still to come.
    for (int index = to - 1; index >= from; --index) {
        // Paragraph ends are not subtracted, as they take no room in the line.
        if (!m_glyphs[index]->m_isLineBreak)
            m_glyphsWidth -= m_glyphs[index]->m_width;
        m_glyphs.removeAt(index);
    }
    forgetDrawing();
}

// Sizes and angles are compared exactly, without a tolerance. Fonts compare by file name for SHX
// and by typeface and its traits for the others. Fields and stacks match nothing, not even their
// own kind.
bool CLuNoteLine::matchProperty(const CLuNoteGlyph* a, const CLuNoteGlyph* b) const
{
    if (!a || !b || a->m_color != b->m_color)
        return false;
    const OdGiTextStyle& first = a->m_textStyle;
    const OdGiTextStyle& second = b->m_textStyle;
    const bool sameLook = first.textSize() == second.textSize() && first.isUnderlined() == second.isUnderlined() &&
                          first.isOverlined() == second.isOverlined() && first.xScale() == second.xScale() &&
                          first.trackingPercent() == second.trackingPercent() &&
                          first.obliquingAngle() == second.obliquingAngle() && first.isShxFont() == second.isShxFont();
    if (!sameLook)
        return false;
    const OdTtfDescriptor& one = first.ttfDescriptor();
    const OdTtfDescriptor& other = second.ttfDescriptor();
    const bool sameFont = first.isShxFont()
                              ? one.fileName().compare(other.fileName(), Qt::CaseInsensitive) == 0
                              : one.typeface().compare(other.typeface(), Qt::CaseInsensitive) == 0 &&
                                    one.isBold() == other.isBold() && one.isItalic() == other.isItalic() &&
                                    one.charSet() == other.charSet() && one.pitchAndFamily() == other.pitchAndFamily();
    const auto special = [](const CLuNoteGlyph* glyph) {
        return glyph->m_glyphType == CLuNoteGlyph::kField || glyph->m_glyphType == CLuNoteGlyph::kStack;
    };
    return sameFont && !special(a) && !special(b);
}

// Paragraph

double CLuNoteLine::indentUnit() const
{
    return m_editor && m_editor->m_indentsInTextHeights ? m_editor->m_textHeight : 1;
}

double CLuNoteLine::editorWidth() const
{
    return m_editor ? m_editor->m_width : 0;
}

namespace {

/// In text heights, whichever unit the value is kept in.
double inTextHeights(double stored, const CLuNoteEditor* editor)
{
    if (!editor || editor->m_indentsInTextHeights)
        return stored;
    return editor->m_textHeight > kTolerance ? stored / editor->m_textHeight : 0;
}

} // namespace

double CLuNoteLine::getIndent() const
{
    return inTextHeights(m_indent, m_editor);
}

double CLuNoteLine::getLeft() const
{
    return inTextHeights(m_left, m_editor);
}

double CLuNoteLine::getRight() const
{
    return inTextHeights(m_right, m_editor);
}

void CLuNoteLine::setIndent(double value)
{
    const double unit = indentUnit();
    const double room = editorWidth() - m_right * unit;
    // A width of 0 means no limit here; without the test, an indent in a text without a width
    // would be cut to nothing.
    if (value > room && std::abs(editorWidth()) > kTolerance)
        value = room;
    m_indent = stored(value);
}

void CLuNoteLine::setLeft(double value)
{
    const double unit = indentUnit();
    value = std::min(value, editorWidth() - m_right * unit);
    m_left = stored(value);
}

void CLuNoteLine::setRight(double value)
{
    const double unit = indentUnit();
    // The wider of first-line indent and left indent counts. With a width of 100, an indent of 20
    // and a left of 30, a right of 80 is cut to 70.
    const double inset = std::max(m_indent * unit, m_left * unit);
    if (inset > editorWidth() - value)
        value = editorWidth() - inset;
    m_right = stored(value);
}

// No limits are applied, unlike in the setters, so the result depends neither on the order of the
// values nor on the editor's width. An empty optional keeps the present value.
void CLuNoteLine::setIndentsAsRead(std::optional<double> indent, std::optional<double> left,
                                   std::optional<double> right)
{
    if (indent)
        m_indent = stored(*indent);
    if (left)
        m_left = stored(*left);
    if (right)
        m_right = stored(*right);
}

double CLuNoteLine::stored(double value) const
{
    const double unit = indentUnit();
    // A text height of 0 would divide by zero, so the value is then kept unscaled.
    return unit > kTolerance ? value / unit : value;
}

void CLuNoteLine::intializeIndents()
{
    m_right = m_indent = m_left = 0;
    m_spaceBefore = m_spaceAfter = 0;
}

void CLuNoteLine::setLineSpacing(LineSpacing type, double value)
{
    if (type == kLineSpacingNone) {
        // Type and value keep their old contents, so they mean something only while the flag is
        // set.
        m_hasLineSpacing = false;
        return;
    }
    m_hasLineSpacing = true;
    m_lineSpacingType = type;
    m_lineSpacingValue = value;
}

void CLuNoteLine::setSpaceBefore(bool on, double value)
{
    // One flag serves the space before and after, so the later of the two calls decides for both.
    m_hasSpaceBeforeAfter = on;
    m_spaceBefore = value;
}

void CLuNoteLine::setSpaceAfter(bool on, double value)
{
    m_hasSpaceBeforeAfter = on;
    m_spaceAfter = value;
}

// With a glyph height of 3 and an editor factor of 1, a line of the note's own spacing has a
// distance of 5, which leaves 2 below the baseline.
double CLuNoteLine::roomBelowBaseline(int lineIndex) const
{
    // Its first glyph stands its ascent below the line's top, or the whole distance below it after a spaced line.
    const CLuNoteLine* previous = lineIndex > 0 && m_editor ? m_editor->lineAt(lineIndex - 1) : nullptr;
    const bool afterSpaced = previous && previous != this && previous->lineSpacingType() != kLineSpacingNone;
    return afterSpaced ? 0 : m_lineSpaceDistance - m_maxGlyphHeight;
}

// Needs m_maxGlyphHeight and m_maxStackHeight of this line, and a finished measurement of the line
// above. Sets this line's distance and, except in single-line text, m_lineSpaceForNext for the
// line below.
void CLuNoteLine::setLineSpaceDistance(int lineIndex, double, double, double editorFactor)
{
    const int mode = m_editor ? m_editor->m_mode : CLuNoteEditor::kMText;
    const double h = m_lineTextHeight;
    // The columns of a vertical note follow each other as the lines of one set across do, as the drawing sets them.
    if (mode == CLuNoteEditor::kSingleLineText) {
        m_lineSpaceDistance = 1.5 * h;
        return;
    }

    const double g = m_maxGlyphHeight;
    const double s = m_maxStackHeight;
    const double v = m_lineSpacingValue;
    const CLuNoteLine* previous = lineIndex > 0 && m_editor ? m_editor->lineAt(lineIndex - 1) : nullptr;
    switch (m_hasLineSpacing ? m_lineSpacingType : kLineSpacingNone) {
    case kLineSpacingNone:
        // A glyph height of 3 gives 5 and leaves 2 at factor 1; at factor 1.5 it gives 7.5 and
        // leaves 6.75.
        m_lineSpaceDistance = g * editorFactor * 5 / 3;
        m_lineSpaceForNext = (2 * g / 3) * editorFactor + (editorFactor - 1) * m_lineSpaceDistance;
        break;
    case kLineSpacingExactly:
        // For a value of 2 and a text height of 3, a first line gets 6 and leaves 4, so an equal
        // line below it gets 10.
        m_lineSpaceDistance = v * h + (previous ? previous->m_lineSpaceForNext : 0);
        m_lineSpaceForNext = (2.0 / 3) * v * h;
        // After a line of the note's own spacing, whose height holds the room below its baseline already, the line
        // stands as far below that baseline as after an exactly spaced one: the whole distance widened by the value.
        if (previous && previous->lineSpacingType() == kLineSpacingNone)
            m_lineSpaceDistance = (1 + OdTextLineRules::kLeading) * v * h - previous->roomBelowBaseline(lineIndex - 1);
        break;
    case kLineSpacingAtLeast: {
        const double t = v * h;
        if (lineIndex == 0 || !previous) {
            // With a text height of 3 and a value of 2, t is 6: glyphs of height 3 give 7, of 4.5
            // give 6.5 and of 7 give 7. The formulas agree at their limits, so the distance does
            // not jump as a glyph grows.
            m_lineSpaceDistance = g >= t ? g : g > h ? (t - g) * 4 / 3 + g : (v - 1) * 4 * h / 3 + h;
        } else {
            const double p = previous->m_maxGlyphHeight;
            // The share of the line above comes from its glyph height, not from
            // m_lineSpaceForNext. Continuing the same numbers with both lines at height 3, above
            // is 3 and extra 4, so the distance is 10.
            const double above = p >= t ? 2 * p / 3 : p > h ? (5 * h / 3) * v - p - (t - p) * 4 / 3 : (1 + v) * h / 3;
            const double extra = t > g ? (g > h ? (t - g) * 4 / 3 : (v - 1) * 4 * h / 3) : 0;
            m_lineSpaceDistance = std::max(s, g) + above + extra;
        }
        m_lineSpaceForNext = (v + 1) * h / 3;
        break;
    }
    case kLineSpacingMultiple: {
        const double m = std::max(g, s);
        m_lineSpaceDistance = m + (lineIndex > 0 && previous ? previous->m_lineSpaceForNext : 0);
        // The value widens the room below this line, not its own distance. With a value of 2 and
        // glyphs of height 3, a first line gets 3 and leaves 7, so the next gets 10, twice the 5
        // of plain spacing.
        m_lineSpaceForNext = (2 * g / 3) * v + (v - 1) * m;
        break;
    }
    }
}

OdGePoint3d CLuNoteLine::lineNextPoint(const OdGePoint3d& point) const
{
    const OdGeVector3d up = m_editor ? m_editor->m_yDirection : OdGeVector3d::kYAxis;
    return point - m_lineHeight * up;
}

OdGePoint3d CLuNoteLine::linePreviousPoint(const OdGePoint3d& point) const
{
    const OdGeVector3d up = m_editor ? m_editor->m_yDirection : OdGeVector3d::kYAxis;
    return point + m_lineHeight * up;
}

// Looks upwards: the line continues the paragraph above if that line does not end in a break. The
// first line and one below an empty line are never continuations.
bool CLuNoteLine::isWrappedLine(int lineIndex) const
{
    if (lineIndex <= 0 || !m_editor || lineIndex - 1 >= m_editor->lineCount())
        return false;
    const CLuNoteLine* previous = m_editor->lineAt(lineIndex - 1);
    return previous->glyphCount() > 0 && !previous->glyphAt(previous->glyphCount() - 1)->m_isLineBreak;
}

// Looks downwards instead: this line has no break of its own, so its paragraph is still open at
// its end.
bool CLuNoteLine::isCurrentLineWrapped() const
{
    return glyphCount() > 0 && !glyphAt(glyphCount() - 1)->m_isLineBreak;
}

// Only tab is written, and it keeps the caller's value where no code is found, so it should be set
// beforehand. "\pxt4;" gives 4. Among several such pieces the last one counts.
bool CLuNoteLine::getIndentValues(double& tab, double&, double&) const
{
    if (m_paragraphCodes.isEmpty())
        return false;
    for (const QString& piece : m_paragraphCodes.split(',')) {
        const int at = piece.indexOf(QLatin1String("\\pxt"));
        if (at < 0)
            continue;
        const QString value = piece.mid(4);
        tab = value.left(value.indexOf(';')).trimmed().toDouble();
    }
    return std::abs(tab) > kTolerance;
}

// Tab stops

void CLuNoteLine::setTab(int kind, double position)
{
    // Must come before the change, while m_tabs still holds the former stops.
    if (m_editor)
        m_editor->keepTabsBefore(m_tabs);
    if (kind < CLuTabulation::kLeft || kind > CLuTabulation::kDecimalSpace)
        kind = CLuTabulation::kLeft;
    const auto taken = std::ranges::any_of(
        m_tabs, [&](const CLuTabulation& tab) { return std::abs(tab.position - position) <= kTolerance; });
    if (!taken) {
        // Goes in before the first stop at or beyond it: 5 added to 2 and 8 lands between them. A
        // position already taken adds nothing and leaves the kind of the stop there unchanged.
        const auto after = std::ranges::find_if(
            m_tabs, [&](const CLuTabulation& tab) { return tab.position >= position - kTolerance; });
        m_tabs.insertAt(static_cast<int>(after - m_tabs.begin()), {position, kind});
    }
    if (m_editor)
        m_editor->setLineTab(m_tabs, true);
}

void CLuNoteLine::modifyTab(int index, double position)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    if (m_editor)
        m_editor->keepTabsBefore(m_tabs);
    m_tabs[index].position = position;
    if (m_editor)
        m_editor->setLineTab(m_tabs, true);
}

void CLuNoteLine::removeDuplicateTabs(int index, double position)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    if (m_editor)
        m_editor->keepTabsBefore(m_tabs);
    const auto other = std::ranges::find_if(m_tabs, [&](const CLuTabulation& tab) {
        // The stop itself is passed over, or it would count as its own duplicate when it hardly
        // moves.
        return &tab != &m_tabs[index] && std::abs(tab.position - position) <= kTolerance;
    });
    if (other != m_tabs.end()) {
        *other = m_tabs[index];
        m_tabs.removeAt(index);
    } else {
        m_tabs[index].position = position;
    }
    if (m_editor)
        m_editor->setLineTab(m_tabs, false);
}

void CLuNoteLine::deleteTab(int index)
{
    if (m_tabs.empty())
        return;
    if (m_editor)
        m_editor->keepTabsBefore(m_tabs);
    if (index >= 0 && index < m_tabs.size())
        m_tabs.removeAt(index);
}

void CLuNoteLine::clearTab(bool clear)
{
    if (clear)
        m_tabs.clear();
}

// Drawing

std::uint64_t nextNoteDrawRevision()
{
    static std::uint64_t last = 0;
    return ++last;
}

// Catches changes made directly to the glyph array or positions by comparing both end glyphs, the
// count, the start and the last position. A change to an inner glyph that alters none of these
// goes unnoticed, so whoever makes it must call forgetDrawing.
std::uint64_t CLuNoteLine::drawRevision() const
{
    const DrawnShape shape{m_glyphs.empty() ? nullptr : m_glyphs.first().get(),
                           m_glyphs.empty() ? nullptr : m_glyphs.last().get(), glyphCount(), m_startGlyphPosition,
                           m_glyphs.empty() ? OdGePoint3d() : m_glyphs.last()->m_position};
    if (!(shape == m_drawnShape)) {
        m_drawnShape = shape;
        forgetDrawing();
    }
    return m_drawRevision;
}

double CLuNoteLine::overallGlyphsWidth() const
{
    // Asked first, since it may itself renew the revision. A stack with a box of 6 and a character
    // with an advance of 2 add up to 8.
    const std::uint64_t revision = drawRevision();
    if (m_overallWidth.first != revision) {
        double width = 0;
        // A stack's overall width is that of its box; any other glyph, which has none, counts by its advance, or
        // the frame of a text without a width of its own never grows to take in what is typed.
        for (const CLuNoteGlyphPtr& glyph : m_glyphs)
            width += std::max(glyph->overallWidth(), glyph->m_width);
        m_overallWidth = {revision, width};
    }
    return m_overallWidth.second;
}

bool CLuNoteLine::subWorldDraw(OdGiWorldDraw* draw) const
{
    // Where generateBoxText returns true, the glyphs are not drawn one by one.
    if (!draw || generateBoxText(draw))
        return false;
    for (const CLuNoteGlyphPtr& glyph : m_glyphs) {
        if (glyph)
            glyph->subWorldDraw(draw);
    }
    return false;
}
