// What dynamic input shows for each kind of request, and what the end of a request undoes.

#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "kernel/views/LuView.h"
#include "sdk/geometry/OdGeConstants.h"
#include "trackers/tables/LuTableEditQuery.h"

#include <QTextDocument>
#include <QTimer>

namespace {

CLuUnitsFormatter* formatterOf(const CLuDocument* document)
{
    return document && document->GetDatabase() ? document->GetDatabase()->GetUnitsFormatter() : nullptr;
}

/// The number that a default text stands for, in the drawing's units.
std::optional<double> numberIn(const CLuDocument* document, const CLuString& text)
{
    const CLuUnitsFormatter* formatter = formatterOf(document);
    double value = 0;
    if (!formatter || formatter->ParseDistance(value, text, false, true) != LuResult::kNormal)
        return std::nullopt;
    return value;
}

/// A default of an angle request, in degrees, as the angle box shows it; empty when it is no number. Any angle of
/// nothing but "0" itself stands for a full turn.
CLuString angleBoxText(const CLuDocument* document, const CLuString& defaultText)
{
    const std::optional<double> degrees = numberIn(document, defaultText);
    if (!degrees)
        return {};
    double radians = OdGe::toRadians(*degrees);
    if (std::abs(radians) <= 1e-10 && defaultText != "0")
        radians = kTwoPi;
    CLuString text;
    formatterOf(document)->FormatDistance(text, -1, 6, -1, radians);
    return text;
}

std::optional<CLuString> orientationBoxText(const CLuDocument* document, const CLuString& defaultText)
{
    const std::optional<double> degrees = numberIn(document, defaultText);
    if (!degrees)
        return std::nullopt;
    CLuString text;
    formatterOf(document)->FormatDistance(text, -1, -1, -1, OdGe::toRadians(*degrees));
    return text;
}

const CLuRequest* requestOf(const CLuUserIO* io)
{
    return io ? io->GetRequest() : nullptr;
}

CLuString promptOf(const CLuUserIO* io)
{
    const CLuRequest* request = requestOf(io);
    return request ? request->prompt : CLuString();
}

/// A request that takes any answer shows one free-text box holding the prompt's default.
void showFreeText(CLuPointerInput& input, const CLuString& defaultText)
{
    input.setPointerType(CLuPointerInput::kString);
    input.initialize();
    input.setTextString(defaultText);
}

/// The prompt input takes the request's prompt; its default value, as plain text, comes back.
CLuString takePrompt(CLuPromptInput* prompt, CLuUserIO* io)
{
    if (!prompt)
        return {};
    prompt->initialize(io);
    return prompt->defaultvalue();
}

} // namespace

// Free text

bool CLuDynamicInputTracker::SwitchToRsgOther(CLuUserIO*)
{
    if (!m_pDocument)
        return false;
    const CLuRequest* request = requestOf(m_pDocument->GetUserIO());
    if (!request || !(request->flags & CLuUserIO::kArbitraryInput))
        return false;
    if (!m_pPointerInput)
        return true;
    const int type = m_pPointerInput->pointerType();
    return type != CLuPointerInput::kPoint3d && type != CLuPointerInput::kPoint;
}

// The begin of each request

void CLuDynamicInputTracker::BeginGetPoint(CLuUserIO* io)
{
    m_bSwitchToPointerInput = false;
    m_bSwitchToKeywordInput = false;
    m_bInternalSwitch = false;
    m_bPointRequestActive = true;

    const CLuString defaultText = takePrompt(m_pPromptInput.get(), io);
    if (m_pPointerInput) {
        if (SwitchToRsgOther(io)) {
            showFreeText(*m_pPointerInput, defaultText);
        } else {
            m_pPointerInput->setPointerType(m_b3dPoint ? CLuPointerInput::kPoint3d : CLuPointerInput::kPoint);
            m_pPointerInput->initialize();
        }
        if (m_bKeepSwitches && m_pDocument && m_pDocument->GetDatabase()) {
            m_bSwitchToPointerInput = true;
            m_bSwitchToKeywordInput = false;
            m_nPointerInputPrefix = CLuPointerInput::kNoType;
            m_pPointerInput->switchToPointerInput();
        }
        m_pPointerInput->openForEdit(true);
    }
    if (m_pDimensionInput) {
        m_pDimensionInput->setDimensionType(m_nTrackerType == kLengthOnly ? CLuDimensionInput::kLengthOnly
                                                                          : CLuDimensionInput::kLengthAndAngle);
        m_pDimensionInput->initialize();
        m_pDimensionInput->openForEdit(true);
    }
    if (m_bAccepted)
        placeAcceptedPoint(io);
}

void CLuDynamicInputTracker::placeAcceptedPoint(CLuUserIO* io)
{
    // A typed point has been taken: the boxes move at once, and do not wait for the next cursor move.
    CLuInputPointManager* points = m_pDocument ? m_pDocument->GetInputContext()->GetInputPointManager() : nullptr;
    if (!points) {
        m_bAccepted = false;
        return;
    }
    const CLuView* view = m_pDocument->GetActiveView();
    if (!view)
        return;
    const QPoint position = LuDynamicInputScreen::toWidget(*view, points->GetCursorPoint());
    reposition_Prompt_PointerTracker(position);
    if (m_pPromptInput) {
        m_pPromptInput->GeneratePrompt(io);
        m_pPromptInput->setVisiblity(true);
    }
    if (m_pPointerInput) {
        m_pPointerInput->setupPointer();
        m_pPointerInput->fillControlValues();
    }
    reposition_Prompt_PointerTracker(position);
    m_bAccepted = false;
}

void CLuDynamicInputTracker::BeginGetAngle(CLuUserIO* io)
{
    const CLuString defaultText = takePrompt(m_pPromptInput.get(), io);
    if (defaultText.isEmpty())
        m_bPointRequestActive = true;
    if (m_pDimensionInput) {
        m_pDimensionInput->setDimensionType(CLuDimensionInput::kAngleOnly);
        m_pDimensionInput->openForEdit(true);
    }
    if (m_pPointerInput) {
        if (SwitchToRsgOther(io)) {
            m_pPointerInput->setPointerType(CLuPointerInput::kString);
            m_pPointerInput->setTextString(defaultText);
        } else {
            m_pPointerInput->setPointerType(CLuPointerInput::kAngle);
            if (!defaultText.isEmpty())
                m_pPointerInput->setTextString(angleBoxText(m_pDocument, defaultText));
        }
        m_pPointerInput->initialize();
        m_pPointerInput->openForEdit(true);
        if (m_bInsideStretch)
            m_bOverrideStretchInputWithPointerType = true;
    }
}

void CLuDynamicInputTracker::BeginGetDistance(CLuUserIO* io)
{
    const CLuString defaultText = takePrompt(m_pPromptInput.get(), io);
    if (m_pDimensionInput) {
        m_pDimensionInput->setDimensionType(m_nTrackerType == kLengthAndAngle ? CLuDimensionInput::kLengthAndAngle
                                                                              : CLuDimensionInput::kLengthOnly);
        m_pDimensionInput->openForEdit(true);
    }
    if (!m_pPointerInput)
        return;
    const bool freeText = SwitchToRsgOther(io);
    if (defaultText.isEmpty()) {
        m_pPointerInput->setPointerType(freeText ? CLuPointerInput::kString : CLuPointerInput::kDistance);
        m_pPointerInput->initialize();
    } else {
        // A default that is no number is a keyword that Enter gives.
        const bool number = numberIn(m_pDocument, defaultText).has_value();
        m_pPointerInput->setPointerType(freeText ? CLuPointerInput::kString
                                        : number ? CLuPointerInput::kDistance
                                                 : CLuPointerInput::kKeyword);
        m_pPointerInput->initialize();
        m_pPointerInput->setTextString(defaultText);
    }
    m_pPointerInput->openForEdit(true);
}

void CLuDynamicInputTracker::BeginGetOrientation(CLuUserIO* io)
{
    CLuString defaultText = takePrompt(m_pPromptInput.get(), io);
    // Without a default the direction starts along the x axis.
    if (defaultText.isEmpty() && m_pPromptInput) {
        defaultText = "0";
        m_pPromptInput->setDefaultValue(defaultText);
    }
    if (m_pDimensionInput) {
        m_pDimensionInput->setDimensionType(CLuDimensionInput::kAngleOnly);
        m_pDimensionInput->openForEdit(true);
    }
    if (!m_pPointerInput)
        return;
    if (SwitchToRsgOther(io)) {
        showFreeText(*m_pPointerInput, defaultText);
    } else {
        m_pPointerInput->setPointerType(CLuPointerInput::kOrientation);
        m_pPointerInput->initialize();
        if (const std::optional<CLuString> text = orientationBoxText(m_pDocument, defaultText))
            m_pPointerInput->setTextString(*text);
    }
    m_pPointerInput->openForEdit(true);
}

void CLuDynamicInputTracker::BeginGetString(CLuUserIO* io)
{
    const CLuString text = takePrompt(m_pPromptInput.get(), io);
    m_bEscapePressed = false;
    if (!m_pPointerInput)
        return;
    m_pPointerInput->setPointerType(CLuPointerInput::kString);
    m_pPointerInput->initialize();
    m_pPointerInput->setTextString(text);
    m_pPointerInput->openForEdit(true);
}

void CLuDynamicInputTracker::BeginGetKeyword(CLuUserIO* io)
{
    const CLuString text = takePrompt(m_pPromptInput.get(), io);
    if (m_pPromptInput)
        m_pPromptInput->setDefaultKeyword(text);
    m_bKeywordListPending = true;
    if (!m_pPointerInput)
        return;
    m_pPointerInput->setPointerType(SwitchToRsgOther(io) ? CLuPointerInput::kString : CLuPointerInput::kKeyword);
    m_pPointerInput->initialize();
    m_pPointerInput->setTextString(text);
    m_pPointerInput->openForEdit(true);
    if (IsTableEditActive(ACTIVE_DOCUMENT()))
        return;
    // Once the boxes stand, the list of keywords opens under the first.
    const std::vector<CLuDynamicInputBox*> boxes = m_pPointerInput->getInputBoxesToUpdate();
    if (!boxes.empty())
        QTimer::singleShot(0, boxes.front(), &CLuDynamicInputBox::slot_timerShowKeywordList);
}

void CLuDynamicInputTracker::beginNumber(CLuUserIO* io, int pointerType, const std::optional<CLuString>& shownDefault,
                                         bool keepsTypedDefault)
{
    const CLuString defaultText = takePrompt(m_pPromptInput.get(), io);
    if (m_pPromptInput)
        m_pPromptInput->setDefaultKeyword(defaultText);
    if (!m_pPointerInput)
        return;
    if (SwitchToRsgOther(io)) {
        showFreeText(*m_pPointerInput, defaultText);
    } else {
        m_pPointerInput->setPointerType(pointerType);
        m_pPointerInput->initialize();
        if (shownDefault)
            m_pPointerInput->setTextString(*shownDefault);
        else if (keepsTypedDefault && !defaultText.isEmpty())
            m_pPointerInput->setTextForcible(defaultText);
    }
    m_pPointerInput->openForEdit(true);
}

void CLuDynamicInputTracker::BeginGetInteger(const int* defaultValue, CLuUserIO* io)
{
    std::optional<CLuString> shown;
    if (const CLuUnitsFormatter* formatter = formatterOf(m_pDocument); formatter && defaultValue)
        formatter->FormatInteger(shown.emplace(), *defaultValue);
    beginNumber(io, CLuPointerInput::kInteger, shown, false);
}

void CLuDynamicInputTracker::BeginGetReal(const double* defaultValue, CLuUserIO* io)
{
    m_bPointRequestActive = true;
    std::optional<CLuString> shown;
    if (const CLuUnitsFormatter* formatter = formatterOf(m_pDocument); formatter && defaultValue)
        formatter->FormatDistance(shown.emplace(), -1, -1, -1, *defaultValue);
    beginNumber(io, CLuPointerInput::kReal, shown, true);
}

void CLuDynamicInputTracker::beginPick(CLuUserIO* io)
{
    setErrorPrompt({});
    if (m_pPromptInput)
        m_pPromptInput->setDefaultKeyword(takePrompt(m_pPromptInput.get(), io));
    if (m_pPointerInput)
        m_pPointerInput->setPointerType(CLuPointerInput::kSelection);
}

void CLuDynamicInputTracker::BeginEntsel(CLuUserIO* io)
{
    beginPick(io);
}

void CLuDynamicInputTracker::BeginNentsel(CLuUserIO* io)
{
    beginPick(io);
}

void CLuDynamicInputTracker::BeginSSGet(CLuUserIO* io)
{
    beginPick(io);
}

void CLuDynamicInputTracker::BeginGetFileName(CLuUserIO* io)
{
    // A name is typed like any text, unless it is chosen in the file dialog.
    const CLuRequest* request = requestOf(io);
    if (!m_pDocument || !m_pDocument->GetInputContext()->GetInputPointManager() || (request && request->inDialog))
        return;
    BeginGetString(io);
}

void CLuDynamicInputTracker::BeginDragSequence(CLuUserIO* io)
{
    if (m_pPromptInput) {
        m_pPromptInput->initialize(io);
        m_pPromptInput->setDefaultKeyword(m_pPromptInput->defaultvalue());
    }
}

void CLuDynamicInputTracker::BeginGetFileNames(CLuUserIO* io)
{
    BeginGetFileName(io);
}

void CLuDynamicInputTracker::BeginGetCorner(CLuUserIO* io)
{
    setErrorPrompt({});
    if (m_pPromptInput)
        m_pPromptInput->setDefaultKeyword(takePrompt(m_pPromptInput.get(), io));
    if (m_pPointerInput) {
        m_pPointerInput->setPointerType(m_b3dPoint ? CLuPointerInput::kPoint3d : CLuPointerInput::kPoint);
        m_pPointerInput->initialize();
        m_pPointerInput->openForEdit(true);
    }
}

// The end of each request

void CLuDynamicInputTracker::EndGetPoint(int result, CLuUserIO* io, const OdGePoint3d&)
{
    m_bPointRequestActive = false;
    if (m_pPromptInput) {
        m_pPromptInput->attachErrorPrompt({});
        m_pPromptInput->initialize(io);
    }
    setDimensionInputControlStates(false, 0.0, false, 0.0);
    if (result == LuResult::kNormal && m_bInsideRectang)
        m_bRectangleCornerAccepted = true;
}

void CLuDynamicInputTracker::EndGetAngle(int, CLuUserIO*, double)
{
    m_bPointRequestActive = false;
}

void CLuDynamicInputTracker::EndGetDistance(int, CLuUserIO*, double) {}

void CLuDynamicInputTracker::EndGetOrientation(int, CLuUserIO*, double) {}

void CLuDynamicInputTracker::EndGetString(int, CLuUserIO*, const CLuString&) {}

void CLuDynamicInputTracker::EndGetKeyword(int result, CLuUserIO*, const CLuString&)
{
    setErrorPrompt({});
    m_bKeywordListPending = false;
    // A keyword that was taken ends what the pointer boxes were shown for.
    if (result == LuResult::kNormal && m_pPointerInput)
        m_pPointerInput->setVisiblity(false);
}

void CLuDynamicInputTracker::EndGetInteger(int, CLuUserIO*, int)
{
    setErrorPrompt({});
}

void CLuDynamicInputTracker::EndGetReal(int, CLuUserIO*, double)
{
    m_bPointRequestActive = false;
    setErrorPrompt({});
}

void CLuDynamicInputTracker::EndSSGet(int, CLuUserIO*, const OdDbObjectIdArray&) {}

void CLuDynamicInputTracker::EndGetCorner(int, CLuUserIO*, const OdGePoint3d&) {}

// Requests of nested commands

void CLuDynamicInputTracker::setInputContextMode(eInputContextMode mode, CLuUserIO* io)
{
    m_nInputContextMode = mode;
    m_pInputContextIO = io;
}

void CLuDynamicInputTracker::applyInputContextMode()
{
    if (m_nInputContextMode == kNone || !m_pInputContextIO)
        return;
    CLuUserIO* io = m_pInputContextIO;
    switch (m_nInputContextMode) {
    case kPoint:
        BeginGetPoint(io);
        break;
    case kAngle:
        BeginGetAngle(io);
        break;
    case kString:
        BeginGetString(io);
        break;
    case kKeyword:
        BeginGetKeyword(io);
        break;
    case kInteger:
        BeginGetInteger(nullptr, io);
        break;
    case kReal:
        BeginGetReal(nullptr, io);
        break;
    case kDistance:
        BeginGetDistance(io);
        break;
    case kOrientation:
        BeginGetOrientation(io);
        break;
    case kEntity:
        BeginEntsel(io);
        break;
    case kNestedEntity:
        BeginNentsel(io);
        break;
    case kSelection:
        BeginSSGet(io);
        break;
    case kCorner:
        BeginGetCorner(io);
        break;
    case kPromptRefresh:
        updatePrompt(promptOf(io));
        break;
    default:
        break;
    }
    if (m_pPromptInput)
        m_pPromptInput->updateMenu();
    m_nInputContextMode = kNone;
    m_pInputContextIO = nullptr;
}

// Prompts

void CLuDynamicInputTracker::updatePrompt(CLuString text)
{
    // The prompt that a request began with is as much the current one as a prompt that another tracker set.
    CLuString shown = m_lastPrompt;
    getPromptString(shown);
    if (m_bAmbiguousResponse || m_nNestingCount >= 1 || text.iCompare(shown) == 0)
        return;
    if (m_pPromptInput) {
        m_lastPrompt = text;
        m_pPromptInput->parsePrompt(text);
        if (!text.isEmpty() && IsTrackerNeedToProcessed())
            m_pPromptInput->updateMenu();
    }
    // Another tracker took the prompt away: the boxes stay only while the cursor is over the drawing.
    if (m_pPointerInput && text.isEmpty()) {
        const CLuView* view = m_pDocument ? m_pDocument->GetActiveView() : nullptr;
        const CLuHitTestInfo* hit = m_pDocument ? m_pDocument->GetInputContext()->GetHitTestInfo() : nullptr;
        if (!view || !hit || !hit->GetEvent().inDrawingArea)
            m_pPointerInput->setVisiblity(false);
    }
}

void CLuDynamicInputTracker::setErrorPrompt(CLuString text)
{
    if (m_nNestingCount >= 1 && m_nInputContextMode != kNone)
        return;
    m_errorPrompt = text;
    if (m_pPointerInput) {
        // A refused answer puts the boxes back as the request began, or the prompt's default into them.
        if (m_pPromptInput && !text.isEmpty()) {
            if (m_bSwitchToPointerInput) {
                m_pPointerInput->setPointerType(m_b3dPoint ? CLuPointerInput::kPoint3d : CLuPointerInput::kPoint);
                m_pPointerInput->initialize();
            } else if (m_bSwitchToPolarInput) {
                m_pPointerInput->setPointerType(CLuPointerInput::kPolar);
                m_pPointerInput->initialize();
            } else {
                m_pPointerInput->setTextForcible(m_pPromptInput->defaultvalue());
            }
        }
        m_pPointerInput->openForEdit(true);
    }
    if (m_pDimensionInput)
        m_pDimensionInput->openForEdit(true);
    if (m_pPromptInput)
        m_pPromptInput->attachErrorPrompt(m_errorPrompt);
}

CLuString CLuDynamicInputTracker::GetText() const
{
    if (!m_pPointerInput)
        return {};
    const int type = m_pPointerInput->pointerType();
    return type == CLuPointerInput::kKeyword || type == CLuPointerInput::kString ? m_pPointerInput->GetText()
                                                                                 : CLuString();
}

bool CLuDynamicInputTracker::getPromptString(CLuString& out) const
{
    if (!m_pPromptInput)
        return false;
    out = m_pPromptInput->getPromptString();
    return true;
}

bool CLuDynamicInputTracker::getPromptLocation(QPoint& out) const
{
    return m_systemVariables.dynPrompt != 0 && m_pPromptInput && m_pPromptInput->getPromptLocation(out);
}
