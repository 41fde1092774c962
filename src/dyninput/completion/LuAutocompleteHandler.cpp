/*
 * Gathers the names that typing may complete into one owned list and manages the single popup that
 * offers them. A full build reads the registered commands, then the aliases, then the system
 * variables, and addItem drops the ignored names on the way. Later, commandAdded extends the list
 * through appendItem, which also feeds an existing popup, and commandWillStart hides that popup.
 * The popup pointer can turn null by itself between calls, so the methods test it before they call
 * through it.
 */
#include "dyninput/completion/LuAutocompleteHandler.h"

#include "dyninput/completion/LuAutocompleteContainer.h"
#include "dyninput/completion/LuAutocompleteOptions.h"
#include "kernel/commands/LuCommand.h"
#include "kernel/commands/LuCommandAliases.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/variables/OdSysVarInfo.h"
#include "sdk/runtime/OdRxDictionary.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"

#include <QListView>

CLuAutocompleteHandler* CLuAutocompleteHandler::s_pAutocompleteHandler = nullptr;

namespace {

// Commands and functions that only scripts, tests or the program itself use.
const char* const kIgnoredNames[] = {
    "ABORTINTERVALMAX",
    "ABORTINTERVALMIN",
    "APILANGUAGE",
    "APILEVEL",
    "APIPATH",
    "DEBUGMODE",
    "DEBUGMODE2",
    "DEVOPTIONS",
    "DISPLAYOPTIONS",
    "MEMORYSIZE",
    "RENDERENGINE",
    "LISPED",
    "LISPFAKECMD",
    "WENSTRAKSTORAGESERVER",
    "VTSCRIPTRUNNER",
    "3DFACEEDGEDISPLAY",
    "ADS",
    "COMMAND-S",
    "DISABLEUI",
    "DISPLAYORDER_Above",
    "DISPLAYORDER_Back",
    "DISPLAYORDER_Front",
    "DISPLAYORDER_Under",
    "EDITREMOTETEXT",
    "FINDTRUSTEDFILE",
    "FITSTR2LEN",
    "FNSPLITL",
    "GETURL",
    "IMAGEFILE",
    "IS_LEAD_BYTE",
    "ISMNUGRPLOADED",
    "ISORT",
    "LAYOUTLIST",
    "LOADEDP",
    "MAXMINPNT",
    "PREMIUMHELP",
    "REDEFINEPATHSOPTIONS",
    "-REDEFINEPATHSOPTIONS",
    "REPORT",
    "REPORTERROR",
    "SETURL",
    "SHOWHTMLMODALWINDOW",
    "STARTAPP",
    "TRIMALONGENTITY",
    "VERIFY_ARXAPP_LOADED",
    "VIEWPORTSCALERATIO",
    "XSTRCASE",
};

/// A command flag: the command is never suggested.
constexpr int kNotOffered = 0x4000;

// Compared with the start of a name, without regard to case: "ai_box" is dropped because of "AI_",
// while "XAI_BOX" stays.
const char* const kIgnoredPrefixes[] = {"ACAD", "ACET", "AI_", "BNS", "DEFUN-Q", "ETC_"};

bool isNeverOffered(int flags)
{
    return (flags & OdEdCommand::kHidden) != 0 || (flags & kNotOffered) != 0;
}

// Removes one underscore at most: "_LINE" becomes "LINE", and "__X" becomes "_X".
QString withoutUnderscore(QString name)
{
    if (name.startsWith('_'))
        name.remove(0, 1);
    return name;
}

} // namespace

void CLuAutocompleteHandler::create()
{
    if (s_pAutocompleteHandler)
        return;
    s_pAutocompleteHandler = new CLuAutocompleteHandler;
    s_pAutocompleteHandler->initialize();
}

void CLuAutocompleteHandler::destroy()
{
    if (!s_pAutocompleteHandler)
        return;
    // The clean-up runs while getInstance still returns the handler, so code reached from the
    // popup's deletion can find it. The exchange then clears the static pointer before the
    // destructor starts.
    s_pAutocompleteHandler->unInitialize();
    delete std::exchange(s_pAutocompleteHandler, nullptr);
}

CLuAutocompleteHandler::~CLuAutocompleteHandler()
{
    removeItemList();
    delete m_container.data();
}

void CLuAutocompleteHandler::initialize()
{
    m_documentsRegistration = GetLuSystemServices()->GetDocuments()->GetReactors().subscribe(this);
    m_commandsRegistration = odedRegCmds()->reactors().subscribe(this);

    // Cleared first so that a second call does not double the entries. The list must be complete
    // before createItemList runs, because names are tested against it when they are added and not
    // again later.
    m_ignored.clear();
    for (const char* name : kIgnoredNames)
        m_ignored.append(QString::fromLatin1(name));
    if (GetLuResources()->GetProductName().startsWith("Sarvic", Qt::CaseInsensitive))
        m_ignored << "SETVAR"
                  << "SETVARIABLE"
                  << "SET";
    if (GetLuResources()->IsVeltraneEdition())
        m_ignored << "DIM";
    createItemList();
}

void CLuAutocompleteHandler::unInitialize()
{
    removeItemList();
    m_documentsRegistration.reset();
    m_commandsRegistration.reset();
    delete m_container.data();
    m_container = nullptr;
}

void CLuAutocompleteHandler::createItemList()
{
    addCommands();
    addAliases();
    if (!LuAutocompleteOptions::isSarvicEdition())
        addSystemVariables();
}

void CLuAutocompleteHandler::addCommands()
{
    for (const OdEdCommandPtr& command : odedRegCmds()->commands()) {
        // Takes in CLuCommand objects only, all as kCommand. The class is not tested in
        // commandAdded, which is where kLispCommand items arise.
        if (!dynamic_cast<const CLuCommand*>(command.get()) || isNeverOffered(command->flags()))
            continue;
        addItem(command->localName(), command->globalName(), {}, CLuAutocompleteItem::kCommand);
    }
}

void CLuAutocompleteHandler::addAliases()
{
    const QString path = CLuCommandAliases::FilePath();
    if (path.isEmpty())
        return;
    for (const CLuCommandAliases::Record& record : CLuCommandAliases::Read(path)) {
        // An alias "l" for "_line" gives the name "L" and the description " (LINE)". The blank
        // before the bracket matters: the proxy model sorts by the text up to the first blank.
        const QString command = withoutUnderscore(record.command.toUpper());
        addItem(record.alias.toUpper(), {}, " (" + command + ")", CLuAutocompleteItem::kAlias);
    }
}

void CLuAutocompleteHandler::addSystemVariables()
{
    const OdRxDictionaryPtr variables = odrxSysRegistry()->getAt(ODDB_SYSVARDICT);
    if (!variables)
        return;
    for (const auto& [key, info] : *variables) {
        const QString shown = LuAutocompleteOptions::variableDisplayName(key);
        if (!LuAutocompleteOptions::isVariableOffered(shown))
            continue;
        if (shown.compare(key, Qt::CaseInsensitive) != 0)
            addItem(key, {}, " (" + withoutUnderscore(shown.toUpper()) + ")", CLuAutocompleteItem::kSystemVariable);
        addItem(shown, {}, {}, CLuAutocompleteItem::kSystemVariable);
    }
}

void CLuAutocompleteHandler::removeItemList()
{
    // qDeleteAll frees the items but leaves their pointers in the list, so the clear must follow
    // before anything reads items().
    qDeleteAll(m_items);
    m_items.clear();
}

void CLuAutocompleteHandler::regenerateItems()
{
    // Without a popup nothing is rebuilt and the present items stay. With one, the new list must
    // be complete before the popup is told to update.
    if (!m_container)
        return;
    removeItemList();
    createItemList();
    m_container->updateList();
}

bool CLuAutocompleteHandler::isCommandToBeIgnored(const QString& name)
{
    return std::ranges::any_of(kIgnoredPrefixes, [&](const char* prefix) {
        return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
    });
}

bool CLuAutocompleteHandler::isIgnored(const QString& name) const
{
    return m_ignored.contains(name, Qt::CaseInsensitive) || isCommandToBeIgnored(name);
}

void CLuAutocompleteHandler::addItem(const QString& name, const QString& globalName, const QString& description,
                                     CLuAutocompleteItem::ContentType type)
{
    if (!isIgnored(name))
        m_items.append(new CLuAutocompleteItem{name, globalName, description, type});
}

void CLuAutocompleteHandler::appendItem(const QString& name, const QString& globalName, const QString& description,
                                        CLuAutocompleteItem::ContentType type)
{
    // This test must come before last() is used below: after a refused name, last() would be an
    // older item, or invalid in an empty list.
    if (isIgnored(name))
        return;
    m_items.append(new CLuAutocompleteItem{name, globalName, description, type});
    if (m_container)
        m_container->addItemToModel(m_items.last());
}

CLuAutocompleteContainer* CLuAutocompleteHandler::createAutocompleteContainer(QWidget* parent)
{
    // The ready flag stays with a popup that exists, so that it can still be hidden and asked about.
    if (m_container)
        return m_container;
    if (!parent || !ACTIVE_DOCUMENT())
        return nullptr;
    // Cleared before the constructor runs, so that a flag which the popup sets during its
    // construction is not overwritten.
    m_containerReady = false;
    m_container = new CLuAutocompleteContainer(parent);
    return m_container;
}

void CLuAutocompleteHandler::removeAutocompleteContainer(bool deleteIt)
{
    // The member is emptied before the deletion, so code that runs meanwhile finds no popup here.
    // Without `deleteIt` the object lives on and this class no longer deletes it.
    CLuAutocompleteContainer* container = m_container;
    m_container = nullptr;
    if (deleteIt)
        delete container;
}

void CLuAutocompleteHandler::hideAutoCompleteContainer()
{
    if (m_containerReady && m_container && m_container->listView())
        m_container->hideList();
}

bool CLuAutocompleteHandler::isAutoCompleteListVisible() const
{
    return m_containerReady && m_container && m_container->listView() && m_container->listView()->isVisible();
}

void CLuAutocompleteHandler::commandAdded(OdEdCommand* command)
{
    const int flags = command->flags();
    if (isNeverOffered(flags))
        return;
    const QString local = command->localName().toUpper();
    // A command that is added again under the same local name, in whatever case, gets no second
    // item. The type matters later: the proxy model checks kLispCommand items against the active
    // document at each filtering.
    if (!m_appended.contains(local)) {
        const auto type = (flags & OdEdCommand::kDefinedByLisp) != 0 ? CLuAutocompleteItem::kLispCommand
                                                                     : CLuAutocompleteItem::kCommand;
        appendItem(local, command->globalName().toUpper(), {}, type);
    }
    m_appended.insert(local);
}

void CLuAutocompleteHandler::commandWillBeRemoved(OdEdCommand*) {}

void CLuAutocompleteHandler::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    // This one hidden command leaves an open list alone; both the flag and the name must match.
    // The start of another command hides the list.
    if ((command->flags() & OdEdCommand::kHidden) != 0 && command->globalName() == "_DOCINIT")
        return;
    hideAutoCompleteContainer();
}
