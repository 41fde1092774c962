/*
 * Keeps the ordered styles and the lineweights of a print style table, and guards the rules that
 * tie them together. Styles are found by name without regard to case, but removed or renamed by
 * identity, so a style of another table is refused even if its name matches. Changes run their
 * checks before they touch the table, so a refused call leaves it as it was. Position carries
 * meaning: it stands for the colour in a colour-dependent table and protects the first style in a
 * named one.
 */
#include "sdk/plotstyles/OdPsPlotStyleTable.h"

#include <algorithm>
#include <cmath>

const OdString OdPsPlotStyleTable::kNormalStyleName = QStringLiteral("Normal");

namespace {

/// Drawings keep the names that objects print with, one a line in their files.
void checkName(const OdString& name)
{
    // Only a name without any characters counts as empty; one made of spaces passes.
    if (name.isEmpty())
        throw OdError(eInvalidInput, "A print style needs a name");
    // Refuses everything below U+0020, tabs and line breaks included. The message shows the name
    // simplified, so a line break inside it appears as a space.
    if (std::any_of(name.begin(), name.end(), [](QChar letter) { return letter < ' '; }))
        throw OdError(eInvalidInput,
                      QStringLiteral("The print style name \"%1\" holds a control character").arg(name.simplified()));
}

} // namespace

OdPsPlotStyleTable::OdPsPlotStyleTable(bool colorDependent)
    : m_colorDependent(colorDependent), m_lineweights(standardLineweights())
{
    if (!colorDependent) {
        m_styles.push_back(odNew<OdPsPlotStyle>(kNormalStyleName));
        return;
    }
    m_styles.reserve(kColorDependentStyles);
    // Colour 1 lands at position 0 and colour 255 at position 254.
    for (int color = 1; color <= kColorDependentStyles; ++color)
        m_styles.push_back(odNew<OdPsPlotStyle>(QStringLiteral("Color_%1").arg(color)));
}

OdPsPlotStyleTable::OdPsPlotStyleTable(bool colorDependent, std::vector<OdPsPlotStylePtr> styles)
    : m_colorDependent(colorDependent), m_lineweights(standardLineweights()), m_styles(std::move(styles))
{
    const int count = plotStyleSize();
    if (colorDependent ? count != kColorDependentStyles : count < 1)
        throw OdError(
            eInvalidInput,
            colorDependent
                ? QStringLiteral("A colour-dependent table has %1 styles, not %2").arg(kColorDependentStyles).arg(count)
                : QStringLiteral("A named table has at least one style"));
    for (int position = 0; position < count; ++position) {
        const OdString& name = m_styles[std::size_t(position)]->name();
        checkName(name);
        // The search returns the first holder of a name, so a later style of the same name gets
        // another one back. With "Red" at position 1 and "RED" at 4, the check at 4 finds the
        // style at 1 and throws.
        if (findPlotStyle(name) != m_styles[std::size_t(position)])
            throw OdError_DuplicateRecordName(name);
    }
}

OdArray<double> OdPsPlotStyleTable::standardLineweights()
{
    // Styles refer to these widths by position, counted from 1 because 0 means the object's own: 8
    // takes 0.20. Reordering the list would change what the styles print.
    return {0.0,  0.05, 0.09, 0.10, 0.13, 0.15, 0.18, 0.20, 0.25, 0.30, 0.35, 0.40, 0.45, 0.50,
            0.53, 0.60, 0.65, 0.70, 0.80, 0.90, 1.00, 1.06, 1.20, 1.40, 1.58, 2.00, 2.11};
}

void OdPsPlotStyleTable::setScaleFactor(double factor)
{
    // Refuses NaN and the infinities; zero and negative factors pass.
    if (!std::isfinite(factor))
        throw OdError(eInvalidInput, "A scale factor must be a finite number");
    m_scaleFactor = factor;
}

void OdPsPlotStyleTable::setLineweights(const OdArray<double>& lineweights)
{
    // Negated so that NaN counts as outside too. An empty list passes, and the positions that
    // styles hold are not adjusted to the new list.
    const auto outside = [](double width) { return !(width >= 0 && width <= kMaximumLineweight); };
    if (std::any_of(lineweights.begin(), lineweights.end(), outside))
        throw OdError(eInvalidInput, "A lineweight must lie between 0 and 200 mm");
    m_lineweights = lineweights;
}

OdPsPlotStylePtr OdPsPlotStyleTable::getPlotStyleAt(int index) const
{
    return index >= 0 && index < plotStyleSize() ? m_styles[std::size_t(index)] : OdPsPlotStylePtr();
}

OdPsPlotStylePtr OdPsPlotStyleTable::findPlotStyle(const OdString& name) const
{
    const auto found = std::find_if(m_styles.begin(), m_styles.end(),
                                    [&](const OdPsPlotStylePtr& style) { return style->name().iCompare(name) == 0; });
    return found == m_styles.end() ? OdPsPlotStylePtr() : *found;
}

int OdPsPlotStyleTable::positionOf(const OdPsPlotStyle* style) const
{
    const auto found = std::find_if(m_styles.begin(), m_styles.end(),
                                    [&](const OdPsPlotStylePtr& held) { return held.get() == style; });
    // Null ends here as well, since it matches no style held.
    if (found == m_styles.end())
        throw OdError(eKeyNotFound, "The print style is not one of this table");
    return int(found - m_styles.begin());
}

void OdPsPlotStyleTable::checkNewName(const OdString& name, const OdPsPlotStyle* renamed) const
{
    checkName(name);
    const OdPsPlotStylePtr holder = findPlotStyle(name);
    // A new style passes null for `renamed`, so any holder of the name is a conflict. On renaming,
    // the style may hold the name itself, which lets "Red" become "RED".
    if (holder && holder.get() != renamed)
        throw OdError_DuplicateRecordName(name);
}

OdPsPlotStylePtr OdPsPlotStyleTable::addNewPlotStyle(const OdString& name)
{
    if (m_colorDependent)
        throw OdError(eNotApplicable, "A colour-dependent table has one style for each colour, no more");
    checkNewName(name, nullptr);
    m_styles.push_back(odNew<OdPsPlotStyle>(name));
    return m_styles.back();
}

void OdPsPlotStyleTable::delPlotStyle(const OdPsPlotStyle* style)
{
    // Looked up before the kind of table is checked, so a foreign style gives eKeyNotFound in
    // either kind.
    const int position = positionOf(style);
    if (m_colorDependent)
        throw OdError(eNotApplicable, "A colour-dependent table has one style for each colour, no fewer");
    if (position == 0)
        throw OdError(eNotApplicable, "The first style of a named table stays");
    // Later styles move down by one position. The removed style lives on only while someone else
    // holds a pointer to it.
    m_styles.erase(m_styles.begin() + position);
}

void OdPsPlotStyleTable::renamePlotStyle(OdPsPlotStyle* style, const OdString& name)
{
    // Called only for its exception when the style is not held here; the position itself is not
    // needed.
    positionOf(style);
    checkNewName(name, style);
    style->m_name = name;
}
