#pragma once

#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"

#include <QWidget>

/// Stands for the host while it lives: a window of its own, which is also where the keyboard is, and carries the
/// marks the host sets on its window.
class WindowFrame : public CLuApplicationFrame {
public:
    WindowFrame() { GetLuSystemServices()->SetMainFrame(this); }
    ~WindowFrame() override { GetLuSystemServices()->SetMainFrame(nullptr); }
    QWidget* GetMainWindow() const override { return &m_window; }
    QWidget* GetFocusWidget() const override { return &m_window; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 0; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }

private:
    mutable QWidget m_window;
};
