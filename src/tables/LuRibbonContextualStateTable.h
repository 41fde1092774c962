#pragma once

#include "kernel/documents/LuRibbonContextualState.h"
#include "sdk/database/OdDbObjectId.h"
#include "tables/LuCellRange.h"

class CLuTableEditor;

/// The document is editing a table interactively: which table, which cells, and by which editor. The tool bar and
/// the menus enable their entries from it; the editor keeps the range current.
class CLuRibbonContextualStateTable : public CLuRibbonContextualState {
public:
    struct Data {
        OdDbObjectId m_tableId;
        CLuCellRange m_range;
        /// Not owned: the editor clears the state before it goes.
        CLuTableEditor* m_editor = nullptr;
        void* m_reserved = nullptr;
    };

    CLuRibbonContextualStateTable(OdDbObjectId table, const CLuCellRange& range, CLuTableEditor* editor)
        : m_data{table, range, editor}
    {}

    int GetType() const override { return kTable; }
    const void* GetData() const override { return &m_data; }
    const Data& GetTableData() const { return m_data; }
    Data& GetTableData() { return m_data; }

    /// The document's state when it is of this kind; null otherwise.
    static CLuRibbonContextualStateTable* Of(const CLuDocument* document)
    {
        CLuRibbonContextualState* state = CLuRibbonContextualState::Get(document);
        return state && state->GetType() == kTable ? static_cast<CLuRibbonContextualStateTable*>(state) : nullptr;
    }

private:
    Data m_data;
};
