#pragma once

#include "kernel/documents/LuDocumentManagerReactor.h"
#include "workbench/host/Feature.h"

#include <map>

namespace workbench {

/// The application without its window. While it lives, every CommandGroup is registered and every Feature is set up.
/// It closes the documents that are still open when it ends.
class Host : private CLuDocumentManagerReactor {
public:
    Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host() override;

private:
    void DocumentCreateStarted(CLuDocument* document) override;
    void DocumentToBeDestroyed(CLuDocument* document) override;

    std::vector<Feature::Held> m_started;
    std::map<const CLuDocument*, std::vector<Feature::Held>> m_attached;
};

} // namespace workbench
