/*
 * Shows the offset distance in an editable box or as a painted label, and turns what the user
 * types into a point that answers the command. Both displays read the data left by the preview
 * tracker: UpdateInputBox serves the box, DrawInputBox the label, and the labelOnly flag chooses
 * between them. Keys arrive through processEvent and validateInputBoxKey, which accept the
 * distance or switch to another kind of input. accept works out the point, stores it in the
 * tracker and sends it as text. CreateInputBox must supply the document before setOffsetType can
 * build a box.
 */
#include "dyninput/offset/LuOffsetInput.h"

#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/units/LuUnitsFormatter.h"

#include <QImage>
#include <QKeyEvent>
#include <QPainter>

using namespace LuDynamicInputValues;

namespace {

// The same grey as the connector line that the preview tracker draws.
const QColor kLabelGrey(127, 127, 127);
/// Points are answered in decimal notation, which the command line reads whatever the drawing's units.
constexpr int kDecimalUnits = 2;
/// Typed values, and points computed from them, keep their digits in the answer.
constexpr int kTypedPrecision = 8;

/// What the offset preview left in the tracker.
struct OffsetData {
    OdGePoint3d middle;   ///< Between the curve and the offset closest to the cursor: where the box stands.
    OdGePoint3d onOffset; ///< The point of that offset closest to the cursor.
    double distance = 0;
    bool bothSides = false;
    bool labelOnly = false;
    bool drawable = false;
};

// Empty when the tracker reports no offset data. Callers must still check `drawable`, because the
// preview also leaves data when it has nothing to show.
std::optional<OffsetData> offsetDataOf(const CLuDynamicInputTracker& tracker)
{
    OffsetData data;
    if (!tracker.getOffsetData(data.middle, data.onOffset, data.distance, data.bothSides, data.labelOnly,
                               data.drawable))
        return std::nullopt;
    return data;
}

// Without a document or database the text is empty.
CLuString distanceText(const CLuDocument* document, double distance)
{
    CLuString text;
    if (document && document->GetDatabase())
        document->GetDatabase()->GetUnitsFormatter()->FormatDistance(text, CLuUnitsFormatter::kDrawingSetting,
                                                                     CLuUnitsFormatter::kDrawingSetting,
                                                                     CLuUnitsFormatter::kDrawingSetting, distance);
    return text;
}

} // namespace

CLuOffsetInput::~CLuOffsetInput()
{
    deleteInputBoxes();
}

void CLuOffsetInput::CreateInputBox(CLuDocument* document)
{
    // Existing boxes were constructed with m_pDocument, so it is replaced only while there are
    // none.
    if (m_inputBoxes.empty())
        m_pDocument = document;
}

void CLuOffsetInput::deleteInputBoxes()
{
    deleteNow(m_inputBoxes);
}

void CLuOffsetInput::setOffsetType(int type)
{
    // Without a view widget the boxes, the type and a pending rebuild all stay as they are.
    if (!m_pDocument || !m_pDocument->GetViewWidget())
        return;
    if (type == m_nOffsetType && !m_bForceUpdate)
        return;
    // The request for a rebuild is used up here. Left set, it would make each UpdateInputBox
    // delete the box and build a new one.
    m_bForceUpdate = false;
    deleteInputBoxes();
    m_nOffsetType = type;
    // Any other type ends with no boxes, and openForEdit then has nothing to do.
    if (type == kDistanceBox)
        m_inputBoxes.push_back(
            new CLuDynamicInputBox(m_pDocument, this, CLuQtUnitLineEdit::UnitType::kDistance, Distance, Offset));
    openForEdit(false);
}

void CLuOffsetInput::openForEdit(bool)
{
    for (std::size_t index = 0; index < m_inputBoxes.size(); ++index)
        m_inputBoxes[index]->setState(index == 0 ? Active : Live);
}

void CLuOffsetInput::hideBoxes()
{
    setVisiblity(false);
}

void CLuOffsetInput::setVisiblity(bool show)
{
    for (CLuDynamicInputBox* box : m_inputBoxes)
        box->setVisible(show);
}

CLuDynamicInputBox* CLuOffsetInput::activeBox() const
{
    // A negative index means that no box is active and must not reach the vector.
    const int index = getActive();
    return index < 0 ? nullptr : m_inputBoxes[index];
}

// The context is not used, which is why updateInputVisibility can pass null. The DYNMODE limit is
// the same as the preview's, so box and preview go on and off together.
bool CLuOffsetInput::checkInputVisibility(CLuTrackerContext*, const CLuHitTestInfo* hit) const
{
    const CLuDynamicInputTracker* tracker = this->tracker();
    return tracker && hit && hit->IsRequestPending() && tracker->systemVariables().dynMode >= 1 &&
           !tracker->GetSwitchToPointerInput() && !tracker->GetSwitchToKeywordInput() &&
           !tracker->GetSwitchToPolarInput() && tracker->IsInsideOffsetCommand() && !hit->IsDynamicInputSuppressed() &&
           !tracker->hideTrackerWithInCommand() && !tracker->IsInsideHover();
}

void CLuOffsetInput::UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || !checkInputVisibility(context, hit)) {
        hideBoxes();
        return;
    }
    const std::optional<OffsetData> data = offsetDataOf(*tracker);
    // The box is hidden, not deleted, so a later update can show the same one again.
    if (!data || !data->drawable || data->labelOnly) {
        hideBoxes();
        return;
    }
    // Builds the box at the first update that needs it; later calls return early unless a rebuild
    // was requested.
    setOffsetType(kDistanceBox);

    const QPoint cursor = LuDynamicInputScreen::cursorInViewWidget();
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        QPoint position;
        QRect rectangle;
        box->calcInputBoxPosition(data->middle, position, rectangle);
        // The sign is dropped, so -5 is shown as 5: the box's place in the gap already tells the
        // side.
        box->setTextString(distanceText(m_pDocument, std::abs(data->distance)));
        // The text may have changed the box's size.
        rectangle = QRect();
        box->calcInputBoxPosition(data->middle, position, rectangle);
        // A box that would lie under the cursor moves aside. A prompt at (100, 200) puts it at
        // (110, 180); without a prompt, a cursor at (100, 200) puts it at (110, 210).
        if (rectangle.contains(cursor)) {
            QPoint prompt;
            const QPoint beside = tracker->getPromptLocation(prompt) ? prompt - QPoint(0, 30) : cursor;
            box->move(beside + QPoint(10, 10));
        } else {
            box->move(position);
        }
    }
    // Comes after the text and the move, so the box does not first appear at its former place.
    setVisiblity(true);
    openForEdit(false);
    tracker->retrieveState();
}

void CLuOffsetInput::DrawInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker || !checkInputVisibility(context, hit))
        return;
    QPainter* painter = context ? context->GetPainter() : nullptr;

    // With the lowest settings bit on, the boxes are also painted as pictures, at the tracker's
    // opacity.
    if ((DynSettings::get() & 1) && painter) {
        const double opacity = painter->opacity();
        painter->setOpacity(tracker->getControlTransparency());
        for (CLuDynamicInputBox* box : m_inputBoxes) {
            const QPixmap picture = box->pixmap();
            if (picture.isNull())
                continue;
            // A new QImage has undefined pixels, so it must be filled before use. The opaque black
            // lies under the picture and backs any see-through parts of it.
            QImage ground(box->frameGeometry().size(), QImage::Format_ARGB32);
            ground.fill(0xff000000);
            painter->drawImage(box->frameGeometry().topLeft(), ground);
            painter->drawPixmap(box->frameGeometry().topLeft(), picture);
        }
        // Put back so that the label below is not drawn with the boxes' opacity.
        painter->setOpacity(opacity);
    }

    const std::optional<OffsetData> data = offsetDataOf(*tracker);
    // The counterpart of the test in UpdateInputBox: labelOnly must be set here and clear there.
    if (!data || !data->drawable || !data->labelOnly || !painter)
        return;
    const CLuString text = distanceText(m_pDocument, data->distance);
    // drawText takes its colour from the pen, while fillRect uses the background handed to it.
    painter->setPen(QPen(kLabelGrey));
    painter->setBrush(QBrush(kLabelGrey));
    QPoint position;
    QRect rectangle;
    CLuDynamicInputUtils::calcHoverTextPosition(text, data->middle, position, rectangle);
    QColor background;
    tracker->getBackgroundColor(background);
    painter->fillRect(rectangle, background);
    painter->drawText(rectangle, Qt::AlignCenter, text);
}

// Hides the boxes or hands over the focus; it does not show them, which UpdateInputBox does.
void CLuOffsetInput::updateInputVisibility()
{
    // Without a document there is no hit information, so checkInputVisibility fails and the boxes
    // are hidden.
    const CLuHitTestInfo* hit = m_pDocument ? m_pDocument->GetInputContext()->GetHitTestInfo() : nullptr;
    if (!checkInputVisibility(nullptr, hit)) {
        hideBoxes();
        return;
    }
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        // The wish for focus is served once and then cleared. Stopping at the first such box keeps
        // a second one from taking the focus away again.
        if (box->getFocusWhenCursorOnGA()) {
            box->setFocus(Qt::OtherFocusReason);
            box->setFocusWhenCursorOnGA(false);
            break;
        }
    }
}

bool CLuOffsetInput::processEvent(QKeyEvent* key)
{
    // False tells the caller that the key was not used, because no box is taking keys.
    if (!key || !hasBoxTakingKeys(m_inputBoxes))
        return false;
    if (key->text() == " ") {
        accept();
    } else if (CLuDynamicInputTracker* tracker = this->tracker()) {
        // The key's text goes along, so the first letter of the keyword is not lost.
        tracker->SetSwitchToKeywordInput(true, key->text());
    }
    return true;
}

bool CLuOffsetInput::validateInputBoxKey(QEvent* event, int key)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    CLuDynamicInputBox* active = activeBox();
    if (!tracker || !active)
        return false;

    // A marker key needs no typed distance, so 0 is passed as the value.
    if (const CLuPointerInput::PointerType marked = CLuPointerInput::pointerTypeOfMarker(key);
        marked != CLuPointerInput::kNoType) {
        tracker->SetSwitchToPointerInput(true, 0.0, marked);
        active->setVisible(false);
    } else if (key == Qt::Key_Comma || key == Qt::Key_Less) {
        // Both keys need a box with a typed distance: 12 and then a comma starts coordinate entry
        // with 12, and 12 and then "<" starts polar entry with it. Otherwise the key is reported
        // as not handled.
        const auto typed = std::find_if(m_inputBoxes.begin(), m_inputBoxes.end(), [](const CLuDynamicInputBox* box) {
            return box->inputType() == Distance && box->state() == Typed;
        });
        if (typed == m_inputBoxes.end())
            return false;
        int status = 0;
        const double value = CLuDynamicInputUtils::getLinearText((*typed)->textString(), status);
        if (key == Qt::Key_Comma)
            tracker->SetSwitchToPointerInput(true, value, CLuPointerInput::kNoType);
        else
            tracker->SetSwitchToPolarInput(true, value, CLuPointerInput::kNoType);
        (*typed)->setVisible(false);
    } else {
        return false;
    }
    // Reached only after a switch, so that the tracker acts on the new kind of input with this
    // same event.
    tracker->updateTracker(event);
    return true;
}

int CLuOffsetInput::accept()
{
    CLuDynamicInputTracker* tracker = this->tracker();
    const std::optional<OffsetData> data = tracker ? offsetDataOf(*tracker) : std::nullopt;
    // With no drawable offset there is no point to answer with: nothing is sent and m_bAccepted
    // keeps its value.
    if (!data || !data->drawable)
        return kAnswered;

    // With nothing typed, the preview's own point remains the answer, and the value is read from
    // the text in the box.
    OdGePoint3d answer = data->onOffset;
    double value = 0;
    bool typed = false;
    for (CLuDynamicInputBox* box : m_inputBoxes) {
        int status = 0;
        const double read = CLuDynamicInputUtils::getLinearText(box->textString(), status);
        if (box->state() != Typed) {
            value = read;
            continue;
        }
        // A distance that cannot be read answers nothing: the box shows that it is wrong and keeps the text.
        if (status != LuResult::kNormal) {
            box->setState(Invalid);
            // Leaves before the tracker's data and m_bAccepted are changed, so the command goes on
            // waiting.
            return kAnswered;
        }
        value = read;
        typed = true;
        OdGeVector3d towardsOffset = data->onOffset - data->middle;
        // A vector without length cannot be normalized. It then stays zero, and the answer is the
        // point on the curve whatever was typed.
        if (!towardsOffset.isZeroLength())
            towardsOffset.normalize();
        // The middle is halfway, so the same step taken backwards from it reaches the curve:
        // middle (5, 0) and offset point (10, 0) give (0, 0). A typed 4 then answers with (4, 0).
        const OdGePoint3d onCurve = data->middle + (data->middle - data->onOffset);
        answer = onCurve + towardsOffset * value;
    }

    // The point and the accepted flag are stored before SendAnswer, so whatever the answer sets
    // off already finds them.
    tracker->setOffsetData(data->middle, answer, value, data->bothSides, data->labelOnly, true);
    m_bAccepted = true;

    // The request reads the answer in the user's coordinate system.
    CLuString text;
    if (m_pDocument && m_pDocument->GetDatabase()) {
        const CLuUnitsFormatter* units = m_pDocument->GetDatabase()->GetUnitsFormatter();
        units->FormatPoint(text, units->toUser(answer), false, kDecimalUnits,
                           typed ? kTypedPrecision : CLuUnitsFormatter::kDrawingSetting, u',');
    }
    // The answer goes out as bare coordinates: "(4,0)" would be sent as "4,0".
    text.remove('(');
    text.remove(')');
    // Without a document or database the text is empty; nothing is sent and the box stays in view.
    if (!text.isEmpty()) {
        hideBoxes();
        GetLuSystemServices()->SendAnswer(text);
    }
    return kAnswered;
}

void CLuOffsetInput::updateInputForKeyword()
{
    if (CLuDynamicInputTracker* tracker = this->tracker()) {
        if (m_inputBoxes.empty())
            return;
        // The first shown box that holds a keyword hands over its whole text. The switch has to be
        // set before updateInputVisibility runs below, since that checks it when deciding whether
        // to hide the box.
        for (CLuDynamicInputBox* box : m_inputBoxes) {
            if (!box->isHidden() && box->keywordEntered()) {
                tracker->SetSwitchToKeywordInput(true, box->textString());
                break;
            }
        }
    }
    updateInputVisibility();
}

void CLuOffsetInput::updateState(std::vector<CLuDynamicInputSettings> records)
{
    // Records are matched to boxes by index alone, so a list of another length is dropped whole.
    if (records.empty() || records.size() != m_inputBoxes.size())
        return;
    for (std::size_t index = 0; index < records.size(); ++index) {
        CLuDynamicInputBox* box = m_inputBoxes[index];
        const CLuDynamicInputSettings& record = records[index];
        box->setVisible(record.visiblityBeforeFocusOut());
        box->setState(record.stateBeforeFocusOut());
        box->setTextString(record.textString());
        // The box that was current gets the focus back with all its text selected, so the next key
        // typed replaces it.
        if (box->state() == Active || box->state() == LockedActive) {
            box->selectAll();
            box->setFocus(Qt::OtherFocusReason);
        }
    }
}
