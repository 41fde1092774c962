#pragma once

#include "sdk/graphics/OdGiProjection.h"

#include <QColor>
#include <QImage>

#include <vector>

/// Pictures of drawables, with no document and no display. A block is a drawable too, so
/// `renderToFit(database, {modelSpace}, size)` shows a whole drawing. The database may be null.
namespace OdGi {

using Drawables = std::vector<const OdGiDrawable*>;

/// The picture is as large as the projection's rectangle. A background that is transparent still decides, by its
/// colour, whether the foreground is black or white. Lines are drawn thin unless a scale of lineweights is given.
QImage render(OdDbDatabase* database, const Drawables& drawables, const OdGiProjection& projection,
              const QColor& background, double pixelsPerMillimetre = 0);

/// Seen from above, with a small margin.
QImage renderToFit(OdDbDatabase* database, const Drawables& drawables, const QSize& size, const QColor& background);

} // namespace OdGi
