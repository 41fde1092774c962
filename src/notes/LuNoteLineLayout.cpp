/*
 * Lays out one line of a note: it measures the glyphs, finds the height and baseline, keeps the
 * list prefix and gives each glyph its position. The work runs in passes, since alignment and
 * spreading need the total width and the baseline needs the tallest glyph. Lines holding
 * right-to-left text branch off, where that is supported, to a placement by runs of like charset
 * and direction. A line reads heights and spacing of the line before it, so lines have to be laid
 * out from the top down. A digest of the values read and a shared copy of the glyphs let an
 * unchanged line keep its layout or merely be shifted.
 */
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/LuNoteLine.h"
#include "notes/LuNoteTextMetrics.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/text/OdTextLineRules.h"

#include <bit>

namespace {

// Lengths that differ by no more than this count as equal, so that rounding alone does not make a
// stack the taller one.
constexpr double kTolerance = 1e-10;

int charsetOf(const CLuNoteGlyph& glyph)
{
    return glyph.m_textStyle.ttfDescriptor().charSet();
}

bool isCentred(int attachment)
{
    return attachmentColumn(attachment) == CLuAttachmentColumn::kCentre;
}

bool isRightAligned(int attachment)
{
    return attachmentColumn(attachment) == CLuAttachmentColumn::kRight;
}

bool isBottomRow(int attachment)
{
    return attachmentRow(attachment) == CLuAttachmentRow::kBottom;
}

// Where this is false, glyphs that read from right to left are placed by the ordinary pass, one
// after another along the line.
bool supportsRightToLeft(const CLuNoteEditor* editor)
{
    return editor && editor->m_tracker && editor->m_tracker->isHebrewSupportEnabled();
}

/// How far each glyph of a line moves when the room left on it is shared out as the drawing shares it: among the
/// words after the last tab or list label of a justified line, or among all their characters on a distributed one.
std::vector<double> spreadOver(const CLuNoteGlyphArray& glyphs, double room, bool amongCharacters)
{
    std::vector<OdTextLineRules::SpreadItem> items;
    items.reserve(glyphs.size());
    for (const CLuNoteGlyph* glyph : glyphs) {
        // A list prefix counts as a tab, so the room is shared out behind the label and the label
        // stays at its place.
        const bool isTab = glyph->m_glyphType == CLuNoteGlyph::kTab || glyph->m_glyphType == CLuNoteGlyph::kListPrefix;
        // The last entry in the list is still the glyph before this one, so a word begins after a
        // blank or tab. In "ab cd" just the c is marked; the very first glyph is marked only by
        // its break class.
        items.push_back({.isBlank = isTab || glyph->m_isLineBreak || glyph->m_text == " ",
                         .isTab = isTab,
                         .beginsWord = glyph->m_breakClass == CLuNoteGlyph::kBreaksAround ||
                                       (!items.empty() && items.back().isBlank)});
    }
    return OdTextLineRules::spreadShifts(items, room, amongCharacters);
}

/// How far a line is moved back so that its ink begins where it begins, as the drawing moves it: by its first glyph's
/// left bearing, unless that leans too far to be moved.
double bearingOf(const CLuNoteGlyph& first)
{
    return OdTextLineRules::shiftsByLeftBearing(first.m_textStyle) ? first.m_leftBearing : 0;
}

} // namespace

// Gives the part of m_glyphsWidth that must not count when the line is centred or set right. The
// index returned beside it is -1 when the line is empty or blanks and tabs take up all of it, so
// callers must not use it unchecked.
double CLuNoteLine::trailingAllowance(int& lastVisible) const
{
    const int count = glyphCount();
    lastVisible = count - 1;
    if (count == 0)
        return 0;
    double allowance = 0;
    const CLuNoteGlyph* last = m_glyphs[count - 1];
    // A single-line text keeps its blanks at the end as part of its width.
    const bool singleLine = m_editor && m_editor->m_mode == CLuNoteEditor::kSingleLineText;
    if (count >= 2 && last->m_isLineBreak) {
        // A paragraph end is taken to be a tenth of its text size wide: 0.25 at size 2.5. One that
        // stands alone on its line is not taken off.
        allowance = last->m_textStyle.textSize() / 10;
        lastVisible = count - 2;
    }
    // Blanks and tabs at the end of a line, also before its paragraph end, take no part in where it is set.
    while (!singleLine && lastVisible >= 0 &&
           (m_glyphs[lastVisible]->m_text == " " || m_glyphs[lastVisible]->m_glyphType == CLuNoteGlyph::kTab)) {
        // With a size 2.5 paragraph end behind two blanks of width 1, the allowance comes to 2.25
        // and the index stops at the glyph before the blanks.
        allowance += m_glyphs[lastVisible]->m_width;
        --lastVisible;
    }
    // A vertical line is set by the advance of its characters, whose ink is not measured along it.
    const bool vertical = m_editor && m_editor->getVerticalSupport();
    if (!singleLine && !vertical && lastVisible >= 0) {
        const CLuNoteGlyph* visible = m_glyphs[lastVisible];
        // A list's label ends the line when its text goes on on the next one: the tab it holds is a tab at the end
        // of a line, and the label's ink sets it.
        const double inkGap =
            visible->m_glyphType == CLuNoteGlyph::kListPrefix
                ? visible->m_width -
                      (CLuNoteTextMetrics::measure(database(), visible->m_textStyle, visible->listLabel()).max.x -
                       visible->m_leftBearing)
                : visible->m_inkGap;
        // The width is cut back to the ink: an ink gap of 0.3, a first bearing of 0.2 and a last
        // bearing of 0.1 add 0.4. On a line of one visible glyph that is shifted by its bearing,
        // the two bearings cancel out.
        allowance += inkGap + (bearingOf(*m_glyphs[0]) - visible->m_leftBearing);
    }
    return allowance;
}

// The drop from the top of the line to the baseline of its first glyph. A line without a spacing
// rule drops by its ascent, but follows the spacing distance when the line before it has a rule.
double CLuNoteLine::firstGlyphOffset(int lineIndex, double ascent, int effectiveAttachment) const
{
    const LineSpacing spacing = lineSpacingType();
    if (spacing == kLineSpacingNone) {
        const CLuNoteLine* previous = lineIndex > 0 && m_editor ? m_editor->lineAt(lineIndex - 1) : nullptr;
        const bool previousSpaced = previous && previous != this && previous->lineSpacingType() != kLineSpacingNone;
        return previousSpaced ? m_lineSpaceDistance : ascent;
    }
    // The ascent handed in already includes the space before the paragraph, so nothing is added
    // here.
    if (spacing == kLineSpacingMultiple && isBottomRow(effectiveAttachment))
        return ascent;
    return m_lineSpaceDistance + (isWrappedLine(lineIndex) ? 0 : spaceBefore());
}

OdGePoint3d CLuNoteLine::updateLineIpt_withAlignment(int& attachment) const
{
    const int editorAttachment = m_editor ? m_editor->layoutAttachment() : m_attachment;
    // Attachments 1 to 9 form three rows of three columns. Outside that grid the point stays and
    // the caller's attachment is left as it came in.
    if (editorAttachment < 1 || editorAttachment > 9)
        return m_glyphInsertionPoint;
    // Set ahead of the next test, so a justified or distributed paragraph still gets the
    // attachment that the editor lays out by.
    attachment = editorAttachment;
    if (m_paraAlignment < kLeft || m_paraAlignment > kRight)
        return m_glyphInsertionPoint;
    // A right-aligned paragraph in a note attached at 5 has row 1, column 1 and wanted column 2.
    // Its attachment becomes 6 and its point moves half the width along the line.
    const int row = (editorAttachment - 1) / 3;
    const int column = (editorAttachment - 1) % 3;
    const int wanted = m_paraAlignment - kLeft;
    attachment = row * 3 + wanted + 1;
    // A note of no width has no room of its own: its paragraphs are aligned within its widest line.
    const double width = std::abs(editorWidth()) > kTolerance || !m_editor ? editorWidth() : m_editor->textWidth();
    return m_glyphInsertionPoint + ((wanted - column) * width / 2) * m_direction;
}

// The insertion point must be set beforehand. The index has to be this line's place in the editor,
// since it decides which line counts as the one before and whether the paragraph is being
// continued.
void CLuNoteLine::regenerateText(int lineIndex, int)
{
    forgetDrawing();
    CLuNoteEditor* editor = m_editor;
    const int mode = editor ? editor->m_mode : CLuNoteEditor::kMText;
    const bool verticalNote = editor && editor->isVerticalNote();
    if (editor) {
        m_lineTextHeight = editor->m_textHeight;
        m_rotation = editor->m_rotation;
        m_direction = editor->m_textDirection;
        // Cleared first and raised again by the measuring loop, so that afterwards it speaks for
        // this line and not for the one laid out before.
        editor->setRightToLeftCharset(false);
    }
    m_lineHeight = m_lineSpaceDistance;
    m_glyphsWidth = 0;
    // The loop below appends runs, so those of the last layout have to go first.
    clearRuns();

    // Where the blanks that close the line begin, or -1 when it ends in something else. For "a b
    // " it is 1, then -1 again at the b, and ends as 3.
    int trailingBlanks = -1;
    bool rightToLeft = false;
    double maxStack = 0;
    double maxHeight = 0;
    double raisedHeight = 0;
    double overlineHeight = 0;
    m_hasStack = false;
    const bool unspaced = lineSpacingType() == kLineSpacingNone;
    CLuHebrewData open;
    double runWidth = 0;
    // The end is exclusive, and the width is passed in because the running sum may already hold
    // the first glyph of the next run.
    const auto closeRun = [&](int end, double width) {
        auto* run = new CLuHebrewData(open);
        run->end = end;
        run->width = width;
        m_hebrewRuns.append(run);
    };
    for (int index = 0; index < glyphCount(); ++index) {
        CLuNoteGlyph* glyph = m_glyphs[index];
        if (!glyph)
            continue;
        if (glyph->m_text.compare(QLatin1String(" "), Qt::CaseInsensitive) == 0) {
            // Whether a blank closes the line is not known until the loop is over; the placing
            // loop marks those that do.
            glyph->m_isBlank = false;
            if (trailingBlanks < 0)
                trailingBlanks = index;
        } else {
            trailingBlanks = -1;
        }
        if (glyph->m_glyphType == CLuNoteGlyph::kStack) {
            m_hasStack = true;
            if (glyph->m_overallHeight > maxStack + kTolerance)
                maxStack = glyph->m_overallHeight;
            // Without a spacing rule a stack counts among the glyph heights too; with one it is
            // kept apart, so the spacing can be taken from either height.
            if (unspaced)
                maxHeight = std::max(maxHeight, glyph->m_overallHeight);
        }

        const int charset = charsetOf(*glyph);
        const bool glyphRightToLeft = glyph->isRTL();
        if (glyphRightToLeft || isRightToLeftCharset(charset)) {
            if (editor)
                editor->setRightToLeftCharset(true);
            // Remembered apart from the editor's flag, so that it also holds for a line without an
            // editor.
            rightToLeft = true;
        }
        // Added before the test for a new run, which therefore takes it off again: widths 2, 2 and
        // then 3 in another charset close a run of 7 - 3 = 4, and the next one starts at 3.
        runWidth += glyph->m_width;
        if (index == 0) {
            open = {0, 0, 0, glyphRightToLeft, isRightToLeftCharset(charset)};
        } else if (charset != charsetOf(*m_glyphs[index - 1]) || glyphRightToLeft != open.rightToLeft) {
            closeRun(index, runWidth - glyph->m_width);
            open = {index, 0, 0, glyphRightToLeft, isRightToLeftCharset(charset)};
            runWidth = glyph->m_width;
        }

        const double height = glyph->m_textStyle.textSize() + glyph->m_extraAscent;
        if (glyph->m_extraAscent > kTolerance && !glyph->m_isLineBreak)
            raisedHeight = std::max(raisedHeight, height);
        // An overline needs room above the text, so it can push the baseline further down than the
        // glyph heights alone would. The line of a paragraph end does not count.
        const double overlined = OdTextLineRules::kOverlineRoom * height;
        if (glyph->m_overline && !glyph->m_isLineBreak && (overlined > overlineHeight || overlineHeight == 0))
            overlineHeight = overlined;
        // The paragraph end counts here, so a line that holds nothing else still has a height.
        maxHeight = std::max(maxHeight, height);

        // Measures the glyph, which is why its width is added to the line's only afterwards.
        if (editor)
            editor->createExtent(glyph, this, index, true, lineIndex);
        m_glyphsWidth += glyph->m_width;
    }
    // No later glyph closes the last run. An empty line gets no run at all.
    if (glyphCount() > 0)
        closeRun(glyphCount(), runWidth);
    m_maxStackHeight = maxStack;
    m_maxGlyphHeight = maxHeight;
    // On a line attached at the bottom, stacks and raised glyphs count in full, whatever the
    // spacing rule.
    if (isBottomRow(m_attachment))
        m_maxGlyphHeight = std::max({m_maxGlyphHeight, m_maxStackHeight, raisedHeight});

    const double factor = editor ? editor->m_lineSpacingFactor : 1;
    // The taller of text and stack goes through the spacing rule. When the stack wins on a line
    // without a rule, a third of the text height is added to it: a stack of 6 at text height 3 and
    // factor 1 gives 7.
    if (!m_hasStack || m_maxGlyphHeight > m_maxStackHeight + kTolerance)
        setLineSpaceDistance(lineIndex, m_maxGlyphHeight, 0, factor);
    else if (!unspaced)
        setLineSpaceDistance(lineIndex, m_maxStackHeight, 0, factor);
    else
        m_lineSpaceDistance = m_lineTextHeight / 3 * factor + m_maxStackHeight;

    // A single-line text stands on its baseline, one text height below the top of its frame, however high its ink
    // or its overline reaches; the lines of a note drop by what they hold.
    double ascent =
        mode == CLuNoteEditor::kSingleLineText ? m_lineTextHeight : std::max(m_maxGlyphHeight, overlineHeight);
    // Has to wait until the new distance is known. The space before goes to the first line of a
    // paragraph, the space after to its last, and an empty line counts as a last one.
    m_lineHeight = m_lineSpaceDistance;
    if (!isWrappedLine(lineIndex)) {
        m_lineHeight += spaceBefore();
        ascent += spaceBefore();
    }
    if (glyphCount() == 0 || m_glyphs[glyphCount() - 1]->m_isLineBreak)
        m_lineHeight += spaceAfter();

    // Three sources for the same direction: a vertical note cannot derive it from its text
    // direction, and a line without an editor has just its own normal to go by.
    const OdGeVector3d up = !editor        ? m_normal.crossProduct(m_direction).normal()
                            : verticalNote ? editor->m_yDirection
                                           : editor->upAlong(m_direction);

    // The prefix is matched to the list type at each layout, so setting m_listType and laying out
    // is enough to add, renew or drop it. It comes before placing, because it takes up width like
    // other glyphs.
    if (editor) {
        if (m_listType == kNoList) {
            removeBullet();
        } else if (m_glyphs.empty()) {
            m_bulletStyle = editor->styleAt(0);
            m_bulletColor = editor->m_entityColor;
            addBullet(m_listType);
        } else if (m_glyphs.first()->m_glyphType == CLuNoteGlyph::kListPrefix) {
            modifyBullet(m_listType);
        } else {
            m_bulletStyle = editor->styleAt(0);
            m_bulletColor = editor->m_entityColor;
            int first = std::min(lineIndex, editor->lineCount() - 1);
            while (first > 0 && isWrappedLine(first))
                --first;
            // An editor that holds no lines gives -1 here, and this line then serves as the
            // paragraph's start.
            CLuNoteLine* paragraphStart = first >= 0 ? editor->lineAt(first) : this;
            // The paragraph's first line may have its prefix already; it then only takes the new list type.
            if (!paragraphStart->m_glyphs.empty() &&
                paragraphStart->m_glyphs.first()->m_glyphType == CLuNoteGlyph::kListPrefix)
                paragraphStart->modifyBullet(m_listType);
            else
                paragraphStart->addBullet(m_listType);
        }
        // A prefix made again is measured from the paragraph's edge: its tab reaches the stop from where the line
        // begins, so it is measured there, and the line is as wide as it is placed.
        if (!m_glyphs.empty() && m_glyphs.first()->m_glyphType == CLuNoteGlyph::kListPrefix) {
            CLuNoteGlyph* prefix = m_glyphs.first();
            // The old width goes out before the new one comes in, or the prefix would count twice
            // in the line's width.
            m_glyphsWidth -= prefix->m_width;
            editor->createExtent(prefix, this, 0, true, lineIndex);
            m_glyphsWidth += prefix->m_width;
        }
    }

    const int attachment = m_attachment;
    const bool refitted = attachment == CLuNoteEditor::kAligned || attachment == CLuNoteEditor::kFit;
    OdDbText* text = editor ? OdDbText::cast(editor->m_entity).get() : nullptr;
    double refitHeight = 0;
    // Aligned and fitted texts are sized by the text entity itself. The result is written to the
    // second style, which therefore has to exist.
    if (refitted && text && editor && editor->m_styles.size() > 1) {
        const CLuString string = getSelectionText(0, glyphCount());
        text->setTextString(string);
        if (!string.isEmpty())
            text->adjustAlignment(editor->m_database);
        // An aligned text changes its height, and with it the origin and the spacing; a fitted one
        // changes its width factor alone.
        if (attachment == CLuNoteEditor::kAligned) {
            refitHeight = text->height();
            editor->m_styles[1].setTextSize(refitHeight);
            m_lineTextHeight = refitHeight;
            // The entity's position lies on the baseline while a line starts at its top, hence one
            // text height upwards. Later lines continue from the origin of the line before.
            const OdGePoint3d start = lineIndex == 0 ? text->position() + refitHeight * editor->m_yDirection
                                                     : lineNextPoint(editor->lineAt(lineIndex - 1)->m_origin);
            m_origin = m_startGlyphPosition = m_glyphInsertionPoint = start;
            setLineSpaceDistance(lineIndex, m_maxGlyphHeight, 0, factor);
            m_lineHeight = m_lineSpaceDistance;
            ascent = refitHeight;
        } else {
            editor->m_styles[1].setXScale(text->widthFactor());
        }
    }

    // Lines with right-to-left text are finished here; the stack alignment, the spreading and the
    // marking of closing blanks below apply to the others.
    if (rightToLeft && supportsRightToLeft(editor)) {
        calculateTextPositionForHebrew(editor->getCurrentOdGiTextStyle(), false, 0, ascent, lineIndex);
        editor->update();
        return;
    }

    // A note that holds a stack is written with its alignment, by which the drawing sets every line: each glyph
    // stands at the foot, the middle or the top of the tallest on its line, a stack by its whole height.
    const int alignment = editor && (m_hasStack || editor->isEditorHasStack()) ? editor->m_stackAlignment : 0;
    // With 1 glyphs are centred on the tallest, with 2 they are raised to its top, and with other
    // values they stay at the foot.
    const bool alignsGlyphs = alignment == 1 || alignment == 2;
    const auto alignedHeight = [](const CLuNoteGlyph& glyph) {
        return glyph.m_glyphType == CLuNoteGlyph::kStack ? glyph.m_overallHeight : glyph.m_textStyle.textSize();
    };
    double tallest = 0;
    for (const CLuNoteGlyph* glyph : m_glyphs) {
        if (alignsGlyphs && glyph && !glyph->m_isLineBreak)
            tallest = std::max(tallest, alignedHeight(*glyph));
    }

    // A justified or distributed line is set flush with its left margin whatever the attachment, and all but the
    // last line of a justified paragraph, and every line of a distributed one, fill the room up to the right margin:
    // the glyphs take their share of what is left as they are placed.
    const bool lastOfParagraph = glyphCount() == 0 || m_glyphs[glyphCount() - 1]->m_isLineBreak ||
                                 (editor && lineIndex >= editor->lineCount() - 1);
    const bool spreads = (m_paraAlignment == kDistributed || m_paraAlignment == kJustified) && editor &&
                         editor->m_width > kTolerance && mode != CLuNoteEditor::kSingleLineText && !verticalNote;
    const double unit = editor ? editor->m_textHeight : 0;
    // The getters give text heights, so the unit turns them into drawing units. At width 100, text
    // height 2.5, indent 4 and right margin 2, a first line has 100 - 6 * 2.5 = 85; a wrapped line
    // counts the left margin in place of the indent.
    const double columnRoom =
        spreads ? editor->m_width - (getRight() + (isWrappedLine(lineIndex) ? getLeft() : getIndent())) * unit : 0;
    // Stays empty when there is nothing to share out, and each shift then comes out as 0.
    std::vector<double> spread;
    if (spreads && (m_paraAlignment == kDistributed || !lastOfParagraph)) {
        // Blanks and tabs at the end take no room, otherwise the last word would stop short of the
        // right margin.
        int lastVisible = glyphCount() - 1;
        while (lastVisible >= 0 && (m_glyphs[lastVisible]->m_isLineBreak || m_glyphs[lastVisible]->m_text == " " ||
                                    m_glyphs[lastVisible]->m_glyphType == CLuNoteGlyph::kTab))
            --lastVisible;
        double used = 0;
        for (int index = 0; index <= lastVisible; ++index)
            used += m_glyphs[index]->m_width;
        // A line that is already too wide is left alone; its glyphs are never pushed together.
        if (columnRoom - used > 0)
            spread = spreadOver(m_glyphs, columnRoom - used, m_paraAlignment == kDistributed);
    }
    // A shift counts from the unspread place and not from the glyph before, so neighbours are
    // placed by the difference: shifts of 3 and 6 set the second one 3 further on.
    const auto spreadOf = [&spread](int index) {
        return index >= 0 && index < static_cast<int>(spread.size()) ? spread[index] : 0.0;
    };

    // The place along the baseline without spreading or lifting. Lines with stacks or aligned
    // glyphs step from here, because the point of a lifted glyph would pass its lift on to the
    // next.
    OdGePoint3d running;
    for (int index = 0; index < glyphCount(); ++index) {
        CLuNoteGlyph* glyph = m_glyphs[index];
        if (!glyph)
            continue;
        glyph->m_rotation = m_rotation;
        glyph->m_direction = m_direction;
        glyph->m_normal = m_normal;
        // The fitting above may have changed the editor's style, so the glyphs take it over before
        // they are placed.
        if (refitted && editor && editor->m_styles.size() > 1)
            glyph->m_textStyle = editor->getCurrentOdGiTextStyle();

        int effective = attachment;
        OdGePoint3d reference = m_glyphInsertionPoint;
        if (m_paraAlignment != kNotSet)
            reference = updateLineIpt_withAlignment(effective);
        if (trailingBlanks < 0)
            glyph->m_isBlank = false;
        else if (index >= trailingBlanks)
            glyph->m_isBlank = true;

        OdGePoint3d point;
        if (index == 0) {
            int lastVisible = 0;
            // A spread line counts as wide as its column. Set back by that width from the right,
            // or by half of it from the centre, it begins at the left margin under any of the nine
            // attachments.
            const double aligned = spreads ? columnRoom : m_glyphsWidth - trailingAllowance(lastVisible);
            m_startGlyphPosition = reference;
            if (effective < CLuNoteEditor::kAligned && isRightAligned(effective))
                m_startGlyphPosition -= aligned * m_direction;
            else if (effective < CLuNoteEditor::kAligned && isCentred(effective))
                m_startGlyphPosition -= aligned / 2 * m_direction;
            // A vertical line hangs from its top, on an axis half its text height inside it, where a line set across
            // would have its baseline.
            const double axis = verticalNote ? glyph->m_textStyle.textSize() / 2 : 0;
            // The reference is the top of the line, so the first glyph is lowered to its baseline.
            // With an offset of 2.5, a vertical glyph of size 2.5 comes down just 1.25, onto its
            // axis.
            point = m_startGlyphPosition - (firstGlyphOffset(lineIndex, ascent, effective) - axis) * up;
            running = point;
        } else if (!m_hasStack && !alignsGlyphs) {
            // The glyph before carries its own share already.
            point = m_glyphs[index - 1]->glyphNextPoint() + (spreadOf(index) - spreadOf(index - 1)) * m_direction;
        } else {
            const CLuNoteGlyph* previous = m_glyphs[index - 1];
            // A stack takes up its whole box, which its plain width need not cover.
            double step = previous->m_glyphType == CLuNoteGlyph::kStack ? previous->m_overallWidth : previous->m_width;
            // The first glyph gives up its left bearing, so the second one stands closer by that
            // amount.
            if (index == 1)
                step -= bearingOf(*m_glyphs[0]);
            running += step * m_direction;
            // The shift goes into the point and not into the running place, or shifts of 3 and 6
            // would add up to 9.
            point = running + spreadOf(index) * m_direction;
        }

        // With a tallest height of 6, a glyph of 2 is lifted by 2 when centred and by 4 when set
        // to the top.
        if (alignsGlyphs)
            point += (tallest - alignedHeight(*glyph)) * (alignment == 1 ? 0.5 : 1.0) * editor->m_yDirection;
        glyph->setPosition(point);
        // Repeated now that the glyph has its position, which the measuring call further up could
        // not know.
        if (editor)
            editor->createExtent(glyph, this, index, false, lineIndex);
    }

    // The first character typed into a single-line text takes the caret to its far side.
    if (editor && mode == CLuNoteEditor::kSingleLineText && glyphCount() == 1 && editor->m_marker)
        editor->m_marker->setLocation(m_glyphs[0]->glyphNextPoint(), false, 1, false);
    if (editor)
        editor->update();
}

namespace {

/// Folds values into a digest: equal values give equal digests, and a change of one almost never keeps it.
class LayoutDigest {
public:
    // Starting from another digest chains the two, which is how a line builds on the digest of its
    // editor.
    explicit LayoutDigest(std::uint64_t start = 1469598103934665603ull) : m_digest(start) {}
    void add(std::initializer_list<double> values)
    {
        for (const double value : values) {
            // Adding 0.0 turns a negative zero into a positive one; the two are equal but differ
            // in their bits. The order of the values matters as well: 1, 2 and 2, 1 give different
            // digests.
            m_digest ^= std::bit_cast<std::uint64_t>(value + 0.0);
            m_digest *= 1099511628211ull;
            // A multiplication carries changes only towards the higher bits; the shift brings them
            // back down to the lower ones.
            m_digest ^= m_digest >> 29;
        }
    }
    void add(const OdGeVector3d& vector) { add({vector.x, vector.y, vector.z}); }
    std::uint64_t value() const { return m_digest; }

private:
    std::uint64_t m_digest;
};

} // namespace

// While a digest for the pass is set, it is returned without looking at the editor, so an editor
// value changed in the meantime goes unnoticed.
std::uint64_t CLuNoteEditor::lineLayoutDigest() const
{
    // What every line's layout reads of the editor: the same for all lines of one pass.
    if (m_lineLayoutDigestOfPass)
        return *m_lineLayoutDigestOfPass;
    LayoutDigest digest;
    // An editor value that the layout starts to read has to be added here, or lines keep a layout
    // made with its old value.
    digest.add({m_textHeight, m_rotation, m_lineSpacingFactor, double(m_mode), double(m_vertical), double(m_attachment),
                double(m_stackAlignment), double(isEditorHasStack()), m_width, m_definedWidth,
                double(supportsRightToLeft(this)), double(m_indentsInTextHeights)});
    digest.add(m_textDirection);
    digest.add(m_yDirection);
    return digest.value();
}

std::uint64_t CLuNoteLine::layoutInputs(int lineIndex) const
{
    // A digest of every value besides the glyphs that the layout of the line reads.
    LayoutDigest digest(m_editor ? m_editor->lineLayoutDigest() : 1469598103934665603ull);
    // The insertion point is left out on purpose: a line that only moved keeps its digest and is
    // shifted instead of being laid out again.
    digest.add({double(lineIndex), double(m_attachment), m_indent, m_left, m_right, double(m_paraAlignment),
                double(m_hasLineSpacing), double(m_lineSpacingType), m_lineSpacingValue, double(m_hasSpaceBeforeAfter),
                m_spaceBefore, m_spaceAfter, double(m_listType), m_baseTextHeight});
    // The counters are shown only on the lines of a list.
    if (m_listType != kNoList)
        digest.add({double(qHash(m_numberCounter)), double(qHash(m_lowerCounter)), double(qHash(m_upperCounter))});
    digest.add(m_normal);
    for (const CLuTabulation& tab : m_tabs)
        digest.add({tab.position, double(tab.kind)});
    if (const CLuNoteEditor* editor = m_editor) {
        // Being the last line matters to a justified paragraph, whose last line is not spread.
        digest.add({double(lineIndex == editor->lineCount() - 1)});
        if (lineIndex > 0 && lineIndex - 1 < editor->lineCount()) {
            const CLuNoteLine& previous = *editor->lineAt(lineIndex - 1);
            const bool wrapped =
                previous.glyphCount() > 0 && !previous.m_glyphs[previous.glyphCount() - 1]->m_isLineBreak;
            // These tie the line to the one above: when that one grows, gets a stack or stops
            // wrapping, this one is laid out anew.
            digest.add({previous.m_maxGlyphHeight, previous.m_lineSpaceForNext, double(previous.lineSpacingType()),
                        double(wrapped)});
        }
    }
    return digest.value();
}

bool CLuNoteLine::holdsGlyphsOf(CLuNoteGlyphArray& copy) const
{
    // Read through const references, because asking a shared array for a writable iterator would
    // give it a buffer of its own and end the sharing.
    const CLuNoteGlyphArray& glyphs = m_glyphs;
    const CLuNoteGlyphArray& kept = copy;
    if (kept.size() != glyphs.size())
        return false;
    // The same buffer means the same glyphs, so the usual case costs no comparison of single
    // entries.
    if (kept.begin() == glyphs.begin())
        return true;
    // The pointers are compared, not what they point to, so a glyph altered in place still counts
    // as the same.
    if (!std::equal(kept.begin(), kept.end(), glyphs.begin()))
        return false;
    // Sharing the line's buffer again makes the next check quick once more.
    copy = m_glyphs;
    return true;
}

bool CLuNoteLine::sameGlyphsAsLaidOut() const
{
    return holdsGlyphsOf(m_layoutMemo.glyphs);
}

// Must run after the layout, which may add or drop a list prefix and, for an aligned text, move
// the insertion point; a copy taken earlier would not match the line.
void CLuNoteLine::rememberLayout(int lineIndex)
{
    LayoutMemo& memo = m_layoutMemo;
    memo.glyphs = m_glyphs;
    memo.insertionPoint = m_glyphInsertionPoint;
    memo.inputs = layoutInputs(lineIndex);
    memo.rightToLeft = m_editor && m_editor->m_rtlCharset;
    memo.valid = true;
}

bool CLuNoteLine::keepsItsLayout() const
{
    const bool refitted = m_attachment == CLuNoteEditor::kAligned || m_attachment == CLuNoteEditor::kFit;
    // Aligned and fitted lines never keep their layout, because it depends on the text entity,
    // which the digest does not cover.
    return m_layoutMemo.valid && !refitted && sameGlyphsAsLaidOut();
}

bool CLuNoteLine::keepsItsLayoutAt(int lineIndex) const
{
    return keepsItsLayout() && layoutInputs(lineIndex) == m_layoutMemo.inputs;
}

void CLuNoteLine::regenerateTextIfChanged(int lineIndex)
{
    const bool refitted = m_attachment == CLuNoteEditor::kAligned || m_attachment == CLuNoteEditor::kFit;
    // The tests run from cheap to costly, so the digest is worked out only when the glyphs are
    // still the same.
    if (!m_layoutMemo.valid || refitted || !sameGlyphsAsLaidOut() || layoutInputs(lineIndex) != m_layoutMemo.inputs) {
        regenerateText(lineIndex);
        rememberLayout(lineIndex);
        return;
    }
    // Nothing changed but, perhaps, where the line begins: its glyphs move with it.
    const OdGeVector3d shift = m_glyphInsertionPoint - m_layoutMemo.insertionPoint;
    // The tolerance is zero, so even the smallest move is carried over to the glyphs.
    if (!shift.isZeroLength(OdGeTol(0, 0))) {
        // The const reference keeps the buffer shared with the remembered copy while the glyphs
        // themselves move.
        const CLuNoteGlyphArray& glyphs = m_glyphs;
        for (const CLuNoteGlyphPtr& glyph : glyphs)
            glyph->m_position += shift;
        m_startGlyphPosition += shift;
        // Without this the next call would find the same difference and shift the line again.
        m_layoutMemo.insertionPoint = m_glyphInsertionPoint;
        forgetDrawing();
    }
    // A full layout leaves this flag in the editor, so a skipped one has to restore the value it
    // left then.
    if (m_editor)
        m_editor->setRightToLeftCharset(m_layoutMemo.rightToLeft);
}

// The counterpart, for lines placed by runs, of what regenerateText does for its first glyph: the
// top of the line goes into m_startGlyphPosition and the baseline point is returned.
OdGePoint3d CLuNoteLine::setStartingPoint(const OdGePoint3d& insertionPoint, int attachment, int lineIndex,
                                          CLuNoteGlyph*, double ascent)
{
    int lastVisible = 0;
    const double aligned = m_glyphsWidth - trailingAllowance(lastVisible);
    m_startGlyphPosition = insertionPoint;
    if (attachment < CLuNoteEditor::kAligned && isRightAligned(attachment))
        m_startGlyphPosition -= aligned * m_direction;
    else if (attachment < CLuNoteEditor::kAligned && isCentred(attachment))
        m_startGlyphPosition -= aligned / 2 * m_direction;
    const OdGeVector3d up = m_editor ? m_editor->upAlong(m_direction) : m_normal.crossProduct(m_direction).normal();
    return m_startGlyphPosition - firstGlyphOffset(lineIndex, ascent, attachment) * up;
}

// Neighbouring runs of a Hebrew charset form a group that is filled from the right, while other
// runs follow one another to the right. With widths 3 and 2 in Hebrew and then 4 in Latin from 0,
// the first run takes 2 to 5, the second 0 to 2 and the Latin one 5 to 9.
void CLuNoteLine::calculateTextPositionForHebrew(const OdGiTextStyle&, bool, int, double ascent, int lineIndex)
{
    int effective = m_attachment;
    OdGePoint3d reference = m_glyphInsertionPoint;
    if (m_paraAlignment != kNotSet)
        reference = updateLineIpt_withAlignment(effective);
    // The starting point is worked out from the first glyph, so an empty line has to leave here.
    if (m_glyphs.empty())
        return;
    for (const CLuNoteGlyphPtr& glyph : m_glyphs) {
        glyph->m_rotation = m_rotation;
        glyph->m_direction = m_direction;
        glyph->m_normal = m_normal;
    }

    OdGePoint3d pen = setStartingPoint(reference, effective, lineIndex, m_glyphs[0], ascent);
    // The pen holds the left edge of the current group, the anchor the place of the run being
    // drawn, and the saved point the right end of the group, where the text after it goes on.
    OdGePoint3d anchor = pen;
    OdGePoint3d saved = pen;
    bool pending = false;
    bool previousHebrew = false;
    for (int index = 0; index < m_hebrewRuns.size(); ++index) {
        const CLuHebrewData* run = m_hebrewRuns[index];
        if (run->hebrewCharset) {
            double before = 0;
            double after = 0;
            calculateWidthOfNextSimilarFragments(index, true, before, after);
            // Leaves room on the left for the group's later runs, 2 in the example above.
            anchor = pen + after * m_direction;
        } else if (pending) {
            anchor = saved;
            pending = false;
        }
        const OdGePoint3d start = anchor;
        drawHebrewFragments(anchor, run);
        if (run->hebrewCharset && !previousHebrew) {
            // The group's first run lies furthest right, so its right end is the end of the group.
            // Drawing leaves the anchor at the left edge of a right-to-left run, hence the width
            // added to its start.
            saved = run->rightToLeft ? start + run->width * m_direction : anchor;
            pending = true;
        }
        // Runs of a group leave the pen alone, because each of them is measured from the same left
        // edge.
        if (!run->hebrewCharset)
            pen = anchor;
        previousHebrew = run->hebrewCharset;
    }
}

// Places the glyphs of one run and leaves the pen where the drawing stopped: at the left edge
// after right-to-left text, at the right edge otherwise.
void CLuNoteLine::drawHebrewFragments(OdGePoint3d& pen, const CLuHebrewData* run)
{
    const CLuNoteGlyph* previous = nullptr;
    for (int index = std::max(run->start, 0); index < std::min(run->end, glyphCount()); ++index) {
        CLuNoteGlyph* glyph = m_glyphs[index];
        if (!glyph)
            continue;
        if (run->rightToLeft) {
            // The first glyph ends at the right end of the run and each later one stands to its
            // left. Widths 2 and 3 in a run of 5 from 0 put them at 3 and 0.
            glyph->setPosition(previous ? previous->m_position - glyph->m_width * m_direction
                                        : pen + (run->width - glyph->m_width) * m_direction);
            pen = glyph->m_position;
        } else {
            glyph->setPosition(previous ? previous->m_position + previous->m_width * m_direction : pen);
            pen = glyph->m_position + glyph->m_width * m_direction;
        }
        previous = glyph;
    }
}

// Adds to both sums without clearing them, so the caller has to start them at zero. The run's own
// width is left out: for neighbours of 3, 2 and 4, the middle one gets 3 before and 4 after.
void CLuNoteLine::calculateWidthOfNextSimilarFragments(int runIndex, bool hebrewCharset, double& before,
                                                       double& after) const
{
    for (int index = runIndex + 1; index < m_hebrewRuns.size() && m_hebrewRuns[index]->hebrewCharset == hebrewCharset;
         ++index)
        after += m_hebrewRuns[index]->width;
    // Like the loop above, it stops at the first run of the other kind, so a group further along
    // the line is not counted.
    for (int index = runIndex - 1; index >= 0 && m_hebrewRuns[index]->hebrewCharset == hebrewCharset; --index)
        before += m_hebrewRuns[index]->width;
}
