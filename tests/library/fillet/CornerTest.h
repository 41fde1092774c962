/*
 * Gives the fillet and chamfer tests one fixture with a helper that works on the document's model
 * space. Tests set sizes and trim mode on the helper, and `chamfer` copies them to a new engine,
 * so that both run with the same settings. Messages are read in portions, and random geometry
 * comes from a generator with a fixed seed.
 */
#pragma once

#include "fillet/LuChamferEngine.h"
#include "fillet/LuFilletChamferHelper.h"
#include "kernel/documents/LuCommandLine.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestFigures.h"
#include "support/workbench/WorkbenchTest.h"

#include <random>

/// A drawing, and a helper that trims and writes messages.
class CornerTest : public WorkbenchTest {
protected:
    static constexpr auto kFillet = CLuFilletChamferHelper::kFillet;
    static constexpr auto kChamfer = CLuFilletChamferHelper::kChamfer;
    /// The bulge of a quarter turn to the left.
    static constexpr double kQuarter = std::numbers::sqrt2 - 1;

    // Trimming is on whatever the document says; tests that need it off set 0.
    CornerTest() { helper.m_nTrimMode = 1; }

    static OdDbCurvePtr curve(OdDbObjectId id) { return edit<OdDbCurve>(id); }
    OdDbEntityPtr newest() const { return drawing.entities().back(); }
    void clear()
    {
        for (const OdDbObjectId id : drawing.entityIds())
            edit(id)->erase();
    }

    /// The lines that were written since the last call.
    std::vector<std::string> messages()
    {
        const QString all = QString::fromStdString(history());
        std::vector<std::string> lines;
        // Takes the old end as the start while storing the new one, so each line is handed out
        // once.
        for (const QString& line : all.mid(std::exchange(m_read, all.size())).split('\n', Qt::SkipEmptyParts))
            lines.push_back(line.toStdString());
        return lines;
    }

    /// With the helper's chamfer sizes and trim mode.
    bool chamfer(OdDbObjectId first, const TestPoint& pick1, OdDbObjectId second, const TestPoint& pick2)
    {
        CLuChamferEngine engine(document, helper.m_pBlockRecord);
        engine.m_nTrimMode = helper.m_nTrimMode;
        engine.m_nChamferMethod = helper.m_nChamferMethod;
        engine.m_dDistance1 = helper.m_dDistance1;
        engine.m_dDistance2 = helper.m_dDistance2;
        engine.m_dLength = helper.m_dLength;
        engine.m_dAngle = helper.m_dAngle;
        engine.m_ids = {first, second};
        engine.m_points = {pick1, pick2};
        return engine.ChamferEntities();
    }
    void useDistances(double first, double second)
    {
        helper.m_nChamferMethod = CLuFilletChamferHelper::kTwoDistances;
        helper.m_dDistance1 = first;
        helper.m_dDistance2 = second;
    }
    void useAngle(double length, double degrees)
    {
        helper.m_nChamferMethod = CLuFilletChamferHelper::kLengthAndAngle;
        helper.m_dLength = length;
        helper.m_dAngle = OdGe::toRadians(degrees);
    }

    double uniform(double low, double high) { return std::uniform_real_distribution(low, high)(m_random); }
    OdGeVector3d anyVector(double size) { return {uniform(-size, size), uniform(-size, size), uniform(-size, size)}; }
    OdGeMatrix3d anyMotion()
    {
        // The right factor acts first: the rotation about the origin, then the shift.
        return OdGeMatrix3d::translation(anyVector(1000)) * OdGeMatrix3d::rotation(uniform(0, kTwoPi), anyVector(1));
    }
    OdDbObjectId addMoved(OdDbEntityPtr entity, const OdGeMatrix3d& motion)
    {
        odCheck(entity->transformBy(motion));
        return drawing.add(entity);
    }

    // Has to stay ahead of `helper`, whose initializer uses it, as members are initialized in the
    // order of their declaration.
    OdDbBlockTableRecordPtr space = edit<OdDbBlockTableRecord>(database()->getModelSpaceId());
    CLuFilletChamferHelper helper = CLuFilletChamferHelper::ForDocument(document, space, true);

private:
    int m_read = 0;
    // Each test has its own fixture and so starts the same sequence, which lets a failing round be
    // repeated.
    std::mt19937 m_random{16};
};
