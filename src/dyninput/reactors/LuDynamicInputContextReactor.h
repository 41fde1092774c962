#pragma once

#include "kernel/input/LuInputContextReactor.h"

class CLuDocument;
class CLuDynamicInputTracker;

/// Hands the begin and end of each request of one document to its dynamic-input tracker. While commands run nested
/// (from LISP) it only notes the kind of request, which the tracker takes up at its next update. The document-manager
/// reactor owns it.
class CLuDynamicInputContextReactor : public OdStaticRxObject<CLuInputContextReactor> {
public:
    CLuDynamicInputContextReactor(CLuDynamicInputTracker* tracker, CLuDocument* document)
        : m_pTracker(tracker), m_pDocument(document)
    {}

    void BeginGetPoint(CLuUserIO* io) override;
    void EndGetPoint(int result, CLuUserIO* io, const OdGePoint3d& point) override;
    void BeginGetAngle(CLuUserIO* io) override;
    void EndGetAngle(int result, CLuUserIO* io, double value) override;
    void BeginGetDistance(CLuUserIO* io) override;
    void EndGetDistance(int result, CLuUserIO* io, double value) override;
    void BeginGetOrientation(CLuUserIO* io) override;
    void EndGetOrientation(int result, CLuUserIO* io, double value) override;
    void BeginGetCorner(CLuUserIO* io) override;
    void EndGetCorner(int result, CLuUserIO* io, const OdGePoint3d& point) override;
    void BeginGetString(CLuUserIO* io) override;
    void EndGetString(int result, CLuUserIO* io, const CLuString& value) override;
    void BeginGetKeyword(CLuUserIO* io) override;
    void EndGetKeyword(int result, CLuUserIO* io, const CLuString& value) override;
    void BeginGetInteger(const int* defaultValue, CLuUserIO* io) override;
    void EndGetInteger(int result, CLuUserIO* io, int value) override;
    void BeginGetFileName(CLuUserIO* io) override;
    void BeginGetReal(const double* defaultValue, CLuUserIO* io) override;
    void EndGetReal(int result, CLuUserIO* io, double value) override;
    void BeginEntsel(CLuUserIO* io) override;
    void BeginNentsel(CLuUserIO* io) override;
    void BeginSSGet(CLuUserIO* io) override;
    void EndSSGet(int result, CLuUserIO* io, const OdDbObjectIdArray& ids) override;

private:
    /// The tracker while it is still the one of the document; a tracker that has gone is no longer called.
    CLuDynamicInputTracker* tracker() const;

    CLuDynamicInputTracker* m_pTracker;
    CLuDocument* m_pDocument;
};
