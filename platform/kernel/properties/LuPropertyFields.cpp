/*
 * Connects object-property fields to the property protocol. A static initialiser hands
 * readProperty to the field evaluators; an evaluation then asks the object's extension for its
 * properties, picks one by name and turns its value into text. Find goes from strict to loose, so
 * an exact name wins over a folded one and a folded one over an alias. A missing extension, name
 * or value ends the evaluation with a translated failure message.
 */
#include "kernel/properties/LuPropertyFields.h"

#include "kernel/properties/LuPropertiesContainer.h"
#include "kernel/properties/LuPropertyBase.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "kernel/properties/LuPropertyType.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/fields/OdFieldFormat.h"
#include "sdk/database/fields/OdFieldObjectProperties.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>

#include <memory>

using Outcome = OdFieldEvaluators::Outcome;

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LuPropertyFields", text);
}

// Drops blanks and underscores and lowers the case: "Start angle", "START_ANGLE" and "StartAngle"
// all become "startangle". Both sides of a comparison have to go through it.
QString folded(const QString& name)
{
    QString letters;
    for (const QChar character : name) {
        if (!character.isSpace() && character != '_')
            letters += character.toLower();
    }
    return letters;
}

// Names that drawings of other programs give to properties that the protocol publishes under another name.
const std::pair<const char*, const char*> kOtherNames[] = {
    {"TrueColor", "LineColor"},     {"Color", "LineColor"},          {"Linetype", "LineStyle"},
    {"LinetypeScale", "LineScale"}, {"PlotStyleName", "PrintStyle"}, {"EntityTransparency", "Transparency"},
    {"TextString", "Contents"},     {"Textstring", "Contents"},      {"EffectiveName", "Name"},
    {"BlockName", "Name"},          {"TextHeight", "Height"},        {"ArcLength", "Arc length"},
};

// The kind of the value is not enough, since a publisher may hand out a plain real and mark it as
// an angle by its type identifier; either sign counts.
bool isAngle(const CLuPropertyDescription& description, const CLuVariant& value)
{
    const CLuString& guid = description.GetType().GetCustomTypeGuid();
    return value.GetType() == CLuVariant::kAngle || guid == CLuPropertyType::kAngleGUID ||
           guid == CLuPropertyType::kAngleTotalGUID || guid == CLuPropertyType::kOrientGUID;
}

OdString formatted(const CLuPropertyDescription& description, const CLuVariant& value, const OdFieldFormat& format)
{
    // This comes before the switch because an angle marked only by its identifier may have the
    // kind kDouble, and would be written as an ordinary number there.
    if (isAngle(description, value))
        return format.ofAngle(value.GetDouble());
    switch (value.GetType()) {
    case CLuVariant::kDouble:
    case CLuVariant::kScale:
        return format.ofNumber(value.GetDouble());
    case CLuVariant::kInt:
        return format.ofInteger(value.GetInt());
    case CLuVariant::kPoint:
        return format.ofPoint(value.GetPoint());
    case CLuVariant::kLineWeight:
        return format.ofLineweight(value.GetInt(), value.GetString());
    // The remaining kinds go by their plain text; for a collection that is the text of its active
    // element.
    default:
        return format.ofText(value.GetString());
    }
}

Outcome readProperty(const OdDbObject& object, const OdString& name, const OdFieldFormat& format)
{
    const CLuPropertyBasePtr extension = CLuPropertyBase::GetPropertyPE(&object);
    if (!extension)
        return Outcome::failed(tr("Objects of this kind publish no properties."));
    CLuPropertiesContainer* made = nullptr;
    // The extension hands its container back through `made`; the unique_ptr below takes it over at
    // once, so every later return frees it.
    extension->GetPropertyNames(&object, made, object.isA(), nullptr, false);
    const std::unique_ptr<CLuPropertiesContainer> container(made);
    if (!container)
        return Outcome::failed(tr("Objects of this kind publish no properties."));
    // Dynamic properties join the same container before the search, so a field names them in the
    // same way as the others.
    if (const CLuPropertyExtensionManager* manager = GetPropertyExtensionManager())
        manager->AddDynamicProperties(&object, container.get(), nullptr, false);

    const CLuPropertyDescription* description = LuPropertyFields::Find(*container, name);
    if (!description)
        return Outcome::failed(tr("The object has no property \"%1\".").arg(name));
    const CLuVariant value = description->GetValue(&object, {});
    if (value.IsEmpty())
        return Outcome::failed(tr("The property \"%1\" of the object has no value.").arg(name));
    return Outcome::value(formatted(*description, value, format));
}

// The reader is there in every program that loads the kernel.
[[maybe_unused]] const bool installed = (LuPropertyFields::Install(), true);

} // namespace

const CLuPropertyDescription* LuPropertyFields::Find(const CLuPropertiesContainer& container, const CLuString& name)
{
    const unsigned int count = container.GetCount();
    const auto named = [&](const QString& wanted) -> const CLuPropertyDescription* {
        // When two names fold to the same letters, the first in the container's order wins.
        for (unsigned int index = 0; index < count; ++index) {
            const CLuPropertyDescription* description = container.GetPropertyDescriptionByIndex(index);
            if (description && folded(description->GetName()) == wanted)
                return description;
        }
        return nullptr;
    };
    if (const CLuPropertyDescription* exact = container.GetPropertyDescriptionByName(name, {}))
        return exact;
    if (const CLuPropertyDescription* loose = named(folded(name)))
        return loose;
    // The protocol's names are shown in their translation, which publishers give their descriptions.
    for (const auto& [other, ours] : kOtherNames) {
        // Only the letter case is ignored here, the name is not folded: "TRUECOLOR" matches the
        // alias, "True color" does not.
        if (name.compare(QLatin1String(other), Qt::CaseInsensitive) != 0)
            continue;
        // The untranslated name is tried before its translation: "TrueColor" looks for "linecolor"
        // first, then for the folded translation of "LineColor".
        if (const CLuPropertyDescription* published = named(folded(ours)))
            return published;
        // A matching alias ends the search, found or not; the rows after it are not tried.
        return named(folded(QCoreApplication::translate("property_types", ours)));
    }
    return nullptr;
}

void LuPropertyFields::Install()
{
    OdFieldObjectProperties::setReader(readProperty);
}
