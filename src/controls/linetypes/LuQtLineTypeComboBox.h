#pragma once

#include "controls/LuDrawingComboBox.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"

#include <QPixmap>

#include <functional>

class CLuDialogForList;
class CLuDlgLinetypeManager;
class OdDbEntity;

/// The linetype manager that a linetype box runs now, so that a box can bring it to the front; null when none runs.
extern CLuDlgLinetypeManager* _pLineTypeManagerDialog;

/// The linetypes of a drawing by their names, each with the end of its description, optionally ByBlock and ByLayer, a
/// blank first entry and a last entry "Other..." that opens the linetype manager. Each entry carries its record's id.
/// A derived class says where the value shown comes from and where a choice goes.
class CLuQtLineTypeComboBoxBase : public CLuDrawingComboBox {
    Q_OBJECT

public:
    CLuQtLineTypeComboBoxBase(QWidget* parent, CLuDatabase* database, bool currentSetting);

    /// Writes a chosen linetype.
    virtual void OnSetLinetype(OdDbObjectId linetype) = 0;
    /// What is shown when no object decides it; null shows the entry chosen last.
    virtual OdDbObjectId OnGetActive();
    virtual void showCustomText(bool show) { m_bShowCustomText = show; }
    /// The linetype that one selected object contributes.
    virtual OdDbObjectId GetEntityLineType(OdDbEntity* entity);

    void Update() override;
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
    /// Forgets the linetype chosen last, too, when it is the drawing's that is left.
    void DatabaseDetached(CLuDocument* document, CLuDatabase* database) override;

    static QString returnDisplayString(OdDbObjectId linetype);
    /// The pattern drawn 50 pixels wide and as high as the box, one pixel to a drawing unit.
    QPixmap createIconFromRecord(OdDbObjectId linetype) const;
    /// The record of the current entry, or of the linetype chosen last while "Other..." is current; null for none.
    OdDbLinetypeTableRecordPtr getLinetypeTableRecord() const;
    /// Shows the entry whose text is the linetype's name. It counts as a choice.
    void setCurrentValue(OdDbObjectId linetype);

    /// Lists the first two records of the table, ByBlock and ByLayer, and lets the manager list them.
    bool m_bShowByBlockByLayer = true;
    bool m_bShowOther = false;

protected slots:
    void on_item_activated(int index);

protected:
    bool event(QEvent* event) override;

    using Writer = std::function<void(OdDbObjectId linetype)>;
    /// What writes a linetype accepted in the manager once the list has gone while the manager ran, taken when the
    /// manager opens; none for a picker whose choice lives only in the list.
    virtual Writer detachedWriter() { return {}; }

    OdDbObjectId m_currentLinetypeId;
    int m_nCurrentIndex = 0;
    bool m_bShowCustomText = false;

private:
    struct Shown {
        OdDbObjectId linetype;
        OdDbObjectId layer;
        bool varies = false;
    };
    Shown shownValue();
    static QString entryText(const CLuDatabase& database, const OdDbLinetypeTableRecord& record, OdDbObjectId layer);
    void runLinetypeManager(CLuDialogForList& run);
    bool isOtherIndex(int index) const { return m_bShowOther && index >= count() - 1; }
};

/// The linetype box of the toolbars: the linetype of the selected objects, or the drawing's current linetype when
/// none are selected, and a choice written to them.
class CLuQtLineTypeComboBox : public CLuQtLineTypeComboBoxBase {
    Q_OBJECT

public:
    CLuQtLineTypeComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting);

    void OnSetLinetype(OdDbObjectId linetype) override;
    OdDbObjectId OnGetActive() override;

protected:
    /// Writes as the box does, to the objects selected by then, or the current linetype when none are.
    Writer detachedWriter() override;
};

/// The toolbar box whose list never opens.
class CLuQtLineTypeComboBoxPreview : public CLuQtLineTypeComboBox {
public:
    using CLuQtLineTypeComboBox::CLuQtLineTypeComboBox;
    void showPopup() override {}
};

/// A picker for dialogs: the choice stays in the box, and neither the objects nor the drawing are looked at.
class CLuQtLineTypeStandardComboBox : public CLuQtLineTypeComboBoxBase {
public:
    using CLuQtLineTypeComboBoxBase::CLuQtLineTypeComboBoxBase;
    void OnSetLinetype(OdDbObjectId) override {}
    OdDbObjectId OnGetActive() override { return {}; }
};

/// The picker of a table cell's border linetype. Whatever the selected objects have, it shows the border's own.
class CLuQtBorderLineTypeComboBox : public CLuQtLineTypeComboBoxBase {
public:
    /// Without a database it follows the active drawing.
    explicit CLuQtBorderLineTypeComboBox(QWidget* parent, CLuDatabase* database = nullptr, bool currentSetting = false)
        : CLuQtLineTypeComboBoxBase(parent, database, currentSetting)
    {}
    void OnSetLinetype(OdDbObjectId linetype) override { m_borderLinetypeId = linetype; }
    OdDbObjectId OnGetActive() override { return m_borderLinetypeId; }
    const OdDbObjectIdArray& GetIdArray() override { return m_noObjects; }

private:
    OdDbObjectId m_borderLinetypeId;
    OdDbObjectIdArray m_noObjects;
};

/// The picker of one of the three linetypes of a dimension style, which the owner supplies. It shows the style's value,
/// not that of the selected objects.
class CLuQtLineTypeDimComboBox : public CLuQtLineTypeComboBoxBase {
public:
    enum LinetypeKind { kDimensionLine, kFirstExtensionLine, kSecondExtensionLine };
    using CLuQtLineTypeComboBoxBase::CLuQtLineTypeComboBoxBase;

    void OnSetLinetype(OdDbObjectId linetype) override;
    OdDbObjectId OnGetActive() override;
    const OdDbObjectIdArray& GetIdArray() override { return m_noObjects; }

    /// Which of the style's linetypes the box edits.
    int m_nLinetypeKind = kDimensionLine;
    /// Gives the style being edited; the box shows and writes nothing without it.
    OdDbDimStyleTableRecordPtr (*m_pfnGetDimStyle)() = nullptr;

private:
    OdDbObjectIdArray m_noObjects;
};
