/*
 * Shows a grid of icon buttons and closes with the path of the one clicked. Each button emits
 * clicked() with its path, which the constructor connects to acceptAndClose().
 */
#include "textdialogs/tolerances/LuDlgSymbolChooser.h"

#include <QGridLayout>
#include <QPushButton>

CLuDlgSymbolChooser::CLuDlgSymbolChooser(QWidget* parent, std::vector<QString> iconPaths, int columns,
                                         Qt::WindowFlags flags)
    : CLuDialog(parent, flags != Qt::WindowFlags(),
                Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setupUI(iconPaths, columns);
    connect(this, &CLuDlgSymbolChooser::clicked, this, &CLuDlgSymbolChooser::acceptAndClose);
}

CLuDlgSymbolChooser::~CLuDlgSymbolChooser() = default;

void CLuDlgSymbolChooser::setupUI(const std::vector<QString>& iconPaths, int columns)
{
    // The column count divides the index below, so it must not be zero. With 4 columns, index 6
    // lands in row 1, column 2.
    columns = std::max(columns, 1);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(15);
    const QSize size(25, 25);
    for (std::size_t index = 0; index < iconPaths.size(); ++index) {
        const QString& path = iconPaths[index];
        auto* button = new QPushButton(this);
        button->setFlat(true);
        button->setIcon(QIcon(path));
        button->setFixedSize(size);
        button->setIconSize(size);
        button->setBackgroundRole(QPalette::Shadow);
        // The path is captured by copy, as the list may be gone when the click comes.
        connect(button, &QPushButton::clicked, this, [this, path] { emit clicked(path); });
        const int position = static_cast<int>(index);
        grid->addWidget(button, position / columns, position % columns);
    }
}

void CLuDlgSymbolChooser::acceptAndClose(const QString& text)
{
    // Stored before accept() ends the dialog.
    m_chosenPath = text;
    accept();
}
