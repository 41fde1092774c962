#pragma once

#include "widgets/controls/LuUIControl.h"

#include <QAction>

class CLuUIItemDefinition;

/// A tool bar button of in-place reference editing or of the block editor, enabled in the state that its action
/// names. Triggering it runs its item's command.
class CLuComponentControl : public QAction, public CLuUIControl {
    Q_OBJECT

public:
    enum Action : int {
        kNotEditing = 0,
        kEditingReference1 = 1,
        kEditingReference2 = 2,
        /// While a block, not an external reference, is edited in place.
        kEditingBlockInPlace = 3,
        kEditingReference4 = 4,
        kEditingReference5 = 5,
        /// While the block editor shows a block that has visibility states.
        kVisibilityStates6 = 6,
        kVisibilityStates7 = 7,
        kVisibilityStates8 = 8,
        kVisibilityStates9 = 9,
    };

    CLuComponentControl(QObject* parent, CLuUIItemDefinition* definition, Action action);

    QObject* GetQObject() override { return this; }
    void UpdateInternal() override;
    void Update() override {}
    void BeginQuiescentState() override;

public slots:
    void OnTriggered();

private:
    std::optional<bool> enabledState();

    Action m_eAction;
};

/// A tool bar button of one of the two dimension features that the host may offer: shown while the feature is there,
/// enabled while it also applies to the drawing.
class CLuKPDimensionFeaturesControl : public QAction, public CLuUIControl {
    Q_OBJECT

public:
    enum Action : int { kArrangement = 0, kSecondFeature = 1 };

    CLuKPDimensionFeaturesControl(QObject* parent, CLuUIItemDefinition* definition, Action action);

    QObject* GetQObject() override { return this; }
    void UpdateInternal() override;
    void Update() override {}

public slots:
    void OnTriggered();

private:
    Action m_eAction;
};
