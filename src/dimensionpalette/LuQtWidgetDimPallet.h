#pragma once

#include "dimensions/palette/LuDimDataController.h"
#include "kernel/core/LuString.h"
#include "kernel/ui/LuMessageBox.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class CLuDimItem;
class CLuDimOffsetThumbWheel;
class CLuDocument;
class LuQtWidgetFavoriteList;
class QAction;
class QMenu;
class QTextEdit;
class QToolButton;
class Ui_CLuQtWidgetDimPallet;

/// The dimension palette: a small frameless window over the drawing view that edits the text and tolerance of the
/// selected dimensions in place, and keeps favourite and recent settings. There is one per process, made by the
/// first `getPalette` and hidden, not destroyed, between uses. Every property goes through the embedded data
/// controller; the window never opens a dimension itself.
///
/// While it is shown it watches the mouse over the whole application: it is opaque inside its outline's box, fades
/// across a band around it, and hides beyond that band.
class LuQtWidgetDimPallet : public QDialog {
    Q_OBJECT

public:
    /// The controls that `postAdjustSize` measures again.
    enum eControlEnum : int {
        kAll = 1,
        kAboveText = 2,
        kPreText = 3,
        kDimensionValue = 4,
        kLowerLimit = 5,
        kUpperLimit = 6,
        kPostText = 7,
        kBelowText = 8,
    };
    /// The posted event after which the window lays itself out again.
    static constexpr int kAdjustSizeEvent = 1289;
    /// The name of the undo step that holds what the palette changes in the drawing: its edits of the dimensions and
    /// its favourites, which are the drawing's own.
    static constexpr char kUndoName[] = "DIMENSION PALETTE";

    LuQtWidgetDimPallet(QWidget* parent, CLuDocument* document);
    ~LuQtWidgetDimPallet() override;

    /// The one palette, made on first use as a child of the main window; the document counts only then.
    static LuQtWidgetDimPallet* getPalette(CLuDocument* document = nullptr);
    /// Null when none has been made.
    static LuQtWidgetDimPallet* existingPalette() { return m_pInstance; }
    static void Initlize();
    static void UnInitlize();

    /// Buttons and icon by the low bits and the next four bits of `flags`, as a classic system message box takes
    /// them; answers 6 for Yes or Save, 7 for No or Discard, 2 for Cancel, 4 for Retry and 1 otherwise.
    int MessageBox(QWidget* parent, const CLuString& text, const CLuString& title, unsigned int flags);
    void postAdjustSize(eControlEnum which);
    bool& getWorking() { return m_working; }
    bool& getInternalWorking() { return m_internalWorking; }
    CLuDimDataController& controller() { return m_controller; }
    const CLuDimDataController& controller() const { return m_controller; }
    /// The favourites panel of the favourites menu; replaced by every refresh of its tabs.
    LuQtWidgetFavoriteList* favoriteList() const { return m_favoriteList; }
    CLuDimOffsetThumbWheel* offsetThumbWheel() const { return m_thumbWheel; }
    const Ui_CLuQtWidgetDimPallet& form() const { return *m_form; }

    QMenu* toleranceDisplayMenu() const { return m_toleranceDisplayMenu; }
    QMenu* unitPrecisionMenu() const { return m_unitPrecisionMenu; }
    QMenu* tolerancePrecisionMenu() const { return m_tolerancePrecisionMenu; }
    QMenu* textJustificationMenu() const { return m_textJustificationMenu; }
    QMenu* favoritesMenu() const { return m_favoritesMenu; }

    // The symbol codes of the text fields
    static int parseText(QString& text);
    static void maximumLengthString(QString& text, QString& longest);

    // Building
    QIcon loadIcon(const QString& name) const;
    /// Those of the application's theme; showing the palette gives them again after the theme changed.
    void addIcons();
    void addToleranceDisplayActions();
    void addUnitPrecisionActions();
    void addTolerancePrecisionActions();
    void addTextJustificationsActions();
    void addFavoriteListWidget();
    void updateFavoriteListGUI();
    void updateRecentListGUI();
    void adjustFavoriteMenuSize(int);

    // Showing the selection
    void setDimensionIds(OdArray<OdDbObjectId>& ids);
    const OdArray<OdDbObjectId>& getDimensionIds() const { return m_controller.getDimensionIds(); }
    void updateGUI();
    void updateToleranceDisplay();
    void updateUnitPrecision();
    void updateTolerancePrecision();
    void updateToleranceLowerUpperLimit();
    void updateDimensionValue();
    void updatePrefix();
    void updatePostfix();
    void updateAboveText();
    void updateBelowText();
    void updateParenthesis();
    void updateOffsetText();
    void updateTextJustification();
    void updateCenterOffsetControls();
    void updateDeleteControl();
    void updateDimOffsetThumbWheel();
    void parenthesisEnabled(bool on);
    void setTextEditAlignment(Qt::AlignmentFlag alignment, QTextEdit* edit);
    void setTextAlignment(Qt::AlignmentFlag alignment);
    /// Leaves both alone for a justification outside 1 to 9.
    void getJustification(int& index, Qt::AlignmentFlag& alignment);
    void setControlsEnabled(bool on);
    void updateActions(QList<QAction*> actions);
    /// -1 when none is checked.
    int getMenuActionData(QList<QAction*> actions);

    // Edits
    void addSymbol();
    void updatetUpperLowerLimitPrecsion(int precision);

    /// Opens the palette's step again when nothing holds one open, so that what the palette is about to change is a
    /// step that undo takes back, and that ends the redo list.
    void keepChangesInStep();

    // Favourites and recent settings
    void updateRecentList();
    void storeState();
    void restoreState();
    /// Asks, for each favourite that was exported to a file that now holds another setting, which one to keep.
    void updateExportedFavorites();
    /// Applies a favourite or recent setting to the selection; null does nothing.
    void updateGUI(CLuDimItem* record);
    CLuDimItem* getRecentData() const;
    const CLuDimItem* currentData() const { return m_currentData.get(); }

    // Showing and hiding
    bool showPalette();
    void hidePalette(bool unused);
    void reject() override;
    bool hasFoucsOnPalette();
    QPolygonF getBoundryShape() const;
    /// The rectangle of the grip tab, in the palette's coordinates.
    static QRect gripArea() { return QRect(5, 0, 60, 15); }
    bool isNearCursor() const { return m_nearCursor; }
    bool isDragging() const { return m_dragging; }

signals:
    void palletHiden();
    void paletteShown();

public slots:
    void slot_help();
    void popupToleranceDisplayMenu();
    void popupUnitPrecisionMenu();
    void popupTolerancePrecisionMenu();
    void popupTextJustificationMenu();
    void popupFavoriteListMenu();
    void slot_favoriteList(QAction* action);

    void slot_toleranceDisplayMenu(QAction* action);
    void slot_unitPrecisionMenu(QAction* action);
    void slot_tolerancePrecisionMenu(QAction* action);
    void slot_textJustificationMenu(QAction* action);
    void slot_preText();
    void slot_postText();
    void slot_aboveText();
    void slot_belowText();
    void slot_DimensionValue();
    void slot_parenthesis();
    void slot_centreDimension();
    void slot_offsetText();
    void slot_autoArrange();
    void slot_applyDefault();
    void slot_toleranceLowerLimitChanged(const QString& text);
    void slot_toleranceUpperLimitChanged(const QString& text);
    void slot_toleranceLowerLimitEditingFinished();
    void slot_toleranceUpperLimitEditingFinished();
    void slot_toleranceTextChanged(const QString& text);

    void slot_addFavorite();
    void slot_deleteFavorite();
    void slot_importFavorite();
    void slot_exportFavorite();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// One of the two tolerance-limit combos, with what differs between them.
    struct LimitCombo;
    LimitCombo lowerLimit();
    LimitCombo upperLimit();
    void limitChosen(const LimitCombo& limit);
    void limitTyped(const LimitCombo& limit);
    void limitRefused(const LimitCombo& limit);

    void textPartEdited(QTextEdit* field, void (CLuDimDataController::*write)(const CLuString&, bool), bool addsSymbol,
                        eControlEnum which);
    void menuChosen(QMenu* menu, QAction* action);
    void bindLimitCombos(CLuDocument* document);
    /// A file name chosen in the file dialog, or empty; `save` asks where to write.
    QString askFavoriteFile(bool save);
    /// Changes the opacity by where the cursor is, and hides the palette when it is far away.
    void followCursor(const QPoint& global);
    QList<QMenu*> menus() const;
    QList<QTextEdit*> textFields() const;
    static QString variesText();
    static CLuString applicationTitle();

    QPoint m_dragOffset;
    QMenu* m_toleranceDisplayMenu = nullptr;
    QMenu* m_unitPrecisionMenu = nullptr;
    QMenu* m_tolerancePrecisionMenu = nullptr;
    QMenu* m_textJustificationMenu = nullptr;
    QMenu* m_favoritesMenu = nullptr;
    CLuDimDataController m_controller;
    LuQtWidgetFavoriteList* m_favoriteList = nullptr;
    std::unique_ptr<CLuDimItem> m_dataAtShow;
    bool m_working = false;
    bool m_internalWorking = false;
    bool m_dragging = false;
    CLuMessageBox m_messageBox;
    std::unique_ptr<CLuDimItem> m_currentData;
    bool m_relayoutPass = false;
    bool m_nearCursor = false;
    CLuDimOffsetThumbWheel* m_thumbWheel = nullptr;
    std::unique_ptr<Ui_CLuQtWidgetDimPallet> m_form;
    /// The theme whose icons the buttons show.
    bool m_darkIcons = false;

    static LuQtWidgetDimPallet* m_pInstance;
    static QPoint lastMousePoint;
};

/// Marks the palette as worked with, and keeps focus changes from hiding it, for as long as a favourite flow runs:
/// its dialogs take the focus away from the palette.
class CPaletteWorkingInternal {
public:
    CPaletteWorkingInternal();
    ~CPaletteWorkingInternal();
    CPaletteWorkingInternal(const CPaletteWorkingInternal&) = delete;
    CPaletteWorkingInternal& operator=(const CPaletteWorkingInternal&) = delete;
};
