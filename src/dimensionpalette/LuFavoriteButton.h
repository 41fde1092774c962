#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "widgets/previews/LuPreviewWidget.h"

#include <memory>

class CLuDimDataController;
class CLuDimItem;
class OdDbBlockTableRecord;
class Ui_Widget;

/// One favourite or recent setting in the dimension palette's favourites menu. It shows what the text of the
/// palette's last dimension would look like with the setting, in black on grey, outlines itself while the cursor is
/// over it, and applies its setting on a left click.
///
/// The button does not own its setting, which must outlive it.
class CLuFavoriteButton : public CLuPreviewWidget {
    Q_OBJECT

public:
    using DimIds = OdArray<OdDbObjectId>;

    explicit CLuFavoriteButton(QWidget* parent = nullptr);
    ~CLuFavoriteButton() override;

    /// Takes the setting and draws its preview on the controller's last dimension.
    void setDimItem(const CLuDimItem* item, const CLuDimDataController* controller, bool favourite);
    const CLuDimItem* dimItem() const { return m_item; }
    bool isHovered() const { return m_hovered; }

    /// A scratch drawing that holds only the text of the controller's last dimension with the setting applied, and
    /// for a basic tolerance its box; empty without a dimension.
    OdSmartPtr<OdDbDatabase> dimPreview(const CLuDimItem* item, const CLuDimDataController* controller);
    /// Copies the controller's last dimension into the model space of `database`, in its standard dimension style.
    OdDbObjectId createDimension(OdSmartPtr<OdDbBlockTableRecord> modelSpace, const CLuDimDataController* controller,
                                 OdSmartPtr<OdDbDatabase> database);
    /// The notes and texts of the pictures of the dimensions, in order.
    DimIds getTextEntities(const DimIds& ids) const;
    /// Of the objects that open; invalid for none.
    OdGeExtents3d getTextExtents(const DimIds& ids) const;
    DimIds getDimensionsFromBlockTableRecord(OdDbObjectId block);

signals:
    void applyFavoriteItem();
    void applyRecentItem();

public slots:
    void slot_applyFavoriteItem();
    void slot_applyRecentItem();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void FillBackground(QPainter& painter) override;

private:
    /// Hands the drawing's record of the setting's name to the palette.
    void applyStored(bool favourite);

    const CLuDimItem* m_item = nullptr;
    std::unique_ptr<Ui_Widget> m_form;
    bool m_hovered = false;
    bool m_favourite = false;
};
