#pragma once

#include <QWidget>

class CLuDocument;

namespace workbench {

/// The drawing area of one document. It hands events to the document's input context, which also paints it.
class DrawingView : public QWidget {
public:
    /// Keys go to `keyboard`, so that typing needs no click on the command line.
    DrawingView(CLuDocument& document, QWidget* keyboard);

    /// The document closes. The widget goes when the event that it may be handling has ended.
    void retire();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CLuDocument* m_document;
};

} // namespace workbench
