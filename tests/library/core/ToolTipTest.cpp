/*
 * Checks the tool tips that CLuToolTip draws as QLabel children of a view and that can be found by
 * an object name for their type. The fixture gives the document its own bare widget as view, so
 * labels made by static calls land where textOf() can look for them. The tests show tips directly,
 * with a taker present, or through a typed command with cursor moves; the last one checks the text
 * made for a polar point and needs no label.
 */
#include "core/tooltips/LuToolTip.h"
#include "core/tooltips/LuToolTipTaker.h"
#include "support/workbench/WorkbenchTest.h"

#include <QCursor>
#include <QLabel>
#include <QtMath>

namespace {

class ToolTip : public WorkbenchTest {
protected:
    ToolTip() { document->SetViewWidget(&view); }

    QString textOf(CLuToolTip::Type type) const
    {
        const QLabel* label = view.findChild<QLabel*>(CLuToolTip::getName(type));
        // "none" marks a missing label, which an empty string could not tell from a label without
        // text.
        return label ? label->text() : "none";
    }

    QWidget view;
};

TEST_F(ToolTip, OneLabelForEachTypeIsReusedUntilItsTextIsEmpty)
{
    CLuToolTip::UpdateToolTip(CLuToolTip::kGrip, "never");
    EXPECT_EQ(textOf(CLuToolTip::kGrip), "none");

    CLuToolTip::ShowToolTip(CLuToolTip::kGrip, {0, 0}, "first");
    CLuToolTip::ShowToolTip(CLuToolTip::kGrip, {100, 50}, "second");
    ASSERT_EQ(view.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(textOf(CLuToolTip::kGrip), "second");
    // The label sits 10 pixels right of and below the given point: {100, 50} gives (110, 60).
    EXPECT_EQ(view.findChild<QLabel*>()->pos(), QPoint(110, 60));

    CLuToolTip::ShowToolTip(CLuToolTip::kGrip, {}, {});
    EXPECT_EQ(textOf(CLuToolTip::kGrip), "none");
    CLuToolTip::ShowToolTip(CLuToolTip::kGrip, {}, "third");
    // No event loop runs here, so a label waiting for deleteLater() would still count as a child;
    // flushing these events leaves just the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(view.findChildren<QLabel*>().size(), 1);
    EXPECT_EQ(textOf(CLuToolTip::kGrip), "third");
}

TEST_F(ToolTip, ATakerShowsTheTextInsteadAndHearsWhenALabelGoes)
{
    struct Taker : CLuToolTipTaker {
        explicit Taker(const CLuDocument* document) : CLuToolTipTaker(document) {}
        bool processTooltip(const CLuString& text, bool) override
        {
            texts << text;
            return true;
        }
        QStringList texts;
    };
    // This label exists before the taker does, so it keeps its text while "taken" goes to the
    // taker.
    CLuToolTip::ShowToolTip(CLuToolTip::kPlain, {}, "label");
    Taker taker(document);
    CLuToolTip::ShowToolTip(CLuToolTip::kPlain, {}, "taken");
    EXPECT_EQ(textOf(CLuToolTip::kPlain), "label");
    CLuToolTip::UpdateToolTip(CLuToolTip::kPlain, {});
    EXPECT_EQ(taker.texts, (QStringList{"taken", ""}));
}

TEST_F(ToolTip, TheSnapUnderTheCursorIsNamedWhileAPointIsWanted)
{
    drawing.addLine({0, 0}, {10, 0});
    zoomTo({-5, -5}, {15, 5});
    QStringList seen;
    const auto look = [&] { seen << textOf(CLuToolTip::kSnap); };
    // At {10, 0} the cursor is on the line's end, at {5, 4} it is off the line. The last look
    // comes after ^C with the cursor on the end {0, 0}: no point is wanted, so nothing is named.
    type("LINE", moveTo({10, 0}), look, moveTo({5, 4}), look, moveTo({0, 0}), "^C");
    look();
    EXPECT_EQ(seen, (QStringList{"Endpoint", "none", "none"}));
}

TEST_F(ToolTip, ADeferredSnapIsNamedAboveAndRightOfTheCursor)
{
    CLuToolTip::ShowToolTip(CLuToolTip::kNewSnap, CLuToolTip::GetSnapToolTipPosition(), "Deferred Tangent");
    const QLabel* label = view.findChild<QLabel*>(CLuToolTip::getName(CLuToolTip::kNewSnap));
    ASSERT_NE(label, nullptr);
    // Widget y grows downwards, so -25 lies above the cursor.
    EXPECT_EQ(label->pos(), QCursor::pos() + QPoint(10, -25));
}

TEST_F(ToolTip, AnAngleIsShownInWholeDegreesFromTheBase)
{
    odSetVar(OdVar::POLARMODE, 1);
    const auto angleShownFor = [](double degrees) {
        CLuString text;
        EXPECT_TRUE(CLuToolTip::getCalculatedPointTooltip({1, degrees, 0}, text, true));
        // The angle is the second word; toInt() gives 0 for a number with decimals, so only whole
        // degrees pass.
        return text.section(' ', 1, 1).toInt();
    };
    for (int degrees = 0; degrees < 360; ++degrees)
        ASSERT_EQ(angleShownFor(degrees), degrees);

    database()->set(OdVar::ANGBASE, qDegreesToRadians(90.0));
    EXPECT_EQ(angleShownFor(-30), 330);
    // 30.9 - 90 + 360 = 300.9, shown as 300: the fraction is cut, not rounded.
    EXPECT_EQ(angleShownFor(30.9), 300);
    EXPECT_EQ(angleShownFor(0), 0);
    CLuString coordinates;
    CLuToolTip::getCalculatedPointTooltip({1, 45, 0}, coordinates, false);
    EXPECT_THAT(coordinates.section(' ', 1, 1).toStdString(), testing::StartsWith("45.")) << "a coordinate is no angle";
}

} // namespace
