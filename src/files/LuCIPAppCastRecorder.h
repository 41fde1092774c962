#pragma once

#include "kernel/services/LuCIP.h"

/// Records that the feed's dialog was shown, when the user asked for it or by itself.
class CLuCIPAppCastRecorder : public CLuCIPRecorder {
public:
    ~CLuCIPAppCastRecorder() override;

    void StartRecording() override { m_recording = true; }
    void StopRecording() override { m_recording = false; }
    bool IsRecording() const { return m_recording; }

    /// The user asked for the messages.
    void OnOpened();
    /// The messages opened by themselves.
    void OnDisplayed();

private:
    void record(const char* action);

    bool m_recording = false;
};

/// Null without a usage-record service; the recorder is registered with the service once.
CLuCIPAppCastRecorder* GetAppCastRecorder();
