#pragma once

#include "kernel/files/LuCommonFileItem.h"
#include "kernel/files/LuCommonFilePreview.h"
#include "widgets/previews/LuAutoResizePixmapLabel.h"

#include <QTimer>

/// The file dialog's preview: an item's picture, a spinner while that is fetched, or a short text.
class CLuItemPreviewWidget : public CLuAutoResizePixmapLabel,
                             public LuCommonFile::UI::IPreview,
                             private LuCommonFile::IItemReactor {
public:
    explicit CLuItemPreviewWidget(QWidget* parent = nullptr);
    ~CLuItemPreviewWidget() override;

    bool SetItem(std::shared_ptr<LuCommonFile::IItem> item) override;
    bool SetPlaceholderText(const CLuString& text) override;
    QWidget* GetLuWidget() override { return this; }

    /// Makes the item the one shown. With `request`, a picture that it does not have yet is asked for.
    void Update(std::shared_ptr<LuCommonFile::IItem> item, bool request);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

private:
    void OnPreview(std::shared_ptr<LuCommonFile::IItem> item) override;
    void ShowText(const QString& text);
    void BeginWaiting();

    std::shared_ptr<LuCommonFile::IItem> m_item;
    CLuString m_placeholder;
    std::unique_ptr<QWidget> m_spinner;
    QTimer m_timeout{this};
};
