#include "workbench/window/FileDialog.h"

#include "kernel/files/LuCommonFilePreview.h"
#include "kernel/files/LuLocalFileItem.h"
#include "kernel/ui/LuKeyboardReturn.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QRegularExpression>

#include <optional>

namespace workbench {
namespace {

constexpr int kPaneWidth = 276;
/// In the grid of Qt's dialog.
constexpr int kFileListRow = 1;

} // namespace

FileDialog::FileDialog(QWidget* parent, const QString& title, const QString& defaultPath, const QString& filter,
                       bool forSaving)
    : QFileDialog(parent, title, defaultPath, filter)
{
    setAcceptMode(forSaving ? AcceptSave : AcceptOpen);
    setFileMode(forSaving ? AnyFile : ExistingFile);
    // So that the question before replacing a file is about the file that will be written.
    setDefaultSuffix(QRegularExpression(R"(\*\.(\w+))").match(filter).captured(1));
    if (!forSaving)
        addPreview();
}

void FileDialog::setVisible(bool visible)
{
    std::optional<CLuKeyboardReturn> keyboard;
    if (!visible) {
        closeSuggestions();
        keyboard.emplace(*this);
    }
    QFileDialog::setVisible(visible);
}

void FileDialog::closeSuggestions()
{
    // The list of names that completes the typed one is a window of its own that holds the keyboard while it shows;
    // left open as the dialog goes, it would swallow the keys typed next in the main window.
    for (const QLineEdit* line : findChildren<QLineEdit*>()) {
        if (const QCompleter* completer = line->completer(); completer && completer->popup())
            completer->popup()->hide();
    }
}

void FileDialog::addPreview()
{
    const auto preview = LuCommonFile::UI::IPreviewFactory::Create();
    if (!preview)
        return;
    // The desktop's own dialog has no room for it.
    setOption(DontUseNativeDialog);
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid)
        return;

    auto* pane = new QFrame;
    pane->setFrameShape(QFrame::StyledPanel);
    pane->setFixedWidth(kPaneWidth);
    (new QVBoxLayout(pane))->addWidget(preview->GetLuWidget());
    grid->addWidget(pane, kFileListRow, grid->columnCount());
    resize(sizeHint() + QSize(kPaneWidth, 0));

    preview->SetPlaceholderText("Select a file to preview");
    connect(this, &QFileDialog::currentChanged, this, [preview](const QString& path) {
        preview->SetItem(path.isEmpty() ? nullptr : std::make_shared<CLuLocalFileItem>(path));
    });
    connect(this, &QFileDialog::directoryEntered, this, [preview] { preview->SetItem(nullptr); });
}

} // namespace workbench
