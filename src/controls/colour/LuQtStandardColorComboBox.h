#pragma once

#include "controls/colour/LuQtSharedColorComboBox.h"

/// The colour box of the toolbars: the colour of the selected entities, or the drawing's current colour (CECOLOR) when
/// nothing is selected, and a choice sets the one or the other.
class CLuQtStandardColorComboBox : public CLuQtSharedColorComboBox {
    Q_OBJECT

public:
    CLuQtStandardColorComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting);

public slots:
    /// Hands the keyboard back to the toolbar after a choice.
    void onSetFocus();

protected:
    bool OnGetColor(OdCmColor& value, OdCmColor& layerColor) override;
    void OnSetColor(const OdCmColor& color) override;
    /// Writes as the box does, to the objects selected by then, or the current colour when none are.
    ColorWriter detachedWriter() override;
};

/// The toolbar colour box as a read-only picture: its list never opens and nothing it reaches is written.
class CLuQtStandardColorComboBoxPreview : public CLuQtStandardColorComboBox {
    Q_OBJECT

public:
    using CLuQtStandardColorComboBox::CLuQtStandardColorComboBox;

    void showPopup() override {}

protected:
    void OnSetColor(const OdCmColor&) override {}
    ColorWriter detachedWriter() override { return {}; }
};
