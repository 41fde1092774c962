/*
 * Records each drawable into a display list and paints it into an image before recording the next,
 * so later ones cover earlier ones; the fitting variant first measures them all to place the
 * camera.
 */
#include "sdk/graphics/OdGiOffscreen.h"

#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/graphics/OdGiPainter.h"
#include "sdk/graphics/OdGiRecorder.h"

#include <QPainter>

QImage OdGi::render(OdDbDatabase* database, const Drawables& drawables, const OdGiProjection& projection,
                    const QColor& background, double pixelsPerMillimetre)
{
    QImage image(projection.screen().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    // An empty rectangle gives a null image, which no painter can draw on, so the caller must
    // expect one.
    if (image.isNull())
        return image;
    image.fill(background);

    QPainter canvas(&image);
    // A screen starting at (100, 50) has that pixel land on (0, 0). This must precede the
    // OdGiPainter, whose constructor derives its reach from the transform.
    canvas.translate(-projection.screen().topLeft());
    OdGiPainter painter(canvas, projection, {.background = background, .pixelsPerMillimetre = pixelsPerMillimetre});
    OdGiRecorder recorder(database, projection);
    for (const OdGiDrawable* drawable : drawables)
        painter.paint(recorder.record(drawable).list);
    return image;
}

QImage OdGi::renderToFit(OdDbDatabase* database, const Drawables& drawables, const QSize& size,
                         const QColor& background)
{
    constexpr double kMargin = 1.05;
    OdGiExtentsCalculator calculator(database);
    for (const OdGiDrawable* drawable : drawables)
        calculator.draw(drawable);

    OdGiCamera camera;
    // Without valid extents, as for an empty list, the camera keeps its defaults.
    if (calculator.extents().isValidExtents())
        camera.fit(calculator.extents(), kMargin);
    return render(database, drawables, OdGiProjection(camera, QRectF({}, size)), background);
}
