#include "engine/video_output.h"
#include "engine/mpv_library.h"

#include <QOpenGLContext>

namespace {

using mpvlib::libmpv;

void* procAddress(void*, const char* name) {
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    return ctx ? reinterpret_cast<void*>(ctx->getProcAddress(name)) : nullptr;
}

} // namespace

TVideoHost::TVideoHost(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NativeWindow);
    // Only this window is native: the panel and its other children stay
    // painted by Qt into the top-level window.
    setAttribute(Qt::WA_DontCreateNativeAncestors);
    setAttribute(Qt::WA_TransparentForMouseEvents); // clicks belong to the main window
    setAttribute(Qt::WA_PaintOnScreen);             // mpv paints it, Qt does not
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

qint64 TVideoHost::nativeId() {
    return static_cast<qint64>(winId());
}

TVideoWidget::TVideoWidget(mpv_handle* mpv, QWidget* parent) : QOpenGLWidget(parent), m_mpv(mpv) {
    // Clicks on the picture belong to the main window (drag, menu, commands).
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

TVideoWidget::~TVideoWidget() {
    releaseRender();
    // The base class destroys the GL context after this object is gone; its
    // aboutToBeDestroyed must not call back into the destroyed part.
    if (QOpenGLContext* ctx = context()) disconnect(ctx, nullptr, this, nullptr);
}

bool TVideoWidget::ensureReady() {
    if (!m_render) grabFramebuffer(); // initialises the GL context even while hidden
    return ready();
}

void TVideoWidget::releaseRender() {
    if (!m_render) return;
    makeCurrent();
    libmpv->render_context_free(m_render);
    m_render = nullptr;
    doneCurrent();
}

void TVideoWidget::initializeGL() {
    if (m_render) return;
    mpv_opengl_init_params gl{procAddress, nullptr};
    int advanced = 0;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (libmpv->render_context_create(&m_render, m_mpv, params) < 0) {
        m_render = nullptr;
        return;
    }
    libmpv->render_context_set_update_callback(m_render, &TVideoWidget::onUpdate, this);
    // The GL context dies when the widget changes top-level window; the
    // render context must go first.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &TVideoWidget::releaseRender,
            Qt::DirectConnection);
    if (m_hadRender) emit renderRecreated();
    m_hadRender = true;
}

void TVideoWidget::paintGL() {
    if (!m_render) return;
    const qreal dpr = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                       static_cast<int>(width() * dpr), static_cast<int>(height() * dpr), 0};
    int flipY = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    libmpv->render_context_render(m_render, params);
}

void TVideoWidget::frameReady() {
    if (isVisible()) {
        update();
        return;
    }
    if (!m_render) return;
    // Hidden: nothing would call paintGL, and mpv would wait for it.
    makeCurrent();
    paintGL();
    doneCurrent();
}

// Runs on an mpv thread: only asks the GUI thread for a repaint.
void TVideoWidget::onUpdate(void* self) {
    auto* w = static_cast<TVideoWidget*>(self);
    QMetaObject::invokeMethod(
        w, [w] { w->frameReady(); }, Qt::QueuedConnection);
}
