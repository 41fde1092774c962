#include "dyninput/LuDynamicInputTracker.h"

#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/offset/LuOffsetInput.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "dyninput/stretch/LuStretchInput.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/variables/OdVar.h"

// What a nested request interrupts, and what a command leaves behind

void CLuDynamicInputTracker::saveState()
{
    getInputTypePrevState();
    // The prompt is written anew by the nested request's end; only the value boxes are kept.
    const auto save = [this](const auto& input) {
        if (input)
            m_savedState[input.get()] = input->getInputBoxes();
    };
    save(m_pPointerInput);
    save(m_pDimensionInput);
    save(m_pOffsetInput);
    save(m_pStretchInput);
    m_bStateSaved = true;
    m_bStateSavedAsTheFocusLeft = false;
}

void CLuDynamicInputTracker::saveStateAsTheFocusLeaves(FocusGoesTo where)
{
    // While a transparent command runs, the boxes kept are those of the request it interrupted, and they come back
    // when it ends; the transparent command's own boxes are never restored, so keeping them would only lose those.
    if (m_bTransparentCommand)
        return;
    saveState();
    m_bStateSavedAsTheFocusLeft = where == FocusGoesTo::AnotherWindow;
}

void CLuDynamicInputTracker::dropStateKeptForTheFocus()
{
    // Boxes saved for a nested request, a snap or a tooltip still come back; only those of the focus are replaced.
    if (m_bStateSaved && m_bStateSavedAsTheFocusLeft)
        m_bStateSaved = false;
}

void CLuDynamicInputTracker::takeBackRelativePolarAnswer()
{
    if (!m_relativePolarAngles.empty())
        m_relativePolarAngles.pop();
    if (!m_relativePolarLengths.empty())
        m_relativePolarLengths.pop();
}

void CLuDynamicInputTracker::keepRelativePolarAnswer(double& length, bool lengthLocked, double& angle,
                                                     LuDynamicInputValues::eState angleState)
{
    if (!m_bRelativePolarFirstStored) {
        m_relativePolarFirstValue = length;
        m_bRelativePolarFirstStored = true;
    } else if (!lengthLocked) {
        length = m_relativePolarLengths.empty() ? m_relativePolarFirstValue : m_relativePolarLengths.top();
    }
    m_relativePolarLengths.push(length);

    // Angles add up over the answers of one command.
    if (angleState == LuDynamicInputValues::Typed) {
        const double increment = angle;
        angle += m_relativePolarAngles.empty() ? 0.0 : m_relativePolarAngles.top();
        m_relativePolarAngles.push(angle);
        m_relativePolarIncrement = increment;
    } else if (angleState == LuDynamicInputValues::Active && !m_relativePolarAngles.empty()) {
        angle = m_relativePolarAngles.top() + m_relativePolarIncrement;
        m_relativePolarAngles.push(angle);
    }
}

void CLuDynamicInputTracker::retrieveState()
{
    if (m_bTransparentCommand || !m_bStateSaved)
        return;
    const auto restore = [this](const auto& input) {
        if (!input)
            return;
        if (const auto saved = m_savedState.find(input.get()); saved != m_savedState.end())
            input->updateState(saved->second);
    };
    restore(m_pPointerInput);
    restore(m_pOffsetInput);
    restore(m_pDimensionInput);
    restore(m_pStretchInput);
    m_bStateSaved = false;
}

void CLuDynamicInputTracker::getInputTypePrevState()
{
    if (m_pPointerInput)
        m_nPrevPointerType = m_pPointerInput->pointerType();
    if (m_pDimensionInput)
        m_nPrevDimensionType = m_pDimensionInput->dimensionType();
}

void CLuDynamicInputTracker::setInputTypePrevState()
{
    if (m_nPrevPointerType == CLuPointerInput::kNoType || m_nPrevDimensionType == CLuDimensionInput::kNoType)
        return;
    if (m_pPointerInput) {
        m_pPointerInput->setPointerType(m_nPrevPointerType);
        m_pPointerInput->initialize();
    }
    if (m_pDimensionInput)
        m_pDimensionInput->setDimensionType(m_nPrevDimensionType);
}

void CLuDynamicInputTracker::reInitializeTracker(int pointerType)
{
    if (!m_pPointerInput)
        return;
    const CLuRequest* request = m_pDocument ? m_pDocument->GetUserIO()->GetRequest() : nullptr;
    const CLuDatabase* database = m_pDocument ? m_pDocument->GetDatabase() : nullptr;
    if (request && database && (request->flags & CLuUserIO::kArbitraryInput) &&
        pointerType == CLuPointerInput::kDistance && m_pPromptInput) {
        // A distance request that also takes words, whose default is a word, is one for typing that word.
        double value = 0.0;
        if (database->GetUnitsFormatter()->ParseDistance(value, m_pPromptInput->defaultvalue()) != LuResult::kNormal) {
            m_pPointerInput->setPointerType(CLuPointerInput::kKeyword);
            m_pPointerInput->openForEdit(true);
            return;
        }
    }
    m_pPointerInput->setPointerType(pointerType);
    m_pPointerInput->openForEdit(true);
}

void CLuDynamicInputTracker::clearValues(bool leaving)
{
    m_b3dPoint = false;
    m_bLinearCommand = false;
    m_bCircularCommand = false;
    m_b3dCommand = false;
    if (m_pStretchInput)
        m_pStretchInput->initialize();
    m_bInsideStretch = false;
    if (m_pOffsetInput)
        m_pOffsetInput->initialize();
    m_bInsideRectang = false;
    m_bInsideEditing = false;
    m_bShowOnlyAngleDimInArc = false;
    m_bSwitchToIntegerInput = false;
    m_bRectangleCornerAccepted = false;
    m_bHidePointerWhileOrtho = false;
    m_bKeepSwitches = false;
    m_bOverrideStretchInputWithPointerType = false;
    m_bInsideCircle = false;
    m_bInsideScale = false;
    m_bInsideBox = false;
    m_bInsideOffset = false;
    m_bInsideEllipse = false;
    m_bInsideEllipticalArc = false;

    m_bValidStretchPoint = true;
    m_bValidStretchPointInternally = false;

    m_bSelectionRequestActive = false;
    m_bEscapePressed = false;
    m_bTooltipInfo = false;
    m_bReturnDispatching = false;
    m_nTrackerType = kNoTrackerType;
    m_bGripDisplacement = false;
    m_bFocusToCmdExternally = false;
    m_nPrevPointerType = CLuPointerInput::kNoType;
    m_nPrevDimensionType = CLuDimensionInput::kNoType;
    m_bUseUpdatedRawScreenPoint = false;
    m_bDimLengthLocked = false;
    m_bDimAngleLocked = false;
    m_bKeepCrossHair = false;
    m_dimLength = 0.0;
    m_dimAngle = 0.0;

    // The grip drag preview owns the hot grip's dimensions and deletes them itself; they are only let go of here.
    m_hotGripDimensions.clear();
    if (m_pDimensionInput)
        m_pDimensionInput->setNegativeFlipped(false);

    m_errorPrompt.clear();

    m_bSwitchToKeywordInput = false;
    if (m_pDocument && m_pDocument->GetDatabase()) {
        m_bSwitchToPointerInput = false;
        m_nPointerInputPrefix = CLuPointerInput::kNoType;
    }
    m_bSwitchToPolarInput = false;
    m_nPointerInputPrefix = CLuPointerInput::kNoType;

    // Boxes kept for a request of the command that has ended belong to no later request: restored there, they would
    // offer an answer to another question as its default.
    if (leaving)
        m_bStateSaved = false;

    if (leaving && validateTracker() && ACTIVE_DOCUMENT()) {
        m_bExitFromCommand = true;
        if (m_pStretchInput)
            m_pStretchInput->eraseContainer();
        if (m_pPointerInput)
            m_pPointerInput->setPointerType(CLuPointerInput::kDisplay);
    }
}
