#pragma once

#include "sdk/runtime/OdArray.h"

using OdGeDoubleArray = OdArray<double>;
