#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeScale2d.h"
#include "sdk/geometry/OdGeScale3d.h"

class OdCmColor;
class OdCmEntityColor;
class OdDbDate;

// Short texts of drawing values, for listings and logs. Enumerations are in LuEnumTexts.h.

/// Up to four decimals and at least one; from a million on, with an exponent.
CLuString toString(double value);
CLuString toDegreeString(double radians);
CLuString toString(int value);
CLuString toHexString(int value);
CLuString toString(bool value);
/// The format is printf's, with one conversion that fits the value. Never pass text from a drawing as the format.
CLuString toString(const CLuString& format, double value);
CLuString toString(const CLuString& format, int value);
/// No text is shown as two quotation marks.
CLuString toString(const wchar_t* text);
CLuString toString(const OdString& text);
/// It would be taken for a bool.
CLuString toString(const char*) = delete;

CLuString toString(OdDb::LineWeight lineweight);
CLuString toString(OdDb::DwgVersion version);
CLuString toString(const OdDbDate& date);
CLuString toString(const OdDbHandle& handle);

CLuString toString(const OdGePoint3d& point);
CLuString toString(const OdGeVector3d& vector);
CLuString toString(const OdGeScale3d& scale);
CLuString toString(const OdGePoint2d& point);
CLuString toString(const OdGeVector2d& vector);
/// "Null" for no vector and for one of no length.
CLuString toString(const OdGeVector3d* vector);
CLuString toString(const OdGeScale2d& scale);

/// Of 0x00BBGGRR.
CLuString toRGBString(const unsigned int& color);
/// Translated, unlike the next.
CLuString toString(const OdCmColor& color);
CLuString toString(const OdCmEntityColor& color);

/// The name of a named object, else its class. Throws OdError when it cannot be opened.
CLuString toString(OdDbObjectId id);
CLuString toString(const OdRxClass* objectClass);

/// Cuts a path with an ellipsis, keeping its beginning and its file name as long as that fits.
CLuString shortenPath(CLuString path, int maxLength);
