#pragma once

class CLuCommandContext;

/// The yes/no option of a command that puts what it makes onto the current layer, asked on the command line as
/// "Assign to active layer?". A derived class that switches the feature off reads false and is never asked.
class CLuAssignToActiveLayer {
public:
    CLuAssignToActiveLayer() = default;
    virtual ~CLuAssignToActiveLayer() = default;

    bool GetAssignToActiveLayer() const { return m_bAssignToActiveLayer; }
    /// True only while the feature is on.
    void SetAssignToActiveLayer(bool value);

    /// Asks, offering the last answer as the default. kNormal once answered, and at once while the feature is off;
    /// any other result leaves the option as it was.
    virtual int PromptAssignToActiveLayer(CLuCommandContext* context);
    virtual bool IsActiveLayerFeatureEnabled() const { return true; }

private:
    bool m_bAssignToActiveLayer = false;
};
