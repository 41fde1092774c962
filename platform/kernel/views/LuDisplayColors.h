#pragma once

#include <QColor>

/// The colours that drawings are shown against. A drawing area takes them when it is made.
class CLuDisplayColors {
public:
    QColor GetModelBackgroundColor() const { return m_modelBackground; }
    void SetModelBackgroundColor(const QColor& color) { m_modelBackground = color; }
    /// That of the paper.
    QColor GetLayoutBackgroundColor() const { return Qt::white; }

private:
    QColor m_modelBackground{33, 40, 48};
};

/// Never null.
CLuDisplayColors* GetLuDisplayColors();
