#include "sysvars/LuVariableNames.h"

#include "sysvars/validators/LuValidatorTable.h"

#include <QHash>
#include <QStringList>

namespace {

QHash<QString, QString> mixedCaseKeys()
{
    QHash<QString, QString> keys;
    for (const LuValidatorRow& row : luValidatorTable()) {
        for (const QString& key : QString::fromLatin1(row.names).split(u' ')) {
            if (!key.isUpper())
                keys.insert(key.toUpper(), key);
        }
    }
    return keys;
}

} // namespace

CLuString LuVariableNames::lookupForm(const CLuString& name)
{
    static const QHash<QString, QString> keys = mixedCaseKeys();
    const QString capitals = name.toUpper();
    return keys.value(capitals, capitals);
}

CLuString LuVariableNames::displayForm(const CLuString& name)
{
    return name.toUpper();
}
