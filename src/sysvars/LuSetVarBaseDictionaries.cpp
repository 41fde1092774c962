// What the library puts into the SDK's variable dictionaries.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sysvars/LuSetVarBase.h"
#include "sysvars/LuVariableEntry.h"
#include "sysvars/validators/LuSetVarValidator.h"
#include "sysvars/validators/LuValidatorTable.h"
#include "sysvars/validators/LuVariableValidatorImpl.h"

bool CLuSetVarBase::s_bDictionaryUpdated = false;

namespace {

/// A function, and the names of the variables that it serves, parted by blanks.
template <class Function>
struct Callback {
    Function* function;
    const char* names;
};

constexpr Callback<void(OdDbCommandContext*, const OdString&, OdResBuf*)> kPrompts[] = {
    {CLuSetVarBase::PromptStringNoNone, "TEXTSTYLE CLAYER CELTYPE CMLSTYLE CMATERIAL CTABLESTYLE CMLEADERSTYLE CECOLOR "
                                        "INTERFERECOLOR DIMDSEP CTAB DIMTXSTY WSCURRENT CANNOSCALE"},
    {CLuSetVarBase::PromptStringANGBASE, "ANGBASE"},
    {CLuSetVarBase::PromptStringSNAPANG, "SNAPANG"},
    {CLuSetVarBase::PromptStringUCS, "UCSBASE"},
    {CLuSetVarBase::PromptStringDimBlock, "DIMBLK DIMBLK1 DIMBLK2"},
    {CLuSetVarBase::PromptDimscale, "DIMSCALE"},
    {CLuSetVarBase::PromptLimits, "LIMMIN LIMMAX"},
    {CLuSetVarBase::PromptUOSNAP, "UOSNAP"},
    {CLuSetVarBase::PromptCETRANSPARENCY, "CETRANSPARENCY"},
    {CLuSetVarBase::PromptHPTRANSPARENCY, "HPTRANSPARENCY"},
    {CLuSetVarBase::PromptMTEXTED, "MTEXTED"},
};

constexpr Callback<OdString(OdDbDatabase*, const OdResBuf*)> kFormats[] = {
    {CLuSetVarBase::FormatAngle, "LASTANGLE"},
    {CLuSetVarBase::FormatArea, "AREA"},
};

constexpr char kDimensionColors[] = "DIMCLRD DIMCLRE DIMCLRT DIMTFILLCLR";

constexpr Callback<void(OdDbDatabase*, OdResBuf*, int)> kMappings[] = {
    {CLuSetVarBase::MapDimLinetypeTypeToString, "DIMLTYPE DIMLTEX1 DIMLTEX2"},
    {CLuSetVarBase::MapDimCmColorTypeToInt, kDimensionColors},
};

template <class Table, class Action>
void forEachVariable(const Table& table, Action action)
{
    for (const auto& [function, names] : table) {
        for (const QString& name : QString::fromLatin1(names).split(u' '))
            action(name, function);
    }
}

void installPresentations(OdRxDictionary& dictionary)
{
    const auto entryOf = [&](const QString& name) -> OdSetVarInfoPtr {
        if (!dictionary.getAt(name))
            dictionary.putAt(name, odNew<OdSetVarInfo>());
        return dictionary.getAt(name);
    };
    forEachVariable(kPrompts, [&](const QString& name, auto* prompt) { entryOf(name)->promptFn = prompt; });
    forEachVariable(kFormats, [&](const QString& name, auto* format) { entryOf(name)->formatFn = format; });
}

void removePresentations(OdRxDictionary& dictionary)
{
    const auto remove = [&](const QString& name, auto*) { dictionary.remove(name); };
    forEachVariable(kPrompts, remove);
    forEachVariable(kFormats, remove);
}

/// These judge the values in the form in which the callbacks ask for them.
void installValidators(CLuSetVarValidator& registry)
{
    const auto colorIndex = [](CLuVariableValidatorImpl& validator) {
        validator.ValidateRange(OdCmColor::kIndexByBlock, OdCmColor::kIndexByLayer);
    };
    registry.SetValidators({colorIndex, OdResBuf::kRtInt16, kDimensionColors});
    registry.SetValidators({&CLuVariableValidatorImpl::ValidateDimScale, OdResBuf::kRtDouble, "DIMSCALE"});
}

template <class T>
void replaceValue(OdResBuf& item, int type, const T& value)
{
    item.copyFrom(OdResBuf::newRb(type, value));
}

} // namespace

void CLuSetVarBase::UpdateDictionary(bool install)
{
    if (install && s_bDictionaryUpdated)
        return;
    s_bDictionaryUpdated = install;

    if (const OdRxDictionaryPtr dictionary = LuVariableEntry::presentationDictionary())
        (install ? installPresentations : removePresentations)(*dictionary);
    // These entries are the variables themselves, so they stay.
    forEachVariable(kMappings, [&](const QString& name, auto* mapping) {
        if (const OdSysVarInfoPtr access = LuVariableEntry::find(name).access)
            access->mapTypeFn = install ? mapping : nullptr;
    });
    if (CLuSetVarValidator* registry = CLuSetVarValidator::GetValidator(); registry && install)
        installValidators(*registry);
}

void CLuSetVarBase::MapDimLinetypeTypeToString(OdDbDatabase* database, OdResBuf* value, int direction)
{
    if (direction == OdSysVarInfo::kToShown) {
        replaceValue(*value, OdResBuf::kRtString, OdDbSymUtil::getSymbolName(value->getObjectId(database)));
    } else if (direction == OdSysVarInfo::kToStored) {
        const OdString name = value->getString();
        const OdDbObjectId id = name.isEmpty() ? OdDbObjectId() : database->findRecord(OdDb::Table::Linetype, name);
        if (!id && !name.isEmpty())
            throw OdError(eInvalidInput);
        replaceValue(*value, OdResBuf::kDxfSoftPointerId, id);
    }
}

void CLuSetVarBase::MapDimCmColorTypeToInt(OdDbDatabase*, OdResBuf* value, int direction)
{
    if (direction == OdSysVarInfo::kToShown)
        replaceValue(*value, OdResBuf::kRtInt16, value->getColor().colorIndex());
    else if (direction == OdSysVarInfo::kToStored)
        replaceValue(*value, OdResBuf::kRtColor, OdCmColor::fromIndex(static_cast<std::uint16_t>(value->getInt16())));
}
