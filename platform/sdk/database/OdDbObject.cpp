// Opening, closing and the notifications that closing sends.

#include "sdk/database/OdDbObject.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbObjectExtras.h"
#include "sdk/database/OdDbObjectReactor.h"
#include "sdk/database/OdDbObjectStore.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>
#include <QThread>
#include <QtDebug>

#include <mutex>
#include <vector>

ODRX_DEFINE_STORED_MEMBERS(OdDbObject, OdGiDrawable, "AcDbObject", "");

namespace {

/// Reactors that answer every change of an object with another are heard this often.
constexpr int kMostReportsPerClose = 8;

/// A count that gets this far stays there, and the object writable, until it closes.
constexpr std::uint8_t kCountlessWriteOpens = 255;

constexpr int kExtensionDictionaryCode = 360;

/// Whether the calling thread is the one that may change a drawing and that its reactors expect to hear from.
bool onMainThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return !application || QThread::currentThread() == application->thread();
}

/// The objects whose last opener went on a worker while the main thread had changed them: their close is the main
/// thread's, which the next turn of its event loop finishes. Under a lock of ours, so that the thread checker sees
/// the hand-over as well.
class HandedCloses {
public:
    static HandedCloses& instance()
    {
        // Never destroyed: one still waiting as the program ends is not closed after its drawing has gone.
        static auto* closes = new HandedCloses;
        return *closes;
    }

    /// Held by a close that another thread may be making at the same moment while it decides whether it is the last.
    /// Without it, two openers letting go at once could each find the other still open, and neither would tell the
    /// change.
    std::unique_lock<std::mutex> settleTheLast() { return std::unique_lock(m_mutex); }

    /// Takes the place of the worker's own reference, which it lets go of under the lock it holds: the main thread can
    /// let go of the kept one only after that, so that its close is the last and tells the change.
    void handOver(OdDbObject* object, std::unique_lock<std::mutex> held)
    {
        m_waiting.emplace_back(object);
        object->OdGiDrawable::release();
        held.unlock();
        // The functor holds nothing, so the main thread reads nothing of it that the worker wrote.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { instance().finish(); }, Qt::QueuedConnection);
    }

private:
    /// Each kept object is let go here, where its close now is the last.
    void finish()
    {
        std::vector<OdDbObjectPtr> closing;
        {
            const std::lock_guard lock(m_mutex);
            closing.swap(m_waiting);
        }
    }

    std::mutex m_mutex;
    std::vector<OdDbObjectPtr> m_waiting;
};

/// Objects close in the destructors of smart pointers, which nothing may leave.
template <class Call>
void withoutThrowing(Call call)
{
    try {
        call();
    } catch (const std::exception& error) {
        qWarning() << "A reaction to a changed object failed:" << error.what();
    }
}

template <class Reactor, class Member, class... Arguments>
void notifyEach(const OdReactorList<Reactor>& reactors, Member member, Arguments... arguments)
{
    reactors.forEach([&](Reactor* reactor) { withoutThrowing([&] { (reactor->*member)(arguments...); }); });
}

/// Made outside the drawing, an object may name another drawing's records: they would dangle once that drawing closes,
/// and a file would give back this drawing's records of their names. A copy between drawings has translated its ids
/// already.
void takeOwnReferences(OdDbObject& object)
{
    const OdDbDatabase* own = object.database();
    odDbForEachReference(&object, [own](OdDbObjectId& id, OdDbReference) {
        if (id.database() != own)
            id = odDbNamesakeIn(*own, id);
    });
    for (const OdDbObjectId reactor : object.getPersistentReactors()) {
        if (reactor.database() != own)
            object.removePersistentReactor(reactor);
    }
}

} // namespace

OdDbObject::OdDbObject() = default;

OdDbObject::~OdDbObject()
{
    if (m_extras && m_extras->reactors)
        notifyEach(*m_extras->reactors, &OdDbObjectReactor::goodbye, this);
}

void OdDbObject::release()
{
    // Readers pass by without touching anything but the count, so they may be on any thread. A worker that lets go of
    // an object last after the main thread changed it leaves the close to the main thread: the close runs every
    // reactor, which the views, the palette and undo hear on the main thread only.
    if (m_writeOpens > 0 && m_slot) {
        // The main thread's only opener needs no lock: no other thread has the object to let go of.
        const bool onWorker = !onMainThread();
        std::unique_lock<std::mutex> settling;
        if (onWorker || !hasOneOpener())
            settling = HandedCloses::instance().settleTheLast();
        if (!hasOneOpener()) {
            OdGiDrawable::release();
            return;
        }
        if (onWorker)
            return HandedCloses::instance().handOver(this, std::move(settling));
        // Reactors open and close other objects, whose closes take the lock.
        if (settling.owns_lock())
            settling.unlock();
        report();
        if (hasOneOpener())
            m_writeOpens = 0;
    }
    OdGiDrawable::release();
}

bool OdDbObject::hasOneOpener() const
{
    constexpr int kSlotAndOpener = 2;
    return m_references - m_pins == kSlotAndOpener;
}

OdDbHandle OdDbObject::getDbHandle() const
{
    return objectId().getHandle();
}

void OdDbObject::setOwnerId(OdDbObjectId owner)
{
    assertWriteEnabled();
    m_owner = owner;
}

OdDbDatabase* OdDbObject::database() const
{
    const OdDbObjectStore* store = m_slot ? m_slot->store : m_remembered.get();
    return store ? store->database() : nullptr;
}

void OdDbObject::rememberDatabase(OdDbDatabase* database)
{
    if (!m_slot && database)
        m_remembered = database->m_store;
}

OdDbObject::Extras& OdDbObject::extras() const
{
    if (!m_extras)
        m_extras = std::make_unique<Extras>();
    return *m_extras;
}

// Open modes

bool OdDbObject::isReadEnabled() const
{
    return !m_slot || m_references - m_pins > 1;
}

void OdDbObject::beginWriting()
{
    if (m_writeOpens < kCountlessWriteOpens)
        ++m_writeOpens;
}

void OdDbObject::upgradeOpen()
{
    if (!m_slot)
        return;
    if (!isWriteEnabled() && isOnLockedLayer())
        throw OdError(eOnLockedLayer);
    beginWriting();
}

void OdDbObject::downgradeOpen()
{
    if (!m_slot || m_writeOpens == 0)
        return;
    const OdDbObjectPtr keepOpen = this;
    report();
    if (m_writeOpens > 0 && m_writeOpens < kCountlessWriteOpens)
        --m_writeOpens;
}

void OdDbObject::requireWriteEnabled() const
{
    if (!isWriteEnabled())
        throw OdError(eNotOpenForWrite);
}

void OdDbObject::assertWriteEnabled()
{
    if (!m_slot)
        return;
    requireWriteEnabled();
    if (m_savedInEpoch != database()->undoHistory().epoch())
        saveState(Extent::UndoData);
    noteEvent(kModified);
}

bool OdDbObject::isModifiedXData() const
{
    return (m_events | m_eventsInReport) & kXDataModified;
}

bool OdDbObject::isUndoing() const
{
    return m_slot && database()->isUndoing();
}

OdResult OdDbObject::erase(bool erasing)
{
    if (!isWriteEnabled())
        return eNotOpenForWrite;
    if (erasing == m_erased)
        return erasing ? eWasErased : eOk;
    if (const OdResult refusal = subErase(erasing); refusal != eOk)
        return refusal;
    toggleErased(kErasureToggled);
    return eOk;
}

// Notifications

void OdDbObject::noteEvent(Event event)
{
    if (!m_slot)
        return;
    const bool first = m_events == 0;
    if (event == kErasureToggled || event == kAppendingToggled)
        m_events = (m_events ^ event) | kModified;
    else
        m_events |= event;
    if (first)
        notifyEach(database()->reactors(), &OdDbDatabaseReactor::objectOpenedForModify, database(), this);
}

void OdDbObject::report()
{
    // What a reactor changes in this object meanwhile is reported by the next round of the running call.
    if (m_eventsInReport != 0)
        return;
    for (int round = 0; m_slot && m_events != 0 && round < kMostReportsPerClose; ++round) {
        m_eventsInReport = m_events;
        if (!m_erased && !isUndoing())
            withoutThrowing([this] { subClose(); });
        m_eventsInReport = std::exchange(m_events, 0);
        if (m_slot)
            reportOnce(m_eventsInReport);
    }
    m_events = m_eventsInReport = 0;
}

void OdDbObject::reportOnce(unsigned events)
{
    // It came and went before anyone heard of it, or undo passed over both its appending and its erasure.
    if ((events & kAppendingToggled) && (events & (kAppended | kErasureToggled)))
        return;

    const auto tellDatabaseReactors = [this](auto member, auto... more) {
        if (m_slot)
            notifyEach(database()->reactors(), member, database(), this, more...);
    };
    const bool erasureChanged = events & (kErasureToggled | kAppendingToggled);
    const bool erased = m_erased;

    if (events & kAppended)
        tellDatabaseReactors(&OdDbDatabaseReactor::objectAppended);
    else if (events & kAppendingToggled)
        tellDatabaseReactors(erased ? &OdDbDatabaseReactor::objectUnAppended : &OdDbDatabaseReactor::objectReAppended);
    else
        tellDatabaseReactors(&OdDbDatabaseReactor::objectModified);
    if (events & kErasureToggled)
        tellDatabaseReactors(&OdDbDatabaseReactor::objectErased, erased);

    if (!m_extras || ((events & kAppended) && !erasureChanged))
        return;
    if (m_extras->reactors && erasureChanged)
        notifyEach(*m_extras->reactors, &OdDbObjectReactor::erased, this, erased);
    else if (m_extras->reactors)
        notifyEach(*m_extras->reactors, &OdDbObjectReactor::modified, this);
    if (m_slot && !isUndoing())
        notifyPersistentReactors(erasureChanged);
}

void OdDbObject::notifyPersistentReactors(bool erasureChanged) const
{
    const OdDbObjectIdArray reactors = getPersistentReactors();
    for (const OdDbObjectId id : reactors) {
        const OdDbObjectPtr reactor = id.openObject(OdDb::kForWrite, false, true);
        if (reactor && erasureChanged)
            withoutThrowing([&] { reactor->erased(this, m_erased); });
        else if (reactor)
            withoutThrowing([&] { reactor->modified(this); });
    }
}

void OdDbObject::addReactor(OdDbObjectReactor* reactor) const
{
    if (!extras().reactors)
        m_extras->reactors = std::make_unique<OdReactorList<OdDbObjectReactor>>();
    m_extras->reactors->add(reactor);
}

void OdDbObject::removeReactor(OdDbObjectReactor* reactor) const
{
    if (m_extras && m_extras->reactors)
        m_extras->reactors->remove(reactor);
}

void OdDbObject::addPersistentReactor(OdDbObjectId reactor)
{
    if (reactor.isNull() || hasPersistentReactor(reactor))
        return;
    assertWriteEnabled();
    extras().persistentReactors.append(reactor);
}

void OdDbObject::removePersistentReactor(OdDbObjectId reactor)
{
    if (!hasPersistentReactor(reactor))
        return;
    assertWriteEnabled();
    m_extras->persistentReactors.remove(reactor);
}

bool OdDbObject::hasPersistentReactor(OdDbObjectId reactor) const
{
    return m_extras && m_extras->persistentReactors.contains(reactor);
}

OdDbObjectIdArray OdDbObject::getPersistentReactors() const
{
    return m_extras ? m_extras->persistentReactors : OdDbObjectIdArray();
}

// Entering and leaving a database

void OdDbObject::enter(OdDbObjectSlot* slot)
{
    addRef();
    slot->hold(this, m_erased);
    m_slot = slot;
    m_remembered = nullptr;
    m_savedInEpoch = 0;
}

void OdDbObject::leave()
{
    m_remembered = m_slot->store;
    std::exchange(m_slot, nullptr)->hold(nullptr, false);
    m_owner = {};
    m_events = m_writeOpens = 0;
    release();
}

void OdDbObject::addToDatabase(OdDbObjectStore& store, OdDbObjectId owner, std::vector<OdDbObjectPtr>& added)
{
    enter(store.slotFor(this));
    m_owner = owner;
    beginWriting();

    // Undo hides the whole object, so the changes that follow in the same epoch need no saving.
    const OdDbUndoHistory& history = database()->undoHistory();
    if (!history.isUnrecorded())
        m_savedInEpoch = history.epoch();
    const bool erasedAlready = std::exchange(m_erased, false);
    m_slot->noteErased(false);
    recordToggle(kAppendingToggled, true);
    noteEvent(kAppended);

    addOwnedToDatabase(added);
    takeOwnReferences(*this);
    registerApplications();
    subAdded();
    if (erasedAlready)
        toggleErased(kErasureToggled);
}

void OdDbObject::addOwnedToDatabase(std::vector<OdDbObjectPtr>& added)
{
    odDbForEachOwned(this, [&](OdDbOwned& owned) {
        if (owned.id()) {
            // An object of the drawing that this one adopted while it was in none belongs to it from now on.
            const OdDbObjectPtr adopted = owned.open(OdDb::kForWrite, true);
            if (adopted && adopted->database() == database() && adopted->ownerId() != objectId())
                adopted->setOwnerId(objectId());
            return;
        }
        const OdDbObjectPtr object = owned.open(OdDb::kForWrite, true);
        if (!object)
            return;
        added.push_back(object);
        if (!object->isDBRO())
            object->addToDatabase(*m_slot->store, objectId(), added);
        owned = OdDbOwned(object->objectId());
    });
}

// The extension dictionary and the description

OdDbObjectId OdDbObject::extensionDictionary() const
{
    return m_extras && !m_extras->extensionDictionary.isErased() ? m_extras->extensionDictionary.id() : OdDbObjectId();
}

OdDbObjectPtr OdDbObject::openExtensionDictionary(OdDb::OpenMode mode) const
{
    if (m_extras && !m_extras->extensionDictionary.isErased())
        return m_extras->extensionDictionary.open(mode);
    if (mode != OdDb::kForWrite)
        return nullptr;

    const OdDbObjectPtr self = m_slot ? objectId().openObject(OdDb::kForWrite, true, true) : OdDbObjectPtr(this);
    const OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
    dictionary->setTreatElementsAsHard(true);
    self->assertWriteEnabled();
    extras().extensionDictionary = OdDbOwned(dictionary, this);
    return dictionary;
}

void OdDbObject::describe(OdDbFiler& filer)
{
    if (filer.isFile())
        return;
    bool hasExtras = m_extras && (m_extras->xData || m_extras->keptGroups || !m_extras->extensionDictionary.isNull());
    filer.field(OdDbFiler::kUnstored, hasExtras);
    if (hasExtras) {
        filer.field(kExtensionDictionaryCode, extras().extensionDictionary);
        filer.chain(m_extras->xData);
        filer.chain(m_extras->keptGroups);
    } else if (m_extras && filer.isLoading()) {
        m_extras->extensionDictionary = {};
        m_extras->xData = m_extras->keptGroups = nullptr;
    }
}
