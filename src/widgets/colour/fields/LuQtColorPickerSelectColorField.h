#pragma once

#include <QFrame>

#include <optional>
#include <vector>

/// A palette of index colours in square cells. It outlines and reports the cell under the pointer and the one clicked.
class CLuQtColorPickerSelectColorField : public QFrame {
    Q_OBJECT

public:
    /// Without a signal. An index that is not in this palette is ignored.
    void setSelectedIndex(int index);
    std::optional<int> selectedIndex() const;

public slots:
    /// Clears the selection.
    void when_color_change();

signals:
    /// The pointer is over this cell; with 0 and an invalid colour, it has left the palette.
    void label_changed(int index, QColor color);
    /// The user clicked this cell.
    void color_changed(int index, QColor color);

protected:
    /// The indices from left to right. An empty row is a gap.
    using Row = std::vector<int>;

    CLuQtColorPickerSelectColorField(const std::vector<Row>& rows, int pitch, QWidget* parent);
    /// A strip of the indices from `first` to `last`.
    CLuQtColorPickerSelectColorField(int first, int last, QWidget* parent);

    /// In some palettes a cell that `setSelectedIndex` chose is outlined this much further in than a clicked one.
    void setPresetInset(int pixels) { m_presetInset = pixels; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Cell {
        int index = 0;
        /// With the lines above it and to its left.
        QRect area;

        QRect areaWithAllLines() const { return area.adjusted(0, 0, 1, 1); }
    };

    const Cell* cellAt(const QPoint& point) const;
    void select(const Cell* cell, int inset);
    void hover(const Cell* cell);

    std::vector<Cell> m_cells;
    QRect m_bounds;
    const Cell* m_hovered = nullptr;
    const Cell* m_selected = nullptr;
    int m_selectionInset = 0;
    int m_presetInset = 0;
};
