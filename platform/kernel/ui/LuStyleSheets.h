#pragma once

#include <QHash>
#include <QString>

class QWidget;

/// The application's style sheets for widgets of given object names. The host keeps them, in the colours of its
/// current theme; widgets that the library makes and that take the application's look ask for theirs by name.
class CLuApplicationStyleSheets {
public:
    /// The one store of the application.
    static CLuApplicationStyleSheets& Instance();

    /// The sheet for widgets of that object name; an empty one forgets the name.
    void Set(const QString& objectName, const QString& sheet);
    /// Empty when the application has none for that name.
    QString For(const QString& objectName) const { return m_sheets.value(objectName); }

private:
    QHash<QString, QString> m_sheets;
};

namespace CLuUtils {

/// Gives the widget the application's style sheet for the object name. A null widget, or a name that the application
/// keeps no sheet for, leaves everything as it is, so the sheet that a form gave the widget stays.
void SetStyleSheet(QWidget* widget, const QString& objectName);

} // namespace CLuUtils
