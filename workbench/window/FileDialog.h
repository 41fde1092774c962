#pragma once

#include <QFileDialog>

namespace workbench {

/// Asks for one file. When it is for opening, the library's preview shows the file that is pointed at.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, const QString& title, const QString& defaultPath, const QString& filter,
               bool forSaving);

    /// Closing gives the keyboard back to the window that it belongs to.
    void setVisible(bool visible) override;

private:
    void addPreview();
    void closeSuggestions();
};

} // namespace workbench
