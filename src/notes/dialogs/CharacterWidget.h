#pragma once

#include <QFont>
#include <QWidget>

/// A grid of every character of the basic multilingual plane in one font, 20 to a row; a left click picks the
/// character under the cursor. Only the rows and columns that a paint exposes are drawn, so it lives in a scroll area.
class CharacterWidget : public QWidget {
    Q_OBJECT

public:
    explicit CharacterWidget(QWidget* parent = nullptr);
    ~CharacterWidget() override;

    QSize sizeHint() const override;
    int cellSize() const { return m_nCellSize; }
    /// The code of the cell at a point of the widget; none past the last full row or beside the grid.
    std::optional<char16_t> codeAt(const QPoint& point) const;
    /// What the tooltip over a cell says; empty for a character that the font lacks.
    QString toolTipFor(char16_t code) const;

public slots:
    void updateFont(const QString& family);
    /// Off, the grid shows only what the font itself holds.
    void updateFontMerging(bool enable);

signals:
    void characterSelected(const QString& character);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasCharacter(char16_t code) const;

    QFont m_displayFont;
    int m_nColumns = 20;
    /// The highlighted cell; -1 for none.
    int m_nLastKey = -1;
    int m_nCellSize = 24;
};
