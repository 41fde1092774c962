/*
 * Builds the rows of indices for the large palette and leaves layout, mouse and painting to the
 * base class.
 */
#include "widgets/colour/fields/LuQtColorPickerPCIColorField.h"

namespace {

constexpr int kPitch = 14;
constexpr int kShadesOfHue = 10;
constexpr int kFirstGrey = 250;

} // namespace

CLuQtColorPickerPCIColorField::CLuQtColorPickerPCIColorField(QWidget* parent)
    : CLuQtColorPickerSelectColorField(rows(), kPitch, parent)
{
    setPresetInset(1);
}

std::vector<CLuQtColorPickerSelectColorField::Row> CLuQtColorPickerPCIColorField::rows()
{
    // Steps by ten through one shade of all hues: from 18 it gives 18, 28 and so on to 248, 24
    // cells.
    const auto from = [](int first) {
        Row row;
        for (int index = first; index < kFirstGrey; index += kShadesOfHue)
            row.push_back(index);
        return row;
    };
    return {from(18), from(16), from(14), from(12), from(10), {}, from(11), from(13), from(15), from(17), from(19)};
}
