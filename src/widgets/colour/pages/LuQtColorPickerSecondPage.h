#pragma once

#include "widgets/colour/pages/LuQtColorPickerModelPage.h"

#include <memory>

class Ui_CLuQtColorPickerSecondPage;

/// A page for a host's own picker that edits a colour by hue, saturation and lightness.
class CLuQtColorPickerSecondPage : public CLuQtColorPickerModelPage {
    Q_OBJECT

public:
    explicit CLuQtColorPickerSecondPage(QWidget* parent = nullptr);
    ~CLuQtColorPickerSecondPage() override;

public slots:
    /// A grey leaves the hue as it was.
    void when_color_changed_frame(QColor color) override;
    void when_box_hue_changed(int hue);
    void when_box_sat_changed(int saturation);
    void when_box_lum_changed(int lightness);
    /// A drag in the field.
    void when_positiwhen_changed(int x, int y);
    /// A drag on the bar.
    void when_positiwhen_changed(int y);
    void when_release_button() { announceCompleteChange(); }
    void setLabels() { showColorAsText(); }

private:
    static constexpr int kMidLightness = 50;

    QColor colorAt(int lightness) const;
    void showInBoxes();
    void announceHueAndSaturation();

    std::unique_ptr<Ui_CLuQtColorPickerSecondPage> m_ui;
    int m_hue = 0;
    int m_saturation = 0;
    int m_lightness = kMidLightness;
};
