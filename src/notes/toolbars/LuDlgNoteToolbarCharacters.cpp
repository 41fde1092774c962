/*
 * Turns each character-format command into a change of one working format, `m_textStyle`, and
 * reads that format back from the text. A slot alters the working format, emits
 * `currentStyleChanged` with a code naming the property, and in many cases ends in
 * `updateControls`. That method runs the other way: it takes the format of a selected glyph, or
 * its argument when nothing is selected, stores it as the working format and sets the widgets with
 * their signals disconnected. Picking a text style, or a height for the whole note, also writes to
 * the MText entity. New heights enter both this box and the list shared by all tool bars.
 */
#include "notes/toolbars/LuDlgNoteToolbar.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "controls/colour/LuQtColorComboBox.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/ui/LuMessageBox.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/clipboard/LuNoteClipboard.h"
#include "notes/dialogs/LuDlgNoteMessageBox.h"
#include "notes/dialogs/LuMTextParser.h"
#include "notes/toolbars/LuToolbarValues.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/text/OdFontSubstitution.h"
#include "widgets/combos/LuQtFontCombobox.h"
#include "widgets/units/LuQtUnitComboBox.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolButton>
#include <QToolTip>

namespace {

using LuToolbarValues::distanceText;
using LuToolbarValues::kTolerance;
using LuToolbarValues::parseDistance;

// Used when neither the style nor TEXTSIZE gives a height: 0.2 where MEASUREMENT is 0, 2.5 for
// other values and where there is no drawing.
constexpr double kImperialDefaultHeight = 0.2;
constexpr double kMetricDefaultHeight = 2.5;

bool sameHeight(double a, double b)
{
    return LuToolbarValues::same(a, b);
}

/// The text style's height, or else the drawing's TEXTSIZE, or else the default of its measurement.
double defaultHeight(const OdDbDatabase* database)
{
    if (!database)
        return kMetricDefaultHeight;
    const double size = database->get(OdVar::TEXTSIZE);
    // A size within the tolerance of zero counts as unset, because text of that height could not
    // be seen.
    if (size > kTolerance)
        return size;
    return database->get(OdVar::MEASUREMENT) == 0 ? kImperialDefaultHeight : kMetricDefaultHeight;
}

/// The base name of a shape font's file, as the font box lists it.
QString shapeFontName(const OdGiTextStyle& style)
{
    // Drops the folder and the last suffix only, so "fonts/txt.shx" gives "txt" and "a.b.shx"
    // gives "a.b".
    return QFileInfo(style.ttfDescriptor().fileName()).completeBaseName();
}

/// The shape font's name in the font box, or the name of the font that stands in for it when the box lacks it.
QString listedShapeFont(const OdGiTextStyle& style, const CLuQtFontCombobox& fonts)
{
    const QString name = shapeFontName(style);
    // The match ignores case, since `MatchFixedString` is case-insensitive unless told otherwise.
    return fonts.findText(name, Qt::MatchFixedString) >= 0 ? name : installedFontFor(style.ttfDescriptor()).family;
}

/// The tip of the bold or italic button: its name, or why a shape font cannot take it. The font box shows the font
/// that stands in for the shape font, so the tip names both.
QString emphasisTip(bool bold, const OdGiTextStyle& style, const QString& shownAs)
{
    const QString name = bold ? QDialog::tr("Bold") : QDialog::tr("Italic");
    if (!style.isShxFont())
        return name;
    const QString font = shapeFontName(style);
    const QString why = bold ? CLuDlgNoteToolbar::tr("%1 is a shape font, which has no bold face")
                             : CLuDlgNoteToolbar::tr("%1 is a shape font, which has no italic face");
    // For a font "simplex" that the box shows as "Arial", the bold tip reads "Bold: not available.
    // simplex (shown in Arial) is a shape font, which has no bold face." When both names are the
    // same but for case, one is enough.
    QString named = font.isEmpty() ? shownAs : font;
    if (!font.isEmpty() && !shownAs.isEmpty() && font.compare(shownAs, Qt::CaseInsensitive) != 0)
        named = CLuDlgNoteToolbar::tr("%1 (shown in %2)").arg(font, shownAs);
    // Neither name is known, so the sentence still needs a subject.
    if (named.isEmpty())
        named = CLuDlgNoteToolbar::tr("The font");
    // Both values go into one `arg` call, which fills the places in a single pass; chained calls
    // would also replace a "%1" or "%2" found inside a font name.
    return CLuDlgNoteToolbar::tr("%1: not available. %2.").arg(name, why.arg(named));
}

/// Whether the clipboard holds anything that the editor's paste takes.
bool canPaste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // The clipboard may give no data object at all, so the pointer is tested before the formats.
    return data && (data->hasFormat(LuNoteClipboard::kFormat) || data->hasText() || data->hasHtml());
}

/// The characters between a stack's two parts.
const QRegularExpression& stackCharacters()
{
    // Built once and kept, because `updateControls` tests glyph after glyph against it.
    static const QRegularExpression characters("[/#^~]");
    return characters;
}

/// Whether the line goes on from the one before it, which wrapping broke rather than a paragraph's end.
bool continuesWrappedLine(const CLuNoteEditor& editor, int index)
{
    const CLuNoteLine* previous = index > 0 ? editor.lineAt(index - 1) : nullptr;
    // An empty previous line has no line break at its end, so it counts as wrapped. The first line
    // has none before it and gives false.
    return previous && (previous->glyphCount() == 0 || !previous->glyphAt(previous->glyphCount() - 1)->m_isLineBreak);
}

/// Whether a selection over the wrapped lines of one paragraph holds a character that a stack is made of, and no
/// stack or field. A cell's text wraps at its column, so such a selection is what the user typed on one line.
bool wrappedSelectionHoldsStackCharacters(const CLuNoteEditor& editor, const CLuNoteEditor::SelectionRange& range)
{
    // The answer is held back to the end of the walk: a stack, a field or a paragraph's end found
    // after the separator must still give false.
    bool separator = false;
    for (int index = range.startLine; index <= range.endLine; ++index) {
        const CLuNoteLine* line = editor.lineAt(index);
        // The first selected line is not tested for wrapping, as it may well begin the paragraph;
        // each later one has to continue the line above it.
        if (!line || (index > range.startLine && !continuesWrappedLine(editor, index)))
            return false;
        const int first = index == range.startLine ? range.startGlyph : 0;
        const int end = index == range.endLine ? std::min(range.endGlyph, line->glyphCount()) : line->glyphCount();
        for (int at = std::max(first, 0); at < end; ++at) {
            const CLuNoteGlyph* glyph = line->glyphAt(at);
            if (glyph->glyphType() & (CLuNoteGlyph::kStack | CLuNoteGlyph::kField))
                return false;
            separator = separator || QString(glyph->textString()).contains(stackCharacters());
        }
    }
    return separator;
}

} // namespace

// The text style

void CLuDlgNoteToolbar::fillTextStyleCombobox()
{
    ui.textStylecomboBox->addItems(LuToolbarValues::textStyleNames(database()));
}

// Reads the style from the entity, not from the working format, so the box shows what the MText
// really holds. The signal blocker keeps the new row from counting as a user's pick, and a name
// that the box lacks falls back to the first row.
void CLuDlgNoteToolbar::selectEntityStyle()
{
    const QSignalBlocker blocker(ui.textStylecomboBox);
    QString name;
    if (const OdDbMTextPtr mtext = OdDbMText::cast(m_pEntity)) {
        if (const auto record = OdDbTextStyleTableRecord::cast(mtext->textStyle().openObject()))
            name = record->getName();
    }
    const int row = ui.textStylecomboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ui.textStylecomboBox->setCurrentIndex(row >= 0 ? row : 0);
}

// The index passed in is ignored; the box's current row and text decide.
void CLuDlgNoteToolbar::styleChanged(int)
{
    // A style that is not found changes nothing: the box shows the note's own again.
    const OdDbTextStyleTableRecordPtr record =
        ui.textStylecomboBox->currentIndex() < 0
            ? OdDbTextStyleTableRecordPtr()
            : LuToolbarValues::textStyleNamed(database(), ui.textStylecomboBox->currentText());
    if (record) {
        disconnectSignals();
        applyTextStyle(record, false);
        connectSignals();
    }
    // Runs whether or not a style was applied. After a cancelled question in `applyTextStyle` the
    // box therefore returns from the picked name to the one the note still has.
    selectEntityStyle();
}

// Works in three stages: find the height that goes with the style, ask when the note has text that
// is not wholly selected, then write to the entity and the editor. The entity and the editor's own
// style and height stay untouched until the question is answered, so a cancel has none of them to
// undo. The second parameter is not used.
void CLuDlgNoteToolbar::applyTextStyle(OdDbTextStyleTableRecordPtr record, bool)
{
    CLuNoteEditor* active = activeEditor();
    const OdDbMTextPtr mtext = OdDbMText::cast(m_pEntity);
    const CLuDatabase* drawing = database();
    if (!active || !mtext || !record)
        return;
    OdGiTextStyle style;
    giFromDbTextStyle(record.get(), style);

    // A height taken from the note is its drawing height already; only the style's own or the drawing's default is
    // divided by the annotation scale, so that picking annotative styles never grows the note.
    double height = record->textSize();
    bool fromNote = false;
    // A text size of zero means that the style fixes no height. A note already in the database
    // then keeps the height it has, while a new one takes the drawing's default.
    if (height <= kTolerance) {
        if (!mtext->objectId().isNull() && active->baseHeight() > kTolerance) {
            height = active->baseHeight();
            fromNote = true;
        } else {
            height = defaultHeight(drawing);
        }
    }
    // With a scale value of 0.5, a style height of 2.5 becomes 2.5 / 0.5 = 5. If the note's own 5
    // were divided too, the next pick would make it 10 and the one after that 20.
    if (!fromNote && drawing && CLuObjectAnnotationContext::IsAnnotative(record->objectId())) {
        const double scale = drawing->get(OdVar::CANNOSCALEVALUE);
        if (scale > kTolerance)
            height /= scale;
    }
    style.setTextSize(height);

    if (style.isShxFont()) {
        const QString name = listedShapeFont(style, *ui.fontComboBox);
        if (QFont::substitutes(name).isEmpty()) {
            if (CLuMTextParser* parser = CLuMTextParser::getInstance())
                QFont::insertSubstitution(name, parser->getReplacementFont(name));
        }
    }

    // The style belongs to the MText as a whole and cannot go to part of it. No question is needed
    // when the first line is empty or when everything is selected.
    if (active->lineCount() > 0 && active->lineAt(0)->glyphCount() > 0 && !active->isSelectAll()) {
        CLuDlgNoteMessageBox box(
            QMessageBox::Warning, tr("TextStyle"),
            tr("TextStyle cannot be applied to selected text. Click OK to apply TextStyle to Note."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, this);
        const int answer = box.exec();
        if (answer != QMessageBox::Ok && answer != LuMessageAnswer::kYes) {
            updateControls(m_textStyle);
            return;
        }
    }
    // Choosing the style the note already has skips this block but still sets the height below.
    // The entity must be open for writing before it is changed.
    if (mtext->textStyle() != record->objectId()) {
        mtext->upgradeOpen();
        mtext->setTextStyle(record->objectId());
        active->setTextStyle(record->objectId());
    }
    // Dividing by a very large scale can bring the height under the tolerance, and the entity must
    // not be given such a height.
    const double applied = height > kTolerance ? height : defaultHeight(drawing);
    mtext->upgradeOpen();
    mtext->setTextHeight(applied);
    // The lines take their height from the editor's at every layout, so the editor takes the note's new one.
    active->takeNoteHeight(applied);
    style.setTextSize(applied);
    emit updateStyleName(style);
    updateControls(m_textStyle);
}

// The font

void CLuDlgNoteToolbar::fontChanged(int index)
{
    // A combo box reports -1 when it has no current row, and there is no font to take from that.
    if (index < 0)
        return;
    const QString name = ui.fontComboBox->itemText(index);
    // A shape font is named by its file, a TrueType font by its typeface together with its flags.
    if (!ui.fontComboBox->isTtf(index)) {
        m_textStyle.setFileName(name);
    } else {
        OdString typeface;
        bool bold = false;
        bool italic = false;
        int charset = 0;
        int pitchAndFamily = 0;
        // The old flags are read first so that they carry over: bold text in one typeface stays
        // bold in the next. Only the name is replaced.
        m_textStyle.font(typeface, bold, italic, charset, pitchAndFamily);
        m_textStyle.setFont(name, bold, italic, charset, pitchAndFamily);
    }
    // Comes after the name is set and before the signal, so that the receivers get a style loaded
    // for the new font.
    m_textStyle.loadStyleRec(database());
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kFont);
    if (const CLuDocument* document = this->document(); document && document->GetViewWidget())
        document->GetViewWidget()->setFocus(Qt::OtherFocusReason);
    updateControls(m_textStyle);
    ui.fontComboBox->clearFocus();
}

void CLuDlgNoteToolbar::fontHighlighted(int index)
{
    // Only the arrow keys in the open list try each font at once; the mouse waits for the choice.
    if (m_bFontListKeyNavigation)
        fontChanged(index);
}

bool CLuDlgNoteToolbar::isFontExist(const CLuString& name)
{
    return ui.fontComboBox->findText(name, Qt::MatchFixedString) >= 0;
}

QString CLuDlgNoteToolbar::currentFontName() const
{
    return ui.fontComboBox->currentFontName();
}

// The height

void CLuDlgNoteToolbar::heightChanged()
{
    // The text typed is taken now, or refused: the accept must not give it again to what is selected by then.
    m_bHeightEdited = false;
    const QString text = ui.heightComboBox->currentText();
    // The text is parsed in the drawing's terms, and refused text changes nothing in the note:
    // after the message the box goes back to the working format's height.
    const std::optional<double> parsed = LuToolbarValues::parseHeight(database(), text);
    if (!parsed) {
        CLuDlgNoteMessageBox box(QMessageBox::Warning, tr("Text height"), tr("Specify positive and non-zero value."),
                                 QMessageBox::Ok, QMessageBox::Ok, this);
        box.exec();
        showHeight(m_textStyle.textSize());
        return;
    }
    const double value = *parsed;
    showHeight(value);
    if (QLineEdit* edit = ui.heightComboBox->lineEdit())
        edit->selectAll();

    if (CLuNoteEditor* active = activeEditor()) {
        // Set before the signal at the end, which hands this format to its receivers.
        m_textStyle.setTextSize(value);
        // A height chosen here is written relative to the note's, even in a note read with absolute heights.
        active->writeHeightsRelative();
        int startGlyph = 0;
        int startLine = 0;
        int endGlyph = 0;
        int endLine = 0;
        active->GetSel(startGlyph, startLine, endGlyph, endLine);
        // An empty note has nothing to select, yet a height chosen in it is meant for the whole
        // note, as it is when all is selected.
        const bool emptyNote =
            !active->hasSelection() && active->lineCount() > 0 && active->lineAt(0)->glyphCount() == 0;
        // For a partial selection, or for dimension text, the entity's height stays as it is and
        // the change goes out only through the signal below.
        if (active->m_mode != CLuNoteEditor::kDimensionText && (emptyNote || active->isSelectAll())) {
            // In a table cell the entity still gets the new height, but the editor does not take
            // it as the note's.
            const bool editorHeight = active->m_mode != CLuNoteEditor::kTableCell;
            active->setDefaultTextSize(value);
            if (const OdDbMTextPtr mtext = OdDbMText::cast(m_pEntity)) {
                // Must come before `setTextHeight`, because it records the height being replaced.
                // Going from 2.5 to 5 hands over 2.5, 5 and true, or false at the end for a table
                // cell.
                active->keepWholeNoteHeight({mtext->textHeight(), value, editorHeight});
                mtext->upgradeOpen();
                mtext->setTextHeight(value);
            }
            if (editorHeight) {
                active->takeNoteHeight(value);
            }
        }
    }
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kTextHeight);
    ui.heightComboBox->clearFocus();
    setFocus(Qt::OtherFocusReason);
}

void CLuDlgNoteToolbar::setCurrentHeight(int)
{
    // The row number is not needed: the box already shows the chosen text, so a pick and a typed
    // height take the same path.
    heightChanged();
}

void CLuDlgNoteToolbar::showHeight(double height)
{
    // `heightChanged` calls this itself, so selecting a row here must not pass for another pick.
    const QSignalBlocker blocker(ui.heightComboBox);
    for (int row = 0; row < ui.heightComboBox->count(); ++row) {
        // Rows are compared by their stored value within a tolerance, not by their text, which may
        // be rounded.
        if (sameHeight(ui.heightComboBox->itemData(row).toDouble(), height)) {
            ui.heightComboBox->setCurrentIndex(row);
            return;
        }
    }
    // When the box does not accept the value, neither the shared list nor the selection changes.
    // An accepted value is expected in the last row.
    if (ui.heightComboBox->addValue(height, true)) {
        std::vector<double>& shared = fontHeightList();
        if (std::ranges::none_of(shared, [height](double known) { return sameHeight(known, height); }))
            shared.push_back(height);
        ui.heightComboBox->setCurrentIndex(ui.heightComboBox->count() - 1);
    }
}

void CLuDlgNoteToolbar::addHeight(double height)
{
    // Compares displayed text, unlike `showHeight`: two heights that read the same in the
    // drawing's units share one row.
    if (ui.heightComboBox->findText(distanceText(database(), height)) >= 0)
        return;
    const QSignalBlocker blocker(ui.heightComboBox);
    ui.heightComboBox->addValue(height, true);
    std::vector<double>& shared = fontHeightList();
    if (std::ranges::none_of(shared, [height](double known) { return sameHeight(known, height); }))
        shared.push_back(height);
}

void CLuDlgNoteToolbar::addHeight(const CLuString& text)
{
    // Text that is not a distance adds nothing and raises no message.
    if (const std::optional<double> height = parseDistance(database(), text))
        addHeight(*height);
}

void CLuDlgNoteToolbar::removeHeight(double height)
{
    const QSignalBlocker blocker(ui.heightComboBox);
    for (int row = 0; row < ui.heightComboBox->count(); ++row) {
        const std::optional<double> value = parseDistance(database(), ui.heightComboBox->itemText(row));
        if (value && sameHeight(*value, height)) {
            ui.heightComboBox->removeItem(row);
            // Removing a row moves the later ones up, so the walk stops at the first match.
            break;
        }
    }
    std::vector<double>& shared = fontHeightList();
    if (const auto known = std::ranges::find_if(shared, [height](double each) { return sameHeight(each, height); });
        known != shared.end())
        shared.erase(known);
}

OdString CLuDlgNoteToolbar::heightComboHistory()
{
    QString history;
    // The separator precedes each entry, so rows 2.5 and 5 give ";2.5;5" and an empty box gives an
    // empty string.
    for (int row = 0; row < ui.heightComboBox->count(); ++row)
        history += ';' + ui.heightComboBox->itemText(row);
    return history;
}

void CLuDlgNoteToolbar::populateFontHeightCombo(CLuDatabase* drawing)
{
    const OdDbTextStyleTableRecordPtr record =
        LuToolbarValues::textStyleNamed(drawing, ui.textStylecomboBox->currentText());
    // The style's own height comes first, then TEXTSIZE. With neither, no row is added here.
    double height = record ? record->textSize() : 0.0;
    if (height <= kTolerance && drawing)
        height = drawing->get(OdVar::TEXTSIZE);
    if (const CLuDocument* document = this->document())
        ui.heightComboBox->setContext(document->GetUserIO());
    // The box is given its context and unit type before its first value, so that the value goes in
    // as a distance.
    ui.heightComboBox->setUnitType(CLuQtUnitComboBox::UnitType::kDistance);
    if (height > kTolerance)
        addHeight(height);
    updateControls(m_textStyle);
}

// Emphasis and colour

void CLuDlgNoteToolbar::toggleFontFlag(bool bold)
{
    // A shape font has neither: its buttons are disabled, and a key that stands for one shows the button's tip,
    // which says why.
    if (m_textStyle.isShxFont())
        return showWhyEmphasisIsOff(bold ? ui.btnTextBold : ui.btnTextItalic);
    OdString typeface;
    bool isBold = false;
    bool isItalic = false;
    int charset = 0;
    int pitchAndFamily = 0;
    m_textStyle.font(typeface, isBold, isItalic, charset, pitchAndFamily);
    // Only the flag asked for is turned. Bold italic text with `bold` true becomes plain italic;
    // typeface, charset and pitch go back as they were read.
    m_textStyle.setFont(typeface, bold ? !isBold : isBold, bold ? isItalic : !isItalic, charset, pitchAndFamily);
    // The signal goes before `updateControls`, which with a selection replaces the working format
    // by that of a selected glyph; in the other order the change just made could be lost. The
    // underline, overline and strike-through slots keep the same order.
    emit currentStyleChanged(m_textStyle, bold ? CLuNoteEditor::kBold : CLuNoteEditor::kItalic);
    updateControls(m_textStyle);
}

void CLuDlgNoteToolbar::showWhyEmphasisIsOff(QToolButton* button)
{
    // A key press leaves the mouse elsewhere, so the tip is placed by hand under the button. Its
    // text is the one that `updateControls` last set.
    if (button && button->isVisible())
        QToolTip::showText(button->mapToGlobal(button->rect().bottomLeft()), button->toolTip(), button);
}

void CLuDlgNoteToolbar::clicked_bold()
{
    toggleFontFlag(true);
}

void CLuDlgNoteToolbar::clicked_italic()
{
    toggleFontFlag(false);
}

void CLuDlgNoteToolbar::clicked_underline()
{
    m_textStyle.setUnderlined(!m_textStyle.isUnderlined());
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kUnderline);
    updateControls(m_textStyle);
}

void CLuDlgNoteToolbar::clicked_overline()
{
    m_textStyle.setOverlined(!m_textStyle.isOverlined());
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kOverline);
    updateControls(m_textStyle);
}

void CLuDlgNoteToolbar::clicked_strikeThrough()
{
    m_textStyle.setStriked(!m_textStyle.isStriked());
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kStrikeThrough);
    updateControls(m_textStyle);
}

void CLuDlgNoteToolbar::textColor()
{
    CLuNoteEditor* active = activeEditor();
    // The colour comes once the picker has run; a cancelled one brings none.
    if (!active || ui.colorComboBox->awaitsPicker())
        return;
    const OdCmColor color = ui.colorComboBox->getColor();
    active->UnwrapLine(false);
    // With nothing selected the colour is for text typed next, so the undo record keeps the
    // caret's format and the colour.
    if (!active->hasSelection()) {
        active->markNewUndoRecord();
        active->UnwrapLine(false);
        active->createPropertyUndoRecord(active->getCurrentOdGiTextStyle(), color);
    }
    active->setTypingColor(color);
    active->recalculateLines();
    // Colour is not part of the working format, so this overload sends the code alone; the editor
    // was given the colour just above.
    emit currentStyleChanged(CLuNoteEditor::kColor);
    ui.btnStack->setChecked(false);
    setFocus(Qt::OtherFocusReason);
}

// The factors

void CLuDlgNoteToolbar::clicked_Oblique(double value)
{
    // While the box has the focus its value may be half typed: the 1 of a 15 must not slant the
    // text. The tracking and width slots wait in the same way.
    if (ui.obliqueSpinBox->hasFocus())
        return;
    if (!ui.obliqueSpinBox->isValidValue()) {
        // An entry that is not valid leaves the angle alone, but the signal still goes out with
        // the format as it was.
        emit currentStyleChanged(m_textStyle, CLuNoteEditor::kOblique);
        return;
    }
    const double angle = LuToolbarValues::obliqueAngle(*ui.obliqueSpinBox, value, database());
    m_textStyle.setObliquingAngle(angle);
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kOblique);
    if (CLuNoteEditor* active = activeEditor(); active && active->getMarker()) {
        // The caret leans with the letters: on an unrotated note, a slant of 15 degrees turns it
        // by -15 degrees.
        active->getMarker()->setRotation(active->m_rotation - angle);
        active->getMarker()->setHeight(m_textStyle.textSize());
    }
}

void CLuDlgNoteToolbar::clicked_Tracking(double value)
{
    if (ui.trackSpinBox->hasFocus())
        return;
    if (ui.trackSpinBox->isValidValue())
        m_textStyle.setTrackingPercent(value);
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kTracking);
}

void CLuDlgNoteToolbar::clicked_Width(double value)
{
    if (ui.widthSpinBox->hasFocus())
        return;
    if (ui.widthSpinBox->isValidValue())
        m_textStyle.setXScale(value);
    emit currentStyleChanged(m_textStyle, CLuNoteEditor::kWidthFactor);
}

void CLuDlgNoteToolbar::obliqueChanged()
{
    // Goes through the same focus test as a change of value; the box's colour is refreshed whether
    // or not the factor was taken.
    clicked_Oblique(ui.obliqueSpinBox->value());
    ui.obliqueSpinBox->changeColor();
}

void CLuDlgNoteToolbar::trackingFactorChanged()
{
    clicked_Tracking(ui.trackSpinBox->value());
    ui.trackSpinBox->changeColor();
}

void CLuDlgNoteToolbar::widthFactorChanged()
{
    clicked_Width(ui.widthSpinBox->value());
    ui.widthSpinBox->changeColor();
}

// Showing the format at the caret

void CLuDlgNoteToolbar::updateControls(OdGiTextStyle giStyle)
{
    // Keeps the tool bar's own signals silent, so that showing a format is never reported as a
    // change of it.
    const QSignalBlocker blocker(this);
    // Paired with `connectSignals` on the last line. A return added between the two would leave
    // the controls disconnected.
    disconnectSignals();
    CLuNoteEditor* active = activeEditor();
    OdGiTextStyle shown = giStyle;
    if (active && active->hasSelection()) {
        const CLuNoteEditor::SelectionRange range = active->selectionInOrder();
        const CLuNoteLine* start = active->lineAt(range.startLine);
        if (start && start->m_listType == CLuNoteLine::kNoList && range.startGlyph < start->glyphCount())
            shown = start->glyphAt(range.startGlyph)->giTextStyle();
        if (const CLuNoteLine* caret = active->lineAt(active->m_cursor.line()); caret && caret->glyphCount() > 0) {
            // The glyph on the selected side of the caret gives the format. For glyphs 3 to 7
            // selected in one line, a caret at 3 reads glyph 3 and a caret at 7 reads glyph 6, as
            // glyph 7 lies outside. This overrides the start glyph taken above.
            const bool atStart = active->m_cursor.glyph() == 0 || active->m_cursor.glyph() == range.startGlyph;
            const int index = atStart ? active->m_cursor.glyph() : active->m_cursor.glyph() - 1;
            if (index >= 0 && index < caret->glyphCount())
                shown = caret->glyphAt(index)->giTextStyle();
        }
    }
    if (active && active->getMarker())
        active->getMarker()->setItalic(false);
    // From here on the slots build their changes on the format shown, not on the one passed in.
    m_textStyle = shown;

    QString fontName;
    if (!shown.isShxFont()) {
        OdString typeface;
        bool bold = false;
        bool italic = false;
        int charset = 0;
        int pitchAndFamily = 0;
        shown.font(typeface, bold, italic, charset, pitchAndFamily);
        // A typeface that is not installed is shown by the family that the drawing is shown in.
        fontName = ui.fontComboBox->findText(typeface, Qt::MatchFixedString) >= 0
                       ? QString(typeface)
                       : installedFontFor(shown.ttfDescriptor()).family;
        ui.btnTextBold->setChecked(bold);
        ui.btnTextItalic->setChecked(italic);
        if (active && active->getMarker())
            active->getMarker()->setItalic(italic);
    } else {
        fontName = listedShapeFont(shown, *ui.fontComboBox);
        ui.btnTextBold->setChecked(false);
        ui.btnTextItalic->setChecked(false);
    }
    {
        const QSignalBlocker fontBlocker(ui.fontComboBox);
        ui.fontComboBox->setCurrentIndex(ui.fontComboBox->findText(fontName, Qt::MatchFixedString));
    }
    {
        const QSignalBlocker heightBlocker(ui.heightComboBox);
        const double size = shown.textSize();
        bool listed = false;
        for (int row = 0; row < ui.heightComboBox->count() && !listed; ++row)
            listed = sameHeight(ui.heightComboBox->itemData(row).toDouble(), size);
        if (!listed && size > kTolerance)
            addHeight(size);
        // The row is found by text because `addHeight` adds none when another height already reads
        // the same.
        const int row = ui.heightComboBox->findText(distanceText(database(), size));
        if (row >= 0)
            ui.heightComboBox->setCurrentIndex(row);
        // Shows a long height from its beginning.
        if (QLineEdit* edit = ui.heightComboBox->lineEdit())
            edit->setCursorPosition(0);
    }
    ui.btnTextBold->setEnabled(!shown.isShxFont());
    ui.btnTextItalic->setEnabled(!shown.isShxFont());
    ui.btnTextBold->setToolTip(emphasisTip(true, shown, fontName));
    ui.btnTextItalic->setToolTip(emphasisTip(false, shown, fontName));
    ui.btnTextStrikethrough->setChecked(shown.isStriked());
    ui.btnTextUnderline->setChecked(shown.isUnderlined());
    ui.btnTextOverline->setChecked(shown.isOverlined());

    // Case changes, copy and cut work on selected text, so without a selection their buttons are
    // disabled.
    const bool selection = active && active->hasSelection();
    for (QToolButton* button : {ui.btnToUppercase, ui.btnToLowercase, ui.btnCopy, ui.btnCut})
        button->setEnabled(selection);
    if (active) {
        ui.btnPaste->setEnabled(canPaste());
        if (const CLuNoteLine* caret = active->lineAt(active->m_cursor.line()))
            m_nParaAlignment = caret->lineParaAlignment();
        ui.btnUndo->setEnabled(active->hasUndo());
        ui.btnRedo->setEnabled(active->hasRedo());
    }
    updateAlignmentButtons();
    UpdateParagraphButton();

    for (CLuQtUnitSpinBox* box : {ui.obliqueSpinBox, ui.trackSpinBox, ui.widthSpinBox})
        box->changeColor();
    {
        const QSignalBlocker obliqueBlocker(ui.obliqueSpinBox);
        const QSignalBlocker trackBlocker(ui.trackSpinBox);
        const QSignalBlocker widthBlocker(ui.widthSpinBox);
        // The format's angle is turned into degrees for the box; `clicked_Oblique` converts the
        // other way.
        ui.obliqueSpinBox->set(LuToolbarValues::obliqueDegrees(shown.obliquingAngle()));
        ui.trackSpinBox->set(shown.trackingPercent());
        ui.widthSpinBox->set(shown.xScale());
    }
    if (active && active->getMarker()) {
        active->getMarker()->setRotation(active->m_rotation - shown.obliquingAngle());
        active->getMarker()->setHeight(shown.textSize());
    }
    selectEntityStyle();

    // The button starts unchecked, enabled and in stacking mode, and the cases below change only
    // what differs. Plain text such as "1/2" selected on one line therefore leaves it ready to
    // stack.
    ui.btnStack->setChecked(false);
    ui.btnStack->setEnabled(true);
    m_bStackMode = true;
    if (selection) {
        const CLuNoteEditor::SelectionRange range = active->selectionInOrder();
        if (range.startLine != range.endLine) {
            // Over several lines the button cannot act; in a cell it still shows a fraction that wrapping broke.
            ui.btnStack->setEnabled(false);
            if (active->m_mode == CLuNoteEditor::kTableCell && wrappedSelectionHoldsStackCharacters(*active, range))
                ui.btnStack->setChecked(true);
        } else if (active->m_mode != CLuNoteEditor::kSingleLineText) {
            const CLuNoteLine* line = active->lineAt(range.startLine);
            bool hasStack = false;
            bool hasStackCharacters = false;
            for (int index = range.startGlyph; line && index < range.endGlyph && index < line->glyphCount(); ++index) {
                const CLuNoteGlyph* glyph = line->glyphAt(index);
                if (glyph->glyphType() & CLuNoteGlyph::kStack) {
                    hasStack = true;
                } else if (glyph->glyphType() & CLuNoteGlyph::kField) {
                    hasStackCharacters = false;
                    // A field ends the scan, though a stack found before it still counts.
                    break;
                } else if (QString(glyph->textString()).contains(stackCharacters())) {
                    hasStackCharacters = true;
                }
            }
            const int count = range.endGlyph - range.startGlyph;
            // A single selected stack shows the button pressed and turns the mode to unstacking. A
            // stack selected along with other glyphs, two or more in all, disables the button,
            // since the selection is then neither one stack nor plain text.
            if (hasStack && count == 1 && !hasStackCharacters) {
                ui.btnStack->setChecked(true);
                m_bStackMode = false;
            } else if (hasStack && count >= 2) {
                ui.btnStack->setEnabled(false);
            }
        }
    }
    connectSignals();
}

void CLuDlgNoteToolbar::updateControls(OdCmColor color)
{
    if (CLuNoteEditor* active = activeEditor(); active && active->hasSelection()) {
        const CLuNoteEditor::SelectionRange range = active->selectionInOrder();
        // The first selected glyph's colour replaces the one passed in, provided that the
        // selection starts on a glyph and not at the line's end.
        if (const CLuNoteLine* line = active->lineAt(range.startLine); line && range.startGlyph < line->glyphCount())
            color = line->glyphAt(range.startGlyph)->m_color;
    }
    // Showing a colour must not count as picking one.
    const QSignalBlocker blocker(ui.colorComboBox);
    ui.colorComboBox->setColor(color, m_pEntity ? m_pEntity->layerId() : OdDbObjectId());
}

void CLuDlgNoteToolbar::UpdateControlsForSelection()
{
    // Only releases the stack button and takes the focus; the format shown is left to
    // `updateControls`.
    ui.btnStack->setChecked(false);
    setFocus(Qt::OtherFocusReason);
}
