#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"

#include <memory>

class QModelIndex;
class Ui_CLuDlgDwgTemplates;

/// Lists the files of a folder that match a file filter, such as the drawing templates for a new drawing, and lets the
/// user pick one, or one elsewhere with Browse. After an accepted `exec()`, `m_strFilePath` is its absolute path.
class CLuDlgDwgTemplates : public CLuDialog {
    Q_OBJECT

public:
    /// `filter` pairs descriptions with patterns, each part followed by "&" and the whole closed by "&&", as in
    /// "Linestyle (*.lin)&*.lin&&". With `recurse`, the files of subfolders follow, shown as "Metric/m.dwt".
    CLuDlgDwgTemplates(CLuString folder, CLuString title, CLuString filter, bool recurse, QWidget* parent = nullptr);
    ~CLuDlgDwgTemplates() override;

    void disableBrowse();
    /// Appends the matches of a folder, and with `recurse` those of its subfolders, each shown after `prefix`. Links
    /// to folders are not followed, so a link to a folder above cannot lead round in a circle.
    void setupFileList(const CLuString& folder, bool recurse, const CLuString& prefix);

    /// The chosen file; empty until one is chosen, and after Cancel.
    CLuString m_strFilePath;
    CLuString m_strTitle;
    CLuString m_strFilter;
    CLuString m_strFolder;

private slots:
    void applySettings();
    void cancel();
    void itemDoubleClicked(const QModelIndex& index);
    void browseExt();

private:
    std::unique_ptr<Ui_CLuDlgDwgTemplates> m_form;
};
