#pragma once

#include "kernel/fonts/LuTTFFamily.h"

#include <QHash>

#include <map>
#include <memory>
#include <mutex>

/// The installed TrueType fonts, by family and style, as the system's font database knows them; and the font files
/// of the font folders, read once when a file name is first asked for.
class CLuTTFDatabase {
public:
    /// Never null. Made at the first call, which needs a QGuiApplication.
    static CLuTTFDatabase* instance();

    /// By name, ignoring case; null when it is not installed.
    const CLuTTFFamily* getFamily(const CLuString& name) const;
    /// The installed style that a drawing's font names: by typeface, or by the font file when the typeface is empty,
    /// then by weight and slant. With `closest`, a family without that weight and slant gives its nearest style;
    /// without, it gives null. Null for a font that is not installed.
    const CLuTTFStyle* findByDescriptor(const OdTtfDescriptor& descriptor, bool closest) const;

    /// The file that holds a style, without its folder; empty when none is found.
    CLuString fileOf(const CLuTTFStyle& style) const;

private:
    struct FileFace {
        CLuString family;
        CLuString style;
    };

    CLuTTFDatabase();
    void scanFiles() const;
    static QString keyOf(const QString& family, const QString& style);

    std::map<QString, std::unique_ptr<CLuTTFFamily>> m_families; ///< By the name in lower case.
    mutable std::once_flag m_scanned;
    mutable QHash<QString, QString> m_fileByFace;  ///< keyOf(family, style) to the file name.
    mutable QHash<QString, FileFace> m_faceByFile; ///< The file name in lower case to the face it holds.
};
