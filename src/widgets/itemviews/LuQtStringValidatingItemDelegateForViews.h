#pragma once

#include "widgets/itemviews/LuQtStringValidatingItemDelegate.h"

#include <QWidget>

/// For a view that commits the editor by its own triggers.
class CLuQtStringValidatingItemDelegateForViews : public CLuQtStringValidatingItemDelegate {
    Q_OBJECT

public:
    using CLuQtStringValidatingItemDelegate::CLuQtStringValidatingItemDelegate;

public slots:
    void commitAndCloseEditor() override { emit closeEditor(qobject_cast<QWidget*>(sender())); }
};
