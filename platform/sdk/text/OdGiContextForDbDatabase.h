#pragma once

#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/text/OdGiTextShape.h"

class OdDbDatabase;

/// What a drawable asks of the context it is drawn in, here the measuring of text. The measures are those that the
/// drawing's own text is laid out with, so that text placed by them lines up with what the drawing shows.
class OdGiDefaultContext {
public:
    /// Flags of textExtentsBox.
    enum ExtentsFlags : int {
        kDecodeCodes = 0, ///< "%%" and "\U+" codes are read as the characters they stand for.
        kRawText = 1,
    };

    virtual ~OdGiDefaultContext() = default;

    /// The ink of the first `length` characters (all with -1) drawn at the origin in x and up in y, in drawing units:
    /// its corners, and the point where text that follows would begin. Blank text has its ink at the origin.
    /// Answers come from a cache shared by all contexts, which any thread may use.
    void textExtentsBox(const OdGiTextStyle& style, const OdString& text, int length, int flags, OdGePoint3d* min,
                        OdGePoint3d* max, OdGePoint3d* end) const;
    /// The same, as the text engine gives it.
    OdGiTextExtents textExtents(const OdGiTextStyle& style, const OdString& text, int flags = kDecodeCodes) const;

    /// The drawing whose fonts the styles name; may be null.
    virtual OdDbDatabase* database() const { return nullptr; }

    /// Empties the cache of answers (for tests and benchmarks).
    static void clearCache();
};

/// The context of one drawing.
class OdGiContextForDbDatabase : public OdGiDefaultContext {
public:
    OdGiContextForDbDatabase() = default;
    explicit OdGiContextForDbDatabase(OdDbDatabase* database) : m_database(database) {}

    void setDatabase(OdDbDatabase* database) { m_database = database; }
    OdDbDatabase* database() const override { return m_database; }

private:
    OdDbDatabase* m_database = nullptr;
};
