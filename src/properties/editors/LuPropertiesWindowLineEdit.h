#pragma once

#include "properties/LuPropertiesWidget.h"

#include <QLineEdit>
#include <QMouseEvent>

/// A palette field for a value typed as text. It remembers the text it last showed, so that finishing without a
/// change writes nothing, and a refused value can be put back.
class CLuPropertiesWindowLineEdit : public QLineEdit, public CLuPropertiesWidget {
    Q_OBJECT

public:
    explicit CLuPropertiesWindowLineEdit(QWidget* parent = nullptr)
        : QLineEdit(parent), CLuPropertiesWidget(parent, nullptr)
    {}

    const QString& lastShownText() const { return m_lastShownText; }
    void setLastShownText(const QString& text) { m_lastShownText = text; }
    /// Shows the text as the field's value, without a signal.
    void showValue(const QString& text)
    {
        const QSignalBlocker blocked(this);
        setText(text);
        setToolTip(text);
        m_lastShownText = text;
    }

protected:
    /// A double click takes the whole value, which is typed over as one: a number's point would split it in two.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            selectAll();
    }

private:
    QString m_lastShownText;
};
