#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgPictureNote;

/// Shows the picture of a picture note, scaled down to fit the screen, with its caption underneath.
class CLuDlgPictureNote : public CLuDialog {
    Q_OBJECT

public:
    /// A file that cannot be read shows no picture.
    CLuDlgPictureNote(CLuString imagePath, CLuString title, CLuString caption);
    ~CLuDlgPictureNote() override;

private:
    std::unique_ptr<Ui_CLuDlgPictureNote> m_form;
};
