/*
 * Applies the database's own symbol-name rule both on request and while the user types.
 */
#include "kernel/units/LuStyleNames.h"

#include "sdk/database/tables/OdDbSymUtil.h"

#include <QValidator>

namespace {

class TableNameValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        // An Invalid state makes a line edit refuse the change, so blank text must be Intermediate
        // or the field could not be emptied.
        if (input.trimmed().isEmpty())
            return Intermediate;
        return CLuUtils::IsValidStyleName(input) ? Acceptable : Invalid;
    }
};

} // namespace

bool CLuUtils::IsValidStyleName(const CLuString& name)
{
    return OdDbSymUtil::isValidSymbolName(name);
}

QValidator* CLuUtils::GetTableNameValidator(QObject* parent)
{
    return new TableNameValidator(parent);
}
