#pragma once

#include "kernel/properties/LuVariant.h"

class CLuPropertiesWindow;
class CLuPropertyDescription;
class QWidget;

/// The second base of every editor in the properties palette, and of the drawing-aware boxes' palette variants: the
/// property that the editor shows, and the palette that owns it, through which a new value reaches every listed
/// object.
class CLuPropertiesWidget {
public:
    /// The window is `parent` when that is a palette, else none.
    CLuPropertiesWidget(const QWidget* parent, const CLuPropertyDescription* description);
    virtual ~CLuPropertiesWidget() = default;

    void SetPropertyDesc(const CLuPropertyDescription* description) { m_description = description; }
    const CLuPropertyDescription* GetPropertyDesc() const { return m_description; }
    CLuPropertiesWindow* GetPropertiesWindow() const { return m_window; }

    /// Writes the value to every object that the palette lists, in one transaction; `context` names a vertex or a
    /// point, or is empty. False without a palette or listed objects, or when any write was refused; a refusal also
    /// asks the palette to show the objects' values again.
    bool SetPropertyValueInternal(const CLuVariant& newValue, const CLuVariant& context);

private:
    const CLuPropertyDescription* m_description = nullptr;
    CLuPropertiesWindow* m_window = nullptr;
};
