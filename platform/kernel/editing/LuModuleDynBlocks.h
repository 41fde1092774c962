#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <optional>
#include <vector>

class OdDbBlockReference;
class OdDbBlockTableRecord;

/// The parameters of a block with parameters and the grips that drive them, as far as grip editing follows them: a
/// distance, an angle, a pair of distances, or a point that a constraint ties a grip to. The model is read-only for
/// the editors; it lives in the block's extension dictionary beside the insertion grips, so that it copies, undoes
/// and saves with the block. Parameters that a file brings are not read.
class CLuModuleDynBlocks {
public:
    enum class ParameterKind { kLinear, kRotation, kXY, kConstraint, kOther };
    enum class GripKind { kLinear, kRotation, kXY, kOther };

    /// Points are in the block's coordinates.
    struct Parameter {
        ParameterKind kind = ParameterKind::kOther;
        OdGePoint3d first;
        OdGePoint3d second;
        /// Of a constraint: the point to which it ties its grip, when that is known.
        std::optional<OdGePoint3d> tiedPoint;

        bool operator==(const Parameter&) const = default;
    };

    struct Grip {
        GripKind kind = GripKind::kOther;
        /// In the block's coordinates.
        OdGePoint3d location;
        /// The index of the parameter that the grip drives; none for a grip that drives nothing.
        std::optional<unsigned> parameter;

        bool operator==(const Grip&) const = default;
    };

    /// The grips in the order in which they are evaluated.
    struct Graph {
        std::vector<Parameter> parameters;
        std::vector<Grip> grips;

        /// Null for a grip without a parameter, or with one that the graph does not have.
        const Parameter* parameterOf(const Grip& grip) const;
        bool operator==(const Graph&) const = default;
    };

    CLuModuleDynBlocks() = delete;

    /// The reference's block has parameters, or at least insertion grips.
    static bool IsDynamicBlock(const OdDbBlockReference& reference);
    /// Nothing for a block that is not one with parameters; an empty graph for one that has only insertion grips.
    static std::optional<Graph> ReadGraph(const OdDbBlockTableRecord& block);
    /// Makes the block one with parameters, with this graph; its insertion grips stay. The block must be open for
    /// write.
    static void WriteGraph(OdDbBlockTableRecord& block, const Graph& graph);
};
