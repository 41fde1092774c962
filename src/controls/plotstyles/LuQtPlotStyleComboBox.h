#pragma once

#include "controls/LuDrawingComboBox.h"

#include <functional>

class CLuDialogForList;

/// The named print styles of a drawing: ByBlock and ByLayer on request, the names that the drawing stores, and a last
/// entry "Other..." that chooses a style of a print style table in the "Print Styles" dialog. A drawing with
/// colour-dependent print styles offers only ByColor, and the box is disabled. This box only keeps the name chosen, for
/// a dialog; the palette's writes it.
class CLuQtPlotStyleComboBoxBase : public CLuDrawingComboBox {
    Q_OBJECT

public:
    static const CLuString kByBlock;
    static const CLuString kByLayer;
    static const CLuString kByColor;

    CLuQtPlotStyleComboBoxBase(QWidget* parent, CLuDatabase* database, bool currentSetting, bool byLayer, bool byBlock);

    /// The current text, as the list shows it.
    virtual CLuString getPlotStyleName() const { return currentText(); }
    /// Chooses the entry of that text; nothing happens for a name that is not listed.
    virtual void setPlotStyleName(const CLuString& name);
    virtual void showCustomText(bool show) { m_customText = show; }
    bool isByLayer() const { return m_byLayer; }
    bool isByBlock() const { return m_byBlock; }

    /// Whether the objects that open as entities have print styles of different names.
    static bool isVaries(const OdDbObjectIdArray& ids);

    void Update() override;
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;

protected slots:
    void on_currentIndexChanged(int index);

protected:
    virtual void addItems();
    /// May replace the text that a rebuild makes current again.
    virtual void changeCurrent(QString&) {}
    /// Applies a chosen name, given as the list shows it.
    virtual void setPlotStyle(const CLuString&) {}
    /// "Other..." asks for a style from a print style table, lists it when it is not, and chooses it; on cancel, the
    /// style chosen before is chosen again.
    void chooseFromTable(CLuDialogForList& run);
    using Writer = std::function<void(const CLuString& name)>;
    /// What writes a style accepted in the dialog once the list has gone while the dialog ran, taken when the dialog
    /// opens; none for a picker whose choice lives only in the list.
    virtual Writer detachedWriter() { return {}; }

    bool usesNamedStyles();
    int findText(const QString& text) const { return findData(text, Qt::DisplayRole, Qt::MatchCaseSensitive); }

    /// The style chosen last, or found current at the last rebuild.
    CLuString m_styleName;

private:
    bool m_byLayer;
    bool m_byBlock;
    bool m_customText = false;
};
