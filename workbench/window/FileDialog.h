#pragma once

#include <QFileDialog>

namespace workbench {

/// Asks for one file. When it is for opening, the library's preview shows the file that is pointed at.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title, const QString& defaultPath, const QString& filter,
               bool forSaving);

private:
    void addPreview();
};

} // namespace workbench
