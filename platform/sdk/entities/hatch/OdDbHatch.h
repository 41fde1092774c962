#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbFileForms.h"
#include "sdk/entities/hatch/OdHatchLoop.h"
#include "sdk/entities/hatch/OdHatchPattern.h"

#include <array>
#include <atomic>
#include <memory>
#include <optional>

/// A planar area, bounded by loops and filled solid or with a pattern of lines. Its 2D data is in the plane system of
/// its normal. An index out of range throws OdError_InvalidIndex.
class OdDbHatch : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbHatch);

    enum HatchLoopType : int {
        kDefault = 0,
        kExternal = 1,
        kPolyline = OdHatchLoop::kPolylineBit,
        kDerived = 4, ///< Found from a picked point.
        kTextbox = 8,
        kOutermost = 16, ///< The first level of islands.
        kIsAnnotative = 0x200,
        kOrientToPaper = 0x1000,
        kIsAnnotativeBlock = 0x2000,
    };
    enum HatchPatternType : int { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
    enum HatchObjectType : int { kHatchObject = 0, kGradientObject = 1 };
    /// Which islands count: all, the first level, or none.
    enum HatchStyle : int { kNormal = 0, kOuter = 1, kIgnore = 2 };

    using EdgeArray = OdArray<OdGeCurve2d*>;

    OdGeVector3d normal() const { return m_normal; }
    void setNormal(const OdGeVector3d& normal);
    double elevation() const { return m_elevation; }
    void setElevation(double elevation);

    // Loops. A loop keeps the type it is given, except that kPolyline always tells its form.

    int numLoops() const { return m_loops.size(); }
    int loopTypeAt(int index) const { return m_loops[index].type; }
    /// The bulges may be left out.
    void appendLoop(int type, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges);
    /// The hatch takes over the edges, also when it throws.
    void appendLoop(int type, const EdgeArray& edges);
    /// The loop along the entities, or round the box of a text. An associative hatch remembers them.
    void appendLoop(int type, const OdDbObjectIdArray& entities);
    void removeLoopAt(int index);
    /// Moves one loop, and not the pattern. It stays in the hatch's plane, onto which its image is projected.
    void transformLoopAt(int index, const OdGeMatrix3d& matrix);
    /// Both replace their arrays, and throw eNotApplicable for a loop of the other form.
    void getLoopAt(int index, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const;
    /// The edges are lent for reading, until the hatch changes.
    void getLoopAt(int index, EdgeArray& edges) const;

    int numSeedPoints() const { return m_seeds.size(); }
    OdGePoint2d getSeedPointAt(int index) const { return m_seeds[index]; }
    void setSeedPointAt(int index, const OdGePoint2d& point);
    void appendSeedPoint(const OdGePoint2d& point);
    void removeSeedPointAt(int index);

    // The entities that an associative hatch follows have it as a persistent reactor once it has closed. When one of
    // them changes, each loop along it is made again from its entities, unless they no longer meet end to end.

    /// While one lives on a thread, associative hatches do not follow their entities there. Whoever moves the entities
    /// and their hatches together holds one, and moves the hatches himself.
    class FollowingPause {
    public:
        FollowingPause();
        FollowingPause(const FollowingPause&) = delete;
        FollowingPause& operator=(const FollowingPause&) = delete;
        ~FollowingPause();

        static bool isActive();
    };

    /// Makes each loop along one of these entities again from its entities, as when they change. Not while paused.
    void followSources(const OdDbObjectIdArray& sources);

    bool associative() const { return m_associative; }
    /// Turning it off forgets the entities.
    void setAssociative(bool associative);
    /// Both replace the array.
    void getAssocObjIdsAt(int index, OdDbObjectIdArray& ids) const;
    void getAssocObjIds(OdDbObjectIdArray& ids) const;
    void setAssocObjIdsAt(int index, const OdDbObjectIdArray& ids);

    // Fill

    void setHatchStyle(HatchStyle style);
    HatchPatternType patternType() const { return m_patternType; }
    const OdString& patternName() const { return m_patternName; }
    double patternAngle() const { return m_patternAngle; }
    double patternScale() const { return m_patternScale; }
    const OdHatchPattern& pattern() const { return m_pattern; }
    /// The lines are given as they are to lie; the angle and scale only say how they came about. No lines fill solid.
    void setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                    const OdHatchPattern& lines);

    /// The areas that a solid fill covers, in the hatch's plane: the loops that the style lets count, as polygons whose
    /// chords keep within the deviation. The even-odd rule tells inside from out.
    std::vector<OdGePoint2dArray> fillPolygons(double deviation) const { return polygons(deviation); }
    /// The colour in which a gradient is shown where it cannot be shaded; none for a fill of one colour.
    std::optional<OdCmColor> gradientShownColor() const;

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    /// The lines of the pattern; eNotApplicable for a solid fill and for one too dense to draw as lines.
    OdResult explode(OdDbEntityPtrArray& parts) const override;
    /// The loops, not the pattern.
    std::vector<Edge> edges() const override;
    /// One grip, in the middle, which moves the whole hatch.
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;

    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    void subClose() override;
    void subCloned(const OdDbIdMapping& mapping) override;
    void modified(const OdDbObject* subject) override;
    /// Data read in whole, by undo, a copy or a clone, leaves no shape drawn of the hatch as it was.
    void subDataReplaced() override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    struct Gradient {
        struct Stop {
            double position = 0;
            OdCmColor color;

            bool operator==(const Stop&) const = default;
        };

        HatchObjectType type = kHatchObject;
        int reserved = 0;
        double angle = 0;
        double shift = 0;
        bool oneColor = false;
        double tint = 0;
        std::vector<Stop> stops;
        OdString name;

        bool operator==(const Gradient&) const = default;
    };

    /// What the hatch draws at one deviation: the polygons of the loops that count and, for a pattern drawn as lines,
    /// its strokes within them (none where they would be too many). Made once a state, and dropped by `reshaped`.
    struct Shape {
        double deviation = 0;
        std::shared_ptr<const std::vector<OdGePoint2dArray>> polygons;
        std::optional<std::vector<OdHatchStroke>> strokes;
    };
    /// Where the hatch is measured, it is drawn without its strokes; both may be asked for at different deviations.
    enum ShapeUse { kOutline, kWithStrokes, kShapeUses };

    std::shared_ptr<const Shape> shape(double deviation, ShapeUse use) const;
    /// Announces a change as `assertWriteEnabled` does for any object, and forgets the shapes drawn of the hatch as it
    /// was. Every change of the hatch's own data comes through here, so no setter can leave stale shapes behind.
    void changing();
    /// Forgets the kept shapes.
    void reshaped();
    void addLoop(OdHatchLoop loop);
    /// Takes the hatch off the reactors of those of the entities that it no longer follows.
    void stopFollowing(const OdDbObjectIdArray& formerSources);
    OdGeMatrix3d planeToWorld() const;
    /// The loops that the style lets count.
    std::vector<OdGePoint2dArray> polygons(double deviation) const;
    void drawFill(OdGiWorldDraw* draw, const std::vector<OdGePoint2dArray>& polygons) const;
    /// Loading from a file, throws eInvalidInput, which leaves the hatch out, when a path has an edge of no known type.
    void refuseUnknownEdges() const;
    void describePattern(OdDbFiler& filer);
    void describeGradient(OdDbFiler& filer);
    /// The gradient's values, those of none where the hatch has none.
    const Gradient& gradient() const;

    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdDbFileForm<OdGeVector3d> m_normalInFile;
    double m_elevation = 0;
    OdArray<OdHatchLoop> m_loops;
    OdGePoint2dArray m_seeds;
    HatchStyle m_style = kNormal;
    HatchPatternType m_patternType = kPreDefined;
    OdString m_patternName = "SOLID";
    double m_patternAngle = 0;
    OdDbFileForm<double> m_patternAngleInFile;
    double m_patternScale = 1;
    OdHatchPattern m_pattern;
    OdDbFileForms<double> m_lineAnglesInFile;
    double m_pixelSize = 0;
    /// Few hatches have a gradient, so its values live apart, and only where they are not those of none.
    std::unique_ptr<Gradient> m_gradient;
    bool m_solid = true;
    bool m_doubled = false;
    bool m_associative = false;
    /// Drawing may run on several threads at once.
    mutable std::array<std::atomic<std::shared_ptr<const Shape>>, kShapeUses> m_shapes;
};

using OdDbHatchPtr = OdSmartPtr<OdDbHatch>;
