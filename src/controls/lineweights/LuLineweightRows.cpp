/*
 * Makes the rows of a lineweight list and reads or writes the lineweight of a set of objects. The
 * functions share no state: rows takes its texts from text, and bar its height from barThickness.
 * Widths are the enum's integer values, in hundredths of a millimetre, and the named values are
 * handled apart from them.
 */
#include "controls/lineweights/LuLineweightRows.h"

#include "controls/LuConstraintDimensions.h"
#include "sdk/database/OdDbLineWeights.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

// The order here is the order of the rows.
constexpr OdDb::LineWeight kNamedWeights[] = {OdDb::kLnWtByBlock, OdDb::kLnWtByLayer, OdDb::kLnWtByLwDefault};
constexpr QSize kBarSize{32, 14};
constexpr double kWidest = 211;
constexpr double kHundredthsPerInch = 2540;

} // namespace

namespace LuLineweightRows {

// With `named` false, `byBlockByLayer` has no effect.
std::vector<Row> rows(bool byBlockByLayer, bool named, bool inches)
{
    std::vector<Row> made;
    if (named) {
        for (const OdDb::LineWeight weight : kNamedWeights)
            if (byBlockByLayer || weight == OdDb::kLnWtByLwDefault)
                made.push_back({weight, text(weight, inches)});
    }
    for (const int width : OdDb::kLineWeightWidths) {
        const auto weight = static_cast<OdDb::LineWeight>(width);
        made.push_back({weight, text(weight, inches)});
    }
    return made;
}

QString text(OdDb::LineWeight weight, bool inches)
{
    switch (weight) {
    case OdDb::kLnWtByLwDefault:
        // A free function has no tr(), so the translation context is spelled out; it must match
        // the one in the translation files.
        return QCoreApplication::translate("CLuQtLineWeightComboboxBase", "Default");
    case OdDb::kLnWtByBlock:
        return QStringLiteral("ByBlock");
    case OdDb::kLnWtByLayer:
        return QStringLiteral("ByLayer");
    default:
        break;
    }
    // Example: 25 gives 25 / 2540 = 0.0098, shown as 0.010", or 25 / 100, shown as "0.25 mm".
    if (inches)
        return QStringLiteral("%1\"").arg(int(weight) / kHundredthsPerInch, 0, 'f', 3);
    return QStringLiteral("%1 mm").arg(int(weight) / 100.0, 0, 'f', 2);
}

int barThickness(OdDb::LineWeight weight, double scale)
{
    if (weight < 0)
        return 1;
    // At scale 1, 211 gives 14 - 2 = 12 pixels and 100 gives 4.6, cut to 4; 25 would fall below
    // zero and is raised to 1.
    return std::max(static_cast<int>(int(weight) / kWidest * scale * kBarSize.height() - 2), 1);
}

QPixmap bar(OdDb::LineWeight weight, double scale, const QColor& ink)
{
    QPixmap picture(kBarSize);
    picture.fill(Qt::transparent);
    const int thickness = barThickness(weight, scale);
    QPainter painter(&picture);
    // A thickness of 12 starts at row 2 and ends at row 13, the last one; a thickness of 1 lies on
    // row 8.
    painter.fillRect(0, 8 - thickness / 2, kBarSize.width(), thickness, ink);
    return picture;
}

// After false, `weight` may already hold an earlier entity's value: 25 followed by 50 returns
// false and leaves 25.
bool shared(const OdDbObjectIdArray& ids, OdDb::LineWeight& weight)
{
    bool first = true;
    for (const OdDbObjectId& id : ids) {
        const auto entity = id.openAs<OdDbEntity>();
        if (!entity)
            continue;
        if (isConstraintDimension(*entity) || (!first && entity->lineWeight() != weight))
            return false;
        weight = entity->lineWeight();
        first = false;
    }
    return true;
}

void write(const OdDbObjectIdArray& ids, OdDb::LineWeight weight)
{
    for (const OdDbObjectId& id : ids) {
        const auto entity = id.openAs<OdDbEntity>(OdDb::kForWrite);
        if (entity && !isConstraintDimension(*entity))
            entity->setLineWeight(weight, true);
    }
}

} // namespace LuLineweightRows
