#pragma once

/// Reports an expectation of the code that did not hold. The program goes on: the report never aborts it.
///
/// The hook receives each report; the default one writes it to the log. A test may put its own in place to count
/// reports, and gets the previous hook back to restore it.
using OdAssertFunc = void (*)(const char* expression, const char* file, int line);

OdAssertFunc odSetAssertFunc(OdAssertFunc hook);
void OdAssert(const char* expression, const char* file, int line);
