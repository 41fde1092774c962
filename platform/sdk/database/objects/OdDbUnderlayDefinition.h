#pragma once

#include "sdk/database/OdDbObject.h"

/// The file behind an underlay. Only its data is kept; nothing here reads or shows the file.
class OdDbUnderlayDefinition : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbUnderlayDefinition);

    /// The key, in the named-objects dictionary, of the dictionary for a class of definitions.
    static OdString dictionaryKey(const OdRxClass* definitionClass);

    const OdString& getSourceFileName() const { return m_sourceFile; }
    void setSourceFileName(const OdString& path);

    void describe(OdDbFiler& filer) override;

private:
    OdString m_sourceFile;
    OdString m_itemName;
};

class OdDbDgnDefinition : public OdDbUnderlayDefinition {
    ODRX_DECLARE_MEMBERS(OdDbDgnDefinition);
};
