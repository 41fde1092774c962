#pragma once

#include "kernel/input/LuUserIO.h"

#include <functional>

class CLuDocument;

/// Asks the user of a document also while no command runs there. Such a request is recorded, and the host's
/// "_DUMMYIO" command replays it on the document's user input by calling `GetActiveIO()->Execute()`; the caller's own
/// variables receive the answer. While a command runs, requests go straight to the user input.
///
/// The requests have the arguments and results of those of CLuUserIO. One proxy is active at a time: the newest.
class CLuQuiescentUserIO {
public:
    /// The kinds of recorded request, in the order of the requests below.
    enum RequestKind : int {
        kGetInt,
        kGetDouble,
        kGetKeyword,
        kGetString,
        kGetAngle,
        kGetCorner,
        kGetDist,
        kGetOrient,
        kGetPoint,
        kDoEntsel,
        kDoNentsel,
        kDoSSGet,
        kGetFileName,
    };

    using Trackers = CLuUserIO::Trackers;

    explicit CLuQuiescentUserIO(CLuDocument* document);
    CLuQuiescentUserIO(const CLuQuiescentUserIO&) = delete;
    CLuQuiescentUserIO& operator=(const CLuQuiescentUserIO&) = delete;
    /// Leaves no proxy active, even when a newer one lives.
    virtual ~CLuQuiescentUserIO();

    static CLuQuiescentUserIO* GetActiveIO() { return m_pActiveIO; }

    int GetInt(const CLuString& prompt, const int* defaultValue, int* result,
               const CLuUserIO::CLuRange<int>* range = nullptr, CLuEdInputTracker* preview = nullptr,
               const CLuString& defaultKeyword = {}, Trackers* trackers = nullptr);
    int GetDouble(const CLuString& prompt, const double* defaultValue, double* result,
                  const CLuUserIO::CLuRange<double>* range = nullptr, CLuEdInputTracker* preview = nullptr,
                  const CLuString& defaultKeyword = {}, Trackers* trackers = nullptr);
    int GetKeyword(const CLuString& prompt, const CLuString& defaultKeyword, CLuString* result,
                   CLuEdInputTracker* preview = nullptr, Trackers* trackers = nullptr);
    int GetString(bool allowSpaces, const CLuString& prompt, const CLuString& defaultValue, CLuString* result,
                  CLuEdInputTracker* preview = nullptr, Trackers* trackers = nullptr);
    int GetAngle(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double* result,
                 const CLuUserIO::CLuRange<double>* range = nullptr, CLuEdInputTracker* preview = nullptr,
                 const CLuString& defaultKeyword = {}, bool rubberBand = true, Trackers* trackers = nullptr,
                 const OdGePlane* plane = nullptr);
    int GetCorner(const CLuString& prompt, const OdGePoint3d* defaultValue, const OdGePoint3d* basePoint,
                  OdGePoint3d* result, CLuEdInputTracker* preview = nullptr, const CLuString& defaultKeyword = {},
                  Trackers* trackers = nullptr, const OdGePlane* plane = nullptr);
    int GetDist(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double* result,
                const CLuUserIO::CLuRange<double>* range = nullptr, CLuEdInputTracker* preview = nullptr,
                const CLuString& defaultKeyword = {}, bool rubberBand = true, Trackers* trackers = nullptr,
                const OdGePlane* plane = nullptr);
    int GetOrient(const CLuString& prompt, const double* defaultValue, const OdGePoint3d* basePoint, double* result,
                  const CLuUserIO::CLuRange<double>* range = nullptr, CLuEdInputTracker* preview = nullptr,
                  const CLuString& defaultKeyword = {}, bool rubberBand = true, Trackers* trackers = nullptr,
                  const OdGePlane* plane = nullptr);
    int GetPoint(const CLuString& prompt, const OdGePoint3d* defaultValue, const OdGePoint3d* basePoint,
                 OdGePoint3d* result, CLuEdInputTracker* preview = nullptr, const CLuString& defaultKeyword = {},
                 bool rubberBand = true, Trackers* trackers = nullptr, const OdGePlane* plane = nullptr);
    int DoEntsel(const CLuString& prompt, CLuSelectionSet* set, const OdResBuf* filter, OdGePoint3d& pickPoint,
                 bool& byPoint, int options = 0, Trackers* trackers = nullptr);
    int DoNentsel(const CLuString& prompt, CLuSelectionSet* set, const OdResBuf* filter, OdGePoint3d& pickPoint,
                  OdGeMatrix3d& transform, OdDbObjectIdArray& containers, int options = 0,
                  Trackers* trackers = nullptr);
    int DoSSGet(CLuUserIO::_SelectMode mode, CLuSelectionSet* set, const CLuString& prompt = {},
                const CLuString& removePrompt = {}, const OdResBuf* filter = nullptr, int options = 0,
                Trackers* trackers = nullptr);
    int GetFileName(const CLuString& prompt, const CLuString& defaultPath, CLuString* result,
                    CLuUserIO::_FileNameType type, const CLuString& filter, const CLuString& defaultExtension);

    /// Replays the recorded request; called by "_DUMMYIO". kError when none is recorded.
    int Execute();
    /// Runs "_DUMMYIO" and returns what the replay returned, or kError when the command did not replay it.
    int GetResult();

private:
    /// A recorded request: the call itself, holding the caller's arguments as the caller passed them.
    using Request = std::function<int(CLuUserIO&)>;

    /// Records the request while the document is quiescent, else makes it at once.
    int Ask(RequestKind kind, const Request& request);

    RequestKind m_kind = kGetInt;
    CLuDocument* m_pDocument;
    /// Lives in the frame of the request that recorded it.
    const Request* m_pRequest = nullptr;
    int m_nResult;

    static CLuQuiescentUserIO* m_pActiveIO;
};
