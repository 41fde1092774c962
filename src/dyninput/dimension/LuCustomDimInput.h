#pragma once

#include "dyninput/LuDynamicInputValues.h"
#include "widgets/units/LuUnitText.h"

#include <optional>
#include <vector>

class CLuCustomDimInputData;
class CLuDimensionInput;
class CLuDocument;
class CLuDynamicInputBox;
class CLuTrackerContext;
class OdDbDimData;

/// The value boxes of a command that describes its own temporary dimensions (`CLuCustomDimInputData`), in place of
/// those that the dimension input knows. It keeps no state: the records belong to the command, which hands them to
/// the document's tracker, and the boxes to the dimension input, in whose vector they are made.
///
/// Each box remembers the record it was made for, so that a record that gets no box (no dimension, or one of a kind
/// without a box) does not move the boxes and text hooks of the records after it.
class CLuCustomDimInput {
public:
    CLuCustomDimInput() = delete;

    /// What a record's box holds.
    struct BoxKind {
        LuUnitType unitType;
        LuDynamicInputValues::eInputType inputType;
    };

    /// Makes the boxes of the tracker's records once, while `boxes` is empty. False when custom dimension input is
    /// off for the document or it has no tracker. The context is not used.
    static bool CreateInputBox(CLuDocument* document, CLuTrackerContext* context, CLuDimensionInput* input,
                               std::vector<CLuDynamicInputBox*>& boxes);
    /// One pass of the dimension input: 2 places the boxes on their dimensions (making them first), 3 hands the
    /// dimensions to the view, 4 paints over it. False, with nothing done, when custom dimension input is off.
    static bool Update(CLuDocument* document, CLuTrackerContext* context, CLuDimensionInput* input,
                       std::vector<CLuDynamicInputBox*>& boxes, int pass);

    /// The box that a record gets: an aligned dimension a length box, a three-point angular one an angle box, each
    /// of the type that its value flags choose; `first` tells the record at the head of the list. None for a record
    /// without a dimension or with one of another kind.
    static std::optional<BoxKind> boxKindFor(const OdDbDimData& record, bool first);
    /// The position in the tracker's list of the record that the box was made for; none for any other box.
    static std::optional<int> recordOf(const CLuDynamicInputBox* box);
    /// The record that the box was made for, among the tracker's current records; null when it has none.
    static CLuCustomDimInputData* recordFor(const CLuDynamicInputBox* box,
                                            const std::vector<CLuCustomDimInputData*>& records);
};
