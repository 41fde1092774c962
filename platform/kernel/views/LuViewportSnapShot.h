#pragma once

#include "sdk/graphics/OdGiCamera.h"

#include <optional>

class CLuView;
class OdRxObject;

/// The camera of a view or of a viewport object at one moment, to go back to.
class CLuViewportSnapShot {
public:
    /// Takes anything that answers OdAbstractViewPE; anything else leaves the snapshot empty.
    void InitializeFromView(const OdRxObject* view);
    /// An empty snapshot changes nothing. A viewport object must be open for write.
    void ApplyToView(OdRxObject* view) const;
    /// Whether a view or a viewport object has a camera that can show anything.
    static bool IsViewSettingsValid(const OdRxObject* view);

    /// None while empty.
    const std::optional<OdGiCamera>& GetCamera() const { return m_camera; }
    /// Within the global tolerance.
    bool operator==(const CLuViewportSnapShot& other) const;

private:
    std::optional<OdGiCamera> m_camera;
};
