#pragma once

#include "kernel/core/LuString.h"
#include "sdk/runtime/OdSmartPtr.h"

class CLuCommandContext;
class CLuUserIO;
class OdDbDimension;
class OdDbMText;

/// Carries a dimension's text into the note editor, which edits MText. The MText gets the dimension's own text, with
/// "<>" where the measurement goes, and xdata of the application "PE_DIMMEASUREMENT" with the texts that the
/// measurement shows, which the editor puts in place of "<>":
///
///     1000 "hasAlternateDimension"  1071 1 when the dimension's style shows alternate units
///     1000 "DualDiffLineStr"        1071 1 when the measurement text has a line break (\X) for alternate units
///     1000 "MeasurementStr"         1000 the measurement text, up to that line break
///     1000 "AltMeasurementStr"      1000 the alternate measurement text
class CLuDimUtils {
public:
    static constexpr const char* kMeasurementApp = "PE_DIMMEASUREMENT";

    /// The measurement in the dimension's units, or in its alternate units; an angle in its angular units.
    static CLuString formatDimString(OdSmartPtr<OdDbDimension> dimension, CLuUserIO* io, bool alternate);
    /// Fills the MText, which is open for write. Without user input in the context it does nothing.
    static void SetMtextContents(OdSmartPtr<OdDbDimension> dimension, CLuCommandContext* context,
                                 OdSmartPtr<OdDbMText> text);
    /// Takes the measurement xdata off an MText that is open for write.
    static void RemoveXData(OdSmartPtr<OdDbMText> text);
};
