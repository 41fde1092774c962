#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/database/values/OdCmColor.h"

#include <vector>

/// A multiline style: the parallel lines of a multiline, each at its offset with its colour and linetype. It lives in
/// the drawing's dictionary "ACAD_MLINESTYLE", under its own name.
class OdDbMlineStyle : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbMlineStyle);

    struct Element {
        double offset = 0;
        OdCmColor color;
        OdDbObjectId linetype; ///< Null for ByLayer.

        bool operator==(const Element&) const = default;
    };

    /// The standard style: two lines half a unit either side, ByLayer, and no fill.
    void initMlineStyle();

    const OdString& name() const { return m_name; }
    void setName(const OdString& name) { change(m_name, name); }
    const OdString& description() const { return m_description; }
    void setDescription(const OdString& description) { change(m_description, description); }
    const std::vector<Element>& elements() const { return m_elements; }

    void describe(OdDbFiler& filer) override;

private:
    template <class T>
    void change(T& member, const T& value)
    {
        assertWriteEnabled();
        member = value;
    }

    OdString m_name;
    OdString m_description;
    int m_flags = 0;
    OdCmColor m_fillColor;
    double m_startAngle = 0;
    double m_endAngle = 0;
    OdDbFileForm<double> m_startAngleInFile;
    OdDbFileForm<double> m_endAngleInFile;
    std::vector<Element> m_elements;
};

using OdDbMlineStylePtr = OdSmartPtr<OdDbMlineStyle>;
