#pragma once

#include "controls/LuDrawingComboBox.h"
#include "sdk/database/OdDbEnums.h"

#include <QList>
#include <QPixmap>

/// The lineweights of drawings, each beside a bar of its width, in millimetres or inches as LWUNITS says. A derived
/// class says where the value shown comes from and where a choice goes.
class CLuQtLineWeightComboboxBase : public CLuDrawingComboBox {
    Q_OBJECT

public:
    /// What no lineweight is: the own value before one is given.
    static constexpr OdDb::LineWeight kNotSet = static_cast<OdDb::LineWeight>(-4);

    CLuQtLineWeightComboboxBase(QWidget* parent, CLuDatabase* database, bool currentSetting);

    /// Shows a value of the owner's.
    void setCurrentValue(OdDb::LineWeight weight);
    /// ByBlock for an entry that is no lineweight.
    OdDb::LineWeight getCurrentValue();
    /// The custom first entry is current.
    bool isCustomSelected() const;
    /// A first entry "<Active>", or a blank one, above the lineweights.
    virtual void showCustomText(bool show) { m_customText = show; }
    virtual void allowBlankCustomText(bool blank) { m_blankCustomText = blank; }
    /// Draws the bars thicker; rebuilds at once when it changes.
    void updateScale(double scale);

    static QString getLWUnitsString(OdDb::LineWeight weight, bool inches);
    static QPixmap createLineWeightPixmap(OdDb::LineWeight weight, double scale, bool black);

    void Update() override;
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;
    void sysVarChanged(OdDbDatabase*, const OdString& name) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;

    /// Offers ByBlock and ByLayer.
    bool m_bShowByBlockByLayer = true;
    /// Leaves out ByLayer, ByBlock and Default.
    bool m_bSkipNamedEntries = false;

signals:
    void lineWeightChanged(OdDb::LineWeight weight);

protected slots:
    void on_item_activated(int index);

protected:
    /// Whether there is anything to show.
    virtual bool CheckDatabase() = 0;
    /// Gives the value shown; false when the objects have different ones.
    virtual bool OnGetLineweight(OdDb::LineWeight& weight) = 0;
    virtual void OnSetLineweight(OdDb::LineWeight weight) = 0;

    /// The toolbar's way: the selected objects, else CELWEIGHT.
    bool readFromObjects(OdDb::LineWeight& weight);
    void writeToObjects(OdDb::LineWeight weight);

    OdDb::LineWeight m_ownValue = kNotSet;

private:
    OdDb::LineWeight currentLayerWeight();
    bool drawsWhite() const;

    bool m_inches = false;
    double m_scale = 1;
    bool m_customText = false;
    bool m_blankCustomText = false;
};

/// The picker of dialogs: it keeps the choice for its owner and changes nothing in the drawing.
class CLuQtLineWeightCombobox : public CLuQtLineWeightComboboxBase {
    Q_OBJECT

public:
    /// Without a database it follows the active drawing.
    explicit CLuQtLineWeightCombobox(QWidget* parent, CLuDatabase* database = nullptr);

protected:
    bool CheckDatabase() override { return GetLuDatabase(); }
    bool OnGetLineweight(OdDb::LineWeight& weight) override;
    void OnSetLineweight(OdDb::LineWeight weight) override { m_ownValue = weight; }
};

/// The toolbar's box: the lineweight of the selected objects, or CELWEIGHT when none is selected, and a choice
/// written to them.
class CLuQtStandardLineWeightCombobox : public CLuQtLineWeightComboboxBase {
    Q_OBJECT

public:
    CLuQtStandardLineWeightCombobox(QWidget* parent, CLuDatabase* database);

protected:
    bool CheckDatabase() override { return GetLuDatabase(); }
    bool OnGetLineweight(OdDb::LineWeight& weight) override { return readFromObjects(weight); }
    void OnSetLineweight(OdDb::LineWeight weight) override { writeToObjects(weight); }
};

/// The toolbar's box whose list never opens.
class CLuQtStandardLineWeightComboboxPreview : public CLuQtStandardLineWeightCombobox {
public:
    using CLuQtStandardLineWeightCombobox::CLuQtStandardLineWeightCombobox;
    void showPopup() override {}
};
