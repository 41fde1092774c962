#include "notes/LuTextEditorExtension.h"

#include <algorithm>

namespace {

std::vector<CLuTextEditorExtension*> s_apTextEditorExtensions;

} // namespace

CLuTextEditorExtension::~CLuTextEditorExtension()
{
    Uninit();
}

void CLuTextEditorExtension::AddFilter(CLuCommandContext*, OdArray<OdRxClass*>&) {}

void CLuTextEditorExtension::Init()
{
    if (std::find(s_apTextEditorExtensions.begin(), s_apTextEditorExtensions.end(), this) ==
        s_apTextEditorExtensions.end())
        s_apTextEditorExtensions.push_back(this);
}

void CLuTextEditorExtension::Uninit()
{
    std::erase(s_apTextEditorExtensions, this);
}

const std::vector<CLuTextEditorExtension*>* CLuTextEditorExtension::GetAll()
{
    return &s_apTextEditorExtensions;
}
