#pragma once

#include "sdk/runtime/OdString.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class OdDbDatabase;

/// A sheet set: the sheets of a project, grouped in subsets, and the views placed on them, grouped in view groups,
/// with the properties that sheet-set fields show. It is read from a small XML file of our own (see
/// docs/platform.md), which keeps the extension ".dst" that sheet-set files have; the binary files of other programs
/// are refused with a message.
///
/// A drawing belongs to a sheet set when its named-object dictionary holds "AcSheetSetData" with the xrecord
/// "ShSetFileName", whose first value is the file's path.
class OdSmSheetSet {
public:
    enum class Kind { kSheetSet, kSubset, kSheet, kViewGroup, kView };

    OdSmSheetSet() = default;
    // Components point at their parents, so a sheet set stays where it was read.
    OdSmSheetSet(const OdSmSheetSet&) = delete;
    OdSmSheetSet& operator=(const OdSmSheetSet&) = delete;

    /// One part of the set. Its properties are the attributes of its element, looked up without regard to case;
    /// custom properties are those that the user added to a sheet set or a sheet.
    struct Component {
        Kind kind = Kind::kSheetSet;
        OdString id;
        std::vector<std::pair<OdString, OdString>> properties;
        std::vector<std::pair<OdString, OdString>> customProperties;
        std::vector<Component> children;
        /// Null for the sheet set itself.
        const Component* parent = nullptr;

        /// The property of that name, a derived one ("NumberAndTitle", a subset's or group's "Name") or a custom
        /// one; nothing when the component has none of that name.
        std::optional<OdString> property(const OdString& name) const;
        /// The value of a property of the element; empty when it has none.
        OdString attribute(const OdString& name) const;
    };

    /// Reads the file: nothing, with `error` telling why, when it cannot be read or is not a sheet set of ours.
    static std::shared_ptr<const OdSmSheetSet> read(const OdString& path, OdString* error = nullptr);
    /// The same, from the file's text; `path` places the drawings that sheets name relative to it.
    static std::shared_ptr<const OdSmSheetSet> parse(const QByteArray& text, const OdString& path,
                                                     OdString* error = nullptr);
    /// As `read`, but a file that has not changed since it was last read is not read again.
    static std::shared_ptr<const OdSmSheetSet> cached(const OdString& path, OdString* error = nullptr);

    /// The path of the sheet set that the drawing belongs to; empty when it belongs to none.
    static OdString pathOfDrawing(const OdDbDatabase& drawing);
    /// Makes the drawing belong to the sheet set at `path`, or to none when it is empty.
    static void setPathOfDrawing(OdDbDatabase& drawing, const OdString& path);

    const OdString& path() const { return m_path; }
    const Component& sheetSet() const { return m_root; }
    /// The component of that identifier, the sheet set's own included; null when none has it.
    const Component* find(const OdString& id) const;
    /// The sheet laid out in the drawing file: the one on that layout, else the first of the drawing; null when
    /// no sheet is in that file.
    const Component* sheetOf(const OdString& drawingPath, const OdString& layout) const;
    /// The path of a sheet's drawing, or of the drawing of a view's sheet, made absolute beside the set's file.
    OdString drawingPathOf(const Component& component) const;
    /// The sheet that a view is placed on; null for other kinds or an unknown sheet.
    const Component* sheetOfView(const Component& view) const;

private:
    OdString m_path;
    Component m_root;
};
