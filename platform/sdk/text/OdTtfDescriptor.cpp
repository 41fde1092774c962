/*
 * Tells shape fonts from outline fonts by typeface and file extension; a descriptor with neither
 * name counts as a shape font.
 */
#include "sdk/text/OdTtfDescriptor.h"

#include <algorithm>

bool OdTtfDescriptor::isShapeFont() const
{
    const auto extensions = {QLatin1String(".ttf"), QLatin1String(".ttc"), QLatin1String(".otf")};
    return m_typeface.isEmpty() && std::none_of(extensions.begin(), extensions.end(), [&](QLatin1String extension) {
               return m_fileName.endsWith(extension, Qt::CaseInsensitive);
           });
}
