/*
 * Lets Qt build the standard buttons, then tags four of them for style sheets and adds its own
 * round button in the help role.
 */
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include "widgets/buttons/LuMacHelpPushButton.h"

#include <QVariant>

CLuQtDialogButtonBox::CLuQtDialogButtonBox(QWidget* parent) : QDialogButtonBox(parent) {}

void CLuQtDialogButtonBox::setStandardButtons(StandardButtons buttons)
{
    static constexpr struct {
        StandardButton which;
        const char* name;
        const char* styleClass;
    } kNamed[] = {{Ok, "okbtn", "buttonBoxOk"},
                  {Cancel, "cancelbtn", "buttonBoxCancel"},
                  {Apply, "applybtn", "buttonBoxApply"},
                  {Close, "closebtn", "buttonBoxClose"}};

    // Qt does not count this button among the standard ones, so a second call would otherwise
    // leave two. The QPointer becomes null here, and stays null when Help is not asked for.
    delete m_helpButton;
    QDialogButtonBox::setStandardButtons(buttons & ~Help);
    for (const auto& [which, name, styleClass] : kNamed) {
        if (QPushButton* named = button(which)) {
            named->setObjectName(name);
            named->setProperty("styleclass", styleClass);
        }
    }
    if (buttons.testFlag(Help)) {
        m_helpButton = new CLuMacHelpPushButton;
        addButton(m_helpButton, HelpRole);
    }
}

QPushButton* CLuQtDialogButtonBox::button(StandardButton which) const
{
    // The base class never receives Help and would return null for it.
    return which == Help ? m_helpButton.data() : QDialogButtonBox::button(which);
}
