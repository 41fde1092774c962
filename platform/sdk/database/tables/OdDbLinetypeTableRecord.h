#pragma once

#include "sdk/database/OdDbFileForms.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/geometry/OdGeVector2d.h"

#include <vector>

/// One element of a linetype's pattern, and the text or shape that stands at its end.
struct OdDbLinetypeDash {
    double length = 0; ///< Positive for a dash, negative for a gap, zero for a dot.
    OdString text;
    int shapeNumber = 0;
    OdDbObjectId style; ///< The text's style, or the record that names the shape's file.
    OdGeVector2d offset;
    double scale = 1;
    double rotation = 0;
    bool isRotationAbsolute = false; ///< Otherwise it counts from the direction of the line.
    bool isUpright = false;          ///< The text is turned over where it would stand on its head.

    bool operator==(const OdDbLinetypeDash&) const = default;
};

/// A pattern of dashes, dots, texts and shapes that repeats along a curve. With no dashes the line is continuous.
class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
    ODRX_DECLARE_MEMBERS(OdDbLinetypeTableRecord);

    const OdString& comments() const { return m_comments; }
    void setComments(const OdString& comments) { change(m_comments, comments); }
    const std::vector<OdDbLinetypeDash>& dashes() const { return m_dashes; }
    void setDashes(std::vector<OdDbLinetypeDash> dashes);
    int numDashes() const { return static_cast<int>(m_dashes.size()); }
    double patternLength() const;

    OdDb::Table tableKind() const override { return OdDb::Table::Linetype; }
    bool isPermanent() const override;
    void describe(OdDbFiler& filer) override;

private:
    OdString m_comments;
    std::vector<OdDbLinetypeDash> m_dashes;
    /// The degrees that a file gave the rotation of each dash's text or shape.
    OdDbFileForms<double> m_rotationsInFile;
    /// The total length that a file gave the pattern, written back while the dashes are those it gave: a file
    /// written to few places holds the rounded total of the exact dashes, which the rounded dashes need not add up to.
    double m_lengthInFile = 0;
    bool m_holdsLengthInFile = false;
};

using OdDbLinetypeTableRecordPtr = OdSmartPtr<OdDbLinetypeTableRecord>;
