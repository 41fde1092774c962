#include "sdk/graphics/OdGiDisplayList.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace testing;
using Kind = OdGiDisplayList::Kind;
using Primitive = OdGiDisplayList::Primitive;

namespace {

/// All that a reader can ask of a primitive, its points as they are read.
struct Read {
    Kind kind;
    bool marksSegments;
    OdGiPen pen;
    int marker;
    OdDbObjectIdArray path;
    std::size_t attachmentType;
    std::vector<OdGePoint3d> points;
};

std::vector<Read> readAll(const OdGiDisplayList& list)
{
    std::vector<Read> read;
    for (const Primitive& primitive : list.primitives()) {
        const std::size_t type = list.attachmentOf<OdGiTextShape>(primitive)  ? 1
                                 : list.attachmentOf<QImage>(primitive)       ? 2
                                 : list.attachmentOf<OdGiLinetype>(primitive) ? 3
                                                                              : 0;
        const OdGiPointView points = list.pointsOf(primitive);
        read.push_back({primitive.kind,
                        primitive.marksSegments,
                        primitive.pen,
                        primitive.marker,
                        list.pathOf(primitive),
                        type,
                        {points.begin(), points.end()}});
    }
    return read;
}

void expectAlike(const std::vector<Read>& read, const std::vector<Read>& expected)
{
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t index = 0; index < read.size(); ++index) {
        const Read& one = read[index];
        const Read& other = expected[index];
        EXPECT_EQ(one.kind, other.kind) << index;
        EXPECT_EQ(one.marksSegments, other.marksSegments) << index;
        EXPECT_EQ(one.pen, other.pen) << index;
        EXPECT_EQ(one.marker, other.marker) << index;
        EXPECT_EQ(one.path, other.path) << index;
        EXPECT_EQ(one.attachmentType, other.attachmentType) << index;
        ASSERT_EQ(one.points.size(), other.points.size()) << index;
        for (std::size_t point = 0; point < one.points.size(); ++point) {
            const OdGePoint3d& given = other.points[point];
            EXPECT_EQ(one.points[point], given) << index << " " << point;
            EXPECT_EQ(std::signbit(one.points[point].z), std::signbit(given.z)) << index << " " << point;
        }
    }
}

class DisplayList : public Test {
protected:
    /// One primitive of each kind, about a point, each with its own pen and marker, two entities deep; at the level
    /// of the point, or rising and falling from it.
    OdGiDisplayList::Builder everyKind(const OdGePoint3d& about, double rise) const
    {
        OdGiDisplayList::Builder builder;
        const int outer = builder.addOwner(m_outer, OdGiDisplayList::kNone);
        const int inner = builder.addOwner(m_inner, outer);
        const auto at = [&](double x, double y, double z = 0) { return about + OdGeVector3d(x, y, z); };
        const OdGePoint3d square[] = {at(0, 0), at(0.75, 0), at(0.75, 0.5), at(0, 0.5)};
        const OdGePoint3d zigzag[] = {at(-1, -1, rise), at(-0.3, 0.7), at(0.1, -0.9), at(0.9, 0.35, -2 * rise)};

        OdGiTextShape text;
        text.ink = {{0, 0}, {1, 1}};
        QImage picture(2, 2, QImage::Format_ARGB32);
        picture.fill(Qt::green);
        const OdGiLinetype dashes({{.length = 0.2, .label = {}}, {.length = -0.1, .label = {}}});
        const int glyphs = builder.addAttachment(text);
        const int image = builder.addAttachment(picture);
        const int linetype = builder.addAttachment(dashes);

        int marker = 0;
        const auto pen = [&] { return OdGiPen{.color = qRgba(10 * marker, 20, 30, 200), .lineWeight = short(marker)}; };
        const auto add = [&](Kind kind, std::span<const OdGePoint3d> points, int owner, int attachment = -1,
                             bool marksSegments = false) {
            ++marker;
            builder.add({.kind = kind,
                         .marksSegments = marksSegments,
                         .pen = pen(),
                         .marker = marker * 10,
                         .owner = owner,
                         .attachment = attachment},
                        points);
        };
        add(Kind::Polyline, zigzag, inner, OdGiDisplayList::kNone, true);
        add(Kind::Polyline, std::span(zigzag, 1), outer);
        add(Kind::Course, zigzag, inner);
        add(Kind::Fill, square, inner);
        add(Kind::FillLoop, zigzag, inner);
        add(Kind::Glyphs, square, outer, glyphs);
        add(Kind::Image, square, outer, image);
        add(Kind::Ray, std::span(zigzag, 2), OdGiDisplayList::kNone);
        add(Kind::Endless, std::span(zigzag + 2, 2), inner, linetype);
        return builder;
    }

    TestDrawing drawing;
    const OdDbObjectId m_outer = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId m_inner = drawing.addLine({0, 0}, {0, 1});
};

} // namespace

/// A list at one level keeps that once, and gives back each point exactly, the sign of a zero too.
TEST_F(DisplayList, KeepsEveryKindOfPrimitiveWithItsOwnersAttachmentsAndExactPoints)
{
    struct Case {
        OdGePoint3d about;
        double rise;
        bool smallerAtOneLevel;
    };
    const Case cases[] = {
        {{0, 0, 0}, 0, true},
        {{1e7, -3e9, -12.5}, 0, true},
        {{0.1, 0.2, 0.3}, 0.25, false},
        {{4, 5, -0.0}, -0.0, false},
        {{1e300, -1e300, 1e-300}, 1e-310, false},
    };
    for (const auto& [about, rise, smallerAtOneLevel] : cases) {
        SCOPED_TRACE(testing::Message() << about.z << " rising " << rise);
        const std::vector<Read> given = readAll(everyKind(about, rise).take());
        OdGiDisplayList::Builder builder = everyKind(about, rise);
        const OdGiDisplayList list = builder.take();
        EXPECT_TRUE(builder.empty());
        expectAlike(readAll(list), given);
        // A z a point, less the one kept.
        EXPECT_EQ(everyKind(about, 1).take().heldBytes() - list.heldBytes(),
                  smallerAtOneLevel ? (list.pointCount() - 1) * sizeof(double) : 0);

        const OdGiDisplayList copy = list;
        expectAlike(readAll(copy), given);
        EXPECT_DOUBLE_EQ(list.attachmentOf<OdGiLinetype>(list.primitives()[8])->period(), 0.3);
        EXPECT_EQ(copy.attachmentOf<QImage>(copy.primitives()[6])->pixelColor(1, 1), Qt::green);
        EXPECT_EQ(copy.attachmentOf<OdGiTextShape>(copy.primitives()[5])->ink.maxPoint(), OdGePoint2d(1, 1));

        OdGiDisplayList::Builder again;
        again.append(list);
        again.append(copy);
        const std::vector<Read> twice = readAll(again.take());
        ASSERT_EQ(twice.size(), 2 * given.size());
        expectAlike({twice.begin() + given.size(), twice.end()}, given);

        // All that the inner entity drew, whole.
        expectAlike(readAll(list.part(OdDbFullSubentPath({m_outer, m_inner}, {}))),
                    {given[0], given[2], given[3], given[4], given[8]});

        // The second segment of the first polyline, marked 11.
        const OdGiDisplayList segment = list.part(OdDbFullSubentPath({m_outer, m_inner}, {OdDb::kEdgeSubentType, 11}));
        expectAlike(
            readAll(segment),
            {{Kind::Polyline, true, given[0].pen, 11, given[0].path, 0, {given[0].points[1], given[0].points[2]}}});
    }
    EXPECT_TRUE(OdGiDisplayList::Builder().take().empty());
}

TEST_F(DisplayList, TakesNewPensAndKeepsAllElse)
{
    OdGiDisplayList list = everyKind({5, 5, 0}, 0).take();
    std::vector<Read> expected = readAll(list);
    list.restyle([](const Primitive& primitive) { return OdGiPen{.color = qRgb(primitive.marker, 0, 0)}; });
    for (Read& read : expected)
        read.pen = {.color = qRgb(read.marker, 0, 0)};
    expectAlike(readAll(list), expected);
}

/// The lists of an arena keep its memory, which goes with the last of them; a copy of one holds memory of its own.
TEST_F(DisplayList, KeepsTheSmallFormOfEachPrimitiveInAnArenaThatOutlivesItsMaker)
{
    std::vector<std::shared_ptr<const OdGiDisplayList>> dots;
    std::vector<std::vector<Read>> expected;
    for (const auto& [about, rise] : {std::pair{OdGePoint3d(0, 0, 0), 0.0}, {{1e7, -3e9, -12.5}, 0.25}}) {
        const OdGiDisplayList whole = everyKind(about, rise).take();
        std::vector<Read> firsts = readAll(whole);
        for (Read& read : firsts) {
            read.path = {};
            read.attachmentType = 0;
            // A text keeps its box, as a smudge.
            if (read.kind == Kind::Glyphs)
                read.kind = Kind::Smudge;
            else
                read.points.resize(1);
        }
        expected.push_back(firsts);
    }
    {
        OdGiDisplayList::Arena arena;
        // Enough lists for the arena to take several blocks of memory.
        for (int round = 0; round < 200; ++round) {
            dots.push_back(arena.smallFormOf(everyKind({0, 0, 0}, 0).take()));
            dots.push_back(arena.smallFormOf(everyKind({1e7, -3e9, -12.5}, 0.25).take()));
        }
    }
    for (std::size_t index = 0; index < dots.size(); ++index)
        expectAlike(readAll(*dots[index]), expected[index % 2]);

    const OdGiDisplayList copy = *dots.back();
    dots.clear();
    expectAlike(readAll(copy), expected[1]);
    EXPECT_EQ(copy.heldBytes(), OdGiDisplayList(copy).heldBytes());
}

/// Lists of dots whose primitives are alike share them, and each still reads as its own: its points, its pens and its
/// markers, through chunks of the arena, beside lists too long to share, and after a copy of one takes new pens.
TEST_F(DisplayList, KeepsAlikeDotsApartWhileTheyShareTheirPrimitives)
{
    const auto lines = [](int first, int count, int kinds) {
        OdGiDisplayList::Builder builder;
        for (int index = first; index < first + count; ++index) {
            // At a level, on the ground, and below it by a zero of its own.
            const double level = index % 5 == 0 ? 0.5 : index % 7 == 3 ? -0.0 : 0.0;
            const OdGePoint3d start(index, -2.5 * index, level);
            const OdGePoint3d points[] = {start, start + OdGeVector3d(0.01, 0, 0)};
            builder.add({.pen = {.color = qRgb(index % kinds, 7, 9)}, .marker = index % 2}, points);
        }
        return builder.take();
    };
    const auto glyphs = [](int count) {
        OdGiDisplayList::Builder builder;
        for (int index = 0; index < count; ++index) {
            const OdGePoint3d box[] = {{0, 0, 1}, {double(index), 0, 1}, {double(index), 1, 1}, {0, 1, 1}};
            builder.add({.kind = Kind::Glyphs, .marker = index}, box);
        }
        return builder.take();
    };
    const auto smallRead = [](const OdGiDisplayList& whole) {
        std::vector<Read> read = readAll(whole);
        for (Read& one : read) {
            if (one.kind == Kind::Glyphs)
                one.kind = Kind::Smudge;
            else
                one.points.resize(1);
        }
        return read;
    };

    std::vector<OdGiDisplayList> wholes;
    for (int index = 0; index < 3000; ++index)
        wholes.push_back(lines(index, 1 + index % 3, 3));
    // Too many primitives, and too many points, for dots that share theirs.
    wholes.push_back(lines(0, 70000, 2));
    wholes.push_back(glyphs(9000));
    wholes.push_back(lines(6, 1, 3));

    std::vector<std::shared_ptr<const OdGiDisplayList>> dots;
    {
        OdGiDisplayList::Arena arena;
        for (const OdGiDisplayList& whole : wholes)
            dots.push_back(arena.smallFormOf(whole));
    }
    for (std::size_t index = 0; index < wholes.size(); ++index) {
        SCOPED_TRACE(index);
        expectAlike(readAll(*dots[index]), smallRead(wholes[index]));
    }
    // A line's dot on the ground takes its list and the point's place in the plane, and no more.
    EXPECT_EQ(dots.back()->heldBytes(), sizeof(OdGiDisplayList) + sizeof(OdGePoint2d));

    OdGiDisplayList restyled = *dots[3];
    restyled.restyle([](const Primitive&) { return OdGiPen{.color = qRgb(200, 0, 0)}; });
    for (const Primitive& primitive : restyled.primitives())
        EXPECT_EQ(primitive.pen.color, qRgb(200, 0, 0));
    for (std::size_t index = 0; index < wholes.size(); ++index)
        expectAlike(readAll(*dots[index]), smallRead(wholes[index]));
}

/// A list without attachments is kept whole but for its owners; one with them is not kept bare, as it would lose them.
TEST_F(DisplayList, KeepsABareListWholeButForItsOwners)
{
    OdGiDisplayList::Builder builder = everyKind({1e7, -3e9, -12.5}, 0.25);
    const OdGiDisplayList withAttachments = builder.take();
    OdGiDisplayList::Builder bare;
    const int outer = bare.addOwner(m_outer, OdGiDisplayList::kNone);
    for (const Primitive& primitive : withAttachments.primitives()) {
        if (primitive.attachment == OdGiDisplayList::kNone)
            bare.add({primitive.kind, primitive.marksSegments, primitive.pen, primitive.marker, outer},
                     withAttachments.pointsOf(primitive));
    }
    const OdGiDisplayList whole = bare.take();
    std::vector<Read> expected = readAll(whole);
    for (Read& read : expected)
        read.path = {};

    OdGiDisplayList::Arena arena;
    EXPECT_FALSE(arena.bareFormOf(withAttachments));
    const std::shared_ptr<const OdGiDisplayList> kept = arena.bareFormOf(whole);
    ASSERT_TRUE(kept);
    expectAlike(readAll(*kept), expected);
    EXPECT_LT(kept->heldBytes(), whole.heldBytes());
}
