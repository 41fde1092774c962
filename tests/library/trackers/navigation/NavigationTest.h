#pragma once

#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "support/workbench/WorkbenchTest.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

/// Drags the mouse by pixels, since the view under the world points moves while it does.
class NavigationTest : public WorkbenchTest {
protected:
    UserStep mouse(QEvent::Type type, QPointF pixel, Qt::MouseButton button = Qt::NoButton,
                   Qt::KeyboardModifiers modifiers = {})
    {
        return [=, this] {
            if (button != Qt::NoButton)
                m_held.setFlag(button, type != QEvent::MouseButtonRelease);
            document->GetInputContext()->ProcessMouseEvent(QMouseEvent(type, pixel, button, m_held, modifiers));
        };
    }
    UserStep down(QPointF pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        return mouse(QEvent::MouseButtonPress, pixel, button);
    }
    UserStep to(QPointF pixel) { return mouse(QEvent::MouseMove, pixel); }
    UserStep up(QPointF pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        return mouse(QEvent::MouseButtonRelease, pixel, button);
    }
    /// Chooses an entry of the context menu that a right click opens.
    UserStep choose(const QString& entry)
    {
        return [=, this] {
            mouse(QEvent::MouseButtonPress, view().GetScreenExtents().center(), Qt::RightButton)();
            mouse(QEvent::MouseButtonRelease, view().GetScreenExtents().center(), Qt::RightButton)();
            QMenu* menu = openMenu();
            ASSERT_TRUE(menu);
            const QList<QAction*> actions = menu->actions();
            const auto found = std::find_if(actions.begin(), actions.end(),
                                            [&](const QAction* action) { return action->text() == entry; });
            ASSERT_NE(found, actions.end()) << entry.toStdString();
            (*found)->trigger();
            menu->hide();
            QApplication::processEvents();
        };
    }
    static QMenu* openMenu()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
                return menu;
        }
        return nullptr;
    }
    static QStringList entriesOf(const QMenu& menu)
    {
        QStringList entries;
        for (const QAction* action : menu.actions())
            entries << (action->isSeparator() ? "-" : action->isChecked() ? action->text() + "*" : action->text());
        return entries;
    }

    CLuView& view() const { return *document->GetActiveView(); }

private:
    Qt::MouseButtons m_held;
};
