// Enter in a box: the boxes become the answer of the waiting request, as the user would have typed it.

#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "dyninput/pointer/LuPointerInputBoxes.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QCoreApplication>

using namespace LuDynamicInputValues;
using namespace LuPointerInputBoxes;

namespace {

// Turns what the boxes hold into one line of text and hands it to the command line as the answer
// to the waiting request. accept() looks at the shown boxes and lets coordinateAnswer(),
// polarAnswer() or a plain joining of the texts build the answer, then adds marks and line end,
// settles the tracker and sends. The two builders may send a bare distance themselves; they report
// it through their bool reference, and accept() then stops. Sending can end the request or close
// the document, so what is needed afterwards is noted before it or asked for anew.
bool isFreeText(int type)
{
    return type == CLuPointerInput::kString || type == CLuPointerInput::kKeyword || type == CLuPointerInput::kSelection;
}

/// "x,y,z" in the user's coordinates, as exactly as the command line reads it back.
CLuString answerPoint(const CLuUnitsFormatter& formatter, const OdGePoint3d& user)
{
    CLuString text;
    formatter.FormatPoint(text, user, false, kDecimalUnits, kAnswerPrecision, u',');
    // A bracket left at the front would match accept()'s test for an expression.
    text.remove('(');
    text.remove(')');
    return text;
}

CLuString answerLength(const CLuUnitsFormatter& formatter, double length)
{
    CLuString text;
    formatter.FormatDistance(text, kDecimalUnits, kAnswerPrecision, CLuUnitsFormatter::kDrawingSetting, length);
    return text;
}

CLuString answerAngle(const CLuUnitsFormatter& formatter, double radians)
{
    CLuString text;
    formatter.FormatAngle(text, CLuUnitsFormatter::kDrawingSetting, kAnswerPrecision,
                          CLuUnitsFormatter::kDrawingSetting, false, radians);
    // Blanks go, so that the angle stays one word inside the answer.
    text.remove(' ');
    return text;
}

void sendEmptyAnswer(bool lastPoint)
{
    // A lone "@" stands for the last point; the empty string is a bare Enter.
    GetLuSystemServices()->RunCommandTyped(nullptr, OdResBuf::kRtString, lastPoint ? L"@" : L"", OdResBuf::kRtNone);
}

void sendText(const CLuString& text, const CLuSystemServices::CLuExpressionParserData* parser = nullptr,
              const CLuString& echo = {})
{
    GetLuSystemServices()->SendAnswer(text, parser, echo);
}

/// The question of a prompt, without its keywords and the "or" before them, its default and its colon.
QString questionOf(const CLuString& prompt)
{
    // "Specify opposite corner or [Fence/WPolygon]:" is cut at "[", trimmed, and then loses " or",
    // which leaves "Specify opposite corner".
    QString question = prompt.trimmed();
    for (const QChar end : {u'[', u'<', u':'}) {
        if (const qsizetype at = question.indexOf(end); at >= 0)
            question.truncate(at);
    }
    question = question.trimmed();
    // The blank in front keeps words that merely end in these letters: "Specify color" stays
    // whole.
    const QString beforeKeywords = ' ' + QCoreApplication::translate("CLuPointerInput", "or");
    if (question.endsWith(beforeKeywords, Qt::CaseInsensitive))
        question.chop(beforeKeywords.size());
    return question.trimmed();
}

} // namespace

// Knows the request by its wording alone: the whole question, ignoring case, must equal one of the
// two translated phrases. A longer question such as "Specify opposite corner of table" does not
// match.
bool CLuPointerInput::asksForOppositeCorner(const CLuDynamicInputTracker& tracker)
{
    CLuString prompt;
    tracker.getPromptString(prompt);
    const QString question = questionOf(prompt);
    return std::ranges::any_of(
        std::initializer_list<const char*>{"Specify opposite corner", "Specify other corner"}, [&](const char* corner) {
            return question.compare(QCoreApplication::translate("CLuPointerInput", corner), Qt::CaseInsensitive) == 0;
        });
}

namespace {

bool requestWaits(const CLuDocument* document)
{
    return document && document->GetUserIO()->GetRequest();
}

} // namespace

// Every path returns kAnswered, those that send nothing included, so the result does not tell
// whether a text went out.
int CLuPointerInput::accept()
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!m_pDocument || !m_pDocument->GetDatabase())
        return kAnswered;
    // The answer may close the document before it returns.
    const OdSmartPtr<CLuDocument> document = m_pDocument;
    const CLuUnitsFormatter& formatter = *m_pDocument->GetDatabase()->GetUnitsFormatter();
    // Noted on entry because coordinateAnswer() may set the type to kSelection; the decisions
    // below go by the type the user was answering.
    const int type = m_nPointerType;
    m_bForceUpdate = true;

    bool nothingTyped = true;
    bool relativeMark = false;
    bool coordinates = false;
    bool polar = false;
    for (const CLuDynamicInputBox* box : m_inputBoxes) {
        if (!isShown(box))
            continue;
        // The comparison rests on the order of eState, so moving a state before or after Typed
        // changes what counts as typed.
        if (box->state() >= Typed && !box->text().isEmpty())
            nothingTyped = false;
        relativeMark |= box->inputType() == RelativeMark;
        coordinates |= box->inputType() == CoordX;
        // A distance request has a Distance box too, but its single value is joined like any other
        // and needs no angle.
        polar |= box->inputType() == Distance && type != kDistance;
    }
    // A default value is shown selected; Enter takes it as it stands.
    if (type == kString && m_inputBoxes.size() == 1 && m_inputBoxes.front()->hasSelectedText())
        nothingTyped = false;

    // With nothing typed the answer is a bare Enter, or "@" if a relative mark is shown. Relative
    // polar entry is exempt: it goes on and sends the distance and angle that its boxes show.
    if (type != kRelativePolar && nothingTyped) {
        setVisiblity(false);
        if (tracker)
            tracker->showKeywordList(false);
        sendEmptyAnswer(relativeMark);
        return kAnswered;
    }

    CLuString answer;
    // What the command line shows, when the answer holds the boxes' values more exactly than they read.
    CLuString echo;
    bool sent = false;
    // Coordinates are tested first, so a layout that shows an X box is never read as polar.
    if (coordinates || type == kPoint3d || type == kPoint) {
        answer = coordinateAnswer(type, sent);
    } else if (polar || type == kPolar) {
        const PolarAnswer typed = polarAnswer(type, sent);
        answer = typed.exact;
        echo = typed.shown;
    } else {
        // Values are parted by commas, marks are not, and the last comma is dropped: boxes "3" and
        // "4" give "3,4," and then "3,4". Text and keywords are joined without commas.
        const bool separated = type != kString && type != kKeyword;
        for (const CLuDynamicInputBox* box : m_inputBoxes) {
            if (!isShown(box))
                continue;
            answer += box->getDynamicText();
            if (separated && box->inputType() != RelativeMark && box->inputType() != AbsoluteMark)
                answer += ',';
        }
        while (answer.endsWith(','))
            answer.chop(1);
    }
    if (sent)
        return kAnswered;

    if (type == kKeyword && tracker && tracker->isValidKeyword(answer)) {
        const CLuRequest* request = m_pDocument->GetUserIO()->GetRequest();
        // Goes by whether the waiting request offers _Undo among its keywords. Where it does, the
        // relative polar answer kept by the tracker is taken back; otherwise the tracker is
        // cleared.
        const bool undo = request && std::any_of(request->keywords.begin(), request->keywords.end(),
                                                 [](const auto& keyword) { return keyword.global == "_Undo"; });
        if (undo) {
            tracker->takeBackRelativePolarAnswer();
        } else {
            tracker->clear();
        }
    }
    if (answer.isEmpty())
        return kAnswered;

    while (answer.endsWith(' '))
        answer.chop(1);
    // kRelative and kRelativePolar are not listed, as their text already carries its mark. For an
    // opposite corner, with dynPiCoords at 0, "30,20" is sent as "@30,20", a size measured from
    // the first corner.
    const bool relative = ((type == kPoint3d || type == kPoint || type == kPolar) && m_bRelative) ||
                          (tracker && (type == kPoint3d || type == kPoint) &&
                           tracker->systemVariables().dynPiCoords == 0 && asksForOppositeCorner(*tracker));
    if (relative) {
        answer.prepend('@');
        if (!echo.isEmpty())
            echo.prepend('@');
    }

    const CLuSystemServices::CLuExpressionParserData parser = CLuDynamicInputUtils::answerParser();
    if (isFreeText(type)) {
        if (!parser.IsWhiteSpaceIgnored() && !answer.startsWith('('))
            answer = answer.section(' ', 0, 0, QString::SectionSkipEmpty);
        answer += '\n';
    }
    if (answer.startsWith('\'') || answer.startsWith('!') || answer.startsWith('(')) {
        if (tracker)
            tracker->SetSwitchToKeywordInput(false);
        m_bExpressionAnswer = true;
        // Counted before sending, because the answer itself may start commands and the count must
        // show what was running without them.
        m_expressionCommands = m_pDocument->GetCommandState()->GetRunningCommands().size();
        m_bExpressionStarted = false;
    }
    if (type == kWorld) {
        // The boxes hold world coordinates, but the answer is given in the user's. With the user
        // origin at world 1,0,0 and parallel axes, "3,4" is sent as the user point with X 2 and Y
        // 4, while the command line shows "*3,4".
        OdGePoint3d world;
        if (formatter.ParsePoint(world, answer) == LuResult::kNormal) {
            echo = '*' + answer;
            answer = answerPoint(formatter, formatter.toUser(world));
        }
    }

    // A lone angle box stays visible; all other layouts are hidden before the answer goes out.
    const bool single = m_inputBoxes.size() == 1;
    if (!(single && m_inputBoxes.front()->inputType() == Angle))
        setVisiblity(false);
    // Asked before sending, since afterwards the request may be gone or a different one may wait.
    const bool waits = requestWaits(m_pDocument);
    if (tracker) {
        tracker->showKeywordList(false);
        if (waits) {
            tracker->SetSwitchToKeywordInput(false);
            tracker->setTrackerType(CLuDynamicInputTracker::kAnsweredFromBoxes);
        }
        if (!waits)
            tracker->setAccepted(true);
    }
    // The answer is no typing, so it opens no list of suggestions.
    if (single)
        m_inputBoxes.front()->setTextSetByProgram(true);

    // Parser data goes along only with string answers. An empty echo means that there is no
    // separate text to show.
    sendText(answer, type == kString ? &parser : nullptr, echo);

    if (tracker)
        tracker->setTrackerType(CLuDynamicInputTracker::kNoTrackerType);
    // The command line takes the answer once the box has let go of the key, so an expression answer stays marked
    // until what it starts has ended (expressionRuns).
    if (!document->GetDatabase() || !this->tracker())
        return kAnswered;

    // Trimming takes off the line end added above, which would keep the text from matching a
    // keyword or a snap name.
    if (isFreeText(type) && tracker)
        followUpFreeText(answer.trimmed(), type);
    return kAnswered;
}

// Gives two texts, one exact for the command line and one as the boxes read. There are three
// outcomes: a bare distance sent at once, a point when the layout lacks a distance or angle box,
// or "length<angle".
CLuPointerInput::PolarAnswer CLuPointerInput::polarAnswer(int typeOnEntry, bool& sentAlready)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    const CLuDatabase& database = *m_pDocument->GetDatabase();
    const CLuUnitsFormatter& formatter = *database.GetUnitsFormatter();
    CLuDynamicInputBox* distance = firstOfType(Distance);
    CLuDynamicInputBox* angle = firstOfType(Angle);

    // A typed distance alone: the direction is the cursor's.
    if (distance && angle && isShown(distance) && isShown(angle) && distance->state() == Typed &&
        angle->state() != Locked) {
        // Only a distance still in state Typed comes here. Once it is locked, as in "5<30", both
        // values are used further down.
        sendText(distance->text());
        sentAlready = true;
        return {};
    }
    if (!distance || !angle) {
        OdGePoint3d point;
        if (!getLockPoint(point, true)) {
            // m_currentPoint is already in world coordinates when there is a base point and
            // dynPiFormat is 0; otherwise it is in the user's. Both are brought to world first, so
            // that the single toUser() below fits either, and a locked point as well.
            const bool cursorInWorld = m_pDocument->GetInputContext()->GetInputPointManager()->GetBasePoint() &&
                                       tracker && tracker->systemVariables().dynPiFormat == 0;
            point = cursorInWorld ? m_currentPoint : formatter.toWorld(m_currentPoint);
        }
        const OdGePoint3d user = formatter.toUser(point);
        CLuString shown;
        formatter.FormatPoint(shown, user);
        shown.remove('(');
        shown.remove(')');
        return {answerPoint(formatter, user), shown};
    }

    int status = LuResult::kError;
    double length = CLuDynamicInputUtils::getLinearText(distance->answerText(), status);
    // A plain number in whole decimal degrees is sent as typed; any other angle, "45d30'" in such a drawing too, is
    // read in the drawing's units and written back exactly.
    const bool wholeDegrees = database.get(OdVar::AUNITS) == 0 && database.get(OdVar::AUPREC) == 0;
    bool asTyped = false;
    const double typedDegrees = wholeDegrees ? angle->text().toDouble(&asTyped) : 0.0;
    double direction = asTyped ? OdGe::toRadians(typedDegrees) : CLuDynamicInputUtils::getAngleText(angle->text());
    CLuString angleText = asTyped ? CLuString(angle->text()) : answerAngle(formatter, direction);
    CLuString angleShown = angle->text();
    if (typeOnEntry == kRelativePolar && tracker) {
        // keepRelativePolarAnswer() can change direction, so the value read from the box is kept
        // for the comparison.
        const double typed = direction;
        tracker->keepRelativePolarAnswer(length, distance->state() == Locked, direction, angle->state());
        // A turn that is added to the last one is no longer what the box says.
        if (direction != typed) {
            angleText = answerAngle(formatter, direction);
            angleShown = formatter.angleText(direction);
        }
    }
    angleText.remove(' ');

    // A kPolar answer gets no mark here, because accept() adds it when m_bRelative is set; adding
    // it in both places would double it.
    const CLuString mark = typeOnEntry == kRelative || typeOnEntry == kRelativePolar ? CLuString("@") : CLuString();
    PolarAnswer answer{mark + answerLength(formatter, length) + u'<' + angleText,
                       mark + distance->text() + u'<' + angleShown};
    // A third value is the height above the plane, which the command line reads after a comma.
    if (const CLuDynamicInputBox* height = firstOfType(CoordZ)) {
        int heightStatus = LuResult::kError;
        answer.exact +=
            u',' + answerLength(formatter, CLuDynamicInputUtils::getLinearText(height->text(), heightStatus));
        answer.shown += u',' + height->text();
    }
    return answer;
}

CLuString CLuPointerInput::coordinateAnswer(int typeOnEntry, bool& sentAlready)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    const CLuDynamicInputBox* x = firstOfType(CoordX);
    const CLuDynamicInputBox* y = firstOfType(CoordY);
    const CLuDynamicInputBox* z = firstOfType(CoordZ);
    const auto shownIn = [](const CLuDynamicInputBox* box) { return box && isShown(box); };
    // Needs a box that exists, so shownIn() has to be tested before it in each condition below.
    const auto free = [](const CLuDynamicInputBox* box) { return box->state() != Locked; };

    // A number typed in X while the others follow the cursor is a distance in the cursor's direction.
    const bool directDistance = (typeOnEntry == kPoint && shownIn(x) && shownIn(y) && x->state() == Typed && free(y)) ||
                                (typeOnEntry == kPoint3d && shownIn(x) && shownIn(y) && shownIn(z) &&
                                 x->state() == Typed && free(y) && free(z));
    // With 5 typed in X and Y still following the cursor, "5" alone is sent. A comma locks X, so
    // "5,3" does not come here.
    if (directDistance) {
        sendText(x->text());
        sentAlready = true;
        return {};
    }

    CLuString answer;
    for (const CLuDynamicInputBox* box : m_inputBoxes) {
        // The world mark is left out so that accept() can parse the bare numbers; it puts the "*"
        // into the echo itself.
        if (!isShown(box) || box->inputType() == WorldMark)
            continue;
        // A mark takes no comma after it: "@", "3" and "4" become "@3,4," and, with the last comma
        // dropped, "@3,4".
        if (isMark(box->inputType())) {
            answer += markText(box->inputType());
        } else {
            answer += box->answerText();
            answer += ',';
        }
    }
    while (answer.endsWith(','))
        answer.chop(1);
    // Comes after the boxes have been read, as the layout may change with the type.
    if (tracker && tracker->m_bSelectionRequestActive)
        setPointerType(kSelection);
    return answer;
}

// Sets the tracker's switches for what comes after a text answer. The tracker must exist; accept()
// checks that before the call.
void CLuPointerInput::followUpFreeText(const CLuString& answer, int typeOnEntry)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    // Asked anew, since sending may have answered the request.
    const bool waits = requestWaits(m_pDocument);
    if (tracker->isValidOsnapTip(answer)) {
        if (!answer.startsWith('\'') || !waits)
            tracker->SetSwitchToPointerInput(true);
        tracker->SetSwitchToKeywordInput(false);
        return;
    }
    // A valid keyword leaves the switches as they are.
    if (tracker->isValidKeyword(answer))
        return;
    switch (typeOnEntry) {
    case kKeyword:
        if (!waits)
            tracker->SetSwitchToPointerInput(true);
        tracker->SetSwitchToKeywordInput(false);
        break;
    case kSelection:
        // Picking objects goes on, so the box is opened again with the old error prompt emptied.
        tracker->SetSwitchToPointerInput(false);
        tracker->SetSwitchToKeywordInput(false);
        tracker->setErrorPrompt({});
        openForEdit(true);
        break;
    // Of the free text types only kString is left here. A request that takes arbitrary input stays
    // in text entry; otherwise the tracker leaves it and updates.
    default: {
        const CLuRequest* request = m_pDocument->GetUserIO()->GetRequest();
        if (request && (request->flags & CLuUserIO::kArbitraryInput))
            break;
        if (!waits)
            tracker->SetSwitchToPointerInput(true);
        tracker->SetSwitchToKeywordInput(false);
        tracker->requestUpdate();
    }
    }
}
