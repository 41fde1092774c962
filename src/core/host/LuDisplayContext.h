#pragma once

#include <QRgb>

#include <mutex>

class CLuDocument;
class CLuGLPlatformContext;
class QWidget;

/// A lock that the thread holding it may take again, as a render engine may while a paint holds it.
class CLuMutex {
public:
    /// Holds the mutex locked while it lives.
    using Locker = std::unique_lock<std::recursive_mutex>;

    Locker lockScoped() { return Locker(m_mutex); }
    /// Whether another thread could take it now; the caller's own hold does not count.
    bool tryLock()
    {
        if (!m_mutex.try_lock())
            return false;
        m_mutex.unlock();
        return true;
    }

private:
    std::recursive_mutex m_mutex;
};

/// What a render engine asks of the window it draws into.
class CLuDisplayContext {
public:
    virtual ~CLuDisplayContext() = default;
    virtual const QWidget* GetOverallWindow() const = 0;
    virtual QWidget* GetOverallWindow() = 0;
    /// Null for a window that belongs to no document.
    virtual CLuDocument* GetLuDocument() = 0;
    virtual const CLuDocument* GetLuDocument() const = 0;
    virtual void OnDocumentDestroyed() = 0;
    /// Null before the window's GL set-up.
    virtual CLuGLPlatformContext* GetGLPlatformContext() = 0;
    /// Lets go of what can be made again.
    virtual void ShrinkData() = 0;
    /// Device pixels.
    virtual int GetGLWidth() const = 0;
    virtual int GetGLHeight() const = 0;
    virtual void makeCurrent() = 0;
    /// Held from the start of a paint to its end.
    virtual CLuMutex::Locker lockPainting() = 0;
    /// While true the engine does not update the scene.
    virtual bool IsSceneUpdateLocked() const = 0;
    virtual void LockSceneUpdate(bool lock) = 0;
    /// What a frame is cleared to.
    virtual QRgb GetBackgroundColor() const = 0;
};

/// A display context with a painting lock of its own.
class CLuDisplayContextMT : public CLuDisplayContext {
public:
    CLuMutex::Locker lockPainting() override { return m_paintingLock.lockScoped(); }

private:
    CLuMutex m_paintingLock;
};
