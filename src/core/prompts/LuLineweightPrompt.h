#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbEnums.h"

class CLuUserIO;

/// Asks once for a width in the unit of LWUNITS, or a keyword, and returns a LuResult. `chosen` is set when
/// a lineweight was stored, and never cleared: after "?" the result is kNormal without one.
int GetLineweight(CLuUserIO* io, bool allowByLayerByBlock, CLuString prompt, OdDb::LineWeight& lineweight,
                  bool& chosen);

/// The valid lineweight nearest to a width, the thinner of two. `exact` tells whether it is that width, to
/// a hundredth of a millimetre.
OdDb::LineWeight double2lineWeight(double width, bool millimetres, bool& exact);
/// "0.25 mm", the same in inches, or the name of a lineweight that is no width.
CLuString lw2string(OdDb::LineWeight lineweight, bool millimetres);
void writePossibleLWeights(bool millimetres, CLuUserIO* io, bool withByLayerByBlock);
/// In millimetres; empty for a value that is no valid lineweight.
CLuString ConvertLineweightToName(OdDb::LineWeight lineweight);
