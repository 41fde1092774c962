#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"

#include <memory>
#include <vector>

class CLuDatabase;
class Ui_CLuDlgAnnEntityScaleList;

/// Offers the scales of a drawing's list, with their paper and drawing units, less the names it was given; the user
/// picks any number of them.
class CLuDlgAnnEntityScaleList : public CLuDialog {
    Q_OBJECT

public:
    CLuDlgAnnEntityScaleList(const std::vector<CLuString>& names, CLuDatabase* db, QWidget* parent);
    ~CLuDlgAnnEntityScaleList() override;

    void accept() override;
    int GetHelpId() const override;

    /// The names of the rows selected when OK was pressed; empty until then.
    std::vector<CLuString> m_pickedScales;

private:
    void fillTableScales(const std::vector<CLuString>& names, CLuDatabase* db);

    std::unique_ptr<Ui_CLuDlgAnnEntityScaleList> m_form;
};
