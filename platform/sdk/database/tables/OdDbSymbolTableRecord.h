#pragma once

#include "sdk/database/OdDbObject.h"

/// A named entry of a symbol table. However its name changes, the table finds it under the new one at once.
class OdDbSymbolTableRecord : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbSymbolTableRecord);

    /// The table that holds records of this class.
    virtual OdDb::Table tableKind() const = 0;

    const OdString& getName() const { return m_name; }
    /// In a table, throws OdError_DuplicateRecordName when the name is taken, and eInvalidInput when it is empty or
    /// the record is permanent. `copyFrom` checks nothing, so two names can be swapped.
    void setName(const OdString& name);
    /// Whether the record belongs to an external reference.
    bool isDependent() const { return hasFlag(kDependent); }

    void describe(OdDbFiler& filer) override;
    void subDataReplaced() override;
    /// A permanent record cannot be erased, and one whose name has been taken cannot come back.
    OdResult subErase(bool erasing) override;

protected:
    /// Begins a record's own subclass with its name and flags.
    void describeName(OdDbFiler& filer, const char* subclass);

    bool hasFlag(int flag) const { return m_flags & flag; }
    void setFlag(int flag, bool on) { change(m_flags, on ? m_flags | flag : m_flags & ~flag); }
    template <class T>
    void change(T& member, std::type_identity_t<T> value)
    {
        assertWriteEnabled();
        member = std::move(value);
    }

    OdString m_name;
    int m_flags = 0;

private:
    friend class OdDbDatabase;
    friend class OdDbSymbolTable;
    static constexpr int kDependent = 16;

    /// Renames without any check.
    void rename(const OdString& name);
    void updateIndex() const;
};

using OdDbSymbolTableRecordPtr = OdSmartPtr<OdDbSymbolTableRecord>;
