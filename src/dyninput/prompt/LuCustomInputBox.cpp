/*
 * Shows the prompt in a read-only text box that fits itself to its text and marks with a small
 * button that the current request offers keywords. createKeywordMap is the centre: it reads the
 * active document's request afresh, and its result decides whether the button shows, how wide the
 * box becomes and which answer a chosen menu entry sends. Preferences and state come from the
 * tracker, which is reached through the owning input and may be missing, so methods that need it
 * check first. Mouse events over the box are handed to the drawing's view.
 */
#include "dyninput/prompt/LuCustomInputBox.h"

#include "dyninput/LuDynamicInputMouse.h"
#include "dyninput/LuDynamicInputSettingsCache.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/LuInputBase.h"
#include "dyninput/prompt/LuCustomMenu.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "kernel/core/LuColor.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/variables/OdVar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTextDocument>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int kButtonSize = 14;
constexpr int kIconSize = 16;
constexpr int kIconShownSize = 12;
constexpr int kLayoutMargin = 2;
/// Room for the keyword button; without one the box sits a pixel inside its text.
constexpr int kButtonAllowance = 18;
constexpr int kNoButtonAllowance = -1;
constexpr int kMenuClearance = 12;
/// However transparent the user wants the boxes, the prompt stays this opaque, in percent.
constexpr int kLeastOpacity = 60;
constexpr char kKeywordIcon[] = ":/images/dyninput/keyword-menu.png";
// QString::arg fills the lowest numbered marker that is left, so the chain of calls in
// updatePreferences has to follow this numbering. The second percent sign in %5% is literal and
// makes the opacity a percentage.
constexpr char kStyle[] = "QTextEdit { color: %1; background-color: rgba(%2,%3,%4,%5%); border: 1px solid %6; "
                          "padding-bottom: 1px; padding-left: %7px; padding-right: %8px; }";
constexpr char kButtonStyle[] = "QToolButton { padding-top: 5px; }";

bool processes(const CLuDynamicInputTracker* tracker)
{
    return tracker && tracker->IsTrackerNeedToProcessed();
}

} // namespace

// Gives the opacity in percent. With DYNMODE above 0, a setting of 0.75 gives 75, while 0.35 is
// raised to 60. With DYNMODE at 0 or below, or without an active document, the box is fully
// opaque. The cast to a signed 16-bit value lets a negative DYNMODE count as off.
int CLuCustomInputBox::promptOpacity(double controlTransparency)
{
    const bool translucent = ACTIVE_DOCUMENT() && static_cast<std::int16_t>(odGetVar(OdVar::DYNMODE)) > 0;
    return translucent ? std::max(static_cast<int>(controlTransparency * 100), kLeastOpacity) : 100;
}

CLuCustomInputBox::CLuCustomInputBox(CLuDocument* document, CLuInputBase* input, LuDynamicInputValues::eInputType type,
                                     LuDynamicInputValues::eInputMode mode)
    : QTextEdit(document ? document->GetViewWidget() : nullptr), m_inputMode(mode), m_inputType(type),
      m_document(document), m_input(input)
{
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setAttribute(Qt::WA_InputMethodEnabled);
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::NoWrap);
    viewport()->setCursor(Qt::ArrowCursor);
    setCursor(Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // Has to come before updateIcon, which uses m_arrowButton without testing it.
    createIcons();
    // A prompt only shows text, so it must not draw the keyboard focus to itself.
    if (m_inputMode == LuDynamicInputValues::Prompt)
        setFocusPolicy(Qt::NoFocus);
    updatePreferences();
    if (processes(tracker()))
        updateIcon();
    m_menu = new CLuCustomMenu(this, this);
    // The text lies over the box and takes the mouse and the wheel.
    installEventFilter(this);
    viewport()->installEventFilter(this);
}

CLuDynamicInputTracker* CLuCustomInputBox::tracker() const
{
    return m_input ? m_input->tracker() : nullptr;
}

CLuCustomInputBox::~CLuCustomInputBox()
{
    // The button is also a child of this widget. Deleting it here takes it out of the parent's
    // list of children, so Qt does not delete it a second time.
    delete m_arrowButton;
}

void CLuCustomInputBox::createIcons()
{
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(kLayoutMargin, kLayoutMargin, kLayoutMargin, kLayoutMargin);
    m_arrowButton = new QToolButton(this);
    m_arrowButton->setCursor(Qt::ArrowCursor);
    m_arrowButton->setFocusPolicy(Qt::NoFocus);
    m_arrowButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_arrowButton->setFixedSize(kButtonSize, kButtonSize);
    layout->addWidget(m_arrowButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    // It only tells that keywords exist: the menu opens from the keyboard or the command line.
    m_arrowButton->hide();
    m_arrowButton->setEnabled(false);
}

void CLuCustomInputBox::updatePreferences()
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return;
    const CLuDynPreferences& preferences = tracker->preferences();
    const QColor background = LuColor::unpack(preferences.backgroundColor);
    QColor text = LuColor::unpack(preferences.textColor);
    // Text in the background's colour could not be read, so it takes the inverse: on (33, 40, 48)
    // it becomes (222, 215, 207).
    if (text == background)
        text = QColor(255 - background.red(), 255 - background.green(), 255 - background.blue());

    QFont font(preferences.fontFamily, preferences.fontSize, QFont::Normal, false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    setFont(font);

    setStyleSheet(QString(kStyle)
                      .arg(text.name())
                      .arg(background.red())
                      .arg(background.green())
                      .arg(background.blue())
                      .arg(promptOpacity(tracker->getControlTransparency()))
                      .arg(LuColor::unpack(preferences.borderColor).name())
                      .arg(0)
                      .arg(0));
    if (m_arrowButton && m_arrowButton->isVisible())
        m_arrowButton->setStyleSheet(kButtonStyle);
}

void CLuCustomInputBox::updateIcon()
{
    const QIcon icon(QIcon(kKeywordIcon).pixmap(kIconSize));
    m_arrowButton->setIcon(icon);
    m_arrowButton->setIconSize({kIconShownSize, kIconShownSize});
    // The map is rebuilt before the button is shown or hidden, so the button follows the current
    // request and not the one before it.
    createKeywordMap();
    m_arrowButton->setVisible(!m_keywordMap.empty());
}

void CLuCustomInputBox::updateControl()
{
    if (processes(tracker()))
        updateIcon();
}

// Fills the map with pairs of shown text and answer, in prompt order. Without a tracker the old
// map stays; without an active document or its user IO it ends up empty.
void CLuCustomInputBox::createKeywordMap()
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return;
    m_keywordMap.clear();
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || !document->GetUserIO())
        return;

    std::vector<CLuString> entries;
    CLuDynamicInputUtils::parseKeywords(CLuPromptInput::requestPrompt(document->GetUserIO()), entries, true);
    const QString defaultValue = tracker->defaultvalue();
    bool defaultIsKeyword = false;
    for (const CLuString& entry : entries) {
        // An entry has to give exactly two non-empty parts, the text to show and the answer:
        // "Undo,U" shows Undo and answers U, while a lone "Undo" is skipped.
        const QStringList parts = entry.split(',', Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        const QString shown = parts[0].trimmed();
        defaultIsKeyword |= shown.compare(defaultValue, Qt::CaseInsensitive) == 0;
        m_keywordMap.emplace_back(shown, parts[1]);
    }
    // The default gets an entry of its own only beside other keywords, and only if it is not one
    // of them already, compared without regard to case.
    if (defaultValue.isEmpty() || m_keywordMap.empty() || defaultIsKeyword || defaultValue == "*")
        return;
    // A keyword request may show a default that names no keyword, as the save shows the last file's format "R32 DXF"
    // for its keyword "DXF": typed, that text is no answer, so the default answers as Enter on the command line does.
    const CLuRequest* request = document->GetUserIO()->GetRequest();
    const bool keywordRequest = request && request->kind == CLuRequest::Kind::Keyword;
    // The default goes to the front of the list. Its empty answer for a keyword request is what
    // sendKeywordAnswer recognises.
    m_keywordMap.emplace(m_keywordMap.begin(), defaultValue, keywordRequest ? QString() : defaultValue);
}

// An empty answer stands for accepting the default and goes out through RunCommandTyped; other
// answers are sent as text.
void CLuCustomInputBox::sendKeywordAnswer(const QString& answer)
{
    if (answer.isEmpty())
        GetLuSystemServices()->RunCommandTyped(nullptr, OdResBuf::kRtString, L"", OdResBuf::kRtNone);
    else
        GetLuSystemServices()->SendAnswer(answer);
}

CLuCustomInputBox::KeywordMap CLuCustomInputBox::getKeywordMap()
{
    createKeywordMap();
    return m_keywordMap;
}

QPixmap CLuCustomInputBox::pixmap()
{
    if (!isVisible())
        return {};
    // The property is set only while grab paints, which happens before grab returns, so painting
    // code can tell a grab from ordinary drawing.
    setProperty("paintForGrab", true);
    QPixmap picture = grab(rect());
    setProperty("paintForGrab", false);
    return picture;
}

void CLuCustomInputBox::appendTextString(const QString& text)
{
    append(text);
    if (processes(tracker()))
        updateIcon();
    resizeControl();
}

void CLuCustomInputBox::resizeControl()
{
    // The icon update also rebuilds m_keywordMap, on which the allowance below depends, so it has
    // to come before the measuring.
    if (processes(tracker()))
        updateIcon();
    QTextDocument* text = QTextEdit::document();
    text->adjustSize();
    const double allowance = m_keywordMap.empty() ? kNoButtonAllowance : kButtonAllowance;
    // The fraction is cut off after the allowance is added: text 100.6 wide gives 118 with
    // keywords and 99 without.
    resize(static_cast<int>(std::trunc(text->size().width() + allowance)),
           static_cast<int>(std::trunc(text->size().height())));
    updateGeometry();
}

bool CLuCustomInputBox::isMenuVisible() const
{
    return m_menu && m_menu->isMenuVisible();
}

// Raises the menu's top left corner by the height of this box plus the clearance: with the menu at
// y 200 and a box 20 high, the result is y 168.
QPoint CLuCustomInputBox::getMenuPos() const
{
    QPoint corner = m_menu->frameGeometry().topLeft();
    corner.ry() -= height() + kMenuClearance;
    return corner;
}

void CLuCustomInputBox::showMenu()
{
    // The button is visible only if there are keywords and the box itself is on screen, so this
    // one test covers both.
    if (m_arrowButton->isVisible())
        m_menu->showMenu();
}

void CLuCustomInputBox::hideMenu()
{
    m_menu->hideMenu();
}

void CLuCustomInputBox::updateMenu(const CLuString& defaultKeyword)
{
    m_menu->updateMenu(defaultKeyword);
}

QString CLuCustomInputBox::getFontFamily() const
{
    CLuDynamicInputTracker* tracker = this->tracker();
    return tracker ? tracker->preferences().fontFamily : QString();
}

int CLuCustomInputBox::getFontSize() const
{
    CLuDynamicInputTracker* tracker = this->tracker();
    return tracker ? tracker->preferences().fontSize : 0;
}

void CLuCustomInputBox::slot_acceptKeyword(QAction* action)
{
    if (!action)
        return;
    // The request may have changed since the menu was filled. The chosen text is looked up in a
    // fresh map, and if it is no longer there nothing is sent.
    createKeywordMap();
    const auto chosen = std::ranges::find_if(m_keywordMap, [&](const auto& keyword) {
        return keyword.first.compare(action->text(), Qt::CaseInsensitive) == 0;
    });
    if (chosen == m_keywordMap.end())
        return;
    CLuString answer = chosen->second;
    // Spaces at the end are dropped and a line break completes the answer, so "U " is sent as "U"
    // and a newline. An empty answer must stay empty, or sendKeywordAnswer would take it for text.
    sendKeywordAnswer(answer.isEmpty() ? answer : answer.trimRight() + "\n");
}

bool CLuCustomInputBox::eventFilter(QObject* object, QEvent* event)
{
    // The wheel is stopped here, so it cannot scroll the prompt's text; unlike the mouse events
    // below, it is not passed on to the view.
    if (event->type() == QEvent::Wheel)
        return true;
    // The prompt is only read: every click and move over it is the drawing's.
    if (LuDynamicInputMouse::isMouseEvent(*event)) {
        LuDynamicInputMouse::passToView(*static_cast<QMouseEvent*>(event),
                                        m_document ? m_document->GetViewWidget() : nullptr);
        return true;
    }
    return QTextEdit::eventFilter(object, event);
}

void CLuCustomInputBox::showEvent(QShowEvent* event)
{
    if (static_cast<std::int16_t>(odGetVar(OdVar::DYNMODE)) >= 1)
        QTextEdit::showEvent(event);
}
