#pragma once

#include <QColor>

#include <array>

/// The colours of the cursor, and those that drawings are shown against. A drawing area takes the latter when it is
/// made.
class CLuDisplayColors {
public:
    QColor GetModelBackgroundColor() const { return m_modelBackground; }
    void SetModelBackgroundColor(const QColor& color) { m_modelBackground = color; }
    /// That of the paper.
    QColor GetLayoutBackgroundColor() const { return Qt::white; }
    /// That of text and lines of colour 7 on the model background: white on a dark one, black on a light one.
    QColor GetModelForegroundColor() const { return m_modelBackground.lightnessF() < 0.5 ? Qt::white : Qt::black; }

    QColor GetModelCursorColor() const { return Qt::white; }
    QColor GetLayoutCursorColor() const { return Qt::black; }
    /// Each axis of the cross-hair, 0 to 2, then has a colour of its own.
    bool IsCursorTintEnabled() const { return m_cursorTinted; }
    void EnableCursorTint(bool enable) { m_cursorTinted = enable; }
    QColor GetCursorTintColor(int axis) const { return m_tints.at(axis); }

private:
    std::array<QColor, 3> m_tints{QColor(224, 0, 0), QColor(0, 192, 0), QColor(0, 96, 255)};
    bool m_cursorTinted = false;
    QColor m_modelBackground{33, 40, 48};
};

/// Never null.
CLuDisplayColors* GetLuDisplayColors();
