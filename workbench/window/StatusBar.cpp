/*
 * Shows settings of the active document and lets the user change them by buttons, keys and a list.
 * A constant table gives each drawing aid its texts, its key and the functions that read and set
 * it; the constructor makes the actions in the table's order, and showSettings() relies on that
 * order. Switching an aid writes its variable directly, outside the undo history, while a chosen
 * annotation scale is sent as a command. The values are read from the document whenever they are
 * shown, so without an active document the old texts stay.
 */
#include "workbench/window/StatusBar.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/values/OdResBuf.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

namespace workbench {
namespace {

// The state itself is not kept here: isOn reads it and set writes it. Both are plain function
// pointers, which lets the table be constexpr.
struct Switch {
    const char* label;
    const char* tip;
    Qt::Key key;
    bool (*isOn)(const CLuDatabase&);
    void (*set)(CLuDatabase&, bool on);
};

// The variable's index is a template argument because a lambda that captures something cannot
// become a function pointer.
template <int kIndex>
constexpr Switch switchOf(const char* label, const char* tip, Qt::Key key)
{
    return {label, tip, key, [](const CLuDatabase& database) { return database.get(OdVariable<bool>{kIndex}); },
            [](CLuDatabase& database, bool on) { database.set(OdVariable<bool>{kIndex}, on); }};
}

bool snapsToObjects(const CLuDatabase&)
{
    const int modes = odGetVar(OdVar::OSMODE);
    // Snapping counts as on when at least one mode is chosen and the suspending bit is clear. With
    // no mode chosen it is off even without that bit.
    return modes != 0 && !(modes & CLuOsnapPoint::kSnapsSuspended);
}

void snapToObjects(CLuDatabase&, bool on)
{
    const int modes = odGetVar(OdVar::OSMODE) & ~CLuOsnapPoint::kSnapsSuspended;
    // Switching off adds the suspending bit and keeps the chosen modes, so switching on restores
    // them. If none was chosen, the end point mode is set, since the switch would otherwise stay
    // off.
    if (on)
        odSetVar(OdVar::OSMODE, modes ? modes : CLuOsnapPoint::GetModeBit(OdDb::kOsModeEnd));
    else
        odSetVar(OdVar::OSMODE, modes | CLuOsnapPoint::kSnapsSuspended);
}

bool showsDynamicInput(const CLuDatabase&)
{
    return odGetVar(OdVar::DYNMODE) > 0;
}

/// Off keeps the kinds of input that were on, as a negative DYNMODE, for when it is switched on again.
void showDynamicInput(CLuDatabase&, bool on)
{
    constexpr int kPointerAndDimensionInput = 3;
    // A value of 2 becomes -2 when switched off and 2 again when switched on. From 0 there is
    // nothing to restore, so switching on gives 3.
    const int modes = std::abs(odGetVar(OdVar::DYNMODE));
    odSetVar(OdVar::DYNMODE, static_cast<short>(on ? (modes ? modes : kPointerAndDimensionInput) : -modes));
}

// The order here is that of the buttons and of m_switches. The handlers keep references to the
// entries, which the table's static lifetime allows.
constexpr Switch kSwitches[] = {
    switchOf<OdVar::kSNAPMODE>("Snap", "Snap to the grid (F9)", Qt::Key_F9),
    switchOf<OdVar::kGRIDMODE>("Grid", "Show the grid (F7)", Qt::Key_F7),
    switchOf<OdVar::kORTHOMODE>("Ortho", "Keep to the axes (F8)", Qt::Key_F8),
    {"Object Snap", "Snap to the points of entities (F3)", Qt::Key_F3, snapsToObjects, snapToObjects},
    switchOf<OdVar::kLWDISPLAY>("Lineweight", "Show lineweights (F6)", Qt::Key_F6),
    {"Dynamic Input", "Show the prompt and the value boxes at the cursor (F12)", Qt::Key_F12, showsDynamicInput,
     showDynamicInput},
};

void flip(const Switch& aid)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return;
    // It must not become part of the last command's undo step.
    const OdDbUndoHistory::Unrecorded unrecorded(document->GetDatabase()->undoHistory());
    // The new state is the opposite of what the document holds, not what the button shows, since
    // the action has already changed its own check mark by now.
    aid.set(*document->GetDatabase(), !aid.isOn(*document->GetDatabase()));
    // Sent after the variable is written, so that the trackers find the new value.
    document->GetInputContext()->ProcessMessage(LuEvent::kUpdateTrackers);
}

} // namespace

StatusBar::StatusBar() : m_coordinates(new QLabel), m_layer(new QLabel), m_annotationScale(new QComboBox)
{
    setSizeGripEnabled(false);
    for (QLabel* label : {m_coordinates, m_layer}) {
        // Text such as "5<30" or a layer's name could otherwise be taken for markup.
        label->setTextFormat(Qt::PlainText);
        // A minimum of one pixel lets a long layer name be cut off instead of forcing the window
        // wider.
        label->setMinimumWidth(1);
        addPermanentWidget(label);
    }
    m_annotationScale->setObjectName("annotationScale");
    m_annotationScale->setToolTip("The annotation scale: the size at which annotative objects are shown");
    m_annotationScale->setFocusPolicy(Qt::NoFocus);
    m_annotationScale->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    addPermanentWidget(m_annotationScale);
    // This signal comes from the user's choice and not from setCurrentIndex(), so showing the
    // current scale does not start the command.
    connect(m_annotationScale, &QComboBox::textActivated, this, [this](const QString& name) {
        clearMessage();
        CLuDocument* document = ACTIVE_DOCUMENT();
        if (!document)
            return;
        // Typed into a command that waits, the name would be taken as its answer.
        if (document->GetCommandState()->IsCommandActive()) {
            showMessage("The annotation scale can be chosen when no command runs.");
            // The box already shows the refused choice, so it is set back to the drawing's scale.
            showAnnotationScales(*document->GetDatabase());
            return;
        }
        // A command of its own, so that it is one undo step; the name travels as a typed answer.
        GetLuSystemServices()->RunCommandTyped(
            OdResBufBuilder().add(OdResBuf::kRtString, "CANNOSCALE").add(OdResBuf::kRtString, name).first());
    });

    for (const Switch& aid : kSwitches) {
        auto* action = new QAction(aid.label, this);
        action->setCheckable(true);
        action->setToolTip(aid.tip);
        action->setShortcut(aid.key);
        // Unlike toggled, triggered is not sent by setChecked(), so showSettings() can update the
        // check marks without flipping the aids.
        connect(action, &QAction::triggered, this, [this, &aid] {
            clearMessage();
            flip(aid);
        });
        m_switches.push_back(action);

        auto* button = new QToolButton;
        button->setDefaultAction(action);
        button->setFocusPolicy(Qt::NoFocus);
        addPermanentWidget(button);
    }
}

void StatusBar::showCoordinates(const OdGePoint3d& point, const OdGePoint3d* base)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return;
    const CLuDatabase& database = *document->GetDatabase();
    const CLuUnitsFormatter& units = *database.GetUnitsFormatter();
    if (!base) {
        m_coordinates->setText(
            QString("X %1   Y %2   Z %3")
                .arg(units.distanceText(point.x), units.distanceText(point.y), units.distanceText(point.z)));
        return;
    }
    // The angle is measured in the user's plane, as it is typed.
    const OdGeVector3d step = database.GetWorldToUser() * point - database.GetWorldToUser() * *base;
    // A step of 3, 4, 0 gives the distance 5 and an angle of about 0.927 radians, or 53.13
    // degrees. The height is left out of the distance and shown as Z.
    m_coordinates->setText(QString("%1<%2   Z %3")
                               .arg(units.distanceText(std::hypot(step.x, step.y)),
                                    units.angleText(std::atan2(step.y, step.x)), units.distanceText(step.z)));
}

void StatusBar::showSettings()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return;
    const CLuDatabase& database = *document->GetDatabase();
    m_layer->setText(QString("Layer: %1").arg(OdDbSymUtil::getSymbolName(database.get(OdVar::CLAYER))));
    showAnnotationScales(database);
    // Both lists have the same length and order, as the constructor adds one action for each entry
    // of the table.
    for (std::size_t index = 0; index < m_switches.size(); ++index)
        m_switches[index]->setChecked(kSwitches[index].isOn(database));
}

void StatusBar::showAnnotationScales(const CLuDatabase& database)
{
    std::vector<CLuString> names;
    CLuObjectAnnotationContext(database.getModelSpaceId()).GetScales(names, CLuObjectAnnotationContext::kAvailable);
    QStringList texts(names.begin(), names.end());
    const QString current = database.get(OdVar::CANNOSCALE);
    // The current scale may be absent from the available ones. It is then put in front, so that
    // the box has an entry to select.
    if (!texts.contains(current, Qt::CaseInsensitive))
        texts.prepend(current);
    const QSignalBlocker quiet(m_annotationScale);
    QStringList shown;
    for (int index = 0; index < m_annotationScale->count(); ++index)
        shown.append(m_annotationScale->itemText(index));
    // The list is rebuilt only when its names differ, as this runs at each refresh and mostly just
    // the selection needs setting.
    if (shown != texts) {
        m_annotationScale->clear();
        m_annotationScale->addItems(texts);
    }
    for (int index = 0; index < texts.size(); ++index) {
        if (texts[index].compare(current, Qt::CaseInsensitive) == 0)
            m_annotationScale->setCurrentIndex(index);
    }
}

} // namespace workbench
