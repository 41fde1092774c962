/*
 * Fills and runs a dialog in which the attribute values of one block reference are edited, one
 * table row for each listed attribute. The constructor walks the reference's attributes;
 * listAttribute pairs each with its definition in the block to get a caption, and addRow builds
 * the row's items and value edit. The table rows, m_attributeIds and m_lockedRows share one index,
 * so a row number is the key by which the other methods find the edit, the attribute and the lock
 * state. The value edits can end a run of the dialog with a result code of their own, after which
 * the caller may run it again.
 */
#include "textdialogs/attributes/LuDlgAttEditValue.h"

#include "ui_LuDlgAttEditValue.h"

#include "kernel/services/LuResources.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "widgets/edits/LuOneLineTextEdit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidgetItem>
#include <QTextDocument>
#include <QToolButton>

namespace {

const char* const kContext = "CLuDlgAttEditValue";
constexpr int kIdColumnWidth = 20;
constexpr int kButtonColumnWidth = 30;
constexpr int kAdvancedMinimumWidth = 330;

// By default the item is enabled but neither selectable nor editable. The table takes ownership
// once the item is set into it.
QTableWidgetItem* fixedItem(const QString& text, Qt::ItemFlags flags = Qt::ItemIsEnabled)
{
    auto* item = new QTableWidgetItem(text);
    item->setToolTip(text);
    item->setFlags(flags);
    return item;
}

// A layer that cannot be opened counts as unlocked.
bool isOnLockedLayer(const OdDbEntity& entity)
{
    const OdDbLayerTableRecordPtr layer = entity.layerId().openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

/// The text that a multi-line value edit shows, fields by their values.
QString multiLineText(const OdDbAttributePtr& attribute)
{
    CLuString text;
    CLuMtextStringFormatter::FormatMtextString(attribute->getMTextAttribute(), attribute, text);
    return text;
}

} // namespace

/// The state of the walk over the reference's attributes that fills the table.
struct CLuDlgAttEditValue::Listing {
    // The tag of the last listed attribute and the number of attributes listed in succession with
    // it; together they choose the definition for the next one.
    CLuString lastTag;
    int run = 0;
    // Limits the warning about locked layers to one for the whole walk, however many attributes
    // are locked.
    bool warned = false;
};

// The mode has to be set before the walk, because listAttribute and addRow read it. The tab order
// comes last, as it needs the finished rows.
CLuDlgAttEditValue::CLuDlgAttEditValue(OdDbBlockReferencePtr blockReference, unsigned int helpId, int startRow,
                                       bool skipActionRecord, bool advancedMode, QWidget* parent)
    : CLuDialog(parent, false, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui_CLuDlgAttEditValue>()), m_pBlockReference(std::move(blockReference)), m_nHelpId(helpId),
      m_bSkipActionRecord(skipActionRecord), m_bAdvancedMode(advancedMode)
{
    qRegisterMetaType<OdDbObjectId>("OdDbObjectId");
    m_ui->setupUi(this);
    m_dScaleFactor = 1.0;

    QTableWidget& table = *m_ui->tableWidget;
    table.verticalHeader()->hide();
    QHeaderView& header = *table.horizontalHeader();
    header.setSectionsClickable(false);
    header.setSectionResizeMode(kIdColumn, QHeaderView::Fixed);
    header.setSectionResizeMode(kTagColumn, QHeaderView::Interactive);
    header.setSectionResizeMode(kCaptionColumn, QHeaderView::Interactive);
    header.setSectionResizeMode(kValueColumn, QHeaderView::Stretch);
    header.setSectionResizeMode(kButtonColumn, QHeaderView::Fixed);
    table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table.setColumnWidth(kIdColumn, kIdColumnWidth);
    table.setColumnWidth(kButtonColumn, kButtonColumnWidth);

    Listing listing;
    for (const OdDbObjectIteratorPtr each = m_pBlockReference->attributeIterator(); !each->done(); each->step()) {
        // Read only: an attribute on a locked layer does not open for write, and it is shown all the same.
        if (const OdDbAttributePtr attribute = OdDbAttribute::cast(each->objectId().openObject()))
            listAttribute(attribute, listing, startRow);
    }

    if (table.rowCount() > 0) {
        table.selectRow(0);
        table.setCurrentCell(0, kValueColumn);
    }
    table.installEventFilter(this);
    connect(m_ui->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &CLuDialog::Help);

    if (m_bAdvancedMode) {
        setObjectName("CLuDlgAdvanceAttEditValue");
        setMinimumWidth(static_cast<int>(m_dScaleFactor * kAdvancedMinimumWidth));
        initPropertiesData();
        resetTabOrder();
    }
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the ui
// header is included in this file.
CLuDlgAttEditValue::~CLuDlgAttEditValue() = default;

// Returns the definitions in the order of the block's iterator, which listAttribute relies on when
// it pairs by position. The result is empty if the block cannot be opened or has no definition
// with exactly this tag.
OdDbObjectIdArray CLuDlgAttEditValue::definitionsTagged(const OdString& tag) const
{
    OdDbObjectIdArray found;
    const OdDbBlockTableRecordPtr block = m_pBlockReference->blockTableRecord().openAs<OdDbBlockTableRecord>();
    if (!block)
        return found;
    for (const OdDbObjectIteratorPtr each = block->newIterator(true, true); !each->done(); each->step()) {
        const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(each->objectId().openObject());
        if (definition && definition->tag() == tag)
            found.append(definition->objectId());
    }
    return found;
}

void CLuDlgAttEditValue::listAttribute(const OdDbAttributePtr& attribute, Listing& listing, int startRow)
{
    const OdString tag = attribute->tag();
    const bool locked = isOnLockedLayer(*attribute);
    // The exchange is reached only for a locked attribute, so the flag stays false until the first
    // one, which raises the warning.
    if (locked && !std::exchange(listing.warned, true)) {
        CLuMessageBox::warning(this, tr("Warning"),
                               tr("One or more protected Block Attributes detected. To edit disabled fields, unlock "
                                  "the appropriate layers. "),
                               QMessageBox::Ok);
    }

    // The n-th of several attributes in a row with one tag pairs with the n-th definition of that tag.
    const OdDbObjectIdArray definitions = definitionsTagged(tag);
    // For listed tags A, A, B the index is 0, then 1, then 0 again: the first A leaves run at 1,
    // the second raises it to 2, and B starts anew.
    const int pairedIndex = tag == listing.lastTag ? listing.run : 0;
    // The tag is the fallback when the block has no matching definition. Otherwise the loop leaves
    // the prompt of the paired definition, or of the last one if there are too few: index 2 with
    // two definitions shows the second prompt, and paired stays null.
    CLuString caption = tag;
    OdDbAttributeDefinitionPtr paired;
    for (int index = 0; index < definitions.size(); ++index) {
        const OdDbAttributeDefinitionPtr definition = definitions[index].openAs<OdDbAttributeDefinition>();
        caption = definition->prompt();
        if (index == pairedIndex) {
            paired = definition;
            break;
        }
    }
    // An attribute is left out only if it and its definition are both invisible. One without a
    // paired definition is listed even when invisible.
    if (paired && attribute->visibility() == OdDb::kInvisible && paired->visibility() == OdDb::kInvisible)
        return;

    listing.run = tag == listing.lastTag ? listing.run + 1 : 1;
    listing.lastTag = tag;
    // The definition passed here can be null.
    if (m_bAdvancedMode)
        insertAttInMap(attribute, paired.get());
    addRow(attribute, caption, locked, startRow);
}

// Appends one row and, in step with it, one entry each to m_attributeIds and m_lockedRows. Leaving
// out either would shift the later rows against their attributes.
void CLuDlgAttEditValue::addRow(const OdDbAttributePtr& attribute, const CLuString& caption, bool locked, int startRow)
{
    QTableWidget& table = *m_ui->tableWidget;
    const int row = table.rowCount();
    table.insertRow(row);

    QTableWidgetItem* idItem = fixedItem({});
    idItem->setToolTip({});
    if (m_bAdvancedMode) {
        // In advanced mode the first column carries the attribute's identifier, and the start row
        // also gets the marker icon.
        idItem->setData(Qt::UserRole, QVariant::fromValue(attribute->objectId()));
        if (row == startRow) {
            idItem->setData(Qt::DecorationRole, QIcon(":/images/shared/activate.png"));
            m_nCurrentRow = startRow;
        }
    }
    table.setItem(row, kIdColumn, idItem);
    table.setItem(row, kTagColumn, fixedItem(attribute->tag()));
    table.setItem(row, kCaptionColumn, fixedItem(caption, locked ? Qt::NoItemFlags : Qt::ItemIsEnabled));
    auto* filler = new QTableWidgetItem;
    filler->setFlags(filler->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled));
    table.setItem(row, kButtonColumn, filler);

    const bool multiLine = attribute->isMTextAttribute();
    if (multiLine) {
        auto* button = new QToolButton;
        button->setText("...");
        button->setToolTip(tr("Open Multiline Editor"));
        // The button sits in a holder widget rather than directly in the cell, so it carries its
        // row number itself.
        button->setProperty("tableRow", row);
        auto* holder = new QWidget;
        auto* layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setAlignment(Qt::AlignCenter);
        // The button must stay the first item of this layout, since resetTabOrder fetches it as
        // item 0.
        layout->addWidget(button);
        table.setCellWidget(row, kButtonColumn, holder);
        connect(button, &QToolButton::clicked, this, &CLuDlgAttEditValue::multiLineBlockAttribute);
    }

    auto* edit = new CLuOneLineTextEdit(&table, false);
    edit->setIgnoreReturn(true);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setFrameStyle(0);
    edit->setProperty("styleclass", "noBorder");
    // Undo is off while the value is loaded, so that the user cannot undo back to an empty edit.
    // It comes on again only for single-line values.
    edit->document()->setUndoRedoEnabled(false);
    connect(edit, &CLuOneLineTextEdit::setParentResult, this, &CLuDlgAttEditValue::setParentResult);
    connect(edit, &CLuOneLineTextEdit::showParentWidget, this, &CLuDlgAttEditValue::showParentWidget);
    // A multi-line value appears here as plain text in a disabled edit and is opened for editing
    // through the button.
    if (multiLine) {
        const QString text = multiLineText(attribute);
        edit->setPlainText(text);
        edit->setToolTip(text);
        edit->setStyleSheet(kMultiLineStyle);
        edit->setEnabled(false);
    } else {
        edit->setText(OdDbTextPtr(attribute));
        edit->document()->setUndoRedoEnabled(true);
    }
    // A value on a locked layer is shown and never written.
    if (locked)
        edit->setEnabled(false);
    // The table owns the edit from here on, and editOfRow finds it again under this index.
    table.setIndexWidget(table.model()->index(row, kValueColumn), edit);

    m_multiLineRow = 0;
    m_attributeIds.append(attribute->objectId());
    m_lockedRows.push_back(locked);

    // Only an edit that takes typing gets the focus; a multi-line or locked start row leaves it
    // where it is.
    if (row == startRow && !multiLine && !locked) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
    // Connected after the text and the focus are set, so that filling the row does not look like
    // input by the user.
    connect(edit, &CLuOneLineTextEdit::focusInEventSignal, this, &CLuDlgAttEditValue::cellFocusIn);
    connect(edit, &CLuOneLineTextEdit::focusOutEventSignal, this, &CLuDlgAttEditValue::cellFocusOut);
    connect(edit, &CLuOneLineTextEdit::textChangedSignal, this, &CLuDlgAttEditValue::cellTextChanged);
}

// Null for a row outside the table and for a cell whose widget is not a value edit.
CLuOneLineTextEdit* CLuDlgAttEditValue::editOfRow(int row) const
{
    const QTableWidget& table = *m_ui->tableWidget;
    if (row < 0 || row >= table.rowCount())
        return nullptr;
    return qobject_cast<CLuOneLineTextEdit*>(table.indexWidget(table.model()->index(row, kValueColumn)));
}

// Searches the table, because an edit does not know its row; -1 if it belongs to none.
int CLuDlgAttEditValue::rowOfEdit(const QObject* edit) const
{
    for (int row = 0; row < m_ui->tableWidget->rowCount(); ++row) {
        if (editOfRow(row) == edit)
            return row;
    }
    return -1;
}

// Answers from the lock state noted when the row was listed, not from the layer's present one. A
// row outside the list is not writable.
bool CLuDlgAttEditValue::isRowWritable(int row) const
{
    return row >= 0 && row < static_cast<int>(m_lockedRows.size()) && !m_lockedRows[static_cast<std::size_t>(row)];
}

// Null for a row that may not be written, so callers have to test the result before they use it.
OdDbAttributePtr CLuDlgAttEditValue::writableAttribute(int row) const
{
    if (!isRowWritable(row) || row >= m_attributeIds.size())
        return nullptr;
    // Forced: the row was open to changes when the dialog came up, and the user may have moved it onto a locked layer
    // since, which must not stop the dialog from writing it or taking it back.
    return OdDbAttribute::cast(m_attributeIds[row].openObject(OdDb::kForWrite, false, true));
}

void CLuDlgAttEditValue::setBlkName()
{
    const OdDbBlockTableRecordPtr block = m_pBlockReference->blockTableRecord().openAs<OdDbBlockTableRecord>();
    if (!block)
        return;
    const QString name = block->getName();
    const QString title = QCoreApplication::translate(kContext, "Attribute values of block: %1").arg(name);
    QLabel& label = *m_ui->laBlockName;
    // The title is cut to the label's present width, so it is set again on each show and resize.
    // The tool tip keeps the full name.
    label.setText(QFontMetrics(label.font()).elidedText(title, Qt::ElideRight, label.width()));
    label.setToolTip(name);
}

void CLuDlgAttEditValue::showEvent(QShowEvent* event)
{
    setBlkName();
    CLuDialog::showEvent(event);
}

void CLuDlgAttEditValue::resizeEvent(QResizeEvent* event)
{
    setBlkName();
    QDialog::resizeEvent(event);
}

// Chains the value edits from top to bottom, starting from the Help button. With an Apply button
// the chain of buttons ends at Help, which closes the ring.
void CLuDlgAttEditValue::resetTabOrder()
{
    QWidget* help = m_ui->buttonBox->button(QDialogButtonBox::Help);
    QWidget* previous = nullptr;
    const QTableWidget& table = *m_ui->tableWidget;
    for (int row = 0; row < table.rowCount(); ++row) {
        QWidget* stop = editOfRow(row);
        // A disabled edit cannot take the focus, so the row's multi-line button stands in for it.
        // With a plain row 0, a multi-line row 1 and a plain row 2, the order is Help, edit 0,
        // button 1, edit 2.
        if (stop && !stop->isEnabled()) {
            const QWidget* holder = table.cellWidget(row, kButtonColumn);
            QLayoutItem* first = holder && holder->layout() ? holder->layout()->itemAt(0) : nullptr;
            stop = first ? first->widget() : nullptr;
        }
        if (row == 0 && stop)
            setTabOrder(help, stop);
        else if (previous && stop)
            setTabOrder(previous, stop);
        previous = stop;
    }
    CLuQtDialogButtonBox& buttons = *m_ui->buttonBox;
    QWidget* ok = buttons.button(QDialogButtonBox::Ok);
    QWidget* cancel = buttons.button(QDialogButtonBox::Cancel);
    QWidget* apply = buttons.button(QDialogButtonBox::Apply);
    setTabOrder(m_ui->cbApplyProperties, ok);
    setTabOrder(ok, cancel);
    if (apply) {
        setTabOrder(cancel, apply);
        setTabOrder(apply, help);
    }
}

// Hiding a dialog ends its exec(), which then returns the result set just before, so the result
// must come first. A caller such as askInDialog acts on a code like kEditMultiLine and calls
// exec() again on the same dialog, whose rows and typed values are still there.
void CLuDlgAttEditValue::setParentResult(int result)
{
    setResult(result);
    hide();
}

void CLuDlgAttEditValue::showParentWidget()
{
    show();
}

// Qt's setupUi connects slots by their names, so renaming this one or the button box would cut the
// connection without a compile error.
void CLuDlgAttEditValue::on_buttonBox_rejected()
{
    reject();
}

// Null when the button box has no Apply button.
QPushButton* CLuDlgAttEditValue::applyButton() const
{
    return m_ui->buttonBox->button(QDialogButtonBox::Apply);
}

void CLuDlgAttEditValue::warn(const QString& text)
{
    // The texts mark their line breaks as markup, and the box shows plain text.
    QString shown = text;
    shown.replace("<br>", "\n");
    CLuMessageBox::warning(this, GetLuResources()->GetProductName(), shown, QMessageBox::Ok, QMessageBox::NoButton);
}
