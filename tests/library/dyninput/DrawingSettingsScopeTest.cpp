/*
 * Checks that a CLuDrawingSettingsScope changes ANGDIR, ANGBASE or LUPREC only while it lives, and
 * that neither the change nor the restoring counts as an edit. The fixture gives the three
 * variables values that differ from those the scopes set, marks the database saved and opens a
 * fresh undo step. After the scopes close, expectNoEdit() compares the values, the modified flag
 * and the undo names with that state.
 */
#include "dyninput/LuDrawingSettingsScope.h"
#include "kernel/documents/LuDatabase.h"
#include "support/kernel/DocumentTest.h"

#include <gmock/gmock.h>

#include <numbers>

namespace {

class DrawingSettingsScope : public DocumentTest {
protected:
    DrawingSettingsScope()
    {
        database()->startUndoRecord(QStringLiteral("setting up"));
        database()->set(OdVar::ANGDIR, true);
        database()->set(OdVar::ANGBASE, std::numbers::pi / 2);
        database()->set(OdVar::LUPREC, std::int16_t(2));
        // Has to follow the three sets above, or the drawing would count as modified before a
        // scope had done anything.
        database()->undoHistory().markSaved();
        database()->startUndoRecord(QStringLiteral("after"));
        undoSteps = database()->undoHistory().undoNames();
    }

    void expectNoEdit() const
    {
        EXPECT_FALSE(database()->IsModified());
        EXPECT_EQ(database()->undoHistory().undoNames(), undoSteps);
        EXPECT_TRUE(database()->get(OdVar::ANGDIR));
        EXPECT_DOUBLE_EQ(database()->get(OdVar::ANGBASE), std::numbers::pi / 2);
        EXPECT_EQ(database()->get(OdVar::LUPREC), 2);
    }

    OdStringArray undoSteps;
};

} // namespace

TEST_F(DrawingSettingsScope, MeasuresAnglesCounterClockwiseFromTheXAxisAndPutsBackWhatTheDrawingHad)
{
    {
        const auto scope = CLuDrawingSettingsScope::neutralAngles(database());
        EXPECT_FALSE(database()->get(OdVar::ANGDIR));
        EXPECT_EQ(database()->get(OdVar::ANGBASE), 0.0);
        EXPECT_FALSE(database()->IsModified());
    }
    expectNoEdit();

    {
        const auto scope = CLuDrawingSettingsScope::neutralAngles(database(), false);
        EXPECT_FALSE(database()->get(OdVar::ANGDIR));
        EXPECT_DOUBLE_EQ(database()->get(OdVar::ANGBASE), std::numbers::pi / 2) << "the base angle is left alone";
    }
    expectNoEdit();
}

TEST_F(DrawingSettingsScope, WritesWithAFixedPrecisionAndPutsItBackWhenThePassThrows)
{
    try {
        const auto scope = CLuDrawingSettingsScope::linearPrecision(database(), 8);
        EXPECT_EQ(database()->get(OdVar::LUPREC), 8);
        // Leaves the block by an exception, so the precision can only come back through the
        // destructor of scope.
        throw OdError(eInvalidInput);
    } catch (const OdError&) {
    }
    expectNoEdit();
}

TEST_F(DrawingSettingsScope, WithoutADrawingDoesNothing)
{
    // Both scopes are still alive when the fixture's own drawing is checked.
    const auto scope = CLuDrawingSettingsScope::neutralAngles(nullptr);
    const auto precision = CLuDrawingSettingsScope::linearPrecision(nullptr, 8);
    expectNoEdit();
}
