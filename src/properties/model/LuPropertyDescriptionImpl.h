#pragma once

#include "kernel/properties/LuPropertyDescription.h"
#include "properties/model/LuPropertyTypeImpl.h"

#include <QIcon>

/// A property description that a publisher fills: texts, type, icons, visibility and up to four plain functions
/// that read, write, test and group-edit the property. Only the get function is required.
class CLuPropertyDescriptionImpl : public CLuPropertyDescription {
public:
    using GetMethod = CLuVariant (*)(const OdDbObject* object, const CLuPropertyDescription& description,
                                     const CLuVariant& context);
    using SetMethod = int (*)(const OdDbObject* object, const CLuPropertyDescription& description,
                              const CLuVariant& newValue, const CLuVariant& context);
    using GroupActionMethod = CLuVariant (*)(const OdArray<OdDbObjectId>& ids,
                                             const CLuPropertyDescription& description, const CLuVariant& newValue,
                                             const CLuVariant& context);
    using IsReadOnlyMethod = bool (*)(const OdDbObject* object, const CLuPropertyDescription& description);

    CLuPropertyDescriptionImpl() = default;

    const CLuString& GetName() const override { return m_name; }
    const CLuString& GetCategory() const override { return m_category; }
    const CLuString& GetDescription() const override { return m_description; }
    const CLuPropertyType& GetType() const override { return m_type; }
    const QIcon* GetIcon() const override { return m_hasIcon ? &m_icon : nullptr; }
    const QIcon* GetDarkIcon() const override { return m_hasDarkIcon ? &m_darkIcon : nullptr; }
    const QIcon* GetLightIcon() const override { return m_hasLightIcon ? &m_lightIcon : nullptr; }
    bool IsDynamic() const override { return m_dynamic; }
    bool IsGroupedAction() const override { return m_groupedAction; }
    /// Empty without a group-action function, or when it throws OdError; both are refusals.
    CLuVariant DoGroupedAction(const OdArray<OdDbObjectId>& ids, const CLuVariant& newValue, const CLuVariant& context,
                               bool* failed = nullptr) const override;
    /// Empty without a get function, or when it throws OdError.
    CLuVariant GetValue(const OdDbObject* object, const CLuVariant& context) const override;
    /// LuResult::kError without a set function, for a read-only property, or when the set function throws OdError.
    int SetValue(const OdDbObject* object, const CLuVariant& newValue, const CLuVariant& context) const override;
    /// Never without a read-only function. With one, the geometry of an entity that bounds a viewport's clip is
    /// read-only, and otherwise the function decides.
    bool IsReadOnly(const OdDbObject* object) const override;
    int GetVisibility() const override { return m_visibility; }

    void SetName(const CLuString& name) { m_name = name; }
    void SetCategory(const CLuString& category) { m_category = category; }
    void SetDescription(const CLuString& description) { m_description = description; }
    void SetType(const CLuPropertyTypeImpl& type) { m_type = type; }
    /// Loads the picture at `path`; a path that does not load leaves no icon.
    void SetIcon(const CLuString& path);
    /// The icon handler's picture of that name for dark or light themes; none without a handler.
    void SetDarkIcon(const CLuString& name);
    void SetLightIcon(const CLuString& name);
    void SetIsDynamic(bool dynamic) { m_dynamic = dynamic; }
    void SetVisibility(int visibility) { m_visibility = visibility; }

    void PutGetMethod(GetMethod method) { m_get = method; }
    void PutSetMethod(SetMethod method) { m_set = method; }
    void PutIsReadOnlyMethod(IsReadOnlyMethod method) { m_isReadOnly = method; }
    /// Also makes the property a grouped one.
    void PutGroupActionMethod(GroupActionMethod method)
    {
        m_groupAction = method;
        m_groupedAction = true;
    }
    GetMethod GetGetMethod() const { return m_get; }
    SetMethod GetSetMethod() const { return m_set; }
    IsReadOnlyMethod GetIsReadOnlyMethod() const { return m_isReadOnly; }
    GroupActionMethod GetGroupActionMethod() const { return m_groupAction; }

    /// The same category and name, letter case counting.
    bool operator==(const CLuPropertyDescription& other) const;

private:
    CLuString m_name;
    CLuString m_category;
    CLuString m_description;
    CLuPropertyTypeImpl m_type;
    QIcon m_icon;
    QIcon m_darkIcon;
    QIcon m_lightIcon;
    bool m_dynamic = false;
    GetMethod m_get = nullptr;
    SetMethod m_set = nullptr;
    GroupActionMethod m_groupAction = nullptr;
    IsReadOnlyMethod m_isReadOnly = nullptr;
    bool m_hasIcon = false;
    bool m_hasDarkIcon = false;
    bool m_hasLightIcon = false;
    bool m_groupedAction = false;
    int m_visibility = kDefaultVisibility;
};
