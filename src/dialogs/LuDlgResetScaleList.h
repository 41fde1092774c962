#pragma once

#include "kernel/ui/LuDialog.h"

class Ui_CLuDlgResetScaleList;

/// Asks which default scales are to come back when the unreferenced scales of a drawing are deleted: metric, imperial
/// or both (the values of CLuScaleList::ScaleType), and whether from the system's list. It changes nothing itself;
/// the answer is read with `GetOptions` after OK.
class CLuDlgResetScaleList : public CLuDialog {
    Q_OBJECT

public:
    explicit CLuDlgResetScaleList(QWidget* parent);
    ~CLuDlgResetScaleList() override;

    /// Shows the choice; a type other than 0, 1 or 2 leaves the buttons as they are. What `GetOptions` answers
    /// changes only with OK.
    void SetOptions(int type, bool useSystemList) const;
    void GetOptions(int& type, bool& useSystemList) const;

private slots:
    void on_pbOk_clicked();
    void on_pbCancel_clicked();

private:
    Ui_CLuDlgResetScaleList* m_form;
    bool m_bUseSystemList = false;
    int m_nScaleType = 0;
};
