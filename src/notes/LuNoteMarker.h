#pragma once

#include "sdk/database/OdGiDrawable.h"
#include "sdk/geometry/OdGePoint3d.h"

class CLuNoteEditor;

/// The caret of a note being edited: a stroke with a short bar at each end, slanted with oblique or italic text, that
/// blinks by a timer of the application. Its editor owns it.
class CLuNoteMarker : public OdGiDrawable {
    ODRX_DECLARE_MEMBERS(CLuNoteMarker);

    /// 12 degrees.
    static constexpr double kItalicSlant = 0.20943951023931953;
    static constexpr int kBlinkInterval = 500;

    /// Starts the blink timer on the application object, when there is one.
    CLuNoteMarker();
    ~CLuNoteMarker() override;

    /// A point given at the top of the line is taken down by the caret's height, except in vertical text unless
    /// `keepInVertical`.
    void setLocation(const OdGePoint3d& point, bool fromTop, int, bool keepInVertical);
    OdGePoint3d& location() { return m_location; }
    void setHeight(double height) { m_height = height; }
    double height() const { return m_height; }
    void setRotation(double rotation) { m_rotation = rotation; }
    double rotation() const { return m_rotation; }
    void setVisible(bool visible) { m_visible = visible; }
    void setItalic(bool italic) { m_italic = italic; }
    /// Shows the caret, or switches its blink phase, and has the view redrawn.
    void DrawTextMarker(bool show);

    unsigned subSetAttributes(OdGiSubEntityTraits*) const override { return kDrawableNone; }
    /// True only when hidden.
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void subViewportDraw(OdGiViewportDraw*) const override {}

    double m_height = 0.2;
    double m_rotation = 0;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    /// The bottom of the stroke before it is slanted and taken down.
    OdGePoint3d m_location;
    bool m_blinkOn = true;
    /// Set while the editor has a selection.
    bool m_hiddenBySelection = false;
    int m_timerId = 0;
    CLuNoteEditor* m_editor = nullptr;
    bool m_visible = true;
    bool m_italic = false;
    double m_slantAngle = kItalicSlant;
};

using CLuNoteMarkerPtr = OdSmartPtr<CLuNoteMarker>;
