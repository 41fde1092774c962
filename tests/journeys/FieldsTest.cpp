#include "journeys/WindowJourney.h"

#include "sdk/entities/text/OdDbMText.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// Fields typed at FIELD's prompt, as with file dialogs off, each in a note of its own.
class Fields : public WindowJourney {
protected:
    Fields() { odSetVar(OdVar::FILEDIA, 0); }
    ~Fields() override { odSetVar(OdVar::FILEDIA, fileDialogs); }

    /// The steps that place a note at (x, y) with the field of the code, which lives until they are done.
    std::vector<Step> placeField(const std::string& code, const char* at)
    {
        return {keys("field "), keys(code.c_str()), key(Qt::Key_Return), keys(at), key(Qt::Key_Return)};
    }

    /// What the only note of the drawing shows.
    static std::string shown()
    {
        std::vector<std::string> texts;
        for (const OdDbEntityPtr& entity : entities()) {
            if (const OdDbMTextPtr note = OdDbMText::cast(entity))
                texts.push_back(QString(note->contents()).toStdString());
        }
        return texts.size() == 1 ? texts.front() : "notes: " + std::to_string(texts.size()) + " " + history();
    }

    const bool fileDialogs = odGetVar(OdVar::FILEDIA);
};

TEST_F(Fields, ShowARadiusThatFollowsAGripDragOnTheNextUpdate)
{
    work({keys("circle 0,0 8 ")});
    ASSERT_THAT(entities(), ElementsAre(IsCircle({0, 0}, 8)));
    const std::string radius = QString(R"(\AcObjProp.16.2 Object(%<\_ObjId %1>%).Radius \f "%lu2%pr0")")
                                   .arg(entities().front()->objectId().getHandle().value())
                                   .toStdString();
    work(placeField(radius, "-15,5"));
    ASSERT_EQ(shown(), "8");

    // The right quadrant grip dragged out with the mouse.
    work({click(5.657, 5.657), moveTo(8, 0), clickToStart(8, 0), moveTo(9, 0.5), moveTo(10, 0), click(10, 0),
          key(Qt::Key_Escape), [] {}});
    ASSERT_THAT(entities(), ElementsAre(IsCircle({0, 0}, 10, 0.2), _)) << history();
    work({moveTo(-15, -5), keysToFocus("updatefield all  ")});
    EXPECT_EQ(shown(), "10") << history();
}

TEST_F(Fields, ShowAVariableThatFollowsSetvarOnTheNextRegeneration)
{
    work({keys("setvar filletrad 2.5 ")});
    work(placeField(R"(\AcVar filletrad \f "%lu2%pr1")", "0,0"));
    ASSERT_EQ(shown(), "2.5");

    work({keys("setvar filletrad 4 "), keys("regen ")});
    EXPECT_EQ(shown(), "4.0");
}

} // namespace
