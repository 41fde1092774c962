#pragma once

#include "kernel/trackers/LuGripPoint.h"
#include "sdk/database/OdDbGripData.h"
#include "sdk/database/OdGiDrawable.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGePlane.h"

class CLuGripPointEx;
class CLuGripPointSetEx;

using CLuGripPointExPtr = OdSmartPtr<OdRxObjectImpl<CLuGripPointEx, CLuGripPointEx>>;
/// Grips, in the order of their entities and of each entity's grips.
using CLuGripPointExArray = OdArray<CLuGripPointExPtr>;

/// One grip of a selected entity, or the one grip of a selected group. It draws itself: a filled square in the colour
/// of its status with a grey border, lying in the entity's plane when that faces the viewer, or what the entity's grip
/// data draws. Only the document's grip set makes grips; they are drawn while the set that made them lives.
class CLuGripPointEx : public CLuGripPoint, public OdGiDrawable {
public:
    using DrawType = OdDbGripOperations::DrawType;

    enum Mark : unsigned {
        kInvisible = 0x1,
        /// Another grip of the set lies at the same point.
        kShared = 0x2,
        /// The entity, or the group's last member, lies in model space.
        kModelSpace = 0x4,
        kGroupGrip = 0x8,
        /// Drawn hot whatever its status, while the menu of its modes is open. Every status change clears it.
        kShownHot = 0x10,
    };

    /// A grip that the entity described with grip data, at the point of that data.
    static CLuGripPointExPtr createObject(OdDbObjectId entity, OdDbGripDataPtr data, const OdGePoint3d& point,
                                          CLuGripPointSetEx* owner);
    /// A grip at one of the entity's plain grip points; a group grip has the index 0.
    static CLuGripPointExPtr createObject(OdDbObjectId entity, int index, const OdGePoint3d& point,
                                          CLuGripPointSetEx* owner);

    CLuGripPointEx() = default;
    ~CLuGripPointEx() override;

    /// Where the grip is: at its grip data's point, or at its own.
    OdGePoint3d point() const { return m_data ? m_data->gripPoint : m_position; }
    const OdDbGripDataPtr& GetGripData() const { return m_data; }
    CLuGripPointSetEx* GetOwner() const { return m_owner; }

    DrawType GetStatus() const { return m_status; }
    /// Clears the shown-hot mark and tells the owner.
    void setStatus(DrawType status);
    /// The owner goes: the grip is drawn no more.
    void Orphan() { m_owner = nullptr; }

    unsigned GetMarks() const { return m_marks; }
    bool HasMark(Mark mark) const { return m_marks & mark; }
    void SetMark(Mark mark, bool on) { m_marks = on ? m_marks | mark : m_marks & ~mark; }

    bool HasPlane() const { return m_hasPlane; }
    const OdGePlane& GetPlane() const { return m_plane; }

    /// Where the grip is drawn: at the alternate base point if there is one, and while it is dragged, where the drag
    /// has taken it if its grip data asks so (then true).
    bool computeDragPoint(OdGePoint3d& point) const;
    /// Drawn as the usual square, not by its grip data.
    bool isDefaultDraw() const;

    /// A group's, or invalid.
    OdGeExtents3d GetGroupExtents() const { return m_groupExtents; }
    void SetGroupExtents(const OdGeExtents3d& extents) { m_groupExtents = extents; }

    const OdGePoint3d& GetPoint() const override;
    int GetIndex() const override { return m_index; }
    OdDbObjectId GetEntityId() const override { return m_entity; }
    bool IsHot() const override { return m_status == OdDbGripOperations::kHotGrip; }
    void SetIsHot(bool) override { m_status = OdDbGripOperations::kHotGrip; }
    bool IsHover() const override { return m_status == OdDbGripOperations::kHoverGrip; }
    void SetIsHover(bool) override { m_status = OdDbGripOperations::kHoverGrip; }

    unsigned subSetAttributes(OdGiSubEntityTraits* traits) const override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void subViewportDraw(OdGiViewportDraw* draw) const override;
    /// Takes all but the group extents of another grip; the grip data is shared.
    void copyFrom(const OdRxObject* source) override;

private:
    static CLuGripPointExPtr Make(OdDbObjectId entity, OdDbGripDataPtr data, int index, const OdGePoint3d& point,
                                  CLuGripPointSetEx* owner);

    OdGePoint3d m_position;
    OdDbGripDataPtr m_data;
    OdDbObjectId m_entity;
    int m_index = -1;
    CLuGripPointSetEx* m_owner = nullptr;
    OdGeExtents3d m_groupExtents;
    OdGePlane m_plane;
    bool m_hasPlane = false;
    DrawType m_status = OdDbGripOperations::kWarmGrip;
    unsigned m_marks = 0;
};

/// The outline around a group whose grip is drawn, a little larger than the group.
class CLuGroupGripPointBorder : public OdGiDrawable {
public:
    CLuGroupGripPointBorder(CLuGripPointExPtr grip, const CLuGripPointSetEx* set) : m_grip(std::move(grip)), m_set(set)
    {}

    unsigned subSetAttributes(OdGiSubEntityTraits* traits) const override { return m_grip->subSetAttributes(traits); }
    bool subWorldDraw(OdGiWorldDraw*) const override { return false; }
    void subViewportDraw(OdGiViewportDraw* draw) const override;

private:
    CLuGripPointExPtr m_grip;
    const CLuGripPointSetEx* m_set;
};
