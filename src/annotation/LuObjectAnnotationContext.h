#pragma once

#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"

#include <functional>
#include <map>
#include <vector>

class CLuScaleList;
class OdDbDimension;
class QWidget;

/// The annotation scales of some entities of one drawing: a value that a caller builds around one operation, and the
/// static services that make objects, styles and blocks annotative and keep their sizes in step with the scales.
///
/// Ids that cannot be opened are skipped, and one that is no entity throws OdError_NotThatKindOfClass. What needs the
/// drawing takes it from the first id, and throws OdError_InvalidIndex when there is none. Lists are appended to.
class CLuObjectAnnotationContext {
public:
    enum ScaleFilter : int {
        kAvailable = 0, ///< The drawing's scales that can be given to the entities.
        kCommon = 1,    ///< Those that every entity carries.
        kAllUsed = 2,   ///< Those that any entity carries.
    };
    /// From the name of a scale to a viewport that shows it, or to the model space block.
    using UsedScaleMap = std::map<CLuString, OdDbObjectId>;

    /// Whether the scales of external references are offered even where no viewport uses them. The host sets it.
    static bool m_bXRefScales;
    /// Whether the choice of an annotation scale was offered already.
    static bool m_bInitAnnotationScaleBox;

    explicit CLuObjectAnnotationContext(const OdDbObjectId& id) : m_objectIds{id} {}
    explicit CLuObjectAnnotationContext(const OdDbObjectIdArray& ids) : m_objectIds(ids) {}

    /// An entity that is marked annotative but carries no scale is not. For an annotative block, text style or text,
    /// and only then, `matchesLayout` is set to whether it keeps its orientation on the sheet.
    static bool IsAnnotative(OdDbObjectId id, bool* matchesLayout = nullptr);
    void GetAnnotativeObjectIds(OdDbObjectIdArray& ids) const;
    /// Always false; callers must not rely on it.
    bool IsValidContext() const { return false; }

    // These two change annotative entities only, and return how many.

    /// The attributes of a block reference get the scale too; a dimension is pictured anew.
    std::uint32_t AddScale(const CLuString& name);
    /// Unless forced, no entity loses its last scale.
    std::uint32_t RemoveScale(const CLuString& name, bool force);
    /// Takes every scale from an entity, the current one last so that it keeps its look, and ends its being
    /// annotative; for a block reference, that of its block. False for an entity that cannot be annotative.
    static bool RemoveAllContext(OdDbEntityPtr entity);

    /// Opens the dialog that adds scales to the annotative entities and deletes theirs, which changes them only when
    /// it is accepted. False, and nothing shown, when the context holds no annotative entity.
    bool ShowAddRemoveUI();
    /// How that dialog is shown, for the annotative entities of one drawing; the dialog sets it.
    using AddRemoveScalesDialog = std::function<void(const OdDbObjectIdArray& ids, CLuDatabase* database)>;
    static void SetAddRemoveScalesDialog(AddRemoveScalesDialog show);

    void GetScales(std::vector<CLuString>& names, ScaleFilter filter) const;
    /// In the order of the drawing's scale list.
    void GetAvailableScales(std::vector<CLuString>& names, OdArray<OdDbAnnotationScalePtr>& scales) const;
    // These two are sorted by name.
    void GetCommonScales(std::vector<CLuString>& names) const;
    void GetAllUsedScales(std::vector<CLuString>& names) const;
    /// The drawing's current scale if the first object carries it, else that object's default one; empty when it is
    /// not annotative.
    CLuString GetCurrentScale() const;

    /// A map that has entries already is left as it is.
    static void GetScalesUsedinVPCurrentScale(CLuDatabasePtr database, UsedScaleMap& used);
    /// Null when the drawing has no such scale.
    static OdDbAnnotationScalePtr GetByName(CLuDatabasePtr database, CLuString name);

    // The annotative property

    /// Makes an object annotative or not; `marker` says whether a block, text style or text carries the marker that
    /// it keeps its orientation on the sheet. Dimensions, leaders and tolerance frames convert their sizes.
    static bool SetAnnotative(OdDbObjectId id, bool annotative, bool marker);
    /// Makes an object annotative as its style is. True when that changed anything.
    static bool SetAnnotativeByStyle(OdDbObjectId id);
    /// Fitted and aligned texts, and blocks that serve as arrowheads, may not be annotative.
    static bool IsObjectCanBeAnnotative(OdSmartPtr<OdDbObject> object);
    /// Makes a dimension, leader, tolerance frame or multileader annotative or not, converting its sizes between the
    /// drawing's units and the paper's so that it keeps its look at the current scale.
    static bool UpdateDimensionsOverrides(OdDbObjectId id, bool annotative);
    /// Makes a block annotative or not, with its references: they get the current scale, or lose all theirs.
    static bool MakeBlockRecordAnnotative(OdDbObjectId id, bool annotative);

    // Text heights

    /// Sets the height of a text or multiline text from a height on paper.
    static bool UpdateAnnotativeTextHeight(OdDbEntityPtr entity, double paperHeight);
    /// After a text, multiline text or attribute definition was given a text style: it becomes annotative as the style
    /// is, and takes the style's fixed height, divided by its annotation scale where it is annotative. Always true.
    static bool UpdateTextFromTextStyle(OdDbEntityPtr entity);
    /// 0 for an entity that is no text.
    static double GetTextHeight(OdDbEntityPtr entity);
    /// Leaves an aligned text, whose height its two points give, and any entity that is no text.
    static void SetTextHeight(OdDbEntityPtr entity, double height);
    /// Gives the context's objects their styles' annotative setting and heights again; returns how many changed.
    int UpdateAnnotations();
    /// Finishes a new text: its annotative setting from its style or from `annotative`, its height on paper.
    static bool CreateAnnotativeText(OdDbObjectId id, bool fromStyle, bool annotative);
    /// The factor of the scale at which the object is shown; 0 when it is not annotative.
    static double GetCurrentScaleValue(OdDbObjectId id);

    // The drawing

    /// Asks in the reset dialog which default scales come back, from the system's list or from the user's scale-list
    /// file, and resets the list read from the drawing to them: the scales that are not in use go. False when the
    /// dialog is cancelled or the file cannot be read, and then the list has not changed. Writing the list into the
    /// drawing is the caller's.
    static bool ResetDrawingScaleList(OdSmartPtr<CLuDatabase> database, CLuScaleList& list, bool keepXRefScales,
                                      QWidget* parent);
    /// How the reset dialog is shown, preset with a scale type and the use-system choice, both of which it gives
    /// back; false for a cancel. The dialog sets it.
    using ResetScaleListDialog = std::function<bool(QWidget* parent, int& type, bool& useSystemList)>;
    static void SetResetScaleListDialog(ResetScaleListDialog ask);
    /// Merges the system's list or the user's file into a list read from a drawing, behind the scales that must stay.
    /// False, and nothing changed, when the file cannot be read.
    static bool ResetScaleList(CLuScaleList& list, int type, bool useSystemList, const CLuString& fileName,
                               bool keepXRefScales);
    /// The first time an annotative style or block is used on the model tab at 1:1, outside scripts, offers the choice
    /// of another current scale.
    static void ShowAnnotationScaleBox(OdDbObjectId id);
    /// How that choice is offered; the dialog that offers it sets it.
    static void SetAnnotationScaleBox(std::function<void()> show);
    /// Paper units over drawing units of the scale of that name; 0 when the drawing has none.
    static double GetScaleValue(CLuDatabasePtr database, CLuString name);
    /// Turns ANNOTATIVEDWG off when model space holds an annotative object.
    static void ValidateAndFixANNOTATIVEDWG(CLuDatabase* database);
    static bool HasAnnotativeLoopInHatch(OdDbObjectId hatch);
    /// Gives an associative hatch with an annotative loop the current scale; it must be open for write.
    static void AddAnnotativeContextToAssociativeHatchIfRequired(OdDbEntityPtr hatch);
    /// Gives a dimension made from another the other's scale; `factor` becomes that scale's factor, or 1.
    static void HandleNewDimAnnotation(OdSmartPtr<OdDbDimension> source, OdSmartPtr<OdDbDimension> made,
                                       double& factor);

private:
    OdDbObjectIdArray m_objectIds;
};
