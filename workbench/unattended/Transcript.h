#pragma once

#include "kernel/documents/LuDocumentManagerReactor.h"
#include "sdk/runtime/OdReactorList.h"

namespace workbench {

/// Copies the command lines of all documents, those opened later too, to standard output as they are written.
/// A run without a window shows its work so; a program that drives the window watches it so.
class Transcript : private CLuDocumentManagerReactor {
public:
    Transcript();

private:
    void DocumentCreateStarted(CLuDocument* document) override;

    OdReactorRegistration<CLuDocumentManagerReactor> m_registration;
};

} // namespace workbench
