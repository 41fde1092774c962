#pragma once

#include <QWidget>

/// A page of the feed's dialog that shows one message.
class ILuWidgetAppCastMessage : public QWidget {
public:
    using QWidget::QWidget;

    /// The message's title, in bold.
    virtual QString GetTitle() const = 0;
    /// The message's id; 0 when it has none that is a number.
    virtual int GetId() const = 0;

    /// Puts "<b>" before the text and "</b>" after it, and changes nothing inside.
    static void formatStringToBold(QString& text);
};
