#include "kernel/services/LuDbExtension.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/values/OdResBuf.h"

#include <QCoreApplication>
#include <QThread>

#include <exception>

void CLuDbExtension::StaticExecuteInMainThread(const std::function<void()>& task)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread())
        return task();

    std::exception_ptr failure;
    const auto guarded = [&] {
        try {
            task();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    QMetaObject::invokeMethod(application, guarded, Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

OdStringArray CLuDbExtension::GetUndoHistory(const OdDbDatabase& database, bool redo)
{
    const OdDbUndoHistory& history = database.undoHistory();
    return redo ? history.redoNames() : history.undoNames();
}

void CLuDbExtension::MoveXDataHidden(OdDbEntity& entity, const OdGePoint3d& point, const OdGeVector3d& offset)
{
    const OdResBufPtr chain = entity.xData();
    bool moved = false;
    for (OdResBufPtr item = chain; item; item = item->next()) {
        if (item->restype() == OdResBuf::kDxfXdWorldXCoord && item->getPoint3d().isEqualTo(point)) {
            item->setPoint3d(item->getPoint3d() + offset);
            moved = true;
        }
    }
    if (moved)
        entity.setXData(chain);
}
