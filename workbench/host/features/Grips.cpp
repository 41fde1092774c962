// The grips of the selection, and what draws those that are not warm.

#include "trackers/grips/LuDynamicGripPointTracker.h"
#include "trackers/grips/LuGripPointSetEx.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

/// The document's grip set, bound to it for as long as both live.
class Grips {
public:
    explicit Grips(CLuDocument& document) : m_document(&document)
    {
        m_grips.SetDocument(&document);
        document.GetInputContext()->AddTracker(&m_grips);
        document.GetInputContext()->AddTracker(&m_dynamic);
    }
    Grips(const Grips&) = delete;
    Grips& operator=(const Grips&) = delete;
    ~Grips()
    {
        m_document->GetInputContext()->RemoveTracker(&m_dynamic);
        m_document->GetInputContext()->RemoveTracker(&m_grips);
        m_grips.SetDocument(nullptr);
    }

private:
    CLuDocument* m_document;
    CLuGripPointSetEx m_grips;
    CLuDynamicGripPointTracker m_dynamic;
};

const Feature grips({.order = Feature::kGrips, .attach = [](CLuDocument& document) -> Feature::Held {
                         return std::make_shared<Grips>(document);
                     }});

} // namespace
} // namespace workbench
