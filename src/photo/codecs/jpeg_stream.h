#pragma once
// A JPEG file re-encoded while it is read, one band of rows at a time, through
// libjpeg's raw-data and scanline interfaces: a picture in flight holds its
// header, a read buffer, a band of rows and the bytes written so far, not the
// whole picture. The bytes made are the same as those of jpeg::recompress and
// of a whole decode scaled by the DCT and jpeg::encode; where they could not be
// (see the functions), the stream declines and the caller takes the whole road.
// Safe to use from worker threads (one object a thread).

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace photo::jpeg {

struct Codec;

enum class Streamed {
    Done,     // *out holds the new picture
    CutShort, // the file ends before the picture does (nothing made)
    Declined, // this stream cannot be done in bands like the whole road: take it
};

class StreamedFile {
public:
    // Opens a file and reads its header; nothing more is read until a re-encode.
    explicit StreamedFile(const QString& path);
    ~StreamedFile();
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // The upright size (EXIF orientation applied) when the file is a JPEG whose
    // header TurboJPEG reads; invalid otherwise.
    QSize uprightSize() const;
    qint64 fileSize() const;

    // The memory a recompress at quality holds at most (the output estimated
    // from the file's size and the quality); 0 when the file cannot be
    // recompressed in bands: not a JPEG, CMYK, RGB, sampling factors other
    // than TurboJPEG's own for its subsampling, a damaged header.
    qint64 recompressCost(int quality) const;
    // What jpeg::recompress makes of the whole file: the YUV planes encoded
    // again at quality, the markers kept.
    Streamed recompress(int quality, QByteArray* out);

    // The memory a scale to want holds; 0 when it cannot be done in bands:
    // the DCT scaling does not reach want exactly (the rest is Qt's smooth
    // scaling of the whole picture), an EXIF orientation other than 1 (the
    // picture is turned whole), CMYK, or what recompressCost refuses for the header.
    qint64 scaleCost(QSize want) const;
    // What jpeg::encode(jpeg::decode(file, want), -1) makes: the picture
    // decoded at a DCT scale to want and encoded at quality 75, 4:2:0, no markers.
    Streamed scaleToJpeg(QSize want, QByteArray* out);

private:
    struct State;
    Streamed withCodec(QByteArray* out, const std::function<Streamed(Codec&)>& work);
    Streamed recompressBands(Codec& k, int quality, const QByteArray& markers);
    std::unique_ptr<State> m;
};

} // namespace photo::jpeg
