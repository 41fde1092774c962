/*
 * Lays out and wires a note tool bar whose controls are shown and placed by per-slot tables. The
 * constructor fills the tables, names the form's controls, lays out both rows and only then
 * connects the signals, because connectsControl answers from those same tables. Layout and lookup
 * both reach the widgets through formControls, so its order and the slot enum must change
 * together. The More button hands a separate table of flags to the tracker before it asks for the
 * menu.
 */
#include "notes/toolbars/LuDlgNoteToolbarConfig.h"

#include "controls/colour/LuQtColorComboBox.h"
#include "notes/LuNoteEditorTracker.h"
#include "widgets/combos/LuQtFontCombobox.h"
#include "widgets/units/LuQtUnitComboBox.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Slots 0 to 14 start in the top row and slots 15 to 38 in the bottom one. A slot inserted before
// kHelp moves this border along with it.
constexpr int kLastTopSlot = CLuDlgNoteToolbarConfig::kHelp;
/// The fifth line and the accept button do not make the bottom row count as shown.
constexpr int kLastBottomSlot = CLuDlgNoteToolbarConfig::kWidth;
constexpr int kTopRowHeight = 27;
constexpr int kBottomRowHeight = 24;
constexpr QSize kSpacer{10, 0};
/// The entry of the More menu's table that lets the menu buttons open their menus on a click.
constexpr int kMenuButtonsEntry = CLuNoteEditorTracker::kShowToolbarEntry;

// Deleting a layout item frees the item or spacer but not the widget it wraps, so the controls
// survive and can be added again.
void takeAll(QHBoxLayout* row)
{
    while (QLayoutItem* item = row->takeAt(0))
        delete item;
}

} // namespace

CLuDlgNoteToolbarConfig::CLuDlgNoteToolbarConfig(CLuNoteEditorTracker* tracker, OdDbEntityPtr& entity, int dialogId)
    : CLuDlgNoteToolbar(tracker, entity, dialogId)
{
    // The array starts out all false, so without this fill the layout below would hide each
    // control except the accept button.
    m_bControlVisible.fill(true);
    for (int slot = 0; slot < kSlotCount; ++slot)
        m_nControlRow[slot] = slot <= kLastTopSlot ? 0 : 1;
    nameControls();
    setControlVisibilty();
    connectSignals();
}

void CLuDlgNoteToolbarConfig::nameControls()
{
    setObjectName("NoteToolbarConfig");
    resize(862, 61);
    const std::pair<QObject*, const char*> names[] = {
        {ui.topRow, "horizontalLayout1"},
        {ui.bottomRow, "horizontalLayout2"},
        {ui.label_4, "labelHeightComboBox"},
        {ui.helpToolButton, "helpPushButton"},
        {ui.line_10, "line1"},
        {ui.line_9, "line2"},
        {ui.line_8, "line3"},
        {ui.line_6, "line4"},
        {ui.label, "labelObliqueSpinBox"},
        {ui.label_2, "labelTrackSpinBox"},
        {ui.label_3, "labelWidthSpinBox"},
        {ui.line_11, "line5"},
        {ui.closeToolButton, "closePushButton"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(name);
}

// The position in this list is the slot number: ui.btnMore stands at index 13 because kMore is 13.
// Swapping two entries still compiles, but then the wrong control is shown, placed or connected.
std::array<QWidget*, CLuDlgNoteToolbarConfig::kSlotCount> CLuDlgNoteToolbarConfig::formControls() const
{
    return {ui.textStylecomboBox,
            ui.fontComboBox,
            ui.label_4,
            ui.heightComboBox,
            ui.btnTextBold,
            ui.btnTextItalic,
            ui.btnTextUnderline,
            ui.btnTextOverline,
            ui.btnTextStrikethrough,
            ui.btnStack,
            ui.colorComboBox,
            ui.rulerCheckBox,
            ui.pbAddField,
            ui.btnMore,
            ui.helpToolButton,
            ui.btnUndo,
            ui.btnRedo,
            ui.line_10,
            ui.btnCopy,
            ui.btnCut,
            ui.btnPaste,
            ui.line_9,
            ui.btnToUppercase,
            ui.btnToLowercase,
            ui.line_8,
            ui.btnLineSpacing,
            ui.btnParaAlignment,
            ui.btnNumberedList,
            ui.btnAlignment,
            ui.btnSpecialChars,
            ui.line_6,
            ui.label,
            ui.obliqueSpinBox,
            ui.label_2,
            ui.trackSpinBox,
            ui.label_3,
            ui.widthSpinBox,
            ui.line_11,
            ui.closeToolButton};
}

void CLuDlgNoteToolbarConfig::setControlVisibilty()
{
    const std::array<QWidget*, kSlotCount> controls = formControls();
    // The accept button is always there: a note must be able to end.
    for (int slot = 0; slot < kAccept; ++slot)
        controls[slot]->setVisible(m_bControlVisible[slot]);
    // Both bounds are inclusive, hence the + 1 on the end iterator: anyShown(0, 14) looks at slots
    // 0 to 14.
    const auto anyShown = [this](int first, int last) {
        return std::any_of(m_bControlVisible.begin() + first, m_bControlVisible.begin() + last + 1,
                           [](bool shown) { return shown; });
    };
    const bool top = anyShown(0, kLastTopSlot);
    const bool bottom = anyShown(kLastTopSlot + 1, kLastBottomSlot);
    if (!top)
        ui.line->hide();
    // With both rows in use the height is 24 + 27 = 51, with the top row alone 27. Qt keeps the
    // result within the widget's minimum size, so a width of 0 asks for the narrowest allowed.
    resize(0, (bottom ? kBottomRowHeight : 0) + (top ? kTopRowHeight : 0));

    m_pControls = controls;
    // Emptying both rows first lets this method run repeatedly without piling up spacers from
    // earlier layouts.
    takeAll(ui.topRow);
    takeAll(ui.bottomRow);
    // Ascending slots give the order within each row. A row number other than 0 or 1 leaves the
    // control out of both. With the spacer after slot 12, More and Help end up at the right of the
    // top row.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        QHBoxLayout* row = m_nControlRow[slot] == 0 ? ui.topRow : m_nControlRow[slot] == 1 ? ui.bottomRow : nullptr;
        if (!row || !controls[slot])
            continue;
        row->addWidget(controls[slot]);
        if (slot == m_nSpacerSlot)
            row->addSpacerItem(
                new QSpacerItem(kSpacer.width(), kSpacer.height(), QSizePolicy::Expanding, QSizePolicy::Minimum));
    }
}

// Compares pointers and returns -1 for an object that has no slot, which a caller must rule out
// before indexing a table.
int CLuDlgNoteToolbarConfig::slotOf(const QObject* control) const
{
    const std::array<QWidget*, kSlotCount> controls = formControls();
    const auto found = std::find(controls.begin(), controls.end(), control);
    return found == controls.end() ? -1 : int(found - controls.begin());
}

bool CLuDlgNoteToolbarConfig::connectsControl(const QObject* control) const
{
    const int slot = slotOf(control);
    switch (slot) {
    case -1:
        return false;
    case kHeight:
        // The heights belong to the text style: without its box they are not offered.
        return m_bControlVisible[kTextStyle] && m_bControlVisible[kHeight];
    // These four menu buttons follow one flag of the More table instead of their own visibility.
    case kJustification:
    case kList:
    case kParagraphAlignment:
    case kLineSpacing:
        return m_bMoreMenuEntries[kMenuButtonsEntry];
    default:
        return m_bControlVisible[slot];
    }
}

void CLuDlgNoteToolbarConfig::clicked_More()
{
    if (!m_pTracker)
        return;
    // The flags go to the tracker first, so that they are in place when the menu is requested.
    m_pTracker->setToolBarMoreMenuConfig(m_bMoreMenuEntries.data());
    m_pTracker->toolBarMoreMenu();
}
