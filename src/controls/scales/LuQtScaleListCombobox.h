#pragma once

#include "widgets/combos/LuQtComboBox.h"
#include "widgets/controls/LuUIControl.h"

#include <optional>

/// The scale of layout viewports: "Scale to fit" and the drawing's annotation scales, and a field that takes a custom
/// scale such as "1:50" or "1/4", which joins the drawing's scale list. It shows the scale of the active viewport, or
/// of the first selected one on the sheet, and sets those, each viewport in an undo step of its own. On the model tab
/// it is disabled and sets nothing; the owner enables it again.
class CLuQtScaleListCombobox : public CLuQtComboBox, public CLuUIControl {
    Q_OBJECT

public:
    CLuQtScaleListCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting);

    QObject* GetQObject() override { return this; }
    /// Rebuilds at once.
    void UpdateInternal() override { Update(); }
    void Update() override;
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override;

    void loadScaleList();
    void setCurrentWorkingScaleIndex();
    /// Gives the scale that the field names to the viewports; the second argument is not used.
    void setCurrentScale(bool apply, double = 0);
    /// Takes the field's text as a custom scale, adds it to the drawing and gives it to the viewports.
    void onEditTextChanged();
    /// The factor of the scale that the field names: of a scale of the drawing, or a plain number; -2 for none.
    double getCurrentScale();
    void updateControl();

    /// The paper and drawing units that a typed text stands for; none for one that is no scale.
    static std::optional<std::pair<double, double>> ParseCustomScale(const QString& text);

public slots:
    void on_item_activated(int);
    void ShowToolTip(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void applyStyleSheet();
    bool isModelTab();
};

/// The same box, whose list never opens and which a press does not reach.
class CLuQtScaleListComboboxPreview : public CLuQtScaleListCombobox {
public:
    CLuQtScaleListComboboxPreview(QWidget* parent, CLuDatabase* database, bool currentSetting);
    void showPopup() override {}

protected:
    void mousePressEvent(QMouseEvent* event) override { QWidget::mouseMoveEvent(event); }
};
