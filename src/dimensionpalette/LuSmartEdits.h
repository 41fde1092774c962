#pragma once

#include "dimensionpalette/LuSymbolTextEdit.h"
#include "widgets/units/LuQtUnitComboBox.h"

#include <QTabBar>
#include <QTabWidget>

// The fields of the dimension palette, which sit in one row and grow and shrink with what they hold: as wide as
// their longest line, never narrower than a share of the width they were made with, and as high as their lines.

/// The field of several lines, which its text takes by wrapping. Return and Enter are left to the palette, which takes
/// them as the end of the entry: a line break typed there would end the dimension's text part in the middle.
class CLuSmartTextEdit : public CLuSymbolTextEdit {
    Q_OBJECT

public:
    explicit CLuSmartTextEdit(QWidget* parent = nullptr);

    /// Replaces the whole text, its codes turned, in one undo step.
    void setText(const QString& text);
    /// As high as the lines of the text.
    void updateHeight();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QSize minimumSize() const { return sizeHint(); }

public slots:
    void slot_contentsChange(int position, int charsRemoved, int charsAdded);

protected:
    /// The wheel scrolls the palette, not the field.
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_minimumWidth = 0;
};

/// The field of one line.
class CLuSmartLineEdit : public CLuSymbolSingleLineTextEdit {
    Q_OBJECT

public:
    explicit CLuSmartLineEdit(QWidget* parent = nullptr);

    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QSize minimumSize() const { return sizeHint(); }

public slots:
    void slot_contentsChange(int position, int charsRemoved, int charsAdded);

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    int m_minimumWidth = 0;
};

/// The combo box of a tolerance limit, in the drawing's units, as wide as its text.
class CLuSmartComboBox : public CLuQtUnitComboBox {
    Q_OBJECT

public:
    explicit CLuSmartComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    QSize minimumSize() const { return sizeHint(); }

private:
    int m_minimumWidth = 0;
};

/// The tab bar of the palette's favourites, of a class of its own so that style sheets can tell it apart. Its labels
/// are padded with blanks to one length; it draws them without the blanks, centred in their fixed-width tabs, where a
/// style would centre the padded text and push the words out of the tab.
class CLuSmartTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit CLuSmartTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The tab widget of the palette's favourites, with its own tab bar.
class CLuTabWidget : public QTabWidget {
    Q_OBJECT

public:
    explicit CLuTabWidget(QWidget* parent = nullptr);
};
