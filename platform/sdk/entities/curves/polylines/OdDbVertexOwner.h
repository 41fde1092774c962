#pragma once

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/entities/curves/polylines/OdDbVertex.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

#include <unordered_map>

/// Gives a polyline or a mesh its vertex objects. They enter a database with their owner, or when they are given to
/// one that is in a database, and they take its properties. Erased ones do not count.
template <class Base, class VertexClass>
class OdDbVertexOwner : public Base {
public:
    using VertexPtr = OdSmartPtr<VertexClass>;

    /// The id is null while the owner is in no database.
    OdDbObjectId appendVertex(VertexClass* vertex) { return insert(m_vertices.size(), vertex); }
    /// Behind another vertex, or first when that is null. Throws eInvalidInput for a vertex of another owner.
    OdDbObjectId insertVertexAt(const VertexClass* after, VertexClass* vertex)
    {
        if (!after)
            return insert(0, vertex);
        const auto place = std::ranges::find_if(
            m_vertices, [&](const OdDbOwned& owned) { return owned.open(OdDb::kForRead, true).get() == after; });
        if (place == m_vertices.end())
            throw OdError(eInvalidInput);
        return insert(place - m_vertices.begin() + 1, vertex);
    }
    /// Makes these the vertices, in one pass: the entity's own keep their identity, new ones join it, and those that
    /// are left out are erased.
    void setVertices(const std::vector<VertexPtr>& vertices)
    {
        this->assertWriteEnabled();
        std::unordered_map<const OdDbObject*, const OdDbOwned*> unused;
        for (const OdDbOwned& owned : m_vertices)
            unused.emplace(owned.open(OdDb::kForRead, true).get(), &owned);

        OdDbOwnedList ordered;
        for (const VertexPtr& vertex : vertices) {
            const auto own = unused.extract(vertex.get());
            ordered.push_back(own ? *own.mapped() : adopt(vertex));
        }
        for (const OdDbOwned& owned : m_vertices) {
            if (!unused.contains(owned.open(OdDb::kForRead, true).get()))
                continue;
            if (const OdDbObjectPtr leftOut = owned.open(OdDb::kForWrite))
                leftOut->erase();
            ordered.push_back(owned);
        }
        m_vertices = std::move(ordered);
    }

    OdDbObjectIteratorPtr vertexIterator() const { return odNew<OdDbObjectIterator>(this, m_vertices); }
    /// Null for an id that is not one of this entity's vertices.
    VertexPtr openVertex(OdDbObjectId id, OdDb::OpenMode mode, bool openErased = false) const
    {
        const VertexPtr vertex = id.openAs<VertexClass>(mode, openErased);
        return vertex && vertex->ownerId() == this->objectId() ? vertex : nullptr;
    }
    /// In order, whether or not they are in a database.
    std::vector<VertexPtr> openVertices(OdDb::OpenMode mode = OdDb::kForRead) const
    {
        std::vector<VertexPtr> vertices;
        vertices.reserve(m_vertices.size());
        for (const OdDbOwned& owned : m_vertices) {
            if (VertexPtr vertex = VertexClass::cast(owned.open(mode)))
                vertices.push_back(std::move(vertex));
        }
        return vertices;
    }

protected:
    OdDbEntityPtrArray openSubentities(OdDb::OpenMode mode) const override
    {
        const std::vector<VertexPtr> vertices = openVertices(mode);
        return {vertices.begin(), vertices.end()};
    }

    /// Those that a smoothed entity runs through: all but the control vertices, unless it has no others.
    std::vector<VertexPtr> openShownVertices(OdDb::OpenMode mode = OdDb::kForRead) const
    {
        return allBut(OdDbVertex::kSplineControl, mode);
    }
    /// Those that a smoothed entity is edited by: all but the fit vertices, unless it has no others.
    std::vector<VertexPtr> openEditableVertices(OdDb::OpenMode mode = OdDb::kForRead) const
    {
        return allBut(OdDbVertex::kSplineFit, mode);
    }

    static OdGePoint3dArray positionsOf(const std::vector<VertexPtr>& vertices)
    {
        OdGePoint3dArray positions;
        positions.reserve(static_cast<int>(vertices.size()));
        for (const VertexPtr& vertex : vertices)
            positions.append(vertex->position());
        return positions;
    }

    void transformVertices(const OdGeMatrix3d& matrix)
    {
        this->assertWriteEnabled();
        for (const VertexPtr& vertex : openVertices(OdDb::kForWrite))
            vertex->transformBy(matrix);
    }

    void moveVertices(const std::vector<VertexPtr>& vertices, const OdIntArray& indexes, const OdGeVector3d& offset)
    {
        this->assertWriteEnabled();
        const OdGePoint3dArray before = positionsOf(vertices);
        for (const int index : indexes) {
            const OdGePoint3d target = before[index] + offset;
            vertices[index]->setPosition(target);
        }
    }

    /// Spreads the fit vertices over the spline that the control vertices define.
    void refitSpline(int degree, bool closed)
    {
        const OdGePoint3dArray frame = positionsOf(openEditableVertices());
        const std::vector<VertexPtr> fitted = openShownVertices(OdDb::kForWrite);
        OdGeNurbCurve3d spline;
        if (fitted.size() < 2 || fitted.size() == openVertices().size() ||
            spline.set(std::min(degree, frame.size() - 1), OdGeKnotVector(), frame) != eOk)
            return;
        if (closed)
            spline.makeClosed();
        const double steps = fitted.size() - (closed ? 0.0 : 1.0);
        for (std::size_t index = 0; index < fitted.size(); ++index)
            fitted[index]->setPosition(spline.evalPoint(spline.interval().eval(index / steps)));
    }

    /// The groups with which each kind of POLYLINE record begins; only a 2D polyline has an elevation.
    void describeHead(const char* subclass, OdDbFiler& filer, double* elevation = nullptr)
    {
        OdDbEntity::describe(filer);
        filer.subclass(subclass);
        bool verticesFollow = true;
        OdGePoint3d origin(0, 0, elevation ? *elevation : 0);
        filer.field(66, verticesFollow);
        filer.field(10, origin);
        if (elevation && filer.isLoading())
            *elevation = origin.z;
    }
    void describeVertices(OdDbFiler& filer) { filer.sequence(m_vertices); }

private:
    OdDbOwned adopt(VertexClass* vertex)
    {
        if (!vertex || vertex->isDBRO())
            throw OdError(vertex ? eAlreadyInDatabase : eInvalidInput);
        this->assertWriteEnabled();
        vertex->setPropertiesFrom(this);
        return {vertex, this};
    }

    OdDbObjectId insert(std::size_t index, VertexClass* vertex)
    {
        const OdDbOwned owned = adopt(vertex);
        m_vertices.insert(m_vertices.begin() + index, owned);
        return owned.id();
    }

    std::vector<VertexPtr> allBut(OdDbVertex::Type type, OdDb::OpenMode mode) const
    {
        std::vector<VertexPtr> vertices = openVertices(mode);
        const auto isOfType = [&](const VertexPtr& vertex) { return vertex->vertexType() == type; };
        if (!std::ranges::all_of(vertices, isOfType))
            std::erase_if(vertices, isOfType);
        return vertices;
    }

    OdDbOwnedList m_vertices;
};
