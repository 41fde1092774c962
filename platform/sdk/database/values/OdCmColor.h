#pragma once

#include "sdk/database/values/OdCmEntityColor.h"

/// The colour that an object, a variable or a control holds. Equal colours are equal in a QVariant too.
class OdCmColor : public OdCmEntityColor {
public:
    using OdCmEntityColor::OdCmEntityColor;
    OdCmColor() = default;
    OdCmColor(const OdCmEntityColor& color) : OdCmEntityColor(color) {}
    static OdCmColor fromIndex(int index) { return OdCmEntityColor::fromIndex(index); }

    OdCmEntityColor entityColor() const { return *this; }
};

Q_DECLARE_METATYPE(OdCmColor)
