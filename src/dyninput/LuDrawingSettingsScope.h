#pragma once

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVar.h"

#include <cstdint>
#include <optional>

/// Dynamic input measures and writes its values in fixed settings of the drawing for the length of one pass: angles
/// counter-clockwise from the x axis, coordinates with a fixed precision. These scopes set them and put back what the
/// drawing had, also when the pass throws. They are no edits: they record no undo and leave the drawing unmodified,
/// since they happen on every cursor move.
class CLuDrawingSettingsScope {
public:
    CLuDrawingSettingsScope(const CLuDrawingSettingsScope&) = delete;
    CLuDrawingSettingsScope& operator=(const CLuDrawingSettingsScope&) = delete;

    /// ANGDIR counter-clockwise and, with `baseAngleToo`, ANGBASE 0. Nothing without a database.
    static CLuDrawingSettingsScope neutralAngles(OdDbDatabase* database, bool baseAngleToo = true)
    {
        CLuDrawingSettingsScope scope(database);
        if (!database)
            return scope;
        scope.m_angleDirection = database->get(OdVar::ANGDIR);
        if (baseAngleToo)
            scope.m_baseAngle = database->get(OdVar::ANGBASE);
        scope.write(false, baseAngleToo ? std::optional<double>(0.0) : std::nullopt, std::nullopt);
        return scope;
    }

    /// LUPREC at `precision`. Nothing without a database.
    static CLuDrawingSettingsScope linearPrecision(OdDbDatabase* database, std::int16_t precision)
    {
        CLuDrawingSettingsScope scope(database);
        if (!database)
            return scope;
        scope.m_linearPrecision = database->get(OdVar::LUPREC);
        scope.write(std::nullopt, std::nullopt, precision);
        return scope;
    }

    CLuDrawingSettingsScope(CLuDrawingSettingsScope&& other) noexcept
        : m_database(std::exchange(other.m_database, nullptr)), m_angleDirection(other.m_angleDirection),
          m_baseAngle(other.m_baseAngle), m_linearPrecision(other.m_linearPrecision)
    {}

    ~CLuDrawingSettingsScope()
    {
        if (m_database)
            write(m_angleDirection, m_baseAngle, m_linearPrecision);
    }

private:
    explicit CLuDrawingSettingsScope(OdDbDatabase* database) : m_database(database) {}

    void write(std::optional<bool> angleDirection, std::optional<double> baseAngle,
               std::optional<std::int16_t> linearPrecision) const
    {
        const OdDbUndoHistory::Unrecorded notAnEdit(m_database->undoHistory());
        if (angleDirection && m_database->get(OdVar::ANGDIR) != *angleDirection)
            m_database->set(OdVar::ANGDIR, *angleDirection);
        if (baseAngle && m_database->get(OdVar::ANGBASE) != *baseAngle)
            m_database->set(OdVar::ANGBASE, *baseAngle);
        if (linearPrecision && m_database->get(OdVar::LUPREC) != *linearPrecision)
            m_database->set(OdVar::LUPREC, *linearPrecision);
    }

    OdDbDatabase* m_database;
    std::optional<bool> m_angleDirection;
    std::optional<double> m_baseAngle;
    std::optional<std::int16_t> m_linearPrecision;
};
