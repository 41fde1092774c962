#pragma once

#include <QWidget>

class QLineEdit;
class QtThumbWheel;

/// The palette's control that puts the selected dimensions a whole number of steps apart: a thumb wheel that counts
/// the steps it is turned, with the distance that they make shown above it. The count goes to the dimension
/// bounding-box service, which does the arranging; without that service the count follows the wheel and nothing else
/// happens.
class CLuDimOffsetThumbWheel : public QWidget {
    Q_OBJECT

public:
    explicit CLuDimOffsetThumbWheel(QWidget* parent = nullptr);

    /// No steps, the wheel at its start, and "0" shown.
    void reset();

    int GetStepCount() const { return m_nSteps; }

private slots:
    void onValueChanged(int value);

private:
    QLineEdit* m_pLineEdit = nullptr;
    QtThumbWheel* m_pThumbWheel = nullptr;
    int m_nSteps = 0;
    int m_nLastValue = 1;
};
