#pragma once

#include "sdk/database/OdDbObjectIterator.h"

#include <QSet>

/// Entities that are selected together. It lives in the group dictionary, and each member has it as a persistent
/// reactor. An erased member is left out until it is unerased.
class OdDbGroup : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbGroup);

    /// Its name in the dictionary that owns it.
    OdString name() const;
    bool isAnonymous() const { return name().startsWith('*'); }
    OdString description() const { return m_description; }
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);

    /// Ignores an entity that is a member already. Throws OdError for what is not an entity of the group's drawing.
    void append(OdDbObjectId entity);
    void append(const OdDbObjectIdArray& entities);
    void remove(OdDbObjectId entity);
    void clear();

    bool has(OdDbObjectId entity) const { return m_memberSet.contains(entity) && entity.isValid(); }
    OdDbObjectIdArray allEntityIds() const;
    int numEntities() const { return allEntityIds().size(); }

    void describe(OdDbFiler& filer) override;
    void subDataReplaced() override;
    bool subLoaded() override;
    void subAdded() override;

private:
    void insertMember(int index, OdDbObjectId entity);
    void removeMember(int index);
    void dismiss(int index);
    void attachTo(OdDbObjectId entity) const;

    OdString m_description;
    OdDbObjectIdArray m_members;
    QSet<OdDbObjectId> m_memberSet;
    bool m_selectable = true;
};

using OdDbGroupPtr = OdSmartPtr<OdDbGroup>;
