#include "dyninput/box/LuDynamicInputBox.h"

#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuInputBase.h"
#include "dyninput/box/LuDynamicInputBoxLook.h"
#include "dyninput/completion/LuAutocompleteHandler.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

using namespace LuDynamicInputValues;

namespace {

constexpr int kMinimumWidth = 10;
constexpr int kTextMargin = 10;
constexpr int kHeightMargin = 6;
constexpr int kLockMarkMinimumWidth = 23;
/// Room kept for the angle marker and the degree sign while an angle box shows a bare "0".
constexpr int kZeroAngleMarkerRoom = 16;
constexpr int kZeroAngleDegreeRoom = 6;
constexpr int kPointerAngleExtra = 5;
constexpr int kZeroAnglePadding = 28;
constexpr int kLeastOpacity = 60;

constexpr const char* kLockMarkImage = ":/images/shared/ok.png";

bool isAngleLike(eInputType type, eInputMode mode)
{
    return isAngleBox(type) || type == DimAngleOnly || mode == Stretch;
}

QToolButton* makeButton(QWidget* box)
{
    auto* button = new QToolButton(box);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->hide();
    return button;
}

} // namespace

CLuDynamicInputBox::CLuDynamicInputBox(CLuDocument* document, CLuInputBase* input, CLuQtUnitLineEdit::UnitType unitType,
                                       eInputType inputType, eInputMode mode)
    : CLuQtUnitLineEdit(document ? document->GetViewWidget() : nullptr, unitType), m_inputMode(mode),
      m_inputType(inputType), m_document(document),
      m_input(input ? input->lifetime() : std::weak_ptr<CLuInputBase* const>())
{
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setReadOnly(true);
    setObjectName("CLuDynamicInputBox");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_InputMethodEnabled);

    createIcons();
    // The view draws its own cross-hair, also over the box.
    setCursor(Qt::BlankCursor);
    // A click gives a box no focus: the clicks that it does not take for its own editing are the drawing's.
    if (isFixed(inputType)) {
        m_state = Live;
        setFocusPolicy(Qt::NoFocus);
    } else {
        setFocusPolicy(Qt::TabFocus);
    }

    setAttribute(Qt::WA_MouseTracking);
    if (document)
        setContext(document->GetUserIO());
    if (isTextLike(inputType))
        options().validate = false;
    // A refused text is shown by the state's own look.
    options().tintInvalid = false;
    connect(this, &QLineEdit::textChanged, this, &CLuDynamicInputBox::on_textChanged);
    connect(this, &QLineEdit::editingFinished, this, &CLuDynamicInputBox::onEditingFinished);
    // Any other text, or the user's typing even of the same text, ends a carried value.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != m_carriedShown)
            forgetCarriedValue();
    });
    connect(this, &QLineEdit::textEdited, this, [this] { forgetCarriedValue(); });

    updateIcons();
    updatePreferences();
    m_lookDirty = false;

    if (input && input->suggestsCommands())
        attachAutoCompletion();

    if (inputType == Placeholder)
        setFixedWidth(0);
    else
        setMinimumWidth(kMinimumWidth);
    resizeControl();
    installEventFilter(this);
}

CLuDynamicInputBox::~CLuDynamicInputBox()
{
    if (tracker()) {
        for (QToolButton* button : m_buttons)
            delete button;
        m_buttons.clear();
    }
    detachAutoCompletion();
}

CLuInputBase* CLuDynamicInputBox::input() const
{
    const std::shared_ptr<CLuInputBase* const> alive = m_input.lock();
    return alive ? *alive : nullptr;
}

CLuDynamicInputTracker* CLuDynamicInputBox::tracker() const
{
    const CLuInputBase* owner = input();
    return owner ? owner->tracker() : nullptr;
}

void CLuDynamicInputBox::realignPointerBoxes() const
{
    if (const CLuDynamicInputTracker* owner = tracker())
        owner->alignPointerBoxes();
}

bool CLuDynamicInputBox::requestWaits() const
{
    const CLuInputContext* input = m_document ? m_document->GetInputContext() : nullptr;
    return input && input->GetHitTestInfo()->IsRequestPending();
}

void CLuDynamicInputBox::attachAutoCompletion()
{
    CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance();
    // Commands are suggested where one is typed: while no request waits for its answer.
    if (!handler || !m_document || requestWaits())
        return;
    if (CLuAutocompleteContainer* container = handler->getAutocompleteContainer();
        container && container->servedWidget() != this) {
        container->popWidgetFromAutocomplete(this);
        handler->removeAutocompleteContainer(true);
    }
    if (!handler->createAutocompleteContainer(this))
        return;
    m_autoCompletionAttached = true;
}

void CLuDynamicInputBox::detachAutoCompletion()
{
    if (CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance()) {
        CLuAutocompleteContainer* container = handler->getAutocompleteContainer();
        if (container && container->parent() == this)
            handler->removeAutocompleteContainer(false);
    }
    m_autoCompletionAttached = false;
}

void CLuDynamicInputBox::createIcons()
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(2, 2, 2, 2);

    QToolButton* marker = makeButton(this);
    marker->setText("<");
    layout->addWidget(marker, 0, Qt::AlignLeft);
    layout->addStretch();

    QToolButton* degrees = makeButton(this);
    if (m_document && m_document->GetDatabase()->get(OdVar::AUNITS) == OdUnitsFormatter::kDegrees)
        degrees->setText(QString(QChar(0x00B0)));
    degrees->setFixedWidth(5);
    layout->addWidget(degrees, 0, Qt::AlignRight);

    QToolButton* lock = makeButton(this);
    const QPixmap mark(kLockMarkImage);
    lock->setIcon(QIcon(mark));
    lock->setIconSize(mark.size());
    lock->setStyleSheet("QToolButton { border: none; padding: 0px; }");
    layout->addWidget(lock, 0, Qt::AlignRight);

    m_buttons = {marker, degrees, lock};
}

QToolButton* CLuDynamicInputBox::button(Button which) const
{
    return std::size_t(which) < m_buttons.size() ? m_buttons[which] : nullptr;
}

bool CLuDynamicInputBox::buttonShown(Button which) const
{
    const QToolButton* shown = button(which);
    return shown && !shown->isHidden();
}

void CLuDynamicInputBox::setState(eState state)
{
    changeState(state, Typist::kOwner);
}

void CLuDynamicInputBox::changeState(eState state, Typist typist)
{
    const eState before = m_state;
    if (state == Typed)
        prepareForTyping(typist);
    else if (state != Invalid)
        m_lockedText.reset(); // the entry is over
    keepStateToGoBackTo(state);
    m_state = state;
    if (state == Active || state == LockedActive) {
        setEditable(true);
        selectAll();
    }
    // A new state, and one that takes typing, is drawn anew.
    if (state != before || state == Active || state == Typed || state == LockedActive)
        invalidate();
    updateControl();
}

void CLuDynamicInputBox::prepareForTyping(Typist typist)
{
    keepTextToGoBackTo();
    // The value that Escape brings back and the place of the boxes are those from before the typing began: each key
    // that edits the text keeps the box typed, and one that recorded them again would leave Escape nothing to undo. A
    // refused text put right is the same typing still.
    if (m_state == Typed || m_state == Invalid)
        return;
    keepValueToGoBackTo(typist);
    // The prompt and the pointer boxes stay where typing began.
    CLuDynamicInputTracker* owner = tracker();
    CLuView* view = m_document ? m_document->GetActiveView() : nullptr;
    if (owner && view) {
        const OdGePoint3d point = m_document->GetInputContext()->GetInputPointManager()->GetInputPoint();
        owner->reposition_Prompt_PointerTracker(LuDynamicInputScreen::toWidget(*view, point));
    }
}

void CLuDynamicInputBox::keepTextToGoBackTo()
{
    // The text from before the typing began: Backspace, each key with Shift and an owner that carries the typing on
    // set the box typed again, and one that recorded the text anew would give back the typing itself.
    if (keepsTextOnLock(m_inputType) && !m_lockedText)
        m_lockedText = text();
}

void CLuDynamicInputBox::keepStateToGoBackTo(eState next)
{
    const bool inAnEntry = m_state == Typed || m_state == Invalid;
    if (!inAnEntry && (next == Typed || next == Invalid))
        m_stateBeforeTyping = m_state;
    if (inAnEntry && next == m_state)
        return; // typed on, or refused again: the state to go back to stays
    // A refused text put right is the entry going on: it goes back to the state from before the entry.
    m_previousState = m_state == Invalid && next == Typed ? m_stateBeforeTyping : m_state;
}

void CLuDynamicInputBox::keepValueToGoBackTo(Typist typist)
{
    // What the box shows when the user begins to type is what Escape brings back, even while the tracker keeps the
    // boxes as they were when the focus went to another window or a snap took the cursor: they are these same boxes.
    // Typing that begins after the focus came back is newer than the boxes kept when it left, which the next update
    // would otherwise put back over it. Only the boxes of a transparent command leave the value alone, for those of the
    // request it interrupted; and so does an owner that sets a box typed while boxes are kept for a nested request.
    CLuDynamicInputTracker* owner = tracker();
    if (typist == Typist::kUser && owner && !owner->IsTransparentCommand()) {
        owner->dropStateKeptForTheFocus();
        m_previousValue = getValue();
    } else {
        setPreviousValue(getValue());
    }
}

void CLuDynamicInputBox::setEditable(bool editable)
{
    m_editable = editable;
    if (editable)
        updateControl();
    setReadOnly(!editable);
}

void CLuDynamicInputBox::updateControl()
{
    updateIcons();
    if (m_lookDirty)
        updatePreferences();
}

void CLuDynamicInputBox::resizeLineEditToContents()
{
    updateControl();
    resizeControl();
}

void CLuDynamicInputBox::updateIcons()
{
    if (m_buttons.empty())
        return;

    switch (m_state) {
    case Active:
        if (const CLuDynamicInputTracker* owner = tracker(); !owner || !owner->isMenuVisible())
            setFocus(Qt::OtherFocusReason);
        for (QToolButton* shown : m_buttons)
            shown->hide();
        selectAll();
        break;
    case Locked:
        m_buttons[kLockMark]->show();
        deselect();
        break;
    case LockedActive:
        m_buttons[kLockMark]->show();
        selectAll();
        break;
    default:
        for (QToolButton* shown : m_buttons)
            shown->hide();
        break;
    }
    if (m_state == Invalid)
        return;

    int angleUnits = -1;
    if (m_document && m_document->GetDatabase()) {
        angleUnits = m_document->GetDatabase()->get(OdVar::AUNITS);
        m_degrees = angleUnits == OdUnitsFormatter::kDegrees;
        options().angleUnits.reset();
    }

    if (m_inputType == Angle && m_state != Typed) {
        m_buttons[kAngleMarker]->show();
        if (m_degrees)
            m_buttons[kDegreeSign]->show();
    } else if (m_inputType == DimAngle || m_inputType == StretchAngle) {
        if (m_state != Typed) {
            m_buttons[kAngleMarker]->hide();
            if (m_degrees)
                m_buttons[kDegreeSign]->show();
        }
        // Bearings would not fit a dimension's angle; these boxes show plain degrees.
        if (angleUnits == OdUnitsFormatter::kSurveyors)
            options().angleUnits = OdUnitsFormatter::kDegrees;
    }
}

int CLuDynamicInputBox::leftPadding() const
{
    if (buttonShown(kAngleMarker))
        return m_buttons[kAngleMarker]->sizeHint().width();
    if (isPointerBox() && isAngleBox(m_inputType) && text() == "0" && button(kAngleMarker) &&
        !buttonShown(kAngleMarker) && m_state != Typed)
        return kZeroAnglePadding;
    return 0;
}

void CLuDynamicInputBox::updatePreferences()
{
    CLuDynamicInputTracker* owner = tracker();
    if (!owner)
        return;

    const CLuDynPreferences& preferences = owner->preferences();
    QColor viewBackground;
    if (m_inputType == Placeholder)
        owner->getBackgroundColor(viewBackground);

    int opacity = 100;
    if (ACTIVE_DOCUMENT() && odGetVar(OdVar::DYNMODE) > 0)
        opacity = std::max(kLeastOpacity, int(owner->getControlTransparency() * 100));

    LuDynamicInputBoxLook look = LuDynamicInputBoxLook::of(m_state, m_inputType, preferences, viewBackground, opacity);
    look.leftPadding = leftPadding();

    QFont font(preferences.fontFamily);
    if (preferences.fontSize > 0)
        font.setPointSize(preferences.fontSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    setFont(font);

    if (const QString sheet = look.styleSheet(); sheet != styleSheet())
        setStyleSheet(sheet);

    if (isAngleBox(m_inputType)) {
        const QString color = look.markerColorName(m_state);
        const bool zeroPadding = look.leftPadding == kZeroAnglePadding && !buttonShown(kAngleMarker);
        const auto restyle = [&](Button which, const QString& sheet) {
            QToolButton* marked = button(which);
            if (marked && (!marked->isHidden() || zeroPadding) && marked->styleSheet() != sheet)
                marked->setStyleSheet(sheet);
        };
        restyle(kAngleMarker,
                QString("QToolButton { border: none; text-align: center; padding: 0px; color: %1}").arg(color));
        restyle(kDegreeSign,
                QString("QToolButton { border: 0px; padding-bottom: 2px; padding-left: 0px; color: %1}").arg(color));
    }
    m_lookDirty = false;
}

QPixmap CLuDynamicInputBox::pixmap()
{
    if (isHidden())
        return {};
    setProperty("paintForGrab", true);
    const bool wasReadOnly = isReadOnly();
    setReadOnly(true);
    const QPixmap picture = grab();
    setReadOnly(wasReadOnly);
    setProperty("paintForGrab", false);
    return picture;
}

void CLuDynamicInputBox::setCarriedValue(double value)
{
    clear();
    if (!setValue(value, true))
        return;
    m_carriedShown = text();
    m_carriedExact = exactText(value);
    if (m_carriedExact.isEmpty())
        forgetCarriedValue();
}

QString CLuDynamicInputBox::answerText() const
{
    return m_carriedShown.isEmpty() ? text() : m_carriedExact;
}

void CLuDynamicInputBox::forgetCarriedValue()
{
    m_carriedShown.clear();
    m_carriedExact.clear();
}

void CLuDynamicInputBox::setTextString(const QString& shown)
{
    const bool angleLike = isAngleLike(m_inputType, m_inputMode);
    if (!m_greaterThanPi && !m_lessThanPi && !angleLike &&
        (m_state == Locked || m_state == LockedActive || m_state == Invalid)) {
        // The cursor does not overwrite what the user locked or has to correct.
        resizeControl();
        return;
    }

    switch (m_inputType) {
    case RelativeMark:
    case AbsoluteMark:
    case WorldMark:
        setText(markText(m_inputType));
        updateControl();
        resizeControl();
        return;
    case String:
    case Keyword:
    case Integer:
    case Selection: {
        const bool before = std::exchange(m_textSetByProgram, true);
        setText(shown);
        m_textSetByProgram = before;
        break;
    }
    case Placeholder:
        return;
    default: {
        const CLuUnitsFormatter* units = formatter();
        double value = 0;
        if (!units || units->ParseDistance(value, shown) != LuResult::kNormal)
            return;
        if (m_inputType == Angle && units->database()->get(OdVar::ANGDIR)) {
            const CLuDynamicInputTracker* owner = tracker();
            const bool hasBase =
                m_document && m_document->GetInputContext()->GetInputPointManager()->GetBasePoint() != nullptr;
            if (hasBase || !owner || owner->defaultvalue().isEmpty())
                value = value < OdGe::toRadians(1) - 1e-10 ? 0.0 : kTwoPi - value;
        }
        setValue(value, true);
        break;
    }
    }

    if (angleLike)
        m_lookDirty = true;
    updateControl();
    if (m_inputType == String || m_inputType == Keyword || angleLike)
        resizeControl();
}

void CLuDynamicInputBox::setDynamicText(const QString& suggestion)
{
    if (m_inputType == Keyword)
        m_dynamicText = suggestion;
}

QString CLuDynamicInputBox::getDynamicText() const
{
    return m_inputType == Keyword && !m_dynamicText.isEmpty() ? m_dynamicText : text();
}

void CLuDynamicInputBox::setPreviousValue(double value)
{
    if (const CLuDynamicInputTracker* owner = tracker(); owner && !owner->isStateSaved())
        m_previousValue = value;
}

int CLuDynamicInputBox::widthFor(const QString& shown, bool lockRules) const
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.boundingRect(shown).width();
    int width = textWidth + kTextMargin;
    if (isPointerBox() && isAngleBox(m_inputType)) {
        if (shown == "0") {
            if (button(kAngleMarker) && !buttonShown(kAngleMarker))
                width = textWidth + kZeroAngleMarkerRoom;
            if (button(kDegreeSign) && !buttonShown(kDegreeSign))
                width += kZeroAngleDegreeRoom;
        }
        width += kPointerAngleExtra;
    }
    if (buttonShown(kAngleMarker))
        width += m_buttons[kAngleMarker]->width();
    if (buttonShown(kDegreeSign))
        width += m_buttons[kDegreeSign]->width();
    if (lockRules && (buttonShown(kLockMark) || m_state == Locked)) {
        QToolButton* lock = m_buttons[kLockMark];
        if (lock->width() < kLockMarkMinimumWidth)
            lock->setFixedWidth(kLockMarkMinimumWidth);
        width += lock->width() + kTextMargin;
    }
    return width;
}

void CLuDynamicInputBox::resizeControl()
{
    const int height = QFontMetrics(font()).height() + kHeightMargin;
    resize(m_inputType == Placeholder ? 0 : widthFor(text(), true), height);
    if (isPointerBox() && m_state == Typed)
        realignPointerBoxes();
}

void CLuDynamicInputBox::calcInputBoxPosition(const OdGePoint3d& point, QPoint& position, QRect& rectangle)
{
    const CLuView* view = m_document ? m_document->GetActiveView() : nullptr;
    if (!view)
        return;
    const QPoint centre = LuDynamicInputScreen::toWidget(*view, point);
    position = QPoint(centre.x() - width() / 2, centre.y() - height() / 2);
    rectangle = QRect(position, size());
}

void CLuDynamicInputBox::alignInputBoxes()
{
    if (isPointerBox())
        realignPointerBoxes();
}

void CLuDynamicInputBox::updateView()
{
    QTimer::singleShot(1, this, &CLuDynamicInputBox::slot_refereshInput);
}

void CLuDynamicInputBox::slot_refereshInput()
{
    if (CLuDynamicInputTracker* owner = tracker())
        owner->updateTracker(nullptr);
}

void CLuDynamicInputBox::setControlValidation(bool validate)
{
    options().validate = validate && !isTextLike(m_inputType);
}

void CLuDynamicInputBox::setVisible(bool visible)
{
    CLuQtUnitLineEdit::setVisible(visible);
}

void CLuDynamicInputBox::paintEvent(QPaintEvent* event)
{
    CLuQtUnitLineEdit::paintEvent(event);
}
