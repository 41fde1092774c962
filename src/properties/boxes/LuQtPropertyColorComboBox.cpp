/*
 * Shows one colour for the objects that the palette lists, and turns a choice into a write to them
 * or to the drawing's CECOLOR. Reading goes object by object through the property's description. A
 * choice is offered to the palette first and reaches CECOLOR only when nothing is listed and the
 * box is not bound to the selection. A choice that outlives the box takes another route, through a
 * function that holds no pointer to the box.
 */
#include "properties/boxes/LuQtPropertyColorComboBox.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/boxes/LuPaletteWrite.h"
#include "sdk/database/OdDbEntity.h"

CLuQtPropertyColorComboBox::CLuQtPropertyColorComboBox(const CLuPropertyDescription* description, QWidget* parent,
                                                       CLuDatabase* database, bool currentSetting)
    : CLuQtSharedColorComboBox(parent, database, currentSetting), CLuPropertiesWidget(parent, description)
{}

bool CLuQtPropertyColorComboBox::OnGetColor(OdCmColor& value, OdCmColor& layerColor)
{
    // Without a property of its own the box shows the entities' colour.
    const CLuPropertyDescription* description = GetPropertyDesc();
    return readSharedColor(
        [description](const OdDbEntity& entity) -> std::optional<OdCmColor> {
            if (!description)
                return entity.color();
            // A property that reads as varying yields no colour, so GetColor is never asked of
            // such a value.
            const CLuVariant read = description->GetValue(&entity, CLuVariant());
            return read.IsVaries() ? std::nullopt : std::optional(read.GetColor());
        },
        FirstLayer::Always, value, layerColor);
}

void CLuQtPropertyColorComboBox::OnSetColor(const OdCmColor& color)
{
    // A write that the palette refused has been reported there; only with nothing to write to does the choice become
    // the drawing's current colour.
    const CLuPropertiesWindow* window = GetPropertiesWindow();
    // Taken before the write, so that it describes the list the choice was made for. With three
    // objects listed and the write refused it is false, and CECOLOR stays as it was; with no
    // palette it is true, and CECOLOR is set unless m_selectionOnly holds.
    const bool nothingToWrite = !window || window->GetSelectedEntities().empty();
    if (SetPropertyValueInternal(CLuVariant(color), CLuVariant()) || !nothingToWrite || m_selectionOnly)
        return;
    if (CLuDatabase* database = GetLuDatabase())
        database->set(OdVar::CECOLOR, color);
}

CLuQtColorComboBoxBase::ColorWriter CLuQtPropertyColorComboBox::detachedWriter()
{
    // Tested ahead of m_selectionOnly, so that a box bound to the selection also reports the lost
    // choice.
    if (WritesThroughPalette(*this))
        return [](const OdCmColor&) { ReportChoiceOutlivedItsEditor(); };
    if (m_selectionOnly)
        return {};
    const CLuDatabasePtr database = GetLuDatabase();
    // Captures the database and not the box, whose members must not be touched once it has gone.
    return [database](const OdCmColor& color) {
        // The user has gone on to another drawing: this one's setting is not what they look at now.
        const CLuDocument* document = ACTIVE_DOCUMENT();
        if (database && document && document->GetDatabase() == database.get())
            database->set(OdVar::CECOLOR, color);
    };
}

CLuQtPropertyBackgroundColorComboBox::CLuQtPropertyBackgroundColorComboBox(const CLuPropertyDescription* description,
                                                                           QWidget* parent, CLuDatabase* database,
                                                                           bool currentSetting)
    : CLuQtPropertyColorComboBox(description, parent, database, currentSetting)
{
    m_bShowNone = true;
}

CLuQtPropertyHatchColorComboBox::CLuQtPropertyHatchColorComboBox(const CLuPropertyDescription* description,
                                                                 QWidget* parent, CLuDatabase* database,
                                                                 bool currentSetting)
    : CLuQtPropertyColorComboBox(description, parent, database, currentSetting)
{
    m_bShowByBlockByLayer = false;
}
