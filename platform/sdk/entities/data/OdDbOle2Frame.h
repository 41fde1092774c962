#pragma once

#include "sdk/database/OdDbEntity.h"

/// How a drawing holds an object of another application, without that object. The frames in a file stay unmodelled
/// records.
class OdDbOle2Frame : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbOle2Frame);

    enum Type : int { kUnknown = 0, kLink = 1, kEmbedded = 2, kStatic = 3 };

    Type getType() const { return m_type; }
    void setType(Type type);

    void describe(OdDbFiler& filer) override;
    bool subWorldDraw(OdGiWorldDraw*) const override { return true; }

protected:
    OdResult subTransformBy(const OdGeMatrix3d&) override { return eNotApplicable; }

private:
    Type m_type = kUnknown;
};
