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
    /// Outside a palette, or in one that lists nothing, sets the current colour as a choice would; in a palette that
    /// lists objects, says that the choice was not written, the property having gone with the editor.
    ColorWriter detachedWriter() override;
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
