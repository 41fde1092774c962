#pragma once

#include "sdk/runtime/OdSmartPtr.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class OdDbDatabase;
class OdDbEntity;

/// A category of the field dialog served by the host: it names the fields, properties and formats that the dialog's
/// lists show, is told each choice as the user makes it, and gives the field code of the current choice.
class CLuCustomFieldGenerator {
public:
    virtual ~CLuCustomFieldGenerator() = default;

    /// The field names of the category.
    virtual QStringList fieldNames() const = 0;
    /// The properties of the field name told last.
    virtual QStringList propertyNames() const = 0;
    /// The formats of the property told last.
    virtual QStringList formatNames() const = 0;
    /// Whether the field name told last shows a property of an entity, which the user then picks in the drawing.
    virtual bool refersToEntity() const = 0;
    /// Whether the additional format options apply to the current choice.
    virtual bool hasAdditionalFormat() const = 0;

    virtual void setDatabase(OdDbDatabase* database) = 0;
    virtual void setFieldName(const QString& name) = 0;
    virtual void setEntity(const OdSmartPtr<OdDbEntity>& entity) = 0;
    virtual void setProperty(const QString& property) = 0;

    /// The column titles of the lists of field names, properties and formats.
    virtual QString fieldNameTitle() const = 0;
    /// The name under which the entity told last is shown.
    virtual QString entityName() const = 0;
    virtual QString propertyTitle() const = 0;
    virtual QString formatTitle() const = 0;

    /// The complete code of the field chosen, with the format `format` of its list; empty while nothing is chosen.
    virtual QString fieldCode(const QString& format) const = 0;
};

/// The registry of the categories that the host serves. The field dialog asks it at every step; a category without
/// a generator takes the dialog's own ways, so an empty registry is complete.
class CLuCustomFieldGeneratorManager {
public:
    static CLuCustomFieldGeneratorManager& instance();

    /// Serves the category, replacing a generator of the same category. The caller keeps ownership and removes the
    /// generator before it ends.
    void add(const QString& category, CLuCustomFieldGenerator* generator);
    void remove(const QString& category);

    /// In the order of registration.
    QStringList categories() const;
    /// Null when no generator serves the category.
    CLuCustomFieldGenerator* get(const QString& category) const;
    /// The dialog closed, by OK (true) or Cancel: each generator lets go of the drawing and the entity it was told.
    void done(bool accepted);
    /// How the dialog that used the generators last was closed; nothing before the first.
    std::optional<bool> lastDialogAccepted() const { return m_lastAccepted; }

private:
    struct Entry {
        QString category;
        CLuCustomFieldGenerator* generator = nullptr;
    };
    std::vector<Entry> m_entries;
    std::optional<bool> m_lastAccepted;
};
