#pragma once

#include "properties/LuPropertiesWidget.h"
#include "widgets/controls/LuUIControl.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

/// A palette row for a value that a button sets: the value as read-only text, and a "..." button that hands the
/// property an empty value, so that the property does what its button stands for (opens its own dialog, say). Return
/// and Enter press the button.
class CLuPropertiesButtonLineEdit : public QWidget, public CLuPropertiesWidget, public CLuUIControl {
    Q_OBJECT

public:
    CLuPropertiesButtonLineEdit(const CLuPropertyDescription* description, QWidget* parent, CLuDatabase* database,
                                bool currentSetting);

    void setText(const QString& text);
    QString text() const;
    /// The text that the palette showed last.
    void setOriginalText(const QString& text) { m_originalText = text; }
    const QString& originalText() const { return m_originalText; }
    void disableToolButton(bool disable);
    QToolButton* toolButton() const { return m_button; }

    /// What the palette shows when the objects' values differ.
    static QString quoted(const QString& text);

    QObject* GetQObject() override { return this; }
    /// The palette refreshes the text; drawing changes only repaint.
    void Update() override {}
    void UpdateInternal() override { QWidget::update(); }

public slots:
    void setToolTip(const QString& text) { QWidget::setToolTip(text); }
    /// Announces the edit, and writes the empty value through the palette.
    virtual void action();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QString m_originalText;
};
