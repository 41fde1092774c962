/*
 * Reads names from records, finds linetypes by name and checks new names.
 */
#include "sdk/database/tables/OdDbSymUtil.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"

namespace OdDbSymUtil {

OdString getSymbolName(OdDbObjectId record)
{
    const auto opened = record.openAs<OdDbSymbolTableRecord>(OdDb::kForRead, true);
    return opened ? opened->getName() : OdString();
}

OdDbObjectId getLinetypeId(const OdString& name, const OdDbDatabase* database)
{
    return database ? database->findRecord(OdDb::Table::Linetype, name) : OdDbObjectId();
}

bool isValidSymbolName(const OdString& name)
{
    constexpr int kLongestName = 255;
    constexpr QStringView kForbidden = u"<>/\\\":;?*|,=`";
    // Trimming serves only the test for emptiness: " A" passes with its space, and the length
    // counts that space. Control characters are refused with the listed ones, and so is
    // "*Model_Space", for its asterisk.
    return !name.trimmed().isEmpty() && name.size() <= kLongestName &&
           std::none_of(name.begin(), name.end(),
                        [&](QChar letter) { return letter < ' ' || kForbidden.contains(letter); });
}

} // namespace OdDbSymUtil
