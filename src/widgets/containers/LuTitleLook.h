#pragma once

class QWidget;

/// Makes a widget the title of a section: bold, a point larger, and of the given class in the style sheet.
void giveTitleLook(QWidget& widget, const char* styleClass);
