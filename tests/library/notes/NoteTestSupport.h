#pragma once

#include "notes/ILuNoteEditorHost.h"
#include "notes/LuAutoStackSettings.h"
#include "notes/LuNoteEditor.h"
#include "sdk/graphics/OdGiViewportDraw.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "support/kernel/DocumentTest.h"

/// Keeps what a drawable draws: its lines, texts and filled polygons, each with the colour it was drawn in.
class RecordingDraw : public OdGiWorldDraw, public OdGiGeometry {
public:
    struct Line {
        OdGePoint3d from;
        OdGePoint3d to;
        OdCmEntityColor color;
    };
    struct Text {
        OdGePoint3d position;
        OdGeVector3d direction;
        OdString text;
        OdGiTextStyle style;
        OdCmEntityColor color;
    };
    struct Polygon {
        std::vector<OdGePoint3d> points;
        OdCmEntityColor color;
        OdGiFillType fill = kOdGiFillNever;
    };

    std::vector<Line> lines;
    std::vector<Text> texts;
    std::vector<Polygon> polygons;

    OdGiGeometry& geometry() override { return *this; }
    OdGiSubEntityTraits& subEntityTraits() override { return m_traits; }
    OdGiRegenType regenType() const override { return kOdGiStandardDisplay; }
    double deviation() const override { return 0.01; }
    OdDbDatabase* database() const override { return nullptr; }
    bool regenAbort() const override { return false; }

    void polyline(std::span<const OdGePoint3d> points, const OdGeVector3d* = nullptr, OdGsMarker = 0) override;
    void polygon(std::span<const OdGePoint3d> points) override;
    void pline(const OdGiPolyline&) override {}
    void curve(const OdGeCurve3d&) override {}
    void point(const OdGePoint3d&, const OdGeVector3d&) override {}
    void filledArea(const std::vector<OdGePoint3dArray>&) override {}
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdString& text, const OdGiTextStyle& style, bool raw = false) override;
    void image(const QImage&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) override {}
    void draw(const OdGiDrawable*) override {}
    void pushModelTransform(const OdGeMatrix3d&) override {}
    void popModelTransform() override {}
    OdGeMatrix3d getModelToWorldTransform() const override { return {}; }
    void polylineEye(std::span<const OdGePoint3d>) override {}
    void polygonEye(std::span<const OdGePoint3d>) override {}

private:
    OdGiSubEntityTraits m_traits;
};

class CLuView;
class CLuNoteEditorTracker;

/// The viewport pass through a view, recorded: what an editor's hit tests and ruler read is what it draws there.
class ViewDraw : public OdGiViewportDraw {
public:
    explicit ViewDraw(const CLuView& view) : m_view(view) {}

    OdGiGeometry& geometry() override { return recorded.geometry(); }
    OdGiSubEntityTraits& subEntityTraits() override { return recorded.subEntityTraits(); }
    OdGiRegenType regenType() const override { return recorded.regenType(); }
    double deviation() const override { return recorded.deviation(); }
    OdDbDatabase* database() const override { return nullptr; }
    bool regenAbort() const override { return false; }
    const OdGiViewport& viewport() const override;

    RecordingDraw recorded;

private:
    const CLuView& m_view;
};

/// A tracker as far as an editor asks it things, with its answers set by the test.
class TestNoteHost : public ILuNoteEditorHost {
public:
    bool isHebrewSupportEnabled() const override { return rightToLeft; }
    _editorSettings restoreSettings() override { return stored; }
    void saveSettings(const _editorSettings& settings) override { stored = settings; }
    void setPreviousCursor(const QCursor& cursor) override { keptCursor = cursor.shape(); }
    int editorCount() const override { return editors; }
    void setPreviousRenderMode(int mode) override { keptRenderMode = mode; }
    int previousRenderMode() const override { return keptRenderMode; }
    void setRecursiveEdit(bool recursive) override { recursiveEdit = recursive; }
    void close() override { ++closes; }
    void recur() override { ++recurs; }
    void showEditorMenu() override { ++menus; }
    bool activateEditor(SNoteEditorActivationMode mode, const QPoint&) override
    {
        activations.push_back(mode);
        return false;
    }
    void updateControl(const OdGiTextStyle& style) override { shownStyle = style; }
    void updateColor(const OdCmColor& color) override { shownColor = color; }
    void updateBullets(int listType) override { shownList = listType; }
    void updateAlignment(int attachment, double rotation, double widthFactor) override
    {
        alignments.push_back({attachment, rotation, widthFactor});
    }
    ILuNoteToolbar* toolbar() override { return nullptr; }
    OdDbEntityPtr trackedEntity() const override { return tracked; }
    bool isActiveEditor(const CLuNoteEditor*) const override { return true; }
    CLuTracker* screenTracker() override { return nullptr; }
    std::vector<std::unique_ptr<CLuTracker>> panTrackers() override;
    void hideDynamicInput(bool hide) override { dynamicInputHidden.push_back(hide); }
    QTimer* spellCheckTimer() override { return spellTimer; }
    int runStackDialog(CLuNoteEditor& editor, CLuNoteGlyph* glyph, bool properties) override;
    int runBackgroundMaskDialog(bool& maskOn, bool& useBackground, double& offset, OdCmColor& color) override;
    int runFieldDialog(OdDbFieldPtr& field, bool existing, int dialogMode) override;
    void runAction(CLuNoteEditorAction action) override { actions.push_back(action); }
    void pressedOutsideNewText(const OdGePoint3d& point) override { pressesOutside.push_back(point); }
    int compositionIndex() const override { return composition; }
    void setCompositionIndex(int index) override { composition = index; }

    bool rightToLeft = false;
    OdDbEntityPtr tracked;
    _editorSettings stored;
    OdGiTextStyle shownStyle;
    OdCmColor shownColor;
    int shownList = 0;
    struct Alignment {
        int attachment = 0;
        double rotation = 0;
        double widthFactor = 0;
    };
    std::vector<Alignment> alignments;
    int composition = 0;
    int editors = 0;
    int keptRenderMode = 0;
    Qt::CursorShape keptCursor = Qt::ArrowCursor;
    bool recursiveEdit = false;
    int closes = 0;
    int recurs = 0;
    int menus = 0;
    std::vector<int> activations;
    std::vector<CLuNoteEditorAction> actions;
    std::vector<OdGePoint3d> pressesOutside;

    /// How the dialogs answer: each is given what the dialog would change and gives the dialog's result. Without
    /// an answer, a dialog is cancelled.
    std::function<int(CLuNoteEditor&, CLuNoteGlyph*, bool)> stackDialog;
    std::function<int(bool&, bool&, double&, OdCmColor&)> maskDialog;
    std::function<int(OdDbFieldPtr&, bool)> fieldDialog;
    int dialogsRun = 0;
    QTimer* spellTimer = nullptr;
    /// What hideDynamicInput was told, in order, and how many pan trackers are alive.
    std::vector<bool> dynamicInputHidden;
    std::shared_ptr<int> panTrackersAlive = std::make_shared<int>(0);
};

/// A headless document in which the note model's classes are registered, and editors made as the tracker makes them.
class NoteEditorTest : public DocumentTest {
public:
    /// The style of new text: Arial at that height.
    static OdGiTextStyle arial(double height);
    /// The tests' font of fixed metrics: every character advances 0.625 heights, its ink from 0.125 to 0.5.
    static OdGiTextStyle fixed(double height);

protected:
    NoteEditorTest();
    ~NoteEditorTest() override;

    /// An editor of that mode with one empty line, its caret at the top left corner of the text at the origin, and
    /// a wrap width (0 for none).
    CLuNoteEditorPtr makeEditor(int mode = CLuNoteEditor::kMText, double height = 2.5, double width = 0);
    /// Enters the text at the caret as the reader does, one glyph a character; "\n" ends a paragraph.
    void read(CLuNoteEditor& editor, const QString& text);
    /// The text of each line.
    static std::vector<std::string> linesOf(const CLuNoteEditor& editor);

    TestNoteHost host;

private:
    /// Stacking as the user set it, which tests change and each leaves as it found it.
    const CLuAutoStackSettings m_autoStack = CLuAutoStackSettings::load();
};

/// Puts the caret after the text of the tracker's active editor, as Ctrl+End does, for the tests that type on after
/// what a note held when it opened (it opens with the caret at its start); a single-line text keeps its selection.
void caretToEnd(CLuNoteEditorTracker& tracker);

/// A glyph of the given text and style that belongs to no line.
CLuNoteGlyphPtr makeGlyph(const QString& text, const OdGiTextStyle& style, CLuNoteEditor* editor = nullptr);
