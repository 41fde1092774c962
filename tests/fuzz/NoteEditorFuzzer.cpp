// Feeds any bytes to the note editor as the contents of a note or a single-line text, opened as the in-place editor
// opens it. Whatever it reads must lay out, write back, read again as the same text, and take the whole text in bold
// and back again through undo and redo.
//
//     build/sanitize/bin/fuzz_note_editor -dict=tests/fuzz/dxf.dict -max_total_time=600 CORPUS
//
// CORPUS is a folder of inputs to start from; tests/fuzz/notes holds notes with every kind of format code, fields,
// stacks and lists, sound and broken. The first four bytes of an input choose the entity and its properties (see
// `Properties`); the rest, read as UTF-8, are the contents.

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdMTextLayout.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

/// The share of a place's distance from the origin that the widths added up to reach it may differ by, when they are
/// added in another order: a few thousand of a double's last bits.
constexpr double kPlaceBits = 1e-12;

/// Stops the run with the input that broke the rule, so that it is kept as a crash.
[[noreturn]] void fail(const char* rule, const QString& detail)
{
    QString shown;
    for (const QChar character : detail) {
        if (character == '\n' || (character.isPrint() && !character.isSurrogate()))
            shown += character;
        else
            shown += QString("<U+%1>").arg(character.unicode(), 4, 16, QChar('0'));
    }
    std::fprintf(stderr, "%s\n%s\n", rule, shown.toUtf8().constData());
    std::abort();
}

/// A tracker as far as the editor asks it things: it keeps the settings it is given and runs no dialog.
class FuzzHost : public ILuNoteEditorHost {
public:
    bool isHebrewSupportEnabled() const override { return rightToLeft; }
    _editorSettings restoreSettings() override { return m_settings; }
    void saveSettings(const _editorSettings& settings) override { m_settings = settings; }
    void setPreviousCursor(const QCursor&) override {}
    int editorCount() const override { return 0; }
    void setPreviousRenderMode(int mode) override { m_renderMode = mode; }
    int previousRenderMode() const override { return m_renderMode; }
    void setRecursiveEdit(bool) override {}
    /// The edits are accepted by the fuzzer itself, editor by editor.
    void close() override { ++closes; }
    void recur() override { ++closes; }
    /// It holds no editors to switch to.
    bool activateEditor(SNoteEditorActivationMode, const QPoint&) override { return false; }
    /// Menus are not opened while fuzzing; the fuzzer counts the requests.
    void showEditorMenu() override { ++menus; }
    void updateControl(const OdGiTextStyle&) override {}
    void updateColor(const OdCmColor&) override {}
    void updateBullets(int) override {}
    void updateAlignment(int, double, double) override {}
    ILuNoteToolbar* toolbar() override { return nullptr; }
    OdDbEntityPtr trackedEntity() const override { return {}; }
    bool isActiveEditor(const CLuNoteEditor*) const override { return true; }
    CLuTracker* screenTracker() override { return nullptr; }
    std::vector<std::unique_ptr<CLuTracker>> panTrackers() override { return {}; }
    void hideDynamicInput(bool) override {}
    QTimer* spellCheckTimer() override { return nullptr; }
    // The dialogs are cancelled, as a user may cancel them.
    int runStackDialog(CLuNoteEditor&, CLuNoteGlyph*, bool) override { return 0; }
    int runBackgroundMaskDialog(bool&, bool&, double&, OdCmColor&) override { return 0; }
    int runFieldDialog(OdDbFieldPtr&, bool, int) override { return kCancelled; }
    /// The host's actions and a press outside a new text are not carried out while fuzzing; the fuzzer counts them.
    void runAction(CLuNoteEditorAction) override { ++actions; }
    void pressedOutsideNewText(const OdGePoint3d&) override { ++pressesOutside; }
    int compositionIndex() const override { return -1; }
    void setCompositionIndex(int) override {}

    bool rightToLeft = false;
    int closes = 0;
    int menus = 0;
    int actions = 0;
    int pressesOutside = 0;

private:
    static constexpr int kCancelled = -5002;
    _editorSettings m_settings;
    int m_renderMode = 0;
};

enum class Kind { kNote, kSingleLineText, kDimensionText };

/// What the first four bytes choose, each byte modulo the length of its table.
struct Properties {
    Kind kind = Kind::kNote;
    bool rightToLeft = false;
    double height = 2.5;
    double width = 0;
    int attachment = 1;
    int style = 0;

    static Properties from(const std::uint8_t* bytes)
    {
        static constexpr std::array kKinds = {Kind::kNote, Kind::kSingleLineText, Kind::kDimensionText};
        // 0 leaves the height unset, as in a note that has none of its own.
        static constexpr std::array kHeights = {2.5, 0.0, 0.001, 1000.0, 7.0, 1e-9, 1e6};
        static constexpr std::array kWidths = {0.0, 40.0, 10.0, 150.0, 0.5, 1e5, 1e-6};
        Properties properties;
        properties.kind = kKinds[bytes[0] % kKinds.size()];
        properties.rightToLeft = bytes[0] / kKinds.size() % 2;
        properties.height = kHeights[bytes[1] % kHeights.size()];
        properties.width = kWidths[bytes[2] % kWidths.size()];
        properties.attachment = 1 + bytes[3] % 9;
        properties.style = bytes[3] / 9 % kStyles;
        return properties;
    }

    /// The standard style, an outline font, a shape font with a big font, and a font that is not there.
    static constexpr int kStyles = 4;
};

OdDbObjectId textStyle(CLuDatabase& database, int which)
{
    if (which == 0)
        return database.getTextStyleStandardId();
    static constexpr std::array kNames = {"", "Outline", "Shapes", "Missing"};
    const auto table = database.getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
    const OdDbTextStyleTableRecordPtr style = odNew<OdDbTextStyleTableRecord>();
    style->setName(kNames[which]);
    if (which == 1) {
        style->setFont("Arial", false, false, 0, 34);
    } else if (which == 2) {
        style->setFileName("romans.shx");
        style->setBigFontFileName("bigfont.shx");
    } else {
        style->setFileName("no such font.ttf");
    }
    return table->add(style);
}

enum class Labels { kKept, kLeftOut };

/// A stack's text as the drawing shows it: a backslash takes the character after it as it stands.
QString unescaped(const QString& stack)
{
    QString text;
    for (int at = 0; at < stack.size(); ++at)
        text += stack[at] == '\\' && at + 1 < stack.size() ? stack[++at] : stack[at];
    return text;
}

/// The glyphs' texts in order, with a line feed between paragraphs. A list's labels as read are kept, but the list
/// is numbered anew once its text changes, so they may be left out.
QString textOf(const CLuNoteEditor& editor, Labels labels = Labels::kKept)
{
    QString text;
    for (const CLuNoteLinePtr& line : editor.m_lines) {
        for (const CLuNoteGlyphPtr& glyph : line->m_glyphs) {
            if (labels == Labels::kLeftOut && glyph->m_glyphType == CLuNoteGlyph::kListPrefix)
                continue;
            text += glyph->m_isLineBreak                         ? QStringLiteral("\n")
                    : glyph->m_glyphType == CLuNoteGlyph::kStack ? "{" + unescaped(glyph->m_text) + "}"
                                                                 : QString(glyph->m_text);
        }
    }
    // Empty paragraphs at the end are not written.
    while (text.endsWith('\n'))
        text.chop(1);
    return text;
}

int fieldsOf(const CLuNoteEditor& editor)
{
    int fields = 0;
    for (const CLuNoteLinePtr& line : editor.m_lines)
        fields += int(std::ranges::count_if(
            line->m_glyphs, [](const CLuNoteGlyphPtr& glyph) { return glyph->m_glyphType == CLuNoteGlyph::kField; }));
    return fields;
}

class Session {
public:
    Session(CLuDatabase& database, const Properties& properties) : m_database(database), m_properties(properties)
    {
        m_host.rightToLeft = properties.rightToLeft;
    }

    OdDbEntityPtr entityWith(const QString& contents) const
    {
        const OdDbObjectId style = textStyle(m_database, m_properties.style);
        if (m_properties.kind == Kind::kSingleLineText) {
            const OdDbTextPtr text = odNew<OdDbText>();
            text->setDatabaseDefaults(&m_database);
            text->setTextStyle(style);
            if (m_properties.height > 0)
                text->setHeight(m_properties.height);
            // The attachment's column and row as the text's horizontal and vertical modes.
            const int column = (m_properties.attachment - 1) % 3;
            const int row = (m_properties.attachment - 1) / 3;
            text->setHorizontalMode(static_cast<OdDb::TextHorzMode>(column));
            text->setVerticalMode(static_cast<OdDb::TextVertMode>(3 - row));
            text->setTextString(contents);
            m_database.AppendToActiveBlock(text);
            return text;
        }
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setDatabaseDefaults(&m_database);
        mtext->setTextStyle(style);
        if (m_properties.height > 0)
            mtext->setTextHeight(m_properties.height);
        mtext->setWidth(m_properties.width);
        mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(m_properties.attachment));
        mtext->setContents(contents);
        return mtext;
    }

    /// An editor bound to the entity as the tracker binds it, with the entity's text read and laid out.
    CLuNoteEditorPtr open(OdDbEntityPtr entity)
    {
        static constexpr std::array kModes = {CLuNoteEditor::kMText, CLuNoteEditor::kSingleLineText,
                                              CLuNoteEditor::kDimensionText};
        CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        const CLuPlaneAxes plane = workingPlaneOf(&m_database);
        editor->setNormal(plane.normal(), plane.x, plane.y);
        editor->initialize(&m_host, entity, kModes[static_cast<int>(m_properties.kind)]);
        editor->createEditor(entity);
        editor->m_modes.reading = true;
        editor->parseTextString();
        editor->m_modes.reading = false;
        editor->recalculateLines();
        if (editor->m_textHeight / 10 >= editor->m_width)
            editor->regenerateEditor();
        return editor;
    }

    /// Accepts the edit: the editor's text goes back into its entity.
    static void accept(CLuNoteEditor& editor)
    {
        editor.markClosing();
        editor.m_modes.reading = true;
        editor.buildTextString();
        editor.m_modes.reading = false;
    }

    /// What the entity holds once the edit is accepted; single-line text may have become several Texts.
    QString written(const OdDbEntity& entity) const
    {
        if (const OdDbMText* mtext = OdDbMText::cast(&entity))
            return mtext->contents();
        return OdDbText::cast(&entity)->textString();
    }

    void close(const CLuNoteEditorPtr& editor)
    {
        editor->destroy();
        m_TmpGlyphs.clear();
    }

    FuzzHost m_host;

private:
    CLuDatabase& m_database;
    Properties m_properties;
};

/// What a note or a text draws: each glyph with its size and place. Two notes that draw alike may differ in
/// their codes, as when the note's own height takes over from a height code.
struct Drawn {
    struct Run {
        QString text;
        double size = 0;
        OdGePoint2d position;
    };
    std::vector<Run> runs;

    /// Glyph by glyph, since where the drawing ends one run of text and begins the next shows nowhere.
    void add(const OdGiTextStyle& style, const OdString& text, bool raw, const OdGePoint2d& at)
    {
        const OdGiTextShape shape = shapeText(style, text, raw);
        for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs) {
            const QString glyph = QString::number(reinterpret_cast<quintptr>(placed.glyph), 16);
            runs.push_back(
                {glyph, style.textSize(), at + (shape.placementOf(placed) * OdGePoint2d::kOrigin).asVector()});
        }
    }

    static Drawn of(const OdDbEntity& entity)
    {
        Drawn drawn;
        if (const OdDbMTextPtr mtext = OdDbMText::cast(&entity)) {
            OdMTextFrame frame{.width = mtext->width(),
                               .spacingFactor = mtext->lineSpacingFactor() > 0 ? mtext->lineSpacingFactor() : 1};
            giFromDbTextStyle(mtext->textStyle(), frame.style);
            if (mtext->textHeight() > 0)
                frame.style.setTextSize(mtext->textHeight());
            for (const OdMTextLayout::Fragment& fragment : layOutMText(mtext->contents(), frame).fragments)
                drawn.add(fragment.style, fragment.text, true, fragment.position);
        } else if (const OdDbTextPtr text = OdDbText::cast(&entity)) {
            // Glyph by glyph: a toggle that changes nothing is drawn as if it were not there.
            OdGiTextStyle style;
            giFromDbTextStyle(text->textStyle(), style);
            style.setTextSize(text->height());
            drawn.add(style, text->textString(), false, OdGePoint2d::kOrigin);
        }
        return drawn;
    }

    /// Where the two first differ, or nothing when they draw alike to a millionth of the size. Far from the
    /// origin a place is compared to what a double holds there: a glyph ten million sizes out (a huge width factor)
    /// lands within a few of its last bits, whichever order the widths before it were added in.
    std::optional<QString> differenceFrom(const Drawn& other) const
    {
        if (runs.size() != other.runs.size())
            return QString("%1 glyphs, then %2").arg(runs.size()).arg(other.runs.size());
        for (std::size_t index = 0; index < runs.size(); ++index) {
            const Run& was = runs[index];
            const Run& is = other.runs[index];
            const double tolerance = 1e-6 * std::max(std::abs(was.size), 1e-3);
            const double farOut = std::max(std::abs(was.position.x), std::abs(was.position.y));
            const double placeTolerance = std::max(tolerance, kPlaceBits * farOut);
            if (was.text != is.text || std::abs(was.size - is.size) > tolerance ||
                was.position.distanceTo(is.position) > placeTolerance)
                return QString("glyph %1: \"%2\" of %3 at (%4, %5), then \"%6\" of %7 at (%8, %9)")
                    .arg(index)
                    .arg(was.text)
                    .arg(was.size)
                    .arg(was.position.x)
                    .arg(was.position.y)
                    .arg(is.text)
                    .arg(is.size)
                    .arg(is.position.x)
                    .arg(is.position.y);
        }
        return std::nullopt;
    }
};

/// Whether accepting a single-line text wrote no Texts besides the one edited; others are not read again.
bool wroteOneText(CLuDatabase& database)
{
    int texts = 0;
    const auto space = database.getModelSpaceId().openAs<OdDbBlockTableRecord>();
    for (const OdDbObjectId id : space->entityIds()) {
        if (OdDbText::cast(id.openObject()))
            ++texts;
    }
    return texts == 1;
}

} // namespace

/// The font configuration keeps a little memory for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The editor needs an application. It is never destroyed, since the fuzzer ends the process from within.
    [[maybe_unused]] static const auto* application = new QApplication(*argc, *argv);
    CLuNoteEditor::createRxInit();
    CLuNoteEditor::rxInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t kHeader = 4;
    // Longer contents only take longer: every code already fits.
    if (size < kHeader || size > 4096)
        return 0;
    const Properties properties = Properties::from(data);
    QString contents = QString::fromUtf8(reinterpret_cast<const char*>(data + kHeader), int(size - kHeader));
    // The string of a Text is one line of a file.
    if (properties.kind == Kind::kSingleLineText)
        contents.remove('\n');

    // Each input in a drawing of its own, so that nothing one input left behind changes the next.
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* document = documents->AddDocument(CLuDatabase::Create());
    documents->ActivateDocument(document);
    CLuDatabase& database = *document->GetDatabase();
    {
        Session session(database, properties);
        const OdDbEntityPtr entity = session.entityWith(contents);
        const Drawn drawnBefore = Drawn::of(*entity);

        const CLuNoteEditorPtr first = session.open(entity);
        const QString read = textOf(*first);
        const QString unlabelled = textOf(*first, Labels::kLeftOut);
        const int fields = fieldsOf(*first);
        const bool everyMarkStartsAField =
            fields == 0 || (contents.count("%<") == fields && contents.count(">%") == fields);
        Session::accept(*first);
        session.close(first);
        const QString once = session.written(*entity);
        const Drawn drawnOnce = Drawn::of(*entity);

        // Once a text holds fields, a "%<" or ">%" of its own cannot be told from the marks of its fields: such a
        // text is not compared. Nor is a single-line text that the editor split into lines, at each carriage return:
        // its lines become Texts of their own, and empty ones none, so that one Text may be left of several lines.
        const bool comparable =
            everyMarkStartsAField &&
            (properties.kind == Kind::kNote ||
             (properties.kind == Kind::kSingleLineText && wroteOneText(database) && !contents.contains('\r')));
        // Opened and accepted unchanged, the text is drawn as it was; a note's text reads back as it was read. The
        // editor has no columns, so that a column break becomes none; it aligns only its stacks by an "\A" code, not
        // the text around them; and it gives a list's labels a look of their own.
        const bool hasList = read != unlabelled;
        if (comparable && !hasList && !contents.contains("\\N") && !contents.contains("\\A")) {
            if (const auto difference = drawnBefore.differenceFrom(drawnOnce))
                fail("Opening and accepting changed what is drawn.",
                     contents + "\nbecame\n" + once + "\n" + *difference);
        }
        const CLuNoteEditorPtr second = session.open(entity);
        if (comparable && properties.kind == Kind::kNote && textOf(*second) != read)
            fail("The text read back is not the text written.",
                 "read:    " + read + "\nwritten: " + once + "\nread back: " + textOf(*second));

        const QString opened = textOf(*second, Labels::kLeftOut);
        second->selectAll();
        OdGiTextStyle bold = second->getCurrentOdGiTextStyle();
        OdString typeface;
        bool isBold = false, isItalic = false;
        int charset = 0, family = 0;
        bold.font(typeface, isBold, isItalic, charset, family);
        bold.setFont(typeface, true, isItalic, charset, family);
        bold.loadStyleRec(&database);
        // As the tool bar's button does: single-line text is bold as a whole.
        if (properties.kind == Kind::kSingleLineText)
            second->updateSimpleNote(bold, CLuNoteEditor::kBold);
        else
            second->drawLines(bold, CLuNoteEditor::kBold);
        second->markNewUndoRecord();
        const QString emboldened = textOf(*second, Labels::kLeftOut);
        if (emboldened != opened)
            fail("Bold changed the text.", opened + "\nbecame\n" + emboldened);
        second->Undo();
        if (textOf(*second, Labels::kLeftOut) != emboldened)
            fail("Undo of bold changed the text.", emboldened + "\nbecame\n" + textOf(*second, Labels::kLeftOut));
        second->Redo();
        if (textOf(*second, Labels::kLeftOut) != emboldened)
            fail("Redo of bold changed the text.", emboldened + "\nbecame\n" + textOf(*second, Labels::kLeftOut));
        second->Undo();
        Session::accept(*second);
        session.close(second);
        // A list is numbered anew as its text changes.
        if (comparable && !hasList) {
            if (const auto difference = drawnOnce.differenceFrom(Drawn::of(*entity)))
                fail("Bold and its undo changed what is drawn.",
                     once + "\nbecame\n" + session.written(*entity) + "\n" + *difference);
        }
    }
    documents->CloseDocument(document);
    return 0;
}
