/*
 * Sets up the standard multiline style and passes a style's data through a filer, with one
 * sequence of fields for both reading and writing.
 */
#include "sdk/database/objects/OdDbMlineStyle.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

#include <numbers>

ODRX_DEFINE_STORED_MEMBERS(OdDbMlineStyle, OdDbObject, "AcDbMlineStyle", "MLINESTYLE");

namespace {

constexpr double kRightAngle = std::numbers::pi / 2;
constexpr double kStandardOffset = 0.5;

} // namespace

void OdDbMlineStyle::initMlineStyle()
{
    assertWriteEnabled();
    m_name = QStringLiteral("STANDARD");
    m_description.clear();
    m_flags = 0;
    m_fillColor = OdCmColor();
    m_startAngle = kRightAngle;
    m_endAngle = kRightAngle;
    // The offsets 0.5 and -0.5 put the two lines one unit apart.
    m_elements = {{kStandardOffset, OdCmColor(), {}}, {-kStandardOffset, OdCmColor(), {}}};
}

void OdDbMlineStyle::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbMlineStyle");
    filer.field(2, m_name);
    filer.field(70, m_flags);
    filer.field(3, m_description);
    filer.color(62, OdDbFiler::kUnstored, m_fillColor);
    // Members hold radians and the file degrees, so pi / 2 is filed as 90.
    m_startAngleInFile.describeDegrees(filer, 51, m_startAngle);
    m_endAngleInFile.describeDegrees(filer, 52, m_endAngle);
    // Code 62 here is the element's colour; only its place after a 49 tells it from the fill
    // colour above.
    filer.list(71, 49, m_elements, [&](Element& element) {
        filer.field(49, element.offset);
        filer.color(62, OdDbFiler::kUnstored, element.color);
        filer.recordName(6, element.linetype, OdDb::Table::Linetype);
    });
}
