#pragma once

#include "properties/LuPropertiesWidget.h"

#include <QLineEdit>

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

private:
    QString m_lastShownText;
};
