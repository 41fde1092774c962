#pragma once

#include "kernel/documents/LuDatabase.h"

#include <QList>

class QDomElement;
class QDomNode;

/// An in-memory copy of a list of annotation scales: read from a drawing's scale list, from a scale-list file or from
/// the scales of a new drawing, merged with others, and written back into a drawing or a file.
///
/// Lookups by name ignore case; the merge of two lists compares names exactly. The scales of external references have
/// "_XREF" in their names, imperial scales an inch mark.
class CLuScaleList {
public:
    enum ScaleType : int {
        kMetric = 0,   ///< Metric scales; in a list read from a drawing, every scale of the drawing.
        kImperial = 1, ///< Imperial scales.
        kBoth = 2,     ///< Both lists, where an operation takes it.
    };

    struct Scale {
        CLuString m_name;
        double m_paperUnits = 0;
        double m_drawingUnits = 0;
        /// The entry must stay: it is the unit scale or, in a list read from a drawing, the scale is in use.
        bool m_referenced = false;
        /// The drawing's scale object, where it is known.
        OdDbObjectId m_id;
    };

    /// What stands in the way of DeleteScale.
    static constexpr int kNotFound = -5001;

    /// The scales of a new drawing, without reference counting.
    CLuScaleList();
    /// Every scale of the drawing, in the metric list, in the order of its keys. With `referenceCount`, the scales
    /// that objects carry are marked as in use.
    CLuScaleList(CLuDatabase* database, bool withXRefScales, bool referenceCount);
    /// Read from a scale-list file; a file that cannot be read leaves the lists as the reading left them.
    explicit CLuScaleList(CLuString fileName);
    ~CLuScaleList();

    /// False for a null drawing or one whose scale list cannot be had. The drawing's unit scale is made unique, and
    /// in drawing-list mode one is chosen when it has none.
    bool LoadFromDB(CLuDatabase* database, bool withXRefScales, bool drawingList, bool referenceCount);

    QList<Scale> GetScaleList(ScaleType type) const;
    /// The first list, then the entries of the second whose names are new; an entry of a taken name with other units
    /// gets a "_1" (or "_2", ...) suffix unless `dropClashes`, one with the same units is left out.
    QList<Scale> MergeList(QList<Scale> first, QList<Scale> second, bool dropClashes) const;
    /// kNotFound when there is none. kBoth searches the imperial list.
    int IndexOf(CLuString name, ScaleType type) const;
    int IndexOf(QList<Scale>& list, CLuString name, ScaleType type) const;
    bool Contains(CLuString name, ScaleType type) const;
    /// Empties the metric and imperial lists.
    void ClearList();
    void RemoveReferences(ScaleType type);

    /// Adds the scale to the drawing and to the metric list. False for a null drawing, an empty metric list, a name
    /// that the metric list has, or units that are not positive and finite.
    bool AddScale(OdSmartPtr<CLuDatabase> database, Scale scale);
    /// Removes one scale by name, or "*" for every removable one, from the drawing and the metric list. A scale that
    /// is the unit scale, marked in use or held by an object stays.
    bool DeleteScale(OdSmartPtr<CLuDatabase> database, CLuString name);

    // Duplicate names and updates

    /// Whether two entries of both lists have the same name in any case, other than "1:1".
    bool HasDuplicates() const;
    void HandleDuplicates(bool dropClashes);
    /// Replaces a list, or merges a list in behind its entries that must stay.
    void UpdateScaleList(QList<Scale> list, ScaleType type, bool keepXRefScales, bool merge);

    // Files

    /// Replaces both lists with the groups of a scale-list file. False when it cannot be read or has not the form.
    bool LoadFromXML(CLuString fileName);
    bool AddElementsToList(QDomNode child, ScaleType type);
    /// Writes both lists as a scale-list file, whole or not at all.
    bool SaveScaleList(CLuString fileName);
    void AddElementsToNode(QDomElement group, ScaleType type);

    // Writing into the drawing

    /// Rebuilds the drawing's scale list from the metric list and the purgeable external-reference scales. Scales
    /// that are in use and that the list does not name are kept behind it. False only for a null drawing.
    bool SaveScaleList(CLuDatabase* database);
    void saveListinDictionary(CLuDatabase* database, QList<Scale>& list, OdDbObjectIdArray& setAside, int firstKey);
    /// The key of the index: A0 to Z9, then AA0 onwards.
    CLuString GetSequenceString(int index, CLuString built);
    /// Splits a list into the scales that the active drawing uses (and its current one), and the others.
    void RemoveUnreferencedScalesFromList(QList<Scale>& list, QList<Scale>& unreferenced);

    const QList<Scale>& purgeableXRefScales() const { return m_purgeableXRefScales; }

private:
    QList<Scale>& listOf(ScaleType type) { return type == kImperial ? m_imperialScales : m_metricScales; }

    QList<Scale> m_metricScales;
    QList<Scale> m_imperialScales;
    QList<Scale> m_purgeableXRefScales;
};
