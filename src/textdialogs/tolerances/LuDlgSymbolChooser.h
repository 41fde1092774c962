#pragma once

#include "kernel/ui/LuDialog.h"

#include <vector>

/// A small modal dialog that offers pictures as a grid of flat buttons and closes as soon as one is clicked,
/// remembering that button's image path. Any list of image paths works.
class CLuDlgSymbolChooser : public CLuDialog {
    Q_OBJECT

public:
    /// `columns` buttons to a row; fewer than 1 counts as 1. Any flag makes the dialog remember its place.
    CLuDlgSymbolChooser(QWidget* parent, std::vector<QString> iconPaths, int columns, Qt::WindowFlags flags = {});
    ~CLuDlgSymbolChooser() override;

    /// The path of the last button clicked on any run, empty until the first click.
    QString getIconPathChoosed() const { return m_chosenPath; }

signals:
    void clicked(const QString& text);

public slots:
    void acceptAndClose(const QString& text);

private:
    void setupUI(const std::vector<QString>& iconPaths, int columns);

    QString m_chosenPath;
};
