#pragma once

#include "properties/LuPropertiesWidget.h"
#include "widgets/combos/LuQtComboBox.h"

/// A palette box for a value chosen from a collection. Until it opens it holds one item, the objects' value or the
/// varies text, whose data is 0; the open list holds every element, each with the address of the description as its
/// data.
class CLuPropertiesWindowComboBox : public CLuQtComboBox, public CLuPropertiesWidget {
    Q_OBJECT

public:
    explicit CLuPropertiesWindowComboBox(QWidget* parent = nullptr)
        : CLuQtComboBox(parent), CLuPropertiesWidget(parent, nullptr)
    {}

    /// The data of the item that stands for the objects' own value, not for a choice.
    static constexpr int kSummaryItem = 0;

    /// The item that stands for the objects' own value, which the box holds until it opens.
    bool isSummaryItem(int index) const;

    void showPopup() override;
};
