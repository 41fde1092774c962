/*
 * Checks what a point request tells the render gate about base points while a multiple base point
 * helper is alive. The fixture swaps in a gate that records the calls, runs point requests through
 * ask, and the tests compare the recorded lists with the base point and the helper's candidates.
 * Inner scopes end a helper's life where a test looks at what follows it.
 */
#include "core/host/LuRenderBaseGate.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/requests/LuMultipleBasePointHelper.h"

using testing::ElementsAre;

namespace {

/// Notes what it is told, in place of the host's gate.
class RecordingGate : public CLuRenderBaseGate {
public:
    // The gate in use is read in the initialiser, before the body installs this one, so the
    // destructor can put it back.
    RecordingGate() : m_hostGate(GetLuRenderBaseGate()) { SetLuRenderBaseGate(this); }
    ~RecordingGate() override { SetLuRenderBaseGate(m_hostGate); }

    void SetMultipleBasePoints(CLuInputContext*, OdGePoint3dArray& points) override
    {
        offered.emplace_back(points.begin(), points.end());
    }
    void SetDeferredBasePoint(CLuInputContext*, bool on) override { deferred.push_back(on); }
    void BeginMultiDraw(CLuTrackerContext*, const OdDbObjectId&, int) override {}
    void EndMultiDraw(CLuTrackerContext*) override {}
    void DrawTripod(CLuTrackerContext*, const OdDbUcs&, QRgb) override {}
    void DrawPaperSpaceIcon(CLuTrackerContext*, QRgb) override {}

    std::vector<std::vector<OdGePoint3d>> offered;
    std::vector<bool> deferred;

private:
    CLuRenderBaseGate* m_hostGate;
};

class MultipleBasePoints : public WorkbenchTest {
protected:
    void askForPoint(const OdGePoint3d* base)
    {
        OdGePoint3d point;
        ask([&] { return io()->GetPoint("Point", nullptr, base, &point); }, "1,1");
    }

    // Built after the workbench base and destroyed before it, so the former gate is back in place
    // when the workbench is torn down.
    RecordingGate gate;
};

TEST_F(MultipleBasePoints, EveryPointRequestOffersItsBasePointAndThenTheSortedCandidates)
{
    // Sorted by x and then y, 1,2 and 1,5 come before 2,1. The base 9,9 would sort last, so its
    // place at the front shows that it is not sorted in with the candidates.
    const CLuMultipleBasePointHelper helper(document.get(), OdGePoint3dArray{{2, 1, 0}, {1, 5, 0}, {1, 2, 0}});
    const OdGePoint3d base(9, 9, 0);
    askForPoint(&base);
    askForPoint(nullptr);
    EXPECT_THAT(gate.offered,
                ElementsAre(ElementsAre(base, OdGePoint3d(1, 2, 0), OdGePoint3d(1, 5, 0), OdGePoint3d(2, 1, 0)),
                            ElementsAre(OdGePoint3d(1, 2, 0), OdGePoint3d(1, 5, 0), OdGePoint3d(2, 1, 0))));
    EXPECT_TRUE(gate.deferred.empty());
}

TEST_F(MultipleBasePoints, OnlyPointsThatFollowOneAnotherAfterSortingCollapse)
{
    // Well above the spacing of doubles near 1 (about 2e-16), so the values still sort as
    // different numbers although neighbours this close collapse.
    constexpr double kTiny = 1e-12;
    const struct {
        OdGePoint3dArray given;
        std::vector<OdGePoint3d> kept;
    } cases[] = {
        {{{1, 1, 0}, {1 + kTiny, 1, 0}}, {{1, 1, 0}}},
        {{{1, 1, 0}, {1, 1, 5}}, {{1, 1, 0}, {1, 1, 5}}},
        // The third sorts between the two that are alike.
        {{{1, 1 + kTiny, 0}, {1, 1, 0}, {1, 1 + kTiny / 2, 9}}, {{1, 1, 0}, {1, 1 + kTiny / 2, 9}, {1, 1 + kTiny, 0}}},
        {{}, {}},
    };
    for (const auto& [given, kept] : cases) {
        const OdGePoint3dArray result = luCandidateBasePoints(given);
        EXPECT_EQ(std::vector<OdGePoint3d>(result.begin(), result.end()), kept);
    }
}

TEST_F(MultipleBasePoints, TheDeferredModeIsToldInsteadOfAListAndNothingAfterTheHelperHasGone)
{
    {
        const CLuMultipleBasePointHelper deferred(document.get(), true);
        askForPoint(nullptr);
        EXPECT_THAT(gate.deferred, ElementsAre(true));
        EXPECT_TRUE(gate.offered.empty());
    }
    {
        const CLuMultipleBasePointHelper plain(document.get(), false);
        const OdGePoint3d base(3, 3, 0);
        askForPoint(&base);
        EXPECT_THAT(gate.offered, ElementsAre(ElementsAre(base)));
    }
    // With no helper left, the request adds neither a list nor a mode: both counts stay at the
    // single entry made in the blocks above.
    askForPoint(nullptr);
    EXPECT_EQ(gate.offered.size(), 1U);
    EXPECT_EQ(gate.deferred.size(), 1U);
}

} // namespace
