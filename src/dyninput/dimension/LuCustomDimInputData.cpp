#include "dyninput/dimension/LuCustomDimInputData.h"

// Out of line, so that the record's virtual table has one home.
CLuCustomDimInputData::~CLuCustomDimInputData() = default;
