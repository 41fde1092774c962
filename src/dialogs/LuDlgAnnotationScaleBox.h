#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgAnnotationScaleBox;

/// Lets the user choose the active drawing's current annotation scale among its scales. OK makes the choice current;
/// there is no Cancel button, and closing the window changes nothing.
class CLuDlgAnnotationScaleBox : public CLuDialog {
    Q_OBJECT

public:
    explicit CLuDlgAnnotationScaleBox(QWidget* parent = nullptr);
    ~CLuDlgAnnotationScaleBox() override;

    void accept() override;

private:
    std::unique_ptr<Ui_CLuDlgAnnotationScaleBox> m_form;
};
