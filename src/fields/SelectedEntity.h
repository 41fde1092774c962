#pragma once

#include "kernel/properties/LuVariant.h"
#include "sdk/database/OdDbEntity.h"

#include <QMap>
#include <QString>
#include <QStringList>

/// The properties of a picked entity that a field may show: each native name with its value type, and the display
/// names under which they are offered. Filled from the property protocol and readied by fixed tables: pruning by the
/// entity's kind, value-type overrides, display names.
///
/// A plain value that the field dialog holds; it keeps the entity open for read.
class SelectedEntity {
public:
    SelectedEntity() = default;
    ~SelectedEntity() = default;

    /// The dialog's own fill: properties of a picked entity are offered through the property model instead, so this
    /// empties both maps and answers kNotSupported.
    int fillMapPropertyAndPropertyType();
    /// Adds, for each published property whose value has a text, its name and value type; a name that is there keeps
    /// its type.
    void fillMapPropertyAndPropertyTypeWithTOLVA();
    /// A second property source that this system does not have: changes nothing and answers false.
    bool fillMapPropertyAndPropertyTypeWithCOM();
    /// Prunes by kind, overrides value types and enters the display names, in that order.
    void processPropertyMapForUserInterface();

    /// The offered properties under their display names, sorted by their code units.
    QStringList getPropertyList() const;
    void getPropertyNativeNameToUserName(QString& name) const;
    /// A name that is itself an offered property stays; otherwise the first display name that matches gives its
    /// native name, one that is offered before any other.
    void getPropertyUserNameToNativeName(QString& name) const;
    /// Of a display or native name; kNone when the property is not offered.
    CLuVariant::_Type getType(const QString& name) const;
    bool setNewType(const QString& name, CLuVariant::_Type type);
    void setNewTypeForPropertyInMap(const QString& name, CLuVariant::_Type type);

    /// Inserts when the name is absent.
    static void insertToMap(QMap<QString, CLuVariant::_Type>& map, const QString& name, const CLuVariant::_Type& type);
    /// Inserts when the key is absent, or replaces when `replace` is true.
    static void insertToMap(QMap<QString, QString>& map, const QString& key, const QString& value, bool replace);
    /// Inserts when neither the name nor the other name is a key.
    static void insertToMap(QMap<QString, CLuVariant::_Type>& map, const QString& name, const CLuVariant::_Type& type,
                            const QString& otherName);

    /// Asks the property protocol directly, names compared in upper case; kNone when it has no such property.
    CLuVariant::_Type getTypeOfProperty(const QString& name) const;
    /// Evaluates a field of the property in the active drawing, and gives its text. 0, kNoEntity without an entity or
    /// an active drawing, or the field's result code; the text stays as it was unless the field evaluated.
    int testEntityProperty(const QString& name, QString& text) const;

    void setEntity(OdSmartPtr<OdDbEntity> entity) { m_entity = std::move(entity); }
    const OdSmartPtr<OdDbEntity>& entity() const { return m_entity; }
    void setKindName(const QString& name) { m_kindName = name; }
    const QString& kindName() const { return m_kindName; }
    const QMap<QString, CLuVariant::_Type>& types() const { return m_types; }
    const QMap<QString, QString>& displayNames() const { return m_displayNames; }

    static constexpr int kNotSupported = -10;
    static constexpr int kNoEntity = 26;

private:
    void prune();
    void overrideTypes();
    void enterDisplayNames();
    void addIfEvaluates(const QString& name, CLuVariant::_Type type);

    OdSmartPtr<OdDbEntity> m_entity;
    QString m_kindName;
    QMap<QString, CLuVariant::_Type> m_types;
    QMap<QString, QString> m_displayNames;
};
