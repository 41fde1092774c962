#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdGiDrawable.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/text/OdGiTextStyle.h"

class CLuNoteEditor;

/// The smallest piece of a note being edited: one styled character, or a whole stack, a field's value, a tab, a
/// list prefix, a placeholder of dimension text or the end of a paragraph. Its line holds it by a counted pointer; it
/// points back to its editor without owning it.
///
/// The layout of the editor places and measures it; the glyph itself only draws.
class CLuNoteGlyph : public OdGiDrawable {
    ODRX_DECLARE_MEMBERS(CLuNoteGlyph);

    /// The kind word. Each producer sets one kind, and most readers compare for equality.
    enum Type : int {
        kCharacter = 0,
        kTab = 2,
        kLineToggle = 4, ///< "%%U", "%%O" or "%%K" of single-line text, kept as its three characters.
        kStack = 16,
        kField = 32,
        kPlaceholder = 64, ///< "<>" of dimension text.
        kListPrefix = 128,
        kAltPlaceholder = 256, ///< "[]" of dimension text.
    };

    /// Where a wrapped line may break next to the glyph.
    enum BreakClass : int {
        kBreaksAtBlanks = 0,
        kBreaksAround = 2, ///< Before and after the glyph, as between East-Asian characters.
    };

    CLuNoteGlyph();

    /// ORs the kind in: nothing clears a bit.
    void setGlyphType(int type) { m_glyphType = static_cast<std::uint16_t>(m_glyphType | type); }
    int glyphType() const { return m_glyphType; }
    void setGlyphStackType(wchar_t character) { m_stackType = character; }
    void setDecimalSeperator(wchar_t character) { m_decimalSeparator = character; }
    void setGlyphStackPercent(double percent) { m_stackPercent = percent; }

    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& point) { m_position = point; }
    OdGeVector3d direction() const { return m_direction; }
    void setDirection(const OdGeVector3d& direction) { m_direction = direction; }
    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

    CLuString textString() const { return m_text; }
    void setTextString(const CLuString& text) { m_text = text; }
    OdGiTextStyle giTextStyle() const { return m_textStyle; }
    void setGiTextStyle(const OdGiTextStyle& style) { m_textStyle = style; }

    /// Where the next glyph begins. A paragraph end takes no room, and neither does right-to-left text while the
    /// editor lays it out run by run.
    OdGePoint3d glyphNextPoint() const;

    bool isRTL() const { return m_isRightToLeft; }
    void setRTL(bool rightToLeft) { m_isRightToLeft = rightToLeft; }
    void setBlankGlyph(bool blank) { m_isBlank = blank; }
    bool isGlyphBlank() const { return m_isBlank; }

    void setField(OdDbFieldPtr field) { m_field = std::move(field); }
    OdDbFieldPtr getField() const { return m_field; }

    void setOverallWidth(double width) { m_overallWidth = width; }
    double overallWidth() const { return m_overallWidth; }
    void setTopWidth(double width) { m_topWidth = width; }
    double topWidth() const { return m_topWidth; }
    void setBottomWidth(double width) { m_bottomWidth = width; }
    double bottomWidth() const { return m_bottomWidth; }
    void setOverallHeight(double height) { m_overallHeight = height; }
    double overallHeight() const { return m_overallHeight; }
    void setXTop(double left, double right)
    {
        m_xTopLeft = left;
        m_xTopRight = right;
    }
    void setXBottom(double left) { m_xBottom = left; }

    /// Of a list prefix, its counter or bullet without the TAB that ends it.
    CLuString listLabel() const { return m_text.endsWith('\t') ? CLuString(m_text.chopped(1)) : m_text; }

    /// A new glyph with the same contents, kind and measures; it belongs to the same editor.
    OdSmartPtr<CLuNoteGlyph> copy() const;

    unsigned subSetAttributes(OdGiSubEntityTraits*) const override { return kDrawableNone; }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void subViewportDraw(OdGiViewportDraw*) const override {}
    /// The grey box behind fields and the coloured one behind dimension placeholders.
    void drawSpecialGlyph(OdGiWorldDraw* draw) const;
    /// Sets the colour to draw with: the glyph's own, resolved against layer, block and background.
    void drawGlyphColor(OdGiWorldDraw* draw) const;

    /// Left end of the glyph on its baseline, in world coordinates.
    OdGePoint3d m_position;
    /// One character; of a stack its whole text; of a field its shown value; of a list prefix its counter and tab.
    CLuString m_text;
    OdGiTextStyle m_textStyle;
    /// The advance along the direction.
    double m_width = 0;
    double m_rotation = 0;
    /// Advance minus the width of the ink; in vertical text, where the ink begins.
    double m_inkGap = 0;
    /// How far the ink rises above the text size.
    double m_extraAscent = 0;
    /// From the glyph's origin to the left of its ink.
    double m_leftBearing = 0;
    /// The end of a paragraph, which closes its line.
    bool m_isLineBreak = false;
    /// With m_isLineBreak: the break of dimension text, written "\X".
    bool m_isDimLineBreak = false;
    /// With m_isLineBreak: a column break, written "\N"; the text after it begins the next column.
    bool m_isColumnBreak = false;
    CLuNoteEditor* m_editor = nullptr;
    bool m_underline = false;
    bool m_overline = false;
    bool m_strikeThrough = false;
    /// Three short dashes are drawn below it.
    bool m_dashedUnderline = false;
    /// None of its decoration lines is drawn.
    bool m_isBlank = false;
    bool m_isRightToLeft = false;
    /// Belongs to an input method's composition that is not committed yet.
    bool m_isPreEdit = false;
    /// A backslash that was read as "\\": it is text, begins no code that follows it and is written escaped.
    bool m_isEscaped = false;
    OdGeVector3d m_direction;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdCmColor m_color;
    OdDbFieldPtr m_field;
    std::uint16_t m_glyphType = kCharacter;
    /// "/" fraction, "#" diagonal fraction, "^" tolerance, "~" decimal stack.
    wchar_t m_stackType = L'#';
    /// Of a "~" stack, the character on which its parts line up; 0 for none.
    wchar_t m_decimalSeparator = 0;
    int m_breakClass = kBreaksAtBlanks;
    /// The size of each part of a stack, in percent of the text size.
    double m_stackPercent = 70;
    double m_overallWidth = 0;
    double m_topWidth = 0;
    double m_bottomWidth = 0;
    double m_overallHeight = 0;
    double m_xTopLeft = 0;
    double m_xBottom = 0;
    double m_xTopRight = 0;

private:
    void drawStack(OdGiWorldDraw* draw, const OdGeVector3d& direction, OdGiTextStyle style) const;
    void drawLine(OdGiWorldDraw* draw, const OdGePoint3d& from, double length, const OdGeVector3d& direction) const;
    OdGeVector3d upVector() const;
};

using CLuNoteGlyphPtr = OdSmartPtr<CLuNoteGlyph>;
using CLuNoteGlyphArray = OdArray<CLuNoteGlyphPtr>;
