#pragma once

#include <QString>

class OdDbDatabase;

/// The side of the square that each entity of a mixed drawing has to itself.
inline constexpr double kMixedCell = 10;

/// Fills model space with lines, circles, arcs, polylines with arcs, texts, hatches and references to a small block,
/// one in each cell of a square grid filled row by row. The cell alone decides its entity, so a small drawing is
/// exactly the first rows of a large one.
void fillWithMixture(OdDbDatabase& database, int entities);

/// A file of such a drawing, saved with a view of all of it in the workbench's first window, written once for each
/// count in a folder that lasts as long as the program.
const QString& mixedDrawingFile(int entities);
