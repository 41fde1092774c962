#pragma once

#include <QVariant>
#include <QWidget>

/// The inside of a scroll area, which the style sheet can tell from other widgets.
class CLuQtScrollAreaWidgetContents : public QWidget {
    Q_OBJECT

public:
    explicit CLuQtScrollAreaWidgetContents(QWidget* parent = nullptr, Qt::WindowFlags flags = {})
        : QWidget(parent, flags)
    {
        setProperty("styleclass", "scrollAreaWidgetContents");
    }
};
