#pragma once

#include "dialogs/textstyles/LuTextStyleState.h"
#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"
#include "sdk/text/OdTtfDescriptor.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class CLuDatabase;
class CLuUserIO;
class QListWidgetItem;
class QModelIndex;
class Ui_CLuDlgTextStyle;

/// Manages the text styles of a drawing: lists them, shows and edits the settings of one with a preview, creates,
/// renames and deletes styles and chooses the current one. All editing happens on working copies; OK writes them into
/// the drawing in one pass, Cancel forgets them.
///
/// A setting is written into a style only when the user has changed it, so that a value that a box cannot show, or a
/// font that is not installed and is shown by its stand-in, survives a look at the style.
class CLuDlgTextStyle : public CLuDialog {
    Q_OBJECT

public:
    /// `userIO` gives the boxes the drawing's units.
    CLuDlgTextStyle(OdSmartPtr<CLuDatabase> db, CLuUserIO* userIO, QWidget* parent = nullptr);
    ~CLuDlgTextStyle() override;

    int GetHelpId() const override { return kHelpTopic; }

public slots:
    void newTextStyle();
    void deleteCurrentTextStyle();
    void setCurrentTextStyle();
    void editCurrentTextStyle();
    void listTextStyles_itemChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void changeCurrentTextstyle(int row);
    void on_listTextStyles_customContextMenuRequested(const QPoint& pos);
    void saveAndClose();
    void onFontComboIndexChanged(int index);
    void updatePreview();
    void on_comboTTFontName_currentIndexChanged(const QString& text);
    void on_cbSHXBigFont_toggled(bool on);
    void on_comboTTFontStyle_currentIndexChanged(const QString& text);

private:
    static constexpr int kHelpTopic = 1948;

    /// What the controls showed of the selected style when it was loaded, or held when they last wrote into its working
    /// copy. A control whose value differs from it has been changed by the user.
    struct Shown {
        QString fontName;
        bool trueType = false;
        QString format;
        bool bigFont = false;
        QString bigFontName;
        double height = 0;
        double widthFactor = 1;
        double obliqueAngle = 0;
        bool upsideDown = false;
        bool backwards = false;
        bool vertical = false;
    };

    // The styles and the list
    void loadTextStyleTable();
    void populateTextStyleList();
    bool hasTextStyle(const QString& name) const;
    QString getStyleNameSuggestion(QString fontName) const;
    void updateCurrentTextStyleDisplay(const QString& name);
    void commit();
    bool isRowDeletable(int row);
    QListWidgetItem* addListItem(const QString& name, bool editable);

    // The settings of the selected style
    void loadTextStyle(unsigned index);
    void saveCurrentTextStyle();
    void populateTTFFormats(const std::vector<CLuString>& styleNames, const CLuString& current);
    void updatePreview(OdSmartPtr<OdDbTextStyleTableRecord> style);
    void setUpSpinBoxes(CLuUserIO* userIO);
    Shown shownNow() const;
    QString currentFormat() const;
    void selectFont(const QString& name);
    void saveFont(OdDbTextStyleTableRecord& record) const;
    bool styleFontSupportsVertical(const OdDbTextStyleTableRecord& record) const;

    std::unique_ptr<Ui_CLuDlgTextStyle> m_form;
    std::vector<CLuTextStyleState> m_textStyles;
    /// The rows of the style current at the start and of the one OK makes current; -1 while the drawing's current
    /// style is one that the list leaves out and no other has been chosen.
    int m_nInitialCurrent = 0;
    int m_nCurrent = 0;
    int m_nSelected = 0;
    OdSmartPtr<CLuDatabase> m_pDb;
    bool m_bNameFollowsFont = false;
    bool m_bFontPicked = false;
    std::map<CLuString, OdTtfDescriptor> m_mappedTtfFonts;
    Shown m_shown;
    /// The names of the drawing's text styles that the list leaves out, which no style may take.
    QStringList m_unlistedNames;
};
