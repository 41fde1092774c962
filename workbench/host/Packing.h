#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CLuDatabase;
class CLuPnGSheetItem;

/// Packing a drawing to go: a copy of it with the sheets chosen, and the picture files that it shows beside it in one
/// folder, the copy naming them there.
namespace workbench {

/// The drawing, and under it each of its sheets in tab order, all checked.
std::unique_ptr<CLuPnGSheetItem> sheetTreeOf(const CLuDatabase& database, const QString& title);

/// Writes the copy as `<name>.dxf` into `folder`, which is made if need be, and returns the files written, the
/// drawing first. Sheets not checked in the tree are left out of the copy. Throws OdError, naming a file that is
/// there already, since nothing there is written over; a picture file that is missing is left out and named in
/// `missing`.
QStringList packDrawing(CLuDatabase& database, CLuPnGSheetItem& tree, const QString& folder, const QString& name,
                        QStringList& missing);

} // namespace workbench
