/*
 * Carries the single-line text's values between the edited entity, the tracker's active editor and
 * the tool bar's boxes. Loading runs from `initControls` into `updateControls`, which copies a
 * style into `m_textStyle` and the widgets; a change runs the other way, from a widget's slot into
 * `m_textStyle` or the editor and out as a signal with a code. `m_textStyle` is the shared state,
 * so a slot updates it before it emits. Writing to a widget could start its slot, and therefore
 * the code blocks signals or brackets the work with `disconnectSignals` and `connectSignals`.
 */
#include "notes/toolbars/LuDlgSimpleNoteToolbar.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "controls/colour/LuQtColorComboBox.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/dialogs/LuDlgNoteMessageBox.h"
#include "notes/toolbars/LuToolbarValues.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbText.h"
#include "widgets/combos/LuQtComboBox.h"
#include "widgets/units/LuQtUnitLineEdit.h"
#include "widgets/units/LuQtUnitSpinBox.h"
#include "widgets/units/LuUnitText.h"

#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

// What the single-line text tool bar shows of the text and what it changes in it.

using namespace LuToolbarValues;

namespace {

/// The warning about a height waits until the focus has settled.
constexpr int kWarningDelay = 10;

} // namespace

// The text style

void CLuDlgSimpleNoteToolbar::fillTextStyleCombobox()
{
    // The names are added behind whatever the box already lists, so the call belongs to an empty
    // box.
    ui.textStylecomboBox->addItems(LuToolbarValues::textStyleNames(database()));
}

// Looks the style up by its exact name, as `styleChanged` also reads the box by text and not by
// row. The box's signals are blocked, or showing the style would count as picking it.
void CLuDlgSimpleNoteToolbar::selectEditorStyle()
{
    const CLuNoteEditor* active = activeEditor();
    // Without an editor or a style id the box keeps its present row.
    if (!active || active->m_textStyleId.isNull())
        return;
    QString name;
    if (const auto record = OdDbTextStyleTableRecord::cast(active->m_textStyleId.openObject()))
        name = record->getName();
    const QSignalBlocker blocker(ui.textStylecomboBox);
    const int row = ui.textStylecomboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name that is not listed, also the empty one left by a record that did not open, falls back
    // to the first row.
    ui.textStylecomboBox->setCurrentIndex(row >= 0 ? row : 0);
}

// The index passed in is ignored and the box is asked instead. `selectEditorStyle` comes last, so
// the box ends on the style that the editor really holds, whether the pick was applied or not.
void CLuDlgSimpleNoteToolbar::styleChanged(int)
{
    // A style that is not found changes nothing: the box shows the text's own again.
    const OdDbTextStyleTableRecordPtr record = ui.textStylecomboBox->currentIndex() < 0
                                                   ? OdDbTextStyleTableRecordPtr()
                                                   : textStyleNamed(database(), ui.textStylecomboBox->currentText());
    disconnectSignals();
    if (record)
        applyTextStyle(record, false);
    connectSignals();
    selectEditorStyle();
}

// Finds one height for the new style, keeps the text's own geometry and then hands both to the
// editor, the entity and the listeners. It does nothing unless editor, text and record are all
// there.
void CLuDlgSimpleNoteToolbar::applyTextStyle(OdDbTextStyleTableRecordPtr record, bool)
{
    CLuNoteEditor* active = activeEditor();
    const OdDbTextPtr text = OdDbText::cast(m_pEntity);
    const CLuDatabase* drawing = database();
    if (!active || !text || !record)
        return;
    OdGiTextStyle style;
    giFromDbTextStyle(record.get(), style);

    // A height taken from the text is its drawing height already; only the style's own or the drawing's default is
    // divided by the annotation scale, so that picking annotative styles never grows the text.
    double height = record->textSize();
    // The height comes from the first source that has one: the style's fixed size, the text's base
    // height, then TEXTSIZE. A style of size 0 on a text 2.5 high gives 2.5, and this flag keeps
    // that from being scaled below.
    bool fromText = false;
    if (height <= kTolerance) {
        if (!text->objectId().isNull() && active->baseHeight() > kTolerance) {
            height = active->baseHeight();
            fromText = true;
        } else if (drawing) {
            height = drawing->get(OdVar::TEXTSIZE);
        }
    }
    if (!fromText && drawing && CLuObjectAnnotationContext::IsAnnotative(record->objectId())) {
        // A style size of 3 at a scale value of 0.01 becomes 300 drawing units. A scale of zero or
        // nearly so is passed over, as it cannot divide.
        const double scale = drawing->get(OdVar::CANNOSCALEVALUE);
        if (scale > kTolerance)
            height /= scale;
    }
    // The text keeps its own slant, width and mirroring.
    style.setTextSize(height);
    style.setObliquingAngle(text->oblique());
    style.setXScale(text->widthFactor());
    const auto own = OdDbTextStyleTableRecord::cast(text->textStyle().openObject());
    // Mirroring may be set on the text or come from its present style; either one is enough to
    // keep it under the new style.
    style.setBackward(text->isMirroredInX() || (own && own->isBackwards()));
    style.setUpsideDown(text->isMirroredInY() || (own && own->isUpsideDown()));
    active->setTextStyle(record->objectId());

    // If no source gave a height, the editor's current one stands in, so that the text is not set
    // to zero.
    const double applied = style.textSize() > kTolerance ? style.textSize() : active->m_textHeight;
    // At most the first two entries are written, and fewer when the editor holds fewer; entry 1 is
    // the one that `initControls` starts from.
    for (std::size_t entry = 0; entry < std::min<std::size_t>(2, active->m_styles.size()); ++entry)
        active->m_styles[entry].setTextSize(applied);
    // The entity has to be open for writing before its height can be set.
    text->upgradeOpen();
    text->setHeight(applied);
    active->setEditorActualHeight(applied);
    active->setTextHeight(applied);
    style.setTextSize(applied);
    emit updateStyleName(style);
    setFocus(Qt::OtherFocusReason);
}

// Height and rotation

void CLuDlgSimpleNoteToolbar::heightKillFocus()
{
    // `heightChanged` leaves the signals disconnected once it has taken a height, so the
    // connecting afterwards belongs to the caller.
    disconnectSignals();
    heightChanged();
    connectSignals();
}

// Keeps the controls' slots quiet while `angleChanged` rewrites its box and moves the focus.
void CLuDlgSimpleNoteToolbar::angleKillFocus()
{
    disconnectSignals();
    angleChanged();
    connectSignals();
}

void CLuDlgSimpleNoteToolbar::heightChanged()
{
    // The box loses the focus also when nothing was typed; the height it shows is rounded, so only a typed one counts.
    if (!ui.lineEditHeight->isModified())
        return;
    const CLuDatabase* drawing = database();
    const std::optional<double> parsed = parseHeight(drawing, ui.lineEditHeight->text());
    CLuNoteEditor* active = activeEditor();
    if (!parsed) {
        // The warning is modal and runs its own event loop, so it is left to a timer while this
        // call restores the box and returns. With the tool bar as context, the timer is dropped if
        // the bar is destroyed first.
        QTimer::singleShot(kWarningDelay, this, &CLuDlgSimpleNoteToolbar::slot_message);
        if (active)
            active->setToolbarKillFocusEventCalled(true);
        // The refused entry is replaced by the last height that was accepted.
        ui.lineEditHeight->setValue(m_textStyle.textSize(), true);
        return;
    }
    const double height = *parsed;
    ui.lineEditHeight->setValue(height, true);
    ui.lineEditHeight->setSelection(0, distanceText(drawing, height).size());
    // Stored before the signal, which carries the whole style and not just the height.
    m_textStyle.setTextSize(height);
    if (active)
        active->setTextHeight(height);
    emit currentStyleChangedSimpleNote(m_textStyle, CLuNoteEditor::kTextHeight);
    // Moving the focus makes the box lose it; with the connections gone, that cannot start a
    // second round.
    disconnectSignals();
    setFocus(Qt::OtherFocusReason);
}

void CLuDlgSimpleNoteToolbar::slot_message()
{
    CLuDlgNoteMessageBox box(QMessageBox::Warning, tr("Text height"), tr("Specify positive and non-zero value."),
                             QMessageBox::Ok, QMessageBox::Ok, this);
    box.exec();
    setFocus(Qt::OtherFocusReason);
}

void CLuDlgSimpleNoteToolbar::angleChanged()
{
    if (!ui.lineEditAngle->isModified()) {
        m_bAngleConfirmed = false;
        return;
    }
    // The rotation is typed in the angle units that the box shows it in; text that is no angle changes nothing.
    if (!ui.lineEditAngle->isValid())
        return;
    const double angle = ui.lineEditAngle->getValueFromText();
    // `kNoValue` marks a text without a number and must not be passed on as a rotation.
    if (angle == LuUnitText::kNoValue)
        return;
    ui.lineEditAngle->setValue(angle, true);
    ui.lineEditAngle->selectAll();
    emit angleChangedSimpleNote(angle);
    // The tracker's refresh shows the text's rotation, which may have been written over what was confirmed.
    if (m_bAngleConfirmed)
        ui.lineEditAngle->setValue(angle, true);
    m_bAngleConfirmed = false;
    setFocus(Qt::OtherFocusReason);
}

// Slant, width and colour

void CLuDlgSimpleNoteToolbar::clicked_Oblique(double degrees)
{
    // While the box has the focus its value is still being entered, so nothing is taken over; the
    // tool bar has to take the focus back first.
    if (ui.obliqueSpinBox->hasFocus())
        return;
    if (ui.obliqueSpinBox->isValidValue())
        m_textStyle.setObliquingAngle(obliqueAngle(*ui.obliqueSpinBox, degrees, database()));
    // The signal is sent for an invalid entry too, and then carries the slant held before.
    emit currentStyleChangedSimpleNote(m_textStyle, CLuNoteEditor::kOblique);
}

// Follows the same rule as the slant: nothing while the box has the focus, and the held factor
// when the entry is invalid.
void CLuDlgSimpleNoteToolbar::clicked_Width(double value)
{
    if (ui.widthSpinBox->hasFocus())
        return;
    if (ui.widthSpinBox->isValidValue())
        m_textStyle.setXScale(value);
    emit currentStyleChangedSimpleNote(m_textStyle, CLuNoteEditor::kWidthFactor);
}

void CLuDlgSimpleNoteToolbar::obliqueChanged()
{
    clicked_Oblique(ui.obliqueSpinBox->value());
}

void CLuDlgSimpleNoteToolbar::widthFactorChanged()
{
    clicked_Width(ui.widthSpinBox->value());
}

void CLuDlgSimpleNoteToolbar::textColor()
{
    CLuNoteEditor* active = activeEditor();
    // The colour comes once the picker has run; a cancelled one brings none.
    if (!active || ui.colorComboBox->awaitsPicker())
        return;
    const OdCmColor color = ui.colorComboBox->getColor();
    // An empty first line has no glyph that could carry the colour, so the undo record is made
    // here, before the typing colour changes.
    if (active->lineCount() > 0 && active->lineAt(0)->glyphCount() == 0) {
        active->markNewUndoRecord();
        active->createPropertyUndoRecord(active->getCurrentOdGiTextStyle(), color);
    }
    // The signal below names only the kind of change, so the editor has to know the colour before
    // it is sent.
    active->setTypingColor(color);
    emit currentStyleChangedSimpleNote(CLuNoteEditor::kColor);
    setFocus(Qt::OtherFocusReason);
}

// Emphasis and case, which act on the selection

void CLuDlgSimpleNoteToolbar::toggleLine(int code)
{
    // The default branch takes strikethrough and with it any code that is neither underline nor
    // overline.
    switch (code) {
    case CLuNoteEditor::kUnderline:
        m_textStyle.setUnderlined(!m_textStyle.isUnderlined());
        break;
    case CLuNoteEditor::kOverline:
        m_textStyle.setOverlined(!m_textStyle.isOverlined());
        break;
    default:
        m_textStyle.setStriked(!m_textStyle.isStriked());
        break;
    }
    emit currentStyleChanged(m_textStyle, code);
    // With a selection this reads the style back from a glyph, so the next click toggles what the
    // text shows and not what was asked for.
    updateControls(m_textStyle);
}

void CLuDlgSimpleNoteToolbar::clicked_underline()
{
    toggleLine(CLuNoteEditor::kUnderline);
}

void CLuDlgSimpleNoteToolbar::clicked_overline()
{
    toggleLine(CLuNoteEditor::kOverline);
}

void CLuDlgSimpleNoteToolbar::clicked_strikeThrough()
{
    toggleLine(CLuNoteEditor::kStrikeThrough);
}

// Showing the text

void CLuDlgSimpleNoteToolbar::initControls(CLuDocument* document)
{
    CLuNoteEditor* active = activeEditor();
    // Entry 1 is read only when there are at least two; otherwise the tool bar keeps the style it
    // has.
    if (active && active->m_styles.size() > 1)
        m_textStyle = active->styleAt(1);
    CLuUserIO* context = document ? document->GetUserIO() : nullptr;
    for (CLuQtUnitSpinBox* box : {ui.obliqueSpinBox, ui.widthSpinBox}) {
        box->setUnitType(CLuQtUnitSpinBox::UnitType::kDecimal);
        box->setContext(context);
    }
    ui.obliqueSpinBox->setDefaultValue(0.0);
    ui.widthSpinBox->setDefaultValue(1.0);
    ui.obliqueSpinBox->setSingleStep(1.0);
    ui.widthSpinBox->setSingleStep(0.1);

    // Colour and style name are taken from the entity itself, with the boxes blocked so that
    // loading them does not count as a change by the user.
    const OdDbTextPtr text = OdDbText::cast(m_pEntity);
    OdDbTextStyleTableRecordPtr record;
    if (text) {
        const QSignalBlocker blocker(ui.colorComboBox);
        ui.colorComboBox->setColor(text->color(), text->layerId());
        record = OdDbTextStyleTableRecord::cast(text->textStyle().openObject());
    }
    {
        const QSignalBlocker blocker(ui.textStylecomboBox);
        const int row =
            record ? ui.textStylecomboBox->findText(record->getName(), Qt::MatchExactly | Qt::MatchCaseSensitive) : -1;
        ui.textStylecomboBox->setCurrentIndex(row >= 0 ? row : 0);
    }
    ui.lineEditHeight->setContext(context);
    ui.lineEditHeight->setUnitType(CLuQtUnitLineEdit::UnitType::kDistance);
    // A size of 0 means that the style fixes no height, and the drawing's TEXTSIZE is shown
    // instead.
    double height = record ? record->textSize() : 0.0;
    if (height == 0.0 && document && document->GetDatabase())
        height = document->GetDatabase()->get(OdVar::TEXTSIZE);
    ui.lineEditHeight->setValue(height, true);
    m_textStyle.setTextSize(height);
    // Comes last, because it spreads `m_textStyle` over the remaining widgets and leaves the
    // signals connected.
    updateControls(m_textStyle);
}

// The style is passed by value because a selection replaces it with that of a glyph. There is no
// early return, so the disconnecting at the top is matched by the connecting at the end.
void CLuDlgSimpleNoteToolbar::updateControls(OdGiTextStyle giStyle)
{
    const QSignalBlocker blocker(this);
    disconnectSignals();
    CLuNoteEditor* active = activeEditor();
    const bool selection = active && active->hasSelection();
    if (selection) {
        const int first = active->selectionInOrder().startGlyph;
        if (const CLuNoteLine* caret = active->lineAt(active->m_cursor.line()); caret && caret->glyphCount() > 0) {
            const int at = active->m_cursor.glyph();
            // The glyph shown is one inside the selection. With glyphs 2 to 4 selected, a caret at
            // 5 reads glyph 4, and a caret at 2 reads glyph 2, since glyph 1 lies outside.
            const int index = at == first || at == 0 ? at : at - 1;
            if (index >= 0 && index < caret->glyphCount())
                giStyle = caret->glyphAt(index)->giTextStyle();
        }
    }
    m_textStyle = giStyle;

    for (QToolButton* button : {ui.btnToUppercase, ui.btnToLowercase, ui.btnCopy, ui.btnCut})
        button->setEnabled(selection);
    // Pasting depends on what can be pasted and not on a selection, unlike the four buttons above.
    ui.btnPaste->setEnabled(CLuNoteEditor::canPaste());
    ui.lineEditHeight->setValue(m_textStyle.textSize(), true);
    {
        const QSignalBlocker obliqueBlocker(ui.obliqueSpinBox);
        const QSignalBlocker widthBlocker(ui.widthSpinBox);
        ui.obliqueSpinBox->changeColor();
        ui.widthSpinBox->changeColor();
        ui.obliqueSpinBox->set(obliqueDegrees(m_textStyle.obliquingAngle()));
        ui.widthSpinBox->set(m_textStyle.xScale());
    }
    // Aligned text takes its height and width from its two points, fitted text its width and rotation.
    const int attachment = active ? active->m_attachment : CLuNoteEditor::kNoAttachment;
    if (attachment == CLuNoteEditor::kAligned) {
        ui.lineEditHeight->setEnabled(false);
        ui.lineEditAngle->setEnabled(false);
        ui.widthSpinBox->setEnabled(false);
    } else if (attachment == CLuNoteEditor::kFit) {
        ui.lineEditAngle->setEnabled(false);
        ui.widthSpinBox->setEnabled(false);
    } else {
        // Switched on explicitly, since an aligned or fitted text shown earlier may have left them
        // off.
        ui.lineEditHeight->setEnabled(true);
        ui.lineEditAngle->setEnabled(true);
        ui.widthSpinBox->setEnabled(true);
    }
    // The rotation belongs to the entity and is not part of the style that was passed in.
    if (const OdDbTextPtr text = OdDbText::cast(m_pEntity))
        ui.lineEditAngle->setValue(text->rotation(), true);
    if (active) {
        ui.btnUndo->setEnabled(active->hasUndo());
        ui.btnRedo->setEnabled(active->hasRedo());
    }
    selectEditorStyle();
    connectSignals();
}

// The colour box is given the text's layer along with the colour, or a null id when there is no
// entity. It is blocked so that `textColor` does not run.
void CLuDlgSimpleNoteToolbar::updateControls(OdCmColor color)
{
    const QSignalBlocker blocker(ui.colorComboBox);
    ui.colorComboBox->setColor(color, m_pEntity ? m_pEntity->layerId() : OdDbObjectId());
}
