#pragma once

#include "kernel/documents/LuDatabase.h"
#include "kernel/ui/LuUIStyle.h"
#include "widgets/combos/LuQtComboBox.h"

#include <map>
#include <vector>

/// The arrowheads of dimensions for a dialog: the built-in ones with a picture each, "Custom arrow" for a block of
/// the user's, and "None". It turns an entry into the arrowhead's block in the drawing and back, and writes nothing.
class CLuQtArrowheadComboBox : public CLuQtComboBox {
    Q_OBJECT

public:
    explicit CLuQtArrowheadComboBox(QWidget* parent = nullptr);

    void reload();
    /// The drawing in which the blocks are looked up or made.
    void setDB(OdSmartPtr<CLuDatabase> database) { m_pDatabase = std::move(database); }
    /// The block of the current entry; an entry that the owner added is taken as the name of a block.
    OdDbObjectId getArrowId() const;
    /// Closed filled for a null id; an id that is no arrowhead leaves the entry as it is.
    void setCurrentValue(OdDbObjectId arrowId);
    /// The text of the entry that stands for a block of the user's.
    CLuString getUserArrowName() const;

    /// The picture of an arrowhead in the current interface style.
    static QIcon loadIcon(const QString& name);
    /// Arrowheads have a dark drawing for every style: the colour theme alone chooses it.
    static QIcon loadIcon(CLuUIStyle::UIStyle style, const QString& name);

    /// An entry of the list: its text, translated, and the arrowhead's name ("Custom arrow" for a block of the
    /// user's).
    struct Entry {
        QString text;
        CLuString arrow;
    };
    /// The entries in the order the box lists them.
    static std::vector<Entry> entries();

private:
    void selectText(const QString& text);

    /// Entry text to the arrowhead's block name.
    std::map<QString, CLuString> m_mapArrowBlocks;
    OdSmartPtr<CLuDatabase> m_pDatabase;
};
