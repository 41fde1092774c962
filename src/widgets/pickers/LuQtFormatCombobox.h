#pragma once

#include "widgets/combos/LuQtComboBox.h"
#include "widgets/pickers/LuPrecisionType.h"

/// Lists formats of a length in alphabetical order. An entry's user data is its value of LUNITS, or 0 when it has none.
class CLuQtFormatCombobox : public CLuQtComboBox {
    Q_OBJECT

public:
    explicit CLuQtFormatCombobox(QWidget* parent = nullptr);

    /// Fills the list from a mask of PrecisionType. The desktop's format is never listed.
    void setTypes(int mask);
    PrecisionType currentType() const { return typeAt(currentIndex()); }
    /// A format that is not listed leaves no current entry.
    void setCurrentType(PrecisionType type);

public slots:
    void emitChangedSignal(int index);

signals:
    void currentTypeChanged(PrecisionType precisionType);

private:
    PrecisionType typeAt(int index) const { return m_names.key(itemText(index), kNoFormat); }

    /// Translated by the first `setTypes`.
    QMap<PrecisionType, QString> m_names;
};
