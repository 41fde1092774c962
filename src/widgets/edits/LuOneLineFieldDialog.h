#pragma once

#include "sdk/database/fields/OdDbField.h"

#include <functional>

class QWidget;

/// Runs the field dialog on `field`, or on a new field when it is null, answering the picks in the drawing that it
/// hides itself for; `aside` is told when it steps aside for one (true) and when the pick is over (false). The field
/// that the dialog built when it was accepted, else null.
///
/// The field dialog stands above the widget kit, which reaches it only through this one call.
OdDbFieldPtr RunFieldDialogForEdit(QWidget* parent, OdDbField* field, const std::function<void(bool aside)>& aside);
