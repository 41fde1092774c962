#pragma once

#include "dimensions/LuDimensionCalculator.h"
#include "kernel/input/LuInputContextReactor.h"
#include "sdk/runtime/OdRxObject.h"

class CLuDocument;

/// Records, while a dimension command asks for the definition points of a new dimension, whether each point came
/// from an object snap, which entity or entities the snap lies on, and the drawing's last point when the request
/// began. After each point the command asks `IsOsnapSelected` and lets `FillAssocPointInfo` copy the record into
/// the association record from which the dimension is tied to its geometry.
///
/// The command owns the reactor and adds it to the document's input context for as long as it asks for points.
/// Nothing is reset between requests: each end of a request overwrites what it records.
class CLuDimInputReactor : public OdStaticRxObject<CLuInputContextReactor> {
public:
    explicit CLuDimInputReactor(CLuDocument* document = nullptr) : m_document(document) {}
    ~CLuDimInputReactor() override = default;

    /// The document whose requests are heard; the reactor reads its input points and its drawing.
    void SetDocument(CLuDocument* document) { m_document = document; }

    void BeginGetPoint(CLuUserIO* io) override;
    void EndGetPoint(int result, CLuUserIO* io, const OdGePoint3d& point) override;
    void BeginNentsel(CLuUserIO* io) override;
    void EndNentsel(int result, CLuUserIO* io, OdDbObjectId entity) override;

    /// The record of the last request that recorded one. The caller puts the definition point, in world
    /// coordinates, into `info` first: the part of the entity is looked up there.
    virtual void FillAssocPointInfo(CLuDimensionCalculator::CAssocPointInfo& info);
    virtual bool IsOsnapSelected() const { return m_bOsnapSelected; }

    /// Records the snap that the input points hold now. A point given is taken as typed first, which only a snap
    /// override moves onto an entity.
    void CheckOsnapSelected(const OdGePoint3d* point);
    /// Where the last recorded snap lay.
    const OdGePoint3d& GetOsnapPoint() const { return m_osnapPoint; }

private:
    void recordLastPoint();

    CLuDimensionCalculator::CAssocEntityInfo m_firstEntity;
    CLuDimensionCalculator::CAssocEntityInfo m_secondEntity;
    OdDb::OsnapMode m_osnapMode = OdDb::OsnapMode(0);
    OdGePoint3d m_lastPoint;
    OdGePoint3d m_osnapPoint;
    bool m_bOsnapSelected = false;
    CLuDocument* m_document = nullptr;
};
