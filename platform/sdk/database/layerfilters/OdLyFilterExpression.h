#pragma once

#include <QString>

#include <memory>
#include <optional>

class OdDbLayerTableRecord;

/// The condition of a layer filter, such as `NAME=="Wall*" AND (COLOR=="1" OR NOT LOCKED=="TRUE")`.
///
/// A comparison names a property, `==` or `!=`, and a pattern (see odutWcMatchNoCase), quoted or as one word. The
/// properties are NAME, COLOR (an index, or red, green and blue joined by commas), LINETYPE, LINEWEIGHT (in
/// millimetres, "0.25", or "Default"), PLOTSTYLENAME, and OFF, FROZEN, LOCKED, PLOTTABLE and NEWVPFROZEN ("TRUE" or
/// "FALSE"). Comparisons join by AND, OR and NOT, in that order of binding from NOT, and by parentheses. Words are
/// read without regard to case. An empty condition takes every layer.
class OdLyFilterExpression {
public:
    /// nullopt, with the reason in `error`, for a text that does not read.
    static std::optional<OdLyFilterExpression> parse(const QString& text, QString* error = nullptr);

    bool accepts(const OdDbLayerTableRecord& layer) const;

    struct Node;

private:
    explicit OdLyFilterExpression(std::shared_ptr<const Node> root) : m_root(std::move(root)) {}

    std::shared_ptr<const Node> m_root;
};
