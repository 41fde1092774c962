#pragma once

#include "controls/layers/LuQtLayerComboBox.h"
#include "sdk/database/layerfilters/OdLyLayerFilter.h"

#include <QListView>

class CLuLayerItemView;

/// The layer box of the tool bars whose list shows the state of each layer in front of its name, and switches it on
/// or off, freezes or thaws it (also in the active viewport of a sheet), locks or unlocks it and changes its colour by
/// a click into those cells, while the list stays open. A click on the name chooses the layer as the plain box does.
/// It lists only the layers that the drawing's current layer filter lets through.
class CLuQtDetailedLayerComboBox : public CLuQtLayerComboBox {
    Q_OBJECT

public:
    struct SwitchProperties {
        enum Type { Off = 0, Frozen = 1, Locked = 2, FrozenViewport = 3, Nothing = 4 };
    };

    CLuQtDetailedLayerComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting, bool usage = false);

    void Update() override;
    bool useIcon() const override { return true; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showPopup() override;
    void hidePopup() override;
    bool isPopupOpen() const { return m_popupOpen; }

    /// Acts on the layer whose name the row shows; every switch but Nothing is announced as "LAYER_CHGPROP" and is
    /// an undo step "LAYER CONTROL".
    void switchProperty(QModelIndex index, SwitchProperties::Type type);
    void switchOff(QModelIndex index) { switchProperty(index, SwitchProperties::Off); }
    void switchFrozen(QModelIndex index) { switchProperty(index, SwitchProperties::Frozen); }
    void switchLocked(QModelIndex index) { switchProperty(index, SwitchProperties::Locked); }
    void switchFrozenViewport(QModelIndex index) { switchProperty(index, SwitchProperties::FrozenViewport); }
    void switchNothing(QModelIndex index) { switchProperty(index, SwitchProperties::Nothing); }

    /// The layer's own colour; white when the row names no layer.
    OdCmColor getColor(QModelIndex index);
    void changeColor(QModelIndex index, const OdCmColor& color);
    /// Notes, in a layer of an external reference, that the drawing overrides one of its properties.
    void setXDataForXRefOverride(OdDbLayerTableRecordPtr layer, int kind);
    /// The filter and all nested in it, parents first, each once.
    void getNestedFilters(const OdLyLayerFilterPtr& filter, OdArray<OdLyLayerFilterPtr>& filters);

    CLuLayerItemView* itemView() const { return m_view; }

private:
    std::vector<OdDbLayerTableRecordPtr> layersNamed(const QString& text);
    void filterRows();
    bool staysListed(const OdDbLayerTableRecord& layer, const OdArray<OdLyLayerFilterPtr>& filters, bool inverted,
                     bool everyLayer) const;

    CLuLayerItemView* m_view;
    bool m_popupOpen = false;
};

/// The detailed layer box as a picture: its list never opens.
class CLuQtDetailedLayerComboBoxPreview : public CLuQtDetailedLayerComboBox {
    Q_OBJECT

public:
    CLuQtDetailedLayerComboBoxPreview(QWidget* parent, CLuDatabase* database, bool currentSetting)
        : CLuQtDetailedLayerComboBox(parent, database, currentSetting, false)
    {}

    void showPopup() override {}
};

/// The list inside the detailed layer box's pop-up, which turns a press into the state cells into a switch.
class CLuLayerItemView : public QListView {
    Q_OBJECT

public:
    CLuLayerItemView(CLuQtDetailedLayerComboBox* owner, QWidget* parent);

    /// Runs the colour picker without ByLayer and ByBlock at once; true when the user accepted it. A press into a
    /// colour cell runs it later, once the press has been handled.
    bool DisplayColorPicker(OdCmColor& color, QWidget* parent);
    /// Keeps the box from taking a row for a second, so that the pop-up stays open.
    void blockComboSignals();
    void restoreComboSignals();

    bool isPressed() const { return m_pressed; }
    void clearPressed() { m_pressed = false; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void pickColorLater(const QModelIndex& index);

    CLuQtDetailedLayerComboBox* m_owner;
    bool m_pressed = false;
};
