#pragma once

#include "kernel/trackers/LuKeptDrawing.h"
#include "notes/LuHebrewData.h"
#include "notes/LuNoteGlyph.h"
#include "notes/LuTabulation.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CLuDatabase;

/// A new revision of what an editor's lines draw, later than every one given before it, so that the later of two
/// revisions changes when either does.
std::uint64_t nextNoteDrawRevision();

/// One visual line of a note being edited, with the properties of the paragraph it belongs to. A paragraph that wraps
/// takes several lines; each line ends with a paragraph-end glyph or, when the paragraph goes on, without one.
///
/// The editor owns its lines. Indents and margins are stored in the editor's indent unit (text heights while its
/// m_indentsInTextHeights is set, else drawing units); the setters take drawing units and the getters give text
/// heights.
class CLuNoteLine : public OdGiDrawable {
    ODRX_DECLARE_MEMBERS(CLuNoteLine);

    enum Alignment : int { kNotSet = 0, kLeft = 1, kCenter = 2, kRight = 3, kJustified = 4, kDistributed = 5 };
    enum ListType : int { kBulleted = 17, kLowerLetters = 18, kUpperLetters = 19, kNumbered = 20, kNoList = 21 };

    CLuNoteLine();
    ~CLuNoteLine() override;

    // Glyphs

    int glyphCount() const { return m_glyphs.size(); }
    /// Clamped: the first for a negative index, the last for one past the end; null only on an empty line.
    CLuNoteGlyph* glyphAt(int index) const;
    /// Places the glyph after the one before it and inserts it.
    void insertGlyphAt(int index, CLuNoteGlyph* glyph);
    /// Ignores an index outside the line. A field glyph gives its field up to the editor's removed ones.
    void removeGlyphAt(int index);
    /// Removes [from, to).
    void eraseGlyphs(int from, int to);
    /// Whether two glyphs look alike, so that they may be drawn as one run.
    bool matchProperty(const CLuNoteGlyph* a, const CLuNoteGlyph* b) const;
    double glyphsWidth() const { return m_glyphsWidth; }

    // Paragraph

    int lineParaAlignment() const { return m_paraAlignment; }
    void setLineParaAlignment(int alignment) { m_paraAlignment = alignment; }
    double getIndent() const;
    double getLeft() const;
    double getRight() const;
    /// In drawing units, kept inside the editor's width.
    void setIndent(double value);
    void setLeft(double value);
    void setRight(double value);
    /// Indents as a file gives them, without the setters' limits: the drawing draws them also where they reach out of
    /// the frame, and a note must open as it is drawn and be written back as it was.
    void setIndentsAsRead(std::optional<double> indent, std::optional<double> left, std::optional<double> right);
    void intializeIndents();

    LineSpacing lineSpacingType() const { return m_hasLineSpacing ? m_lineSpacingType : kLineSpacingNone; }
    /// Of a line of the note's own spacing at that index, how much of its height lies below its baseline.
    double roomBelowBaseline(int lineIndex) const;
    void setLineSpacing(LineSpacing type, double value);
    double lineSpacingFactor() const { return m_lineSpacingValue; }
    double spaceBefore() const { return m_hasSpaceBeforeAfter ? m_spaceBefore : 0; }
    double spaceAfter() const { return m_hasSpaceBeforeAfter ? m_spaceAfter : 0; }
    void setSpaceBefore(bool on, double value);
    void setSpaceAfter(bool on, double value);

    void setLineHeight(double height, bool) { m_lineHeight = height; }
    double lineSpaceForNext() const { return m_lineSpaceForNext; }
    void setLineSpaceForNext(double space) { m_lineSpaceForNext = space; }
    void setLineSpaceDistance(double distance) { m_lineSpaceDistance = distance; }
    /// The distance to the next line by the paragraph's spacing rule, from the heights the layout measured.
    void setLineSpaceDistance(int lineIndex, double measured, double extra, double editorFactor);

    void setStartGlyphPosition(const OdGePoint3d& point) { m_startGlyphPosition = point; }
    OdGePoint3d startGlyphPosition() const { return m_startGlyphPosition; }
    void setGlyphInsertionPoint(const OdGePoint3d& point) { m_glyphInsertionPoint = point; }
    OdGePoint3d GlyphInsertionPoint() const { return m_glyphInsertionPoint; }
    OdGePoint3d lineNextPoint(const OdGePoint3d& point) const;
    OdGePoint3d linePreviousPoint(const OdGePoint3d& point) const;

    /// The line at `lineIndex` of the editor continues the paragraph of the line before it.
    bool isWrappedLine(int lineIndex) const;
    /// This line's paragraph goes on in the next line.
    bool isCurrentLineWrapped() const;
    /// The first tab position that the paragraph codes name.
    bool getIndentValues(double& tab, double&, double&) const;

    // Tab stops

    CLuTabulationArray tabPositions() const { return m_tabs; }
    void setTabPositions(const CLuTabulationArray& tabs) { m_tabs = tabs; }
    void setTab(int kind, double position);
    void modifyTab(int index, double position);
    /// A tab dragged onto another takes its place.
    void removeDuplicateTabs(int index, double position);
    void deleteTab(int index);
    void clearTab(bool clear);

    // Lists

    void setList(int type, bool);
    void addBullet(int type);
    void removeBullet();
    void modifyBullet(int type);
    /// The counter of the list type; empty for a bulleted line or one without a list.
    QString bulletInc() const;
    QString bulletValIncrement(const QString& counter) const;
    QString bulletValDecrement(const QString& counter) const;
    void setBulletInc(const QString& counter);
    void SetIsHavingExplicitBullet(bool);

    // Layout

    /// Measures the glyphs, finds the runs and heights, keeps the list prefix and places every glyph.
    void regenerateText(int lineIndex, int = 0);
    /// The same, unless nothing that the layout depends on changed since the last one; a line that only moved is
    /// moved. A glyph changed in place must therefore be followed by regenerateText or invalidateLayout.
    void regenerateTextIfChanged(int lineIndex);
    /// Whether the last layout is remembered for the glyphs that the line holds now, so that it may stand.
    bool keepsItsLayout() const;
    /// The same, and the line was laid out at that index with what it reads of its editor and the line before now.
    bool keepsItsLayoutAt(int lineIndex) const;
    void invalidateLayout()
    {
        m_layoutMemo.valid = false;
        forgetDrawing();
    }
    /// What the line draws may have changed: it is recorded again at the next redraw.
    void forgetDrawing() const { m_drawRevision = nextNoteDrawRevision(); }
    /// Raised by every change to what the line draws, and by a change of its glyphs or their place that it finds.
    std::uint64_t drawRevision() const;
    /// What the line drew for the view at its last redraw.
    mutable CLuKeptDrawing m_kept;
    /// The sum of its glyphs' widths, a stack's by its box, counted again only after a change to the line.
    double overallGlyphsWidth() const;
    void calculateTextPositionForHebrew(const OdGiTextStyle&, bool, int, double ascent, int lineIndex);
    /// The insertion point moved for the paragraph's alignment, and the attachment that then holds.
    OdGePoint3d updateLineIpt_withAlignment(int& attachment) const;
    OdGePoint3d setStartingPoint(const OdGePoint3d& insertionPoint, int attachment, int lineIndex,
                                 CLuNoteGlyph* firstGlyph, double ascent);
    void drawHebrewFragments(OdGePoint3d& pen, const CLuHebrewData* run);
    void calculateWidthOfNextSimilarFragments(int runIndex, bool hebrewCharset, double& before, double& after) const;

    // Character formatting, with one undo record for each glyph

    void drawGlyphs(int lineIndex, int start, int end, OdGiTextStyle style, int code);
    void drawGlyphs(int lineIndex, int start, int end, int code);

    // Selection

    /// Top left, top right, bottom right, bottom left.
    void getSelectionRect(int start, int end, OdGePoint3dArray& corners) const;
    void getHebrewSelectionRect(int start, int end, OdArray<OdGePoint3dArray>& rects) const;
    double getSelectionWidth(int start, int end) const;
    CLuNoteGlyphArray getSelectedGlyphs(int start, int end) const;
    /// The text as the writers and the find dialog see it; single-line text being written gets its line toggles.
    CLuString getSelectionText(int start, int end) const;
    /// The text as the clipboard shows it.
    CLuString getSelectionTextForClipboard(int start, int end) const;

    unsigned subSetAttributes(OdGiSubEntityTraits*) const override { return kDrawableNone; }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void subViewportDraw(OdGiViewportDraw*) const override {}
    /// Draws runs of like glyphs with one text each, when the editor asks for it.
    bool generateBoxText(OdGiWorldDraw* draw) const;

    CLuNoteGlyphArray m_glyphs;
    /// What this line adds to the spacing in front of the next.
    double m_lineSpaceForNext = 0;
    /// From this line to the next along the editor's up vector.
    double m_lineHeight = 0;
    double m_glyphsWidth = 0;
    /// From this line to the next by the spacing rule.
    double m_lineSpaceDistance = 0;
    double m_rotation = 0;
    /// The text height that the spacing rules use.
    double m_lineTextHeight = 0;
    /// The editor's text height when the line was made.
    double m_baseTextHeight = 0;
    /// Top of the line before indents and alignment.
    OdGePoint3d m_origin;
    OdGePoint3d m_startGlyphPosition;
    OdGePoint3d m_glyphInsertionPoint;
    OdGeVector3d m_direction;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    /// Where the caret stood when it left the line upwards or downwards; -1 for nowhere.
    int m_previousMarkerPos = -1;
    int m_attachment = 1;
    int m_paraAlignment = kNotSet;
    int m_listType = kNoList;
    int m_fieldCount = 0;
    CLuNoteEditor* m_editor = nullptr;
    QString m_numberCounter = "1";
    QString m_lowerCounter = "a";
    QString m_upperCounter = "A";
    /// Numbering starts again from this line's own counter.
    bool m_ownCounter = false;
    /// The counter was read from the text.
    bool m_parsedCounter = false;
    /// The list prefix came from a list command. Never cleared.
    bool m_isHavingExplicitBullet = false;
    /// For the prefix of an empty line.
    OdGiTextStyle m_bulletStyle;
    OdCmColor m_bulletColor;
    CLuString m_paragraphCodes;
    double m_right = 0;
    double m_indent = 0;
    double m_left = 0;
    CLuTabulationArray m_tabs;
    /// Rebuilt by every layout of the line.
    QList<CLuHebrewData*> m_hebrewRuns;
    double m_maxGlyphHeight = 0;
    double m_maxStackHeight = 0;
    LineSpacing m_lineSpacingType = kLineSpacingNone;
    double m_lineSpacingValue = 0;
    double m_spaceBefore = 0;
    double m_spaceAfter = 0;
    /// One flag for both space values.
    bool m_hasSpaceBeforeAfter = false;
    bool m_hasLineSpacing = false;
    /// Set by the layout when the line holds a stack.
    bool m_hasStack = false;

    /// What the line was last laid out from: its glyphs, where it began and the values it read. The glyphs are a
    /// copy that shares the line's buffer until the line changes them, so that an unchanged line is told at once.
    struct LayoutMemo {
        mutable CLuNoteGlyphArray glyphs;
        OdGePoint3d insertionPoint;
        std::uint64_t inputs = 0;
        bool rightToLeft = false;
        bool valid = false;
    };
    LayoutMemo m_layoutMemo;
    /// What drawRevision compares, to find changes that passed the layout by.
    struct DrawnShape {
        const CLuNoteGlyph* first = nullptr;
        const CLuNoteGlyph* last = nullptr;
        int glyphs = 0;
        OdGePoint3d start;
        OdGePoint3d lastPosition;

        bool operator==(const DrawnShape&) const = default;
    };
    mutable DrawnShape m_drawnShape;
    mutable std::uint64_t m_drawRevision = nextNoteDrawRevision();
    mutable std::pair<std::uint64_t, double> m_overallWidth{0, 0};
    /// What the line held when it was last wrapped, and the room it had.
    struct WrapMemo {
        /// Shares the line's buffer while the line keeps its glyphs.
        mutable CLuNoteGlyphArray glyphs;
        double glyphsWidth = 0;
        double room = 0;
        bool valid = false;
    };
    WrapMemo m_wrapMemo;
    /// Whether the line holds the same glyphs as the copy, which shared its buffer when it was taken: at once while
    /// it still does. Once the line's buffer came apart from the copy the glyphs are compared, and an equal copy
    /// shares the buffer again.
    bool holdsGlyphsOf(CLuNoteGlyphArray& copy) const;

private:
    /// The drawing whose database the line's editor serves; the active one for a line of no editor.
    const CLuDatabase* database() const;
    double indentUnit() const;
    /// A value in drawing units as it is kept, in the indent unit.
    double stored(double value) const;
    double editorWidth() const;
    void clearRuns();
    void resetParagraph(int lineIndex, int glyphIndex, CLuNoteGlyph* glyph, int code,
                        const OdGiTextStyle& previousStyle, const OdCmColor& previousColor);
    double trailingAllowance(int& lastVisible) const;
    std::uint64_t layoutInputs(int lineIndex) const;
    bool sameGlyphsAsLaidOut() const;
    void rememberLayout(int lineIndex);
    double firstGlyphOffset(int lineIndex, double ascent, int effectiveAttachment) const;
};

using CLuNoteLinePtr = OdSmartPtr<CLuNoteLine>;
using CLuNoteLineArray = OdArray<CLuNoteLinePtr>;
