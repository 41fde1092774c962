/*
 * Gives result codes their text and builds the exceptions that carry it. The description is stored
 * as UTF-8 bytes when the error is made, so what() only hands out a pointer, valid as long as the
 * exception lives.
 */
#include "sdk/runtime/OdError.h"

#include <utility>

namespace {

// The table is searched from the top and need not be complete or sorted.
constexpr std::pair<OdResult, const char*> kDescriptions[] = {
    {eOk, "No error"},
    {eUnsupportedFileFormat, "The file format is not supported"},
    {eNotApplicable, "The operation does not apply to this object"},
    {eInvalidInput, "Invalid input"},
    {eInvalidExtents, "The object has no extents"},
    {eOnLockedLayer, "The object is on a locked layer"},
    {eSelfReference, "A block cannot contain itself"},
    {eCannotOpenFile, "The file cannot be opened"},
    {eNotThatKindOfClass, "The object is of another class"},
    {eInvalidIndex, "Invalid index"},
    {eDuplicateKey, "The name is already taken"},
    {eKeyNotFound, "The name was not found"},
    {eClassNotRegistered, "The class is not registered"},
    {eWrongValueType, "The value is of another type"},
    {eDegenerateGeometry, "Degenerate geometry"},
    {eCannotScaleNonUniformly, "The object cannot be scaled non-uniformly"},
    {eNullObjectId, "There is no such object"},
    {eWasErased, "The object was erased"},
    {eNotOpenForWrite, "The object is not open for write"},
    {eNoDatabase, "The object is in no drawing"},
    {eAlreadyInDatabase, "The object is already in a drawing"},
    {eWrongDatabase, "The object belongs to another drawing"},
    {eDuplicateRecordName, "The name is already in use"},
    {eUnknownVariable, "Unknown system variable"},
    {eReadOnlyVariable, "The system variable is read-only"},
    {eDamagedFile, "The file is damaged"},
    {eCannotWriteFile, "The file cannot be written"},
};

} // namespace

OdString odResultDescription(OdResult result)
{
    for (const auto& [code, description] : kDescriptions) {
        if (code == result)
            return description;
    }
    // A code without an entry still gets a text: 9999 would read "Error 9999".
    return QStringLiteral("Error %1").arg(result);
}

// An empty description counts as none, so an error never carries a blank text unless the table
// holds one.
OdError::OdError(OdResult code, const OdString& description)
    : m_code(code), m_description((description.isEmpty() ? odResultDescription(code) : description).toUtf8())
{}

// The text built here is never empty, so it replaces the general one of the table and tells the
// user which name clashed.
OdError_DuplicateRecordName::OdError_DuplicateRecordName(const OdString& name)
    : OdError(eDuplicateRecordName, QStringLiteral("The name \"%1\" is already in use").arg(name))
{}
