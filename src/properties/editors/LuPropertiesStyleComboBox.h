#pragma once

#include "properties/editors/LuPropertiesWindowComboBox.h"
#include "sdk/database/OdDbEnums.h"

/// A palette box that lists the styles of one table of the drawing and writes the chosen one's id to the listed
/// objects. When their styles differ it offers the varies text first, which is no choice.
class CLuPropertiesStyleComboBox : public CLuPropertiesWindowComboBox {
    Q_OBJECT

public:
    CLuPropertiesStyleComboBox(QWidget* parent, const CLuPropertyDescription* description, OdDb::Table table);

    /// Lists the styles again and shows the listed objects' one.
    void Update();

private:
    void choose(int index);

    OdDb::Table m_table;
};

class CLuPropertiesTextStyleComboBox : public CLuPropertiesStyleComboBox {
    Q_OBJECT

public:
    CLuPropertiesTextStyleComboBox(QWidget* parent, const CLuPropertyDescription* description)
        : CLuPropertiesStyleComboBox(parent, description, OdDb::Table::TextStyle)
    {}
};

class CLuPropertiesDimStyleComboBox : public CLuPropertiesStyleComboBox {
    Q_OBJECT

public:
    CLuPropertiesDimStyleComboBox(QWidget* parent, const CLuPropertyDescription* description)
        : CLuPropertiesStyleComboBox(parent, description, OdDb::Table::DimStyle)
    {}
};
