#include "trackers/requests/LuMultipleBasePointHelper.h"

#include "core/host/LuRenderBaseGate.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputContextReactor.h"
#include "kernel/trackers/LuInputContext.h"

#include <algorithm>

/// Follows the point requests of one document, registered from construction to destruction.
class CLuMultipleBasePointHelperImpl : public OdStaticRxObject<CLuInputContextReactor> {
public:
    CLuMultipleBasePointHelperImpl(CLuDocument* document, OdGePoint3dArray points, bool deferred)
        : m_pDocument(document), m_candidates(std::move(points)), m_bDeferred(deferred)
    {
        m_pDocument->GetInputContext()->AddReactor(this);
    }
    CLuMultipleBasePointHelperImpl(const CLuMultipleBasePointHelperImpl&) = delete;
    CLuMultipleBasePointHelperImpl& operator=(const CLuMultipleBasePointHelperImpl&) = delete;
    ~CLuMultipleBasePointHelperImpl() override { m_pDocument->GetInputContext()->RemoveReactor(this); }

    void BeginGetPoint(CLuUserIO*) override
    {
        CLuRenderBaseGate* gate = GetLuRenderBaseGate();
        if (!gate)
            return;
        CLuInputContext* context = m_pDocument->GetInputContext();
        if (m_bDeferred) {
            gate->SetDeferredBasePoint(context, true);
            return;
        }
        OdGePoint3dArray offered;
        if (const OdGePoint3d* base = context->GetInputPointManager()->GetBasePoint())
            offered.append(*base);
        offered.append(m_candidates);
        gate->SetMultipleBasePoints(context, offered);
    }

    const OdGePoint3dArray& GetCandidates() const { return m_candidates; }

private:
    CLuDocument* m_pDocument;
    OdGePoint3dArray m_candidates;
    bool m_bDeferred;
};

OdGePoint3dArray luCandidateBasePoints(OdGePoint3dArray points)
{
    std::sort(points.begin(), points.end(),
              [](const OdGePoint3d& a, const OdGePoint3d& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    OdGePoint3dArray kept;
    for (const OdGePoint3d& point : points) {
        if (kept.empty() || !point.isEqualTo(kept.last()))
            kept.append(point);
    }
    return kept;
}

CLuMultipleBasePointHelper::CLuMultipleBasePointHelper(CLuDocument* document, const OdGePoint3dArray& points)
    : m_pImpl(std::make_unique<CLuMultipleBasePointHelperImpl>(document, luCandidateBasePoints(points), false))
{}

CLuMultipleBasePointHelper::CLuMultipleBasePointHelper(CLuDocument* document, bool deferred)
    : m_pImpl(std::make_unique<CLuMultipleBasePointHelperImpl>(document, OdGePoint3dArray(), deferred))
{}

CLuMultipleBasePointHelper::~CLuMultipleBasePointHelper() = default;

const OdGePoint3dArray& CLuMultipleBasePointHelper::GetCandidates() const
{
    return m_pImpl->GetCandidates();
}
