/*
 * Turns a dimension's settings into a `CLuDimItem` record and writes such a record back to the
 * dimensions it lists. Both directions work through a temporary controller with a list of its own,
 * so the ordinary getters and setters do the work and this controller's list stays as it is.
 * `initDimensionMap` uses the reading direction once per listed id and keeps the records by
 * handle. In the writing direction the order of the setters matters, because some change values
 * that others write.
 */
#include "dimensions/palette/LuDimDataController.h"
#include "dimensions/palette/LuDimDataControllerAccess.h"
#include "dimensions/palette/LuDimItem.h"

using namespace LuDimDataAccess;

CLuDimItem* CLuDimDataController::getCurrentData() const
{
    auto* item = new CLuDimItem;
    if (m_dimensionIds.empty())
        return item;

    // A controller with one id is needed because some getters look at the whole list: with several
    // ids `getToleranceDisplay` would answer `kSeveral`, and `getTextJustification` could answer
    // for another dimension.
    CLuDimDataController last;
    last.setDimensionIds(DimIds{m_dimensionIds.last()});
    item->setToleranceDisplay(last.getToleranceDisplay());
    item->setTolerancePrecision(last.getTolerancePrecision());
    item->setUnitPrecision(last.getUnitPrecision());
    item->addTextAbove(last.getTextAbove());
    item->addTextBelow(last.getTextBelow());

    const OdDbDimensionPtr dimension = lastForRead(m_dimensionIds);
    if (!dimension)
        return item;
    // A prefix that the dimension shows by its kind is no setting of its own.
    CLuString symbol;
    calculateRadialDiametricSymbols(dimension, symbol);
    if (symbol.isEmpty())
        item->addTextBefore(last.getTextBefore());
    item->addTextAfter(last.getTextAfter());
    item->setOverideText(last.getOverideText());
    item->setDimensionValue(last.getDimensionMeasurementDouble());
    item->setParenthesis(last.getParenthesis());
    item->setCenterDimension(last.getCenterDimension());
    item->setOffsetText(last.getOffsetText());
    item->setTextJustification(last.getTextJustification());
    item->setToleranceLimitUpper(last.getToleranceLimitUpper());
    // Read without the nudge, so a deviation of 0 and 0 is recorded with equal limits;
    // `updateDimensionIDSByItem` sets them apart again.
    item->setToleranceLimitLower(last.getToleranceLimitLower());
    return item;
}

void CLuDimDataController::initDimensionMap()
{
    // Frees the records of the previous selection, so the map holds only dimensions of the current
    // list.
    clearDimensionMap();
    for (const OdDbObjectId& id : m_dimensionIds) {
        CLuDimDataController one;
        one.setDimensionIds(DimIds{id});
        // The record is owned here until the map takes it over. For an id that is erased or no
        // dimension it is freed at the end of the pass.
        std::unique_ptr<CLuDimItem> record(one.getCurrentData());
        const OdDbDimensionPtr dimension =
            id.isNull() ? OdDbDimensionPtr() : OdDbDimension::cast(id.openObject(OdDb::kForRead, false));
        if (dimension)
            m_dimensionMap.insert(dimension->getDbHandle().ascii(), record.release());
    }
}

void CLuDimDataController::updateDimensionIDSByItem(const CLuDimItem& given) const
{
    // A record from a file or an older drawing may hold values that no dimension can take.
    CLuDimItem item = given;
    item.limitToValidRanges();

    CLuDimDataController apply;
    apply.setDimensionIds(item.getDimIds());
    apply.setOverideText(item.getOverideText(), false);
    // The display has to come before the limits, since it may copy or nudge the lower one; the
    // recorded values then overwrite the result.
    apply.setToleranceDisplay(item.getToleranceDisplay());
    // Both limits as recorded: written one after the other, a symmetrical dimension would copy the upper one onto
    // the lower. A symmetrical tolerance has the one limit, a deviation two that differ.
    const double upper = item.getToleranceLimitUpper();
    double lower = item.getToleranceLimitLower();
    // A symmetrical record of 0.1 and 0.3 is written as 0.1 and 0.1, a deviation of 0 and 0 as 0
    // and 1e-08.
    if (item.getToleranceDisplay() == kSymmetrical)
        lower = upper;
    else if (item.getToleranceDisplay() == kDeviation && lower == upper)
        lower = upper + kDeviationNudge;
    forEachForWrite(apply.getDimensionIds(), [&](OdDbDimension& dimension) {
        dimension.setDimtp(upper);
        dimension.setDimtm(lower);
    });
    apply.setTolerancePrecision(item.getTolerancePrecision());
    apply.setUnitPrecision(item.getUnitPrecision());
    apply.addTextAbove(item.getTextAbove(), false);
    apply.addTextAfter(item.getTextAfter(), false);
    apply.addTextBefore(item.getTextBefore(), false);
    apply.addTextBelow(item.getTextBelow(), false);
    // An offset of -1 or a justification of 0 leaves the dimensions as they are, because both
    // setters turn these values away.
    apply.setOffsetText(item.getOffsetText());
    apply.setTextJustification(item.getTextJustification());
    apply.setParanthesis(item.getParenthesis());
    apply.setOverideText(item.getOverideText(), false);
}
