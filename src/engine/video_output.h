#pragma once
// The engine's video windows. On X11 a plain native child window that mpv's
// own video output draws into; elsewhere an OpenGL widget that mpv's render
// API draws into, which owns the render context (mpv needs it before it loads
// a file with video) and frees it before its GL context goes away.

#include <QOpenGLWidget>
#include <QWidget>

struct mpv_handle;
struct mpv_render_context;

// A native window for mpv to draw into (its `wid`). Qt never paints over it.
class TVideoHost : public QWidget {
    Q_OBJECT
public:
    explicit TVideoHost(QWidget* parent);
    // The X window id handed to mpv; creates the native window.
    qint64 nativeId();
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

class TVideoWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    TVideoWidget(mpv_handle* mpv, QWidget* parent);
    ~TVideoWidget() override;

    // The render context exists (the GL context has been made at least once).
    bool ready() const { return m_render != nullptr; }
    // Makes sure the render context exists, creating the GL context if the
    // widget has none yet. Returns ready(). Call it only once the top-level
    // window is shown: a GL context made before shares nothing with the one
    // the window composes with, and what mpv draws never reaches the screen.
    bool ensureReady();
    // Frees the render context; called before the player core is destroyed.
    void releaseRender();

signals:
    // The render context was made again after its GL context had been lost;
    // video that was playing must be reloaded.
    void renderRecreated();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    static void onUpdate(void* self);
    // mpv has a frame for us: repaint, or, while the widget is hidden (during
    // a load), render it at once so that mpv's output never waits for us.
    void frameReady();

    mpv_handle* m_mpv;
    mpv_render_context* m_render = nullptr;
    bool m_hadRender = false;
};
