#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePlane.h"

#include <map>

class CLuHistoryStack;
class CLuUnitsFormatter;
struct OdFieldEvaluation;
class OdDbEntity;

/// A drawing as the application sees it: with a file, a current space and coordinate system, and its units.
class CLuDatabase : public OdDbDatabase {
    ODRX_DECLARE_MEMBERS(CLuDatabase);

    CLuDatabase();
    ~CLuDatabase() override;

    /// A new drawing with the default contents.
    static OdSmartPtr<CLuDatabase> Create(OdDb::MeasurementValue measurement = OdDb::kEnglish);
    /// Throws OdError. What had to be repaired is appended to `warnings`. Fields are evaluated as FIELDEVAL allows.
    static OdSmartPtr<CLuDatabase> LoadFile(const CLuString& path, OdStringArray* warnings = nullptr,
                                            const OdProgress& progress = {});
    /// Makes the path the drawing's own and the drawing unmodified. Returns what the version could not hold and
    /// left out (see writeFile). Throws OdError, and then nothing has changed but the values of fields, which are
    /// evaluated first as FIELDEVAL allows, with the new path as the file's.
    OdStringArray SaveFile(const CLuString& path, OdDb::SaveType type = OdDb::kDxf,
                           OdDb::DwgVersion version = OdDb::kDwgR2018, const OdProgress& progress = {},
                           int dxfPrecision = kFullDxfPrecision);
    /// Empty until the drawing has been loaded or saved.
    const CLuString& GetFilePath() const { return m_filePath; }
    bool IsModified() const;
    /// Evaluates the drawing's fields on an occasion (`OdDbField::kOnRegen`...) as FIELDEVAL allows. Their values
    /// follow the drawing, so an unmodified drawing stays unmodified.
    OdFieldEvaluation EvaluateFields(int occasion);
    /// Whether changes now join a step that somebody else began, as they do in a command.
    bool IsUndoRecordOpen() const;

    /// The model tab is current, not a sheet.
    bool IsModelLayoutActive() const;
    /// The block that receives new entities: the model, also through a viewport, or the sheet.
    OdDbObjectId GetActiveBlockId() const;
    /// Appends an entity to that block.
    OdDbObjectId AppendToActiveBlock(OdDbEntity* entity);

    /// The XY plane of the user's coordinate system, raised to the current elevation.
    OdGePlane GetWorkingPlane() const;
    OdGeMatrix3d GetUserToWorld() const;
    OdGeMatrix3d GetWorldToUser() const { return GetUserToWorld().inverse(); }

    CLuUnitsFormatter* GetUnitsFormatter() const { return m_formatter.get(); }

    /// Null when none of that name is registered.
    CLuHistoryStack* GetHistoryStack(const CLuString& name) const;
    void RegisterHistoryStack(const CLuString& name, std::unique_ptr<CLuHistoryStack> stack);

    /// 1 while the sheet is panned or zoomed from inside a locked viewport. It is neither saved nor undone.
    std::int16_t GetViewModification() const { return m_viewModification; }
    void SetViewModification(std::int16_t value) { m_viewModification = value; }

    /// Where the grips being dragged were when the drag began, in world coordinates. It is neither saved nor undone.
    const OdGePoint3d& GetGripDragBasePoint() const { return m_gripDragBasePoint; }
    void SetGripDragBasePoint(const OdGePoint3d& point) { m_gripDragBasePoint = point; }

    /// Counts the commands that use a style to which nothing in the drawing may refer yet.
    void SetStyleReferenced(OdDbObjectId style, bool referenced);
    /// As the drawing's own, but also keeps the styles that commands use.
    void purge(OdDbObjectIdArray& ids) const;

private:
    void AdoptFile(const CLuString& path);

    CLuString m_filePath;
    std::int16_t m_viewModification = 0;
    OdGePoint3d m_gripDragBasePoint;
    std::map<OdDbObjectId, int> m_styleReferences;
    std::unique_ptr<CLuUnitsFormatter> m_formatter;
    std::map<CLuString, std::unique_ptr<CLuHistoryStack>> m_historyStacks;
};

using CLuDatabasePtr = OdSmartPtr<CLuDatabase>;

namespace CLuUtils {

/// Whether the drawing works in model space: on the model tab, or through a viewport of a sheet.
bool IsModelModeActive(const OdDbDatabase* database);

} // namespace CLuUtils
