#pragma once

#include "controls/colour/LuQtColorComboBoxBase.h"

/// A colour box whose custom colours are one list shared by every colour box of the library, so that a colour picked in
/// one is offered by all. The list lives as long as the library and is never saved.
class CLuQtSharedColorComboBox : public CLuQtColorComboBoxBase {
    Q_OBJECT

public:
    CLuQtSharedColorComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting)
        : CLuQtColorComboBoxBase(parent, database, currentSetting)
    {}

    /// For the host: adds a colour unless it is listed, ByLayer, ByBlock or one of the nine first index colours, and
    /// keeps the sixteen newest.
    static void addColorToCustomList(const OdCmColor& color);

protected:
    int getCustomCount() override { return int(m_CustomColors.size()); }
    /// A default colour for a position outside the list.
    OdCmColor getColor(int index) override;
    void addColor(const OdCmColor& color) override { m_CustomColors.push_back(color); }
    void eraseColor(int index) override;
    void clearColors() override { m_CustomColors.clear(); }

private:
    static std::vector<OdCmColor> m_CustomColors;
};
