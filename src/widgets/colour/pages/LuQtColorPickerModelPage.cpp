/*
 * Ties a text box to the page's colour in both directions. `color_changed` writes the colour into
 * the box, and the end of an edit parses the text, loads it through the derived page and announces
 * it. The derived page must call `useTextBox` before anything else here runs, as the other methods
 * use the box without a check for null.
 */
#include "widgets/colour/pages/LuQtColorPickerModelPage.h"

#include "widgets/colour/ColorText.h"

#include <QLineEdit>

CLuQtColorPickerModelPage::~CLuQtColorPickerModelPage()
{
    // The text box loses the focus when the window goes, which is after the page has.
    if (m_textBox)
        m_textBox->disconnect(this);
}

void CLuQtColorPickerModelPage::useTextBox(QLineEdit* textBox)
{
    m_textBox = textBox;
    connect(textBox, &QLineEdit::editingFinished, this, &CLuQtColorPickerModelPage::textChanged);
    connect(this, &CLuQtColorPickerModelPage::color_changed, this, &CLuQtColorPickerModelPage::showColorAsText);
    connect(this, &CLuQtColorPickerModelPage::color_changed_frame, this,
            &CLuQtColorPickerModelPage::turn_when_line_edit);
}

void CLuQtColorPickerModelPage::updateText(QString text)
{
    m_textBox->setText(text);
    m_textBox->setEnabled(false);
}

void CLuQtColorPickerModelPage::turn_when_line_edit()
{
    m_textBox->setEnabled(true);
}

void CLuQtColorPickerModelPage::textChanged()
{
    if (const auto color = LuColorText::parse(m_textBox->text())) {
        // The derived page stores the colour in `m_color`, which the announcement then sends.
        when_color_changed_frame(*color);
        announceCompleteChange();
    }
}

void CLuQtColorPickerModelPage::showColorAsText()
{
    m_textBox->setText(LuColorText::format(m_color));
}

void CLuQtColorPickerModelPage::announceCompleteChange()
{
    // The complete change goes first: it enables the text box, and the second signal then fills
    // it.
    emit color_changed_frame(m_color);
    emit color_changed(m_color);
}
