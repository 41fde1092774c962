#pragma once

#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"

#include <map>
#include <vector>

/// The annotation scales of some entities of one drawing: a value that a caller builds around one operation.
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

    explicit CLuObjectAnnotationContext(const OdDbObjectId& id) : m_objectIds{id} {}
    explicit CLuObjectAnnotationContext(const OdDbObjectIdArray& ids) : m_objectIds(ids) {}

    /// An entity that is marked annotative but carries no scale is not. For an annotative block, text style or text,
    /// and only then, `matchesLayout` is set to whether it keeps its orientation on the sheet.
    static bool IsAnnotative(OdDbObjectId id, bool* matchesLayout = nullptr);
    void GetAnnotativeObjectIds(OdDbObjectIdArray& ids) const;
    /// Always false; callers must not rely on it.
    bool IsValidContext() const { return false; }

    // These two change annotative entities only, and return how many.

    /// The attributes of a block reference get the scale too.
    std::uint32_t AddScale(const CLuString& name);
    /// Unless forced, no entity loses its last scale.
    std::uint32_t RemoveScale(const CLuString& name, bool force);
    /// Takes every scale from an entity and ends its being annotative; for a block reference, that of its block.
    /// False for an entity that cannot be annotative.
    static bool RemoveAllContext(OdDbEntityPtr entity);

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
    /// Paper units over drawing units of the scale of that name; 0 when the drawing has none.
    static double GetScaleValue(CLuDatabasePtr database, CLuString name);

    /// After a text, multiline text or attribute definition was given a text style: it becomes annotative as the style
    /// is, and takes the style's fixed height, divided by its annotation scale where it is annotative. A style without
    /// a fixed height leaves the height. Always true.
    static bool UpdateTextFromTextStyle(OdDbEntityPtr entity);
    /// Makes an object annotative as its style is. True when that changed anything.
    static bool SetAnnotativeByStyle(OdDbObjectId id);

private:
    OdDbObjectIdArray m_objectIds;
};
