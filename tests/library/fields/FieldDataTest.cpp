#include "fields/LuDBVariables.h"
#include "fields/SelectedEntity.h"
#include "kernel/documents/LuDatabase.h"
#include "properties/model/LuPropertiesContainerImpl.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "properties/model/LuPropertyPEImpl.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/variables/OdSetVarInfo.h"
#include "sdk/database/variables/OdSysVarInfo.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/runtime/OdRxDictionary.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/SourceTree.h"
#include "sysvars/LuSetVarBase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTranslator>

#include <map>

namespace {

// The values that the published properties of the test give, by name; a missing name reads as empty.
std::map<QString, CLuVariant>& values()
{
    static std::map<QString, CLuVariant> byName;
    return byName;
}

CLuVariant read(const OdDbObject*, const CLuPropertyDescription& description, const CLuVariant&)
{
    const auto found = values().find(description.GetName());
    return found == values().end() ? CLuVariant() : found->second;
}

struct Extension : CLuPropertyPEImpl {
    OdArray<const CLuPropertyDescription*> published;

    void GetPropertyNames(const OdDbObject*, CLuPropertiesContainer*& container, const OdRxClass*, const OdRxClass*,
                          bool) const override
    {
        auto* made = new CLuPropertiesContainerImpl;
        made->Add(published);
        container = made;
    }
};

// Entities publish the properties named in `kinds`, with the kind of each; the test sets their values.
class FieldData : public DocumentTest {
protected:
    FieldData()
    {
        values().clear();
        OdDbEntity::desc()->addX(CLuPropertyBase::desc(), extension);
    }
    ~FieldData() override
    {
        OdDbEntity::desc()->delX(CLuPropertyBase::desc());
        values().clear();
    }

    void publish(const QString& name, CLuVariant::_Type kind, const CLuVariant& value)
    {
        auto& description = *descriptions.emplace_back(std::make_unique<CLuPropertyDescriptionImpl>());
        description.SetName(name);
        description.SetType(CLuPropertyTypeImpl(kind));
        description.PutGetMethod(read);
        extension->published.append(&description);
        values()[name] = value;
    }

    // A model of an arc, filled from the protocol and readied, as the host does it.
    SelectedEntity prepared(const QString& kind)
    {
        const OdDbArcPtr arc = OdDbArc::createObject();
        arc->setRadius(2);
        OdDbBlockTableRecord::cast(database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
            ->appendOdDbEntity(arc);
        SelectedEntity model;
        model.setEntity(arc);
        model.setKindName(kind);
        model.fillMapPropertyAndPropertyTypeWithTOLVA();
        model.processPropertyMapForUserInterface();
        return model;
    }

    std::vector<std::unique_ptr<CLuPropertyDescriptionImpl>> descriptions;
    OdSmartPtr<OdRxObjectImpl<Extension>> extension = OdRxObjectImpl<Extension>::createObject();
};

} // namespace

TEST_F(FieldData, OffersTheReadablePropertiesOfAnEntityUnderTheirDisplayNames)
{
    publish("Handle", CLuVariant::kString, "1F");
    publish("Radius", CLuVariant::kDouble, CLuVariant(2.0, true));
    publish("StartAngle", CLuVariant::kDouble, CLuVariant::Angle(0.5));
    publish("ArcLength", CLuVariant::kDouble, CLuVariant(3.0, true));
    publish("Hidden", CLuVariant::kString, "");
    // Listed as "Name", after "Layer"; a name in lower case after every capital.
    publish("EffectiveName", CLuVariant::kString, "door");
    publish("Layer", CLuVariant::kString, "0");
    publish("elevation", CLuVariant::kDouble, CLuVariant(1.0, true));
    // A second description of a name does not change the type that the first gave.
    publish("Radius", CLuVariant::kString, CLuVariant(2.0, true));

    SelectedEntity model = prepared("Arc");
    EXPECT_EQ(model.getPropertyList(),
              QStringList({"Arc length", "Layer", "Name", "Radius", "Start angle", "elevation"}));
    EXPECT_EQ(model.getType("Start angle"), CLuVariant::kAngle);
    EXPECT_EQ(model.getType("StartAngle"), CLuVariant::kAngle);
    EXPECT_EQ(model.getType("Radius"), CLuVariant::kDouble);
    EXPECT_FALSE(model.types().contains("DimensionLineColor"));
    EXPECT_EQ(model.getTypeOfProperty("startangle"), CLuVariant::kDouble);

    QString shown;
    EXPECT_EQ(model.testEntityProperty("Radius", shown), 0);
    EXPECT_EQ(shown, "2.0000");
    EXPECT_NE(model.testEntityProperty("Colour", shown), 0);
    EXPECT_EQ(shown, "2.0000");

    // The dialog's own fill offers nothing.
    EXPECT_EQ(model.fillMapPropertyAndPropertyType(), SelectedEntity::kNotSupported);
    EXPECT_TRUE(model.types().isEmpty() && model.displayNames().isEmpty());
    EXPECT_FALSE(model.fillMapPropertyAndPropertyTypeWithCOM());
}

TEST_F(FieldData, PrunesByKindAndByWhatTheEntitysFieldsShow)
{
    publish("Area", CLuVariant::kDouble, 12.0);
    publish("Closed", CLuVariant::kString, "No");
    publish("GradientName", CLuVariant::kString, "LINEAR");
    publish("PatternName", CLuVariant::kString, "ANSI31");
    EXPECT_FALSE(prepared("Line").types().contains("Area"));

    values()["Closed"] = "Yes";
    SelectedEntity hatch = prepared("HATCH");
    EXPECT_TRUE(hatch.types().contains("Area"));
    EXPECT_FALSE(hatch.types().contains("GradientName"));
    EXPECT_TRUE(hatch.types().contains("PatternName"));
    EXPECT_FALSE(hatch.types().contains("HatchStyle"));

    publish("HatchStyle", CLuVariant::kInt, 1);
    values().erase("HatchStyle");
    SelectedEntity tested = prepared("Hatch");
    EXPECT_FALSE(tested.types().contains("HatchStyle"));
    values()["HatchStyle"] = "Normal";
    tested = prepared("Hatch");
    EXPECT_TRUE(tested.types().contains("HatchStyle"));
    EXPECT_TRUE(tested.getPropertyList().contains("Internal region detection"));

    SelectedEntity dimension = prepared("RadialDimension (dynamic)");
    EXPECT_FALSE(dimension.types().contains("PatternName"));
    EXPECT_EQ(dimension.getType("TextRotation"), CLuVariant::kAngle);
    EXPECT_EQ(dimension.types().size(), 7 + 1);
    EXPECT_TRUE(dimension.getPropertyList().contains("Constraint form"));

    SelectedEntity none;
    QString text = "kept";
    EXPECT_EQ(none.testEntityProperty("Area", text), SelectedEntity::kNoEntity);
    EXPECT_EQ(text, "kept");
}

// What the protocol publishes under names of its own, every entity offers under the names that field codes use, with
// the type that fields give it, where a field of it shows something.
TEST_F(FieldData, OffersUnderTheNamesOfFieldCodesWhatAFieldOfTheEntityShows)
{
    const std::pair<const char*, CLuVariant::_Type> added[] = {
        {"BackgroundColor", CLuVariant::kColor},    {"HatchStyle", CLuVariant::kString},
        {"StartExtension", CLuVariant::kDouble},    {"EndExtension", CLuVariant::kDouble},
        {"OverrideExtension", CLuVariant::kString},
    };
    for (const auto& [name, type] : added)
        publish(QString(name).replace("Extension", " extension").replace("Color", " color").replace("Style", " style"),
                CLuVariant::kInt, 1);
    const SelectedEntity model = prepared("Line");
    for (const auto& [name, type] : added)
        EXPECT_EQ(model.types().value(name, CLuVariant::kNone), type) << name;
}

// An open curve has no area to offer, whatever the case of the "No" that its Closed field shows.
TEST_F(FieldData, LeavesOutTheAreaOfACurveWhoseClosedFieldSaysNoInAnyCase)
{
    publish("Area", CLuVariant::kDouble, 12.0);
    publish("Closed", CLuVariant::kString, "No");
    struct Case {
        const char* closed;
        bool offersArea;
    };
    for (const Case& test :
         {Case{"No", false}, Case{"no", false}, Case{"NO", false}, Case{"Yes", true}, Case{"Not known", true}}) {
        SCOPED_TRACE(test.closed);
        values()["Closed"] = test.closed;
        EXPECT_EQ(prepared("Polyline").types().contains("Area"), test.offersArea);
    }
}

// A block offers neither its own name nor its scale; a reference to it, its name neither. A spline offers what the
// protocol does not publish under the names that fields use, where a field of it shows something.
TEST_F(FieldData, KindRulesTakeAwayAndAddWhatTheKindAsks)
{
    publish("Name", CLuVariant::kString, "door");
    publish("XScaleFactor", CLuVariant::kDouble, 2.0);
    publish("Radius", CLuVariant::kDouble, CLuVariant(2.0, true));
    publish("Spline frame", CLuVariant::kInt, 1);
    publish("end_tangent", CLuVariant::kPoint, CLuVariant(OdGePoint3d(1, 0, 0)));
    publish("Area", CLuVariant::kInt, 12);
    publish("LinkName", CLuVariant::kString, "sheet.xls");
    publish("Position", CLuVariant::kPoint, CLuVariant(OdGePoint3d(1, 2, 3)));
    publish("Material", CLuVariant::kString, "ByLayer");
    publish("PatternAngle", CLuVariant::kDouble, 1.0);
    publish("ISOPenWidth", CLuVariant::kDouble, 1.0);
    publish("StandardScale", CLuVariant::kString, "1:1");
    struct Case {
        const char* kind;
        std::vector<QString> offered;
        std::vector<QString> withheld;
    };
    const Case cases[] = {
        {"Line",
         {"Name", "XScaleFactor", "Radius", "LinkName", "Position", "Material", "PatternAngle", "StandardScale"},
         {"SplineFrame", "EndTangent", "Closed", "Perimeter", "StandardScale2"}},
        {"Block", {"Radius"}, {"Name", "XScaleFactor"}},
        {"Reference", {"XScaleFactor", "Radius"}, {"Name"}},
        {"Spline", {"SplineFrame", "EndTangent", "Radius"}, {"StartTangent", "SplineMethod", "KnotParameterization"}},
        {"2d polyline",
         {"Area", "Closed", "Elevation", "Type", "ConstantWidth", "Length", "LinetypeGeneration", "Thickness"},
         {}},
        {"PolyLine", {"Area", "Material"}, {"Closed", "Elevation", "Perimeter"}},
        {"OLE", {"Position"}, {"LinkName"}},
        {"3D Solid", {"LinkName"}, {"Position"}},
        {"RichLine", {"Position"}, {"Material"}},
        {"Gradient", {"LinkName", "StandardScale"}, {"PatternAngle", "Material", "ISOPenWidth"}},
        {"Viewport",
         {"LayerPropertyOverrides", "HasSheetView", "VisualStyle", "StandardScale2", "Material"},
         {"StandardScale"}},
        {"MPolygon",
         {"Angle", "Double", "Elevation", "PatternFillTrueColor", "PatternName", "PatternTypeAsString", "Scale",
          "Spacing", "Perimeter"},
         {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.kind);
        const SelectedEntity model = prepared(test.kind);
        for (const QString& name : test.offered)
            EXPECT_TRUE(model.types().contains(name)) << name.toStdString();
        for (const QString& name : test.withheld)
            EXPECT_FALSE(model.types().contains(name)) << name.toStdString();
    }
    const SelectedEntity spline = prepared("Spline");
    EXPECT_EQ(spline.types().value("SplineFrame"), CLuVariant::kString) << "as the rule gives it";
    EXPECT_EQ(spline.types().value("EndTangent"), CLuVariant::kPoint);

    // What a rule adds has the rule's type, unless the entity offers it already.
    const SelectedEntity polyline = prepared("2d polyline");
    EXPECT_EQ(polyline.types().value("Area"), CLuVariant::kInt);
    EXPECT_EQ(polyline.types().value("Closed"), CLuVariant::kString);
    EXPECT_EQ(polyline.types().value("ConstantWidth"), CLuVariant::kDouble);
    const SelectedEntity polygon = prepared("MPolygon");
    EXPECT_EQ(polygon.types().value("Perimeter"), CLuVariant::kDouble);
    EXPECT_EQ(polygon.types().value("Angle"), CLuVariant::kAngle);
    EXPECT_EQ(polygon.types().value("Scale"), CLuVariant::kString);
}

// A transparency that the protocol publishes under a name of its own is offered under the name that field codes use,
// as a whole number, unless the entity offers it as "Transparency" already.
TEST_F(FieldData, OffersTheEntitysTransparencyUnderOneNameOnly)
{
    publish("Entity transparency", CLuVariant::kString, "40");
    const SelectedEntity spelled = prepared("Line");
    EXPECT_EQ(spelled.types().value("EntityTransparency"), CLuVariant::kInt);

    publish("Transparency", CLuVariant::kInt, 40);
    EXPECT_FALSE(prepared("Line").types().contains("EntityTransparency"));

    // The host's own insertion keeps to the same rule: one of the two names, never both.
    QMap<QString, CLuVariant::_Type> offered{{"Transparency", CLuVariant::kInt}};
    SelectedEntity::insertToMap(offered, "EntityTransparency", CLuVariant::kInt, "Transparency");
    EXPECT_FALSE(offered.contains("EntityTransparency"));
    offered.clear();
    SelectedEntity::insertToMap(offered, "EntityTransparency", CLuVariant::kInt, "Transparency");
    EXPECT_TRUE(offered.contains("EntityTransparency"));
}

// The type decides which formats the dialog offers: text cases for a string or a colour, units for a number.
TEST_F(FieldData, GivesSomePropertiesAFixedTypeWhateverTheProtocolReports)
{
    std::map<QString, CLuVariant::_Type> fixed = {
        {"DimensionLineColor", CLuVariant::kColor}, {"ExtensionLineColor", CLuVariant::kColor},
        {"TextFillColor", CLuVariant::kColor},      {"GradientColor1", CLuVariant::kColor},
        {"GradientColor2", CLuVariant::kColor},     {"Angle", CLuVariant::kAngle},
        {"StartAngle", CLuVariant::kAngle},         {"EndAngle", CLuVariant::kAngle},
        {"TotalAngle", CLuVariant::kAngle},         {"Rotation", CLuVariant::kAngle},
        {"TurnSlope", CLuVariant::kAngle},          {"ObliqueAngle", CLuVariant::kAngle},
        {"Lineweight", CLuVariant::kLineWeight},    {"ISOPenWidth", CLuVariant::kLineWeight},
        {"CustomScale", CLuVariant::kScale},        {"NumberOfControlPoints", CLuVariant::kNone},
        {"NumberOfFitPoints", CLuVariant::kNone},
    };
    // Flags, enumerations, precisions and zero suppressions, which a field shows as text.
    const QStringList asText =
        QString("LockAspectRatio OleItemType OlePlotQuality AssociativeHatch PatternDouble PatternType Constrain "
                "Twist AltSuppressLeadingZeros AltSuppressTrailingZeros AltSuppressZeroFeet AltSuppressZeroInches "
                "AltToleranceSuppressTrailingZeros AltToleranceSuppressLeadingZeros AltToleranceSuppressZeroFeet "
                "AltToleranceSuppressZeroInches ToleranceSuppressLeadingZeros ToleranceSuppressTrailingZeros "
                "ToleranceSuppressZeroFeet ToleranceSuppressZeroInches VerticalTextPosition SuppressLeadingZeros "
                "SuppressTrailingZeros SuppressZeroFeet SuppressZeroInches AltUnits AltUnitsFormat "
                "AltUnitsPrecision AltTolerancePrecision Arrowhead1Type Arrowhead2Type DimLine1Suppress "
                "DimLine2Suppress DimLineInside ExtLine1Suppress ExtLine2Suppress ExtLineFixedSuppress "
                "PrimaryUnitsPrecision ExtLineFixedLenSuppress ForceLineInside FractionFormat TextFill TextInside "
                "TextInsideAlign TextOutsideAlign ToleranceDisplay ToleranceJustification TolerancePrecision "
                "TextMovement UnitsFormat Justification Type IsPlanar Alignment IsDynamicBlock Clipped "
                "DisplayLocked ShadePlot")
            .split(u' ');
    for (const QString& name : asText)
        fixed.emplace(name, CLuVariant::kString);
    ASSERT_EQ(fixed.size(), 75);
    for (const auto& [name, type] : fixed)
        publish(name, CLuVariant::kDouble, CLuVariant(1.0, false));
    publish("Radius", CLuVariant::kDouble, CLuVariant(2.0, true));

    SelectedEntity model = prepared("Arc");
    for (const auto& [name, type] : fixed)
        EXPECT_EQ(model.types().value(name, CLuVariant::kDouble), type) << name.toStdString();
    EXPECT_EQ(model.getType("Radius"), CLuVariant::kDouble);

    const auto once = model.types();
    model.processPropertyMapForUserInterface();
    EXPECT_EQ(model.types(), once);

    // The host may retype what is offered, and nothing else.
    EXPECT_TRUE(model.setNewType("Radius", CLuVariant::kScale));
    EXPECT_EQ(model.getType("Radius"), CLuVariant::kScale);
    EXPECT_FALSE(model.setNewType("Diameter", CLuVariant::kDouble));
    EXPECT_FALSE(model.types().contains("Diameter"));
}

TEST_F(FieldData, TurnsDisplayNamesBackIntoTheNamesThatFieldCodesUse)
{
    publish("Position", CLuVariant::kPoint, OdGePoint3d(1, 2, 3));
    SelectedEntity model = prepared("Arc");
    EXPECT_EQ(model.displayNames().size(), 278);
    EXPECT_EQ(model.displayNames().value("ConstantWidth"), "Global width");
    EXPECT_EQ(model.displayNames().value("XEffectiveScaleFactor"), "Scale X");

    const std::pair<QString, QString> rows[] = {
        {"Name", "EffectiveName"},
        {"Arrow1", "Arrowhead1Block"},
        {"Dim constr form", "Dim constr form"},
        {"Transparency", "EntityTransparency"},
        // The entity's own property of that name, which is no other's display name.
        {"Position", "Position"},
    };
    for (const auto& [shown, native] : rows) {
        QString name = shown;
        model.getPropertyUserNameToNativeName(name);
        EXPECT_EQ(name, native) << shown.toStdString();
    }
    EXPECT_EQ(model.getType("Position"), CLuVariant::kPoint);

    const auto before = std::pair(model.types(), model.displayNames());
    model.processPropertyMapForUserInterface();
    EXPECT_EQ(std::pair(model.types(), model.displayNames()), before);
}

TEST_F(FieldData, ListsVariablesWithTheirTextsAndOnlyTheNamesOfTheSetsWhenAsked)
{
    QMap<QString, QString> listed{{"stale", "entry"}};
    CLuDBVariables::GetDBVariables(nullptr, listed, false, false);
    EXPECT_TRUE(listed.isEmpty());
    CLuDBVariables::m_ACSet.clear();
    CLuDBVariables::m_FieldSet.clear();
    CLuDBVariables::GetDBVariables(database(), listed, true, false);
    EXPECT_TRUE(listed.isEmpty());

    CLuDBVariables::GetDBVariables(database(), listed, false, false);
    EXPECT_TRUE(listed.contains("CLAYER") && listed.contains("AREA") && listed.contains("DWGNAME"));
    EXPECT_EQ(listed.value("CLAYER"), "0");

    // A set that holds a name already, which the host may put there, is taken as filled.
    CLuDBVariables::m_FieldSet.insert("OWNNAME");
    CLuDBVariables::initFieldSet();
    EXPECT_EQ(CLuDBVariables::m_FieldSet, QSet<QString>({"OWNNAME"}));
    CLuDBVariables::m_FieldSet.clear();

    CLuDBVariables::initACSet();
    CLuDBVariables::initFieldSet();
    CLuDBVariables::initACSet();
    EXPECT_EQ(CLuDBVariables::m_ACSet.size(), 687);
    EXPECT_EQ(CLuDBVariables::m_FieldSet.size(), 794);
    EXPECT_EQ((CLuDBVariables::m_ACSet & CLuDBVariables::m_FieldSet).size(), 664);

    QMap<QString, QString> both;
    CLuDBVariables::GetDBVariables(database(), both, true, true);
    QMap<QString, QString> fieldOnly;
    CLuDBVariables::GetDBVariables(database(), fieldOnly, false, true);
    EXPECT_EQ(both, fieldOnly);
    // Among them the snap modes in three dimensions, under the name that the variable has.
    for (const char* name : {"CLAYER", "3DOSMODE", "DIMTXT", "ZOOMWHEEL"})
        EXPECT_TRUE(both.contains(name)) << name;
    for (const char* name : {"AREA", "DATE", "DWGNAME"})
        EXPECT_FALSE(both.contains(name)) << name;
    CLuDBVariables::GetDBVariables(database(), listed, true, false);
    EXPECT_FALSE(listed.contains("clayer"));
}

namespace {

/// Entries of the registry of variables that a test adds and takes out again, also when it fails.
struct StrayVariables {
    StrayVariables(std::initializer_list<std::pair<const char*, OdRxObjectPtr>> entries) : entries(entries)
    {
        for (const auto& [name, record] : entries)
            registry->putAt(name, record);
    }
    ~StrayVariables()
    {
        for (const auto& [name, record] : entries)
            registry->remove(name);
    }

    const OdRxDictionaryPtr registry = odrxSysRegistry()->getAt(ODDB_SYSVARDICT);
    std::vector<std::pair<const char*, OdRxObjectPtr>> entries;
};

} // namespace

TEST_F(FieldData, LeavesOutARegisteredVariableThatGivesNoValue)
{
    const auto withoutValue = odNew<OdSysVarInfo>();
    withoutValue->getFn = [](const OdDbDatabase*) { return OdResBufPtr(); };
    QMap<QString, QString> listed;
    {
        const StrayVariables strays{{"ZZNOGETTER", odNew<OdSysVarInfo>()},
                                    {"ZZNOVALUE", withoutValue},
                                    {"ZZNOTAVARIABLE", OdResBuf::newRb(OdResBuf::kRtString)}};
        CLuDBVariables::GetDBVariables(database(), listed, false, false);
        for (const auto& [name, record] : strays.entries)
            EXPECT_FALSE(listed.contains(name)) << name;
    }
    EXPECT_EQ(listed.size(), OdRxDictionary::cast(odrxSysRegistry()->getAt(ODDB_SYSVARDICT))->numEntries());
    EXPECT_EQ(listed.value("CLAYER"), "0");
}

// A dimension's linetype is listed by its name and its colours by their numbers, as the variables' own functions show
// them; a text is listed as it is, whatever formatter its variable has, and any other value by that formatter.
TEST_F(FieldData, ListsAVariableAsItsOwnFunctionsShowIt)
{
    CLuSetVarBase::UpdateDictionary(true);
    database()->set(OdVar::DIMLTYPE, database()->findRecord(OdDb::Table::Linetype, "Continuous"));
    database()->set(OdVar::DIMCLRD, OdCmColor::fromIndex(1));
    const auto text = odNew<OdSysVarInfo>();
    text->getFn = [](const OdDbDatabase*) { return OdResBuf::newRb(OdResBuf::kRtString, OdString("as typed")); };
    const auto number = odNew<OdSysVarInfo>();
    number->getFn = [](const OdDbDatabase*) { return OdResBuf::newRb(OdResBuf::kRtDouble, 2.5); };
    const auto formatter = odNew<OdSetVarInfo>();
    formatter->formatFn = [](OdDbDatabase*, const OdResBuf*) { return OdString("formatted"); };
    const OdRxDictionaryPtr formatters = odrxSysRegistry()->getAt(ODDB_SETVARDICT);
    formatters->putAt("ZZTEXT", formatter);
    formatters->putAt("ZZNUMBER", formatter);
    QMap<QString, QString> listed;
    {
        const StrayVariables strays{{"ZZTEXT", text}, {"ZZNUMBER", number}};
        CLuDBVariables::GetDBVariables(database(), listed, false, false);
    }
    formatters->remove("ZZTEXT");
    formatters->remove("ZZNUMBER");
    CLuSetVarBase::UpdateDictionary(false);

    EXPECT_EQ(listed.value("DIMLTYPE"), "Continuous");
    EXPECT_EQ(listed.value("DIMCLRT"), "0") << "by block";
    EXPECT_EQ(listed.value("DIMCLRD"), "1");
    EXPECT_EQ(listed.value("ZZTEXT"), "as typed");
    EXPECT_EQ(listed.value("ZZNUMBER"), "formatted");
}

TEST_F(FieldData, FormatsEachKindOfValueInTheDrawingsUnits)
{
    database()->set(OdVar::LUNITS, 2);
    database()->set(OdVar::LUPREC, 2);
    database()->set(OdVar::AUNITS, 0);
    database()->set(OdVar::AUPREC, 1);
    database()->set(OdVar::ANGBASE, 0.5);
    const std::pair<OdResBufPtr, const char*> rows[] = {
        {OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(1, 2, 3)), "1.00,2.00,3.00"},
        {OdResBuf::newRb(OdResBuf::kRtDouble, 1234.5), "1234.50"},
        {OdResBuf::newRb(OdResBuf::kDxfBool, std::int64_t(1)), "ON"},
        {OdResBuf::newRb(OdResBuf::kDxfBool, std::int64_t(0)), "OFF"},
        {OdResBuf::newRb(OdResBuf::kDxfInt8, std::int64_t(255)), "-1"},
        {OdResBuf::newRb(OdResBuf::kRtInt16, std::int64_t(-7)), "-7"},
        {OdResBuf::newRb(OdResBuf::kRtString, OdString("a \"b\"")), "a \"b\""},
        {OdResBuf::newRb(OdResBuf::kRtOrient, 0.5 + 1.5707963267948966), "118.6"},
        {OdResBuf::newRb(OdResBuf::kRtAngle, 0.5 + 1.5707963267948966), "90.0"},
        // A direction short of the base angle is shown as the rest of the turn, as every other direction.
        {OdResBuf::newRb(OdResBuf::kRtAngle, 0.2), "342.8"},
        {OdResBuf::newRb(OdResBuf::kRtAngle, 0.4999), "0.0"},
        {OdResBuf::newRb(OdResBuf::kRtOrient, -0.3), "-17.2"},
        {OdResBuf::newRb(OdResBuf::kRtEntName, OdDbObjectId()), ""},
    };
    for (const auto& [value, expected] : rows)
        EXPECT_EQ(CLuDBVariables::Format(database(), value.get(), nullptr), expected) << value->restype();
    // Clockwise.
    database()->set(OdVar::ANGDIR, 1);
    for (const auto& [angle, expected] : {std::pair(0.2, "17.2"), std::pair(1.0, "331.4")}) {
        const OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtAngle, angle);
        EXPECT_EQ(CLuDBVariables::Format(database(), value.get(), nullptr), expected) << angle;
    }

    // In feet and inches no zero feet or inches are shown, and only coordinates take the typed form of UNITMODE.
    database()->set(OdVar::LUNITS, 4);
    database()->set(OdVar::UNITMODE, 1);
    const std::pair<OdResBufPtr, const char*> architectural[] = {
        {OdResBuf::newRb(OdResBuf::kRtDouble, 6.0), "6\""},
        {OdResBuf::newRb(OdResBuf::kRtDouble, 18.5), "1'-6 1/2\""},
        {OdResBuf::newRb(OdResBuf::kRtPoint2d, OdGePoint2d(6, 18.5)), "6\",1'6-1/2\""},
    };
    for (const auto& [value, expected] : architectural)
        EXPECT_EQ(CLuDBVariables::Format(database(), value.get(), nullptr), expected) << value->restype();
}

namespace {

/// A catalogue that translates every text of the field dialog, as another language would.
class Marked : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* text, const char*, int) const override
    {
        return QByteArray(context) == "CLuDlgField" ? "T:" + QString(text) : QString();
    }
};

} // namespace

TEST_F(FieldData, KeepTheNativeNamesThatCodesUseWhenTheDialogIsTranslated)
{
    publish("Radius", CLuVariant::kDouble, CLuVariant(2.0, true));
    publish("StartAngle", CLuVariant::kDouble, CLuVariant::Angle(0.5));
    Marked marked;
    QCoreApplication::installTranslator(&marked);
    SelectedEntity dimension = prepared("T:RadialDimension (dynamic)");
    SelectedEntity arc = prepared("T:Arc");
    QCoreApplication::removeTranslator(&marked);

    EXPECT_EQ(dimension.getType("TextRotation"), CLuVariant::kAngle);
    for (const SelectedEntity* model : {&dimension, &arc}) {
        ASSERT_FALSE(model->types().isEmpty());
        for (const QString& native : model->types().keys())
            EXPECT_FALSE(native.startsWith("T:")) << native.toStdString();
    }
    // What the user reads is translated.
    EXPECT_TRUE(arc.getPropertyList().contains("T:Start angle"));
}

// The tables of display names, types and variable names are written by a script from their design text; one changed
// by hand, a letter mistyped, no longer matches the digest that the script wrote after them.
TEST(FieldTables, AreAsTheirScriptWroteThem)
{
    QFile file(sourcePath("src/fields/LuFieldTables.cpp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray contents = file.readAll();
    const QByteArray label = "// SHA-256 of the lines above, as written: ";
    const int last = contents.lastIndexOf(label);
    ASSERT_GT(last, 0) << "the script ends the file with the digest";
    const QByteArray written = contents.mid(last + label.size()).trimmed();
    EXPECT_EQ(QCryptographicHash::hash(contents.left(last), QCryptographicHash::Sha256).toHex(), written);
}
