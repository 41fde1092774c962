/*
 * Works out which properties of one entity a field can offer, with their value types and display
 * names. A fill call enters the published properties in m_types;
 * processPropertyMapForUserInterface() then removes and adds names by entity kind, corrects types
 * and enters the display names. The list and lookup methods read those two maps, so they give the
 * finished result only after both steps. Some properties are added only if a trial field on the
 * entity evaluates, which testEntityProperty() finds out.
 */
#include "fields/SelectedEntity.h"

#include "fields/LuFieldTables.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertiesContainer.h"
#include "kernel/properties/LuPropertyBase.h"
#include "kernel/properties/LuPropertyType.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>

#include <initializer_list>
#include <memory>

namespace {

QString tr(const char* text)
{
    // For entity kinds, display names and the word "No"; property names in m_types must not go
    // through it.
    return QCoreApplication::translate("CLuDlgField", text);
}

using Type = CLuVariant::_Type;

// A property name with the type it gets if m_types does not hold the name yet.
struct Addition {
    const char* name;
    Type type;
};

/// What fields may not offer of entities of some kinds, and what they offer beyond the protocol. Only the first rule
/// whose kind matches applies. Names are the native ones as written, never translated: a translated name would make
/// a field code that no evaluator knows.
struct KindRule {
    // Any one of these is enough for a match. They are compared in translation and without regard
    // to case.
    std::initializer_list<const char*> kinds;
    // Taken out before the additions go in, so a name in both lists would end up offered, with the
    // type given there.
    std::initializer_list<const char*> removals;
    // Entered without a test. A property that the entity already publishes keeps its published
    // type.
    std::initializer_list<Addition> additions;
    /// Added only when a field of them evaluates.
    std::initializer_list<Addition> tested = {};
    // Empties m_types before the additions. The dynamic dimensions use it to drop what was
    // published and start from the names in their rule.
    bool clears = false;
    bool dropsNameDisplay = false;
};

// The values are positional: kinds, removals, additions, tested, clears, dropsNameDisplay. The
// Block rule therefore needs its two empty lists and the false before the last true. If two rules
// shared a kind, the later one would have no effect for it. The PolyLine rule has empty lists and
// changes nothing.
const KindRule kKindRules[] = {
    {{QT_TRANSLATE_NOOP("CLuDlgField", "Hatch")}, {"GradientName", "GradientAngle", "GradientCentered"}, {}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "Spline")},
     {"ControlPoints", "NumberOfControlPoints", "FitPoints", "IsPeriodic", "IsRational", "Knots", "Weights",
      "Material"},
     {},
     {{"SplineFrame", CLuVariant::kString},
      {"EndTangent", CLuVariant::kPoint},
      {"StartTangent", CLuVariant::kPoint},
      {"SplineMethod", CLuVariant::kString},
      {"KnotParameterization", CLuVariant::kString}}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "Block")},
     {"Name", "XScaleFactor", "YScaleFactor", "ZScaleFactor", "HasAttributes"},
     {},
     {},
     false,
     true},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "2lineangulardimension (dynamic)"),
      QT_TRANSLATE_NOOP("CLuDlgField", "radialdimension (dynamic)"),
      QT_TRANSLATE_NOOP("CLuDlgField", "diametricdimension (dynamic)")},
     {},
     {{"DimConstrForm", CLuVariant::kString},
      {"DimConstrDesc", CLuVariant::kString},
      {"DimConstrName", CLuVariant::kString},
      {"DimConstrExpression", CLuVariant::kString},
      {"DimConstrDerived", CLuVariant::kString},
      {"DimConstrValue", CLuVariant::kString},
      {"TextRotation", CLuVariant::kAngle}},
     {},
     true},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "2d polyline")},
     {},
     {{"Area", CLuVariant::kDouble},
      {"Closed", CLuVariant::kString},
      {"Elevation", CLuVariant::kDouble},
      {"Type", CLuVariant::kString},
      {"ConstantWidth", CLuVariant::kDouble},
      {"Length", CLuVariant::kDouble},
      {"LinetypeGeneration", CLuVariant::kString},
      {"Thickness", CLuVariant::kDouble}}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "ole")}, {"LinkName", "LinkPath"}, {}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "3d solid")}, {"Position"}, {}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "Reference")}, {"HasAttributes", "IsDynamicBlock", "Name"}, {}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "RichLine")}, {"Material"}, {}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "Gradient")},
     {"PatternAngle", "PatternDouble", "PatternName", "PatternScale", "PatternSpace", "PatternType", "Material",
      "ISOPenWidth"},
     {}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "PolyLine")}, {}, {}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "Viewport")},
     {"StandardScale", "ArcSmoothness", "Direction", "GridOn", "LensLength", "RemoveHiddenLines", "SnapBasePoint",
      "SnapOn", "SnapRotationAngle", "StyleSheet", "Target", "TwistAngle", "UCSIconAtOrigin", "UCSIconOn"},
     {{"LayerPropertyOverrides", CLuVariant::kString},
      {"HasSheetView", CLuVariant::kString},
      {"VisualStyle", CLuVariant::kString},
      {"StandardScale2", CLuVariant::kString}}},
    {{QT_TRANSLATE_NOOP("CLuDlgField", "MPolygon")},
     {},
     {{"Angle", CLuVariant::kAngle},
      {"Double", CLuVariant::kString},
      {"Elevation", CLuVariant::kDouble},
      {"PatternFillTrueColor", CLuVariant::kString},
      {"PatternName", CLuVariant::kString},
      {"PatternTypeAsString", CLuVariant::kString},
      {"Scale", CLuVariant::kString},
      {"Spacing", CLuVariant::kString},
      {"Area", CLuVariant::kDouble},
      {"Perimeter", CLuVariant::kDouble}}},
};

/// What no entity offers in a field.
constexpr const char* kNeverOffered[] = {
    "Handle",
    "HasExtensionDictionary",
    "color",
    "Visible",
    "EntityType",
    "Normal",
    "DirectionVector",
    "EntityName",
    "TableStyleOverrides",
    "TitleSuppressed",
    "HatchObjectType",
    "NumberOfLoops",
    "Coordinates",
    "HorizontalAlignment",
    "VerticalAlignment",
    "TextGenerationFlag",
};

bool matches(const KindRule& rule, const QString& kind)
{
    // The kind name must be in the language of the translations: without one, "HATCH" matches the
    // first rule, but a source word does not match once its translation differs.
    const QString lowered = kind.toLower();
    for (const char* source : rule.kinds) {
        if (tr(source).toLower() == lowered)
            return true;
    }
    return false;
}

/// The published descriptions of an entity; null without a protocol.
std::unique_ptr<CLuPropertiesContainer> descriptionsOf(const OdDbEntity* entity)
{
    const CLuPropertyBasePtr protocol = entity ? CLuPropertyBase::GetPropertyPE(entity) : nullptr;
    if (!protocol)
        return nullptr;
    // Starts null, so that if the call sets no container the result is null, which the callers
    // treat like a missing protocol. The unique_ptr takes over a container that was set and frees
    // it when the caller is done.
    CLuPropertiesContainer* container = nullptr;
    protocol->GetPropertyNames(entity, container, entity->isA(), nullptr, false);
    return std::unique_ptr<CLuPropertiesContainer>(container);
}

} // namespace

int SelectedEntity::fillMapPropertyAndPropertyType()
{
    // Clears what an earlier entity left. The fill from published descriptions does not do this
    // itself, and it keeps entries that are already there.
    m_types.clear();
    m_displayNames.clear();
    return kNotSupported;
}

void SelectedEntity::fillMapPropertyAndPropertyTypeWithTOLVA()
{
    const std::unique_ptr<CLuPropertiesContainer> container = descriptionsOf(m_entity);
    if (!container)
        return;
    for (unsigned int index = 0; index < container->GetCount(); ++index) {
        const CLuPropertyDescription* description = container->GetPropertyDescriptionByIndex(index);
        // A property whose value is an empty text on this entity is left out, so the offer depends
        // on the entity's values and not just on its kind.
        if (!description || description->GetValue(m_entity, {}).GetString().isEmpty())
            continue;
        insertToMap(m_types, description->GetName(), description->GetType().GetType());
    }
}

bool SelectedEntity::fillMapPropertyAndPropertyTypeWithCOM()
{
    return false;
}

void SelectedEntity::processPropertyMapForUserInterface()
{
    // The order matters. overrideTypes() changes only entries that exist, so it must follow the
    // additions in prune(). The trial fields in prune() look names up in m_displayNames, so
    // display names entered earlier could turn a native name into that of another property.
    prune();
    overrideTypes();
    enterDisplayNames();
}

void SelectedEntity::prune()
{
    // Runs before the kind rules, so a name that a rule adds is not removed by this list.
    for (const char* name : kNeverOffered)
        m_types.remove(name);

    for (const KindRule& rule : kKindRules) {
        if (!matches(rule, m_kindName))
            continue;
        // Must precede the additions, or it would wipe them out again.
        if (rule.clears)
            m_types.clear();
        for (const char* name : rule.removals)
            m_types.remove(name);
        if (rule.dropsNameDisplay)
            m_displayNames.remove("Name");
        for (const Addition& addition : rule.additions)
            insertToMap(m_types, addition.name, addition.type);
        // Each name not yet in m_types costs a field evaluation, so these stay apart from the
        // plain additions.
        for (const Addition& addition : rule.tested)
            addIfEvaluates(addition.name, addition.type);
        break;
    }

    // From here on the steps apply to entities of every kind, with or without a rule, and also
    // after a rule has emptied the map.
    addIfEvaluates("BackgroundColor", CLuVariant::kColor);
    addIfEvaluates("HatchStyle", CLuVariant::kString);
    // The two names count as one property. An entity that publishes "Transparency" is not tested,
    // and the list does not show the value twice.
    if (!m_types.contains("EntityTransparency") && !m_types.contains("Transparency")) {
        QString unused;
        if (testEntityProperty("EntityTransparency", unused) == 0)
            insertToMap(m_types, "EntityTransparency", CLuVariant::kInt, "Transparency");
    }
    addIfEvaluates("StartExtension", CLuVariant::kDouble);
    addIfEvaluates("EndExtension", CLuVariant::kDouble);
    addIfEvaluates("OverrideExtension", CLuVariant::kString);

    // An open curve has no area to show.
    QString closed;
    // Must follow the rules: the one for 2d polylines adds "Area", and an open polyline loses it
    // again here. The evaluated text is compared with the translated "No". If "Closed" does not
    // evaluate, as on an entity without it, "Area" stays.
    if (testEntityProperty("Closed", closed) == 0 && closed.toLower() == tr("No").toLower())
        m_types.remove("Area");
}

void SelectedEntity::addIfEvaluates(const QString& name, CLuVariant::_Type type)
{
    QString unused;
    // The map is asked first, which saves the evaluation and keeps a published type. An empty
    // evaluated text still counts as success here, unlike in the fill from the descriptions.
    if (!m_types.contains(name) && testEntityProperty(name, unused) == 0)
        insertToMap(m_types, name, type);
}

void SelectedEntity::overrideTypes()
{
    // A row for a property that the entity does not have does nothing, so the table can cover all
    // kinds at once.
    for (const LuFieldTables::TypeOverride& row : LuFieldTables::TypeOverrides())
        setNewTypeForPropertyInMap(row.native, row.type);
}

void SelectedEntity::enterDisplayNames()
{
    // Replaces a display name already entered, so the table has the last word. Rows for properties
    // absent from m_types are entered too, which is why the way back to a native name has to check
    // m_types.
    for (const LuFieldTables::DisplayName& row : LuFieldTables::DisplayNames())
        insertToMap(m_displayNames, row.native, tr(row.text), true);
}

QStringList SelectedEntity::getPropertyList() const
{
    QStringList names;
    // A property without a display name is listed under its native name.
    for (auto entry = m_types.cbegin(); entry != m_types.cend(); ++entry)
        names.append(m_displayNames.value(entry.key(), entry.key()));
    // The map is ordered by native name, but the list shows display names, so it is sorted again.
    // QString compares by character code, which puts "Zoom" before "area".
    std::sort(names.begin(), names.end());
    return names;
}

void SelectedEntity::getPropertyNativeNameToUserName(QString& name) const
{
    const auto found = m_displayNames.constFind(name);
    if (found != m_displayNames.cend())
        name = *found;
}

void SelectedEntity::getPropertyUserNameToNativeName(QString& name) const
{
    // An entity's own "Position" or "Name" is no other property's display name.
    if (m_types.contains(name))
        return;
    // Several native names can share one display name. If A and B both show as "Width" and only B
    // is in m_types, the result is B. If neither is, the first in map order is used; with no match
    // at all the name stays as it came.
    QString first;
    for (auto entry = m_displayNames.cbegin(); entry != m_displayNames.cend(); ++entry) {
        if (entry.value() != name)
            continue;
        if (m_types.contains(entry.key())) {
            name = entry.key();
            return;
        }
        if (first.isNull())
            first = entry.key();
    }
    if (!first.isNull())
        name = first;
}

CLuVariant::_Type SelectedEntity::getType(const QString& name) const
{
    // Works on a copy because the lookup writes its result into its argument. Display and native
    // names are both accepted, and an unknown one gives kNone.
    QString native = name;
    getPropertyUserNameToNativeName(native);
    return m_types.value(native, CLuVariant::kNone);
}

bool SelectedEntity::setNewType(const QString& name, CLuVariant::_Type type)
{
    // Takes native names only and adds nothing: a missing name returns false and leaves the map
    // unchanged.
    const auto found = m_types.find(name);
    if (found == m_types.end())
        return false;
    *found = type;
    return true;
}

void SelectedEntity::setNewTypeForPropertyInMap(const QString& name, CLuVariant::_Type type)
{
    setNewType(name, type);
}

void SelectedEntity::insertToMap(QMap<QString, CLuVariant::_Type>& map, const QString& name,
                                 const CLuVariant::_Type& type)
{
    // The first entry wins. The rules rely on this: their additions fill gaps and do not overwrite
    // published types.
    if (!map.contains(name))
        map.insert(name, type);
}

void SelectedEntity::insertToMap(QMap<QString, QString>& map, const QString& key, const QString& value, bool replace)
{
    if (replace || !map.contains(key))
        map.insert(key, value);
}

void SelectedEntity::insertToMap(QMap<QString, CLuVariant::_Type>& map, const QString& name,
                                 const CLuVariant::_Type& type, const QString& otherName)
{
    // Either name in the map blocks the entry, for properties known under two names.
    if (!map.contains(name) && !map.contains(otherName))
        map.insert(name, type);
}

CLuVariant::_Type SelectedEntity::getTypeOfProperty(const QString& name) const
{
    // Reads the entity's descriptions afresh instead of m_types, so kind rules and type overrides
    // have no effect here and the result can differ from getType(). The name must be native, in
    // any case.
    const std::unique_ptr<CLuPropertiesContainer> container = descriptionsOf(m_entity);
    if (!container)
        return CLuVariant::kNone;
    const QString wanted = name.toUpper();
    for (unsigned int index = 0; index < container->GetCount(); ++index) {
        const CLuPropertyDescription* description = container->GetPropertyDescriptionByIndex(index);
        if (description && description->GetName().toUpper() == wanted)
            return description->GetType().GetType();
    }
    return CLuVariant::kNone;
}

int SelectedEntity::testEntityProperty(const QString& name, QString& text) const
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    // Without an entity or an active document there is nothing to evaluate against. Callers test
    // for 0 alone, so this counts as a failed test like any evaluation error.
    if (!m_entity || !database)
        return kNoEntity;
    QString native = name;
    getPropertyUserNameToNativeName(native);

    const OdDbFieldPtr field = OdDbField::createObject();
    field->setEvaluationOption(OdDbField::kAutomatic);
    // The entity's id must be in the field before it is evaluated, since the code below names its
    // object by index and not by id. For "Closed" that code is \AcObjProp.16.2 Object(%<\_ObjIdx
    // 0>%).Closed.
    if (const OdResult result = field->setData("ObjectPropertyId", m_entity->objectId()); result != eOk)
        return result;
    if (const OdResult result = field->setFieldCode("\\AcObjProp.16.2 Object(%<\\_ObjIdx 0>%)." + native);
        result != eOk)
        return result;
    if (const OdResult result = field->evaluate(OdDbField::kOnDemand, database); result != eOk)
        return result;
    // Reached only after a successful evaluation; on each earlier return the caller's text is left
    // as it was.
    text = field->getFieldCode(OdDbField::kEvaluatedText);
    return 0;
}
