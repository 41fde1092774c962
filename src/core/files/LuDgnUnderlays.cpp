/*
 * Finds attached DGN files through the drawing's dictionary of DGN definitions, whose entry names
 * join file name and model name. One search goes by the entry name, the other by the source path
 * stored in the definition. A null database or a missing dictionary counts as nothing attached.
 */
#include "core/files/LuDgnUnderlays.h"

#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbUnderlayDefinition.h"

#include <QDir>

namespace {

/// Between the file's name and the model's, in the name of a definition.
constexpr const char* kSeparator = " - ";

OdDbDictionaryPtr openDefinitions(const CLuDatabase* database)
{
    const OdString key = OdDbUnderlayDefinition::dictionaryKey(OdDbDgnDefinition::desc());
    return database ? database->getDictionaryId(key, false).openAs<OdDbDictionary>() : nullptr;
}

} // namespace

bool isDGNFileNameAttached(OdSmartPtr<CLuDatabase> database, CLuString fileName)
{
    const OdDbDictionaryPtr definitions = openDefinitions(database);
    const auto isOfTheFile = [&](const OdDbDictionary::Entry& entry) {
        // The separator belongs to the prefix, so "plan" does not match "plan.dgn - Model", but
        // "plan.dgn" does.
        return entry.name.startsWith(fileName + kSeparator);
    };
    return definitions && std::ranges::any_of(definitions->entries(), isOfTheFile);
}

bool isDGNFileAttached(OdSmartPtr<CLuDatabase> database, CLuString path, CLuString& fileName)
{
    const OdDbDictionaryPtr definitions = openDefinitions(database);
    if (!definitions)
        return false;
    path = QDir::toNativeSeparators(path);
    for (const OdDbDictionary::Entry& entry : definitions->entries()) {
        const auto definition = definitions->getAt(entry.name).openAs<OdDbUnderlayDefinition>();
        // Both paths get native separators first, so that "C:/a.dgn" equals "C:\A.DGN".
        if (definition && path.iCompare(QDir::toNativeSeparators(definition->getSourceFileName())) == 0) {
            fileName = entry.name.section(kSeparator, 0, 0);
            return true;
        }
    }
    return false;
}
