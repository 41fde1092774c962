#pragma once

#include "controls/colour/LuQtSharedColorComboBox.h"
#include "properties/LuPropertiesWidget.h"

/// The colour editor of the properties palette: it shows one colour property of the palette's objects, read through
/// the property's description, and writes a choice through the palette. With no object to write to, a box that
/// follows the current setting sets the drawing's current colour.
class CLuQtPropertyColorComboBox : public CLuQtSharedColorComboBox, public CLuPropertiesWidget {
    Q_OBJECT

public:
    CLuQtPropertyColorComboBox(const CLuPropertyDescription* description, QWidget* parent, CLuDatabase* database,
                               bool currentSetting);

protected:
    bool OnGetColor(OdCmColor& value, OdCmColor& layerColor) override;
    void OnSetColor(const OdCmColor& color) override;
};

/// The palette's editor of a background colour, which may be None.
class CLuQtPropertyBackgroundColorComboBox : public CLuQtPropertyColorComboBox {
    Q_OBJECT

public:
    CLuQtPropertyBackgroundColorComboBox(const CLuPropertyDescription* description, QWidget* parent,
                                         CLuDatabase* database, bool currentSetting);
};

/// The palette's editor of a hatch's colour, which is never ByLayer or ByBlock.
class CLuQtPropertyHatchColorComboBox : public CLuQtPropertyColorComboBox {
    Q_OBJECT

public:
    CLuQtPropertyHatchColorComboBox(const CLuPropertyDescription* description, QWidget* parent, CLuDatabase* database,
                                    bool currentSetting);
};
