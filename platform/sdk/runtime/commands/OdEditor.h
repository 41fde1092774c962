#pragma once

#include "sdk/runtime/OdReactorList.h"
#include "sdk/runtime/commands/OdEditorReactor.h"

/// The source of application-wide events, on the main thread. Whoever causes an event announces it through `reactors`.
class OdEditor {
public:
    void addReactor(OdEditorReactor* reactor) { m_reactors.add(reactor); }
    void removeReactor(OdEditorReactor* reactor) { m_reactors.remove(reactor); }
    OdReactorList<OdEditorReactor>& reactors() { return m_reactors; }

    void fire_modelessOperationWillStart(const OdString& name)
    {
        m_reactors.notify(&OdEditorReactor::modelessOperationWillStart, name);
    }
    void fire_modelessOperationEnded(const OdString& name)
    {
        m_reactors.notify(&OdEditorReactor::modelessOperationEnded, name);
    }

private:
    OdReactorList<OdEditorReactor> m_reactors;
};

OdEditor* odedEditor();
