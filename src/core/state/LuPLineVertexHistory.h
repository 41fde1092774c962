#pragma once

#include "core/state/LuValueStack.h"
#include "sdk/geometry/OdGePoint3d.h"

class CLuDatabase;

/// The vertex of a polyline that the properties palette is at.
struct CLuPLineVertexInfo : CLuHistoryItem {
    OdGePoint3d point;
    /// Whether a marker is drawn there.
    bool marked = false;

    void Init(const CLuDatabase*) { *this = {}; }
    /// Within the global tolerance.
    bool operator==(const CLuPLineVertexInfo& other) const
    {
        return point.isEqualTo(other.point) && marked == other.marked;
    }
};

/// The vertices that were marked in a drawing, the present one on top.
class CLuPLineVertexHistory : public CLuValueStack<CLuPLineVertexInfo> {
public:
    /// The name under which the host registers it.
    static constexpr const char* kName = "VERTEXMARKER";

    explicit CLuPLineVertexHistory(CLuDatabase* = nullptr) {}

    /// A record equal to the top one is not pushed.
    void Push(const CLuHistoryItem* item) override
    {
        if (IsEmpty() || *Top() != dynamic_cast<const CLuPLineVertexInfo&>(*item))
            CLuValueStack::Push(item);
    }
};
