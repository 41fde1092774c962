/*
 * Draws a computed page with a QPainter, for the preview as well as for PDF files. Paint sets up
 * the transforms and clips, then paints the layout's block and, on a sheet, model space through
 * its viewports. PaintBlock does the drawing for both: it records the block, applies the print
 * styles and paints the list. WritePdf computes the page, runs Paint on a PDF writer and puts the
 * file in place only when the whole has succeeded. It returns an error message, or an empty string
 * on success.
 */
#include "printing/LuPlotter.h"

#include "kernel/views/LuOutlineTracer.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/geometry/OdGeLengthUnits.h"
#include "sdk/graphics/OdGiPainter.h"
#include "sdk/graphics/OdGiRecorder.h"
#include "sdk/runtime/OdSaveFile.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

/// Fine enough that rounding a line's width to whole dots keeps it within a hundredth of a millimetre.
constexpr int kPdfDotsPerInch = 1200;

QString tr(const char* text)
{
    return QCoreApplication::translate("CLuPlotter", text);
}

// Looks straight down at the centre of the area, with a field of just its size, so that the
// projection shows the plotted area and no more.
OdGiCamera cameraLookingAt(const QRectF& area)
{
    OdGiCamera camera;
    camera.target = OdGePoint3d(area.center().x(), area.center().y(), 0);
    camera.position = camera.target + OdGeVector3d::kZAxis;
    camera.fieldWidth = area.width();
    camera.fieldHeight = area.height();
    return camera;
}

QPageLayout pageLayoutOf(const CLuPlotPage& page)
{
    const QSizeF size = page.sheetSize;
    // QPageLayout wants the size standing and turns it by the orientation. A sheet of 297 x 210 is
    // passed as 210 x 297 with Landscape. No page margins are set, as the plot's own placement
    // already allows for them.
    const QSizeF standing(std::min(size.width(), size.height()), std::max(size.width(), size.height()));
    const QPageSize pageSize(standing, QPageSize::Millimeter, {}, QPageSize::ExactMatch);
    const auto orientation = size.width() > size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(pageSize, orientation, QMarginsF());
}

} // namespace

CLuPlotter::CLuPlotter(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup, const CLuPlotPage& page)
    : m_layout(layout), m_setup(setup), m_page(page), m_styles(CLuPlotStyles::Of(layout.database(), setup))
{}

void CLuPlotter::Paint(QPainter& painter, double pixelsPerMillimetre) const
{
    const double scale = pixelsPerMillimetre;
    // Flips y, since the sheet counts upwards and the device downwards. At 2 pixels per millimetre
    // the lower left corner of a sheet 297 mm high lands at y = 594.
    const QTransform sheetToDevice(scale, 0, 0, -scale, 0, m_page.sheetSize.height() * scale);
    // Qt applies the left factor first: frame to sheet, then sheet to device.
    const QTransform frameToDevice = m_page.plotFrameToSheet() * sheetToDevice;
    // The projection's pixels run downwards from the upper left corner of the plotted area.
    const QRectF plotted = m_page.plottedRectangle();
    // Pixel (0, 0) goes to the upper left corner of the plotted area. As y runs upwards in the
    // frame, bottom() is its upper edge.
    const QTransform pixelsToFrame(1 / scale, 0, 0, -1 / scale, plotted.left(), plotted.bottom());

    painter.save();
    // The transform already on the painter is kept and applied last. The preview relies on this to
    // place the paper within its widget.
    const QTransform onDevice = painter.transform();
    painter.setTransform(frameToDevice * onDevice);
    // Both clips are given in millimetres of the plot's frame, so they must be set while that
    // transform is active and before the change to pixels below.
    painter.setClipRect(m_page.printableArea, Qt::IntersectClip);
    // What lies beyond the plotted area stays off the paper, also where the paper has room for it.
    painter.setClipRect(plotted, Qt::IntersectClip);
    painter.setTransform(pixelsToFrame * frameToDevice * onDevice);

    const bool isSheet = !m_layout.isModel();
    const OdDbObjectId viewport = isSheet ? m_layout.overallVportId() : m_layout.database()->activeViewportId();
    const OdGiProjection sheet(cameraLookingAt(m_page.plotArea), QRectF({}, plotted.size() * scale), viewport);
    // What is painted later covers what came before, so this option decides whether the sheet's
    // own objects or the viewports end up on top.
    const bool viewportsFirst = m_setup.options & OdDbPlotSettings::kDrawViewportsFirst;
    if (isSheet && viewportsFirst)
        PaintViewports(painter, sheet, scale);
    PaintBlock(painter, m_layout.getBlockTableRecordId(), sheet, scale, m_styles);
    if (isSheet && !viewportsFirst)
        PaintViewports(painter, sheet, scale);
    painter.restore();
}

void CLuPlotter::PaintViewports(QPainter& painter, const OdGiProjection& sheet, double pixelsPerMillimetre) const
{
    const OdDbObjectId overall = m_layout.overallVportId();
    for (const OdDbObjectId id : m_layout.getViewportArray()) {
        const auto viewport = id.openAs<OdDbViewport>();
        // The overall viewport stands for the sheet itself and not for a window into model space.
        // Viewports that are off or have no positive size are skipped as well.
        if (id == overall || !viewport || !viewport->isOn() || !(viewport->width() > 0 && viewport->height() > 0))
            continue;
        const OdGeVector3d half(viewport->width() / 2, viewport->height() / 2, 0);
        // The viewport's rectangle on the sheet, in the sheet projection's pixels. It serves both
        // as the clip and as the target of the viewport's own projection.
        const auto frame = sheet.boundsOf({viewport->centerPoint() - half, viewport->centerPoint() + half});
        const auto* view = viewport->queryX<OdAbstractViewPE>();
        if (!frame || !view)
            continue;
        // Saved for each viewport, because clips only narrow: without the restore the next
        // viewport would be cut by this one's frame.
        painter.save();
        painter.setClipRect(*frame, Qt::IntersectClip);
        // As on the screen, a viewport clipped by an outline shows only what lies inside it.
        if (const QPolygonF outline = CLuOutlineTracer::ClipOf(*viewport, sheet); !outline.isEmpty()) {
            QPainterPath path;
            path.addPolygon(outline);
            painter.setClipPath(path, Qt::IntersectClip);
        }
        // The scale stays that of the paper, so lineweights do not grow or shrink with the
        // viewport's zoom. The styles are taken through this viewport, so that its layer overrides
        // count.
        PaintBlock(painter, m_layout.database()->getModelSpaceId(),
                   OdGiProjection(view->camera(viewport.get()), *frame, id), pixelsPerMillimetre,
                   m_styles.InViewport(id));
        painter.restore();
    }
}

void CLuPlotter::PaintBlock(QPainter& painter, OdDbObjectId block, const OdGiProjection& projection,
                            double pixelsPerMillimetre, const CLuPlotStyles& styles) const
{
    const OdDbObjectPtr drawable = block.openObject();
    if (!drawable)
        return;
    // With lineweights switched off, the painter gets zero in place of the scale.
    const bool lineweights = m_setup.options & OdDbPlotSettings::kPrintLineweights;
    OdGiPainter paper(painter, projection,
                      {.background = Qt::white, .pixelsPerMillimetre = lineweights ? pixelsPerMillimetre : 0});
    OdGiRecorder recorder(m_layout.database(), projection);
    OdGiDisplayList list = recorder.record(drawable.get()).list;
    // The recorded pens are the drawing's own, so the styles must be applied before painting.
    styles.Apply(list);
    paper.paint(list);
}

QString CLuPlotter::WritePdf(const OdDbLayout& layout, const QString& fileName)
{
    return WritePdf(layout, layout.pageSetup(), fileName);
}

QString CLuPlotter::WritePdf(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup,
                             const QString& fileName)
{
    // Computed before the file is opened, so a setup that cannot be printed leaves an existing
    // file untouched.
    const LuPlotPages::Outcome outcome = LuPlotPages::PageOf(layout, setup);
    if (!outcome.page)
        return outcome.error;

    // QSaveFile writes to a temporary file and replaces the target on commit. Each early return
    // below drops the temporary one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return tr("Cannot write \"%1\": %2").arg(fileName, file.errorString());
    {
        // The writer and its painter live in this block, so both are finished with the file before
        // it is committed.
        QPdfWriter writer(&file);
        writer.setResolution(kPdfDotsPerInch);
        writer.setTitle(layout.getLayoutName());
        writer.setCreator(QCoreApplication::applicationName());
        // Has to come before the painter begins, as the first page takes its size then.
        if (!writer.setPageLayout(pageLayoutOf(*outcome.page)))
            return tr("The device cannot take a sheet of %1 x %2 mm.")
                .arg(outcome.page->sheetSize.width())
                .arg(outcome.page->sheetSize.height());
        QPainter painter;
        if (!painter.begin(&writer))
            return tr("Cannot write \"%1\".").arg(fileName);
        // Dots per millimetre: 1200 / 25.4 is about 47.24.
        CLuPlotter(layout, setup, *outcome.page).Paint(painter, writer.resolution() / kMillimetresPerInch);
        // Ending the painter completes the document, so a failure here must stop the commit.
        if (!painter.end())
            return tr("Cannot write \"%1\".").arg(fileName);
    }
    if (const std::optional<QString> refused = odCommitSaved(file))
        return tr("Cannot write \"%1\": %2").arg(fileName, *refused);
    return {};
}
