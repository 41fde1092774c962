#pragma once

#include <QSize>
#include <QString>

class CLuQtUnitSpinBox;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QToolButton;

/// The kinds of control that the formatting tool bars' forms are made of, each appended to its row.
namespace LuToolbarWidgets {

inline constexpr QSize kButton{27, 24};
inline constexpr QSize kIcon{16, 16};
inline constexpr int kMenuButtonHeight = 24;
inline constexpr int kRowSpacing = 9;

/// A picture button; a strikethrough or stack picture keeps the size that its style gives it.
QToolButton* button(QDialog* parent, QHBoxLayout* row, const char* name, const QString& tip, bool checkable,
                    bool keepsIconSize = false);
/// A button with a menu of its own beside it.
QToolButton* menuButton(QDialog* parent, QHBoxLayout* row, const char* name, const QString& tip);
/// A small picture that names the box beside it.
QLabel* pictureLabel(QDialog* parent, QHBoxLayout* row, const char* name, const QString& tip);
QFrame* separator(QDialog* parent, QHBoxLayout* row, const char* name);
/// A row of controls, with the tool bars' spacing.
QHBoxLayout* row(const char* name);
CLuQtUnitSpinBox* spinBox(QDialog* parent, QHBoxLayout* row, const char* name, const QString& tip, double low,
                          double high, double step, double value);

} // namespace LuToolbarWidgets
