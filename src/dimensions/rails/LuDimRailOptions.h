#pragma once

class CLuDatabase;

namespace LuDimRail {

/// The four rail settings of a drawing: where the first rail stands beyond the dimensioned geometry, how far apart the
/// rails are, the angle between the rays of radial rails, and whether rails snap at all. They are the drawing's
/// variables DIMRAILFIRSTOFFSET, DIMRAILOFFSET, DIMRAILANGLE and DIMRAILSENABLED, read and written only by Load and
/// Save.
class Options {
public:
    Options() = default;
    explicit Options(const CLuDatabase* database);
    Options(const Options&) = default;
    Options& operator=(const Options&) = default;
    virtual ~Options() = default;

    void Load(const CLuDatabase* database);
    void Save(CLuDatabase* database) const;

    double GetFirstOffset() const { return m_firstOffset; }
    double GetOffset() const { return m_offset; }
    double GetAngleStep() const { return m_angleStep; }
    bool IsEnabled() const { return m_enabled; }
    void SetFirstOffset(double offset) { m_firstOffset = offset; }
    void SetOffset(double offset) { m_offset = offset; }
    void SetAngleStep(double step) { m_angleStep = step; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    /// The rail nearest to a signed distance from the geometry, on the same side: the first offset or a whole number
    /// of steps beyond it. Near the geometry, short of the first rail by more than half a step, the distance is left
    /// as it is, and so is every distance while the step is zero.
    double GetNearestOffset(double distance) const;
    /// The multiple of the angle step nearest to a direction, within one turn; with no step the direction as it is.
    double GetNearestAngle(double angle) const;

private:
    double m_firstOffset = 0;
    double m_offset = 0;
    double m_angleStep = 0;
    bool m_enabled = false;
};

} // namespace LuDimRail
