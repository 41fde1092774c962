#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/values/OdCmColor.h"
#include "widgets/combos/LuQtComboBox.h"
#include "widgets/controls/LuUIControl.h"

#include <QFont>
#include <QIcon>

#include <functional>
#include <optional>
#include <vector>

class CLuDialogForList;

/// The colour picker that is open now, if any; a colour box that is activated while it shows brings it to the front.
extern QWidget* _pColorPickerDialog;

/// The base of every colour box: the fixed colours, the custom colours that the user picked before, the shown value
/// when no row has it, "*VARIES*", and "Specify Color...", which opens the picker. A derived class says where the value
/// comes from and where a choice goes (`OnGetColor`, `OnSetColor`), and keeps the custom colours.
///
/// Each row knows what it applies: a fixed row its place in `m_itemColors`, a custom row the colour it carries, and the
/// last row opens the picker. So a list of custom colours that another box has changed since cannot make a row apply a
/// colour that it does not show.
class CLuQtColorComboBoxBase : public CLuQtComboBox, public CLuUIControl {
    Q_OBJECT

public:
    CLuQtColorComboBoxBase(QWidget* parent, CLuDatabase* database, bool currentSetting);
    ~CLuQtColorComboBoxBase() override;

    /// In this order: None, Foreground, ByBlock and ByLayer, index colours only in the picker, Black, White.
    void setAdditionalTypes(bool none, bool foreground, bool byBlockByLayer, bool indexColorsOnly, bool black,
                            bool white);
    /// A first row of the caller's own, which applies a default colour; none while the text is empty.
    void setCustomText(QString text) { m_customText = std::move(text); }
    void setCustomIcon(QIcon icon) { m_customIcon = std::move(icon); }
    bool isCustomSelected() const { return !m_customText.isEmpty() && m_bCustomSelected; }
    void setCustomSelected(bool selected);
    /// Whether the row chosen last applied a colour: not so for *VARIES*, nor for a picker that was cancelled.
    bool choiceApplied() const { return m_bChoiceApplied; }
    /// Whether the picker's row is chosen and the picker is still to run: whoever follows the box hears of the row
    /// again once a colour is picked, and not at all when the picker is cancelled.
    bool awaitsPicker() const { return count() > 0 && currentIndex() == count() - 1 && !m_picked; }
    /// A row to select and apply on the first two rebuilds.
    void SetIndex(int index);
    void clearCustomColors() { clearColors(); }

    QObject* GetQObject() override { return this; }
    virtual bool CheckDatabase() { return GetLuDatabase() != nullptr; }
    void UpdateInternal() override { update(); }
    void Update() override;
    void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;

    /// The layer's colour where it is seen: in the active viewport of a sheet while TILEMODE is 0.
    OdCmColor GetLayerColor(OdDbLayerTableRecordPtr layer);
    static QIcon GetColorIcon(const OdCmColor& color, double scale = 1.0);
    static QIcon GetCustomColorIcon(double scale = 1.0);
    /// Runs the picker on the colour at once, and stores the choice there when the user accepts it. A choice of the
    /// last row runs it later, once the list has handled the key or click.
    bool DisplayColorPicker(OdCmColor& color);

    /// What the closed box shows of its current row in the room it has: the row's text; for a true colour whose
    /// "RGB: r, g, b" does not fit, its three numbers alone; anything still too long, cut short with an ellipsis. A
    /// tool tip then names the row whole.
    QString shownText() const;
    /// The list may stand wider than the box, so that each row names its colour whole.
    void showPopup() override;

    /// The custom colours hold at most this many after each trim.
    static constexpr int kMaximumCustomColors = 16;

    /// Keyboard and wheel must not open the picker, only a click on its row.
    bool m_bScrollGuard = false;

signals:
    void updateFinished();

public slots:
    void on_item_activated(int index);

protected:
    /// True with the one colour of the objects; false, leaving `value` alone, when they differ. `layerColor` gets the
    /// colour that the ByLayer swatch shows.
    virtual bool OnGetColor(OdCmColor& value, OdCmColor& layerColor) = 0;
    virtual void OnSetColor(const OdCmColor& color) = 0;

    // The custom colours, oldest first.
    virtual int getCustomCount() = 0;
    virtual OdCmColor getColor(int index) = 0;
    virtual void addColor(const OdCmColor& color) = 0;
    virtual void eraseColor(int index) = 0;
    virtual void clearColors() = 0;

    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    bool isCustomColor(const OdCmColor& color);

    using ColorWriter = std::function<void(const OdCmColor& color)>;
    /// What writes a colour accepted in the picker once the list has gone while the picker ran, taken when the picker
    /// opens; none for a box whose choice lives only in the box.
    virtual ColorWriter detachedWriter() { return {}; }

    /// The colour of one entity as a box reads it; nullopt where the entity makes the value vary.
    using ColorOf = std::function<std::optional<OdCmColor>(const OdDbEntity& entity)>;
    /// Whose layer the ByLayer swatch shows while the first entity has a colour of its own: the tool bar box keeps the
    /// current layer's then, the palette's editors show the first entity's layer whatever its colour.
    enum class FirstLayer { WhenByLayer, Always };
    /// `OnGetColor` of the boxes that follow the objects: the colour that the entities of `GetIdArray()` share, else
    /// the drawing's current colour; the ByLayer swatch shows their layer's colour (by `firstLayer`), or the current
    /// layer's, and no colour when the layers of ByLayer objects differ. Ids that are no entities are passed over.
    bool readSharedColor(const ColorOf& colorOf, FirstLayer firstLayer, OdCmColor& value, OdCmColor& layerColor);

    std::vector<OdCmColor> m_itemColors;
    bool m_bShowForeground = false;
    bool m_bShowNone = false;
    bool m_bShowByBlockByLayer = true;
    bool m_bIndexColorsOnly = false;
    bool m_bCustomSelected = false;
    bool m_bShowBlack = false;
    bool m_bShowWhite = true;
    bool m_bSortColorNames = false;
    int m_nCurrentIndex = -1;
    QString m_customText;
    QIcon m_customIcon;
    bool m_bValueChosen = false;

private:
    /// What a row stands for, kept in its data beside the colour.
    enum class Row { Custom, Fixed, CustomColor, Shown, Varies, Picker };

    struct Found {
        int row = -1;
        void note(bool matches, int at)
        {
            if (matches)
                row = at;
        }
    };

    void addFixedRows(const OdCmColor& value, const OdCmColor& layerColor, Found& found);
    void addNamedColors(const OdCmColor& value, Found& found);
    int addRow(const QString& text, const QIcon& icon, Row kind, const QVariant& data = {});
    int addFixedRow(const QString& text, const OdCmColor& swatch, const OdCmColor& color);
    Row rowKind(int row) const;
    /// What the row applies, when it applies a colour of its own.
    std::optional<OdCmColor> colorOfRow(int row) const;
    std::optional<OdCmColor> resolveChoice(int row);
    void runPicker(CLuDialogForList& run, int index);
    bool runColorPicker(CLuDialogForList& run, OdCmColor& color);
    void rememberPicked(const OdCmColor& color);

    /// Clear while a guarded list handles a wheel or a key: the picker's row that they step onto opens nothing.
    bool m_bPickerArmed = true;
    bool m_bChoiceApplied = false;
    /// The colour that the picker gave, while its row is chosen again to apply it.
    std::optional<OdCmColor> m_picked;
    unsigned m_nUpdateCount = 0;
    int m_nPresetIndex = -1;

    /// The text made to fit, with what it was made from: a paint and a tool tip ask for it, and it is made again only
    /// when the row, the room or the font has changed.
    struct Fitted {
        int row = -1;
        QString whole;
        int room = -1;
        QFont font;
        QString shown;
    };
    QString fittedText(int row, const QString& whole, int room) const;
    mutable Fitted m_fitted;
};

/// How a colour reads in a colour box: "Color 30", "RGB: 255, 0, 0".
QString colorRowText(const OdCmColor& color);
/// The colour that a text from the picker names, or nullopt for one that names none the box offers.
std::optional<OdCmColor> colorFromPickerText(const QString& text, bool none, bool foreground, bool byBlockByLayer);
