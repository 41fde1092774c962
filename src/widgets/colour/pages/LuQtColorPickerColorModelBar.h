#pragma once

#include <QButtonGroup>
#include <QWidget>

#include <memory>

class Ui_CLuQtColorPickerColorModelBar;

/// Stands beside the HSL and RGB pages in a host's own picker: it shows the colour and asks which page is wanted.
class CLuQtColorPickerColorModelBar : public QWidget {
    Q_OBJECT

public:
    /// The ids of the buttons.
    enum Model : int { kRgb = 0, kHsl = 1 };

    explicit CLuQtColorPickerColorModelBar(QWidget* parent = nullptr);
    ~CLuQtColorPickerColorModelBar() override;

    QButtonGroup* getColorModeGroupBox() { return &m_models; }

public slots:
    void when_color_changed(QColor color);
    /// The prior colour.
    void when_color_changed_p(QColor color);

private:
    std::unique_ptr<Ui_CLuQtColorPickerColorModelBar> m_ui;
    QButtonGroup m_models;
};
