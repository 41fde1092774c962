#pragma once

#include "kernel/ui/LuDialog.h"
#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/values/OdCmColor.h"

#include <array>
#include <cstdint>
#include <memory>

class CLuDatabase;
class QToolButton;
class Ui_CLuDlgTableCellFormat;

/// The "Cell Format" dialog: the user picks a colour, a linetype and a lineweight, then presses border buttons, each
/// of which copies the three values into the border sets that it covers and shows them in a small preview of one,
/// two or four cells. The dialog never touches a table; its caller fills the record from one, and on OK writes the
/// sets that the pressed buttons name back into it.
class CLuDlgTableCellFormat : public CLuDialog {
    Q_OBJECT

public:
    /// The sets of borders, by their index in the record's arrays.
    enum BorderSet : int {
        kAllBorders = 0,
        kOutsideBorders = 1,
        kInsideBorders = 2,
        kInsideHorizontalBorder = 3,
        kInsideVerticalBorder = 4,
        kBottomBorder = 5,
        kLeftBorder = 6,
        kTopBorder = 7,
        kRightBorder = 8,
        kNoBorder = 9,
    };
    static constexpr int kBorderSets = 10;

    /// What the pressed buttons ask the caller to write: flag 1 << k for the set k + 1; kNoBordersFlag hides.
    enum ButtonState : std::uint32_t {
        kOutsideFlag = 0x001,
        kInsideFlag = 0x002,
        kInsideHorizontalFlag = 0x004,
        kInsideVerticalFlag = 0x008,
        kBottomFlag = 0x010,
        kLeftFlag = 0x020,
        kTopFlag = 0x040,
        kRightFlag = 0x080,
        kNoBordersFlag = 0x200,
    };

    /// How the selected cells lie; it decides which buttons make sense and what the preview draws.
    enum SelectionShape : int { kOneCell = 0, kOneColumn = 1, kOneRow = 2, kSeveralRowsAndColumns = 3 };

    /// The colour, lineweight and linetype of each border set, and what the preview needs of the table.
    struct CellFormatData {
        std::array<OdCmColor, kBorderSets> m_colors;
        std::array<OdDb::LineWeight, kBorderSets> m_lineWeights{};
        /// ByBlock and ByLayer records included.
        std::array<OdDbObjectId, kBorderSets> m_linetypeIds;
        /// Through it ByLayer border colours are shown.
        OdDbObjectId m_layerId;
        /// Of the data rows of the table's style; the preview's text uses it.
        OdDbObjectId m_textStyleId;
        /// The table's own colour, a ByLayer one already replaced by its layer's; ByBlock borders are shown in it.
        OdCmColor m_tableColor;

        /// A copy whose records are clones in `target`, which replace records of the same name there. Unchanged
        /// when the record refers to no drawing, or `target` is null or its own.
        CellFormatData copyTo(OdSmartPtr<CLuDatabase> target) const;
    };

    /// Works on a copy of `data`.
    CLuDlgTableCellFormat(CellFormatData& data, int selectionShape, QWidget* parent = nullptr);
    ~CLuDlgTableCellFormat() override;

    int GetHelpId() const override { return kHelpTopic; }

    /// The record as the buttons left it.
    CellFormatData getCellFormatData() const { return m_cellFormatData; }
    std::uint32_t getButtonStates() const { return m_buttonStates; }

    /// Sets every border set to ByBlock: colour, the drawing's ByBlock linetype, lineweight.
    void intializeDialog();
    /// The longest pattern among the record's linetypes.
    double getMaxLength() const;
    /// Draws the record's borders anew; the flag is not used.
    void cellPreview(bool);

public slots:
    void onAllBorderClicked();
    void onOutSideBorderClicked();
    void onInsideBorderClicked();
    void onInsideHorzClicked();
    void onInsideVertClicked();
    void onBottomBorderClicked();
    void onLeftBorderClicked();
    void onTopBorderClicked();
    void onRightBorderClicked();
    void onNoBorderClicked();
    void onOkClicked();
    void onCancelClicked();

private:
    static constexpr int kHelpTopic = 2412;

    /// Copies the pickers' values into the sets and records the button.
    void applyPickers(std::uint32_t flag, std::initializer_list<BorderSet> sets);

    std::unique_ptr<Ui_CLuDlgTableCellFormat> m_form;
    CellFormatData m_cellFormatData;
    int m_selectionShape = kOneCell;
    std::uint32_t m_buttonStates = 0;
};
