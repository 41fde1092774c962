#pragma once

#include "notes/toolbars/LuDlgNoteToolbar.h"

#include <array>

/// The configurable twin of the note tool bar, shown in the tracker's configurable mode. Each control sits in a slot
/// of a table that says whether it is shown, and so connected, and in which row; the tool bar lays both rows out
/// from that table, with a spacer that pushes what follows its slot to the right end. Everything else it does as the
/// note tool bar does, except that its More button offers only the entries that its table allows.
class CLuDlgNoteToolbarConfig : public CLuDlgNoteToolbar {
    Q_OBJECT

public:
    static constexpr int kSlotCount = 39;
    /// The slots of the table, in the order in which the rows show them.
    enum ControlSlot : int {
        kTextStyle = 0,
        kFont,
        kHeightLabel,
        kHeight,
        kBold,
        kItalic,
        kUnderline,
        kOverline,
        kStrikethrough,
        kStack,
        kColor,
        kRuler,
        kField,
        kMore,
        kHelp,
        kUndo,
        kRedo,
        kFirstLine,
        kCopy,
        kCut,
        kPaste,
        kSecondLine,
        kUppercase,
        kLowercase,
        kThirdLine,
        kLineSpacing,
        kParagraphAlignment,
        kList,
        kJustification,
        kSymbol,
        kFourthLine,
        kObliqueLabel,
        kOblique,
        kTrackingLabel,
        kTracking,
        kWidthLabel,
        kWidth,
        kFifthLine,
        kAccept,
    };

    /// A help topic of 0 is the note tool bar's own. The entity is the edited MText.
    CLuDlgNoteToolbarConfig(CLuNoteEditorTracker* tracker, OdDbEntityPtr& entity, int dialogId);

    /// Shows and hides the controls by the table, sizes the tool bar for the rows in use and lays both rows out again.
    void setControlVisibilty();

    /// The control of a slot, once laid out.
    QWidget* control(int slot) const { return m_pControls[slot]; }
    bool isControlVisible(int slot) const { return m_bControlVisible[slot]; }
    int controlRow(int slot) const { return m_nControlRow[slot]; }

public slots:
    void clicked_More() override;

protected:
    bool connectsControl(const QObject* control) const override;

private:
    /// The form's controls in the order of the slots.
    std::array<QWidget*, kSlotCount> formControls() const;
    /// Gives the controls the names that this tool bar's form knows them by.
    void nameControls();
    int slotOf(const QObject* control) const;

    int m_nSpacerSlot = kField;
    std::array<bool, kSlotCount> m_bControlVisible{};
    /// Find and replace, AutoCAPS, the character sets, and whether the menu buttons open their menus on a click.
    std::array<bool, 4> m_bMoreMenuEntries{true, true, true, true};
    std::array<int, kSlotCount> m_nControlRow{};
    std::array<QWidget*, kSlotCount> m_pControls{};
};
