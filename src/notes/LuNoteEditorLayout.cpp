#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/LuNoteTextMetrics.h"

#include "sdk/entities/text/OdDbMText.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdMTextLayout.h"
#include "sdk/text/OdTextLineBreaker.h"

#include <QScopedValueRollback>

namespace {

constexpr double kTolerance = 1e-10;

bool endsParagraph(const CLuNoteLine& line)
{
    return line.glyphCount() > 0 && line.m_glyphs[line.glyphCount() - 1]->m_isLineBreak;
}

bool wraps(int mode)
{
    return mode == CLuNoteEditor::kMText || mode == CLuNoteEditor::kTableCell ||
           mode == CLuNoteEditor::kMultilineAttribute;
}

/// How the lines of the edited note flow through its columns, as the drawing lets them; nothing without columns.
std::optional<OdMTextFrame::Columns> columnFlowOf(const CLuNoteEditor& editor)
{
    const OdDbMText* mtext = editor.m_mode == CLuNoteEditor::kMText ? OdDbMText::cast(editor.m_entity).get() : nullptr;
    if (!mtext || mtext->columns().type == OdDbMText::kNoColumns || editor.m_vertical || editor.m_width <= kTolerance)
        return std::nullopt;
    return mtext->frame().columns;
}

/// How deep the baseline of a laid out line lies below the top of its column.
double baselineDepth(const CLuNoteLine& line, const OdGePoint3d& top, const OdGeVector3d& up)
{
    // The lowest glyph stands on the baseline: glyphs aligned to the middle or the top of the tallest rise.
    double depth = (top - line.m_origin).dotProduct(up) + line.m_maxGlyphHeight;
    bool found = false;
    for (const CLuNoteGlyph* glyph : line.m_glyphs) {
        if (!glyph)
            continue;
        const double below = (top - glyph->m_position).dotProduct(up);
        depth = found ? std::max(depth, below) : below;
        found = true;
    }
    return depth;
}

/// A position of the text: a glyph of a line.
struct Position {
    int line = 0;
    int glyph = 0;
};

} // namespace

// The layout pass

int CLuNoteEditor::layoutAttachment() const
{
    if (!m_vertical || m_mode == kSingleLineText || m_attachment < kTopLeft || m_attachment > kBottomRight)
        return m_attachment;
    const int row = (m_attachment - 1) / 3;
    const int column = (m_attachment - 1) % 3;
    return column * 3 + row + 1;
}

void CLuNoteEditor::regenerateEditor()
{
    if (!m_layout.enabled() || m_modes.reading || m_modes.pasting || m_mousePressed || m_lines.empty())
        return;
    if (!m_dirty && std::abs(m_width) > kTolerance)
        return;
    if (m_layout.batched()) {
        m_layout.deferLayout();
        return;
    }
    if (!m_vertical)
        m_yDirection = upAlong(m_textDirection);
    if (m_mode == kDimensionText) {
        mergePlaceholder('<', '>', m_measurementText, CLuNoteGlyph::kPlaceholder);
        if (!m_altMeasurementText.isEmpty())
            mergePlaceholder('[', ']', m_altMeasurementText, CLuNoteGlyph::kAltPlaceholder);
    }

    int count = lineCount();
    const bool lastEmpty = m_lines[count - 1]->glyphCount() == 0;
    if (lastEmpty) {
        --count;
        if (m_cursor.line() == lineCount() - 1 && !m_fromFindDialog && isActive())
            setMarkerPosition(lineCount() - 1, 0, false, false, true);
        if (m_mode == kSingleLineText && lineCount() == 1 && m_styles.size() > 1) {
            CLuNoteLine& only = *m_lines[0];
            only.m_lineTextHeight = getCurrentOdGiTextStyle().textSize();
            only.setLineSpaceDistance(0, only.m_maxGlyphHeight, 0, m_lineSpacingFactor);
            only.m_lineHeight = only.m_lineSpaceDistance;
        }
        if (count == 0)
            return;
    }

    if (m_mode == kSingleLineText) {
        double pitch = 1.5;
        if (m_styles.size() > 1) {
            const OdFont* font = getCurrentOdGiTextStyle().getFont();
            if (font && font->getAbove() > kTolerance)
                pitch = font->getHeight() / font->getAbove();
        }
        for (int index = 0; index < count; ++index) {
            CLuNoteLine& line = *m_lines[index];
            line.m_direction = m_textDirection;
            line.m_normal = m_normal;
            if (index > 0) {
                const CLuNoteLine& previous = *m_lines[index - 1];
                const OdGeVector3d step = previous.m_lineTextHeight * pitch * m_yDirection;
                line.m_origin = previous.m_origin - step;
                line.m_startGlyphPosition = line.m_glyphInsertionPoint = previous.m_glyphInsertionPoint - step;
            }
            line.m_attachment = m_attachment;
            line.regenerateTextIfChanged(index);
        }
        return;
    }

    // A text that hangs above or around its location is placed by its height, which its lines know only once they
    // are laid out: when that changes the lines are placed again.
    const CLuAttachmentRow group = attachmentRow(layoutAttachment());
    const auto placeAll = [&] {
        for (double placedHeight = -1;;) {
            const double height = blockHeight(count);
            if (std::abs(height - placedHeight) <= kTolerance)
                break;
            placeLines(count, height);
            if (group != CLuAttachmentRow::kMiddle && group != CLuAttachmentRow::kBottom)
                break;
            if (placedHeight >= 0)
                break;
            placedHeight = height;
        }
    };
    // The lists are numbered before the lines are placed too: a line that a key leaves as it stood is passed by only
    // while its number is the one it was laid out with, so an item whose number the key changed shows the new one.
    regenerateBullets();
    const std::uint64_t digestOfPass = lineLayoutDigest();
    {
        const QScopedValueRollback keptForThePass(m_lineLayoutDigestOfPass, std::optional(digestOfPass));
        placeAll();
    }
    // Should laying out a line have changed what all lines read of the editor, the others see it too.
    if (lineLayoutDigest() != digestOfPass)
        placeAll();

    if (lastEmpty) {
        // An empty last paragraph is not laid out, as the drawing draws none, but the caret there stands where the
        // line will be once something is typed in it: after the others, which make room for it by moving up in a
        // note held by its foot, and half as far in one held by its middle. Only its start is placed: a list's empty
        // paragraph gets no label here.
        CLuNoteLine& empty = *m_lines[count];
        const CLuNoteLine& before = *m_lines[count - 1];
        const double down = group == CLuAttachmentRow::kBottom ? 0 : group == CLuAttachmentRow::kMiddle ? 0.5 : 1;
        empty.m_direction = m_textDirection;
        empty.m_normal = m_normal;
        empty.m_origin = before.m_origin + down * (before.lineNextPoint(before.m_origin) - before.m_origin);
        placeLineStart(empty, count);
        if (m_cursor.line() == lineCount() - 1 && !m_fromFindDialog && isActive())
            setMarkerPosition(lineCount() - 1, 0, false, false, true);
    }
    regenerateBullets();
    m_spellRefresh = false;
}

void CLuNoteEditor::mergePlaceholder(QChar open, QChar close, const CLuString& text, int type)
{
    for (int lineIndex = 0; lineIndex < lineCount(); ++lineIndex) {
        CLuNoteLine& line = *m_lines[lineIndex];
        for (int index = 0; index < line.glyphCount(); ++index) {
            CLuNoteGlyph& glyph = *line.m_glyphs[index];
            // Dimension text has one placeholder of each kind.
            if (glyph.m_glyphType == type)
                return;
            if (index + 1 >= line.glyphCount() || glyph.m_text != QString(open) ||
                line.m_glyphs[index + 1]->m_text != QString(close))
                continue;
            CLuNoteGlyphPtr closing = line.m_glyphs[index + 1];
            // Typing or deleting folds the pair: Undo takes the placeholder out and gives the two characters back.
            const bool recorded = (m_typed.glyph || m_recordingDeletion) && !m_modes.reading && !m_modes.replaying;
            if (recorded) {
                recordTypedGlyphAt(glyph, lineIndex, index);
                recordTypedGlyphAt(*closing, lineIndex, index + 1);
                for (const int at : {index + 1, index}) {
                    MainMTextStruct removed = newRecord(MainMTextStruct::kDeleteGlyph, true);
                    removed.deleted = {snapshot(*line.m_glyphs[at]), lineIndex, at};
                    pushRecord(std::move(removed));
                }
            }
            line.m_glyphsWidth -= glyph.m_width;
            closing->m_text = text;
            closing->m_position = glyph.m_position;
            m_TmpGlyphs.append(line.m_glyphs[index]);
            line.removeGlyphAt(index);
            closing->setGlyphType(type);
            m_cursor.setGlyph(index);
            if (recorded) {
                MainMTextStruct placed = newRecord(MainMTextStruct::kInsertGlyph, true);
                placed.inserted = {snapshot(*closing), lineIndex, index};
                pushRecord(std::move(placed));
            }
            return;
        }
    }
}

double CLuNoteEditor::blockHeight(int count) const
{
    const CLuAttachmentRow group = attachmentRow(layoutAttachment());
    const bool anySpacing = std::ranges::any_of(
        m_lines, [](const CLuNoteLinePtr& line) { return line->lineSpacingType() != kLineSpacingNone; });
    double total = 0;
    if (group == CLuAttachmentRow::kMiddle || group == CLuAttachmentRow::kBottom) {
        for (int index = 0; index + 1 < count; ++index)
            total += m_lines[index]->m_lineHeight;
        const CLuNoteLine& last = *m_lines[count - 1];
        // The room before the last paragraph lies above its first line, which its height leaves out.
        if (!last.isWrappedLine(count - 1))
            total += last.spaceBefore();
        if (group == CLuAttachmentRow::kMiddle) {
            // Centred on the same block as a note held by its bottom, which ends at the last baseline, as the drawing
            // centres it: the ink of the last line's descenders would lift the text as the edit opens.
            double tail = last.m_maxGlyphHeight;
            for (const CLuNoteGlyphPtr& glyph : last.m_glyphs) {
                if (glyph->m_glyphType == CLuNoteGlyph::kStack)
                    tail = std::max(tail, glyph->m_overallHeight);
            }
            total += tail;
        } else {
            total += last.m_maxGlyphHeight;
            if (count > 1 && m_lines[0]->lineSpacingType() != kLineSpacingNone)
                total += m_lines[0]->m_lineSpaceForNext;
        }
        if (anySpacing)
            total = std::max(total, m_definedHeight);
    }
    return total;
}

void CLuNoteEditor::placeLines(int count, double height)
{
    const CLuAttachmentRow group = attachmentRow(layoutAttachment());
    const bool inColumns = columnFlowOf(*this).has_value();
    double rise = inColumns                            ? 0
                  : group == CLuAttachmentRow::kMiddle ? height / 2
                  : group == CLuAttachmentRow::kBottom ? height
                                                       : 0;
    // Text taller than its cell makes the table's row grow downwards, and the table sets it from the top of the cell
    // then: so does the editor, or the text would rise out of the cell while it is edited and drop on accepting.
    if (m_mode == kTableCell && !isVerticalNote() && rise > 0 && height > m_definedHeight + kTolerance)
        rise = (m_frame.rectangle()[0] - m_location).dotProduct(m_yDirection);
    const PlacedColumns placed = placeLinesFrom(count, m_location + rise * m_yDirection);
    if (!inColumns)
        return;
    // Set in columns, the note is attached by all of them together, from the top of the first to the deepest
    // baseline, as the drawing attaches it: it moves once their number and depth are known.
    const double across = attachmentColumn(layoutAttachment()) == CLuAttachmentColumn::kCentre  ? 0.5
                          : attachmentColumn(layoutAttachment()) == CLuAttachmentColumn::kRight ? 1
                                                                                                : 0;
    const double down = group == CLuAttachmentRow::kMiddle ? 0.5 : group == CLuAttachmentRow::kBottom ? 1 : 0;
    const double others = static_cast<double>(placed.count - 1) * std::abs(placed.step);
    const double fromFirst = (placed.step < 0 ? others : 0) - across * others;
    if (std::abs(fromFirst) > kTolerance || down * placed.depth > kTolerance)
        placeLinesFrom(count, m_location + fromFirst * m_textDirection + down * placed.depth * m_yDirection);
}

CLuNoteEditor::PlacedColumns CLuNoteEditor::placeLinesFrom(int count, const OdGePoint3d& firstOrigin)
{
    const CLuAttachmentRow group = attachmentRow(layoutAttachment());
    const bool anySpacing = std::ranges::any_of(
        m_lines, [](const CLuNoteLinePtr& line) { return line->lineSpacingType() != kLineSpacingNone; });
    // The lines go on in the next column where the drawing's lines do.
    const std::optional<OdMTextFrame::Columns> columns = columnFlowOf(*this);
    PlacedColumns placed{.step = columns ? (m_width + columns->gutter) * (columns->rightToLeft ? -1 : 1) : 0};
    OdGePoint3d columnTop = firstOrigin;
    int columnStart = 0;
    // The lines before those that the key changed stand where the last placing put them.
    const int kept = linesPlacedAsBefore(count, firstOrigin, columns.has_value());
    m_lastPlacing = {.digest = lineLayoutDigest(), .origin = firstOrigin, .normal = m_normal, .valid = true};
    if (kept > 0)
        m_rtlCharset = m_lines[kept - 1]->m_layoutMemo.rightToLeft;
    for (int index = kept; index < count; ++index) {
        CLuNoteLine& line = *m_lines[index];
        const OdGePoint3d placedAt = line.m_origin;
        line.m_direction = m_textDirection;
        line.m_normal = m_normal;
        if (index == 0) {
            line.m_origin = firstOrigin;
        } else {
            line.m_origin = m_lines[index - 1]->lineNextPoint(m_lines[index - 1]->m_origin);
            // A line spaced exactly after a line of the note's own spacing stands the whole distance below it
            // already.
            const bool exactAfterOwn =
                line.lineSpacingType() == kLineSpacingExactly && m_lines[0]->lineSpacingType() == kLineSpacingNone;
            if (index == 1 && group == CLuAttachmentRow::kBottom && anySpacing && !exactAfterOwn)
                line.m_origin -= m_lines[0]->m_lineSpaceForNext * m_yDirection;
        }
        if (!columns && &line == m_untouchedByKey.get() && line.m_origin == placedAt &&
            restPlacedAsBefore(index, count)) {
            // What the last of them leaves behind for the lines after it, as their placing would.
            m_rtlCharset = m_lines[count - 1]->m_layoutMemo.rightToLeft;
            break;
        }
        placeLine(line, index);
        if (columns && index > columnStart &&
            columns->overflows(placed.count, baselineDepth(line, columnTop, m_yDirection))) {
            columnTop += placed.step * m_textDirection;
            ++placed.count;
            columnStart = index;
            line.m_origin = columnTop;
            placeLine(line, index);
        }
        if (columns)
            placed.depth = std::max(placed.depth, baselineDepth(line, columnTop, m_yDirection));
    }
    return placed;
}

int CLuNoteEditor::linesPlacedAsBefore(int count, const OdGePoint3d& firstOrigin, bool inColumns) const
{
    const PlacingStart& last = m_lastPlacing;
    if (m_linesKeptByKey <= 0 || inColumns || !last.valid || last.digest != lineLayoutDigest() ||
        last.origin != firstOrigin || last.normal != m_normal)
        return 0;
    const int kept = std::min(m_linesKeptByKey, count);
    for (int index = 0; index < kept; ++index) {
        if (!m_lines[index]->keepsItsLayout())
            return index;
    }
    return kept;
}

bool CLuNoteEditor::restPlacedAsBefore(int index, int count) const
{
    if (!m_lines[index]->keepsItsLayoutAt(index))
        return false;
    for (int after = index + 1; after < count; ++after) {
        // The numbers of a list are counted after each placing, and an item whose number changed is laid out again.
        const CLuNoteLine& line = *m_lines[after];
        if (line.m_listType == CLuNoteLine::kNoList ? !line.keepsItsLayout() : !line.keepsItsLayoutAt(after))
            return false;
    }
    return true;
}

CLuNoteEditor::KeyScope::KeyScope(CLuNoteEditor& editor) : m_editor(editor)
{
    if (editor.m_lines.empty())
        return;
    const int last = editor.lineCount() - 1;
    const int caret = std::clamp(editor.m_cursor.line(), 0, last);
    const bool selected = editor.hasSelection();
    const int first =
        selected ? std::min({caret, editor.m_cursor.selStartLine(), editor.m_cursor.selEndLine()}) : caret;
    const int end = selected ? std::max({caret, editor.m_cursor.selStartLine(), editor.m_cursor.selEndLine()}) : caret;
    const auto paragraphStart = [&editor](int index) {
        while (index > 0 && editor.m_lines[index]->isWrappedLine(index))
            --index;
        return index;
    };
    const int start = paragraphStart(std::clamp(first, 0, last));
    editor.m_linesKeptByKey = start > 0 ? paragraphStart(start - 1) : 0;
    int through = editor.paragraphEnd(paragraphStart(std::clamp(end, 0, last)));
    if (through < last)
        through = editor.paragraphEnd(through + 1);
    editor.m_untouchedByKey = through < last ? editor.m_lines[through + 1] : CLuNoteLinePtr();
}

CLuNoteEditor::KeyScope::~KeyScope()
{
    m_editor.m_linesKeptByKey = 0;
    m_editor.m_untouchedByKey = nullptr;
}

void CLuNoteEditor::placeLine(CLuNoteLine& line, int index)
{
    placeLineStart(line, index);
    line.regenerateTextIfChanged(index);
}

void CLuNoteEditor::placeLineStart(CLuNoteLine& line, int index)
{
    int effective = layoutAttachment();
    line.updateLineIpt_withAlignment(effective);
    const int column = effective >= 1 && effective <= 9 ? (effective - 1) % 3 : 0;
    const bool wrapped = line.isWrappedLine(index);
    const double margin = wrapped ? line.getLeft() : line.getIndent();
    double shift = 0;
    if (column == 2) {
        shift = -line.getRight();
    } else if (column == 1) {
        // Centred between its own margins in every row, as the drawing centres it: a first line's indent counts
        // in the middle and bottom rows too.
        shift = -(line.getRight() - margin) / 2;
    } else {
        // A note of no width is indented as one in a frame is: the drawing sets every line from its margin.
        shift = margin;
    }
    line.m_startGlyphPosition = line.m_glyphInsertionPoint = line.m_origin + shift * m_textHeight * m_textDirection;
    line.m_attachment = layoutAttachment();
}

void CLuNoteEditor::unwrapAfterChange()
{
    if (m_layout.batched())
        m_layout.deferUnwrap();
    else
        UnwrapLine(false);
}

CLuNoteEditor::LayoutBatch::~LayoutBatch()
{
    CLuNoteLayoutSwitches& layout = m_editor.m_layout;
    if (!layout.closeBatch(m_keepJoined))
        return;
    // Wrapping joins the paragraphs first, so a pending wrap does what a pending join would.
    const bool wrap = layout.takeWrap();
    if (layout.takeUnwrap() && !wrap)
        m_editor.UnwrapLine(false);
    if (wrap)
        m_editor.recalculateLines();
    m_editor.m_spareLines.clear();
    if (!layout.takeLayout())
        return;
    // Wrapping laid the editor out already.
    if (!wrap)
        m_editor.regenerateEditor();
    if (!m_editor.hasSelection())
        m_editor.setMarkerPosition(m_editor.m_cursor.line(), m_editor.m_cursor.glyph(), true, false, true);
}

void CLuNoteEditor::regenerateBullets(CLuNoteLine*)
{
    std::map<int, QString> counters;
    for (const CLuNoteLinePtr& line : m_lines) {
        const int type = line->m_listType;
        if (type == CLuNoteLine::kNoList || line->glyphCount() == 0 || type == CLuNoteLine::kBulleted)
            continue;
        if (type != CLuNoteLine::kNumbered && type != CLuNoteLine::kLowerLetters && type != CLuNoteLine::kUpperLetters)
            continue;
        const auto running = counters.find(type);
        if (running == counters.end() || (line->m_ownCounter && !line->m_parsedCounter)) {
            counters[type] = line->bulletInc();
            continue;
        }
        line->setBulletInc(running->second);
        running->second = line->bulletValIncrement(running->second);
    }
}

// Wrapping

bool CLuNoteEditor::mayWrap(bool force) const
{
    return wraps(m_mode) && (!m_modes.replaying || force) && m_layout.enabled() && !m_modes.reading &&
           !m_modes.dropping && !m_mousePressed && std::abs(m_definedWidth) > kTolerance && m_width <= m_definedWidth;
}

int CLuNoteEditor::paragraphEnd(int first) const
{
    int last = first;
    while (last + 1 < lineCount() && m_lines[last]->glyphCount() > 0 && !endsParagraph(*m_lines[last]))
        ++last;
    return last;
}

void CLuNoteEditor::joinParagraph(int first, int& startLine, int& startGlyph, int& endLine, int& endGlyph)
{
    const int last = paragraphEnd(first);
    CLuNoteLine& line = *m_lines[first];
    int total = 0;
    for (int index = first; index <= last; ++index)
        total += m_lines[index]->glyphCount();
    line.m_glyphs.reserve(total);
    for (int removed = first + 1; removed <= last; ++removed) {
        CLuNoteLine& next = *m_lines[first + 1];
        const int before = line.glyphCount();
        for (CLuNoteGlyphPtr& glyph : next.m_glyphs) {
            line.m_glyphsWidth += glyph->m_width;
            line.m_glyphs.append(std::move(glyph));
        }
        next.m_glyphs.clear();
        for (auto [lineOfEnd, glyphOfEnd] : {std::pair(&startLine, &startGlyph), std::pair(&endLine, &endGlyph)}) {
            if (*lineOfEnd == first + 1) {
                *lineOfEnd = first;
                *glyphOfEnd += before;
            } else if (*lineOfEnd > first + 1) {
                --*lineOfEnd;
            }
        }
        m_spareLines.append(m_lines[first + 1]);
        m_lines.removeAt(first + 1);
    }
}

void CLuNoteEditor::joinParagraphs(int& startLine, int& startGlyph, int& endLine, int& endGlyph)
{
    for (int index = 0; index < lineCount(); ++index)
        joinParagraph(index, startLine, startGlyph, endLine, endGlyph);
}

void CLuNoteEditor::joinedPosition(int& line, int& glyph) const
{
    if (!wraps(m_mode) || line < 0)
        return;
    int joined = 0;
    for (int first = 0; first < lineCount();) {
        const int last = paragraphEnd(first);
        if (line <= last) {
            for (int index = first; index < line; ++index)
                glyph += m_lines[index]->glyphCount();
            line = first - joined;
            return;
        }
        joined += last - first;
        first = last + 1;
    }
    line -= joined;
}

double CLuNoteEditor::wrapRoom(const CLuNoteLine& line, int index) const
{
    const double margin = line.isWrappedLine(index) ? line.getLeft() : line.getIndent();
    return m_width - (line.getRight() + margin) * m_textHeight;
}

bool CLuNoteEditor::wrappedAsBefore(int first, int last) const
{
    for (int index = first; index <= last; ++index) {
        const CLuNoteLine& line = *m_lines[index];
        const CLuNoteLine::WrapMemo& memo = line.m_wrapMemo;
        if (!memo.valid || memo.glyphsWidth != line.m_glyphsWidth || !line.holdsGlyphsOf(memo.glyphs) ||
            memo.room != wrapRoom(line, index))
            return false;
    }
    return true;
}

int CLuNoteEditor::breakIndex(const CLuNoteLine& line, double start, double room) const
{
    // Broken where the drawing breaks it: each glyph reaches as far as its ink, or down a vertical line as far as it
    // advances, and a tab as far as its stop from where it stands on the line being filled.
    OdTextLineBreaker breaker(0, room, m_textHeight);
    if (m_mode == kTableCell)
        breaker.breakWithinWords();
    const double margin = line.getLeft() * m_textHeight;
    for (int at = 0; at < line.glyphCount(); ++at) {
        const CLuNoteGlyph& glyph = *line.m_glyphs[at];
        const bool isTab = glyph.m_glyphType == CLuNoteGlyph::kTab;
        // A list prefix is its label and the tab after it: the line may break after it, and only the label inks.
        const bool isPrefix = glyph.m_glyphType == CLuNoteGlyph::kListPrefix;
        const bool eastAsian = glyph.m_breakClass == CLuNoteGlyph::kBreaksAround;
        const bool blank = glyph.m_text == " ";
        const double width =
            isTab ? tabWidthFrom(line, at + 1, start + breaker.pen(), margin, m_textHeight) : glyph.m_width;
        const double reach = isPrefix
                                 ? CLuNoteTextMetrics::measure(m_database, glyph.m_textStyle, glyph.listLabel()).max.x
                             : m_vertical ? width
                                          : width - glyph.m_inkGap;
        if (!breaker.place({.width = width,
                            .reach = reach,
                            .isBlank = glyph.m_isLineBreak || isTab || blank,
                            .breaksBefore = isTab || eastAsian,
                            .breaksAfter = blank || eastAsian || isPrefix}))
            return static_cast<int>(breaker.taken()) - 1;
    }
    return -1;
}

int CLuNoteEditor::wrapParagraph(int first, int& startLine, int& startGlyph, int& endLine, int& endGlyph)
{
    int index = first;
    for (;;) {
        for (;;) {
            CLuNoteLine& line = *m_lines[index];
            const double room = wrapRoom(line, index);
            // Only the breaker can tell whether the line fits: a letter's ink may reach past its advance, and the
            // widths of tabs stand as they were measured before the line was cut.
            if (m_mode == kTableCell && line.glyphCount() == 1)
                break;
            const double start = (line.isWrappedLine(index) ? line.getLeft() : line.getIndent()) * m_textHeight;
            const int chosen = breakIndex(line, start, room);
            if (chosen < 0 || chosen >= line.glyphCount() - 1)
                break;
            for (auto [lineOfEnd, glyphOfEnd] : {std::pair(&startLine, &startGlyph), std::pair(&endLine, &endGlyph)}) {
                if (*lineOfEnd == index && *glyphOfEnd > chosen) {
                    *lineOfEnd = index + 1;
                    *glyphOfEnd -= chosen + 1;
                } else if (*lineOfEnd > index) {
                    ++*lineOfEnd;
                }
            }
            m_cursor.setLine(index);
            m_cursor.setGlyph(chosen);
            insertLine(true, false);
        }
        const CLuNoteLine& line = *m_lines[index];
        if (index + 1 >= lineCount() || line.glyphCount() == 0 || endsParagraph(line))
            break;
        ++index;
    }
    for (int wrapped = first; wrapped <= index; ++wrapped) {
        CLuNoteLine& line = *m_lines[wrapped];
        CLuNoteLine::WrapMemo& memo = line.m_wrapMemo;
        memo.glyphs = line.m_glyphs;
        memo.glyphsWidth = line.m_glyphsWidth;
        memo.room = wrapRoom(line, wrapped);
        memo.valid = true;
    }
    return index;
}

void CLuNoteEditor::restoreCaret(bool selected, int startLine, int startGlyph, int endLine, int endGlyph)
{
    m_cursor.setLine(std::clamp(endLine, 0, std::max(lineCount() - 1, 0)));
    m_cursor.setGlyph(endGlyph);
    if (selected)
        SetSel(startGlyph, startLine, endGlyph, endLine);
    else
        setMarkerPosition(m_cursor.line(), m_cursor.glyph(), true, false, true);
}

void CLuNoteEditor::UnwrapLine(bool force)
{
    if (!mayWrap(force))
        return;
    const bool selected = hasSelection();
    int startLine = selected ? m_cursor.selStartLine() : m_cursor.line();
    int startGlyph = selected ? m_cursor.selStartGlyph() : m_cursor.glyph();
    int endLine = selected ? m_cursor.selEndLine() : startLine;
    int endGlyph = selected ? m_cursor.selEndGlyph() : startGlyph;
    {
        const CLuNoteLayoutSwitches::Paused joining(m_layout);
        joinParagraphs(startLine, startGlyph, endLine, endGlyph);
    }
    m_cursor.setLine(std::clamp(endLine, 0, lineCount() - 1));
    m_cursor.setGlyph(endGlyph);
    regenerateEditor();
    // Laid out joined, the glyphs no longer stand where the lines that joining took out remember them.
    if (!m_layout.batched())
        m_spareLines.clear();
    restoreCaret(selected, startLine, startGlyph, endLine, endGlyph);
}

void CLuNoteEditor::recalculateLines()
{
    if (m_layout.keepsJoined()) {
        m_layout.deferWrap();
        return;
    }
    m_layout.dropWrap();
    if (!mayWrap(false)) {
        regenerateEditor();
        return;
    }
    if (const OdDbMText* mtext = OdDbMText::cast(m_entity).get(); mtext && mtext->textHeight() / 10 >= m_width) {
        // A frame too narrow to wrap in still has its lines laid out, unwrapped, or they would keep the places where
        // they were read and stand apart from the drawing.
        const bool wasDirty = std::exchange(m_dirty, true);
        regenerateEditor();
        m_dirty = wasDirty;
        return;
    }

    // One layout pass serves the whole wrap: a break only moves glyphs, whose widths stay as they were measured.
    const bool selected = hasSelection();
    Position start = selected ? Position{m_cursor.selStartLine(), m_cursor.selStartGlyph()}
                              : Position{m_cursor.line(), m_cursor.glyph()};
    Position end = selected ? Position{m_cursor.selEndLine(), m_cursor.selEndGlyph()} : start;
    // A paragraph that is wrapped as it was, with the same glyphs in the same room, is left as it stands.
    m_layout.dropUnwrap();
    {
        const CLuNoteLayoutSwitches::Paused rewrapping(m_layout);
        for (int first = 0; first < lineCount();) {
            const int last = paragraphEnd(first);
            if (wrappedAsBefore(first, last)) {
                first = last + 1;
                continue;
            }
            joinParagraph(first, start.line, start.glyph, end.line, end.glyph);
            first = wrapParagraph(first, start.line, start.glyph, end.line, end.glyph) + 1;
        }

        m_spareLines.clear();
        m_cursor.setLine(std::clamp(end.line, 0, lineCount() - 1));
        m_cursor.setGlyph(end.glyph);
    }
    const bool wasDirty = std::exchange(m_dirty, true);
    regenerateEditor();
    m_dirty = wasDirty;
    restoreCaret(selected, start.line, start.glyph, end.line, end.glyph);
}

// Cutting lines

void CLuNoteEditor::insertLine(bool wrap, bool flag)
{
    if (!wrap && !m_fromFindDialog && m_tracker)
        m_tracker->setCompositionIndex(-1);

    if (m_lines.empty()) {
        CLuNoteLinePtr first = createLine();
        first->m_origin = first->m_startGlyphPosition = first->m_glyphInsertionPoint = m_frame.rectangle()[0];
        if (m_mode == kTableCell) {
            const CLuAttachmentRow group = attachmentRow(layoutAttachment());
            const double rise = group == CLuAttachmentRow::kBottom   ? m_textHeight
                                : group == CLuAttachmentRow::kMiddle ? m_textHeight / 2
                                                                     : 0;
            first->m_origin = first->m_startGlyphPosition = first->m_glyphInsertionPoint =
                m_location + rise * m_yDirection;
        }
        first->m_lineTextHeight = first->m_baseTextHeight = first->m_maxGlyphHeight = m_textHeight;
        first->setLineSpaceDistance(0, m_textHeight, 0, m_lineSpacingFactor);
        first->m_lineHeight = first->m_lineSpaceDistance;
        m_lines.append(first);
        return;
    }

    int lineIndex = std::clamp(m_cursor.line(), 0, lineCount() - 1);
    CLuNoteLine* line = m_lines[lineIndex];
    int split = m_cursor.glyph();
    if (m_mode == kSingleLineText && line->glyphCount() == 0) {
        if (!m_modes.reading)
            regenerateEditor();
        setMarkerPosition(lineIndex, 0);
        return;
    }

    if (!wrap) {
        // The paragraph end goes in at the caret, and what follows it moves to the new line.
        const bool closed = line->glyphCount() > 0 && line->m_glyphs[line->glyphCount() - 1]->m_isLineBreak;
        split = std::clamp(split, 0, line->glyphCount() - (closed ? 1 : 0));
        insert({"\n", CLuNoteGlyph::kCharacter, nullptr, runningSource(), false, flag});
        // Inserting may have joined the paragraph's wrapped lines: the line is cut after the new paragraph end.
        lineIndex = std::clamp(m_cursor.line(), 0, lineCount() - 1);
        line = m_lines[lineIndex];
        split = std::clamp(m_cursor.glyph() - 1, 0, std::max(line->glyphCount() - 1, 0));
        for (int index = std::max(lineIndex - 1, 0); index <= std::min(lineIndex + 1, lineCount() - 1); ++index) {
            const CLuNoteGlyphArray& glyphs = m_lines[index]->m_glyphs;
            const auto found = std::ranges::find_if(
                glyphs, [this](const CLuNoteGlyphPtr& glyph) { return glyph.get() == m_lastInserted; });
            if (found != glyphs.end()) {
                lineIndex = index;
                line = m_lines[index];
                split = static_cast<int>(found - glyphs.begin());
                break;
            }
        }
    }

    int first = lineIndex;
    while (first > 0 && line->isWrappedLine(first))
        --first;
    CLuNoteLine* paragraph = m_lines[first];

    CLuNoteLinePtr next;
    if (wrap && split + 1 < line->glyphCount()) {
        const CLuNoteGlyph* first = line->m_glyphs[split + 1];
        const auto spare = std::ranges::find_if(m_spareLines, [first](const CLuNoteLinePtr& each) {
            return !each->m_layoutMemo.glyphs.empty() && each->m_layoutMemo.glyphs.first().get() == first;
        });
        if (spare != m_spareLines.end()) {
            next = *spare;
            m_spareLines.removeAt(static_cast<int>(spare - m_spareLines.begin()));
            next->m_glyphs.clear();
            next->m_glyphsWidth = 0;
        }
    }
    // A line that held these glyphs before keeps what its layout found; the layout checks it is still so.
    if (!next) {
        next = createLine();
        next->m_origin = line->lineNextPoint(line->m_origin);
        next->m_startGlyphPosition = next->m_glyphInsertionPoint = line->lineNextPoint(line->m_glyphInsertionPoint);
        next->m_lineSpaceDistance = line->m_lineSpaceDistance;
        next->m_lineHeight = wrap ? line->m_lineSpaceForNext + line->m_lineHeight : line->m_lineHeight;
        next->m_lineTextHeight = line->m_lineTextHeight;
        next->m_maxGlyphHeight = line->m_maxGlyphHeight;
    }
    next->m_direction = line->m_direction;
    next->m_rotation = line->m_rotation;
    next->m_indent = line->m_indent;
    next->m_left = line->m_left;
    next->m_right = line->m_right;
    next->m_paraAlignment = line->m_paraAlignment;
    next->m_lineSpacingType = line->m_lineSpacingType;
    next->m_lineSpacingValue = line->m_lineSpacingValue;
    next->m_hasLineSpacing = line->m_hasLineSpacing;
    next->m_spaceBefore = line->m_spaceBefore;
    next->m_spaceAfter = line->m_spaceAfter;
    next->m_hasSpaceBeforeAfter = line->m_hasSpaceBeforeAfter;
    next->m_tabs = line->m_tabs;

    const bool ownLine = !(lineCount() >= 2 && lineIndex < lineCount() - 1 && split == line->glyphCount() - 1);
    // The break's own record holds where it went in among the glyphs as they were then: a list that the break
    // carries on or ends is recorded after it, so that Undo gives the lines their prefixes back before it takes the
    // break out, and Redo makes the list again after it.
    int continuedList = CLuNoteLine::kNoList;
    if (!wrap && !m_modes.replaying) {
        const bool emptyItem = paragraph->glyphCount() == 2 &&
                               paragraph->m_glyphs[0]->m_glyphType == CLuNoteGlyph::kListPrefix &&
                               paragraph->m_glyphs[1]->m_isLineBreak;
        if (m_modes.reading || m_modes.pasting) {
            next->setList(CLuNoteLine::kNoList, false);
        } else if (emptyItem) {
            createBulletsUndoRecord(CLuNoteLine::kNoList, first, first, paragraph->m_listType, false, -1, -1, -1, -1);
            paragraph->setList(CLuNoteLine::kNoList, false);
            next->setList(CLuNoteLine::kNoList, false);
        } else {
            next->setList(paragraph->m_listType, false);
            next->setBulletInc(paragraph->bulletInc());
            continuedList = next->m_listType;
        }
    }

    if (ownLine)
        m_lines.insertAt(lineIndex + 1, next);
    if (ownLine && continuedList != CLuNoteLine::kNoList && continuedList != 0)
        createBulletsUndoRecord(continuedList, lineIndex + 1, lineIndex + 1, CLuNoteLine::kNoList, false, -1, -1, -1,
                                -1);
    m_cursor.setLine(lineIndex + 1);
    m_cursor.setGlyph(0);
    if (ownLine)
        regenerateLines(split, lineIndex + 1);

    if (!m_modes.reading && m_layout.enabled())
        regenerateEditor();
    if (!wrap || m_layout.enabled()) {
        setMarkerPosition(m_cursor.line(), 0, true, false, flag);
        CLuNoteLine* caretLine = lineAt(m_cursor.line());
        if (caretLine && caretLine->m_listType == 0)
            caretLine->m_listType = CLuNoteLine::kNoList;
        if (caretLine && caretLine->m_listType != CLuNoteLine::kNoList && !m_modes.reading)
            m_cursor.setGlyph(1);
    }
}

void CLuNoteEditor::regenerateLines(int splitGlyph, int lineIndex)
{
    if (lineIndex <= 0 || lineIndex >= lineCount())
        return;
    CLuNoteLine& from = *m_lines[lineIndex - 1];
    CLuNoteLine& to = *m_lines[lineIndex];
    const int first = std::max(splitGlyph + 1, 0);
    if (first < from.glyphCount()) {
        CLuNoteGlyphArray moved;
        moved.reserve(from.glyphCount() - first + to.glyphCount());
        for (int index = first; index < from.glyphCount(); ++index) {
            CLuNoteGlyphPtr& glyph = from.m_glyphs[index];
            to.m_glyphsWidth += glyph->m_width;
            from.m_glyphsWidth -= glyph->m_width;
            if (glyph->m_glyphType == CLuNoteGlyph::kListPrefix)
                from.m_listType = CLuNoteLine::kNoList;
            moved.append(std::move(glyph));
        }
        for (CLuNoteGlyphPtr& glyph : to.m_glyphs)
            moved.append(std::move(glyph));
        to.m_glyphs = std::move(moved);
        from.m_glyphs.resize(first);
    }
    int receiving = lineIndex;
    if (from.glyphCount() == 0 && splitGlyph == -1) {
        m_lines.removeAt(lineIndex - 1);
        m_cursor.stepLine(-1);
        --receiving;
    }
    // While the layout waits, it will place the lines itself.
    if (!m_layout.enabled() || m_layout.batched())
        return;
    for (int index = receiving + 1; index < lineCount(); ++index) {
        const CLuNoteLine& previous = *m_lines[index - 1];
        CLuNoteLine& line = *m_lines[index];
        const OdGeVector3d step = previous.m_lineHeight * m_yDirection;
        line.m_origin = previous.m_origin - step;
        line.m_startGlyphPosition = previous.m_startGlyphPosition - step;
        line.m_glyphInsertionPoint = previous.m_glyphInsertionPoint - step;
    }
}
