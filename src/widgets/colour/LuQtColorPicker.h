#pragma once

#include "kernel/ui/LuDialog.h"
#include "sdk/database/values/OdCmColor.h"

#include <array>
#include <memory>

class CLuQtColorPickerCustomColor;
class CLuQtColorPickerSelectColorField;
class Ui_CLuQtColorPicker;

/// The dialog in which the user chooses the colour of entities: `setColor`, `exec`, then `getActualColor`.
class CLuQtColorPicker : public CLuDialog {
    Q_OBJECT

public:
    /// `indexOnly` leaves out the page for true colours; `withoutMatching` disables the buttons for ByLayer and
    /// ByBlock.
    CLuQtColorPicker(QWidget* parent, QColor color, bool indexOnly, bool withoutMatching);
    ~CLuQtColorPicker() override;

    /// Shows it as both the chosen and the prior colour.
    void setColor(OdCmColor color);
    /// Whether `setColor` writes the foreground colour as "Foreground", as at first, or as "White".
    void setWriteForeground(bool write) { m_writeForeground = write; }

    /// The result: "10,20,30", an index, or "ByLayer" or "ByBlock" in any letter case. "None" and "Foreground" come
    /// back only when `setColor` wrote them and the user left them.
    QString getActualColor();
    /// The text field, with the name of a colour replaced by its index.
    QString getColor();
    QString returnDisplayString(OdCmColor color);
    void setTextForLineEdit(int index);

    int GetHelpId() const override { return kHelpTopic; }

public slots:
    void when_mouse_hover(int index, QColor color);
    // A click on the grid, the basic colours and the greys.
    void when_mouse_click1(int index, QColor color);
    void when_mouse_click2(int index, QColor color);
    void when_mouse_click3(int index, QColor color);
    void when_color_changed(QColor color);
    void when_color_changed_frame(QColor color);
    void when_tab_change(int tab);
    void turn_when_line_edit();
    void when_editingFinished();
    void on_buttonBox_accepted();
    void on_pushButton_byBlock_clicked();
    void on_pushButton_byLayer_clicked();

signals:
    // For the two swatches.
    void color_changed_act(QColor color);
    void color_changed_prior(QColor color);
    // For a host that embeds the dialog.
    void color_changed_frame(QColor color);
    void color_changed_frame_p(QColor color);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Palette = CLuQtColorPickerSelectColorField;

    /// A text in the field with the preview that goes with it.
    struct Entry {
        QString text;
        QColor color;
        /// No palette has 0.
        int cell = 0;
    };

    static constexpr int kHelpTopic = 1902;

    std::array<Palette*, 3> palettes() const;
    void clearPalettes(const Palette* except = nullptr);
    void selectInPalettes(int index);
    /// Called once the colour and the palettes are set, as it remembers them with the text.
    void writeText(const QString& text);
    void choose(const QColor& color);
    void announceAsPrior();
    void takeClick(const Palette* palette, int index, const QColor& color);
    void matchTo(int index);
    bool holdsAcceptedWord() const;
    /// False when the text was refused.
    bool takeTypedText();
    void refuseTypedText();
    void returnToTextField();
    void complain();

    std::unique_ptr<Ui_CLuQtColorPicker> m_ui;
    CLuQtColorPickerCustomColor* m_customPage = nullptr;
    QColor m_color;
    /// What the dialog itself last wrote into the text field. It takes the place of a refused entry.
    Entry m_written;
    bool m_writeForeground = true;
    bool m_complaining = false;
    bool m_leftForButton = false;
    bool m_returningToTextField = false;
};
