/*
 * Turns the prompt of the waiting request into the text of the prompt box, and decides when and
 * where that box is shown. Initialising parses the prompt at once and marks it for regeneration;
 * the next update that may show it makes the box if there is none, parses again and has the
 * tracker place it. The prompt, error text and tool-tip are kept apart, and each refill of the
 * boxes is built from all three. One visibility check serves both updating and painting. The
 * keyword menu is reached through the boxes, which this object owns and deletes.
 */
#include "dyninput/prompt/LuPromptInput.h"

#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/prompt/LuCustomInputBox.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using namespace LuDynamicInputValues;

/// Where a prompt box stands from the cursor.
constexpr QPoint kPromptOffset{30, 10};
/// Between neighbouring boxes of a row.
constexpr int kBoxSpacing = 40;
constexpr int kGapAfterPrompt = 10;
constexpr int kRightMargin = 10;
constexpr int kRiseAtBottom = 45;
/// A box up to this height rises by the fixed amount alone.
constexpr int kPlainBoxHeight = 24;
// The bit of DynSettings without which DrawInputBox paints nothing.
constexpr int kPictureMode = 0x1;
constexpr char kLineEnds[] = " \n";

QString userIOText(const char* text)
{
    // Looking the words up in the context of the user I/O lets the searches match translated
    // prompts; a word without a translation stands as it is.
    return QCoreApplication::translate("CLuUserIOImpl", text);
}

/// The kernel prompts for a point of an object snap ("of", "to"), which never replace the prompt shown.
bool isIgnoredPrompt(const CLuString& text)
{
    // The whole prompt has to match: "\nto " is ignored, but "\nto point" is not.
    return text.compare("\n" + userIOText("of "), Qt::CaseInsensitive) == 0 ||
           text.compare("\n" + userIOText("to "), Qt::CaseInsensitive) == 0;
}

/// What stands between the first "<b>" and the "</b>" after it, from the default-value line on.
CLuString boldValueFrom(const CLuString& text)
{
    QString value = text;
    const int bold = static_cast<int>(value.indexOf("<b>"));
    // The tag is three characters long, so the value begins right behind it. Without an opening
    // tag the value begins at the start of the text, and without a closing one it runs to the end.
    if (bold >= 0)
        value = value.mid(bold + 3);
    const int boldEnd = static_cast<int>(value.indexOf("</b>"));
    return boldEnd >= 0 ? value.left(boldEnd) : value;
}

void trimLineEnds(CLuString& text)
{
    text.trimLeft(kLineEnds);
    text.trimRight(kLineEnds);
}

} // namespace

// Empty without a user I/O or a waiting request.
CLuString CLuPromptInput::requestPrompt(const CLuUserIO* io)
{
    const CLuRequest* request = io ? io->GetRequest() : nullptr;
    if (!request)
        return {};
    QString text = request->prompt;
    // The angle brackets become entities, the form in which parsePrompt looks for a default value.
    return text.replace('<', "&lt;").replace('>', "&gt;");
}

CLuPromptInput::CLuPromptInput() = default;

CLuPromptInput::CLuPromptInput(CLuDynamicInputTracker* tracker) : CLuInputBase(tracker) {}

CLuPromptInput::~CLuPromptInput()
{
    deleteInputBoxes();
}

bool CLuPromptInput::validateInputBoxKey(QEvent*, int)
{
    return false;
}

int CLuPromptInput::accept()
{
    // The prompt has no entry of its own to check, so it always reports itself answered.
    return kAnswered;
}

void CLuPromptInput::updateInputForKeyword()
{
    updateInputVisibility();
}

bool CLuPromptInput::isLockedStrictly()
{
    return false;
}

// Only the document is noted here; UpdateInputBox makes the box once the prompt may be seen. While
// boxes exist the document stays, as they were made for it.
void CLuPromptInput::CreateInputBox(CLuDocument* document)
{
    if (m_inputBoxes.empty())
        m_pDocument = document;
}

void CLuPromptInput::deleteInputBoxes()
{
    while (!m_inputBoxes.empty()) {
        delete m_inputBoxes.back();
        m_inputBoxes.pop_back();
    }
}

void CLuPromptInput::initialize(CLuUserIO* io)
{
    GeneratePrompt(io);
    // The box may not exist yet, so the next update that may show the prompt has to parse it
    // again, fill the box and place it.
    m_bRegenerate = true;
}

void CLuPromptInput::GeneratePrompt(CLuUserIO* io)
{
    const CLuString prompt = requestPrompt(io);
    // An ignored prompt leaves the prompt, its default and the boxes as they were.
    if (isIgnoredPrompt(prompt))
        return;
    m_prompt = prompt;
    // The member is passed by reference to itself, so the parsing cuts it down in place.
    parsePrompt(m_prompt);
    for (CLuCustomInputBox* box : m_inputBoxes)
        box->updatePreferences();
}

void CLuPromptInput::parsePrompt(CLuString& text)
{
    if (isIgnoredPrompt(text))
        return;

    // These positions refer to the uncut text, and each is -1 when its mark is absent. They are
    // used up before the text is shortened below.
    const auto lineBreak = text.indexOf("<br>");
    const auto defaultLabel = text.indexOf(userIOText("Default:"));
    const auto opening = text.indexOf(userIOText("&lt;"));
    const auto closing = text.indexOf(userIOText("&gt;"));
    if (defaultLabel < 0) {
        // "Specify radius &lt;5&gt;": the default stands between the brackets.
        const auto start = opening + 4;
        // In that example the opening entity is at 15, so start is 19; the closing one is at 20,
        // and one character, "5", is taken. Missing or empty brackets clear the default.
        m_defaultValue = opening >= 0 && closing >= 0 && closing > start ? text.mid(start, closing - start) : QString();
    } else if (lineBreak >= 0 && defaultLabel < lineBreak) {
        // "Default: <b>5</b><br>Specify radius": the default line comes first.
        m_defaultValue = boldValueFrom(text.mid(defaultLabel));
    }

    // Only the last line is the question.
    for (auto at = text.indexOf("<br>"); at >= 0; at = text.indexOf("<br>"))
        text = text.mid(at + 4);
    // Tags and entities are removed only now, since finding the default relied on them.
    text.replace("<b>", "");
    text.replace("</b>", "");
    text.replace("&lt;", "<");
    text.replace("&gt;", ">");
    text.replace("&3;", "");
    text.replace("&raquo;", "");
    text.replace("&nbsp;", " ");
    trimLineEnds(text);
    if (const auto font = text.indexOf("<font"); font >= 0)
        text.truncate(font);

    CLuDynamicInputTracker* tracker = this->tracker();
    // The circle command keeps its own copy for getPromptString. An empty prompt, or that of a
    // transparent command run inside it, does not overwrite the copy.
    if (tracker && tracker->IsInsideCircleCommand() && !text.isEmpty() && !tracker->IsTransparentCommand())
        m_circlePrompt = text;

    m_prompt = text;
    if (m_prompt.isEmpty())
        hideBoxes();
    // This runs for an empty prompt too, so that the hidden boxes do not keep the old text.
    fillText();
}

QString CLuPromptInput::promptLine() const
{
    // The options are cut off, as the keyword menu offers them: "Specify point or [Undo/Close]"
    // has its bracket at 17 and leaves "Specify point or ".
    if (const auto bracket = m_prompt.indexOf('['); bracket >= 0)
        return m_prompt.left(bracket);
    QStringList shown;
    if (!m_inputBoxes.empty()) {
        for (const auto& keyword : m_inputBoxes.front()->getKeywordMap())
            shown.push_back(keyword.first);
    }
    const QString keywords = shown.join('/');
    // Without brackets, the keywords joined as "Undo/Close" are looked for instead. An empty
    // search text would be found at 0 and cut away the whole prompt, hence the -1.
    const auto at = keywords.isEmpty() ? -1 : m_prompt.indexOf(keywords);
    return at >= 0 ? m_prompt.left(at) : QString(m_prompt);
}

// Rebuilds each box from nothing: the error in bold italics, then the prompt, then the tool-tip,
// each in its own paragraph. Whatever changes one of the three has to call this for the change to
// be seen.
void CLuPromptInput::fillText()
{
    for (CLuCustomInputBox* box : m_inputBoxes) {
        box->clear();
        QTextCursor cursor(box->QTextEdit::document());
        const QTextCharFormat plain = cursor.charFormat();
        if (!m_errorPrompt.isEmpty()) {
            m_errorPrompt.trimLeft("\n");
            m_errorPrompt.trimRight("\n");
            QTextCharFormat emphasis = plain;
            emphasis.setFontItalic(true);
            emphasis.setFontWeight(QFont::Bold);
            cursor.insertText(m_errorPrompt, emphasis);
            cursor.insertBlock();
        }
        // The new paragraph would otherwise go on in the bold italics of the error.
        cursor.setCharFormat(plain);
        if (!m_prompt.isEmpty())
            cursor.insertText(promptLine() + ' ', plain);
        if (!m_tooltip.isEmpty()) {
            cursor.insertBlock();
            cursor.insertText(m_tooltip, plain);
        }
        // AlignInputBoxes reckons with the boxes' width and height, so they have to fit the new
        // text.
        box->resizeControl();
    }
}

// Attaching the same text again does not double it, while another text is added on a new line. The
// comparison is with the whole tool-tip: "A", "B", "A" gives three lines.
void CLuPromptInput::attachTooltip(const CLuString& text)
{
    if (!m_tooltip.isEmpty()) {
        if (m_tooltip == text)
            m_tooltip.clear();
        else
            m_tooltip += '\n';
    }
    m_tooltip += text;
    fillText();
}

void CLuPromptInput::attachErrorPrompt(const CLuString& text)
{
    // A new error replaces the old one, unlike a tool-tip, and an empty text removes it. It
    // survives updates, and each refill shows it again.
    m_errorPrompt = text;
    // What follows the mark is the kernel's own continuation of the message.
    if (const auto mark = m_errorPrompt.indexOf("&raquo;"); mark >= 0)
        m_errorPrompt.truncate(mark);
    m_errorPrompt.replace("&laquo;", "");
    m_errorPrompt.replace("&raquo;", "");
    m_errorPrompt.replace("&nbsp;", " ");
    m_errorPrompt.replace("&lt;", "<");
    m_errorPrompt.replace("&gt;", ">");
    trimLineEnds(m_errorPrompt);
    fillText();
}

// Both the widget and its draw flag are cleared, because AlignInputBoxes still places a box that
// has either.
void CLuPromptInput::hideBoxes()
{
    for (CLuCustomInputBox* box : m_inputBoxes) {
        box->setVisible(false);
        box->setControlToDraw(false);
    }
}

void CLuPromptInput::showBoxes(bool show)
{
    for (CLuCustomInputBox* box : m_inputBoxes) {
        box->setVisible(show);
        box->setControlToDraw(show);
    }
}

void CLuPromptInput::UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    // Leaving before anything is made or parsed keeps the regeneration mark, so a prompt hidden
    // now is generated by the first update that may show it.
    if (!checkInputVisibility(context, hit)) {
        hideBoxes();
        return;
    }
    if (m_inputBoxes.empty() && m_pDocument) {
        auto* box = new CLuCustomInputBox(m_pDocument, this, PromptText, Prompt);
        m_inputBoxes.push_back(box);
        box->updateMenu(m_defaultKeyword);
    }
    // This holds for an empty list too, so without a document the method ends here and the code
    // below has at least one box.
    if (std::ranges::none_of(m_inputBoxes, [](const auto* box) { return box->inputType() == PromptText; }))
        return;

    CLuDynamicInputTracker* tracker = this->tracker();
    if (m_bRegenerate) {
        GeneratePrompt(m_pDocument->GetUserIO());
        // GeneratePrompt returns early for an ignored prompt, so a box made just now gets the
        // prompt kept from before through this call.
        fillText();
        if (!m_prompt.isEmpty()) {
            for (CLuCustomInputBox* box : m_inputBoxes)
                box->setControlToDraw(true);
            // A call without a tracker context takes the cursor from the document's own input
            // context.
            const CLuInputPointManager* points =
                context ? context->GetInputPointManager() : m_pDocument->GetInputContext()->GetInputPointManager();
            const CLuView* view = m_pDocument->GetActiveView();
            // Without a view the next update places the prompt.
            if (!view)
                return;
            const QPoint position = LuDynamicInputScreen::toWidget(*view, points->GetCursorPoint());
            if (tracker)
                tracker->reposition_Prompt_PointerTracker(position);
        }
        m_bRegenerate = false;
    }
    if (m_prompt.isEmpty()) {
        hideBoxes();
        return;
    }
    // A tool-tip lasts until the next update.
    if (!m_tooltip.isEmpty()) {
        m_tooltip.clear();
        fillText();
    }
    showBoxes(tracker ? tracker->checkInputVisibility() : true);
}

void CLuPromptInput::DrawInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    QPainter* painter = context ? context->GetPainter() : nullptr;
    if (!tracker || !painter || !checkInputVisibility(context, hit) || !(DynSettings::get() & kPictureMode))
        return;
    const double opacity = painter->opacity();
    // The painter belongs to the context, so its opacity is put back after the loop for whatever
    // is painted next.
    painter->setOpacity(tracker->getControlTransparency());
    for (CLuCustomInputBox* box : m_inputBoxes) {
        const QPixmap picture = box->pixmap();
        // A box that is not shown gives a null picture and is passed over.
        if (picture.isNull())
            continue;
        const QRect frame = box->frameGeometry();
        // The black image lies under the picture at the same opacity and dims the drawing behind
        // the prompt.
        QImage backing(frame.size(), QImage::Format_ARGB32);
        backing.fill(Qt::black);
        painter->drawImage(frame.topLeft(), backing);
        painter->drawPixmap(frame.topLeft(), picture);
    }
    painter->setOpacity(opacity);
}

bool CLuPromptInput::checkInputVisibility(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return false;
    const CLuInputPointManager* points = context       ? context->GetInputPointManager()
                                         : m_pDocument ? m_pDocument->GetInputContext()->GetInputPointManager()
                                                       : nullptr;
    const CLuDynSystemVariables& variables = tracker->systemVariables();
    // Mode 2 shows the prompt only once there is a base point; a mode below 1, or a prompt
    // variable of 0, hides it in any case.
    if (!points || variables.dynMode < 1 || (variables.dynMode == 2 && !points->GetBasePoint()) ||
        variables.dynPrompt == 0)
        return false;
    if (!hit || !hit->IsRequestPending())
        return false;
    if (tracker->hideTrackerWithInCommand())
        return false;
    // Off the drawing area the prompt goes, unless a button is held, as while a grip is dragged out of it, or the
    // cursor has gone onto the prompt's own keyword menu.
    if (hit->IsDynamicInputSuppressed() && !tracker->isMouseButtonHeld() && !isMenuVisible())
        return false;
    // Without a document of its own the prompt asks the active one; with neither, blocked input is
    // not considered.
    const CLuDocument* document = m_pDocument ? m_pDocument : ACTIVE_DOCUMENT();
    if (document && document->GetCommandState()->IsInputBlocked())
        return false;
    // A tool-tip stands in for the prompt, save while the pointer boxes change their layout.
    if (tracker->hasToolTipInfo())
        return tracker->GetSwitchToPointerInput() || tracker->GetSwitchToPolarInput();
    return true;
}

// This can only hide the boxes; showing them is left to UpdateInputBox. Without a document there
// is no hit information, which also hides them.
void CLuPromptInput::updateInputVisibility()
{
    const CLuHitTestInfo* hit = m_pDocument ? m_pDocument->GetInputContext()->GetHitTestInfo() : nullptr;
    if (!checkInputVisibility(nullptr, hit))
        hideBoxes();
}

void CLuPromptInput::setVisiblity(bool show)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    // The condition is "show and tracker": a request to hide always hides, and a request to show
    // is subject to the tracker's check if there is one.
    showBoxes(show && tracker ? tracker->checkInputVisibility() : show);
}

QRect CLuPromptInput::drawingArea() const
{
    const QWidget* widget = m_pDocument->GetViewWidget();
    return widget ? LuDynamicInputScreen::shownPart(m_pDocument->GetActiveView(), *widget) : QRect();
}

// Moves the boxes to their places and returns the point from which the row goes on. extraWidth is
// the room to keep free behind the prompt. With the prompt switched off or no document, the
// position comes back unchanged.
QPoint CLuPromptInput::AlignInputBoxes(QPoint position, int extraWidth)
{
    if (static_cast<std::int16_t>(odGetVar(OdVar::DYNPROMPT)) == 0 || !m_pDocument)
        return position;
    const QWidget* viewWidget = m_pDocument->GetViewWidget();
    // The point (0, 0) counts as not given and is replaced by the cursor's.
    if (position.isNull() && viewWidget)
        position = viewWidget->mapFromGlobal(QCursor::pos());

    const bool requestPending = m_pDocument->GetInputContext()->GetHitTestInfo()->IsRequestPending();
    if (requestPending) {
        int end = position.x();
        for (std::size_t index = 0; index < m_inputBoxes.size(); ++index)
            end += m_inputBoxes[index]->width() + (index > 0 ? kBoxSpacing : 0);
        const int height = m_inputBoxes.empty() ? 0 : m_inputBoxes.back()->height();
        const QPoint farCorner(end + extraWidth, position.y() + height);
        // With the right edge at 1000, x at 900, a box 200 wide and 50 extra, the far corner is at
        // 1150, and x becomes 1000 - 200 - 10 - 50 = 740. An x already at or past the edge is not
        // moved.
        const QRect area = drawingArea();
        // Near the right edge the prompt and the pointer boxes end short of it.
        if (area.right() <= farCorner.x() && area.right() > position.x())
            position.rx() = area.right() - (end - position.x()) - kRightMargin - extraWidth;
        // A box 60 high rises by 60 - 24 + 45 = 81 pixels, one 20 high by 45.
        if (area.bottom() <= farCorner.y())
            position.ry() -= std::max(height - kPlainBoxHeight, 0) + kRiseAtBottom;
    }

    int x = position.x();
    int y = position.y();
    bool linePlaced = false;
    for (CLuCustomInputBox* box : m_inputBoxes) {
        // While a request is pending, hidden boxes are placed too, so that they are in position
        // when shown.
        if (!box->isVisible() && !box->canDrawControl() && !requestPending)
            continue;
        if (box->inputType() == PromptLine) {
            box->move(x + kPromptOffset.x(), y + kPromptOffset.y());
            y += box->height();
            linePlaced = true;
        } else if (box->inputType() == PromptText) {
            // Noted without the offset from the cursor, for getPromptLocation.
            m_promptLocation = {x, y};
            if (linePlaced) {
                box->move(x, y);
                y -= box->height();
            } else {
                box->move(x + kPromptOffset.x(), y + kPromptOffset.y());
            }
            // From x = 100, a box 200 wide moves the row on to 310; the offset from the cursor is
            // not included.
            x += box->width() + kGapAfterPrompt;
        }
    }
    return {x, y};
}

bool CLuPromptInput::getPromptLocation(QPoint& where)
{
    // Without a prompt the caller's point is left untouched.
    if (m_prompt.isEmpty())
        return false;
    const QWidget* viewWidget = m_pDocument ? m_pDocument->GetViewWidget() : nullptr;
    // A prompt not placed yet takes the cursor's position and keeps it until the boxes are next
    // aligned.
    if (m_promptLocation.isNull() && viewWidget)
        m_promptLocation = viewWidget->mapFromGlobal(QCursor::pos());
    where = m_promptLocation;
    return true;
}

CLuString CLuPromptInput::getPromptString() const
{
    CLuDynamicInputTracker* tracker = this->tracker();
    return tracker && tracker->IsInsideCircleCommand() ? m_circlePrompt : m_prompt;
}

CLuString CLuPromptInput::defaultvalue() const
{
    QTextDocument text;
    // The default was cut out before the entities were replaced, so it is read as HTML to get the
    // plain characters.
    text.setHtml(m_defaultValue);
    return text.toPlainText();
}

void CLuPromptInput::updateMenu()
{
    if (!m_inputBoxes.empty())
        m_inputBoxes.front()->updateMenu(m_defaultKeyword);
}

void CLuPromptInput::showList(bool show)
{
    for (CLuCustomInputBox* box : m_inputBoxes) {
        if (!show) {
            box->hideMenu();
        } else if (box->isVisible() && !box->isMenuVisible()) {
            // The items may be those of an earlier request, which no update has replaced.
            box->updateMenu(m_defaultKeyword);
            // The call returns when the menu closes, so the items have to be rebuilt before it,
            // and a further box waits for its turn.
            box->showMenu();
        }
    }
}

bool CLuPromptInput::canShowList() const
{
    // A box shows its keyword button only while it has keywords, so a visible button means there
    // is a list to open.
    return std::ranges::any_of(
        m_inputBoxes, [](CLuCustomInputBox* box) { return box->isVisible() && box->keywordButton()->isVisible(); });
}

bool CLuPromptInput::isMenuVisible() const
{
    return std::ranges::any_of(m_inputBoxes, &CLuCustomInputBox::isMenuVisible);
}

QPoint CLuPromptInput::getMenuPos() const
{
    const auto open = std::ranges::find_if(m_inputBoxes, &CLuCustomInputBox::isMenuVisible);
    // A null point means that no menu is open.
    return open == m_inputBoxes.end() ? QPoint() : (*open)->getMenuPos();
}
