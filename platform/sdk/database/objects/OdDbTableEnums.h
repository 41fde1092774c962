#pragma once

/// The codes of tables and table styles. Files of other programs carry these numbers, so they never change.
namespace OdDb {

/// What a row is for; a table style has a cell style for each.
enum RowType : int { kUnknownRow = 0, kDataRow = 1, kTitleRow = 2, kHeaderRow = 4 };

enum CellType : int { kUnknownCell = 0, kTextCell = 1, kBlockCell = 2, kMultipleContentCell = 3 };

enum CellContentType : int {
    kCellContentTypeUnknown = 0,
    kCellContentTypeValue = 1,
    kCellContentTypeField = 2,
    kCellContentTypeBlock = 4,
};

/// Bits of a cell's state.
enum CellState : int {
    kCellStateNone = 0,
    kCellStateContentLocked = 0x1,
    kCellStateContentReadOnly = 0x2,
    kCellStateFormatLocked = 0x4,
    kCellStateFormatReadOnly = 0x8,
    kCellStateLinked = 0x10,
    kCellStateContentModifiedAfterUpdate = 0x20,
    kCellStateFormatModifiedAfterUpdate = 0x40,
};

/// The edges of a cell; a mask may name several.
enum CellEdgeMask : int {
    kTopMask = 0x1,
    kBottomMask = 0x4,
    kLeftMask = 0x8,
    kRightMask = 0x20,
    kAllEdgesMask = kTopMask | kBottomMask | kLeftMask | kRightMask,
};

/// The margins of a cell; a mask may name several.
enum CellMargin : int {
    kCellMarginTop = 0x1,
    kCellMarginLeft = 0x2,
    kCellMarginBottom = 0x4,
    kCellMarginRight = 0x8,
    kCellMarginHorzSpacing = 0x10,
    kCellMarginVertSpacing = 0x20,
};

/// Where the contents of a cell stand, as a note's attachment numbers them.
enum CellAlignment : int {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9,
};

/// Whether the rows run down from the table's position or up.
enum TableFlowDirection : int { kTtoB = 0, kBtoT = 1 };

/// How the contents of a cell with several stand next to each other.
enum CellContentLayout : int {
    kCellContentLayoutFlow = 1,
    kCellContentLayoutStackedHorizontal = 2,
    kCellContentLayoutStackedVertical = 4
};

} // namespace OdDb
