/*
 * Holds one drawing's system variables by table index and sends each read or write to where the
 * value lives: the drawing's own slots, slots shared by the application, or the viewport and
 * database state behind a derived variable. A read takes an override first and the plain value
 * otherwise. A write checks type and ownership before it changes anything; a drawing value is then
 * stored with undo, announced, and copied to the dictionary if it has no header code. Loading goes
 * straight to the slots, so the steps that finish a load can read there what the file gave.
 */
#include "sdk/database/variables/OdDbVariableStore.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbVariableNotice.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbUCSTableRecord.h"
#include "sdk/database/tables/OdDbViewHolder.h"
#include "sdk/database/values/OdDbDate.h"
#include "sdk/database/variables/OdDbDictionaryVar.h"
#include "sdk/database/variables/OdDerivedVariables.h"
#include "sdk/database/variables/OdVariableForms.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/commands/OdEditor.h"

#include <QUuid>

namespace {

using Storage = OdVariableInfo::Storage;

// Values under this header code are in degrees in the file but in radians in the slots, so both
// header methods convert them.
constexpr int kDegreesCode = 50;

// The text is upper case and keeps the braces that QUuid puts around it.
OdString newIdentifier()
{
    return QUuid::createUuid().toString().toUpper();
}

// Decides for both directions, so an entry is read back for just those variables that are written
// there.
bool isKeptInDictionary(const OdVariableInfo& variable)
{
    return variable.storage == Storage::Drawing && variable.details.header.code == 0;
}

/// Whether a header's name for a system still names it: a record changed since it was made current no longer does.
bool isNamed(const OdDbUcs& ucs, OdDbObjectId name)
{
    // A null name opens no record and so counts as not naming the system.
    const auto record = name.openAs<OdDbUCSTableRecord>();
    return record && record->origin().isEqualTo(ucs.origin) && record->xAxis().isEqualTo(ucs.xAxis) &&
           record->yAxis().isEqualTo(ucs.yAxis);
}

} // namespace

OdDbVariableStore::OdDbVariableStore(OdDbDatabase& database) : m_database(database) {}

OdVariableValue OdDbVariableStore::value(int index) const
{
    // The reference is to an optional, so this tests whether an override is set and not whether
    // its value is true or nonzero.
    if (const auto& override = m_slots.overrideOf(index))
        return *override;
    return plainValue(index);
}

// Leaves overrides of this variable out, which lets setValue compare with what is really held. A
// viewport or computed variable falls back to its slot when there is no viewport to ask, and that
// is also where setValue puts a value meant for a viewport still to come.
OdVariableValue OdDbVariableStore::plainValue(int index) const
{
    switch (odVariables()[index].storage) {
    case Storage::Application:
        return odApplicationValue(index);
    case Storage::Viewport:
    case Storage::Computed:
        return OdDerivedVariables::value(m_database, index).value_or(m_slots.stored(index));
    default:
        return m_slots.stored(index);
    }
}

void OdDbVariableStore::setValue(int index, const OdVariableValue& value)
{
    // Compares which alternative the two variants hold, not their values. Nothing is converted: an
    // int given for a variable that holds a double is refused.
    if (value.index() != m_slots.stored(index).index())
        throw OdError(eWrongValueType);

    checkOwnObject(value);

    const OdVariableInfo& variable = odVariables()[index];
    if (variable.storage == Storage::Application) {
        // The store tells whether the value changed, so setting the same value again notifies
        // nobody. Application values are outside the drawing, hence no undo and no word to the
        // database's reactors.
        if (OdVariableSlots::application().store(index, value))
            odedEditor()->reactors().notify(&OdEditorReactor::sysVarChanged, &m_database, variable.name);
        return;
    }

    bool shownChanges = false;
    // An override does not swallow the write: it takes the new value, and the value beneath is set
    // too. With 1 stored and 0 overriding, setting 1 turns the override to 1, finds the plain
    // value equal already, and only announces the change that callers see.
    if (auto& override = m_slots.overrideOf(index)) {
        shownChanges = !(*override == value);
        override = value;
    }
    if (plainValue(index) == value) {
        // The stored value stands, but an override showed another one until now.
        if (shownChanges)
            announce(index);
        return;
    }

    if (variable.storage == Storage::Drawing) {
        setDrawingValue(index, value);
        // Has to follow the store, since the dictionary's text is made from the slot.
        if (isKeptInDictionary(variable))
            keepInDictionary(index);
        // The layout is asked for again after TILEMODE is stored and made current under the new
        // value. CTAB is worked out from the current layout, so it is announced here as well.
        if (index == OdVar::kTILEMODE && m_database.currentLayoutId()) {
            m_database.setCurrentLayout(m_database.currentLayoutId());
            announce(OdVar::kCTAB);
        }
        return;
    }
    // A session value is announced but records no undo step here.
    if (variable.storage == Storage::Session)
        m_slots.store(index, value);
    else if (!OdDerivedVariables::setValue(m_database, index, value))
        // No viewport has it yet, as a sheet never shown has none: the drawing keeps it for the one to come.
        return setDrawingValue(index, value);
    // A change of layout announces itself.
    if (index != OdVar::kCTAB)
        announce(index);
}

void OdDbVariableStore::checkOwnObject(const OdVariableValue& value) const
{
    // A null id belongs to no drawing and passes, as do values of the other types.
    if (const auto* id = std::get_if<OdDbObjectId>(&value); id && !id->isNull() && id->database() != &m_database)
        throw OdError(eWrongDatabase);
}

void OdDbVariableStore::setDrawingValue(int index, const OdVariableValue& value)
{
    // The capture copies the old value before the store overwrites it. Undoing runs this same
    // method, so the step back is recorded and announced in its turn.
    m_database.recordUndo([this, index, previous = m_slots.stored(index)] { setDrawingValue(index, previous); });
    m_slots.store(index, value);
    announce(index);
}

void OdDbVariableStore::keepInDictionary(int index)
{
    // Without a named-objects dictionary there is nowhere to put an entry; the value then stays in
    // its slot alone.
    if (!m_database.getNamedObjectsDictionaryId())
        return;
    const OdVariableInfo& variable = odVariables()[index];
    const OdDbObjectId dictionaryId = m_database.getDictionaryId(OdDbDictionaryVar::kDictionaryKey, true);
    const auto dictionary = dictionaryId.openAs<OdDbDictionary>(OdDb::kForWrite);
    if (!dictionary)
        return;

    // An existing entry is reused, so a variable keeps one entry however often it is set.
    auto entry = dictionary->getAt(variable.name).openAs<OdDbDictionaryVar>(OdDb::kForWrite);
    if (!entry) {
        entry = OdDbDictionaryVar::createObject();
        dictionary->setAt(variable.name, entry);
    }
    // The text form is the one that loadDictionaryVariables reads back.
    entry->setValue(OdVariableForms::toText(variable, m_slots.stored(index)));
}

// Both audiences get the variable's name, not its index: those who watch this database and those
// who watch the editor.
void OdDbVariableStore::announce(int index) const
{
    const OdString& name = odVariables()[index].name;
    m_database.reactors().notify(&OdDbDatabaseReactor::headerSysVarChanged, &m_database, name);
    odedEditor()->reactors().notify(&OdEditorReactor::sysVarChanged, &m_database, name);
}

void OdDbVariableStore::reset(OdDb::MeasurementValue measurement)
{
    // Application and session variables do not belong to the drawing and are passed over.
    for (const OdVariableInfo& variable : odVariables()) {
        if ((variable.storage == Storage::Drawing || variable.storage == Storage::Viewport) && !variable.holdsId())
            load(variable.index, variable.defaultValue(measurement));
    }
    // Must come before the two creation times, which are copied from the update times it sets.
    // TDUPDATE is worked out from TDUUPDATE, so both creation times name the same moment, one in
    // UTC and one in local time.
    noteSave();
    load(OdVar::kTDUCREATE, value(OdVar::kTDUUPDATE));
    load(OdVar::kTDCREATE, value(OdVar::kTDUPDATE));
    load(OdVar::kFINGERPRINTGUID, newIdentifier());
}

void OdDbVariableStore::noteSave()
{
    load(OdVar::kTDUUPDATE, OdDbDate(QDateTime::currentDateTimeUtc()).julianFraction());
    // A new identifier on each call, whereas FINGERPRINTGUID is made only by reset.
    load(OdVar::kVERSIONGUID, newIdentifier());
}

void OdDbVariableStore::repairReferences()
{
    for (const OdVariableInfo& variable : odVariables()) {
        const auto* id = std::get_if<OdDbObjectId>(&m_slots.stored(variable.index));
        if (id && !id->isValid() && variable.storage == Storage::Drawing)
            load(variable.index, OdVariableForms::fromText(variable, variable.defaultText, &m_database));
    }
}

// Reads the slots, so overrides play no part. Only null ids are left out, and an object that
// several variables name appears several times.
OdDbObjectIdArray OdDbVariableStore::hardReferences() const
{
    OdDbObjectIdArray ids;
    for (const OdVariableInfo& variable : odVariables()) {
        if (const auto* id = std::get_if<OdDbObjectId>(&m_slots.stored(variable.index)); id && *id)
            ids.append(*id);
    }
    return ids;
}

OdResBufPtr OdDbVariableStore::headerItem(int index) const
{
    const OdVariableInfo& variable = odVariables()[index];
    const int code = variable.details.header.code;
    // Such a variable goes to the dictionary if it is a drawing one, and in no case to the header.
    if (code == 0)
        return nullptr;

    // Whichever tab is shown, a header describes the model's viewport and the current sheet's.
    const OdVariableOverride space(&m_database, OdVar::TILEMODE, !OdDerivedVariables::isOfSheet(index));
    // The plain value is taken, so an override of the variable itself does not reach the file.
    const OdVariableValue held = plainValue(index);
    // Decided by the code before the value's type, so an id under a string code is written as its
    // name.
    if (OdDxfCode::typeOf(code) == OdDxfCode::Type::String)
        return OdResBuf::newRb(code, OdVariableForms::toText(variable, held));
    if (const auto* id = std::get_if<OdDbObjectId>(&held))
        return id->isValid() ? OdResBuf::newRb(code, *id) : nullptr;
    if (const auto* color = std::get_if<OdCmColor>(&held))
        return OdResBuf::newRb(code, color->colorIndex());
    if (const auto* integer = std::get_if<int>(&held))
        return OdResBuf::newRb(code, *integer);
    // A variable with this code must hold a double. If the file gave 90 and the slot still has the
    // radians made from it, 90 itself goes back; once the angle differs, the degrees are worked
    // out afresh.
    if (code == kDegreesCode) {
        const double radians = std::get<double>(held);
        const auto read = m_degreesInFile.find(index);
        return OdResBuf::newRb(code, read != m_degreesInFile.end() && read->second.radians == radians
                                         ? read->second.degrees
                                         : OdGe::toDegrees(radians));
    }

    OdResBufPtr item = OdVariableForms::toItem(variable, held);
    // The item comes with the code for its type, which a header replaces with the variable's own.
    item->setRestype(code);
    return item;
}

bool OdDbVariableStore::loadHeaderItem(int index, const OdResBuf& item)
{
    try {
        const OdVariableInfo& variable = odVariables()[index];
        OdVariableValue loaded = OdVariableForms::fromItem(variable, item, &m_database);
        const bool inDegrees = variable.details.header.code == kDegreesCode;
        // Taken out before the conversion, because these are the digits to be given back on
        // saving.
        const double degrees = inDegrees ? std::get<double>(loaded) : 0;
        if (inDegrees)
            loaded = OdGe::toRadians(degrees);
        load(index, loaded);
        // The radians are read back from the slot, so the later comparison is with what is held.
        if (const auto* radians = std::get_if<double>(&m_slots.stored(index)); inDegrees && radians)
            m_degreesInFile[index] = {*radians, degrees};
        return true;
    } catch (const OdError&) {
        return false;
    }
}

void OdDbVariableStore::completeOldHeader()
{
    // The old header gives one creation time, so the UTC one takes the same number unshifted.
    load(OdVar::kTDUCREATE, m_slots.stored(OdVar::kTDCREATE));

    // Reads the slots and not value(), which would ask the viewport for its present system instead
    // of what the header brought.
    const auto loaded = [this]<class T>(OdVariable<T> variable) { return std::get<T>(m_slots.stored(variable.index)); };
    const auto give = [this](bool toModel, const OdDbUcs& ucs, OdDbObjectId name, double elevation) {
        // Must be a named object that lives to the end of the call: the layout and viewport below
        // are looked up while TILEMODE reads as the space meant.
        const OdVariableOverride space(&m_database, OdVar::TILEMODE, toModel);
        const auto layout = m_database.currentLayoutId().openAs<OdDbLayout>();
        const OdDbObjectId id = toModel  ? m_database.activeViewportId()
                                : layout ? layout->overallVportId()
                                         : OdDbObjectId();
        const OdDbObjectPtr viewport = id.openObject(OdDb::kForWrite, false, true);
        // A space without a viewport is passed over, and the header's values stay in the slots.
        if (auto* view = dynamic_cast<OdDbViewHolder*>(viewport.get())) {
            // The side the system looks from is in the view's record, which the header's system would clear. The
            // record's number is read as it stands, and may name no side.
            const int side = view->orthographicUcs();
            view->setUcs(ucs.origin, ucs.xAxis, ucs.yAxis);
            // The record's name is given only while the record still matches; otherwise the
            // viewport keeps the bare axes, with its former side if that was a real one.
            if (isNamed(ucs, name))
                view->setUcs(name);
            else if (OdDbViewHolder::namesOrthographicUcs(side))
                view->markOrthographicUcs(side);
            view->setElevation(elevation);
        }
    };
    using namespace OdVar;
    give(true, OdDbUcs{loaded(UCSORG), loaded(UCSXDIR), loaded(UCSYDIR)}.squared(), loaded(UCSNAME), loaded(ELEVATION));
    give(false, OdDbUcs{loaded(PUCSORG), loaded(PUCSXDIR), loaded(PUCSYDIR)}.squared(), loaded(PUCSNAME),
         loaded(PELEVATION));
}

void OdDbVariableStore::loadDictionaryVariables()
{
    // Asked for without creating it, so loading a drawing that has no such dictionary adds none.
    const auto dictionary =
        m_database.getDictionaryId(OdDbDictionaryVar::kDictionaryKey, false).openAs<OdDbDictionary>();
    if (!dictionary)
        return;
    for (const OdVariableInfo& variable : odVariables()) {
        const auto entry = dictionary->getAt(variable.name).openAs<OdDbDictionaryVar>();
        // An entry for a variable that has a header code is ignored, so it cannot override the
        // header.
        if (!entry || !isKeptInDictionary(variable))
            continue;
        try {
            load(variable.index, OdVariableForms::fromText(variable, entry->value(), &m_database));
        } catch (const OdError&) {
            // The entry stays in the drawing as it is, for the program that understands it.
        }
    }
}

void odDbAnnounceVariable(const OdDbDatabase& database, int index)
{
    database.variables().announce(index);
}
