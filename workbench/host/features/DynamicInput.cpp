// Dynamic input at the cursor, suggestions for typed names, and the heads-up tool bar beside a selection.

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/completion/LuAutocompleteHandler.h"
#include "dyninput/headsup/LuHeadsUpDisplayTracker.h"
#include "dyninput/reactors/LuDynamicInputDocumentManagerReactor.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

Feature::Held startSuggestions()
{
    CLuAutocompleteHandler::create();
    return Feature::Held(CLuAutocompleteHandler::getInstance(), [](void*) { CLuAutocompleteHandler::destroy(); });
}

// After the commands are registered, so that the list holds them all.
const Feature suggestions({.order = Feature::kNavigation, .start = startSuggestions});

// Before the document is announced, so that the tracker hears of its creation and activation.
const Feature headsUp({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                           return std::make_shared<InstalledTracker<CLuHeadsUpDisplayTracker>>(document, &document);
                       }});

Feature::Held startDynamicInput()
{
    CLuDynamicInputDocumentManagerReactor::Create();
    return Feature::Held(CLuDynamicInputDocumentManagerReactor::Get(),
                         [](void*) { CLuDynamicInputDocumentManagerReactor::Destroy(); });
}

/// The dynamic input of one document, registered before the document is announced: the reactor that follows its
/// requests is only given to a document that has a tracker by then.
class DocumentDynamicInput {
public:
    explicit DocumentDynamicInput(CLuDocument& document) : m_document(document), m_installed(document)
    {
        m_installed.get().Init(&document);
    }
    DocumentDynamicInput(const DocumentDynamicInput&) = delete;
    DocumentDynamicInput& operator=(const DocumentDynamicInput&) = delete;
    ~DocumentDynamicInput() { CLuDynamicInputTracker::eraseTracker(&m_document); }

private:
    CLuDocument& m_document;
    InstalledTracker<CLuDynamicInputTracker> m_installed;
};

const Feature dynamicInput({.order = Feature::kOverlays,
                            .start = startDynamicInput,
                            .attach = [](CLuDocument& document) -> Feature::Held {
                                return std::make_shared<DocumentDynamicInput>(document);
                            }});

} // namespace
} // namespace workbench
