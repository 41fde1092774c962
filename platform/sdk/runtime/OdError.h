#pragma once

#include "sdk/runtime/OdResult.h"
#include "sdk/runtime/OdString.h"

#include <exception>

/// What a result code means, in words for the user.
OdString odResultDescription(OdResult result);

/// The exception of every SDK operation that has no result code to return.
class OdError : public std::exception {
public:
    /// Without a description of its own, the error has that of its code.
    explicit OdError(OdResult code, const OdString& description = {});

    OdResult code() const { return m_code; }
    OdString description() const { return QString::fromUtf8(m_description); }
    const char* what() const noexcept override { return m_description.constData(); }

private:
    OdResult m_code;
    QByteArray m_description;
};

struct OdError_InvalidIndex : OdError {
    OdError_InvalidIndex() : OdError(eInvalidIndex) {}
};

struct OdError_NotThatKindOfClass : OdError {
    OdError_NotThatKindOfClass() : OdError(eNotThatKindOfClass) {}
};

struct OdError_DuplicateRecordName : OdError {
    explicit OdError_DuplicateRecordName(const OdString& name);
};

/// Turns a failed result into its exception.
inline void odCheck(OdResult result)
{
    if (result != eOk)
        throw OdError(result);
}
