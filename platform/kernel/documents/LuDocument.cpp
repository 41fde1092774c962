/*
 * Assembles the parts that serve one open drawing and forwards a few questions to them. The parts
 * are built in the order in which the header declares them and destroyed in reverse, so the
 * command state goes first and the views outlive the parts for input and selection.
 */
#include "kernel/documents/LuDocument.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuRibbonContextualState.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuDocumentSelectionSets.h"
#include "kernel/selection/LuSelectionSets.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuViewManager.h"

#include <QCoreApplication>
#include <QFileInfo>

// A part that is given `this` is constructed while those after it are still null, so its
// constructor must not ask for them. The lambda reads m_inputContext only when called; that member
// is declared before the selection sets and therefore outlives them.
CLuDocument::CLuDocument(CLuDatabasePtr database, int number)
    : m_number(number), m_database(std::move(database)), m_views(std::make_unique<CLuViewManager>(m_database)),
      m_commandLine(std::make_unique<CLuCommandLine>()), m_actionRecorder(std::make_unique<CLuActionRecorder>()),
      m_inputQueue(std::make_unique<CLuInputQueue>()), m_inputContext(std::make_unique<CLuInputContext>(this)),
      m_selectionSets(std::make_unique<CLuSelectionSets>(this, m_database,
                                                         [this] { m_inputContext->NotifyMainSelectionSetChanged(); })),
      m_userIO(std::make_unique<CLuUserIO>(this)), m_commandState(std::make_unique<CLuCommandState>(this))
{}

CLuDocument::~CLuDocument()
{
    // Runs before the members are destroyed, while the document is still whole.
    CLuRibbonContextualState::Set(this, nullptr);
}

CLuString CLuDocument::GetTitle() const
{
    const CLuString& path = m_database->GetFilePath();
    return path.isEmpty() ? QCoreApplication::translate("CLuDocument", "Drawing%1").arg(m_number)
                          : QFileInfo(path).fileName();
}

CLuView* CLuDocument::GetActiveView() const
{
    return m_views->GetActiveView();
}

CLuSelectionSet* CLuDocument::GetSelectionSet() const
{
    return m_selectionSets->GetMain();
}

CLuDocument* ACTIVE_DOCUMENT()
{
    return GetLuSystemServices()->GetDocuments()->GetActiveDocument();
}

CLuSelectionSets& LuDocumentSelectionSets(CLuDocument* document)
{
    // The document must not be null, as it is dereferenced unchecked.
    return *document->GetSelectionSets();
}
