/*
 * Keeps one image of a drawing, of drawables or of a loaded picture, and paints it centred. The
 * loading methods fill the image at once, while the creating ones store what to draw and clear it.
 * A null image is therefore the sign that rendering is due: paintEvent calls RenderPreview, which
 * lays down the background, the content and the marks in that order. A resize can clear the image
 * to start this again. Database objects are remembered by id and reopened for each rendering,
 * other drawables by bare pointer.
 */
#include "widgets/previews/LuPreviewWidget.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "core/editing/LuModelViewports.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/editing/LuDynamicBlockGrips.h"
#include "kernel/files/LuPreviewBitmap.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuRasterImage.h"
#include "sdk/database/layouts/OdDbAbstractViewportData.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/geometry/OdGeLengthUnits.h"
#include "sdk/graphics/OdGiOffscreen.h"
#include "widgets/previews/ScreenRatio.h"

#include <QIcon>
#include <QPainter>
#include <QResizeEvent>

namespace {

constexpr double kZoomMargin = 1.2;
constexpr int kCircleSides = 10000;
constexpr QRgb kMarkColor = qRgb(255, 127, 0);
/// A block of the host's own block tools, of whatever kind.
constexpr int kAnyCustomKind = 0;
constexpr int kAnnotativeMarkSide = 20;

struct TextMark {
    const char* text;
    int pointSize;
    int inset;
};

constexpr TextMark kDynamicMark{"*", 20, 0};
constexpr TextMark kCustomMark{"CB", 13, 2};

int inDevicePixels(int length)
{
    return static_cast<int>(length * primaryScreenRatio());
}

bool prepareActiveViewport(OdDbDatabase& database, bool zoomExtents)
{
    const OdDbObjectPtr viewport = database.activeViewportId().openObject(OdDb::kForWrite);
    const auto view = viewport ? viewport->queryX<OdDbAbstractViewportData>() : nullptr;
    if (!view)
        return false;
    if (zoomExtents)
        view->zoomExtents(viewport, nullptr, kZoomMargin);
    view->setCircleSides(viewport, kCircleSides);
    return true;
}

/// A drawing that is inserted as an annotative block says so in its header, for all its layouts.
bool isAnnotative(const OdDbBlockTableRecord& block)
{
    return CLuObjectAnnotationContext::IsAnnotative(block.objectId()) ||
           (block.database() && block.isLayout() && block.database()->get(OdVar::ANNOTATIVEDWG));
}

void paintAtBottomRight(QPainter& painter, const QSize& size, const TextMark& mark)
{
    QFont font = painter.font();
    font.setPointSize(inDevicePixels(mark.pointSize));
    painter.setFont(font);
    painter.setPen(QColor(kMarkColor));
    const int inset = inDevicePixels(mark.inset);
    // The point given to drawText is the left end of the baseline, so the text's width is taken
    // off the right edge but its height is not taken off the lower one. At a ratio of 1.5 an inset
    // of 2 becomes 3 pixels.
    painter.drawText(size.width() - painter.fontMetrics().horizontalAdvance(mark.text) - inset, size.height() - inset,
                     mark.text);
}

QRect centredIn(const QSize& area, const QSize& picture)
{
    // A square picture in an area of 200 by 100 becomes 100 by 100 and starts at (50, 0).
    const QSize size = picture.scaled(area, Qt::KeepAspectRatio);
    return {QPoint((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size};
}

} // namespace

CLuPreviewWidget::CLuPreviewWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void CLuPreviewWidget::Destroy()
{
    m_transients.clear();
    m_objectIds.clear();
    m_database = nullptr;
    // This may point into m_ownDrawInfo, so the two are cleared together.
    m_drawInfo = nullptr;
    m_ownDrawInfo.reset();
    m_image = {};
    update();
}

bool CLuPreviewWidget::LoadPreview(const CLuString& fileName)
{
    Destroy();
    CLuPreviewBitmap bitmap;
    if (!bitmap.Load(fileName))
        return false;
    m_image = bitmap.GetImage();
    ResizeImageToFit();
    return true;
}

bool CLuPreviewWidget::LoadPreview(OdSmartPtr<CLuRasterImage> image, bool renderOnResize)
{
    m_renderOnResize = renderOnResize;
    Destroy();
    if (image)
        m_image = image->GetImage();
    return !m_image.isNull();
}

bool CLuPreviewWidget::CreatePreview(OdDbDatabase* database, bool removeViewports, bool zoomExtents,
                                     bool renderOnResize)
{
    // Held first, as this widget may have the only reference.
    const CLuDatabasePtr drawing = CLuDatabase::cast(database);
    m_renderOnResize = renderOnResize;
    Destroy();
    if (!drawing)
        return false;

    if (removeViewports)
        RemoveModelSpaceViewports(database);
    if (!prepareActiveViewport(*drawing, zoomExtents))
        return false;
    drawing->disableUndoRecording(true);

    // A widget without a size still gets a view of one pixel by one. RenderContent later adjusts
    // the projection to the size at that time.
    const QSize size = GetDeviceSize().expandedTo({1, 1});
    if (!m_ownDrawInfo.emplace().InitializeFromDbViewport(drawing->activeViewportId(), size.width(), size.height()))
        return false;
    // The temporary pointer holds the block open until the call returns. After that a persistent
    // block is known by its id alone, while the view stays in m_ownDrawInfo until Destroy or the
    // next CreatePreview.
    return CreatePreviewForDrawable(database, drawing->GetActiveBlockId().openObject().get(), &*m_ownDrawInfo);
}

bool CLuPreviewWidget::CreatePreviewForDrawable(OdDbDatabase* database, const OdGiDrawable* drawable,
                                                const CLuViewDrawInfo* info)
{
    if (!drawable)
        return false;
    const auto* block = dynamic_cast<const OdDbBlockTableRecord*>(drawable);
    // This is read before m_marks is overwritten, because a drawable that is not a block record
    // keeps the annotative mark already set. The other two marks start again from the forced ones.
    const bool annotative = block ? isAnnotative(*block) : m_marks.annotative;
    m_marks = m_forcedMarks;
    m_marks.annotative |= annotative;
    const bool dynamic = block && CLuDynamicBlockGrips::IsDynamicBlock(*block);
    const CLuCustBlockUtils* hostBlocks = CLuCustBlockUtils::Get();
    m_marks.dynamic |= dynamic;
    m_marks.custom |=
        block && !dynamic && hostBlocks && hostBlocks->IsCustomBlockDefinition(block->objectId(), kAnyCustomKind);
    CreatePreviewForDrawable(database, OdArray<const OdGiDrawable*>{drawable}, info);
    return true;
}

// Replaces the content and leaves m_marks alone, which is why the overload for one drawable can
// decide the marks before calling this. No drawable in the array may be null.
void CLuPreviewWidget::CreatePreviewForDrawable(OdDbDatabase* database, const OdArray<const OdGiDrawable*>& drawables,
                                                const CLuViewDrawInfo* info)
{
    m_transients.clear();
    m_objectIds.clear();
    for (const OdGiDrawable* drawable : drawables) {
        // An id stays usable after the caller closes the object, so a bare pointer is kept just
        // for what has no id to reopen it by.
        if (drawable->isPersistent())
            m_objectIds.push_back(drawable->id());
        else
            m_transients.push_back(drawable);
    }
    m_drawInfo = info;
    m_database = database;
    m_image = {};
    update();
}

QSize CLuPreviewWidget::GetDeviceSize() const
{
    // Fractions are cut off: a width of 101 at a ratio of 1.25 gives 126.
    return {inDevicePixels(width()), inDevicePixels(height())};
}

QColor CLuPreviewWidget::GetBackgroundColor() const
{
    if (!m_database)
        return Qt::black;
    const CLuDatabasePtr drawing = CLuDatabase::cast(m_database);
    // A database that is not a CLuDatabase gets the model colour, like one whose active block is
    // model space.
    const bool onSheet = drawing && drawing->GetActiveBlockId() != drawing->getModelSpaceId();
    return onSheet ? GetLuDisplayColors()->GetLayoutBackgroundColor() : GetLuDisplayColors()->GetModelBackgroundColor();
}

void CLuPreviewWidget::FillBackground(QPainter& painter)
{
    painter.fillRect(m_image.rect(), GetBackgroundColor());
}

QImage CLuPreviewWidget::RenderContent() const
{
    OdGi::Drawables drawables = m_transients;
    // The list for the renderer has bare pointers, so these references must last until rendering
    // is over. Growth of the vector moves the smart pointers but not the objects. An id that opens
    // to nothing is skipped.
    std::vector<OdDbObjectPtr> opened;
    for (const OdDbObjectId id : m_objectIds) {
        if (const OdDbObjectPtr& object = opened.emplace_back(id.openObject()))
            drawables.push_back(object.get());
    }

    QColor background = GetBackgroundColor();
    // RenderPreview draws the result over the filled background, and an opaque colour would hide
    // what an override of FillBackground painted there.
    background.setAlpha(0);
    if (!m_drawInfo)
        return OdGi::renderToFit(m_database, drawables, GetDeviceSize(), background);
    // As the drawing area shows them: a pixel for each 0.26 mm, when the drawing displays lineweights.
    constexpr double kScreenPixelsPerMillimetre = 96 / kMillimetresPerInch;
    const bool lineweights = m_database && m_database->get(OdVar::LWDISPLAY);
    // A lineweight of 0.5 mm comes to about 1.9 pixels at a ratio of 1 and to 3.8 at 2. The scale
    // is 0 when the drawing does not display lineweights.
    return OdGi::render(m_database, drawables, m_drawInfo->GetAdjustedProjectionMatrix(GetDeviceSize()), background,
                        lineweights ? kScreenPixelsPerMillimetre * devicePixelRatioF() : 0);
}

void CLuPreviewWidget::PaintMarks(QPainter& painter) const
{
    // Both of these marks belong in the lower right corner, so one is drawn and the dynamic one
    // wins, even if both are forced. The annotative mark has the lower left corner to itself.
    if (m_marks.dynamic || m_marks.custom)
        paintAtBottomRight(painter, m_image.size(), m_marks.dynamic ? kDynamicMark : kCustomMark);
    if (m_marks.annotative) {
        const QIcon icon(GetLuSystemServices()->IsDarkTheme() ? ":/images/svg_icons/dark/FenlowIcons/anno_symbol.svg"
                                                              : ":/images/svg_icons/light/FenlowIcons/anno_symbol.svg");
        const int side = inDevicePixels(kAnnotativeMarkSide);
        icon.paint(&painter, 0, m_image.height() - side, side, side);
    }
}

void CLuPreviewWidget::RenderPreview()
{
    if (!m_image.isNull() || GetDeviceSize().isEmpty())
        return;
    m_image = QImage(GetDeviceSize(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, and an override of FillBackground need not cover them
    // all.
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    FillBackground(painter);
    if (m_database && ACTIVE_DOCUMENT()) {
        painter.drawImage(0, 0, RenderContent());
        PaintMarks(painter);
    }
}

void CLuPreviewWidget::ResizeImageToFit()
{
    // This scales the current image and not its source, so going small and then large again loses
    // detail.
    if (!m_image.isNull())
        m_image = m_image.scaled(GetDeviceSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void CLuPreviewWidget::paintEvent(QPaintEvent*)
{
    RenderPreview();
    if (m_image.isNull())
        return;
    const QRect target = centredIn(size(), m_image.size());
    // The target is in widget pixels and the image in device pixels. For a target of 200 by 100 on
    // a screen with a ratio of 2, up to 400 by 200 pixels are used. The bound keeps a smaller
    // image at its own size here and leaves enlarging to the painter.
    const QSize pixels = (target.size() * devicePixelRatioF()).boundedTo(m_image.size());
    // The painter would shrink the picture by skipping pixels, and lose thin lines.
    QPainter(this).drawImage(target, m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void CLuPreviewWidget::resizeEvent(QResizeEvent* event)
{
    // The paint that follows renders it again, once for any number of resizes.
    if (m_renderOnResize && event->size() != event->oldSize())
        m_image = {};
}
