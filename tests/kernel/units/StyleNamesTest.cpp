/*
 * Checks one table of names against both the final test, IsValidStyleName, and the validator that
 * judges a name while it is typed.
 */
#include "kernel/units/LuStyleNames.h"

#include <QValidator>

#include <gmock/gmock.h>

#include <memory>

namespace {

TEST(StyleNames, AreRefusedWhenBlankTooLongOrHoldingReservedCharacters)
{
    const std::unique_ptr<QValidator> validator(CLuUtils::GetTableNameValidator(nullptr));
    // Blank names are Intermediate, since more typing can still make them valid; a reserved
    // character or a 256th character is Invalid at once, while 255 characters pass.
    const struct {
        QString name;
        bool valid;
        QValidator::State typed;
    } cases[] = {
        {"Notes 2", true, QValidator::Acceptable},
        {"Site|Labels", false, QValidator::Invalid},
        {"a<b", false, QValidator::Invalid},
        {"", false, QValidator::Intermediate},
        {"   ", false, QValidator::Intermediate},
        {QString(256, 'x'), false, QValidator::Invalid},
        {QString(255, 'x'), true, QValidator::Acceptable},
    };
    for (auto [name, valid, typed] : cases) {
        EXPECT_EQ(CLuUtils::IsValidStyleName(name), valid) << name.toStdString();
        int position = 0;
        EXPECT_EQ(validator->validate(name, position), typed) << name.toStdString();
    }
}

} // namespace
