#include "notes/LuNoteEditorTracker.h"

#include "core/host/LuCustomEvent.h"
#include "kernel/core/LuEvent.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/views/LuEntityLeftOut.h"
#include "kernel/views/LuViewManager.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/LuNoteFieldDialog.h"
#include "notes/NoteEditorCommandSettings.h"
#include "notes/TextEdit.h"
#include "notes/dialogs/LuDlgNoteBackgroundMask.h"
#include "notes/dialogs/LuDlgNoteMessageBox.h"
#include "notes/dialogs/LuDlgNoteStack.h"
#include "notes/toolbars/LuDlgToolbar.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdError.h"

#include <utility>

namespace {

constexpr int kNoteHelp = 3079;
constexpr int kSingleLineHelp = 3080;
constexpr int kAttributeHelp = 3086;
/// A longer note keeps its lines as they were read, as unwrapping them all at once would take too long.
constexpr int kUnwrapLimit = 100;
/// The single-line text setting under which typing goes on into a further text.
constexpr int kContinuingSingleLineText = 2;

int toolbarHelpId(int mode, int given)
{
    switch (mode) {
    case CLuNoteEditorTracker::kSingleLineText:
    case CLuNoteEditorTracker::kSingleLineTextRun:
        return kSingleLineHelp;
    case CLuNoteEditorTracker::kTableCell:
        return given;
    case CLuNoteEditorTracker::kMultilineAttribute:
        return given == 0 ? kAttributeHelp : given;
    default:
        return kNoteHelp;
    }
}

/// The drawing that holds the entity, or of whose defaults a new one was made; else the active one.
CLuDocument* documentOf(const OdDbEntity* entity)
{
    return CLuNoteEditor::documentHolding(entity ? entity->database() : nullptr);
}

CLuNoteEditorTracker::Services& services()
{
    static CLuNoteEditorTracker::Services installed;
    return installed;
}

/// The width factor of a single-line Text is one for all its text: what is typed next and the glyphs shown take it,
/// and the Text is written with the one that the glyphs have.
void giveWidthFactor(CLuNoteEditor& editor, double factor)
{
    for (OdGiTextStyle& style : editor.m_styles)
        style.setXScale(factor);
    for (int index = 0; index < editor.lineCount(); ++index) {
        CLuNoteLine& line = *editor.lineAt(index);
        for (int at = 0; at < line.glyphCount(); ++at) {
            CLuNoteGlyph& glyph = *line.glyphAt(at);
            OdGiTextStyle style = glyph.giTextStyle();
            style.setXScale(factor);
            glyph.setGiTextStyle(style);
        }
        line.invalidateLayout();
    }
}

} // namespace

void CLuNoteEditorTracker::SetServices(Services given)
{
    services() = std::move(given);
}

CLuNoteEditorTracker::CLuNoteEditorTracker(OdDbEntityPtr& entity, int mode, const OdGePlane&,
                                           bool useLastToolbarPosition, int helpId)
    : CLuEditTracker("CLuNoteEditorTracker"), m_entity(entity), m_useLastToolbarPosition(useLastToolbarPosition),
      m_document(documentOf(entity.get()))
{
    hideDynamicInput(true);
    restoreSettings();
    const bool multilineAttribute = mode == kMultilineAttribute;
    if (multilineAttribute && odGetVar(OdVar::ATTIPE) != 0)
        mode = kMText;
    m_mode = mode == kSingleLineTextRun ? int(kSingleLineText) : mode;
    m_helpId = toolbarHelpId(mode, helpId);
    try {
        appendEditor(mode, 0, entity);
    } catch (...) {
        hideDynamicInput(false);
        throw;
    }
    parseNote();

    CLuNoteEditor& editor = *getActiveEditor();
    if (editor.m_mode == CLuNoteEditor::kSingleLineText)
        focusView();
    if (editor.m_mode == CLuNoteEditor::kMText) {
        if (editor.lineCount() <= kUnwrapLimit) {
            editor.setDirty(true);
            editor.UnwrapLine(false);
        }
        editor.recalculateLines();
    } else {
        editor.setDirty(true);
        editor.updateWYSIWYG(false);
    }
    if (editor.m_mode == CLuNoteEditor::kSingleLineText)
        editor.selectAll();
    m_rejected = m_closed = m_recurred = false;
    m_singleLineTextBefore.reset();
    editor.setDirty(false);
    createToolbar(entity, m_helpId);
    createHiddenTextEdit();

    NOTE_EDITOR_COMMAND_DATA record = NOTE_EDITOR_COMMAND_SETTINGS_CLS::initSettings(m_document);
    record.isMultilineAttribute = multilineAttribute;
    record.isActive = true;
    record.tracker = this;
    NOTE_EDITOR_COMMAND_SETTINGS_CLS::saveSettings(record, m_document);

    setAcceptDrops(true);
    m_iBeam = {{{QPointF(2, -6), QPointF(2, 8)}, {QPointF(-1, -6), QPointF(5, -6)}, {QPointF(-1, 8), QPointF(5, 8)}}};
    if (m_document && m_document->GetDatabase())
        m_modelSpace = m_document->GetDatabase()->IsModelLayoutActive();
}

CLuNoteEditorTracker::~CLuNoteEditorTracker()
{
    m_textEdit.reset();
    if (CLuNoteEditor* active = m_editors.empty() ? nullptr : getActiveEditor()) {
        active->setPreviousCursor();
        active->setPreviousRenderMode();
    }
    for (const CLuNoteEditorPtr& editor : m_editors)
        editor->destroy();
    if (m_document && m_document->GetViewWidget())
        m_document->GetViewWidget()->setCursor(m_previousCursor);

    NOTE_EDITOR_COMMAND_DATA record = NOTE_EDITOR_COMMAND_SETTINGS_CLS::initSettings(m_document);
    record.isActive = false;
    record.tracker = nullptr;
    NOTE_EDITOR_COMMAND_SETTINGS_CLS::saveSettings(record, m_document);
    m_leftOut.clear();
    if (m_document && m_document->GetViewManager())
        m_document->GetViewManager()->Redraw();
    hideDynamicInput(false);
}

// The editors

void CLuNoteEditorTracker::appendEditor(int mode, int index, OdDbEntityPtr entity)
{
    // The editor serves the drawing of the text, which need not be the active one: the answers of a command may go
    // on in its drawing while another is active, and that one may close before the edit ends.
    CLuDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
    const CLuPlaneAxes plane = workingPlaneOf(database);
    CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    editor->setNormal(plane.normal(), plane.x, plane.y);
    editor->initialize(this, entity, mode, database);
    editor->setEditorIndex(index);
    if (const OdDbTextPtr text = OdDbText::cast(entity))
        editor->setEntityInsPt(text->position());
    else if (const OdDbMTextPtr mtext = OdDbMText::cast(entity))
        editor->setEntityInsPt(mtext->location());
    m_editors.append(editor);
    setActiveEditor(index);
    editor->createEditor(entity);
    if (entity)
        leaveOutOfDrawing(*editor, *entity);
    if (index != 0 && editor->m_mode == CLuNoteEditor::kSingleLineText)
        editor->updateWYSIWYG(false);
}

void CLuNoteEditorTracker::leaveOutOfDrawing(const CLuNoteEditor& editor, const OdDbEntity& entity)
{
    // A dimension and a table draw more than the text that is edited, so they stay.
    if (editor.m_mode == CLuNoteEditor::kDimensionText || editor.m_mode == CLuNoteEditor::kTableCell)
        return;
    if (!m_document || !m_document->GetViewManager() || entity.objectId().isNull())
        return;
    m_leftOut.push_back(std::make_unique<CLuEntityLeftOut>(*m_document->GetViewManager(), entity.objectId()));
}

void CLuNoteEditorTracker::parseNote()
{
    for (const CLuNoteEditorPtr& editor : m_editors) {
        editor->m_cursor.moveTo(0, 0);
        editor->readEntityContents();
    }
    // Taken whatever this editor makes of it, so that no later editor of the same edit finds it.
    const std::optional<OdGePoint3d> picked = takeEditPick();
    CLuNoteEditor& active = *getActiveEditor();
    if (active.lineCount() == 0)
        return;
    if (active.m_mode != CLuNoteEditor::kSingleLineText) {
        // An edit begun at a word starts there: the lines are laid out first, so that the point finds its glyph.
        if (picked) {
            active.recalculateLines();
            active.getLinePositionAtPoint_ex(*picked);
            return;
        }
        // A table cell reached by Tab or an arrow goes on after its text; every other text is edited from its start.
        if (active.m_mode != CLuNoteEditor::kTableCell) {
            active.setMarkerPosition(0, 0, true, false, false);
            return;
        }
    }
    active.setMarkerAtEnd();
}

std::optional<OdGePoint3d> CLuNoteEditorTracker::takeEditPick() const
{
    CLuInputContext* input = m_document ? m_document->GetInputContext() : nullptr;
    return input ? input->GetInputPointManager()->TakeEditPick() : std::nullopt;
}

void CLuNoteEditorTracker::setActiveEditor(int index)
{
    editorAt(index);
    m_activeIndex = index;
    toolbarFollowsActiveEditor();
}

CLuNoteEditor* CLuNoteEditorTracker::editorAt(int index) const
{
    if (index < 0 || index >= m_editors.size())
        throw OdError_InvalidIndex();
    return m_editors[index].get();
}

CLuNoteEditor* CLuNoteEditorTracker::getActiveEditor() const
{
    return editorAt(m_activeIndex);
}

int CLuNoteEditorTracker::getEditorIndexAtPoint(const QPoint& point) const
{
    for (int index = 0; index < editorCount(); ++index) {
        if (m_editors[index]->isInFrame(point))
            return index;
    }
    return getActiveEditor()->getEditorIndex();
}

bool CLuNoteEditorTracker::activateEditor(SNoteEditorActivationMode mode, const QPoint& point)
{
    if (m_editors.empty() || getActiveEditor()->m_mode != CLuNoteEditor::kSingleLineText)
        return false;
    const int old = m_activeIndex;
    int index = old;
    switch (mode) {
    case kPreviousEditorAtEnd:
    case kPreviousEditorSelected:
    case kPreviousEditorRemovingActive:
        index = old - 1;
        break;
    case kNextEditorAtStart:
    case kNextEditorSelected:
        index = old + 1;
        break;
    case kEditorAtPoint:
        index = getEditorIndexAtPoint(point);
        break;
    default:
        break;
    }
    if (index < 0 || index >= editorCount())
        return false;
    if (mode == kRemoveActiveForNext) {
        if (old == editorCount() - 1)
            return false;
        m_editors[old]->destroy();
        m_editors.removeAt(old);
    } else if (mode == kPreviousEditorRemovingActive) {
        m_editors[old]->destroy();
        m_editors.removeAt(old);
    }
    for (int at = 0; at < editorCount(); ++at)
        m_editors[at]->setEditorIndex(at);

    setActiveEditor(index);
    CLuNoteEditor& editor = *getActiveEditor();
    editor.restoreSettings();
    if (editor.lineCount() > 0) {
        if (const OdDbTextPtr text = OdDbText::cast(editor.m_entity))
            text->setPosition(editor.getEntityInsPt());
        emit updateToolbarItems(editor.m_currentColor);
        emit updateToolbarItems(editor.getCurrentOdGiTextStyle());
    }
    switch (mode) {
    case kPreviousEditorAtEnd:
    case kEditorAtPoint:
    case kPreviousEditorRemovingActive:
        editor.setMarkerAtEnd();
        editor.clearSelection();
        break;
    case kNextEditorSelected:
    case kPreviousEditorSelected:
        editor.selectAll();
        break;
    case kNextEditorAtStart:
    case kRemoveActiveForNext:
        if (editor.lineCount() > 0)
            editor.setMarkerPosition(0, 0, true, false, false);
        editor.clearSelection();
        break;
    default:
        editor.clearSelection();
        break;
    }
    return true;
}

// Ending the edit

bool CLuNoteEditorTracker::isComposing() const
{
    return !m_editors.empty() && getActiveEditor()->isAnyGlyphOpenInPreEdit();
}

void CLuNoteEditorTracker::close()
{
    if (isComposing())
        return;
    m_closed = true;
    createNote();
    hideToolbar();
    emit editEnded();
}

void CLuNoteEditorTracker::reject()
{
    if (isComposing())
        return;
    m_rejected = true;
    restoreSingleLineText();
    hideToolbar();
    emit editEnded();
}

void CLuNoteEditorTracker::recur()
{
    if (isComposing())
        return;
    const CLuNoteEditor& editor = *getActiveEditor();
    if (editor.m_mode == CLuNoteEditor::kSingleLineText) {
        if (odGetVar(OdVar::DTEXTED) != kContinuingSingleLineText || editor.m_hasText)
            m_closed = true;
    } else {
        m_recurred = true;
    }
    createNote();
    if (m_closed || m_recurred) {
        hideToolbar();
        emit editEnded();
    }
}

void CLuNoteEditorTracker::createNote()
{
    m_committed = true;
    for (const CLuNoteEditorPtr& editor : m_editors)
        editor->writeResult();
}

bool CLuNoteEditorTracker::isInputUpdated(bool* handled, OdResBufPtr& result)
{
    bool* reported = m_rejected ? &m_rejected : m_closed ? &m_closed : m_recurred ? &m_recurred : nullptr;
    if (!reported)
        return false;
    result = OdResBuf::newRb(reported == &m_rejected ? LuResult::kCancel
                             : reported == &m_closed ? LuResult::kNormal
                                                     : int(OdResBuf::kRtPoint3d));
    *handled = true;
    *reported = false;
    return true;
}

void CLuNoteEditorTracker::alertMessageBox()
{
    if (isComposing()) {
        focusView();
        return;
    }
    const CLuNoteEditor& editor = *getActiveEditor();
    // Every multiline mode asks before changed text is thrown away; single-line text is kept as typed.
    if (editor.m_mode == CLuNoteEditor::kSingleLineText || !editor.isModified()) {
        // The host's main window hears that the edit was left without a question.
        if (QWidget* mainWindow = GetLuSystemServices()->GetMainWindow())
            QCoreApplication::postEvent(mainWindow, new CLuCustomEvent(LuEvent::kCommitEdit, m_document));
        reject();
        focusView();
        return;
    }
    const QString title = editor.m_mode == CLuNoteEditor::kTableCell            ? tr("Table Text")
                          : editor.m_mode == CLuNoteEditor::kMultilineAttribute ? tr("Multilines Attribute")
                                                                                : tr("Note Text");
    CLuDlgNoteMessageBox box(QMessageBox::Question, title, tr("Do you want to save your text changes?"),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                             GetLuSystemServices()->GetMainWindow());
    // The answer ends the edit as it is given, before the box's own loop returns: keys typed on after it, which that
    // loop hands over first, then find the edit over and go to what follows, as they would once the box had gone.
    // Return gives two answers, the box's acceptance and then its focused button's; the first Yes or No holds.
    bool answered = false;
    connect(&box, &QDialog::finished, this, [this, &answered](int answer) {
        if (!answered)
            answered = endAsAnswered(answer);
    });
    box.exec();
}

bool CLuNoteEditorTracker::endAsAnswered(int answer)
{
    if (answer == QMessageBox::Yes || answer == LuMessageAnswer::kYes) {
        close();
    } else if (answer == QMessageBox::No || answer == LuMessageAnswer::kNo) {
        reject();
    } else {
        return false;
    }
    focusView();
    return true;
}

void CLuNoteEditorTracker::focusView() const
{
    if (m_document && m_document->GetViewWidget() && m_document->GetDatabase())
        m_document->GetViewWidget()->setFocus(Qt::OtherFocusReason);
}

void CLuNoteEditorTracker::leaveSingleLineAttachment(CLuNoteEditor& editor)
{
    const OdDbTextPtr text = OdDbText::cast(editor.m_entity);
    if (!text)
        return;
    if (!m_singleLineTextBefore) {
        m_singleLineTextBefore = CLuSingleLineTextBefore{
            editor.m_entity,        text->horizontalMode(), text->verticalMode(), text->position(),
            text->alignmentPoint(), text->rotation(),       text->widthFactor(),  text->height()};
    }
    // A fitted or aligned Text's turn and width come from its two points; off them it is level and of its own width.
    // The frame is re-oriented from the Text, so the Text itself takes them.
    const bool leavingFit = editor.m_attachment == CLuNoteEditor::kFit;
    const bool leavingAlign = editor.m_attachment == CLuNoteEditor::kAligned;
    if (!leavingFit && !leavingAlign)
        return;
    text->upgradeOpen();
    text->setRotation(0);
    editor.setRotation(0);
    if (leavingFit) {
        text->setWidthFactor(1.0);
        giveWidthFactor(editor, 1.0);
    } else {
        editor.setTextHeight(text->height());
    }
}

void CLuNoteEditorTracker::returnToSingleLineAttachment(CLuNoteEditor& editor, int attachment, double rotation,
                                                        double widthFactor)
{
    const OdDbTextPtr text = OdDbText::cast(editor.m_entity);
    if (!text || (attachment != CLuNoteEditor::kFit && attachment != CLuNoteEditor::kAligned))
        return;
    text->upgradeOpen();
    // Its two points, which the attachment left behind, give its turn and width again.
    const OdDb::TextHorzMode mode = attachment == CLuNoteEditor::kFit ? OdDb::kTextFit : OdDb::kTextAlign;
    if (m_singleLineTextBefore && m_singleLineTextBefore->horizontalMode == mode) {
        text->setPosition(m_singleLineTextBefore->position);
        text->setAlignmentPoint(m_singleLineTextBefore->alignmentPoint);
    }
    text->setRotation(rotation);
    editor.setRotation(rotation);
    if (attachment != CLuNoteEditor::kFit || widthFactor <= 0)
        return;
    text->setWidthFactor(widthFactor);
    giveWidthFactor(editor, widthFactor);
}

void CLuNoteEditorTracker::restoreSingleLineText()
{
    if (!m_singleLineTextBefore)
        return;
    const CLuSingleLineTextBefore before = *std::exchange(m_singleLineTextBefore, std::nullopt);
    const OdDbTextPtr text = OdDbText::cast(before.text);
    if (!text)
        return;
    text->upgradeOpen();
    text->setHorizontalMode(static_cast<OdDb::TextHorzMode>(before.horizontalMode));
    text->setVerticalMode(static_cast<OdDb::TextVertMode>(before.verticalMode));
    text->setPosition(before.position);
    text->setAlignmentPoint(before.alignmentPoint);
    text->setRotation(before.rotation);
    text->setWidthFactor(before.widthFactor);
    text->setHeight(before.height);
}

// What the editors ask

void CLuNoteEditorTracker::updateAlignment(int attachment, double rotation, double widthFactor)
{
    if (m_editors.empty())
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    // A new attachment is one step of the editor's undo; Undo and Redo come back through here and record nothing.
    if (attachment != editor.m_attachment && !editor.m_modes.replaying) {
        editor.markNewUndoRecord();
        editor.createAlignmentUndoRecord(attachment, editor.m_rotation,
                                         editor.m_styles.size() > 1 ? editor.getCurrentOdGiTextStyle().xScale() : 1.0);
    }
    if (attachment != editor.m_attachment && editor.m_mode == CLuNoteEditor::kSingleLineText) {
        leaveSingleLineAttachment(editor);
        // Undo gives a fitted or aligned Text back the turn and width that leaving it took away.
        if (editor.m_modes.replaying)
            returnToSingleLineAttachment(editor, attachment, rotation, widthFactor);
    }
    editor.setAttachment(attachment);
    if (editor.m_entity)
        editor.generateBoundary(editor.m_entity, true, true, false);
    editor.keepFrameAsOpened();
    editor.setDirty(true);
    if (m_toolbar) {
        m_toolbar->refreshAlignmentMenu();
        m_toolbar->enableUndo(editor.hasUndo());
        m_toolbar->enableRedo(editor.hasRedo());
    }
}

std::vector<std::unique_ptr<CLuTracker>> CLuNoteEditorTracker::panTrackers()
{
    return services().panTrackers ? services().panTrackers(m_document) : std::vector<std::unique_ptr<CLuTracker>>{};
}

void CLuNoteEditorTracker::hideDynamicInput(bool hide)
{
    if (services().showDynamicInput)
        services().showDynamicInput(m_document, !hide);
}

int CLuNoteEditorTracker::runStackDialog(CLuNoteEditor& editor, CLuNoteGlyph* glyph, bool properties)
{
    return CLuDlgNoteStack::run(GetLuSystemServices()->GetMainWindow(), editor, glyph, properties);
}

int CLuNoteEditorTracker::runBackgroundMaskDialog(bool& maskOn, bool& useBackground, double& offset, OdCmColor& color)
{
    return CLuDlgNoteBackgroundMask::run(GetLuSystemServices()->GetMainWindow(), maskOn, useBackground, offset, color);
}

int CLuNoteEditorTracker::runFieldDialog(OdDbFieldPtr& field, bool existing, int dialogMode)
{
    if (!field)
        return LuResult::kCancel;
    const std::optional<int> result =
        RunNoteFieldDialog(GetLuSystemServices()->GetMainWindow(), field, existing, dialogMode);
    if (!result) {
        if (m_document)
            m_document->GetUserIO()->PrintMessage(tr("The field dialog cannot edit this field."));
        return LuResult::kCancel;
    }
    return *result;
}

void CLuNoteEditorTracker::updateInsertField()
{
    if (m_toolbar)
        emit insert();
    else if (!m_editors.empty())
        getActiveEditor()->OnInsertField(0);
}

void CLuNoteEditorTracker::updateEditField()
{
    if (m_toolbar)
        emit edit();
    else if (!m_editors.empty())
        getActiveEditor()->OnEditField();
}
