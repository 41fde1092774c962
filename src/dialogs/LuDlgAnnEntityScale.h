#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"
#include "sdk/database/OdDbObjectId.h"

#include <memory>
#include <vector>

class CLuDatabase;
class Ui_CLuDlgAnnEntityScale;

/// Lists the annotation scales of some annotative objects of one drawing, all that any of them carries or those that
/// all carry, and lets the user add scales of the drawing's list and delete scales. The objects change only with OK,
/// which gives every object each common scale and then takes the deleted ones away; no object loses its last scale.
class CLuDlgAnnEntityScale : public CLuDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 4301;

    /// Without a parent it belongs to the main window.
    CLuDlgAnnEntityScale(OdDbObjectIdArray ids, CLuDatabase* db, QWidget* parent);
    ~CLuDlgAnnEntityScale() override;

    void accept() override;
    void reject() override;
    int GetHelpId() const override { return kHelpTopic; }

private slots:
    void slot_Add();
    void slot_Delete();
    void slot_ItemSelectionChanged();
    void slot_RadioClick();

private:
    /// Shows the scales of the chosen view, the first of them selected.
    void updateScaleList();
    void fillScaleList(const std::vector<CLuString>& names);

    std::unique_ptr<Ui_CLuDlgAnnEntityScale> m_form;
    CLuDatabase* m_pDatabase = nullptr;
    OdDbObjectIdArray m_entityIds;
    /// The scales that any object carries, then those added here, less those deleted here.
    std::vector<CLuString> m_allScales;
    /// The scales that every object carries, then those added here, less those deleted here.
    std::vector<CLuString> m_commonScales;
    /// In the order of deletion.
    std::vector<CLuString> m_removedScales;
};
