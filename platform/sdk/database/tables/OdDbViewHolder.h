#pragma once

#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbFileForm.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/tables/OdDbUcs.h"
#include "sdk/database/tables/OdDbViewportAids.h"
#include "sdk/graphics/OdGiCamera.h"

/// What a named view, a tiled viewport and a viewport on a sheet have in common: a view, a coordinate system and
/// drawing aids. A setter that is given the value already there changes nothing.
class OdDbViewHolder {
public:
    virtual ~OdDbViewHolder() = default;

    /// Its target is the middle of the field, which lies at `viewCenter` from `viewTarget`.
    OdGiCamera camera() const;
    /// Where the holder's shape is fixed, the field grows to it. A camera with no field or direction is ignored.
    void setCamera(const OdGiCamera& camera);

    OdGePoint2d viewCenter() const { return m_viewCenter; }
    void setViewCenter(const OdGePoint2d& center) { update(m_viewCenter, center); }
    double viewHeight() const { return m_viewHeight; }
    /// Throws eInvalidInput unless the height is positive.
    void setViewHeight(double height);
    double viewWidth() const { return m_viewHeight * aspectRatio(); }
    OdGePoint3d viewTarget() const { return m_viewTarget; }
    /// Moves the point the view looks at and nothing else: the centre stays where it is on the view's plane.
    void setViewTarget(const OdGePoint3d& target) { update(m_viewTarget, target); }
    OdGeVector3d viewDirection() const { return m_viewDirection; }
    double twistAngle() const { return m_twist; }
    void setTwistAngle(double angle) { update(m_twist, angle); }
    double lensLength() const { return m_lensLength; }
    void setLensLength(double length) { update(m_lensLength, length); }
    bool isPerspectiveOn() const { return m_viewMode & kPerspective; }
    double frontClipDistance() const { return m_frontClip; }
    double backClipDistance() const { return m_backClip; }
    /// The flags of VIEWMODE.
    int viewMode() const { return m_viewMode | (m_aids.ucsFollow ? kUcsFollow : 0); }

    const OdDbUcs& ucs() const { return m_ucs; }
    void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
    /// Another system than the present one has no name.
    void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
    /// Takes the system of a record of the UCS table. Throws OdError for anything else.
    void setUcs(OdDbObjectId namedUcs);
    OdDbObjectId ucsName() const { return m_ucsName; }
    /// Which of the six systems that look from the sides the present one is, OdDb::kNonOrthoView for none.
    int orthographicUcs() const { return m_orthographicUcs; }
    /// Turns to one of them, keeping the origin; kNonOrthoView only forgets which it was.
    void setOrthographicUcs(int view);
    /// Records which of them the present system is taken for, without turning it. Throws eInvalidInput for a number
    /// that `namesOrthographicUcs` refuses.
    void markOrthographicUcs(int view);
    /// Whether a number is OdDb::kNonOrthoView or names one of the six.
    static bool namesOrthographicUcs(int view) { return view >= OdDb::kNonOrthoView && view <= OdDb::kRightView; }
    double elevation() const { return m_elevation; }
    void setElevation(double elevation) { update(m_elevation, elevation); }

    /// A named view does not keep them in a file.
    const OdDbViewportAids& aids() const { return m_aids; }
    void setAids(const OdDbViewportAids& aids) { update(m_aids, aids); }
    /// 0 is 2D wireframe, 1 3D wireframe; the others shade, which this drawing does not.
    int renderMode() const { return m_renderMode; }
    void setRenderMode(int mode) { update(m_renderMode, mode); }

    /// The switches of a view's mode, as a file holds them.
    enum ViewMode { kPerspective = 1, kFrontClip = 2, kBackClip = 4, kUcsFollow = 8, kFrontClipNotAtEye = 16 };

protected:
    virtual void announceViewChange() = 0;
    /// Width over height.
    virtual double aspectRatio() const = 0;
    virtual void adoptAspectRatio(double ratio) = 0;

    void describeViewMode(OdDbFiler& filer, int code);
    void describeUcs(OdDbFiler& filer);
    void describeAidsInMemory(OdDbFiler& filer);
    /// Replaces values from a file that show nothing.
    void repairView();

    template <class T>
    void update(T& member, const std::type_identity_t<T>& value)
    {
        if (member == value)
            return;
        announceViewChange();
        member = value;
    }

    OdGePoint2d m_viewCenter;
    double m_viewHeight = 1;
    OdGePoint3d m_viewTarget;
    OdGeVector3d m_viewDirection = OdGeVector3d::kZAxis;
    double m_twist = 0;
    double m_lensLength = 50;
    double m_frontClip = 0;
    double m_backClip = 0;
    int m_viewMode = 0; ///< Without kUcsFollow, which is one of the aids.
    int m_renderMode = 0;
    OdDbUcs m_ucs;
    OdDbObjectId m_ucsName;
    int m_orthographicUcs = 0;
    double m_elevation = 0;
    OdDbViewportAids m_aids;
    /// The degrees that a file gave the twist and the snap angle.
    OdDbFileForm<double> m_twistInFile;
    OdDbFileForm<double> m_snapAngleInFile;
};
