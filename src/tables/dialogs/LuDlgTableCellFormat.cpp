/*
 * Lets the user give the borders of the selected table cells a colour, lineweight and linetype,
 * and previews the result. The constructor copies the caller's record, and each border button
 * writes the pickers' values into the matching border sets of that copy, notes a flag in
 * m_buttonStates and redraws. The preview is a new drawing each time: the record's layer, text
 * style and linetypes are cloned into it, because ids of one database cannot be used in another,
 * and then lines and sample texts are added. The layout follows the selection's shape.
 */
#include "tables/dialogs/LuDlgTableCellFormat.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/text/OdDbMText.h"

#include "ui_LuDlgTableCellFormat.h"

#include <QToolButton>

namespace {

using Dialog = CLuDlgTableCellFormat;

/// The pickers' values, as the border buttons copy them into the record.
struct BorderLook {
    OdCmColor color;
    OdDb::LineWeight weight = OdDb::kLnWtByBlock;
    // May stay null, as when there is no drawing to ask; the preview then leaves the line its
    // default linetype.
    OdDbObjectId linetype;
};

// A set's look lies in three parallel arrays under one index. Writing them together keeps a set
// from mixing an old linetype with a new colour.
void setBorder(Dialog::CellFormatData& data, int set, const BorderLook& look)
{
    data.m_colors[set] = look.color;
    data.m_lineWeights[set] = look.weight;
    data.m_linetypeIds[set] = look.linetype;
}

/// The look of "No borders": grey, so that the preview still shows where the borders are.
BorderLook hiddenLook(const CLuDatabase* drawing)
{
    OdCmColor grey;
    grey.setRGB(0x808080);
    return {grey, OdDb::kLnWtByBlock, drawing ? drawing->getLinetypeByBlockId() : OdDbObjectId()};
}

// Null when no document is active, so callers must test the result before using it.
CLuDatabase* activeDrawing()
{
    CLuDocument* const document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

/// Clones the records into the target table and puts the clones' ids in their place; an id that was not cloned stays.
template <std::size_t N>
void cloneInto(OdDbDatabase& source, OdDbObjectId table, std::array<OdDbObjectId*, N> ids)
{
    OdDbObjectIdArray originals;
    for (const OdDbObjectId* id : ids)
        originals.append(*id);
    OdDbIdMapping mapping;
    // The table is the owner of the clones, so one call can serve only records of one kind. With
    // kDrcReplace a clone takes the place of a record of the same name already in the target.
    source.wblockCloneObjects(originals, table, mapping, OdDb::kDrcReplace);
    for (OdDbObjectId* id : ids) {
        // Several sets may hold the same linetype id. Each is looked up by its own value, so they
        // all end with the same clone.
        if (const OdDbObjectId clone = mapping.lookUp(*id))
            *id = clone;
    }
}

// The preview: one cell, two stacked, two side by side or four, each as high as wide for a single cell.

struct PreviewLine {
    Dialog::BorderSet set;
    OdGePoint3d from;
    OdGePoint3d to;
};

struct PreviewLayout {
    std::vector<PreviewLine> lines;
    double textHeight = 0;
    std::vector<OdGePoint3d> textCentres;
};

// Coordinates start at the lower left corner. With a size of 40, one cell is a 40 by 40 square
// with its text at (20, 20), and a column adds a line at y = 20 with texts at y = 10 and y = 30.
PreviewLayout previewLayout(int shape, double size)
{
    const double half = size / 2;
    const double quarter = size / 4;
    const auto square = [](double width, double height) {
        return std::vector<PreviewLine>{
            {Dialog::kBottomBorder, {0, 0, 0}, {width, 0, 0}},
            {Dialog::kTopBorder, {0, height, 0}, {width, height, 0}},
            {Dialog::kLeftBorder, {0, 0, 0}, {0, height, 0}},
            {Dialog::kRightBorder, {width, 0, 0}, {width, height, 0}},
        };
    };
    PreviewLayout layout;
    switch (shape) {
    case Dialog::kOneCell:
        layout.lines = square(size, size);
        layout.textHeight = size / 8;
        layout.textCentres = {{half, half, 0}};
        break;
    case Dialog::kOneColumn:
        layout.lines = square(size, size);
        layout.lines.push_back({Dialog::kInsideHorizontalBorder, {0, half, 0}, {size, half, 0}});
        layout.textHeight = size / 8;
        layout.textCentres = {{half, quarter, 0}, {half, 3 * quarter, 0}};
        break;
    case Dialog::kOneRow:
        // A row is only half as high as it is wide, 40 by 20, so that its two cells are square.
        // The text shrinks from size / 8 to size / 12 because each cell is half as wide.
        layout.lines = square(size, half);
        layout.lines.push_back({Dialog::kInsideVerticalBorder, {half, 0, 0}, {half, half, 0}});
        layout.textHeight = size / 12;
        layout.textCentres = {{quarter, quarter, 0}, {3 * quarter, quarter, 0}};
        break;
    // Every other shape is drawn as two rows by two columns.
    default:
        layout.lines = square(size, size);
        layout.lines.push_back({Dialog::kInsideVerticalBorder, {half, 0, 0}, {half, size, 0}});
        layout.lines.push_back({Dialog::kInsideHorizontalBorder, {0, half, 0}, {size, half, 0}});
        layout.textHeight = size / 12;
        layout.textCentres = {
            {quarter, quarter, 0}, {3 * quarter, quarter, 0}, {quarter, 3 * quarter, 0}, {3 * quarter, 3 * quarter, 0}};
        break;
    }
    return layout;
}

} // namespace

Dialog::CellFormatData Dialog::CellFormatData::copyTo(OdSmartPtr<CLuDatabase> target) const
{
    CellFormatData copy = *this;
    // The record does not name its database, so the first id that is set tells where it comes
    // from: the layer, else the text style, else the first linetype.
    const OdDbObjectId known = !m_layerId.isNull()       ? m_layerId
                               : !m_textStyleId.isNull() ? m_textStyleId
                                                         : m_linetypeIds[0];
    OdDbDatabase* const source = known.database();
    // Without a source or target, or when both are the same database, the ids need no translation
    // and the copy goes back as it is.
    if (!source || !target || target.get() == source)
        return copy;

    // The pointers lead into copy, not into this record, so cloneInto rewrites the copy's ids and
    // the original keeps its own.
    std::array<OdDbObjectId*, kBorderSets> linetypes;
    for (int set = 0; set < kBorderSets; ++set)
        linetypes[set] = &copy.m_linetypeIds[set];
    cloneInto(*source, target->getLinetypeTableId(), linetypes);
    // The count is spelled out because it cannot be deduced from a braced list.
    cloneInto<1>(*source, target->getLayerTableId(), {&copy.m_layerId});
    cloneInto<1>(*source, target->getTextStyleTableId(), {&copy.m_textStyleId});
    return copy;
}

Dialog::CLuDlgTableCellFormat(CellFormatData& data, int selectionShape, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgTableCellFormat>())
{
    m_form->setupUi(this);
    m_form->tbCellStyleComboBox->m_bShowOther = true;
    m_selectionShape = selectionShape;
    // Edits go into this copy, so Cancel leaves the caller's record as it was.
    m_cellFormatData = data;

    // Buttons are only enabled here, not disabled, so for a single cell they stay as the form sets
    // them up. A single row or column enables all three, though it has inside lines in one
    // direction only.
    if (m_selectionShape != kOneCell) {
        for (QToolButton* inside : {m_form->tb_InsideBorder, m_form->tb_InsideHorzBorder, m_form->tb_InsideVertBorder})
            inside->setEnabled(true);
    }

    connect(m_form->tb_AllBorder, &QToolButton::clicked, this, &Dialog::onAllBorderClicked);
    connect(m_form->tb_OutsideBorder, &QToolButton::clicked, this, &Dialog::onOutSideBorderClicked);
    connect(m_form->tb_InsideBorder, &QToolButton::clicked, this, &Dialog::onInsideBorderClicked);
    connect(m_form->tb_InsideHorzBorder, &QToolButton::clicked, this, &Dialog::onInsideHorzClicked);
    connect(m_form->tb_InsideVertBorder, &QToolButton::clicked, this, &Dialog::onInsideVertClicked);
    connect(m_form->tb_BottomBorder, &QToolButton::clicked, this, &Dialog::onBottomBorderClicked);
    connect(m_form->tb_LeftBorder, &QToolButton::clicked, this, &Dialog::onLeftBorderClicked);
    connect(m_form->tb_TopBorder, &QToolButton::clicked, this, &Dialog::onTopBorderClicked);
    connect(m_form->tb_RightBorder, &QToolButton::clicked, this, &Dialog::onRightBorderClicked);
    connect(m_form->tb_NoBorder, &QToolButton::clicked, this, &Dialog::onNoBorderClicked);
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &Dialog::onOkClicked);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &Dialog::onCancelClicked);
    connect(m_form->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &CLuDialog::Help);

    // The pickers' own changes are not followed: only a border button takes their values.
    m_form->tbCellColorComboBox->setColor(m_cellFormatData.m_colors[kAllBorders], m_cellFormatData.m_layerId);
    m_form->tbCellWeightComboBox->setCurrentValue(m_cellFormatData.m_lineWeights[kAllBorders]);
    m_form->tbCellStyleComboBox->OnSetLinetype(m_cellFormatData.m_linetypeIds[kAllBorders]);

    // Comes last, since it reads the shape and the record set above.
    cellPreview(false);
}

// Defined here, where the form's class is complete, because the unique_ptr has to delete it.
Dialog::~CLuDlgTableCellFormat() = default;

// Resets every set to ByBlock colour, lineweight and linetype. The pickers, the button flags and
// the preview are left alone, and the constructor does not call it.
void Dialog::intializeDialog()
{
    const CLuDatabase* drawing = activeDrawing();
    const BorderLook byBlock{OdCmColor(OdCmEntityColor::kByBlock), OdDb::kLnWtByBlock,
                             drawing ? drawing->getLinetypeByBlockId() : OdDbObjectId()};
    for (int set = 0; set < kBorderSets; ++set)
        setBorder(m_cellFormatData, set, byBlock);
}

// Gives the longest linetype pattern of all border sets, which sets the scale of the preview. A
// linetype that cannot be opened counts as 0. The ids are those of the user's drawing, not the
// preview's clones.
double Dialog::getMaxLength() const
{
    double longest = 0;
    bool first = true;
    for (const OdDbObjectId& id : m_cellFormatData.m_linetypeIds) {
        const auto linetype = id.openAs<OdDbLinetypeTableRecord>();
        const double length = linetype ? linetype->patternLength() : 0;
        if (first || length > longest)
            longest = length;
        first = false;
    }
    return longest;
}

// The common path of all border buttons except "No borders". Flags add up over several clicks, and
// a later click on the same edge overwrites its look.
void Dialog::applyPickers(std::uint32_t flag, std::initializer_list<BorderSet> sets)
{
    // "No borders" hides every edge and lets nothing else be applied; a value chosen after it starts afresh, so that
    // what the preview shows is what OK writes.
    if (m_buttonStates & kNoBordersFlag)
        m_buttonStates = 0;
    // After "No borders" and then "Top", only kTopFlag is left, while the other sets still hold
    // the grey look.
    m_buttonStates |= flag;

    CLuQtBorderLineTypeComboBox& linetypes = *m_form->tbCellStyleComboBox;
    // When the picker has no linetype record to give, its active id is taken instead.
    const auto record = linetypes.getLinetypeTableRecord();
    const BorderLook look{m_form->tbCellColorComboBox->getColor(), m_form->tbCellWeightComboBox->getCurrentValue(),
                          record ? record->objectId() : linetypes.OnGetActive()};
    for (const BorderSet set : sets)
        setBorder(m_cellFormatData, set, look);
    cellPreview(false);
}

// The group sets, such as kAllBorders, have entries of their own beside the single edges and are
// written with them. The preview draws only single edges, while the constructor fills the pickers
// from kAllBorders.
void Dialog::onAllBorderClicked()
{
    applyPickers(kOutsideFlag | kInsideFlag,
                 {kAllBorders, kOutsideBorders, kInsideBorders, kInsideHorizontalBorder, kInsideVerticalBorder,
                  kBottomBorder, kLeftBorder, kTopBorder, kRightBorder});
}

void Dialog::onOutSideBorderClicked()
{
    applyPickers(kOutsideFlag, {kOutsideBorders, kBottomBorder, kLeftBorder, kTopBorder, kRightBorder});
}

// Writes both inside directions whatever the shape; the preview draws only those its layout has.
void Dialog::onInsideBorderClicked()
{
    applyPickers(kInsideFlag, {kInsideBorders, kInsideHorizontalBorder, kInsideVerticalBorder});
}

void Dialog::onInsideHorzClicked()
{
    applyPickers(kInsideHorizontalFlag, {kInsideHorizontalBorder});
}

void Dialog::onInsideVertClicked()
{
    applyPickers(kInsideVerticalFlag, {kInsideVerticalBorder});
}

// A single edge changes only its own entry, so the group entries keep their earlier look.
void Dialog::onBottomBorderClicked()
{
    applyPickers(kBottomFlag, {kBottomBorder});
}

void Dialog::onLeftBorderClicked()
{
    applyPickers(kLeftFlag, {kLeftBorder});
}

void Dialog::onTopBorderClicked()
{
    applyPickers(kTopFlag, {kTopBorder});
}

void Dialog::onRightBorderClicked()
{
    applyPickers(kRightFlag, {kRightBorder});
}

void Dialog::onNoBorderClicked()
{
    // Earlier flags stay set beside this one until the next border button clears them all.
    m_buttonStates |= kNoBordersFlag;
    const BorderLook hidden = hiddenLook(activeDrawing());
    for (int set = 0; set < kBorderSets; ++set)
        setBorder(m_cellFormatData, set, hidden);
    cellPreview(false);
}

void Dialog::onOkClicked()
{
    CLuDialog::accept();
}

void Dialog::onCancelClicked()
{
    CLuDialog::reject();
}

// Rebuilds the whole preview from m_cellFormatData; the parameter is not used. Without an active
// drawing it returns at once and the widget keeps what it had.
void Dialog::cellPreview(bool)
{
    if (!activeDrawing())
        return;
    const QString data = tr("Data");

    const CLuDatabasePtr preview = CLuDatabase::Create(OdDb::kEnglish);
    // From here on the ids must come from shown, whose records live in the preview drawing; those
    // in m_cellFormatData belong to the user's drawing.
    const CellFormatData shown = m_cellFormatData.copyTo(preview);
    preview->disableUndoRecording(true);
    // Lineweights are part of what the user chooses, so the preview shows them.
    preview->set(OdVar::LWDISPLAY, true);

    constexpr double kPlainSize = 40.0;
    constexpr double kPatternRepeats = 10.0;
    const double longest = getMaxLength();
    // Ten repeats of the longest pattern fit along an edge, so that dashes can be told apart: a
    // length of 1.5 gives a size of 15. If no linetype has a pattern, the length is 0 and the size
    // is 40.
    const double size = longest > 0 ? kPatternRepeats * longest : kPlainSize;

    const auto layer = shown.m_layerId.openAs<OdDbLayerTableRecord>();
    // The lines are not put on the cell's layer or into a table block, so ByLayer and ByBlock
    // would resolve to the wrong colours. They are replaced by the layer's colour and the table's;
    // ByLayer stays as it is when the layer cannot be opened.
    const auto colorOf = [&](int set) {
        const OdCmColor& color = shown.m_colors[set];
        if (color.isByLayer() && layer)
            return layer->color();
        if (color.isByBlock())
            return shown.m_tableColor;
        return color;
    };

    const PreviewLayout layout = previewLayout(m_selectionShape, size);
    for (const PreviewLine& line : layout.lines) {
        const OdDbLinePtr border = OdDbLine::createObject();
        // Must come before the other setters, as it resets colour, linetype and lineweight to the
        // drawing's current values.
        border->setDatabaseDefaults(preview);
        border->setStartPoint(line.from);
        border->setEndPoint(line.to);
        border->setColor(colorOf(line.set));
        if (!shown.m_linetypeIds[line.set].isNull())
            border->setLinetype(shown.m_linetypeIds[line.set]);
        border->setLineWeight(shown.m_lineWeights[line.set]);
        preview->AppendToActiveBlock(border);
    }
    for (const OdGePoint3d& centre : layout.textCentres) {
        const OdDbMTextPtr text = OdDbMText::createObject();
        text->setDatabaseDefaults(preview);
        text->setContents(data);
        text->setTextHeight(layout.textHeight);
        // Makes the location the middle of the text, which is what textCentres holds.
        text->setAttachment(OdDbMText::kMiddleCenter);
        text->setLocation(centre);
        if (!shown.m_textStyleId.isNull())
            text->setTextStyle(shown.m_textStyleId);
        preview->AppendToActiveBlock(text);
    }

    if (const auto model = preview->getModelSpaceId().openAs<OdDbBlockTableRecord>())
        preview->setCurrentLayout(model->getLayoutId());
    m_form->CellWidgetPreview->CreatePreview(preview, true, true, true);
}
