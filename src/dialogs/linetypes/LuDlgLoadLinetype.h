#pragma once

#include "kernel/documents/LuDatabase.h"
#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgLoadLinetype;

/// "Load LineStyles": lists the linetypes of one definition file and loads the chosen ones into the drawing, asking
/// before it replaces one that the drawing has. `exec` returns 1 after a load.
class CLuDlgLoadLinetype : public CLuDialog {
    Q_OBJECT
public:
    CLuDlgLoadLinetype(OdSmartPtr<CLuDatabase> db, QWidget* parent);
    ~CLuDlgLoadLinetype() override;

    int GetHelpId() const override { return 1907; }
    /// The linetype of the last selected row after a load; null until then.
    OdDbObjectId loadedId() const { return m_loadedId; }

    /// Fills the list from the file that the path box names.
    void loadLinetype();

public slots:
    void loadFile();
    void checkSelection();

private:
    enum class Overwrite { Ask, All, None };
    bool shouldReplace(Overwrite& answered);
    void loadOne(const CLuString& name, const CLuString& path, bool replace);
    void warn(const QString& title, const QString& text, bool okIsDefault = false);

    std::unique_ptr<Ui_CLuDlgLoadLinetype> ui;
    OdSmartPtr<CLuDatabase> m_database;
    OdDbObjectId m_loadedId;
};
