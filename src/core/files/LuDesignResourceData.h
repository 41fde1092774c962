#pragma once

class QMimeData;

/// Whether dragged data, which may be null, carries design resources: blocks, styles or layouts of another drawing.
bool HasDesignResourceData(const QMimeData* data);
