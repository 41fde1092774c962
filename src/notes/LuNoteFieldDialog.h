#pragma once

#include "sdk/database/fields/OdDbField.h"

#include <optional>

class QWidget;

/// Runs the field dialog for the note editor on `field`, a new one or, with `existing`, the one under the caret, and
/// copies the accepted field into it: 5100 when copied, -5001 when the copy failed, else the dialog's own result.
/// None when an existing field cannot be read back into the dialog, which then never opens.
///
/// The field dialog stands above the note editor, which reaches it only through this one call.
std::optional<int> RunNoteFieldDialog(QWidget* parent, OdDbFieldPtr& field, bool existing, int dialogMode);
