#pragma once

#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "widgets/combos/LuQtComboBox.h"
#include "widgets/controls/LuUIControl.h"

#include <QIcon>

class QSize;

/// The base of the layer boxes: which layers are listed, in which order, with which texts and pictures of their
/// state, the layer of the selection with its *VARIES* row, and what a choice does before the derived class writes it
/// (`OnSetLayer`). Each row carries its layer's id.
class CLuQtLayerComboBoxBase : public CLuQtComboBox, public CLuUIControl {
    Q_OBJECT

public:
    /// One row, as it is collected before the list is filled.
    struct LAYERITEM {
        QString text{};
        unsigned char flags = 0;
        /// The packed colour; 0 when no pictures are drawn.
        unsigned int color = 0;
        OdDbObjectId id{};
    };

    /// The state bits of a row.
    enum LayerFlag : unsigned char {
        kDependent = 0x01,
        kOff = 0x02,
        kFrozen = 0x04,
        kLocked = 0x08,
        kFrozenInViewport = 0x10,
    };

    /// `showVaries`: with objects on several layers show *VARIES* in place of a layer. `usage`: let the filter of the
    /// layers in use look at what the drawing uses.
    CLuQtLayerComboBoxBase(QWidget* parent, CLuDatabase* database, bool currentSetting, bool showVaries, bool usage);
    ~CLuQtLayerComboBoxBase() override;

    /// Builds the list if it is empty, and makes the layer's row current as a choice would.
    void setCurrentValue(OdDbObjectId layer);
    /// The layer shown, and whether the objects lie on several.
    void getActiveLayerId(OdDbObjectId& layer, bool& varies);
    /// Numeric, without regard to case, in the user's language.
    static bool compareItems(const LAYERITEM& first, const LAYERITEM& second);
    /// Shortened in the middle to the width of the box.
    QString getOptimalString(const QString& text) const;
    /// The layer of the current row of the box that sent the signal being handled.
    OdDbLayerTableRecordPtr getLayerTableRecord();
    /// Whether the drawing applies its current layer filter the other way round.
    bool getFilterInverted();

    QObject* GetQObject() override { return this; }
    void UpdateInternal() override { update(); }
    void Update() override;
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    /// The rows of the drawing left go at once: chosen after the switch, they would write that drawing's layers into
    /// this one. The next paint lists the drawing now shown.
    void DatabaseDetached(CLuDocument* document, CLuDatabase* database) override;

    /// The state picture: a cell for on, thawed, thawed in the viewport (with `viewportColumn`) and unlocked, then a
    /// swatch of the colour.
    virtual QIcon getIcon(unsigned char flags, bool viewportColumn, unsigned int color);
    /// A round swatch of a packed colour.
    QIcon GetColorIcon(const unsigned int& color, double ratio) const;
    /// The picture with state pictures.
    virtual bool useIcon() const { return false; }

    /// Whether the rebuild looks at the drawing's layer filters.
    static bool m_bNeedToExploreFilters;

protected slots:
    virtual void setToolTip(const QString&) {}

protected:
    virtual void OnSetLayer(OdDbObjectId layer) = 0;
    /// The layer that the box keeps of its own; null when it shows the drawing's.
    virtual OdDbObjectId GetActiveLayerId() const { return {}; }

    bool event(QEvent* event) override { return CLuQtComboBox::event(event); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    bool showsVaries() const { return m_showVaries; }
    bool lookAtUsage() const { return m_usage; }
    /// Whether a layout's viewport is active, so that the pictures have a viewport column.
    bool hadViewportColumn() const { return m_viewportColumn; }

private slots:
    void on_item_activated(int index);

private:
    std::vector<LAYERITEM> collectItems(CLuDatabase& database, OdDbObjectId shown);
    void fillItems(const std::vector<LAYERITEM>& items);
    void chooseCurrent(OdDbObjectId shown, bool varies);

    bool m_showVaries;
    bool m_usage;
    bool m_viewportColumn = false;
};

/// Negative, zero or positive as the first comes before, with or after the second: without regard to case, in the
/// user's language, and with numbers by their value, so that "Layer2" comes before "Layer10".
int naturalCompare(const QString& first, const QString& second);

/// The picture centred on a clear canvas of the size.
QIcon fixIcons(QIcon icon, QSize size);
