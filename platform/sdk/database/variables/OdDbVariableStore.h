#pragma once

#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/variables/OdVariableSlots.h"

#include <unordered_map>

/// The system variables as one drawing sees them, by index. Callers use OdDbDatabase's `get` and `set`.
class OdDbVariableStore {
public:
    /// With the imperial defaults. The database may still be under construction.
    explicit OdDbVariableStore(OdDbDatabase& database);

    OdVariableValue value(int index) const;
    /// Throws eWrongValueType for a value of another type, eReadOnlyVariable for one that can only be worked out.
    void setValue(int index, const OdVariableValue& value);
    /// Throws eWrongDatabase for another drawing's object, whose record would dangle once that drawing closes.
    void checkOwnObject(const OdVariableValue& value) const;
    /// Tells the reactors of a variable that changed by other means, as CTAB does with the layout.
    void announce(int index) const;

    /// Gives the variables of a new drawing their defaults, and its dates and identifiers. Keeps the ids.
    void reset(OdDb::MeasurementValue measurement);
    /// Points each id that is null or erased to its default record, if the drawing has that.
    void repairReferences();
    /// The objects that variables refer to by id, which cannot be purged.
    OdDbObjectIdArray hardReferences() const;

    // Files. Loading neither notifies nor records undo; names are looked up, so it comes after the tables and objects.

    /// The item that a file's header holds for a variable with a header code; null when it is to be left out.
    OdResBufPtr headerItem(int index) const;
    /// False when the item is of no use for the variable, which then keeps its value.
    bool loadHeaderItem(int index, const OdResBuf& item);
    void load(int index, const OdVariableValue& value) { m_slots.store(index, value); }
    /// Before R2000 only the header had the coordinate systems and elevations, which now go to the viewports, and its
    /// dates knew no zone.
    void completeOldHeader();
    /// Takes the variables that the header has no place for from the drawing's dictionary of them.
    void loadDictionaryVariables();
    /// Brings the time of the last save and the version's identifier up to date.
    void noteSave();

private:
    friend class OdVariableOverride;

    OdVariableValue plainValue(int index) const;
    void setDrawingValue(int index, const OdVariableValue& value);
    void keepInDictionary(int index);

    OdDbDatabase& m_database;
    OdVariableSlots m_slots;
    /// The degrees that a file's header gave an angle, with the radians held for it. Turned to radians and back,
    /// the degrees can differ in their last digit, so the file is given its own back while the angle stands.
    struct DegreesInFile {
        double radians = 0;
        double degrees = 0;
    };
    std::unordered_map<int, DegreesInFile> m_degreesInFile;
};
