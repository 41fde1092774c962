#pragma once

#include "kernel/services/LuSystemServices.h"
#include "support/sdk/ShownWindow.h"
#include "support/workbench/WorkbenchTest.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

/// An active window into which a test puts widgets, to work them with keys and the mouse.
class FormTest : public WorkbenchTest {
protected:
    FormTest()
    {
        form.setLayout(new QVBoxLayout);
        elsewhere = add(new QLineEdit);
        form.show();
        activate();
    }

    template <class Widget>
    Widget* add(Widget* widget)
    {
        form.layout()->addWidget(widget);
        widget->show();
        form.layout()->activate();
        if constexpr (requires { widget->setContext(io()); })
            widget->setContext(io());
        return widget;
    }

    void activate()
    {
        form.activateWindow();
        EXPECT_TRUE(waitUntilActive(form));
    }

    /// Replaces the text of a field, key by key.
    static void overtype(QWidget* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    void enter(QWidget* field, const QString& text)
    {
        overtype(field, text);
        elsewhere->setFocus();
    }

    /// As it is painted, beside a short text.
    static QColor background(QWidget* field) { return field->grab().toImage().pixelColor(field->rect().center()); }

    static constexpr QColor kLightRed{255, 128, 128};
    static constexpr QColor kDarkRed{150, 10, 10};

    QWidget form;
    QLineEdit* elsewhere = nullptr;
};
