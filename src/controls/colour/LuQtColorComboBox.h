#pragma once

#include "controls/colour/LuQtSharedColorComboBox.h"
#include "sdk/database/OdDbObjectId.h"

/// The colour box of dialogs: it holds a colour of its own, which the dialog sets and reads back, and leaves the
/// drawing alone.
class CLuQtColorComboBox : public CLuQtSharedColorComboBox {
    Q_OBJECT

public:
    CLuQtColorComboBox(QWidget* parent = nullptr, CLuDatabase* database = nullptr, bool currentSetting = false)
        : CLuQtSharedColorComboBox(parent, database, currentSetting)
    {}

    OdCmColor getColor() const { return m_color; }
    /// The ByLayer swatch shows the colour of `layer`, or of the current layer while it is null.
    void setColor(OdCmColor color, OdDbObjectId layer = {});
    /// Shows the *VARIES* row in place of the colour, which stays.
    void setFillBlank(bool fill) { m_bFillBlank = fill; }
    bool fillBlank() const { return m_bFillBlank; }

protected:
    using CLuQtSharedColorComboBox::getColor;
    bool OnGetColor(OdCmColor& value, OdCmColor& layerColor) override;
    void OnSetColor(const OdCmColor& color) override { m_color = color; }

private:
    OdCmColor m_color;
    OdDbObjectId m_layerId;
    bool m_bFillBlank = false;
};
