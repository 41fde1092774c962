/*
 * Writes zero in the given format at each precision from 0 to 8 and lists the results. As an
 * entry's index stands for its precision, the samples must be added in order and without a gap; a
 * value that is no format gives an empty sample at each precision, and so an empty list.
 */
#include "widgets/pickers/LuQtPrecisionCombobox.h"

namespace {

constexpr int kFinestPrecision = 8;

/// Empty for what is no format.
QString sampleOf(PrecisionType type, int precision)
{
    const QString feetAndInches = "0'-%1''";
    const QString decimal = QString::number(0.0, 'f', precision);
    // Here the precision is a power of two: 3 gives 1 << 3 = 8, so "0 1/8", and with feet "0'-0
    // 1/8''".
    const QString fraction = precision == 0 ? "0" : QString("0 1/%1").arg(1 << precision);
    switch (type) {
    case kScientificFormat:
        return QString::number(0.0, 'E', precision);
    case kDecimalFormat:
    case kWindowsDesktopFormat:
        return decimal;
    case kEngineeringFormat:
        return feetAndInches.arg(decimal);
    case kArchitecturalStackedFormat:
    case kArchitecturalFormat:
        return feetAndInches.arg(fraction);
    case kFractionalStackedFormat:
    case kFractionalFormat:
        return fraction;
    default:
        return {};
    }
}

} // namespace

CLuQtPrecisionCombobox::CLuQtPrecisionCombobox(QWidget* parent, PrecisionType type, int precision)
    : CLuQtComboBox(parent)
{
    setPrecisionType(type);
    setCurrentPrecision(precision);
    // Connected last, so that the initial choice emits nothing.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtPrecisionCombobox::emitChangedSignal);
}

void CLuQtPrecisionCombobox::setPrecisionType(PrecisionType precisionType)
{
    const int current = currentIndex();
    const QSignalBlocker blocker(this);
    clear();
    for (int precision = 0; precision <= kFinestPrecision; ++precision) {
        if (const QString sample = sampleOf(precisionType, precision); !sample.isEmpty())
            addItem(sample);
    }
    // Filling an empty box makes its first entry current, so the old index is put back at the end.
    setCurrentIndex(current);
}
