// The linear scale factor of a dimension on a layout that measures model space through a viewport.

#include "dimensions/LuDimensionCalculator.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/dimensions/OdDbDimension.h"

using Calculator = CLuDimensionCalculator;

namespace {

constexpr double kNoFactor = 1e-10;

bool isAboutZero(double value)
{
    return value >= -kNoFactor && value <= kNoFactor;
}

/// The application's chain with the value: the one the dimension has, with its first value replaced, or a new one.
OdResBufPtr chainWith(const OdDbDimension& dimension, const OdString& application, double value, bool keepExisting)
{
    OdResBufPtr chain = dimension.xData(application);
    if (!chain) {
        chain = OdResBuf::newRb(OdResBuf::kDxfRegAppName, application);
        chain->setNext(OdResBuf::newRb(OdResBuf::kDxfXdReal, value));
        return chain;
    }
    if (keepExisting)
        return chain;
    const OdResBufPtr item = chain->next();
    if (item && item->restype() == OdResBuf::kDxfXdReal) {
        item->setDouble(value);
        return chain;
    }
    // A chain of the name alone gets its value; an item of another kind, as a damaged file may hold, gives way to
    // the real, and what followed it stays.
    const OdResBufPtr real = OdResBuf::newRb(OdResBuf::kDxfXdReal, value);
    if (item)
        real->setNext(item->next());
    chain->setNext(real);
    return chain;
}

} // namespace

double Calculator::GetDimLFAC(OdDbObjectId viewport)
{
    const OdDbViewportPtr view = viewport.openAs<OdDbViewport>();
    if (!view)
        return 0;
    const double scale = view->customScale();
    return scale > kNoFactor || scale < -kNoFactor ? 1 / scale : 0;
}

double Calculator::GetDimLFAC(const OdDbFullSubentPath& path)
{
    return path.objectIds().empty() ? 0 : GetDimLFAC(path.objectIds().first());
}

void Calculator::SetDimLFAC(OdDbDimension* dimension, double factor, bool ignoreStyle)
{
    static const OdString szDimlfac = "ACAD_DIMASSOC_DIMLFAC";
    static const OdString szCalc = "ACAD_DIMASSOC_CALC_DIMLFAC";
    static const OdString szOverriden = "ACAD_DIMASSOC_OVERRIDDEN_DIMLFAC";

    OdDbDatabase* database = dimension ? dimension->database() : nullptr;
    if (!dimension || isAboutZero(factor) || !database || !dimension->isDBRO() || dimension->dimensionStyle().isNull())
        return;
    const OdDbDimStyleTableRecordPtr style = dimension->dimensionStyle().openAs<OdDbDimStyleTableRecord>();
    const double styleFactor = style ? style->dimlfac() : 1.0;
    const double base = ignoreStyle || isAboutZero(styleFactor) ? 1.0 : styleFactor;

    for (const OdString& application : {szDimlfac, szCalc, szOverriden})
        database->newRegApp(application);
    const OdResBufPtr written = chainWith(*dimension, szDimlfac, base * factor, false);
    const OdResBufPtr computed = chainWith(*dimension, szCalc, factor, false);
    const OdResBufPtr overridden = chainWith(*dimension, szOverriden, 0.0, true);

    if (!dimension->isWriteEnabled())
        dimension->upgradeOpen();
    dimension->setDimlfac(base * factor);
    for (const OdResBufPtr& chain : {computed, written, overridden})
        dimension->setXData(chain);
}
