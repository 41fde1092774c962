#pragma once

#include "sdk/runtime/OdString.h"

/// A real as printf writes it with the format 'f', 'e', 'E', 'g' or 'G', whatever the locale; never a negative zero.
OdString odDToStr(double value, char format = 'g', int precision = 6);
