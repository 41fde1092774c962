/*
 * Describes each colour channel as data, so that two handlers, one for boxes and one for bars, do
 * the work for all of them. The slots named after a colour just pass their channel to these
 * handlers. A colour from outside takes its own path through when_color_changed_frame.
 */
#pragma once

#include "widgets/colour/pages/LuQtColorPickerModelPage.h"

#include <array>
#include <memory>

class CLuQtColorPickerGradientColorField;
class QSpinBox;
class Ui_CLuQtColorPickerThirdPage;

/// A page for a host's own picker that edits a colour with a box and a bar for each of red, green and blue.
class CLuQtColorPickerThirdPage : public CLuQtColorPickerModelPage {
    Q_OBJECT

public:
    explicit CLuQtColorPickerThirdPage(QWidget* parent = nullptr);
    ~CLuQtColorPickerThirdPage() override;

public slots:
    void when_color_changed_frame(QColor color) override;
    void when_redBox(int value) { takeFromBox(m_red, value); }
    void when_greenBox(int value) { takeFromBox(m_green, value); }
    void when_blueBox(int value) { takeFromBox(m_blue, value); }
    void when_positiwhen_changed_red(int x) { takeFromBar(m_red, x); }
    void when_positiwhen_changed_green(int x) { takeFromBar(m_green, x); }
    void when_positiwhen_changed_blue(int x) { takeFromBar(m_blue, x); }
    void when_release_button();
    void setLabel() { showColorAsText(); }

private:
    // Joins QColor's getter and setter for one component to the two widgets that show it. The
    // pointers own nothing and stay null until the constructor has run setupUi.
    struct Channel {
        int (QColor::*get)() const = nullptr;
        void (QColor::*set)(int) = nullptr;
        QSpinBox* box = nullptr;
        CLuQtColorPickerGradientColorField* bar = nullptr;
    };

    // Hands out copies: they lead to the same widgets, but assigning to one leaves the member as
    // it was.
    std::array<Channel, 3> channels() const { return {m_red, m_green, m_blue}; }
    QColor colorWith(const Channel& channel, int value) const;
    void takeFromBox(const Channel& channel, int value);
    void takeFromBar(const Channel& channel, int x);
    void renewBars();

    std::unique_ptr<Ui_CLuQtColorPickerThirdPage> m_ui;
    Channel m_red;
    Channel m_green;
    Channel m_blue;
};
