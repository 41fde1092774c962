#pragma once

#include "sdk/runtime/OdString.h"

/// Tells the editor's reactors, on the main thread, that a control changes the drawing outside a command: that it
/// starts when this is made and that it has ended when this goes, whatever happened in between.
///
///     const CLuModelessOperation announced("COLOR_VALUE");
class CLuModelessOperation {
public:
    explicit CLuModelessOperation(const OdString& key);
    ~CLuModelessOperation();
    CLuModelessOperation(const CLuModelessOperation&) = delete;
    CLuModelessOperation& operator=(const CLuModelessOperation&) = delete;

private:
    OdString m_key;
};
