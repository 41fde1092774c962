#pragma once

#include "sdk/database/OdDbObject.h"

#include <QImage>

#include <mutex>
#include <optional>

/// A picture file that raster images show. Definitions are entries of the drawing's image dictionary.
class OdDbRasterImageDef : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbRasterImageDef);

    enum ResolutionUnits : int { kNone = 0, kCentimeter = 2, kInch = 5 };

    /// Null when the drawing has none.
    static OdDbObjectId imageDictionary(const OdDbDatabase* database);
    static OdDbObjectId createImageDictionary(OdDbDatabase* database);

    /// The name that the drawing stores.
    const OdString& sourceFileName() const { return m_sourceFile; }
    void setSourceFileName(const OdString& name);
    /// The file that is read: the one that was set, else the source file, which is also looked for beside the drawing.
    /// Empty when it is not found.
    OdString activeFileName() const;
    void setActiveFileName(const OdString& name);

    /// Reads the file and takes its size and resolution; eCannotOpenFile changes nothing.
    OdResult load();
    /// Takes a picture that the caller has read, as `load` would.
    void setImage(const QImage& picture);
    void unload();
    bool isLoaded() const { return !image().isNull(); }
    /// Null while unloaded, and when the file cannot be read. A drawing's pictures are read when first asked for.
    QImage image() const;

    /// In pixels.
    OdGeVector2d size() const { return m_size; }
    OdGeVector2d resolutionMMPerPixel() const { return m_pixelSize; }
    /// kNone when the file tells no resolution: a pixel then counts as one millimetre.
    ResolutionUnits resolutionUnits() const { return m_units; }

    void describe(OdDbFiler& filer) override;
    void subDataReplaced() override;

private:
    void keepPicture(std::optional<QImage> picture);

    OdString m_sourceFile;
    OdString m_activeFile;
    OdGeVector2d m_size;
    OdGeVector2d m_pixelSize{1, 1};
    ResolutionUnits m_units = kNone;
    bool m_wanted = false;

    /// Drawing may ask for the picture from a worker.
    mutable std::mutex m_pictureMutex;
    mutable std::optional<QImage> m_picture;
};

using OdDbRasterImageDefPtr = OdSmartPtr<OdDbRasterImageDef>;
