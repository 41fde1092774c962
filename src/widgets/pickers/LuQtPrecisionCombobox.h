#pragma once

#include "widgets/combos/LuQtComboBox.h"
#include "widgets/pickers/LuPrecisionType.h"

/// Lists the precisions of one format of a length, each as zero written with it. An entry's index is its precision.
class CLuQtPrecisionCombobox : public CLuQtComboBox {
    Q_OBJECT

public:
    explicit CLuQtPrecisionCombobox(QWidget* parent = nullptr, PrecisionType type = kDecimalFormat, int precision = 0);

    void setCurrentPrecision(int precision) { setCurrentIndex(precision); }

public slots:
    /// Keeps the precision, and emits nothing.
    void setPrecisionType(PrecisionType precisionType);
    void emitChangedSignal(int index) { emit currentPrecisionChanged(index); }

signals:
    void currentPrecisionChanged(int precision);
};
