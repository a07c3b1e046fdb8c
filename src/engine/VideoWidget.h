#pragma once
// The engine's video window: an OpenGL widget that mpv's render API draws
// into. It owns the render context, which mpv needs before it loads a file
// with video, and frees it before its GL context goes away.

#include <QOpenGLWidget>

struct mpv_handle;
struct mpv_render_context;

class TVideoWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    TVideoWidget(mpv_handle* mpv, QWidget* parent);
    ~TVideoWidget() override;

    // The render context exists (the GL context has been made at least once).
    bool ready() const { return m_render != nullptr; }
    // Makes sure the render context exists, creating the GL context if the
    // widget has none yet. Returns ready().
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

    mpv_handle* m_mpv;
    mpv_render_context* m_render = nullptr;
    bool m_hadRender = false;
};
