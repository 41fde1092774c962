#pragma once

/// Reports an expectation of the code that did not hold, in the log. The program goes on: the report never aborts it.
void OdAssert(const char* expression, const char* file, int line);
