#pragma once

class QWidget;

/// Around the hiding of a window: when the window had the keyboard, the window that it belongs to takes it back at
/// the end of the scope. A window manager does so too, but without one the keys would go nowhere.
class CLuKeyboardReturn {
public:
    explicit CLuKeyboardReturn(const QWidget& hiding);
    CLuKeyboardReturn(const CLuKeyboardReturn&) = delete;
    CLuKeyboardReturn& operator=(const CLuKeyboardReturn&) = delete;
    ~CLuKeyboardReturn();

private:
    QWidget* m_owner = nullptr;
};
