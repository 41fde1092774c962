/*
 * Keeps the boxes of the dimension input: makes them for a dimension type, decides whether they
 * may show, passes keys on to them and saves and restores their states. A document has to be
 * remembered before a type is set, for without one no box is made. A key from the drawing area
 * goes to the first box that is shown and being edited. Some keys instead move the request to
 * pointer, polar or keyword input and take the typed values along. The tracker holds those
 * switches, and the visibility check reads them back to keep the boxes away while another input is
 * in use.
 */
#include "dyninput/dimension/LuDimensionInput.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuDimensionInputShared.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/geometry/OdGeConstants.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <QCoreApplication>
#include <QKeyEvent>

using namespace LuDynamicInputValues;
using namespace LuDimensionInputShared;

namespace {

struct BoxSpec {
    LuUnitType unitType;
    eInputType inputType;
};

// The order counts: setVisiblity expects the length box at the front and the angle box right
// behind it. kCustom and kNoType give an empty list, so setDimensionType makes no box for them.
std::vector<BoxSpec> boxesOfType(int type)
{
    switch (type) {
    case CLuDimensionInput::kLengthAndAngle:
        return {{LuUnitType::kDistance, DimLength}, {LuUnitType::kAngle, DimAngle}};
    case CLuDimensionInput::kLengthOnly:
        return {{LuUnitType::kDistance, DimLengthOnly}};
    case CLuDimensionInput::kAngleOnly:
        return {{LuUnitType::kAngle, DimAngleOnly}};
    default:
        return {};
    }
}

// The loops over the boxes use this to pass over null entries and placeholders.
bool counts(const CLuDynamicInputBox* box)
{
    return box && box->inputType() != Placeholder;
}

bool takesTheFocus(eState state)
{
    return state == Active || state == LockedActive;
}

// The state is set before the focus moves, so that whatever the focus change sets off finds the
// box in its new state. States such as Live or Typed leave the focus where it is.
void giveState(CLuDynamicInputBox* box, eState state)
{
    box->setState(state);
    if (takesTheFocus(state))
        box->setFocus(Qt::OtherFocusReason);
}

double lengthOf(const CLuDynamicInputBox* box)
{
    int status = 0;
    return CLuDynamicInputUtils::getLinearText(box->text(), status);
}

} // namespace

CLuDimensionInput::CLuDimensionInput(CLuDynamicInputTracker* tracker) : CLuInputBase(tracker) {}

CLuDimensionInput::~CLuDimensionInput()
{
    deleteInputBoxes();
}

// Makes no box itself; setDimensionType does that later. Boxes are built with the remembered
// document, so another one is not taken while they exist.
void CLuDimensionInput::CreateInputBox(CLuDocument* document)
{
    if (m_inputBoxes.empty())
        m_pDocument = document;
}

void CLuDimensionInput::deleteInputBoxes()
{
    // A box may be running the key handler that brought us here, so it goes through the event loop.
    hideAndDeleteLater(m_inputBoxes);
}

void CLuDimensionInput::setDimensionType(int type)
{
    if (!m_pDocument || !m_pDocument->GetViewWidget())
        return;
    // The type is replaced before it is compared with the current one. With custom input on, a
    // request for kLengthOnly (2) becomes kCustom (4), and repeating it finds 4 already set and
    // returns. Once custom input is off, the same request differs from 4 and the boxes are made.
    if (const CLuDynamicInputTracker* own = CLuDynamicInputTracker::GetTracker(m_pDocument);
        own && own->isCustomDimInput())
        type = kCustom;
    if (type == m_nDimensionType && !m_bForceUpdate)
        return;

    // The force flag serves one call only; left set, it would make the boxes anew on each call and
    // drop what the user has typed.
    m_bForceUpdate = false;
    deleteInputBoxes();
    m_nDimensionType = type;
    for (const BoxSpec& spec : boxesOfType(type))
        m_inputBoxes.push_back(new CLuDynamicInputBox(m_pDocument, this, spec.unitType, spec.inputType, Dimension));
    if (!m_inputBoxes.empty())
        openForEdit(true);
}

// A state recorded before the focus went wins over the default. Two boxes without a record become
// Active and Live when `focusFirst` is set, and both Live when it is not. The first box uses up
// the default even if it had a record, so the second never becomes Active by it.
void CLuDimensionInput::openForEdit(bool focusFirst)
{
    bool first = true;
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        if (!counts(box))
            continue;
        box->invalidate();
        const eState recorded = box->stateBeforeFocusOut();
        if (recorded != NoState)
            giveState(box, recorded);
        else
            giveState(box, first && focusFirst ? Active : Live);
        first = false;
    }
}

void CLuDimensionInput::initialize()
{
    for (CLuDynamicInputBox* box : m_inputBoxes)
        if (counts(box))
            box->setStateBeforeFocusOut(NoState);
}

CLuDynamicInputBox* CLuDimensionInput::boxOfType(eInputType type) const
{
    for (CLuDynamicInputBox* box : m_inputBoxes)
        if (counts(box) && box->inputType() == type)
            return box;
    return nullptr;
}

// Null when the vector has no box of the wanted type, so callers test the result. kCustom and
// kNoType share the last case with kAngleOnly.
CLuDynamicInputBox* CLuDimensionInput::mainBox() const
{
    switch (m_nDimensionType) {
    case kLengthAndAngle:
        return boxOfType(DimLength);
    case kLengthOnly:
        return boxOfType(DimLengthOnly);
    default:
        return boxOfType(DimAngleOnly);
    }
}

// A hidden box does not count, whatever its state: a typed length whose box is hidden neither
// locks the input nor catches the focus.
bool CLuDimensionInput::anyShownBoxIn(std::initializer_list<eState> states) const
{
    for (const CLuDynamicInputBox* box : m_inputBoxes)
        if (counts(box) && box->isVisible() && isIn(box->state(), states))
            return true;
    return false;
}

bool CLuDimensionInput::checkInputVisibility(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    // The hovered grips are collected first, because canDrawHover and the last test below both
    // read them.
    checkGripState();
    CLuDynamicInputTracker* own = tracker();
    if (!own)
        return false;
    if (own->systemVariables().dynMode < 2 || own->IsInsideOffsetCommand() || own->IsInsideStretchCommand() ||
        own->IsInsideEllipticalArcCommand() || own->hideTrackerWithInCommand())
        return false;
    if (hit && hit->IsDynamicInputSuppressed() && !own->isMouseButtonHeld())
        return false;

    // Dimensions of a hovered object need no running request. Otherwise there must be a base point
    // to measure from, no switch to another kind of input, and a pending request; a null `hit`
    // therefore fails here.
    if (!canDrawHover()) {
        const CLuInputPointManager* points = context       ? context->GetInputPointManager()
                                             : m_pDocument ? m_pDocument->GetInputContext()->GetInputPointManager()
                                                           : nullptr;
        if (!points || !points->GetBasePoint())
            return false;
        if (own->GetSwitchToPointerInput() || own->GetSwitchToKeywordInput() || own->GetSwitchToPolarInput())
            return false;
        if (!hit || !hit->IsRequestPending())
            return false;
    }

    if (own->trackerType() == CLuDynamicInputTracker::kAnsweredFromBoxes)
        return false;
    return own->IsLinearCommand() || own->IsCircularCommand() || !m_hoverGrips.empty();
}

// Hides the boxes when they may not show, but never shows them. When they may, the first box
// marked as waiting for the focus gets it and loses its mark; a second marked box waits for the
// next call.
void CLuDimensionInput::updateInputVisibility()
{
    const CLuHitTestInfo* hit = m_pDocument ? m_pDocument->GetInputContext()->GetHitTestInfo() : nullptr;
    if (!checkInputVisibility(nullptr, hit)) {
        for (CLuDynamicInputBox* box : m_inputBoxes)
            if (counts(box))
                box->setVisible(false);
        return;
    }
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        if (counts(box) && box->getFocusWhenCursorOnGA()) {
            box->setFocus(Qt::OtherFocusReason);
            box->setFocusWhenCursorOnGA(false);
            return;
        }
    }
}

void CLuDimensionInput::setVisiblity(bool show)
{
    const CLuDynamicInputTracker* own = tracker();
    if (!own)
        return;
    // Hiding takes in both boxes even in the angle step of an arc; only showing is special there.
    if (!show || !own->getShowOnlyAngleDimInArc()) {
        for (CLuDynamicInputBox* box : m_inputBoxes)
            if (counts(box))
                box->setVisible(show);
        return;
    }

    // The angle step of an arc: the length box stands aside and hands its state to the angle box.
    eState handedOver = NoState;
    if (CLuDynamicInputBox* length = boxOfType(DimLength)) {
        handedOver = length->state();
        if (length->isVisible())
            length->setVisible(false);
    }
    // The state passes over only when the angle box was hidden. Later calls find it shown and
    // leave its state alone, so a value typed into it meanwhile stays typed.
    if (m_inputBoxes.size() > 1 && m_inputBoxes.front()->inputType() == DimLength) {
        CLuDynamicInputBox* second = m_inputBoxes[1];
        if (!second->isVisible()) {
            second->setVisible(true);
            if (handedOver != NoState)
                second->setState(handedOver);
        }
    }
}

bool CLuDimensionInput::isVisible() const
{
    for (const CLuDynamicInputBox* box : m_inputBoxes)
        if (counts(box) && box->isVisible())
            return true;
    return false;
}

void CLuDimensionInput::checkGripState()
{
    m_hoverGrips.clear();
    if (const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_pDocument))
        m_hoverGrips = grips->FindByStatus(OdDbGripOperations::kHoverGrip);
    // Tab's choice lasts only while a grip is hovered; the next grip starts with its object's
    // dimensions again.
    if (m_hoverGrips.empty())
        m_bTabStatus = false;
}

bool CLuDimensionInput::canDrawHover() const
{
    return !m_hoverGrips.empty() && !m_bTabStatus;
}

bool CLuDimensionInput::processEvent(QKeyEvent* event)
{
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        if (!counts(box) || !box->isVisible() || !isIn(box->state(), {Active, Typed, LockedActive, Invalid}))
            continue;
        const QString text = event->text();
        // A lone space is tested first, since it also ends with a space and would otherwise go to
        // keyword input instead of answering the request.
        if (text == QStringLiteral(" ")) {
            accept();
        } else if (CLuDynamicInputTracker* own = tracker(); own && (own->isValidKeyword(text) || text.endsWith(u' '))) {
            own->SetSwitchToKeywordInput(true, text);
        } else {
            QCoreApplication::sendEvent(box, event);
        }
        return true;
    }
    return false;
}

// Stricter than processEvent: a box that is merely Active or LockedActive gets nothing, and no key
// is turned into an answer or a keyword.
bool CLuDimensionInput::sendEvent(QKeyEvent* event)
{
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        if (counts(box) && box->isVisible() && isIn(box->state(), {Typed, Invalid})) {
            QCoreApplication::sendEvent(box, event);
            return true;
        }
    }
    return false;
}

// True means that the input has switched and the key is used up. A comma or `<` can still give
// false, when there is no typed value to take along.
bool CLuDimensionInput::validateInputBoxKey(QEvent*, int key)
{
    if (!tracker())
        return false;
    if (CLuPointerInput::pointerTypeOfMarker(key) != CLuPointerInput::kNoType) {
        switchToTypedPointer(QChar(key));
        return true;
    }
    if (key == u',' || key == u'<')
        return switchAtSeparator(QChar(key));
    return false;
}

// The caller has made sure that there is a tracker. Locked values are handed over before the
// switch, each with a flag that tells whether it counts: a length locked at 5 beside an unlocked
// angle goes over as true, 5, false, 0.
void CLuDimensionInput::switchToTypedPointer(QChar key)
{
    CLuDynamicInputTracker* own = tracker();
    std::optional<double> length;
    std::optional<double> angle;
    for (const CLuDynamicInputBox* box : m_inputBoxes) {
        if (!counts(box) || !LuDynamicInputValues::isLockedStrictly(box->state()))
            continue;
        if (box->inputType() == DimLength)
            length = lengthOf(box);
        else if (box->inputType() == DimAngle)
            angle = CLuDynamicInputUtils::getAngleText(box->text());
    }
    if (length || angle)
        own->setDimensionInputControlStates(length.has_value(), length.value_or(0.0), angle.has_value(),
                                            angle.value_or(0.0));

    own->SetSwitchToPointerInput(true, 0.0, CLuPointerInput::pointerTypeOfMarker(key.unicode()));
    if (CLuDynamicInputBox* main = mainBox())
        main->setVisible(false);
}

// A comma leads to pointer input and `<` to polar input. The main box is asked first, and the
// angle box only when the main one holds no typed value. Each box is read before it is hidden.
bool CLuDimensionInput::switchAtSeparator(QChar key)
{
    CLuDynamicInputTracker* own = tracker();
    const auto switchWith = [&](double first) {
        if (key == u',')
            own->SetSwitchToPointerInput(true, first, CLuPointerInput::kNoType);
        else
            own->SetSwitchToPolarInput(true, first, CLuPointerInput::kNoType);
    };

    // A typed length becomes the first coordinate, or the distance of a polar point.
    if (CLuDynamicInputBox* main = mainBox(); main && main->state() == Typed) {
        switchWith(lengthOf(main));
        main->setVisible(false);
        return true;
    }

    CLuDynamicInputBox* angleBox = boxOfType(DimAngle);
    if (!angleBox)
        return false;
    // Text that is not a plain number is cleared whatever the state of the box, and no switch
    // takes place.
    if (!isPlainNumber(angleBox->text())) {
        angleBox->clear();
        return false;
    }
    if (angleBox->state() != Typed)
        return false;
    // The angle is read in radians and passed on in degrees: a value of pi/2 goes over as 90.
    switchWith(OdGe::toDegrees(CLuDynamicInputUtils::getAngleText(angleBox->text())));
    angleBox->setVisible(false);
    return true;
}

void CLuDimensionInput::updateInputForKeyword()
{
    CLuDynamicInputTracker* own = tracker();
    if (m_inputBoxes.empty() || !own)
        return;
    for (const CLuDynamicInputBox* box : m_inputBoxes) {
        if (counts(box) && box->isVisible() && box->state() == Typed && box->keywordEntered()) {
            own->SetSwitchToKeywordInput(true, box->text());
            break;
        }
    }
    // Comes after the switch, because the visibility check asks whether keyword input has taken
    // over.
    updateInputVisibility();
}

bool CLuDimensionInput::isControlOpenedForEditing() const
{
    return anyShownBoxIn({Typed, Invalid});
}

bool CLuDimensionInput::isEditorAvailableToCatchFocus() const
{
    return anyShownBoxIn({Active, Typed, LockedActive, Invalid});
}

bool CLuDimensionInput::isLocked() const
{
    return anyShownBoxIn({Typed, Locked, LockedActive, Invalid});
}

// Unlike isLocked, leaves out Typed and Invalid: a value counts here only once it has been locked.
bool CLuDimensionInput::isLockedStrictly()
{
    return anyShownBoxIn({Locked, LockedActive});
}

// The present state and visibility go into the fields named for the time before the focus went,
// and updateState reads them from there. It pairs settings with boxes by position, so the order
// has to stay.
std::vector<CLuDynamicInputSettings> CLuDimensionInput::getInputBoxes() const
{
    std::vector<CLuDynamicInputSettings> settings;
    for (const CLuDynamicInputBox* box : m_inputBoxes) {
        if (!counts(box))
            continue;
        CLuDynamicInputSettings setting;
        setting.setInputType(box->inputType());
        setting.setTextString(box->text());
        setting.setStateBeforeFocusOut(box->state());
        setting.setVisiblityBeforeFocusOut(box->isVisible());
        settings.push_back(std::move(setting));
    }
    return settings;
}

void CLuDimensionInput::updateState(std::vector<CLuDynamicInputSettings> settings)
{
    // Settings saved for another set of boxes are refused as a whole when the counts differ; with
    // equal counts, a pair of unlike type is skipped on its own.
    if (settings.size() != m_inputBoxes.size() || m_inputBoxes.empty())
        return;
    const CLuUnitsFormatter* units =
        m_pDocument && m_pDocument->GetDatabase() ? m_pDocument->GetDatabase()->GetUnitsFormatter() : nullptr;
    for (std::size_t index = 0; index < m_inputBoxes.size(); ++index) {
        CLuDynamicInputBox* box = m_inputBoxes[index];
        const CLuDynamicInputSettings& setting = settings[index];
        if (!counts(box) || box->inputType() != setting.inputType())
            continue;
        const bool shown = setting.visiblityBeforeFocusOut();
        box->setVisible(shown);
        box->setState(setting.stateBeforeFocusOut());
        // A hidden box gets its state back but not its text. An angle box also keeps the text it
        // has when there is no units formatter or the saved text cannot be read as an angle.
        if (shown) {
            double angle = 0;
            CLuString written;
            const bool isAngle = box->inputType() == DimAngle || box->inputType() == DimAngleOnly;
            if (isAngle && units && units->ParseAngle(angle, setting.textString()) == LuResult::kNormal &&
                units->FormatDistance(written, CLuUnitsFormatter::kDrawingSetting, 6,
                                      CLuUnitsFormatter::kDrawingSetting, angle) == LuResult::kNormal)
                box->setTextString(written);
            else if (!isAngle)
                box->setText(setting.textString());
        }
        takeFocusIfWaiting(*box);
    }
}
