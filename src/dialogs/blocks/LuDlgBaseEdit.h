#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class CLuDatabase;
class Ui_CLuDlgBaseEdit;

/// Asks for the name of a block being edited and, where the caller offers them, whether it replaces the instance of
/// a named block and whether it is saved as a drawing of its own. A subclass decides which names it takes, and tells
/// the user why it refuses one.
class CLuDlgBaseEdit : public CLuDialog {
    Q_OBJECT

public:
    /// An empty `blockName` hides the choice to replace its instance; a null `saveSeparate` hides the choice to save
    /// separately, which starts as it points to. With `acceptUnchanged`, the name as it was given needs no check.
    CLuDlgBaseEdit(QWidget* parent, const QString& title, const QString& name, const QString& blockName,
                   bool* saveSeparate, CLuDatabase* db, bool acceptUnchanged);
    ~CLuDlgBaseEdit() override;

    QString GetInput() const;
    CLuDatabase* GetDatabase() const { return m_database; }
    bool ReplaceInstance() const;
    bool SaveAsSeparateDrawing() const;

    /// Whether the name may be taken; the dialog stays open when it may not.
    virtual bool ValidateInput(const QString& name) = 0;

public slots:
    void Accept();
    void OnSeparateChanged();

private:
    std::unique_ptr<Ui_CLuDlgBaseEdit> m_form;
    bool m_acceptUnchanged = false;
    QString m_name;
    CLuDatabase* m_database = nullptr;
    bool m_unused = false;
};
