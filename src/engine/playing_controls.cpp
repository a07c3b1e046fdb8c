// The playing controls beside the transport: speed, subtitle and audio
// delays, frame steps, raw screenshots and hardware decoding.
#include "engine/engine_impl.h"
#include "engine/media_engine.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <atomic>
#include <cmath>
#include <cstring>

using mpvlib::libmpv;

namespace {
// One value for the whole process, not one per player: SetHardwareDecoding() on a single player
// also changes what HardwareDecoding() reports everywhere.
std::atomic<bool> hardwareDecoding{true};

// Turns seconds into units of 100 nanoseconds, rounded to the nearest: 1.5 s becomes 15000000.
int64_t units(double seconds) {
    return std::llround(seconds * 1e7);
}

const char* delayName(TdxMediaPlayer::TrackKind kind) {
    return kind == TdxMediaPlayer::TrackKind::Subtitle ? mpvname::SubDelay : mpvname::AudioDelay;
}

// Looks a key up by a linear scan; null means that the key is absent or the node is no map. The
// result points into the node, so it must not be kept longer than the event that holds it.
const mpv_node* member(const mpv_node& map, const char* key) {
    if (map.format != MPV_FORMAT_NODE_MAP || !map.u.list) return nullptr;
    for (int i = 0; i < map.u.list->num; ++i)
        if (std::strcmp(map.u.list->keys[i], key) == 0) return &map.u.list->values[i];
    return nullptr;
}
} // namespace

HRESULT TdxMediaPlayer::SetNormalRate(double rate) {
    // The range is tested in the positive and then negated so that NaN, which fails both
    // comparisons, is refused too.
    if (!d->FMediaControl || Loading() || !(rate >= 0.25 && rate <= 4.0)) return E_FAIL;
    EngineState& s = d->state;
    const bool slowed = s.NormalRate > 0 && s.CurrentRate < s.NormalRate;
    const double now = slowed ? rate / s.SpeedFactor : rate;
    if (d->setDouble(mpvname::Speed, now) < 0) return E_FAIL;
    d->rate = now;
    s.NormalRate = rate;
    s.CurrentRate = now;
    return S_OK;
}

HRESULT TdxMediaPlayer::GetDelay(TrackKind kind, int& ms) const {
    if (!d->FMediaControl) return E_FAIL;
    d->pump(); // a delay set a moment ago is read back as set
    double seconds = 0;
    if (!d->getDouble(delayName(kind), seconds)) return E_FAIL;
    // Rounded, not cut off: a product a hair under 250 gives 250 ms, not 249.
    ms = int(std::lround(seconds * 1000));
    return S_OK;
}

HRESULT TdxMediaPlayer::SetDelay(TrackKind kind, int ms) {
    if (!d->FMediaControl || Loading()) return E_FAIL;
    // Synchronous, so that a read right after sees it.
    double seconds = ms / 1000.0;
    return libmpv->set_property(d->mpv, delayName(kind), MPV_FORMAT_DOUBLE, &seconds) < 0 ? E_FAIL
                                                                                          : S_OK;
}

// Steps one frame and reports the landing in 100 ns units. The command's reply is not waited for;
// the landing shows as a time-pos that differs from the one read before the step. The wait for a
// seek and the wait for the change have a limit of one second each.
HRESULT TdxMediaPlayer::FrameStep(bool forward, int64_t& landed) {
    if (!d->FMediaControl || Loading() || !d->FVideoWindow) return E_FAIL;
    Pause();
    // A seek in flight ends first: the step goes from where it lands.
    QDeadlineTimer deadline(1000);
    while (d->seekPending && !deadline.hasExpired())
        d->pump(5);
    double before = 0;
    d->getDouble(mpvname::TimePos, before);
    const char* cmd[] = {forward ? mpvname::FrameStepCmd : mpvname::FrameBackStepCmd, nullptr};
    if (libmpv->command_async(d->mpv, Impl::IgnoredReplyId, cmd) < 0) return E_FAIL;
    double now = before;
    deadline.setRemainingTime(1000);
    while (!deadline.hasExpired()) {
        d->pump(5);
        if (d->getDouble(mpvname::TimePos, now) && now != before) break;
    }
    d->atStart = false;
    landed = units(now);
    // Position reads give where the step landed until mpv reports it.
    d->seekTarget = landed;
    d->timePosStale = true;
    return S_OK;
}

// Ends the wait in Screenshot(). shotDone is set before the checks, so a failed or unexpected
// reply gives a null picture at once instead of running into the time limit.
void TdxMediaPlayer::Impl::takeShot(const mpv_event* ev) {
    shotReplyId = 0;
    shotDone = true;
    shot = QImage();
    if (ev->error < 0 || !ev->data) return;
    const mpv_node& r = static_cast<const mpv_event_command*>(ev->data)->result;
    const mpv_node *w = member(r, "w"), *h = member(r, "h"), *stride = member(r, "stride"),
                   *format = member(r, "format"), *data = member(r, "data");
    if (!w || !h || !stride || !format || !data || w->format != MPV_FORMAT_INT64 ||
        h->format != MPV_FORMAT_INT64 || stride->format != MPV_FORMAT_INT64 ||
        format->format != MPV_FORMAT_STRING || data->format != MPV_FORMAT_BYTE_ARRAY ||
        std::strcmp(format->u.string, "bgr0") != 0)
        return;
    const int64_t width = w->u.int64, height = h->u.int64, bytesPerLine = stride->u.int64;
    // QImage reads straight from this buffer, so its size is checked first: 1920x1080 needs at
    // least 7680 bytes a line and 8294400 in all. The copy() below is needed because the buffer
    // stays mpv's.
    if (width <= 0 || height <= 0 || bytesPerLine < width * 4 ||
        int64_t(data->u.ba->size) < bytesPerLine * height)
        return;
    // bgr0 is, read as 32-bit words on this little-endian machine, 0x00RRGGBB.
    shot = QImage(static_cast<const uchar*>(data->u.ba->data), int(width), int(height),
                  qsizetype(bytesPerLine), QImage::Format_RGB32)
               .copy();
}

QImage TdxMediaPlayer::Screenshot(bool subtitles) {
    if (!d->FMediaControl || Loading() || !d->FVideoWindow) return {};
    const char* cmd[] = {mpvname::ScreenshotRaw,
                         subtitles ? mpvname::ShotWithSubtitles : mpvname::ShotVideoOnly, nullptr};
    const uint64_t id = d->nextReplyId++;
    if (libmpv->command_async(d->mpv, id, cmd) < 0) return {};
    d->shotReplyId = id;
    d->shotDone = false;
    // Asynchronous: with the render API the picture may need a frame drawn on
    // this thread, so its events keep running (but no input).
    QDeadlineTimer deadline(3000);
    while (!d->shotDone && !deadline.hasExpired()) {
        d->pump(5);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    d->shotReplyId = 0;
    QImage out;
    std::swap(out, d->shot);
    return out;
}

void TdxMediaPlayer::SetHardwareDecodingDefault(bool on) {
    hardwareDecoding = on;
}

bool TdxMediaPlayer::HardwareDecoding() {
    return hardwareDecoding;
}

void TdxMediaPlayer::SetHardwareDecoding(bool on) {
    hardwareDecoding = on;
    if (d->mpv) d->setString(mpvname::Hwdec, on ? mpvname::HwdecSafe : mpvname::No);
}

QString TdxMediaPlayer::HardwareDecoder() const {
    if (!d->mpv || !d->FMediaControl || !d->FVideoWindow) return {};
    char* s = libmpv->get_property_string(d->mpv, mpvname::HwdecCurrent);
    const QString out = s ? QString::fromUtf8(s) : QString();
    // mpv allocated the string, so it goes back through mpv's own free, which accepts null.
    libmpv->free(s);
    return out;
}
