// The members of OdDbDatabase that read and set its system variables by index and by name.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVariableForms.h"
#include "sdk/database/variables/OdVariableInfo.h"

namespace {

const OdVariableInfo& variableNamed(const OdString& name)
{
    // Throws instead of returning null, so callers can use the reference without a check.
    if (const OdVariableInfo* variable = odFindVariable(name))
        return *variable;
    throw OdError(eUnknownVariable, QStringLiteral("Unknown system variable %1").arg(name));
}

} // namespace

OdVariableValue OdDbDatabase::variableValue(int index) const
{
    return m_variables->value(index);
}

void OdDbDatabase::setVariableValue(int index, const OdVariableValue& value)
{
    m_variables->setValue(index, value);
}

OdResBufPtr OdDbDatabase::getSysVar(const OdString& name) const
{
    const OdVariableInfo& variable = variableNamed(name);
    return OdVariableForms::toItem(variable, variableValue(variable.index));
}

void OdDbDatabase::setSysVar(const OdString& name, const OdResBuf* value)
{
    const OdVariableInfo& variable = variableNamed(name);
    // The check is made only on this way by name; the typed `set` goes past it.
    if (variable.details.readOnly)
        throw OdError(eReadOnlyVariable, QStringLiteral("%1 is read-only").arg(variable.name));
    if (!value)
        throw OdError(eInvalidInput);

    // Converted before anything is set, so the branches below can rely on the variable's own type.
    const OdVariableValue wanted = OdVariableForms::fromItem(variable, *value, this);
    // TILEMODE is not written directly: true selects the layout of the model space block, false
    // that of the paper space block, and the switch of layout does the rest.
    if (variable.index == OdVar::kTILEMODE) {
        const OdDbBlockTableRecordPtr space =
            (std::get<bool>(wanted) ? getModelSpaceId() : getPaperSpaceId()).safeOpenObject();
        setCurrentLayout(space->getLayoutId());
    } else if (variable.index == OdVar::kCANNOSCALE) {
        // The name is looked up in the scale list first, so that the current scale is set as a
        // scale and not as mere text.
        setCannoscale(OdDbObjectContextCollection(*this).getContext(std::get<OdString>(wanted)));
    } else {
        setVariableValue(variable.index, wanted);
    }
}
