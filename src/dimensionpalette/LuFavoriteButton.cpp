/*
 * Builds the small preview of a stored dimension setting and applies that setting on a click.
 * setDimItem keeps the setting and gives dimPreview's scratch drawing to the base preview widget.
 * dimPreview clones the controller's last dimension into a new drawing, applies the setting to the
 * clone, rebuilds its picture block, copies that block's texts into model space and erases the
 * clone. A click emits one of two signals, chosen by m_favourite, which both end in applyStored;
 * that looks the setting up again by name and passes the result to the palette. Hovering only sets
 * a flag that paintEvent reads.
 */
#include "dimensionpalette/LuFavoriteButton.h"

#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuFonts.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeBoundBlock3d.h"

#include "ui_LuFavoriteButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kBackground(197, 197, 197);
constexpr int kOutlineWidth = 5;
/// The box of a basic tolerance stands this share of the text's height off the text.
constexpr double kBoxMargin = 0.1;
const QString kPreviewFamily = QStringLiteral("Arial");

OdCmColor black()
{
    OdCmColor color;
    color.setRGB(0, 0, 0);
    return color;
}

bool isAngular(const OdDbDimension& dimension)
{
    return OdDb3PointAngularDimension::cast(&dimension) || OdDb2LineAngularDimension::cast(&dimension);
}

/// The preview's text in a plain face, where the machine has it; else in the style it has.
void usePlainFace(const OdDbObjectId& style)
{
    // The comparison ignores case, so a font listed as "arial" counts as well.
    if (!LuFonts::GetFontList(LuFonts::kTrueType).contains(kPreviewFamily, Qt::CaseInsensitive))
        return;
    // The style record belongs to the scratch drawing, so the user's drawing keeps its own font.
    if (const auto record = style.openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite))
        record->setFont(kPreviewFamily, false, false, 0, 0);
}

// Draws a closed black outline round the extents, widened on each side by a tenth of their height.
// For extents from (0, 0) to (10, 2) the margin is 0.2, and the box runs from (-0.2, -0.2) to
// (10.2, 2.2).
void addBox(OdDbBlockTableRecord& space, const OdGeExtents3d& around)
{
    const OdGePoint3d low = around.minPoint();
    const OdGePoint3d high = around.maxPoint();
    const double margin = kBoxMargin * OdGePoint3d(low.x, high.y, 0).distanceTo(low);
    const auto box = OdDb2dPolyline::createObject();
    box->setDatabaseDefaults(space.database());
    for (const OdGePoint3d& corner :
         {OdGePoint3d(low.x - margin, low.y - margin, 0), OdGePoint3d(high.x + margin, low.y - margin, 0),
          OdGePoint3d(high.x + margin, high.y + margin, 0), OdGePoint3d(low.x - margin, high.y + margin, 0)}) {
        const auto vertex = OdDb2dVertex::createObject();
        vertex->setPosition(corner);
        box->appendVertex(vertex);
    }
    box->makeClosed();
    box->setColor(black());
    space.appendOdDbEntity(box);
}

// Fits the active viewport to what the drawing holds. If the viewport does not open, has no view
// extension or reports no extents, the view stays as it was.
void zoomToExtents(OdDbDatabase& drawing)
{
    const OdDbObjectPtr viewport = drawing.activeViewportId().openObject(OdDb::kForWrite);
    if (!viewport)
        return;
    if (const auto view = viewport->queryX<OdAbstractViewPE>()) {
        OdGeBoundBlock3d extents;
        if (view->viewExtents(viewport, extents))
            view->zoomExtents(viewport, &extents, 1.0);
    }
}

} // namespace

CLuFavoriteButton::CLuFavoriteButton(QWidget* parent) : CLuPreviewWidget(parent), m_form(std::make_unique<Ui_Widget>())
{
    m_form->setupUi(this);
    setMouseTracking(true);
}

CLuFavoriteButton::~CLuFavoriteButton() = default;

void CLuFavoriteButton::setDimItem(const CLuDimItem* item, const CLuDimDataController* controller, bool favourite)
{
    m_item = item;
    m_favourite = favourite;
    // The unique connection allows further calls for other settings: without it each call would
    // add a connection, and one click would apply the setting several times. A connection left
    // from the other kind stays silent, since a click emits only the signal that m_favourite
    // chooses.
    if (favourite)
        connect(this, &CLuFavoriteButton::applyFavoriteItem, this, &CLuFavoriteButton::slot_applyFavoriteItem,
                Qt::UniqueConnection);
    else
        connect(this, &CLuFavoriteButton::applyRecentItem, this, &CLuFavoriteButton::slot_applyRecentItem,
                Qt::UniqueConnection);
    const OdSmartPtr<OdDbDatabase> drawing = dimPreview(item, controller);
    CreatePreview(drawing, true, true, true);
}

OdSmartPtr<OdDbDatabase> CLuFavoriteButton::dimPreview(const CLuDimItem* item, const CLuDimDataController* controller)
{
    const OdSmartPtr<CLuDatabase> drawing = CLuDatabase::Create(OdDb::kEnglish);
    // The caller gets a drawing in this case too, just one with nothing added to it.
    if (!item || !controller || controller->getDimensionIds().empty())
        return drawing;

    OdDbObjectId copyId;
    {
        // The scope ends this opening for writing before the later steps open the model space
        // again.
        const OdDbBlockTableRecordPtr space = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        drawing->setCurrentLayout(space->getLayoutId());
        copyId = createDimension(space, controller, drawing);
    }
    if (copyId.isNull())
        return drawing;

    // The setting is copied because its dimension ids are replaced by the clone's. The caller's
    // item stays unchanged, and the controller's update reaches the clone instead of the user's
    // dimension.
    CLuDimItem applied = *item;
    applied.setDimIds({copyId});
    controller->updateDimensionIDSByItem(applied);

    {
        const OdDbObjectId sourceId = controller->getDimensionIds().last();
        // The second argument asks for the source even if it has been erased meanwhile.
        const OdDbDimensionPtr source = OdDbDimension::cast(sourceId.openObject(OdDb::kForRead, true));
        const OdDbDimensionPtr copy = OdDbDimension::cast(copyId.openObject(OdDb::kForWrite));
        if (!source || !copy)
            return drawing;
        // An angular dimension formats its number by dimaunit and the others by dimlunit, so just
        // the variable that the kind reads is carried over.
        if (isAngular(*source))
            copy->setDimaunit(source->dimaunit());
        else
            copy->setDimlunit(source->dimlunit());
        // The preview writes its number as the dimension does, whose separator may come from a style the preview's
        // drawing does not have.
        copy->setDimdsep(source->dimdsep());
        // The rebuild has to follow the last change of a variable, because the texts are read from
        // the rebuilt block next.
        copy->recomputeDimBlock(true);
    }

    const DimIds texts = getTextEntities({copyId});
    for (const OdDbObjectId& id : texts) {
        // Only multi-line texts are blackened and turned level; a plain OdDbText keeps its colour
        // and angle.
        if (const auto note = id.openAs<OdDbMText>(OdDb::kForWrite)) {
            note->setColor(black(), true);
            note->setRotation(0.0);
        }
    }
    if (!texts.empty()) {
        // One style is changed, that of the first text; other texts follow if they share it.
        if (const auto first = texts.first().openAs<OdDbMText>())
            usePlainFace(first->textStyle());
    }

    const OdDbObjectId space = drawing->getModelSpaceId();
    OdDbIdMapping mapping;
    // The texts live in the dimension's own block, so copies in model space are what remains on
    // view once the dimension is erased below.
    if (!texts.empty())
        drawing->deepCloneObjects(texts, space, mapping);
    // The mapping leads from each text in the block to its copy, so the box is measured round the
    // texts as they stand in model space.
    if (!texts.empty() && item->getToleranceDisplay() == CLuDimItem::kBasic) {
        DimIds copies;
        for (const OdDbObjectId& id : texts)
            copies.append(mapping.lookUp(id));
        addBox(*space.openAs<OdDbBlockTableRecord>(OdDb::kForWrite), getTextExtents(copies));
    }
    // The clone goes before the zoom; otherwise its lines and arrows would widen the extents and
    // the text would look smaller.
    copyId.openObject(OdDb::kForWrite)->erase();
    zoomToExtents(*drawing);
    return drawing;
}

// The copy is found by scanning the model space for its first dimension, not through the mapping,
// so the space must hold no dimension beforehand; dimPreview passes that of a new drawing. The
// answer is a null id when an argument is missing, there is no source dimension or nothing was
// cloned.
OdDbObjectId CLuFavoriteButton::createDimension(OdSmartPtr<OdDbBlockTableRecord> modelSpace,
                                                const CLuDimDataController* controller,
                                                OdSmartPtr<OdDbDatabase> database)
{
    if (!modelSpace || !controller || !database || controller->getDimensionIds().empty())
        return {};
    const OdDbObjectId source = controller->getDimensionIds().last();
    OdDbDatabase* from = source.database();
    if (!from)
        return {};
    OdDbIdMapping mapping;
    // With kDrcIgnore, where both drawings have a record of the same name, the new drawing's
    // record is kept.
    from->wblockCloneObjects({source}, modelSpace->objectId(), mapping, OdDb::kDrcIgnore);
    const DimIds found = getDimensionsFromBlockTableRecord(modelSpace->objectId());
    if (found.empty())
        return {};
    const OdDbDimensionPtr copy = found.first().openAs<OdDbDimension>(OdDb::kForWrite);
    copy->setDimensionStyle(database->getDimStyleStandardId());
    return found.first();
}

// Walks the block that holds each dimension's drawn picture. A null id, an id that yields no
// dimension and a dimension without a block add nothing.
CLuFavoriteButton::DimIds CLuFavoriteButton::getTextEntities(const DimIds& ids) const
{
    DimIds texts;
    for (const OdDbObjectId& id : ids) {
        const OdDbDimensionPtr dimension = id.isNull() ? OdDbDimensionPtr() : id.openAs<OdDbDimension>();
        const OdDbBlockTableRecordPtr block = dimension ? dimension->dimBlock() : OdDbBlockTableRecordPtr();
        if (!block)
            continue;
        for (OdDbObjectIteratorPtr each = block->newIterator(); !each->done(); each->step()) {
            const OdDbEntityPtr entity = each->entity();
            if (OdDbMText::cast(entity) || OdDbText::cast(entity))
                texts.append(each->objectId());
        }
    }
    return texts;
}

OdGeExtents3d CLuFavoriteButton::getTextExtents(const DimIds& ids) const
{
    OdGeExtents3d all;
    for (const OdDbObjectId& id : ids) {
        OdGeExtents3d one;
        // An object that opens but reports no extents is skipped, so it cannot distort the result.
        if (const auto entity = id.openAs<OdDbEntity>(); entity && entity->getGeomExtents(one) == eOk)
            all.addExt(one);
    }
    return all;
}

// The dimensions come in the order of the block's iterator; an id that yields no block gives an
// empty list.
CLuFavoriteButton::DimIds CLuFavoriteButton::getDimensionsFromBlockTableRecord(OdDbObjectId block)
{
    DimIds dimensions;
    const OdDbBlockTableRecordPtr record = block.openAs<OdDbBlockTableRecord>();
    if (!record)
        return dimensions;
    for (OdDbObjectIteratorPtr each = record->newIterator(); !each->done(); each->step()) {
        if (OdDbDimension::cast(each->entity()))
            dimensions.append(each->objectId());
    }
    return dimensions;
}

void CLuFavoriteButton::slot_applyFavoriteItem()
{
    applyStored(true);
}

void CLuFavoriteButton::slot_applyRecentItem()
{
    applyStored(false);
}

// Asks the store afresh by name instead of using m_item itself, and does nothing when the name is
// no longer there. The record handed over is owned here and freed after updateGUI returns.
void CLuFavoriteButton::applyStored(bool favourite)
{
    if (!m_item)
        return;
    const CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    std::unique_ptr<CLuDimItem> record(favourite ? store->getFavorite(m_item->getItemName())
                                                 : store->getRecentItem(m_item->getItemName()));
    if (!record)
        return;
    LuQtWidgetDimPallet::getPalette()->updateGUI(record.get());
}

void CLuFavoriteButton::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so that the outline lies on top of the preview. The pen is
    // centred on the widget's edge, so about half of its 5 pixels is clipped and some 2 to 3 stay
    // visible.
    CLuPreviewWidget::paintEvent(event);
    if (!m_hovered)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::cyan, kOutlineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawRect(QRect(0, 0, width(), height()));
}

void CLuFavoriteButton::FillBackground(QPainter& painter)
{
    painter.fillRect(QRect(0, 0, width(), height()), kBackground);
}

void CLuFavoriteButton::enterEvent(QEvent* event)
{
    m_hovered = true;
    // The flag alone changes nothing on screen; update schedules the repaint that shows the
    // outline.
    update();
    QWidget::enterEvent(event);
}

void CLuFavoriteButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

// Applies the setting on the press, not the release. The connections are direct, so the palette
// has been updated by the time emit returns, and the button must still exist then for the call to
// QWidget.
void CLuFavoriteButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (m_favourite)
            emit applyFavoriteItem();
        else
            emit applyRecentItem();
    }
    QWidget::mousePressEvent(event);
}
