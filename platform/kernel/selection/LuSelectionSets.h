#pragma once

#include "kernel/selection/LuSelectionSet.h"

#include <functional>
#include <memory>
#include <vector>

/// Knows every selection set of a document, and owns the standing ones.
class CLuSelectionSets : private CLuSelectionSetReactor {
public:
    /// The sets select in the document's database; `mainChanged` is called after each change of the main set.
    CLuSelectionSets(CLuDocument* document, OdDbDatabase* database, std::function<void()> mainChanged);
    ~CLuSelectionSets() override;

    /// What the user has selected outside a command. It is highlighted.
    CLuSelectionSet* GetMain() const { return m_main.get(); }
    /// What the gesture under way would select. It is highlighted.
    CLuSelectionSet* GetPreview() const { return m_preview.get(); }
    const std::vector<CLuSelectionSet*>& GetAll() const { return m_sets; }
    OdDbDatabase* GetDatabase() const { return m_database; }

    /// What the last selection request answered.
    const OdDbObjectIdArray& GetPrevious() const { return m_previous; }
    void SetPrevious(const OdDbObjectIdArray& ids) { m_previous = ids; }

    /// These hear of every set.
    OdReactorList<CLuSelectionSetReactor>& GetReactors() { return m_reactors; }

private:
    friend class CLuSelectionSet;

    void OnSelectionEnded(const CLuSelectionSet* set) override;

    OdDbDatabase* m_database;
    std::function<void()> m_mainChanged;
    std::vector<CLuSelectionSet*> m_sets;
    OdReactorList<CLuSelectionSetReactor> m_reactors;
    OdDbObjectIdArray m_previous;
    std::unique_ptr<CLuSelectionSet> m_main;
    std::unique_ptr<CLuSelectionSet> m_preview;
};
