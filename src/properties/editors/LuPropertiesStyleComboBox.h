#pragma once

#include "properties/editors/LuPropertiesWindowComboBox.h"
#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbObjectId.h"

#include <QIcon>

class OdDbDatabase;

/// A palette box that lists the styles of one kind that the drawing holds, the annotative ones marked, and writes the
/// chosen one's id to the listed objects. When their styles differ it offers the varies text first, which is no
/// choice.
class CLuPropertiesStyleComboBox : public CLuPropertiesWindowComboBox {
    Q_OBJECT

public:
    /// The styles of a table of the drawing.
    CLuPropertiesStyleComboBox(QWidget* parent, const CLuPropertyDescription* description, OdDb::Table table);

    /// Lists the styles again and shows the listed objects' one.
    void Update();

protected:
    /// The styles to list, by name, in the order shown.
    virtual std::vector<std::pair<QString, OdDbObjectId>> styles(const OdDbDatabase& database) const;

private:
    void choose(int index);

    OdDb::Table m_table;
    QIcon m_annotativeIcon;
    QIcon m_plainIcon;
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

/// The multileader styles, from their dictionary in the order of their names; a drawing without one lists none, and
/// showing the box adds none.
class CLuPropertiesMLeaderStyleComboBox : public CLuPropertiesStyleComboBox {
    Q_OBJECT

public:
    CLuPropertiesMLeaderStyleComboBox(QWidget* parent, const CLuPropertyDescription* description)
        : CLuPropertiesStyleComboBox(parent, description, OdDb::Table::Block)
    {}

protected:
    std::vector<std::pair<QString, OdDbObjectId>> styles(const OdDbDatabase& database) const override;
};
