#pragma once

#include <QMenu>

/// The base of the application's pop-up menus. It shows the tool tips of its entries.
class CLuMenu : public QMenu {
    Q_OBJECT

public:
    explicit CLuMenu(QWidget* parent = nullptr);
};
