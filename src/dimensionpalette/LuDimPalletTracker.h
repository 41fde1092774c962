#pragma once

#include "kernel/selection/LuSelectionSetReactor.h"
#include "kernel/trackers/LuTracker.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/runtime/OdRxObject.h"
#include "sdk/runtime/commands/OdEdCommandStackReactor.h"

#include <memory>

class CLuDimPalletTracker;
class CLuDimWidgetIcon;
class CLuDocument;
class CLuSelectionSet;

/// Hides the palette icon when another command starts, and moves it after a grip or dimension move.
class CLuDimPaletteCommandReactor : public OdStaticRxObject<OdEdCommandStackReactor> {
public:
    explicit CLuDimPaletteCommandReactor(CLuDimPalletTracker* tracker) : m_tracker(tracker) {}
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;

private:
    CLuDimPalletTracker* m_tracker;
};

/// Remembers the dimension that a pick starts a selection with.
class CLuDimPaletteSSReactor : public OdStaticRxObject<CLuSelectionSetReactor> {
public:
    explicit CLuDimPaletteSSReactor(CLuDimPalletTracker* tracker) : m_tracker(tracker) {}
    void OnSelectionStarted(const CLuSelectionData* data) override;

private:
    CLuDimPalletTracker* m_tracker;
};

/// Decides when and where the dimension palette's icon is offered: next to the text of the selected dimensions, or
/// for a while next to a dimension just made, and hands those dimensions to the palette through the icon. One serves
/// every document, as a screen tracker of each and a reactor of each drawing; the palette manager owns it.
///
/// Dimensions reach the palette only from `Update`, never from inside a notification; an empty list at once.
/// Nothing happens while the application's dimension-palette switch is off.
class CLuDimPalletTracker : public CLuTracker, public OdStaticRxObject<OdDbDatabaseReactor> {
public:
    using DimIds = OdArray<OdDbObjectId>;

    /// What the icon is doing.
    enum DisplayState : int { kNothing = 0, kAfterErase = 1, kNewDimension = 2, kSelected = 3, kHide = 4 };

    CLuDimPalletTracker();
    ~CLuDimPalletTracker() override;

    /// The switch of the application's options, read at every event.
    static bool isPaletteSwitchedOn();

    CLuDimWidgetIcon* getWidgetIcon() const { return m_icon.get(); }
    int displayState() const { return m_displayState; }
    const DimIds& pendingDimensions() const { return m_pending; }

    /// Null empties the list.
    void setDimensionsToWidgetIcon(const DimIds* ids);
    void trackerAttached(CLuDocument* doc);
    void trackerDetached(CLuDocument* doc);
    void documentAttached();
    void documentDeactivated();
    void documentActivated();

    /// Reads the main selection set again; with `keepPending` the palette keeps its dimensions and only the icon moves.
    void processSelectionSet(const CLuHitTestInfo* hit, bool keepPending);
    void OnMainSelectionSetChanged() override;
    /// The visible dimensions that are no constraints and are not on a locked layer.
    void getDimensionIDSFromSelection(CLuSelectionSet* ss, DimIds& ids);
    /// The method of the set's last selection; 0 without one.
    int findSelectionMethod(CLuSelectionSet* ss);
    bool IsOnLockedLayer(const OdDbObjectId& id) const;
    void getDimensionLocation(CLuSelectionSet* ss, OdGePoint3d& pt);
    /// A point beside the dimensions' text at which the icon fits in the view; false without a view.
    bool getTextLocation(const DimIds& ids, OdGePoint3d& pt) const;
    /// Of the notes and text of the dimension's picture.
    OdGeExtents3d getDimensionTextExtents(const OdDbObjectId& id) const;
    /// Whether the icon drawn for that point lies in the view.
    bool isPointInView(const OdGePoint3d& pt) const;
    void setLocationOfIconWidget(const OdGeExtents3d& ext);
    DimIds getCommonObjectsOfArrays(const DimIds& a, const DimIds& b);
    /// False while a command runs whose new or copied dimensions raise no icon.
    bool isShowIcon();

    void Update(CLuTrackerContext* ctx, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* ctx, const CLuHitTestInfo* hit) const override;

    void objectAppended(const OdDbDatabase* db, const OdDbObject* obj) override;
    void objectErased(const OdDbDatabase* db, const OdDbObject* obj, bool erased) override;

    /// Takes the icon away at the next drawing, and the palette at once: a command is starting.
    void hideWidgetIcon();
    void setLastSelectedDimension(const OdDbObjectId& id) { m_lastSelected = id; }
    OdDbObjectId lastSelectedDimension() const { return m_lastSelected; }

private:
    void handOver();
    bool takesPress(CLuTrackerContext* ctx, const CLuHitTestInfo& hit);

    mutable int m_displayState = kNothing;
    std::unique_ptr<CLuDimWidgetIcon> m_icon;
    std::unique_ptr<CLuDimPaletteCommandReactor> m_commandReactor;
    OdDbObjectId m_lastSelected;
    std::unique_ptr<CLuDimPaletteSSReactor> m_selectionReactor;
    DimIds m_pending;
};
