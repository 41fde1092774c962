#pragma once

#include "widgets/containers/LuTitleLook.h"

#include <QLabel>

/// The title of a section of a dialog.
class CLuQtTitleLabel : public QLabel {
    Q_OBJECT

public:
    explicit CLuQtTitleLabel(QWidget* parent = nullptr) : QLabel(parent) { giveTitleLook(*this, "titleLabel"); }
};
