#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/runtime/OdArray.h"

class CLuDatabase;
class CLuDocument;
class OdDbDatabase;

/// The visibility states of blocks with parameters, as the block editor works with them, and what that editor has
/// open. A host that edits such blocks installs one; until it does, there is none and callers offer no states.
class CLuCustBlockUtils {
public:
    virtual ~CLuCustBlockUtils() = default;

    /// Whether the block is the one open in the block editor; a host without a block editor has none open.
    virtual bool IsBlockInEditor(OdDbObjectId /*block*/) const { return false; }
    /// The name of the block open in the block editor; empty when none is.
    virtual CLuString GetEditedBlockName() const { return {}; }
    /// Whether the document's drawing is being edited as a block; a host without a block editor edits none so.
    virtual bool IsBlockEditing(const CLuDocument* /*document*/) const { return false; }
    /// Leaves in the list only the objects that a command may work on while a drawing is edited as a block. Only
    /// asked while one is; a host without a block editor never is, and leaves the list as it is.
    virtual void FilterBlockEditingObjects(OdDbObjectIdArray& /*ids*/) const {}

    /// Whether the block is one that the host's own block tools made, of the kind asked (0 for any); previews mark
    /// such blocks. A host without such tools has none.
    virtual bool IsCustomBlockDefinition(OdDbObjectId /*block*/, int /*kind*/) const { return false; }

    /// 0 for a block without visibility states.
    virtual unsigned GetVisibilityStateCount(OdDbObjectId block) const = 0;
    virtual CLuString GetVisibilityStateName(OdDbObjectId block, unsigned index) const = 0;
    virtual unsigned GetCurrentVisibilityState(OdDbObjectId block) const = 0;
    virtual void SetCurrentVisibilityState(OdDbObjectId block, unsigned index) = 0;

    /// Null while none is installed.
    static CLuCustBlockUtils* Get();
    /// The caller keeps ownership; null takes it away again.
    static void Install(CLuCustBlockUtils* utilities);
};

/// The features that a host offers for the space that dimensions take: arranging dimensions so that they do not
/// overlap, and a second feature of the same kind. Null while none is installed. Without it, dimension rails never
/// stand off the box of what a dimension measures, and selected dimensions cannot be put a number of steps apart.
class CLuDimBoundingBoxes {
public:
    virtual ~CLuDimBoundingBoxes() = default;

    virtual bool IsArrangementAvailable() const = 0;
    virtual bool IsSecondFeatureAvailable() const = 0;
    /// Whether the features apply to the dimensions of this drawing.
    virtual bool AppliesTo(const CLuDatabase* database) const = 0;

    /// The room that an object takes up in the document's active view, in world x and y; invalid when it has none.
    virtual OdGeExtents3d GetObjectBox(CLuDocument* document, OdDbObjectId object) = 0;
    /// The distance between neighbouring arranged dimensions for one step.
    virtual double GetStepDistance(const OdDbDatabase* database) const = 0;
    /// An arrangement of selected dimensions is going on.
    virtual bool IsArranging() const = 0;
    /// The dimensions that the arrangement going on moves.
    virtual OdDbObjectIdArray GetArrangedDimensions() const = 0;
    /// Ends the arrangement, or begins one.
    virtual void SetArranging(bool arranging) = 0;
    /// Puts the arranged dimensions so many steps apart.
    virtual void SetStepCount(int steps) = 0;

    static void Install(CLuDimBoundingBoxes* service);
};

CLuDimBoundingBoxes* GetLuDimBoundingBoxes();
