/*
 * Turns a wheel value that wraps within 1 to 100 into a step count that can run past 100. Each
 * change of the wheel reaches onValueChanged, where countAfter adds the move from m_nLastValue to
 * m_nSteps; the distance is then shown and the count passed to the service while it is arranging.
 * m_nLastValue has to follow the wheel, since the next move is measured from it.
 */
#include "dimensions/palette/LuDimOffsetThumbWheel.h"

#include "dimensions/palette/QtThumbWheel.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuCustBlockUtils.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

/// The step count after the wheel went from one value to another. A move longer than half a turn is taken for one
/// across the ends of the range, which the wheel wraps around.
int countAfter(int steps, int from, int to, const QtThumbWheel& wheel)
{
    const int range = wheel.maximum() - wheel.minimum();
    const int halfTurn = static_cast<int>(range / (2 * wheel.transmissionRatio()));
    const int change = to - from;
    if (std::abs(change) <= halfTurn)
        return std::max(steps + change, 1);
    // On the range 1 to 100, going from 95 to 5 is a change of -90; adding the range of 99 makes
    // it 9 steps forward.
    if (from > to)
        return steps + change + range;
    return std::max(steps + change - range, 1);
}

} // namespace

CLuDimOffsetThumbWheel::CLuDimOffsetThumbWheel(QWidget* parent)
    : QWidget(parent), m_pLineEdit(new QLineEdit(this)), m_pThumbWheel(new QtThumbWheel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pLineEdit);
    layout->addWidget(m_pThumbWheel);
    m_pLineEdit->setReadOnly(true);

    m_pThumbWheel->setRange(1, 100);
    m_pThumbWheel->setWrapsAround(true);
    m_pThumbWheel->setTransmissionRatio(2.0);
    m_pThumbWheel->setCogCount(40);
    // At a ratio of 2 a limited drag spans at most 24 values, which equals halfTurn in countAfter,
    // so one drag is not mistaken for a wrap.
    m_pThumbWheel->setLimitedDrag(true);
    m_pThumbWheel->setSingleStep(1);
    m_pThumbWheel->setPageStep(1);
    m_pThumbWheel->setUseImprovedPaintEvent(true);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    reset();
    connect(m_pThumbWheel, &QtThumbWheel::valueChanged, this, &CLuDimOffsetThumbWheel::onValueChanged);
    m_pThumbWheel->setFixedHeight(static_cast<int>(m_pLineEdit->height() / 3.0));
}

void CLuDimOffsetThumbWheel::reset()
{
    m_nSteps = 0;
    {
        // Unblocked, a wheel going from 50 back to 1 would reach onValueChanged as a wrap and
        // count 50 steps.
        const QSignalBlocker quiet(m_pThumbWheel);
        m_pThumbWheel->setValue(1);
    }
    m_nLastValue = 1;
    m_pLineEdit->setText(QStringLiteral("0"));
}

void CLuDimOffsetThumbWheel::onValueChanged(int value)
{
    if (m_pThumbWheel->transmissionRatio() < 1.0)
        return;
    const int before = m_nSteps;
    m_nSteps = countAfter(m_nSteps, m_nLastValue, value, *m_pThumbWheel);
    // Stored even when the count is held at 1, so that turning forward again counts at once.
    m_nLastValue = value;
    if (m_nSteps == before)
        return;

    CLuDimBoundingBoxes* service = GetLuDimBoundingBoxes();
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (!service || !document)
        return;
    const double distance = service->GetStepDistance(document->GetDatabase());
    m_pLineEdit->setText(QString::number(distance * m_nSteps, 'g', 6));
    if (service->IsArranging())
        service->SetStepCount(m_nSteps);
}
