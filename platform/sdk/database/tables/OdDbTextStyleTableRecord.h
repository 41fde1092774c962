#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"

/// A text style: a font, by file or by TrueType description, and how its letters are sized and slanted.
class OdDbTextStyleTableRecord : public OdDbSymbolTableRecord {
    ODRX_DECLARE_MEMBERS(OdDbTextStyleTableRecord);

    const OdString& fileName() const { return m_fileName; }
    void setFileName(const OdString& name) { change(m_fileName, name); }
    const OdString& bigFontFileName() const { return m_bigFontFileName; }
    void setBigFontFileName(const OdString& name) { change(m_bigFontFileName, name); }
    /// The typeface is empty for a style that names only a file.
    void font(OdString& typeface, bool& bold, bool& italic, int& charset, int& pitchAndFamily) const;
    void setFont(const OdString& typeface, bool bold, bool italic, int charset, int pitchAndFamily);

    /// Zero when each text has a height of its own.
    double textSize() const { return m_textSize; }
    void setTextSize(double size) { change(m_textSize, size); }
    /// The height that was used last.
    double priorSize() const { return m_priorSize; }
    void setPriorSize(double size) { change(m_priorSize, size); }
    double xScale() const { return m_xScale; }
    void setXScale(double factor) { change(m_xScale, factor); }
    double obliquingAngle() const { return m_obliquingAngle; }
    void setObliquingAngle(double angle) { change(m_obliquingAngle, angle); }

    /// The record only names a file of shapes, and needs no name itself.
    bool isShapeFile() const { return hasFlag(kShapeFile); }
    void setIsShapeFile(bool shapes) { setFlag(kShapeFile, shapes); }
    bool isVertical() const { return hasFlag(kVertical); }
    void setIsVertical(bool vertical) { setFlag(kVertical, vertical); }
    bool isBackwards() const { return m_mirroring & kBackwards; }
    void setIsBackwards(bool backwards) { setMirroring(kBackwards, backwards); }
    bool isUpsideDown() const { return m_mirroring & kUpsideDown; }
    void setIsUpsideDown(bool upsideDown) { setMirroring(kUpsideDown, upsideDown); }

    OdDb::Table tableKind() const override { return OdDb::Table::TextStyle; }
    void describe(OdDbFiler& filer) override;

private:
    enum Flag { kShapeFile = 1, kVertical = 4 };
    enum Mirroring { kBackwards = 2, kUpsideDown = 4 };

    void setMirroring(Mirroring bit, bool on) { change(m_mirroring, on ? m_mirroring | bit : m_mirroring & ~bit); }

    OdString m_fileName;
    OdString m_bigFontFileName;
    double m_textSize = 0;
    double m_priorSize = 0.2;
    double m_xScale = 1;
    double m_obliquingAngle = 0;
    OdDbFileForm<double> m_obliquingAngleInFile;
    int m_mirroring = 0;
};

using OdDbTextStyleTableRecordPtr = OdSmartPtr<OdDbTextStyleTableRecord>;
