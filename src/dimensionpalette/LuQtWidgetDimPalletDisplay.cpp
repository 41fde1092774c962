// How the palette's controls show the selected dimensions. Every text goes in with the control's signals blocked,
// so that showing a value never writes it back.

#include "dimensionpalette/LuQtWidgetDimPallet.h"

#include "dimensionpalette/LuQtWidgetFavoriteList.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "dimensions/palette/LuDimOffsetThumbWheel.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuCustBlockUtils.h"

#include "ui_LuQtWidgetDimPallet.h"

#include <QMenu>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>

namespace {

using Controller = CLuDimDataController;

// Not the opposite of showsNoLimits: kSeveral and kNoDimension pass neither test, so a caller has
// to deal with those two values itself.
bool hasLimits(int display)
{
    return display == Controller::kSymmetrical || display == Controller::kDeviation || display == Controller::kLimits;
}

bool showsNoLimits(int display)
{
    return display == Controller::kNone || display == Controller::kBasic;
}

// Justifications run from 1 to 9 in rows of three, and the column decides the side: 8 is the
// middle of the third row and gives AlignHCenter, 6 ends the second row and gives AlignRight. 1, 4
// and 7 fall to AlignLeft, as does a value outside the range.
Qt::AlignmentFlag alignmentOf(int justification)
{
    switch (justification) {
    case 2:
    case 5:
    case 8:
        return Qt::AlignHCenter;
    case 3:
    case 6:
    case 9:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// The palette's option menus keep their "varies" entry last. The update methods below also reach
// it as actions().size() - 1, so a new option has to be added before it. An empty menu gives null.
QAction* variesEntry(const QMenu* menu)
{
    const QList<QAction*> actions = menu->actions();
    return actions.isEmpty() ? nullptr : actions.back();
}

/// Unchecks all, then checks the entry at `index`; an index outside the menu checks none.
void checkOnly(const QMenu* menu, int index)
{
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions)
        action->setChecked(false);
    if (index >= 0 && index < actions.size())
        actions[index]->setChecked(true);
}

// A hidden action stays in the menu's list, so the indices passed to checkOnly mean the same
// whether the entry is shown or not.
void showVaries(const QMenu* menu, bool shown)
{
    if (QAction* varies = variesEntry(menu))
        varies->setVisible(shown);
}

/// The arrangement of the selected dimensions that the dimension bounding-box service has going on, if any.
bool isArranging(const CLuDimBoundingBoxes* service)
{
    return service && service->IsArrangementAvailable() && service->IsArranging();
}

} // namespace

void LuQtWidgetDimPallet::setDimensionIds(OdArray<OdDbObjectId>& ids)
{
    m_controller.setDimensionIds(ids);
    // With nothing selected the lists stay as they are. The list widget may not exist yet, hence
    // the null test.
    if (!ids.empty() && m_favoriteList) {
        m_favoriteList->updateFavList();
        m_favoriteList->updateRecentList();
    }
    CLuDimBoundingBoxes* service = GetLuDimBoundingBoxes();
    // An arrangement holds for the dimensions it was started with. A different selection, an empty
    // one included, ends it and resets the wheel; selecting the same dimensions again lets it go
    // on.
    if (isArranging(service) && service->GetArrangedDimensions() != ids) {
        service->SetArranging(false);
        m_thumbWheel->reset();
    }
}

// The full refresh, run after a selection or a write has changed what the controller holds. The
// order matters in places: the dimension map and the unit-precision entries come before the
// methods that read them, and setControlsEnabled comes before the tolerance update, which may
// disable the limit combos again.
void LuQtWidgetDimPallet::updateGUI()
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    m_controller.initDimensionMap();
    addUnitPrecisionActions();

    // An override that still contains "<>" leaves the measurement in the text: "<> typ" keeps the
    // fields around it editable, while a plain "25" replaces the whole text and locks them.
    // Without an override they are editable as well.
    const bool keepsMeasurement =
        !m_controller.isDimensionsOverride() || QString(m_controller.getOverideText()).contains(QStringLiteral("<>"));
    setControlsEnabled(keepsMeasurement);

    updateToleranceDisplay();
    updateUnitPrecision();
    updateTolerancePrecision();
    updateToleranceLowerUpperLimit();
    updateDimensionValue();
    updatePrefix();
    updatePostfix();
    updateAboveText();
    updateBelowText();
    updateParenthesis();
    updateOffsetText();
    updateTextJustification();
    updateCenterOffsetControls();
    updateDeleteControl();
    updateDimOffsetThumbWheel();
    // A true result turns the button off, whatever the method's name suggests.
    ui.tbUnitPrecision->setEnabled(!m_controller.isUnitPrecisionBeEnabled());

    CLuDimBoundingBoxes* service = GetLuDimBoundingBoxes();
    const bool offered = service && service->IsArrangementAvailable();
    ui.tbAutoArrange->setVisible(offered);
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // The button shows wherever the service offers arranging, but can be pressed only when the
    // service applies to the active drawing and no command is running there. Testing `offered`
    // first also keeps a null service from being used.
    ui.tbAutoArrange->setEnabled(offered && document && service->AppliesTo(document->GetDatabase()) &&
                                 document->GetCommandState() && document->GetCommandState()->IsQuiescent());
}

void LuQtWidgetDimPallet::updateToleranceDisplay()
{
    int last = 0;
    // The isSame methods of the controller are read throughout this code as "the dimensions
    // differ" when they return true. The same call also fills `last` with a display, needed below
    // when the controller reports kSeveral.
    const bool differ = m_controller.isToleranceDisplaySame(last);
    showVaries(m_toleranceDisplayMenu, differ);
    const int display = m_controller.getToleranceDisplay();
    if (display == Controller::kNoDimension)
        return;
    // A single display value doubles as the index of its menu entry. For kSeveral the choice is
    // between the "varies" entry, when the displays differ, and the display returned in `last`,
    // when they agree.
    if (display != Controller::kSeveral)
        checkOnly(m_toleranceDisplayMenu, display);
    else
        checkOnly(m_toleranceDisplayMenu, differ ? m_toleranceDisplayMenu->actions().size() - 1 : last);
}

// The precision is used directly as the menu index, so precision 3 checks the fourth entry; the
// menu has to list precisions from 0 upwards without gaps. Without a selected dimension the menu
// keeps its last state.
void LuQtWidgetDimPallet::updateUnitPrecision()
{
    if (m_controller.getToleranceDisplay() == Controller::kNoDimension)
        return;
    const bool differ = m_controller.isUnitPrecisionSame();
    showVaries(m_unitPrecisionMenu, differ);
    checkOnly(m_unitPrecisionMenu,
              differ ? m_unitPrecisionMenu->actions().size() - 1 : m_controller.getUnitPrecision());
}

void LuQtWidgetDimPallet::updateTolerancePrecision()
{
    const int display = m_controller.getToleranceDisplay();
    if (display == Controller::kNoDimension)
        return;
    QToolButton* button = m_form->tbTolerancePrecision;
    // For a single display kind the precision is offered only if that kind has limits, yet the
    // entry is checked either way, so the menu is already right when the button becomes usable.
    if (display != Controller::kSeveral) {
        button->setEnabled(hasLimits(display));
        checkOnly(m_tolerancePrecisionMenu, m_controller.getTolerancePrecision());
        return;
    }
    // With several dimensions, `last` stands for the selection: if that display carries no limits,
    // the button is turned off and the menu is left untouched.
    int last = 0;
    m_controller.isToleranceDisplaySame(last);
    if (!hasLimits(last)) {
        button->setEnabled(false);
        return;
    }
    button->setEnabled(true);
    const bool differ = m_controller.isTolerancePrecisionSame();
    showVaries(m_tolerancePrecisionMenu, differ);
    checkOnly(m_tolerancePrecisionMenu,
              differ ? m_tolerancePrecisionMenu->actions().size() - 1 : m_controller.getTolerancePrecision());
}

// Works out which limit combos to show, then fills them. A symmetrical tolerance has one value for
// both directions, so it uses the upper combo alone; deviation and limits use both.
void LuQtWidgetDimPallet::updateToleranceLowerUpperLimit()
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    CLuDocument* document = ACTIVE_DOCUMENT();
    const int display = m_controller.getToleranceDisplay();
    if (!document || display == Controller::kNoDimension)
        return;

    bool upper = false;
    bool lower = false;
    bool enabled = true;
    // For several dimensions the controller's priority display decides what is visible. If the
    // displays differ, the combos still show but cannot be edited, since one typed value would not
    // mean the same for each dimension.
    if (display == Controller::kSeveral) {
        const int priority = m_controller.getToleranceDisplayPriority();
        upper = !showsNoLimits(priority);
        lower = upper && priority != Controller::kSymmetrical;
        int last = 0;
        enabled = !m_controller.isToleranceDisplaySame(last);
    } else if (hasLimits(display)) {
        upper = true;
        lower = display != Controller::kSymmetrical;
    }
    ui.widget->setVisible(upper);
    ui.cbToleranceUpperLimit->setVisible(upper);
    ui.cbToleranceLowerLimit->setVisible(lower);
    // This only ever disables. Enabling is left to setControlsEnabled, which updateGUI calls
    // earlier; moving that call after this one would undo the lock.
    if (!enabled) {
        ui.cbToleranceUpperLimit->setEnabled(false);
        ui.cbToleranceLowerLimit->setEnabled(false);
    }

    bindLimitCombos(document);
    const QSignalBlocker blockUpper(ui.cbToleranceUpperLimit);
    const QSignalBlocker blockLower(ui.cbToleranceLowerLimit);
    // None and basic have no limits to print. kSeveral passes this test, so its combos are filled
    // even if the priority display has just hidden them.
    if (showsNoLimits(display))
        return;
    CLuString text;
    m_controller.getStringFromDouble(text, m_controller.getToleranceLimitUpper());
    ui.cbToleranceUpperLimit->setCurrentText(text);
    if (display != Controller::kSymmetrical) {
        m_controller.getStringFromDouble(text, m_controller.getToleranceLimitLower());
        ui.cbToleranceLowerLimit->setCurrentText(text);
    }
}

// Three cases in order of precedence: differing measurements show the "varies" text, an override
// shows as typed, and otherwise the formatted measurement appears. The override test relies on an
// empty string meaning "no override", which is what slot_DimensionValue writes to clear one.
void LuQtWidgetDimPallet::updateDimensionValue()
{
    CLuSmartTextEdit* field = m_form->leDimensionValue;
    const QSignalBlocker block(field);
    if (m_controller.isMeasurementValueDifferent()) {
        field->setText(variesText());
        return;
    }
    const CLuString overridden = m_controller.getOverideText();
    field->setText(overridden.isEmpty() ? QString(m_controller.getDimensionMeasurementString(-1))
                                        : QString(overridden));
}

namespace {

// Shared by the four fields around the measurement. The blocker lasts until the function returns,
// so it covers the text change; without it the field's change signal could reach the edit slots
// and write the shown text, "varies" included, into the dimensions.
template <class Field>
void showTextPart(Field* field, bool differ, const CLuString& common, const QString& varies)
{
    const QSignalBlocker block(field);
    field->setText(differ ? varies : QString(common));
}

} // namespace

void LuQtWidgetDimPallet::updatePrefix()
{
    showTextPart(m_form->lePreText, m_controller.isPrefixTextSame(), m_controller.getTextBefore(), variesText());
}

void LuQtWidgetDimPallet::updatePostfix()
{
    showTextPart(m_form->lePostText, m_controller.isSuffixTextSame(), m_controller.getTextAfter(), variesText());
}

void LuQtWidgetDimPallet::updateAboveText()
{
    showTextPart(m_form->leAboveText, m_controller.isAboveTextSame(), m_controller.getTextAbove(), variesText());
}

void LuQtWidgetDimPallet::updateBelowText()
{
    showTextPart(m_form->leBelowText, m_controller.isBelowTextSame(), m_controller.getTextBelow(), variesText());
}

void LuQtWidgetDimPallet::updateParenthesis()
{
    QToolButton* button = m_form->tbParenthesis;
    const QSignalBlocker block(button);
    bool isOverride = false;
    const QString text = m_controller.getOverallDimensionText(isOverride);
    // A text without an override counts as framed only if it holds the measurement: "(<>)" checks
    // the button, "(25)" does so only as an override. The signals are blocked because setChecked
    // would otherwise announce a toggle the user did not make.
    const bool framed = !text.isEmpty() && text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')) &&
                        (isOverride || text.contains(QStringLiteral("<>")));
    button->setChecked(framed);
    parenthesisEnabled(framed);
}

// Puts one left and one right parenthesis around the outermost texts. With text above but none
// below, the left one stands before the above text and the right one after the postfix. The texts
// are read from the controller, not from the fields, so an edit has to be written before this is
// called.
void LuQtWidgetDimPallet::parenthesisEnabled(bool on)
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    const bool above = on && !m_controller.getTextAbove().isEmpty();
    const bool below = on && !m_controller.getTextBelow().isEmpty();
    ui.laAboveLeftParenthesis->setVisible(on && above);
    ui.laPreLeftParenthesis->setVisible(on && !above);
    ui.laBelowRightParenthesis->setVisible(on && below);
    ui.laPostRightParenthesis->setVisible(on && !below);
}

void LuQtWidgetDimPallet::updateOffsetText()
{
    // While the centre offset is unavailable the button keeps its check mark;
    // updateCenterOffsetControls disables it by the same test.
    if (m_controller.isCenterOffsetEnabled())
        m_form->tbOffsetText->setChecked(m_controller.getOffsetText() == 1);
}

void LuQtWidgetDimPallet::updateTextJustification()
{
    const int justification = m_controller.getTextJustification();
    const bool differ = m_controller.isTextJustificationSame();
    showVaries(m_textJustificationMenu, differ);
    // Menu entries count from 0 and justifications from 1, so 5 checks entry 4. Both 1 and an
    // out-of-range value check the first entry.
    if (!differ)
        checkOnly(m_textJustificationMenu, justification >= 2 && justification <= 9 ? justification - 1 : 0);
    else
        checkOnly(m_textJustificationMenu, m_textJustificationMenu->actions().size() - 1);
    // Comes after the texts are filled in, since alignment is a format of the paragraphs present
    // at the time.
    setTextAlignment(alignmentOf(justification));
}

void LuQtWidgetDimPallet::updateCenterOffsetControls()
{
    const bool enabled = m_controller.isCenterOffsetEnabled();
    m_form->tbCenterDimension->setEnabled(enabled);
    m_form->tbOffsetText->setEnabled(enabled);
}

void LuQtWidgetDimPallet::updateDeleteControl()
{
    // The caller owns the records getFavorites hands out, so they are deleted here although only
    // their presence matters.
    const auto favorites = CLuDimFavoriteManager::getInstance()->getFavorites();
    m_form->tbDeleteFavorite->setEnabled(favorites && !favorites->isEmpty());
    if (favorites)
        qDeleteAll(*favorites);
}

void LuQtWidgetDimPallet::updateDimOffsetThumbWheel()
{
    m_form->arrangeWidget->setVisible(isArranging(GetLuDimBoundingBoxes()));
}

// Alignment belongs to a paragraph, so the loop visits each line and sets the format of the block
// it is in; a wrapped paragraph is simply set more than once. It works on a copy of the edit's
// cursor, so the user's caret stays put.
void LuQtWidgetDimPallet::setTextEditAlignment(Qt::AlignmentFlag alignment, QTextEdit* edit)
{
    const QSignalBlocker block(edit);
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::Start);
    for (;;) {
        QTextBlockFormat format = cursor.blockFormat();
        format.setAlignment(alignment);
        cursor.setBlockFormat(format);
        const int before = cursor.position();
        cursor.movePosition(QTextCursor::Down);
        // The cursor no longer moves once it has reached the last line. An empty edit still has
        // one block and gets one pass.
        if (cursor.position() == before)
            break;
    }
}

void LuQtWidgetDimPallet::setTextAlignment(Qt::AlignmentFlag alignment)
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    for (QTextEdit* edit : std::initializer_list<QTextEdit*>{ui.lePreText, ui.lePostText, ui.leAboveText,
                                                             ui.leBelowText, ui.leDimensionValue})
        setTextEditAlignment(alignment, edit);
}

// Both arguments stay as they were when the justification is outside 1 to 9, so the caller has to
// set them beforehand. A value of 6 gives index 5 and AlignRight.
void LuQtWidgetDimPallet::getJustification(int& index, Qt::AlignmentFlag& alignment)
{
    const int justification = m_controller.getTextJustification();
    if (justification < 1 || justification > 9)
        return;
    index = justification - 1;
    alignment = alignmentOf(justification);
}

// The measurement field is deliberately absent from the list: it has to stay editable, or an
// override that locked the others could not be taken back by typing "<>".
void LuQtWidgetDimPallet::setControlsEnabled(bool on)
{
    const Ui_CLuQtWidgetDimPallet& ui = *m_form;
    for (QWidget* widget : std::initializer_list<QWidget*>{ui.leAboveText, ui.leBelowText, ui.lePreText, ui.lePostText,
                                                           ui.cbToleranceUpperLimit, ui.cbToleranceLowerLimit})
        widget->setEnabled(on);
}

// Only unchecks. The caller checks the chosen action afterwards, as menuChosen does.
void LuQtWidgetDimPallet::updateActions(QList<QAction*> actions)
{
    for (QAction* action : actions)
        action->setChecked(false);
}

// The data of the first checked action, or -1 if none is checked. Data that is not a number comes
// back as 0, which cannot be told from a real 0.
int LuQtWidgetDimPallet::getMenuActionData(QList<QAction*> actions)
{
    for (const QAction* action : actions) {
        if (action->isChecked())
            return action->data().toInt();
    }
    return -1;
}
