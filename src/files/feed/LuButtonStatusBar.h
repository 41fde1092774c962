#pragma once

#include <QToolButton>

/// The button that the update notice puts in the status bar.
class CLuButtonStatusBar : public QToolButton {
public:
    CLuButtonStatusBar() = default;
};
