#pragma once

class CLuPropertiesWindow;
class QWidget;

/// A source of an extra section of the properties palette, shown above the property groups in a group of its own
/// whose title is the widget's window title. The palette asks for a new widget at each rebuild of its list and owns
/// it from then on; with the dynamic property "Hide Duplicate Property" set, the property group of that title goes.
class CLuCustomPropertiesWidget {
public:
    virtual ~CLuCustomPropertiesWidget() = default;

    /// The widget to show for the palette's objects, or null for none.
    virtual QWidget* GetWidget(CLuPropertiesWindow* window) = 0;
};
