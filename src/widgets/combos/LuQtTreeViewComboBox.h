#pragma once

#include "widgets/combos/LuQtComboBox.h"

/// A combo box whose list is a tree.
class CLuQtTreeViewComboBox : public CLuQtComboBox {
    Q_OBJECT

public:
    explicit CLuQtTreeViewComboBox(QWidget* parent = nullptr);

    /// False keeps the next click, one that expands a branch for instance, from closing the list or counting as a
    /// choice.
    void setPopupAcceptsSelection(bool accepts) { m_acceptsSelection = accepts; }

    void showPopup() override;
    /// Closes the list a moment later.
    void hidePopup() override;

public slots:
    void setCurrentIndex(const QModelIndex& index);
    void emitCurrentIndexChanged();
    void hideView();

signals:
    void currentIndexChanged(const QModelIndex& index);

private:
    bool m_acceptsSelection = true;
};
