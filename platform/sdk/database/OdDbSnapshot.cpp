#include "sdk/database/OdDbSnapshot.h"

#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <algorithm>
#include <cstring>

namespace {

/// Enough for a simple entity.
constexpr std::size_t kUsualSize = 256;
/// Room grown larger for one large object is not kept for the next.
constexpr std::size_t kLargestKept = 64 * 1024;

/// Room to describe an object in, kept for the next one: a snapshot then takes its bytes at their size, where an undo
/// step of a million entities would otherwise keep a quarter of a gigabyte of room it never used. An object that
/// takes a snapshot while it describes itself gets room of its own.
class Scratch {
public:
    Scratch() : m_bytes(spares().empty() ? std::vector<char>(kUsualSize) : std::move(spares().back()))
    {
        if (!spares().empty())
            spares().pop_back();
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch()
    {
        if (m_bytes.size() <= kLargestKept)
            spares().push_back(std::move(m_bytes));
    }

    std::vector<char>& bytes() { return m_bytes; }

private:
    static std::vector<std::vector<char>>& spares()
    {
        thread_local std::vector<std::vector<char>> kept;
        return kept;
    }

    std::vector<char> m_bytes;
};

} // namespace

class OdDbSnapshot::Writer : public OdDbFiler {
public:
    Writer(OdDbSnapshot& snapshot, std::vector<char>& bytes) : m_snapshot(snapshot), m_bytes(bytes) {}

    /// Of the bytes, those written so far; the rest is room to write more.
    std::size_t size() const { return m_size; }

    Purpose purpose() const override { return m_snapshot.m_purpose; }
    bool isLoading() const override { return false; }

    bool field(int, std::int64_t& value) override { return put(value); }
    bool field(int, double& value) override { return put(value); }
    bool field(int, OdGePoint2d& value) override { return put(value); }
    bool field(int, OdGePoint3d& value) override { return put(value); }
    bool field(int, OdDbObjectId& value) override { return put(value); }
    bool field(int, OdString& value) override { return share(value); }
    bool field(int, QByteArray& value) override { return share(value); }
    bool field(int, OdDbOwned& value) override
    {
        put(value.id());
        return share(value.id() ? nullptr : value.open(OdDb::kForRead, true));
    }
    void chain(OdResBufPtr& items) override { share(OdResBuf::copyChain(items)); }

private:
    int beginList(int, int, int count) override
    {
        put(count);
        return count;
    }

    template <class T>
    bool put(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        // Growing the bytes by each field would cost more than describing it: an undo step of a million entities
        // writes tens of millions of them.
        std::vector<char>& bytes = m_bytes;
        if (bytes.size() < m_size + sizeof(T))
            bytes.resize(std::max(2 * bytes.size(), m_size + sizeof(T)));
        std::memcpy(bytes.data() + m_size, &value, sizeof(T));
        m_size += sizeof(T);
        return true;
    }

    template <class T>
    bool share(const T& value)
    {
        if (!value.isNull())
            m_snapshot.m_shared.emplace_back(std::in_place_type<T>, value);
        return put(!value.isNull());
    }

    OdDbSnapshot& m_snapshot;
    std::vector<char>& m_bytes;
    std::size_t m_size = 0;
};

class OdDbSnapshot::Reader : public OdDbFiler {
public:
    explicit Reader(const OdDbSnapshot& snapshot) : m_snapshot(snapshot) {}

    std::size_t bytesRead() const { return m_bytesRead; }
    std::size_t sharedRead() const { return m_sharedRead; }

    Purpose purpose() const override { return m_snapshot.m_purpose; }
    bool isLoading() const override { return true; }

    bool field(int, std::int64_t& value) override { return take(value); }
    bool field(int, double& value) override { return take(value); }
    bool field(int, OdGePoint2d& value) override { return take(value); }
    bool field(int, OdGePoint3d& value) override { return take(value); }
    bool field(int, OdDbObjectId& value) override { return take(value); }
    bool field(int, OdString& value) override { return takeShared(value); }
    bool field(int, QByteArray& value) override { return takeShared(value); }
    bool field(int, OdDbOwned& value) override
    {
        OdDbObjectId id;
        OdDbObjectPtr loose;
        take(id);
        takeShared(loose);
        value = loose ? OdDbOwned(loose, nullptr) : OdDbOwned(id);
        return true;
    }
    void chain(OdResBufPtr& items) override
    {
        takeShared(items);
        items = OdResBuf::copyChain(items);
    }

private:
    int beginList(int, int, int count) override
    {
        take(count);
        return count;
    }

    template <class T>
    bool take(T& value)
    {
        if (m_bytesRead + sizeof(T) > m_snapshot.m_bytes.size())
            throw OdError(eInvalidInput, "An object reads more data than it described.");
        std::memcpy(&value, m_snapshot.m_bytes.data() + m_bytesRead, sizeof(T));
        m_bytesRead += sizeof(T);
        return true;
    }

    template <class T>
    bool takeShared(T& value)
    {
        bool present = false;
        take(present);
        value = present ? std::get<T>(m_snapshot.m_shared.at(m_sharedRead++)) : T();
        return true;
    }

    const OdDbSnapshot& m_snapshot;
    std::size_t m_bytesRead = 0;
    std::size_t m_sharedRead = 0;
};

OdDbSnapshot::OdDbSnapshot(const OdDbObject& object, OdDbFiler::Purpose purpose) : m_purpose(purpose)
{
    Scratch scratch;
    Writer writer(*this, scratch.bytes());
    const_cast<OdDbObject&>(object).describe(writer);
    m_bytes.assign(scratch.bytes().begin(), scratch.bytes().begin() + std::ptrdiff_t(writer.size()));
}

void OdDbSnapshot::applyTo(OdDbObject& object) const
{
    Reader reader(*this);
    object.describe(reader);
}

void OdDbSnapshot::appendRest(const OdDbSnapshot& other, OdDbObject& basePart)
{
    Reader reader(other);
    basePart.describe(reader);
    m_bytes.insert(m_bytes.end(), other.m_bytes.begin() + reader.bytesRead(), other.m_bytes.end());
    m_shared.insert(m_shared.end(), other.m_shared.begin() + reader.sharedRead(), other.m_shared.end());
}
