/*
 * Shows a definition's tag, its constant value or nothing, depending on whether it stands in a
 * block; extents and drawing ask the same test, so that they agree, and then hand over to the
 * tagged text.
 */
#include "sdk/entities/text/OdDbAttributeDefinition.h"

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbAttributeDefinition, OdDbText, "AcDbAttributeDefinition", "ATTDEF");

void OdDbAttributeDefinition::setPrompt(const OdString& prompt)
{
    assertWriteEnabled();
    m_prompt = prompt;
}

bool OdDbAttributeDefinition::isInBlock() const
{
    const auto owner = ownerId().openAs<OdDbBlockTableRecord>();
    // An owner that does not open as a block table record counts as no block, so a definition
    // outside a drawing shows its tag.
    return owner && !owner->isLayout();
}

bool OdDbAttributeDefinition::isShown(const OdDbDatabase* database) const
{
    return !isInBlock() || (isConstant() && isDisplayed(database));
}

OdString OdDbAttributeDefinition::shownText() const
{
    return isConstant() && isInBlock() ? textString() : tag();
}

const OdDbMText* OdDbAttributeDefinition::shownMText() const
{
    return isConstant() && isInBlock() ? OdDbTaggedText::shownMText() : nullptr;
}

OdResult OdDbAttributeDefinition::getGeomExtents(OdGeExtents3d& extents) const
{
    return isShown(database()) ? OdDbTaggedText::getGeomExtents(extents) : eInvalidExtents;
}

bool OdDbAttributeDefinition::subWorldDraw(OdGiWorldDraw* draw) const
{
    // A hidden definition answers true, as one that is done drawing and has nothing left to add.
    return !isShown(draw->database()) || OdDbTaggedText::subWorldDraw(draw);
}

void OdDbAttributeDefinition::describe(OdDbFiler& filer)
{
    describeTagged(filer, "AcDbAttributeDefinition", &m_prompt);
}
