#pragma once

#include "sdk/database/OdGiDrawable.h"
#include "sdk/geometry/OdGePlane.h"

class CLuDocument;

/// The preview of a request: it is given the cursor's world point and draws what accepting it would make.
/// The command owns it; counting references to it does nothing.
class CLuEdInputTracker : public OdStaticRxObject<OdGiDrawable> {
public:
    /// Belongs to the active document.
    CLuEdInputTracker();

    virtual void setValue(const OdGePoint3d& point) = 0;
    /// The point that the request accepted.
    virtual void setValueFinal(const OdGePoint3d& point) { setValue(point); }
    virtual OdGiDrawable* drawable() { return this; }
    virtual bool IsDrawInAllViewports() const { return false; }

    CLuDocument* GetLuDocument() const { return m_document; }
    /// The drawing's, also before any request.
    OdGePlane GetWorkingPlane() const;
    void EnablePreview(bool enable) { m_previewEnabled = enable; }
    bool IsPreviewEnabled() const { return m_previewEnabled; }

private:
    CLuDocument* m_document;
    bool m_previewEnabled = true;
};
