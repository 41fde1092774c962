#include "trackers/requests/LuQuiescentUserIO.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/values/OdResBuf.h"

#include <QScopeGuard>

CLuQuiescentUserIO* CLuQuiescentUserIO::m_pActiveIO = nullptr;

CLuQuiescentUserIO::CLuQuiescentUserIO(CLuDocument* document) : m_pDocument(document), m_nResult(LuResult::kError)
{
    m_pActiveIO = this;
}

CLuQuiescentUserIO::~CLuQuiescentUserIO()
{
    m_pRequest = nullptr;
    m_pDocument = nullptr;
    m_pActiveIO = nullptr;
}

int CLuQuiescentUserIO::Ask(RequestKind kind, const Request& request)
{
    const CLuCommandState* state = m_pDocument->GetCommandState();
    if (!state->IsQuiescent() || state->IsInputBlocked())
        return request(*m_pDocument->GetUserIO());

    m_kind = kind;
    m_pRequest = &request;
    const auto forget = qScopeGuard([this] { m_pRequest = nullptr; });
    // A command that never replays the request must not hand back what an earlier one answered.
    m_nResult = LuResult::kError;
    return GetResult();
}

int CLuQuiescentUserIO::Execute()
{
    m_nResult = LuResult::kError;
    if (!m_pRequest || !m_pDocument)
        return m_nResult;
    m_nResult = (*m_pRequest)(*m_pDocument->GetUserIO());
    return m_nResult;
}

int CLuQuiescentUserIO::GetResult()
{
    const OdResBufPtr command = OdResBuf::newRb(OdResBuf::kRtString, "_DUMMYIO");
    GetLuSystemServices()->InvokeCommand(m_pDocument, command);
    return m_nResult;
}

int CLuQuiescentUserIO::GetInt(const CLuString& prompt, const int* defaultValue, int* result,
                               const CLuUserIO::CLuRange<int>* range, CLuEdInputTracker* preview,
                               const CLuString& defaultKeyword, Trackers* trackers)
{
    return Ask(kGetInt, [&](CLuUserIO& io) {
        return io.GetInt(prompt, defaultValue, result, range, preview, defaultKeyword, trackers);
    });
}

int CLuQuiescentUserIO::GetDouble(const CLuString& prompt, const double* defaultValue, double* result,
                                  const CLuUserIO::CLuRange<double>* range, CLuEdInputTracker* preview,
                                  const CLuString& defaultKeyword, Trackers* trackers)
{
    return Ask(kGetDouble, [&](CLuUserIO& io) {
        return io.GetDouble(prompt, defaultValue, result, range, preview, defaultKeyword, trackers);
    });
}

int CLuQuiescentUserIO::GetKeyword(const CLuString& prompt, const CLuString& defaultKeyword, CLuString* result,
                                   CLuEdInputTracker* preview, Trackers* trackers)
{
    return Ask(kGetKeyword,
               [&](CLuUserIO& io) { return io.GetKeyword(prompt, defaultKeyword, result, preview, trackers); });
}

int CLuQuiescentUserIO::GetString(bool allowSpaces, const CLuString& prompt, const CLuString& defaultValue,
                                  CLuString* result, CLuEdInputTracker* preview, Trackers* trackers)
{
    return Ask(kGetString, [&](CLuUserIO& io) {
        return io.GetString(allowSpaces, prompt, defaultValue, result, preview, trackers);
    });
}

int CLuQuiescentUserIO::GetAngle(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                                 double* result, const CLuUserIO::CLuRange<double>* range, CLuEdInputTracker* preview,
                                 const CLuString& defaultKeyword, bool rubberBand, Trackers* trackers,
                                 const OdGePlane* plane)
{
    return Ask(kGetAngle, [&](CLuUserIO& io) {
        return io.GetAngle(prompt, defaultValue, basePoint, result, range, preview, defaultKeyword, rubberBand,
                           trackers, plane);
    });
}

int CLuQuiescentUserIO::GetCorner(const CLuString& prompt, const OdGePoint3d* defaultValue,
                                  const OdGePoint3d* basePoint, OdGePoint3d* result, CLuEdInputTracker* preview,
                                  const CLuString& defaultKeyword, Trackers* trackers, const OdGePlane* plane)
{
    return Ask(kGetCorner, [&](CLuUserIO& io) {
        return io.GetCorner(prompt, defaultValue, basePoint, result, preview, defaultKeyword, trackers, plane);
    });
}

int CLuQuiescentUserIO::GetDist(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                                double* result, const CLuUserIO::CLuRange<double>* range, CLuEdInputTracker* preview,
                                const CLuString& defaultKeyword, bool rubberBand, Trackers* trackers,
                                const OdGePlane* plane)
{
    return Ask(kGetDist, [&](CLuUserIO& io) {
        return io.GetDist(prompt, defaultValue, basePoint, result, range, preview, defaultKeyword, rubberBand, trackers,
                          plane);
    });
}

int CLuQuiescentUserIO::GetOrient(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint,
                                  double* result, const CLuUserIO::CLuRange<double>* range, CLuEdInputTracker* preview,
                                  const CLuString& defaultKeyword, bool rubberBand, Trackers* trackers,
                                  const OdGePlane* plane)
{
    return Ask(kGetOrient, [&](CLuUserIO& io) {
        return io.GetOrient(prompt, defaultValue, basePoint, result, range, preview, defaultKeyword, rubberBand,
                            trackers, plane);
    });
}

int CLuQuiescentUserIO::GetPoint(const CLuString& prompt, const OdGePoint3d* defaultValue, const OdGePoint3d* basePoint,
                                 OdGePoint3d* result, CLuEdInputTracker* preview, const CLuString& defaultKeyword,
                                 bool rubberBand, Trackers* trackers, const OdGePlane* plane)
{
    return Ask(kGetPoint, [&](CLuUserIO& io) {
        return io.GetPoint(prompt, defaultValue, basePoint, result, preview, defaultKeyword, rubberBand, trackers,
                           plane);
    });
}

int CLuQuiescentUserIO::DoEntsel(const CLuString& prompt, CLuSelectionSet* set, const OdResBuf* filter,
                                 OdGePoint3d& pickPoint, bool& byPoint, int options, Trackers* trackers)
{
    return Ask(kDoEntsel,
               [&](CLuUserIO& io) { return io.DoEntsel(prompt, set, filter, pickPoint, byPoint, options, trackers); });
}

int CLuQuiescentUserIO::DoNentsel(const CLuString& prompt, CLuSelectionSet* set, const OdResBuf* filter,
                                  OdGePoint3d& pickPoint, OdGeMatrix3d& transform, OdDbObjectIdArray& containers,
                                  int options, Trackers* trackers)
{
    return Ask(kDoNentsel, [&](CLuUserIO& io) {
        return io.DoNentsel(prompt, set, filter, pickPoint, transform, containers, options, trackers);
    });
}

int CLuQuiescentUserIO::DoSSGet(CLuUserIO::_SelectMode mode, CLuSelectionSet* set, const CLuString& prompt,
                                const CLuString& removePrompt, const OdResBuf* filter, int options, Trackers* trackers)
{
    return Ask(kDoSSGet,
               [&](CLuUserIO& io) { return io.DoSSGet(mode, set, prompt, removePrompt, filter, options, trackers); });
}

int CLuQuiescentUserIO::GetFileName(const CLuString& prompt, const CLuString& defaultPath, CLuString* result,
                                    CLuUserIO::_FileNameType type, const CLuString& filter,
                                    const CLuString& defaultExtension)
{
    return Ask(kGetFileName, [&](CLuUserIO& io) {
        return io.GetFileName(prompt, defaultPath, result, type, filter, defaultExtension);
    });
}
