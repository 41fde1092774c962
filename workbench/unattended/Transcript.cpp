/*
 * Subscribes to the document manager and, as each document's creation starts, connects its command
 * line to standard output.
 */
#include "workbench/unattended/Transcript.h"

#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"

#include <iostream>

namespace workbench {

Transcript::Transcript() : m_registration(GetLuSystemServices()->GetDocuments()->GetReactors().subscribe(this)) {}

void Transcript::DocumentCreateStarted(CLuDocument* document)
{
    // The lambda captures nothing, so the connection does not depend on this object's lifetime.
    QObject::connect(document->GetCommandLine(), &CLuCommandLine::written,
                     [](const QString& text) { std::cout << text.toStdString() << std::flush; });
}

} // namespace workbench
