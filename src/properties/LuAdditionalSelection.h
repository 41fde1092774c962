#pragma once

class CLuSelectionSet;

/// An object that contributes a selection of its own while it is active, such as an editor working in a table's
/// cells: the palette lists those objects while the document's own selection is empty. The host registers one with
/// the palette (`CLuPropertiesWindow::AddSelection`) and removes it before it goes; the palette owns none.
class CLuAdditionalSelection {
public:
    virtual ~CLuAdditionalSelection() = default;

    /// The contributed objects; null while there is nothing to contribute.
    virtual CLuSelectionSet* Entities() const = 0;
    virtual bool IsUpdateRequired() const { return false; }
    // The palette keeps plain pointers: it counts no references.
    virtual void addRef() {}
    virtual void release() {}
};
