#include "properties/model/LuPropertyDescriptionImpl.h"

#include "kernel/core/LuResult.h"
#include "sdk/database/OdDbObject.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/runtime/OdError.h"

#include <QCoreApplication>
#include <QPixmap>

namespace {

// The groups whose values are the shape of an object.
bool isShapeCategory(const CLuString& category)
{
    static const QStringList kShapeCategories = {
        QCoreApplication::translate("property_groups", "Geometry"),
        QCoreApplication::translate("property_groups", "Misc"),
        QCoreApplication::translate("property_groups", "Data Points"),
    };
    return kShapeCategories.contains(category, Qt::CaseSensitive);
}

// A viewport among the object's persistent reactors clips its view with it: the viewport owns its shape.
bool boundsViewportClip(const OdDbObject& object)
{
    for (const OdDbObjectId& reactor : object.getPersistentReactors())
        if (const OdDbObjectPtr watcher = reactor.openObject(); watcher && watcher->isKindOf(OdDbViewport::desc()))
            return true;
    return false;
}

} // namespace

CLuVariant CLuPropertyDescriptionImpl::DoGroupedAction(const OdArray<OdDbObjectId>& ids, const CLuVariant& newValue,
                                                       const CLuVariant& context, bool* failed) const
{
    if (failed)
        *failed = true;
    if (!m_groupAction)
        return {};
    try {
        CLuVariant answer = m_groupAction(ids, *this, newValue, context);
        if (failed)
            *failed = false;
        return answer;
    } catch (const OdError&) {
        return {};
    }
}

CLuVariant CLuPropertyDescriptionImpl::GetValue(const OdDbObject* object, const CLuVariant& context) const
{
    if (!m_get)
        return {};
    try {
        return m_get(object, *this, context);
    } catch (const OdError&) {
        return {};
    }
}

int CLuPropertyDescriptionImpl::SetValue(const OdDbObject* object, const CLuVariant& newValue,
                                         const CLuVariant& context) const
{
    if (!m_set || IsReadOnly(object))
        return LuResult::kError;
    try {
        return m_set(object, *this, newValue, context);
    } catch (const OdError&) {
        return LuResult::kError;
    }
}

bool CLuPropertyDescriptionImpl::IsReadOnly(const OdDbObject* object) const
{
    if (!m_isReadOnly)
        return false;
    if (object && isShapeCategory(m_category) && boundsViewportClip(*object))
        return true;
    return m_isReadOnly(object, *this);
}

void CLuPropertyDescriptionImpl::SetIcon(const CLuString& path)
{
    QPixmap picture;
    m_hasIcon = picture.load(path);
    m_icon = QIcon();
    if (m_hasIcon)
        m_icon.addPixmap(picture, QIcon::Normal, QIcon::Off);
}

// Themed icons come from the kernel's icon handler. This kernel has none, so a themed icon is always cleared and the
// palette falls back on the plain icon.
void CLuPropertyDescriptionImpl::SetDarkIcon(const CLuString&)
{
    m_darkIcon = QIcon();
    m_hasDarkIcon = false;
}

void CLuPropertyDescriptionImpl::SetLightIcon(const CLuString&)
{
    m_lightIcon = QIcon();
    m_hasLightIcon = false;
}

bool CLuPropertyDescriptionImpl::operator==(const CLuPropertyDescription& other) const
{
    return other.GetCategory() == m_category && other.GetName() == m_name;
}
