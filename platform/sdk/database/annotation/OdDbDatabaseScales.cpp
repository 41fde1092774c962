// The drawing's scale list and its current annotation scale.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/annotation/OdDbObjectContextManager.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/variables/OdDerivedVariables.h"

namespace {

// A scale as paper units to drawing units: 1/8" = 1'-0" is 0.125 to 12, a factor of about 0.0104.
struct StandardScale {
    const char* name;
    double paperUnits;
    double drawingUnits;
};

// clang-format off
constexpr StandardScale kStandardScales[] = {
    {"1:1", 1, 1},   {"1:2", 1, 2},   {"1:4", 1, 4},   {"1:5", 1, 5},   {"1:8", 1, 8},   {"1:10", 1, 10},
    {"1:16", 1, 16}, {"1:20", 1, 20}, {"1:30", 1, 30}, {"1:40", 1, 40}, {"1:50", 1, 50}, {"1:100", 1, 100},
    {"2:1", 2, 1},   {"4:1", 4, 1},   {"8:1", 8, 1},   {"10:1", 10, 1}, {"100:1", 100, 1},
    {R"(1/128" = 1'-0")", 1.0 / 128, 12}, {R"(1/64" = 1'-0")", 1.0 / 64, 12}, {R"(1/32" = 1'-0")", 1.0 / 32, 12},
    {R"(1/16" = 1'-0")", 1.0 / 16, 12},   {R"(3/32" = 1'-0")", 3.0 / 32, 12}, {R"(1/8" = 1'-0")", 1.0 / 8, 12},
    {R"(3/16" = 1'-0")", 3.0 / 16, 12},   {R"(1/4" = 1'-0")", 1.0 / 4, 12},   {R"(3/8" = 1'-0")", 3.0 / 8, 12},
    {R"(1/2" = 1'-0")", 1.0 / 2, 12},     {R"(3/4" = 1'-0")", 3.0 / 4, 12},   {R"(1" = 1'-0")", 1, 12},
    {R"(1-1/2" = 1'-0")", 1.5, 12},       {R"(3" = 1'-0")", 3, 12},           {R"(6" = 1'-0")", 6, 12},
    {R"(1'-0" = 1'-0")", 12, 12},
};
// clang-format on

} // namespace

// The standard scales are added only when the list is created here. A list that exists is returned
// as it stands, so scales removed from it do not come back.
OdDbObjectId OdDbDatabase::getScaleListDictionaryId(bool createIfMissing) const
{
    const OdString key = "ACAD_SCALELIST";
    if (const OdDbObjectId found = getDictionaryId(key, false); found || !createIfMissing)
        return found;

    const OdDbDictionaryPtr list = getDictionaryId(key, true).safeOpenObject(OdDb::kForWrite);
    for (const StandardScale& standard : kStandardScales) {
        const OdDbScalePtr scale = OdDbScale::createObject();
        scale->setScaleName(standard.name);
        scale->setPaperUnits(standard.paperUnits);
        scale->setDrawingUnits(standard.drawingUnits);
        // Compares addresses, so just the first entry, 1:1, becomes the unit scale; it must stay
        // first in the table.
        scale->setIsUnitScale(&standard == kStandardScales);
        // Each scale is stored before the next key is asked for, as the key follows from the
        // number of entries: the first gets A0, the eleventh B0.
        list->setAt(OdDbObjectContextCollection::unusedKey(*list), scale);
    }
    return list->objectId();
}

OdSmartPtr<OdDbObjectContextManager> OdDbDatabase::objectContextManager() const
{
    return odNew<OdDbObjectContextManager>(*this);
}

// Null when the list has no scale of the name that CANNOSCALE holds, which callers have to expect.
OdDbAnnotationScalePtr OdDbDatabase::cannoscale() const
{
    return OdDbObjectContextCollection(*this).getContext(get(OdVar::CANNOSCALE));
}

void OdDbDatabase::setCannoscale(const OdDbAnnotationScale* scale)
{
    // Only the name of the given scale counts; its units are ignored in favour of the listed ones.
    // A null or unlisted scale throws before anything has changed.
    const OdDbAnnotationScalePtr listed =
        scale ? OdDbObjectContextCollection(*this).getContext(scale->getName()) : nullptr;
    if (!listed)
        throw OdError(eKeyNotFound);
    // Read before the variable is set, since both the carriers and the display update need the
    // scale that was current until now.
    const OdString lastCurrent = get(OdVar::CANNOSCALE);
    // Names are compared without case, as getContext does, so choosing the current scale again
    // adds it to no object.
    if (lastCurrent.iCompare(listed->getName()) != 0)
        odDbAddScaleToCarriersOf(*this, lastCurrent, *listed, odGetVar(OdVar::ANNOAUTOSCALE));
    set(OdVar::CANNOSCALE, listed->getName());
    odDbShowCurrentAnnotationScale(*this, lastCurrent);
}

// A drawing whose current scale is not in its list counts as 1:1; a current scale of 1:20 gives
// 0.05.
double OdDerivedVariables::annotationScaleFactor(const OdDbDatabase& database)
{
    const OdDbAnnotationScalePtr scale = database.cannoscale();
    return scale ? scale->getScale() : 1;
}
