#pragma once

#include "controls/LuDrawingComboBox.h"
#include "sdk/database/objects/OdDbMlineStyle.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"

#include <QIcon>

class OdDbEntity;
struct CLuNamedStyleKind;

/// The styles of one kind that a drawing holds, by name: the style of the selected objects, else the drawing's
/// current style, or in a dialog a style that the owner keeps. A choice is written to the selected objects, or made
/// current when none are selected, or only kept. What differs between the kinds is a CLuNamedStyleKind.
class CLuQtNamedStyleCombobox : public CLuDrawingComboBox {
    Q_OBJECT

public:
    /// `currentSetting` false keeps a style of the box's own, which `setCurrentValue` gives.
    CLuQtNamedStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting, const CLuNamedStyleKind& kind);

    /// The style shown with nothing selected: the drawing's current one, or the standard one where it has none. A
    /// drawing that lacks a standard style gets one only when the user chooses its row.
    OdDbObjectId OnGetActive();
    void setCurrentValue(OdDbObjectId style);

    void Update() override;
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
    /// Forgets the style it holds, too, when it is the drawing's that is left.
    void DatabaseDetached(CLuDocument* document, CLuDatabase* database) override;

protected slots:
    void on_item_activated(int index);

protected:
    /// The style of the current row, or else the one kept; null when neither opens.
    OdDbObjectId findStyle() const;
    /// Writes the style to the selected objects or makes it current, or in a dialog only keeps it.
    void applyStyle();

private:
    struct Shown {
        OdDbObjectId style;
        bool varies = false;
    };
    Shown shownValue(OdDbObjectId current);
    /// Whether any of the objects that the box acts on has a style of its kind.
    bool selectionCarriesStyles();
    void addStyleRow(OdDbObjectId style, const OdString& name);

    const CLuNamedStyleKind& m_kind;
    OdDbObjectId m_heldId;
    QIcon m_annotativeIcon;
    QIcon m_plainIcon;
};

class CLuQtTextStyleCombobox : public CLuQtNamedStyleCombobox {
    Q_OBJECT
public:
    CLuQtTextStyleCombobox(QWidget* parent = nullptr, CLuDatabase* database = nullptr, bool currentSetting = false);
    OdDbTextStyleTableRecordPtr getTextStyleTableRecord() const;
    void OnSetTextStyle() { applyStyle(); }
};

class CLuQtDimStyleCombobox : public CLuQtNamedStyleCombobox {
    Q_OBJECT
public:
    CLuQtDimStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting);
    OdDbDimStyleTableRecordPtr getDimStyleTableRecord() const;
    void OnSetDimStyle() { applyStyle(); }
};

class CLuQtMleaderStyleCombobox : public CLuQtNamedStyleCombobox {
    Q_OBJECT
public:
    CLuQtMleaderStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting);
    /// Null also for a style from a file, whose settings are not modelled.
    OdDbMLeaderStylePtr getMleaderStyle() const;
    void OnSetMleaderStyle() { applyStyle(); }
};

class CLuQtTableStyleCombobox : public CLuQtNamedStyleCombobox {
    Q_OBJECT
public:
    CLuQtTableStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting);
    OdDbTableStylePtr getTableStyle() const;
    void OnSetTableStyle() { applyStyle(); }
};

/// Multiline styles. With objects selected it only shows their style and cannot be used.
class CLuQtRichLineStyleCombobox : public CLuQtNamedStyleCombobox {
    Q_OBJECT
public:
    CLuQtRichLineStyleCombobox(QWidget* parent, CLuDatabase* database, bool currentSetting);
    OdDbMlineStylePtr getRichLineStyle() const;
    void OnSetRichLineStyle() { applyStyle(); }
};

/// The same boxes with a list that never opens, and no tip.
template <class Box>
class CLuNamedStylePreview : public Box {
public:
    CLuNamedStylePreview(QWidget* parent, CLuDatabase* database, bool currentSetting)
        : Box(parent, database, currentSetting)
    {
        Box::setToolTip({});
    }
    void showPopup() override {}
};

using CLuQtTextStyleComboboxPreview = CLuNamedStylePreview<CLuQtTextStyleCombobox>;
using CLuQtDimStyleComboboxPreview = CLuNamedStylePreview<CLuQtDimStyleCombobox>;
using CLuQtMleaderStyleComboboxPreview = CLuNamedStylePreview<CLuQtMleaderStyleCombobox>;
using CLuQtTableStyleComboboxPreview = CLuNamedStylePreview<CLuQtTableStyleCombobox>;
using CLuQtRichLineStyleComboboxPreview = CLuNamedStylePreview<CLuQtRichLineStyleCombobox>;
