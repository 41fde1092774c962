#pragma once

/// The state of the print job under way.
class CLuPrinterProperties {
public:
    static CLuPrinterProperties* instance();

    /// The job is only rendered for a preview.
    bool previewRendering() const { return m_preview; }
    void setPreviewRendering(bool preview) { m_preview = preview; }

private:
    bool m_preview = false;
};
