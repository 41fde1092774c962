/*
 * Evaluates field codes that show a property of an object in the drawing, and compares the text
 * they give. The fixture appends entities to model space, and "shown" builds a code from an
 * object's handle, a property name and an optional format, evaluates it and returns the text or
 * the reason of the failure. One test walks a table of names and formats; the other keeps a single
 * field while its object changes and is erased.
 */
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "support/workbench/WorkbenchTest.h"

#include <numbers>

namespace {

class PropertyFields : public WorkbenchTest {
protected:
    // The caller's pointer stays usable after the append, and the second test relies on it to
    // change the circle that the field refers to.
    OdDbObjectId add(OdDbEntity* entity)
    {
        const auto space = OdDbBlockTableRecord::cast(database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
        return space->appendOdDbEntity(entity);
    }

    // The value of a property field of the object, or the reason why there is none.
    std::string shown(OdDbObjectId id, const QString& property, const QString& format = {})
    {
        // For handle 42, "Radius" and "%lu2%pr2" the code reads \AcObjProp.16.2 Object(%<\_ObjId
        // 42>%).Radius \f "%lu2%pr2". Without a format the \f part is left out, and the text
        // follows the property's own kind.
        QString code =
            QString(R"(\AcObjProp.16.2 Object(%<\_ObjId %1>%).%2)").arg(id.getHandle().value()).arg(property);
        if (!format.isEmpty())
            code += QString(R"( \f "%1")").arg(format);
        const OdDbFieldPtr field = OdDbField::createObject();
        field->setFieldCode(code);
        // A failure is returned as text with a prefix, so a row of the table can expect one just
        // as it expects a value.
        if (field->evaluate(OdDbField::kOnDemand, database()) != eOk)
            return "failed: " + field->evaluationError().toStdString();
        return field->getFieldCode(OdDbField::kEvaluatedText).toStdString();
    }
};

} // namespace

TEST_F(PropertyFields, ShowAnyPublishedPropertyFormattedByItsKind)
{
    // Decimal degrees with one place: the arc's start angle of pi / 2 has to read "90.0" when no
    // format is given.
    database()->set(OdVar::AUNITS, 0);
    database()->set(OdVar::AUPREC, 1);
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter({1, 2, 0});
    circle->setRadius(2);
    const OdDbObjectId round = add(circle);
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(1);
    arc->setStartAngle(std::numbers::pi / 2);
    arc->setEndAngle(std::numbers::pi);
    const OdDbObjectId bow = add(arc);
    const OdDbPolylinePtr open = OdDbPolyline::createObject();
    open->addVertexAt(0, {0, 0});
    open->addVertexAt(1, {4, 0});
    open->addVertexAt(2, {4, 3});
    const OdDbObjectId path = add(open);
    const OdDbCirclePtr heavy = OdDbCircle::createObject();
    heavy->setLineWeight(OdDb::LineWeight(35));
    const OdDbObjectId thick = add(heavy);

    // The radius of 2 gives an area of 4 pi, 12.566, and a diameter of 4. The arc covers a quarter
    // turn at radius 1, so its length is pi / 2, 1.57. A line weight of 35 is 0.35 mm, or 0.014
    // inch. Names are found with or without their spaces and in either case, but "Colour" is no
    // name of a property and fails.
    const std::tuple<OdDbObjectId, const char*, const char*, const char*> rows[] = {
        {round, "Radius", "%lu2%pr2", "2.00"},
        {round, "Area", "%lu2%pr3", "12.566"},
        {round, "Diameter", "%lu4", "0'-4\""},
        {round, "Center X", "", "1.0000"},
        {bow, "Start angle", "", "90.0"},
        {bow, "StartAngle", "%au3%pr3", "1.571r"},
        {bow, "ArcLength", "%lu2%pr2", "1.57"},
        {path, "Closed", "", "No"},
        {path, "Closed", "%tc1", "NO"},
        {round, "Layer", "", "0"},
        {round, "TrueColor", "", "BYLAYER"},
        {round, "LineWeight", "", "BYLAYER"},
        {thick, "LineWeight", "", "0.35 mm"},
        {thick, "Lineweight", "%.2f mm%lw1", "0.35 mm"},
        {thick, "LineWeight", "%.3f\"%lw2", "0.014\""},
        // Names that other programs give, of properties shown under other words.
        {round, "PlotStyleName", "", "ByLayer"},
        {round, "LinetypeScale", "", "1.0000"},
        {round, "Linetype", "", "ByLayer"},
        {round, "Colour", "", "failed: The object has no property \"Colour\"."},
    };
    for (const auto& [id, property, format, expected] : rows)
        EXPECT_EQ(shown(id, property, format), expected) << property << " " << format;
}

TEST_F(PropertyFields, FollowTheirObjectOnTheNextEvaluation)
{
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(1);
    const OdDbObjectId id = add(circle);
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode(
        QString(R"(\AcObjProp.16.2 Object(%<\_ObjId %1>%).Area \f "%lu2%pr2")").arg(id.getHandle().value()));
    ASSERT_EQ(field->evaluate(OdDbField::kOnDemand, database()), eOk);
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), "3.14");

    // The area is now 4 pi, but the text is a stored result: it stays "3.14" until the field is
    // evaluated again.
    circle->setRadius(2);
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), "3.14");
    ASSERT_EQ(field->evaluate(OdDbField::kOnDemand, database()), eOk);
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), "12.57");

    // With its object erased the field cannot be evaluated, and it keeps its last text instead of
    // showing nothing.
    circle->erase();
    EXPECT_NE(field->evaluate(OdDbField::kOnDemand, database()), eOk);
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), "12.57");
}
