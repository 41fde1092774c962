/*
 * Lists the blocks that can serve as arrowheads and stores the chosen name in m_blockName. The
 * constructor fills the combo box from getBlockNames, which walks the block table and asks
 * arrowNameOf for the name to offer for a record. OK goes through saveAndClose, so an empty choice
 * ends as a rejection, just as Cancel does.
 */
#include "dialogs/blocks/LuDlgDimStyleUserArrow.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "ui_LuDlgDimStyleUserArrow.h"

#include <QPushButton>

namespace {

/// The application under which an anonymous copy of a dynamic block names the block it was made from.
constexpr const char* kTrueNameApplication = "AcDbDynamicBlockTrueName";

/// The name under which a block can serve as an arrowhead; empty when it cannot.
QString arrowNameOf(const OdDbBlockTableRecord& block)
{
    QString name = block.getName();
    if (!block.isAnonymous()) {
        if (block.isLayout() || block.isFromExternalReference())
            return {};
    } else {
        // Extended data opens with the application's name, so the value is in the second item. An
        // anonymous block "*U12" whose data names "Marker" is offered as "Marker"; without such
        // data, or if it repeats the block's own name, the block is left out.
        const OdResBufPtr trueName = block.xData(kTrueNameApplication);
        const OdResBuf* item = trueName ? trueName->next().get() : nullptr;
        if (!item || item->restype() != OdResBuf::kDxfXdAsciiString || item->getString() == OdString(name))
            return {};
        name = item->getString();
    }
    // For an anonymous block, the name tests see the block it was made from, while the annotative
    // test looks at the copy itself.
    if (name.isEmpty() || OdDmUtil::isBuiltInArrow(name) || CLuObjectAnnotationContext::IsAnnotative(block.objectId()))
        return {};
    return name;
}

} // namespace

CLuDlgDimStyleUserArrow::CLuDlgDimStyleUserArrow(OdSmartPtr<CLuDatabase> db, QString& blockName, int helpId,
                                                 QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgDimStyleUserArrow>()), m_database(std::move(db)), m_blockName(blockName),
      m_helpId(helpId)
{
    m_form->setupUi(this);
    m_form->cBoxBlocks->addItems(getBlockNames());
    connect(m_form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &CLuDlgDimStyleUserArrow::saveAndClose);
    connect(m_form->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDialog::Help);
}

CLuDlgDimStyleUserArrow::~CLuDlgDimStyleUserArrow() = default;

QStringList CLuDlgDimStyleUserArrow::getBlockNames()
{
    QStringList names;
    if (!m_database)
        return names;
    const auto blocks = m_database->getBlockTableId().openAs<OdDbSymbolTable>();
    if (!blocks)
        return names;
    for (const auto records = blocks->newIterator(); !records->done(); records->step()) {
        if (const auto block = OdDbBlockTableRecord::cast(records->getRecord())) {
            if (const QString name = arrowNameOf(*block); !name.isEmpty())
                names << name;
        }
    }
    return names;
}

void CLuDlgDimStyleUserArrow::saveAndClose()
{
    // Written before the test, so an empty choice clears m_blockName too; Cancel leaves it as it
    // was.
    m_blockName = m_form->cBoxBlocks->currentText();
    if (m_blockName.isEmpty())
        reject();
    else
        accept();
}
