#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/values/OdResBuf.h"

#include <map>
#include <memory>

class QSettings;

/// The user's choices that are no system variables, by group and key. Groups nest: "editor_data/Stack".
/// They last as long as the process, unless the host gives them a store.
class CLuPreferences {
public:
    /// The code of an item that holds bytes. The other kinds come back as kRtInt32, kRtDouble and kRtString.
    static constexpr int kBinary = 310;

    CLuPreferences();
    ~CLuPreferences();

    /// Whether any key of the group, or of a group nested in it, was written.
    bool HasGroup(const CLuString& group) const;
    /// Null for a key that was never written.
    OdResBufPtr Read(const CLuString& group, const CLuString& key) const;
    /// Takes an integer, a real, a text or bytes, and throws eWrongValueType for any other. Null removes the key.
    void Write(const CLuString& group, const CLuString& key, const OdResBuf* value);

    // The fallback stands for a missing key and for a value of another kind.

    int ReadInt(const CLuString& group, const CLuString& key, int fallback = 0) const;
    CLuString ReadString(const CLuString& group, const CLuString& key, const CLuString& fallback = {}) const;

    /// Forgets all values and takes those of the store, to which changes then go as well. It may be null.
    void SetStore(std::unique_ptr<QSettings> store);

private:
    /// By path. Each value is a text that begins with its kind, as settings files keep no types.
    std::map<QString, QString> m_values;
    std::unique_ptr<QSettings> m_store;
};
