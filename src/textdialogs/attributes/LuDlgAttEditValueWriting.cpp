#include "textdialogs/attributes/LuDlgAttEditValue.h"

#include "ui_LuDlgAttEditValue.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/tables/OdDbSymbolTable.h"

#include <QPushButton>

#include <array>

namespace {

struct Justification {
    OdDb::TextVertMode vertical;
    OdDb::TextHorzMode horizontal;
    /// The place in the list of a multi-line attribute, which has no baseline entries; -1 for none.
    int multiLinePlace;
};

/// By code: Aligned, Center, Fit, Left, Middle, Right, then bottom, middle and top, each left, center and right.
constexpr std::array<Justification, 15> kJustifications{{
    {OdDb::kTextBase, OdDb::kTextAlign, -1},
    {OdDb::kTextBase, OdDb::kTextCenter, -1},
    {OdDb::kTextBase, OdDb::kTextFit, -1},
    {OdDb::kTextBase, OdDb::kTextLeft, -1},
    {OdDb::kTextBase, OdDb::kTextMid, -1},
    {OdDb::kTextBase, OdDb::kTextRight, -1},
    {OdDb::kTextBottom, OdDb::kTextLeft, 6},
    {OdDb::kTextBottom, OdDb::kTextCenter, 7},
    {OdDb::kTextBottom, OdDb::kTextRight, 8},
    {OdDb::kTextVertMid, OdDb::kTextLeft, 3},
    {OdDb::kTextVertMid, OdDb::kTextCenter, 4},
    {OdDb::kTextVertMid, OdDb::kTextRight, 5},
    {OdDb::kTextTop, OdDb::kTextLeft, 0},
    {OdDb::kTextTop, OdDb::kTextCenter, 1},
    {OdDb::kTextTop, OdDb::kTextRight, 2},
}};
constexpr int kAligned = 0;
constexpr int kTopLeft = 12;
constexpr int kPerRow = 3;
constexpr int kFit = 2;
constexpr int kLeft = 3;

/// A note's attachment, top left to bottom right, as the code of the same place.
int justificationOfAttachment(OdDbMText::AttachmentPoint attachment)
{
    const int place = static_cast<int>(attachment) - static_cast<int>(OdDbMText::kTopLeft);
    return kTopLeft - kPerRow * (place / kPerRow) + place % kPerRow;
}

} // namespace

int CLuDlgAttEditValue::getJustificationMode(OdDb::TextVertMode vertical, OdDb::TextHorzMode horizontal)
{
    for (std::size_t code = 0; code < kJustifications.size(); ++code) {
        if (kJustifications[code].vertical == vertical && kJustifications[code].horizontal == horizontal)
            return static_cast<int>(code);
    }
    return kAligned;
}

void CLuDlgAttEditValue::getJustificationMode(int code, OdDb::TextVertMode& vertical, OdDb::TextHorzMode& horizontal)
{
    if (code < 0 || code >= static_cast<int>(kJustifications.size()))
        return;
    vertical = kJustifications[static_cast<std::size_t>(code)].vertical;
    horizontal = kJustifications[static_cast<std::size_t>(code)].horizontal;
}

int CLuDlgAttEditValue::getIndexFromJustification(int code)
{
    if (code < 0 || code >= static_cast<int>(kJustifications.size()))
        return 0;
    return std::max(kJustifications[static_cast<std::size_t>(code)].multiLinePlace, 0);
}

int CLuDlgAttEditValue::getJustificationFromIndex(int index)
{
    for (std::size_t code = 0; code < kJustifications.size(); ++code) {
        if (index >= 0 && kJustifications[code].multiLinePlace == index)
            return static_cast<int>(code);
    }
    return 0;
}

void CLuDlgAttEditValue::getCurrentItemIter(PropertiesMap::iterator& entry, OdDbObjectId& id)
{
    const QTableWidget& table = *m_ui->tableWidget;
    const QTableWidgetItem* item = table.item(table.currentRow(), kIdColumn);
    if (!item)
        return;
    const OdDbObjectId found = item->data(Qt::UserRole).value<OdDbObjectId>();
    if (found.isNull())
        return;
    id = found;
    if (const auto kept = m_propertiesMap.find(found); kept != m_propertiesMap.end())
        entry = kept;
}

namespace {

/// From one justification to another the way a user expects: a fitted or aligned text gets its own size and
/// direction back, and the text stays where it stood.
void justify(OdDbAttribute& attribute, int code)
{
    OdDb::TextVertMode vertical = OdDb::kTextBase;
    OdDb::TextHorzMode horizontal = OdDb::kTextLeft;
    CLuDlgAttEditValue::getJustificationMode(code, vertical, horizontal);
    if (attribute.isMTextAttribute()) {
        attribute.setHorizontalMode(horizontal);
        attribute.setVerticalMode(vertical);
        return;
    }
    const int present = CLuDlgAttEditValue::getJustificationMode(attribute.verticalMode(), attribute.horizontalMode());
    if (present == code)
        return;
    if (present == kFit) {
        attribute.setRotation(0);
        attribute.setWidthFactor(1.0);
    } else if (present == kAligned) {
        attribute.setRotation(0);
        attribute.setHeight(1.0);
    } else if (code == kLeft) {
        attribute.setPosition(attribute.alignmentPoint());
    }
    if (code != kAligned && code != kFit) {
        if (present == kLeft)
            attribute.setAlignmentPoint(attribute.position());
        attribute.setHorizontalMode(horizontal);
        attribute.setVerticalMode(vertical);
        return;
    }
    // The end of the text as it runs, so that a turned text keeps its direction when it is fitted or aligned.
    OdGePoint3dArray corners;
    attribute.getBoundingPoints(corners);
    const OdGeVector3d run = corners.size() > 1 ? corners[1] - corners[0] : OdGeVector3d();
    attribute.setAlignmentPoint(attribute.position() + run);
    attribute.setHorizontalMode(horizontal);
    attribute.setVerticalMode(OdDb::kTextBase);
    attribute.adjustAlignment();
}

} // namespace

void CLuDlgAttEditValue::updateAttributeProperties(PropertiesMap::iterator entry, OdDbAttributePtr attribute)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    if (!database || !attribute || entry == m_propertiesMap.end())
        return;
    const PropertiesData& record = *entry;
    const unsigned mask = record.m_nModifiedMask;
    const auto marked = [mask](Change bit) { return (mask & bit) != 0; };

    if (marked(kLayer))
        attribute->setLayer(record.m_sLayer, true);
    if (marked(kLinetype))
        attribute->setLinetype(record.m_sLinetype, true);
    if (marked(kColor))
        attribute->setColor(record.m_color, true);
    if (marked(kLineWeight))
        attribute->setLineWeight(record.m_nLineWeight, true);
    if (marked(kPlotStyle))
        attribute->setPlotStyleName(record.m_sPlotStyle, true);
    const auto writeFigures = [&] {
        if (marked(kHeight))
            attribute->setHeight(record.m_dHeight);
        if (marked(kWidthFactor))
            attribute->setWidthFactor(record.m_dWidthFactor);
        if (marked(kRotation))
            attribute->setRotation(record.m_dRotation);
    };
    writeFigures();
    if (marked(kOblique))
        attribute->setOblique(record.m_dObliqueAngle);
    if (marked(kBoundaryWidth)) {
        // A single-line attribute has no boundary to widen.
        if (const OdDbMTextPtr mtext = attribute->getMTextAttribute())
            mtext->setWidth(record.m_dBoundaryWidth);
    }
    if (marked(kBackwards))
        attribute->mirrorInX(record.m_bBackwards);
    if (marked(kUpsideDown))
        attribute->mirrorInY(record.m_bUpsideDown);
    if (marked(kTextStyle)) {
        // A name that the drawing does not know keeps the style the attribute has.
        const OdDbSymbolTablePtr styles = database->getTextStyleTableId().openAs<OdDbSymbolTable>();
        const OdDbObjectId style =
            styles && !record.m_sTextStyle.isEmpty() ? styles->getAt(record.m_sTextStyle) : OdDbObjectId();
        if (!style.isNull())
            attribute->setTextStyle(style);
    }
    if (marked(kJustification)) {
        justify(*attribute, record.m_nJustification);
        // Leaving a fitted or aligned justification resets the figures it worked out; those the user gave win.
        if (record.m_nJustification != kAligned && record.m_nJustification != kFit)
            writeFigures();
    }
    if (marked(kAnnotative) && attribute->horizontalMode() != OdDb::kTextAlign &&
        attribute->horizontalMode() != OdDb::kTextFit)
        CLuObjectAnnotationContext::SetAnnotative(attribute->objectId(), record.m_bAnnotative, false);
    if (attribute->isMTextAttribute()) {
        attribute->updateMTextAttribute();
        // An invisible attribute stays so: the snapshot tells how it was before the dialog. The same attribute of
        // another reference has no snapshot, and keeps its own.
        const OdDbAttributePtr before =
            entry.key() == attribute->objectId() ? m_cloneIdMap.value(entry.key()) : OdDbAttributePtr();
        attribute->setVisibility(before ? before->visibility() : attribute->visibility(), true);
    }
}

void CLuDlgAttEditValue::updateMap()
{
    PropertiesMap::iterator entry = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(entry, id);
    const OdDbAttributePtr attribute = id.openAs<OdDbAttribute>();
    if (entry == m_propertiesMap.end() || !attribute || !attribute->isMTextAttribute())
        return;
    const OdDbMTextPtr mtext = attribute->getMTextAttribute();
    PropertiesData& record = *entry;
    const auto take = [&](auto& field, const auto& value, Change bit) {
        if (field != value) {
            field = value;
            record.m_nModifiedMask |= bit;
        }
    };
    take(record.m_dBoundaryWidth, mtext->width(), kBoundaryWidth);
    take(record.m_dHeight, mtext->textHeight(), kHeight);
    const OdDbSymbolTableRecordPtr style = mtext->textStyle().openAs<OdDbSymbolTableRecord>();
    take(record.m_sTextStyle, style ? CLuString(style->getName()) : CLuString(), kTextStyle);
    take(record.m_nJustification, justificationOfAttachment(mtext->attachment()), kJustification);
}

void CLuDlgAttEditValue::undoChanges()
{
    if (!m_bAdvancedMode)
        return;
    keepPanelShown(m_bShowProperties);
    for (const OdDbObjectId& id : m_attributeIds) {
        const OdDbAttributePtr snapshot = m_cloneIdMap.value(id);
        if (!snapshot)
            continue;
        // Forced, so that an attribute moved onto a locked layer in the dialog goes back all the same.
        if (const OdDbAttributePtr attribute = OdDbAttribute::cast(id.openObject(OdDb::kForWrite, false, true)))
            attribute->copyFrom(snapshot);
    }
}

void CLuDlgAttEditValue::takePicked(double PropertiesData::*field, Change bit, CLuQtUnitLineEdit& edit, double value)
{
    PropertiesMap::iterator entry = m_propertiesMap.end();
    OdDbObjectId id;
    getCurrentItemIter(entry, id);
    if (entry == m_propertiesMap.end() || (*entry).*field == value)
        return;
    (*entry).*field = value;
    entry->m_nModifiedMask |= bit;
    {
        const QSignalBlocker quiet(edit);
        edit.setValue(value, true);
    }
    edit.setFocus(Qt::OtherFocusReason);
    enableApply(true);
    // Written now, as every other change of the panel is: the commit itself writes only the other references.
    if (const OdDbAttributePtr attribute = writableAttribute(m_attributeIds.indexOf(id)))
        updateAttributeProperties(entry, attribute);
}

void CLuDlgAttEditValue::setHeight(double height)
{
    takePicked(&PropertiesData::m_dHeight, kHeight, *m_ui->leHeight, height);
}

void CLuDlgAttEditValue::setRotation(double rotation)
{
    takePicked(&PropertiesData::m_dRotation, kRotation, *m_ui->leRotation, rotation);
}

void CLuDlgAttEditValue::setWidth(double width)
{
    takePicked(&PropertiesData::m_dBoundaryWidth, kBoundaryWidth, *m_ui->leWidth, width);
}
