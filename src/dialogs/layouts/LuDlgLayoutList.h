#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"

#include <memory>
#include <vector>

class QAbstractButton;
class Ui_CLuDlgLayoutList;

/// Asks for one or several names of a list that its owner supplies, such as the sheets of a template. OK is enabled
/// only when there is a name to choose.
class CLuDlgLayoutList : public CLuDialog {
    Q_OBJECT

public:
    explicit CLuDlgLayoutList(QWidget* parent = nullptr);
    ~CLuDlgLayoutList() override;

    /// Call once, before `exec`. The first name starts as the choice.
    void Initialize(std::vector<CLuString>* names, bool multiple);
    /// The current entry's name; empty when there is none.
    CLuString GetLayoutName() const;
    /// The chosen names, in the order in which the list reports them.
    std::vector<CLuString> GetLayoutNames() const;

public slots:
    void onButtonClicked(QAbstractButton* button);

private:
    std::unique_ptr<Ui_CLuDlgLayoutList> m_form;
};
