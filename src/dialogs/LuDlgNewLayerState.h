#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"

#include <memory>

class CLuDatabase;
class Ui_CLuDlgNewLayerState;

/// Asks for the name and description of a layer state to save, offering the drawing's layer states as names. The
/// caller saves it, and decides about a name that is taken. OK needs a name.
///
/// Building it hides, in the drawing, the layer states that the application keeps for itself.
class CLuDlgNewLayerState : public CLuDialog {
    Q_OBJECT

public:
    CLuDlgNewLayerState(CLuDatabase* db, QWidget* parent = nullptr);
    ~CLuDlgNewLayerState() override;

    int GetHelpId() const override { return kHelpTopic; }

    CLuString getLayerStateName();
    CLuString getLayerStateDescription();

public slots:
    void OnCurrentTextChanged(QString text);

private:
    static constexpr int kHelpTopic = 3083;

    std::unique_ptr<Ui_CLuDlgNewLayerState> m_form;
};
