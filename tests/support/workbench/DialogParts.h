#pragma once

#include <QComboBox>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

/// A dialog's control by its object name; a test that looks for one the dialog lacks fails, naming it.
template <class Part>
Part* part(QWidget& dialog, const char* name)
{
    auto* found = dialog.findChild<Part*>(name);
    EXPECT_TRUE(found) << name;
    return found;
}

/// The texts of a box's entries, in order.
inline QStringList itemsOf(const QComboBox& box)
{
    QStringList items;
    for (int index = 0; index < box.count(); ++index)
        items << box.itemText(index);
    return items;
}
