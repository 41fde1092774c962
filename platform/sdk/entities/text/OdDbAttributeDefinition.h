#pragma once

#include "sdk/entities/text/OdDbTaggedText.h"

/// The pattern for an attribute of each reference to a block; its text string is the default value.
///
/// On its own or in a layout it shows its tag. In a block it shows its value if it is constant, and else nothing.
class OdDbAttributeDefinition : public OdDbTaggedText {
    ODRX_DECLARE_MEMBERS(OdDbAttributeDefinition);

    OdString prompt() const { return m_prompt; }
    void setPrompt(const OdString& prompt);

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;

protected:
    OdString shownText() const override;
    const OdDbMText* shownMText() const override;

private:
    bool isInBlock() const;
    bool isShown(const OdDbDatabase* database) const;

    OdString m_prompt;
};

using OdDbAttributeDefinitionPtr = OdSmartPtr<OdDbAttributeDefinition>;
