#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbEnums.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <vector>

/// What every list of lineweights shares, the tool bar's box and the heads-up tool bar's list alike: its rows, their
/// texts and bars, and the lineweight of the objects that it acts on.
namespace LuLineweightRows {

/// One row: a lineweight and its text.
struct Row {
    OdDb::LineWeight weight;
    QString text;
};

/// ByBlock and ByLayer (unless `byBlockByLayer` is false), Default, then the widths from 0 to 2.11 mm; `named` false
/// leaves out all three named values.
std::vector<Row> rows(bool byBlockByLayer, bool named, bool inches);
/// "ByLayer", "Default", "0.25 mm" or, in inches, `0.010"`.
QString text(OdDb::LineWeight weight, bool inches);
/// The height in pixels of a lineweight's bar; one pixel for the named values.
int barThickness(OdDb::LineWeight weight, double scale);
/// A bar as thick as the lineweight, centred on a clear picture of 32 x 14 pixels.
QPixmap bar(OdDb::LineWeight weight, double scale, const QColor& ink);

/// The lineweight that the entities among `ids` share, kept in `weight`; false when they differ or one of them is a
/// constraint. Ids that are no entities are passed over, and with none `weight` stays as it was.
bool shared(const OdDbObjectIdArray& ids, OdDb::LineWeight& weight);
/// Gives every entity among `ids` but the constraints the lineweight, their parts too.
void write(const OdDbObjectIdArray& ids, OdDb::LineWeight weight);

} // namespace LuLineweightRows
