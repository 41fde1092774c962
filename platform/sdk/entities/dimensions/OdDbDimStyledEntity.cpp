/*
 * Finds the value of a dimension variable in three steps: the entity's own override, its style,
 * and the variable's default. Changes of a variable are made in an OdDimOverrides and written back
 * with storeIn, after which styleChanged tells the derived class. Drawing, edges and snapping all
 * work on the parts that explode gives, so they follow the same picture.
 */
#include "sdk/entities/dimensions/OdDbDimStyledEntity.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/entities/dimensions/OdDimOverrides.h"
#include "sdk/graphics/OdGiWorldDraw.h"

namespace {

OdDimValue valueInStyle(OdDbObjectId style, OdDimVar key)
{
    const auto record = style.openAs<OdDbDimStyleTableRecord>();
    // A style that cannot be opened gives the imperial default. The key serves as the index, so
    // the table must stay in the order of OdDimVar.
    return record ? record->dimVariable(key) : odDimVariables()[static_cast<int>(key)].imperial;
}

} // namespace

void OdDbDimStyledEntity::setDimensionStyle(OdDbObjectId style)
{
    // Checked before anything changes, so that a refused style leaves the entity as it was.
    odDbAssertOwnReference(*this, style);
    assertWriteEnabled();
    m_style = style;
    styleChanged();
}

void OdDbDimStyledEntity::setDimstyleData(OdDbObjectId style)
{
    odDbAssertOwnReference(*this, style);
    OdDimOverrides overrides(*this);
    overrides.clear();
    for (const OdDimVariable& variable : odDimVariables()) {
        // The entity keeps its own style, so the comparison is with that one. If it has a text
        // height of 0.18 and the other style 2.5, an override of 2.5 is set; equal values need
        // none.
        if (const OdDimValue value = valueInStyle(style, variable.key); value != valueInStyle(m_style, variable.key))
            overrides.set(variable.key, value);
    }
    overrides.storeIn(*this);
    styleChanged();
}

OdDimValue OdDbDimStyledEntity::dimVariable(OdDimVar key) const
{
    const auto own = OdDimOverrides(*this).find(key);
    OdDimValue value = own ? *own : valueInStyle(m_style, key);
    // With a picture scale of 50, a DIMSCALE of 0 reads as 50 while one of 2 stays 2. The key is
    // tested first because other variables need not hold a double.
    if (key == OdDimVar::dimscale && m_annotationPictureScale > 0 && !(std::get<double>(value) > 0))
        return OdDimValue(std::in_place_type<double>, m_annotationPictureScale);
    return value;
}

void OdDbDimStyledEntity::setDimVariable(OdDimVar key, const OdDimValue& value)
{
    // An override keeps a record by its handle, which means something only in the drawing the entity draws in.
    const OdDbDatabase* own = database();
    // A null id is let through, and so is any id while the entity is in no drawing.
    if (const auto* id = std::get_if<OdDbObjectId>(&value); id && *id && own && id->database() != own)
        throw OdError(eWrongDatabase);
    OdDimOverrides overrides(*this);
    overrides.set(key, value);
    overrides.storeIn(*this);
    styleChanged();
}

bool OdDbDimStyledEntity::subLoaded()
{
    // An entity read without a style gets the drawing's Standard one, while a new one takes the
    // current DIMSTYLE in subSetDatabaseDefaults.
    if (m_style.isNull())
        m_style = database()->getDimStyleStandardId();
    return true;
}

void OdDbDimStyledEntity::subSetDatabaseDefaults(OdDbDatabase* database)
{
    if (m_style.isNull())
        m_style = database->get(OdVar::DIMSTYLE);
}

void OdDbDimStyledEntity::describeStyle(OdDbFiler& filer)
{
    filer.recordName(3, m_style, OdDb::Table::DimStyle);
}

double OdDbDimStyledEntity::overallScale() const
{
    // This already reads as the picture scale while one is set, so the annotation scale is asked
    // only without it.
    if (const double scale = dimscale(); scale > 0)
        return scale;
    return OdDbObjectContextInterface::sizeFactorOf(this);
}

OdDbEntityPtr OdDbDimStyledEntity::asPart(OdDbEntity* part, const OdCmColor& color) const
{
    // Must come before the colour, which it would otherwise overwrite.
    part->setPropertiesFrom(this);
    if (!color.isByBlock())
        part->setColor(color);
    return part;
}

void OdDbDimStyledEntity::drawParts(OdGiWorldDraw& draw) const
{
    OdDbEntityPtrArray parts;
    explode(parts);
    OdGiSubEntityTraits& traits = draw.subEntityTraits();
    // A copy of the traits, put back after each part so that the colour of one does not carry over
    // to the next.
    const OdGiSubEntityTraits own = traits;
    for (const OdDbEntityPtr& part : std::as_const(parts)) {
        if (part->color() != color())
            traits.setTrueColor(part->color());
        part->subWorldDraw(&draw);
        traits = own;
    }
}

OdDbEntityPtrArray OdDbDimStyledEntity::curveParts() const
{
    OdDbEntityPtrArray parts;
    explode(parts);
    parts.removeIf([](const OdDbEntityPtr& part) { return !OdDbCurve::cast(part); });
    return parts;
}

std::vector<OdDbEntity::Edge> OdDbDimStyledEntity::edgesOfCurveParts() const
{
    std::vector<Edge> all;
    for (const OdDbEntityPtr& part : curveParts()) {
        // Takes over the curve alone; whatever else an edge says about its part is left at the
        // default.
        for (const Edge& edge : part->edges())
            all.push_back({.curve = edge.curve});
    }
    return all;
}

void OdDbDimStyledEntity::snapToCurveParts(OdDb::OsnapMode mode, const OdGePoint3d& pickPoint,
                                           const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                           OdGePoint3dArray& points) const
{
    // Each part adds to the same array, so points found earlier are kept.
    for (const OdDbEntityPtr& part : curveParts())
        part->getOsnapPoints(mode, 0, pickPoint, lastPoint, worldToEye, points);
}
