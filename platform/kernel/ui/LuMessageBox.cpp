/*
 * Shows plain-text message boxes, either through four static calls or from a flag word. Both ways
 * end in `ask`, which builds the box, runs it and reports the button clicked. The flag word is cut
 * into groups of four bits that index small tables, and the answer's position in another table
 * becomes the returned number. The services' MessageBox is defined here too and takes the flag
 * word's path.
 */
#include "kernel/ui/LuMessageBox.h"

#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"

#include <algorithm>
#include <array>

namespace {

using Box = QMessageBox;

Box::StandardButton ask(Box::Icon icon, QWidget* parent, const QString& title, const QString& text,
                        Box::StandardButtons buttons, Box::StandardButton defaultButton)
{
    CLuMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    box.exec();
    // A box closed with no button clicked counts as Cancel, even when it offers no such button.
    return box.clickedButton() ? box.standardButton(box.clickedButton()) : Box::Cancel;
}

// An index past the end takes the first row, so unknown flag values give Ok, no icon or the first
// button.
template <class Table>
auto rowOrFirst(const Table& table, unsigned index)
{
    return table[index < table.size() ? index : 0];
}

} // namespace

CLuMessageBox::CLuMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                             QWidget* parent)
    : QMessageBox(icon, title, {}, buttons, parent ? parent : GetLuSystemServices()->GetMainWindow())
{
    // The base gets an empty text, so that the real one is set only once the format is plain.
    setTextFormat(Qt::PlainText);
    setText(text);
}

Box::StandardButton CLuMessageBox::information(QWidget* parent, const QString& title, const QString& text,
                                               StandardButtons buttons, StandardButton defaultButton)
{
    return ask(Information, parent, title, text, buttons, defaultButton);
}

Box::StandardButton CLuMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                                            StandardButtons buttons, StandardButton defaultButton)
{
    return ask(Question, parent, title, text, buttons, defaultButton);
}

Box::StandardButton CLuMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                                           StandardButtons buttons, StandardButton defaultButton)
{
    return ask(Warning, parent, title, text, buttons, defaultButton);
}

Box::StandardButton CLuMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                            StandardButtons buttons, StandardButton defaultButton)
{
    return ask(Critical, parent, title, text, buttons, defaultButton);
}

int CLuMessageBox::ShowByFlags(const QString& title, const QString& text, int flags)
{
    using Buttons = std::array<StandardButton, 3>;
    // Short rows are filled up with zero, which is NoButton and adds nothing when the three are
    // joined.
    constexpr std::array kButtonSets{
        Buttons{Ok},      Buttons{Ok, Cancel},   Buttons{Abort, Retry, Ignore}, Buttons{Yes, No, Cancel},
        Buttons{Yes, No}, Buttons{Retry, Cancel}};
    constexpr std::array kIcons{NoIcon, Critical, Question, Warning, Information};
    // Must keep the order of LuMessageAnswer, whose values run on from 1: Yes stands at index 5
    // and is returned as 6.
    constexpr std::array kAnswers{Ok, Cancel, Abort, Retry, Ignore, Yes, No};

    // For example, 0x124 has set 4, icon 2 and default 1: Yes and No, the question icon, and No as
    // the default.
    const Buttons buttons = rowOrFirst(kButtonSets, flags & 0xF);
    const StandardButton answer = ask(rowOrFirst(kIcons, flags >> 4 & 0xF), nullptr, title, text,
                                      buttons[0] | buttons[1] | buttons[2], rowOrFirst(buttons, flags >> 8 & 0xF));
    return LuMessageAnswer::kOk +
           static_cast<int>(std::find(kAnswers.begin(), kAnswers.end(), answer) - kAnswers.begin());
}

// The services' message box is this one, so that the services need not know the interface.
int CLuSystemServices::MessageBox(const CLuString& text, const CLuString& caption, int flags)
{
    return CLuMessageBox::ShowByFlags(caption.isEmpty() ? GetLuResources()->GetProductName() : caption, text, flags);
}
