#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>

class CLuDocument;
class CLuHitTestInfo;
class CLuTrackerContext;
class QTimer;

/// How the host shows and hides the dimension palette.
class IDimPalette {
public:
    virtual void showDimPalette() = 0;
    virtual void hideDimPalette() = 0;

protected:
    ~IDimPalette() = default;
};

/// The small image that the palette tracker draws next to the selected dimensions, or next to one just made, and the
/// cursor tests that open the dimension palette above it and close it again. It passes the dimensions that the
/// tracker chose on to the palette, and times how long the icon of a new dimension stays.
class CLuDimWidgetIcon : public QObject, public IDimPalette {
    Q_OBJECT

public:
    using DimIds = OdArray<OdDbObjectId>;

    enum eIconWidgetFlags : int { kNone = 0, kHovered = 2, kDrawn = 8 };
    /// How long the icon of a new dimension waits for the cursor.
    static constexpr int kTimerInterval = 3000;

    CLuDimWidgetIcon();
    ~CLuDimWidgetIcon() override;

    void setFlags(eIconWidgetFlags flags) { m_flags = flags; }
    eIconWidgetFlags getFlags() const { return m_flags; }
    const OdGePoint3d& getLocation() const { return m_location; }
    void setLocation(OdGePoint3d location) { m_location = location; }
    QImage* getImage() { return m_image.get(); }
    const QImage* getImage() const { return m_image.get(); }
    /// Where the cursor last found the icon, in the coordinates of the view's widget.
    QPoint getScreenPosition() const { return m_screenPosition; }

    /// Makes the palette for the document when there is none yet, and follows its showing and hiding.
    void initilise(CLuDocument* doc);
    /// The dimensions for the palette.
    void setDimensionIds(const DimIds& ids);
    const DimIds& getDimensionIds() const;
    /// Whether the user is editing in the palette.
    bool isWorking() const;
    bool isPaletteVisible() const;
    int getPaletteWidth() const;
    int getPaletteHeight() const;
    /// The palette shows the favourites and recent settings of the drawing just activated.
    void documentActivated();
    bool isBusy() const { return m_busy; }

    /// Follows the cursor over the icon, and opens or closes the palette; the context may be null.
    void processMousePoints(CLuTrackerContext* ctx, const CLuHitTestInfo* hit);
    bool isMouseOverIcon(CLuTrackerContext* ctx, const CLuHitTestInfo* hit);
    /// Whether the cursor is inside twice the palette's size around the icon.
    bool isMouseInPaltteAreaAndExtraArea(CLuTrackerContext* ctx, const CLuHitTestInfo* hit) const;
    void showPaletteInternal(bool hide);
    void hidePalette(bool hide);

    /// The palette's top left corner, in global coordinates, for the icon's point there: the palette stands just
    /// above the icon's image, or just below it when the screen leaves no room above, and never on it.
    static QPoint paletteCorner(const QPoint& icon, const QSize& palette, const QSize& image, const QRect& screen);
    void showDimPalette() override;
    void hideDimPalette() override;

    void startTimer();
    void endTimer();
    bool timerFired() const { return m_timerFired; }

    // For finding one's way while the icon's placement is worked on; the tracker uses neither.

    /// Outlines in red the area round the icon in which the cursor keeps the palette open, marks its corner, and
    /// writes the painter's window and viewport in the view's upper left corner.
    void drawTempDrawing(CLuTrackerContext* ctx, const CLuHitTestInfo* hit);
    /// Outlines in red the place of a palette standing on the icon, and answers whether the cursor is inside it. The
    /// point is not used.
    bool isValidLocation(CLuTrackerContext* ctx, OdGePoint3d point) const;

public slots:
    void slot_updateTimer();
    /// Ends the transparent command under which the palette was shown.
    void slot_paletteHidden();

private:
    /// The icon's location and the cursor, in the pixels in which the tracker draws; none without a view.
    struct ScreenPoints {
        QPoint icon;
        QPoint cursor;
    };
    static std::optional<ScreenPoints> screenPointsOf(const CLuTrackerContext* ctx, const OdGePoint3d& location);

    std::unique_ptr<QImage> m_image = std::make_unique<QImage>();
    OdGePoint3d m_location;
    QPoint m_screenPosition;
    eIconWidgetFlags m_flags = kNone;
    QTimer* m_timer = nullptr;
    bool m_timerFired = false;
    bool m_busy = false;
};
