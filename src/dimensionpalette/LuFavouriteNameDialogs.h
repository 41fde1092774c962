#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuAddUpdateFavorites;
class Ui_CLuDeleteFavorites;

/// Asks for the name under which the dimension palette saves a favourite: a new one typed, or one of the drawing's
/// favourites picked. Without `editable`, only a favourite's name can be picked. The name is read after an accepted
/// `exec`.
class LuQtAddUpdateFavourite : public CLuDialog {
    Q_OBJECT

public:
    LuQtAddUpdateFavourite(QWidget* parent, bool editable);
    ~LuQtAddUpdateFavourite() override;

    /// The drawing's favourites, the last listed first.
    void fillItemsInCombo();
    CLuString getName() const;

public slots:
    /// Accepts a name that is not empty and holds none of the characters that a name cannot hold.
    void slot_ok();
    void slot_cancel();

private:
    std::unique_ptr<Ui_CLuAddUpdateFavorites> m_form;
};

/// Asks which of the drawing's favourites the dimension palette deletes.
class LuQtDeleteFavourite : public CLuDialog {
    Q_OBJECT

public:
    explicit LuQtDeleteFavourite(QWidget* parent);
    ~LuQtDeleteFavourite() override;

    /// Appends the drawing's favourites, the last listed first.
    void updateFavouriteList();
    /// Empty until the dialog was accepted, and when there was no favourite to pick.
    CLuString getDeletedFavouriteName() { return m_deletedName; }

public slots:
    void slot_ok();
    void slot_cancel();

private:
    std::unique_ptr<Ui_CLuDeleteFavorites> m_form;
    CLuString m_deletedName;
};
