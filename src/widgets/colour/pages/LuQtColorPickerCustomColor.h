#pragma once

#include <QWidget>

#include <memory>

class Ui_CLuQtColorPickerCustomColor;

/// The picker's page for true colours. It keeps red, green and blue in step with hue, saturation and lightness, and
/// emits nothing: the dialog reads the colour when it needs it.
class CLuQtColorPickerCustomColor : public QWidget {
    Q_OBJECT

public:
    /// Each from 0 to 255.
    struct _ColorRGB {
        double red = 0;
        double green = 0;
        double blue = 0;
    };

    /// Degrees, percent and percent.
    struct _ColorHSL {
        double hue = 0;
        double saturation = 0;
        double lightness = 0;
    };

    explicit CLuQtColorPickerCustomColor(QWidget* parent = nullptr);
    ~CLuQtColorPickerCustomColor() override;

    // Both give whole numbers.
    static _ColorHSL convert(_ColorRGB rgb);
    static _ColorRGB convert(_ColorHSL hsl);

    QColor getColor() const;
    /// Whether the user has changed the colour since `setColor`.
    bool isModified() const { return m_modified; }

    /// Shows the colour in all controls, as the next five do for some. It hides QWidget's `update`.
    void update();
    void updateRGB();
    void updateHSL();
    void updatePicker();
    void updateColor();
    void updateTextBox();

    /// Shows a text in place of the components, until `activateTextBox` or a change by the user.
    void updateText(QString text);
    void activateTextBox();

public slots:
    void setColor(QColor color);
    void setPriorColor(QColor color);
    void valRGBChanged();
    void valHSLChanged();
    void valColorSatHuePickerChanged(int x, int y);
    void valColorLumPickerChanged(int y);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void takeFromUser(_ColorRGB rgb, _ColorHSL hsl);
    void takeFromUser(_ColorHSL hsl) { takeFromUser(convert(hsl), hsl); }

    std::unique_ptr<Ui_CLuQtColorPickerCustomColor> m_ui;
    _ColorRGB m_rgb;
    _ColorHSL m_hsl;
    bool m_modified = false;
};
