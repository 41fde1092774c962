#pragma once

class QLineEdit;
class QString;
class QToolButton;

/// A frameless button inside a line edit, which owns it.
QToolButton* createEmbeddedButton(QLineEdit& edit, const QString& iconPath, int padding);
/// Puts it against the right edge, halfway up.
void placeEmbeddedButton(const QLineEdit& edit, QToolButton& button);
