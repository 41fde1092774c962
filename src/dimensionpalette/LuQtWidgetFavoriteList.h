#pragma once

#include "dimensions/palette/LuDimFavoriteManager.h"

#include <QWidget>

#include <memory>
#include <vector>

class CLuDimDataController;
class CLuDimItem;
class CLuFavoriteButton;
class QGridLayout;
class Ui_CLuQtWidgetFavouriteList;

/// The panel that the dimension palette drops down from its favourites button: a tab of the drawing's recent
/// settings and one of its favourites, each a grid of two buttons a row that preview a setting and apply it when
/// clicked. The tabs stay empty until they are filled, and each fill starts afresh.
///
/// The panel owns its buttons and the settings they show, and frees them together when a tab is emptied.
class LuQtWidgetFavoriteList : public QWidget {
    Q_OBJECT

public:
    LuQtWidgetFavoriteList(QWidget* parent, const CLuDimDataController* controller);
    ~LuQtWidgetFavoriteList() override;

    void updateRecentList();
    void updateFavList();
    void cleanRecentList();
    void cleanFavList();
    void addRecentItemsButtons();
    void addFavouritesButtons();
    /// Counts from the next fill.
    void setDimDataController(const CLuDimDataController* controller) { m_pDimDataController = controller; }

    /// The values of a setting as lines of rich text; every text of the drawing is escaped.
    QString getToolTipText(const CLuDimItem* item, bool isFavorite) const;
    /// Shortened to a third of the tabs' width, or a twelfth without `wide`, and ended with "...".
    QString truncateText(const QString& text, bool wide) const;
    QString makeBold(const QString& text) const;

    const std::vector<std::unique_ptr<CLuFavoriteButton>>& recentButtons() const { return m_recentButtons; }
    const std::vector<std::unique_ptr<CLuFavoriteButton>>& favButtons() const { return m_favButtons; }
    QGridLayout* recentLayout() const { return m_pRecentLayout.get(); }
    QGridLayout* favLayout() const { return m_pFavLayout.get(); }
    QWidget* recentPage() const;
    QWidget* savedPage() const;
    int currentTab() const;

public slots:
    void onTabWidgetClicked(const int& index);

private:
    /// One tab: its buttons, their settings and its grid.
    struct Tab {
        std::vector<std::unique_ptr<CLuFavoriteButton>>& buttons;
        std::unique_ptr<QGridLayout>& layout;
        std::vector<std::unique_ptr<CLuDimItem>>& items;
        QWidget* page;
        bool favorite;
    };
    Tab recentTab();
    Tab savedTab();
    static void clean(const Tab& tab);
    void fill(const Tab& tab, std::vector<std::unique_ptr<CLuDimItem>> items);

    std::vector<std::unique_ptr<CLuFavoriteButton>> m_recentButtons;
    std::unique_ptr<QGridLayout> m_pRecentLayout;
    std::vector<std::unique_ptr<CLuFavoriteButton>> m_favButtons;
    std::unique_ptr<QGridLayout> m_pFavLayout;
    std::vector<std::unique_ptr<CLuDimItem>> m_recentItems;
    std::vector<std::unique_ptr<CLuDimItem>> m_favItems;
    int m_nTabWidth = 0;
    int m_nTabHeight = 0;
    const CLuDimDataController* m_pDimDataController = nullptr;
    std::unique_ptr<Ui_CLuQtWidgetFavouriteList> ui;
};
