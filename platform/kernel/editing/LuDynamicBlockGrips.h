#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <optional>
#include <vector>

class OdDbBlockTableRecord;

/// The grips of a block with parameters that offer themselves as insertion points. They are kept in the block's
/// extension dictionary, so that they copy, undo and save with the block, beside the parameters that its grips drive
/// (CLuModuleDynBlocks); parameters that a file brings are not read.
class CLuDynamicBlockGrips {
public:
    struct Grip {
        /// In the block's coordinates.
        OdGePoint3d location;
        /// Insertion points are offered by weight, the heaviest first.
        unsigned weight = 0;
        bool isCandidate = true;
        bool isEnabled = true;

        bool isCycling() const { return isCandidate && isEnabled; }
        bool operator==(const Grip&) const = default;
    };

    CLuDynamicBlockGrips() = delete;

    /// The key of the block's parameters in its extension dictionary.
    static constexpr const char* kKey = "ACAD_ENHANCEDBLOCK";

    /// Nothing for a block without parameters.
    static std::optional<std::vector<Grip>> Read(const OdDbBlockTableRecord& block);
    static bool IsDynamicBlock(const OdDbBlockTableRecord& block) { return Read(block).has_value(); }
    /// Makes the block one with parameters, which has these grips; its parameters stay. The block must be open for
    /// write.
    static void Write(OdDbBlockTableRecord& block, const std::vector<Grip>& grips);
};
