/*
 * Marks objects as annotative and brings their scales in line with that mark. At load the protocol
 * is attached to the classes that can carry the mark, and the entities among them also get the
 * interface that manages their scales. setFromStyle compares an entity with its style and passes
 * any difference to setAnnotative, which writes the flag first and then adds or removes scales.
 * The protocol objects hold no state, since the flag is read back from the object itself.
 */
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdDbAnnotativeObjectPE, OdRxObject);

namespace {

constexpr const char* kApplication = "AcadAnnotative";
constexpr int kFormatVersion = 1;

// Runs during static initialization; the value exists only to trigger the registration.
[[maybe_unused]] const bool offered = [] {
    for (OdRxClass* each :
         {OdDbText::desc(), OdDbMText::desc(), OdDbDimension::desc(), OdDbLeader::desc(), OdDbMLeader::desc(),
          OdDbFcf::desc(), OdDbHatch::desc(), OdDbBlockReference::desc(), OdDbBlockTableRecord::desc(),
          OdDbTextStyleTableRecord::desc(), OdDbDimStyleTableRecord::desc()}) {
        each->addX(OdDbAnnotativeObjectPE::desc(), odNew<OdDbAnnotativeObjectPE>());
        // Block records and styles carry the flag but no scales, so setAnnotative stops early for
        // them.
        if (each->isDerivedFrom(OdDbEntity::desc()))
            each->addX(OdDbObjectContextInterface::desc(), odNew<OdDbObjectContextInterface>());
    }
    return true;
}();

// Without the flag the chain is just the application name, in which annotative finds no second
// number and so answers false.
OdResBufPtr flagData(bool annotative)
{
    OdResBufBuilder items;
    items.add(OdResBuf::kDxfRegAppName, kApplication);
    if (annotative) {
        items.add(OdResBuf::kDxfXdAsciiString, "AnnotativeData").add(OdResBuf::kDxfXdControlString, "{");
        items.add(OdResBuf::kDxfXdInteger16, kFormatVersion).add(OdResBuf::kDxfXdInteger16, 1);
        items.add(OdResBuf::kDxfXdControlString, "}");
    }
    return items.first();
}

OdDbObjectId styleOf(const OdDbObject* object)
{
    if (const auto mleader = OdDbMLeader::cast(object))
        return mleader->settings().style;
    // The order of kinds decides, not the order of references: an object naming both a block and a
    // dimension style follows the dimension style. Within a kind the first reference wins.
    for (const OdRxClass* kind :
         {OdDbDimStyleTableRecord::desc(), OdDbTextStyleTableRecord::desc(), OdDbBlockTableRecord::desc()}) {
        OdDbObjectId style;
        odDbForEachReference(object, [&](OdDbObjectId& id, OdDbReference) {
            if (!style && id.objectClass() == kind)
                style = id;
        });
        if (style)
            return style;
    }
    return {};
}

} // namespace

bool OdDbAnnotativeObjectPE::annotative(const OdDbObject* object) const
{
    // A multileader style keeps the flag among its own settings, where files keep it; multileaders ask it.
    if (const auto style = OdDbMLeaderStyle::cast(object))
        return style->settings().annotative;
    // The first number is the version of the format.
    int numbers = 0;
    // With the numbers 1 and 1 from flagData, the first is passed over as the version and the
    // second gives true.
    for (const OdResBuf& item : OdResBufRange(object->xData(kApplication))) {
        if (item.restype() == OdResBuf::kDxfXdInteger16 && ++numbers == 2)
            return item.getBool();
    }
    return false;
}

void OdDbAnnotativeObjectPE::setAnnotative(OdDbObject* object, bool annotative) const
{
    if (annotative != this->annotative(object))
        object->setXData(flagData(annotative));

    // Reached even when the flag was already right, so an annotative entity that has no scale yet
    // still gets one.
    const auto* scales = object->queryX<OdDbObjectContextInterface>();
    if (!scales)
        return;
    if (!annotative) {
        scales->removeAllContexts(object);
    } else if (scales->contexts(object).empty() && object->database()) {
        // An entity with scales keeps just those, and one outside a drawing has no current scale
        // to take, so it gets the flag alone.
        if (const OdDbAnnotationScalePtr current = object->database()->cannoscale())
            scales->addContext(object, *current);
    }
}

bool OdDbAnnotativeObjectPE::setFromStyle(OdDbObject* object) const
{
    // Styles and block records follow nothing, even where they refer to other styles.
    const OdDbObjectPtr style = object->isKindOf(OdDbEntity::desc()) ? styleOf(object).openObject() : nullptr;
    if (!style || annotative(style) == annotative(object))
        return false;
    setAnnotative(object, annotative(style));
    return true;
}
