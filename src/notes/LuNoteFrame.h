#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <array>

/// Where a note editor's box stands: the rectangle that each draw fits to the text, the frame last drawn round it,
/// the rectangle the box grows from, and the corners that the ruler and the width handles hang on. The editor owns
/// it and changes it through these functions; the rest of the room asks it.
class CLuNoteFrame {
public:
    /// Closed: top left, top right, bottom right, bottom left, top left.
    using Rectangle = std::array<OdGePoint3d, 5>;
    /// Top left, top right, bottom right, bottom left.
    using Corners = std::array<OdGePoint3d, 4>;

    /// The editor rectangle; each draw fits it to the text again.
    const Rectangle& rectangle() const { return m_rectangle; }
    /// The frame last drawn, two pixels outside the rectangle; all at the origin before the first draw.
    const Corners& drawnCorners() const { return m_drawnCorners; }
    /// The rectangle as the note was opened, or as its attachment last set it, from which the box grows.
    const Rectangle& opened() const { return m_opened; }
    /// Of the box that fits the text, as the last draw found it.
    double fittedWidth() const { return m_fittedWidth; }
    double fittedHeight() const { return m_fittedHeight; }
    /// The width of the box when editing began: a text of no width of its own keeps at least that.
    double minimumWidth() const { return m_minimumWidth; }
    /// The corners of the defined box, on the line the note is attached by where it does not wrap.
    const OdGePoint3d& topLeft() const { return m_topLeft; }
    const OdGePoint3d& bottomRight() const { return m_bottomRight; }

    void setRectangle(const Rectangle& rectangle) { m_rectangle = rectangle; }
    /// The box that fits the text now.
    void setFittedSize(double width, double height)
    {
        m_fittedWidth = width;
        m_fittedHeight = height;
    }
    void setDrawnCorners(const Corners& corners) { m_drawnCorners = corners; }
    /// The rectangle as it now stands is the one the box grows from.
    void keepAsOpened() { m_opened = m_rectangle; }
    void setOpened(const Rectangle& opened) { m_opened = opened; }
    void setMinimumWidth(double width) { m_minimumWidth = width; }
    /// The rectangle its attachment places, with the corners of the defined box.
    void place(const Rectangle& rectangle, const OdGePoint3d& topLeft, const OdGePoint3d& bottomRight)
    {
        m_rectangle = rectangle;
        setCorners(topLeft, bottomRight);
    }
    void setCorners(const OdGePoint3d& topLeft, const OdGePoint3d& bottomRight)
    {
        m_topLeft = topLeft;
        m_bottomRight = bottomRight;
    }

private:
    Rectangle m_rectangle{};
    Corners m_drawnCorners{};
    Rectangle m_opened{};
    double m_fittedWidth = 0;
    double m_fittedHeight = 0;
    double m_minimumWidth = 0;
    OdGePoint3d m_topLeft;
    OdGePoint3d m_bottomRight;
};
