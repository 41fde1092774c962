#pragma once

#include "sdk/geometry/OdGeVector2d.h"
#include "sdk/runtime/OdString.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class OdGiTextStyle;

/// A pattern of dashes at some scale, and where they fall along a line. A cheap value.
class OdGiLinetype {
public:
    /// A text that stands at the end of an element.
    struct Label {
        OdString text;
        std::shared_ptr<const OdGiTextStyle> style;
        OdGeVector2d offset;
        double rotation = 0;
        bool isRotationAbsolute = false;
        /// It is turned over where it would stand on its head.
        bool isUpright = false;
    };
    struct Element {
        /// Positive for a dash, negative for a gap, 0 for a dot.
        double length = 0;
        std::optional<Label> label;
    };
    using DashVisitor = std::function<void(double start, double end)>;
    using LabelVisitor = std::function<void(double at, const Label& label)>;

    explicit OdGiLinetype(std::vector<Element> elements);

    OdGiLinetype scaledBy(double factor) const;
    double scale() const { return m_scale; }
    /// The length after which the pattern repeats.
    double period() const { return m_period * m_scale; }

    /// What lies between two distances along a line of length `total`. The pattern is centred on the line, which
    /// starts and ends with a dash; a line shorter than the pattern is one dash.
    void layOut(double total, double from, double to, const DashVisitor& dash, const LabelVisitor& label = {}) const;
    /// The same for an endless line, on which a pattern starts at 0.
    void repeat(double from, double to, const DashVisitor& dash, const LabelVisitor& label = {}) const;

private:
    std::shared_ptr<const std::vector<Element>> m_elements;
    double m_period = 0;
    double m_scale = 1;
};
