#pragma once

#include "kernel/views/LuViewDrawInfo.h"
#include "sdk/graphics/OdGiDisplayList.h"

#include <QImage>

#include <memory>
#include <vector>

class CLuView;
class CLuViewManager;
class QPainter;

/// The drawables that one tracker has handed over. Many of them are kept as a picture, so that showing them again
/// costs the same however many they are.
class CLuTrackerLayer {
public:
    void Add(const CLuView* view, OdGiDisplayList list, CLuViewDrawInfo::DrawDecoration decoration);
    /// A list that the tracker keeps for its next redraw.
    void Add(const CLuView* view, std::shared_ptr<const OdGiDisplayList> list,
             CLuViewDrawInfo::DrawDecoration decoration);
    void Paint(QPainter& painter, CLuViewManager& views);

private:
    struct Item {
        const CLuView* view;
        std::shared_ptr<const OdGiDisplayList> list;
        CLuViewDrawInfo::DrawDecoration decoration;
    };

    void PaintItems(QPainter& painter, CLuViewManager& views) const;

    std::vector<Item> m_items;
    QImage m_picture;
    bool m_shownBefore = false;
};
