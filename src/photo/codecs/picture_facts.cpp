/*
 * Collects a picture's size, format, colour profile and camera notes, and lays them out as lines
 * of text. pictureFacts reads the header first, because the format decides where the rest comes
 * from. HEIF and AVIF give profile and EXIF together from the mapped bytes; for other formats the
 * EXIF is searched for in those bytes and the profile may need a decode through Qt. factsText
 * works only on the finished facts and opens no file.
 */
#include "photo/codecs/picture_facts.h"

#include "photo/codecs/colour_profile.h"
#include "photo/codecs/imaging.h"
#include "photo/codecs/picture_formats.h"

#include <QFile>
#include <QImageReader>
#include <QStringList>

namespace photo {
namespace {
// The bytes of the file, mapped rather than read: a RAW file is large, and
// its EXIF may lie anywhere in it.
struct Mapped {
    // Owns the mapping that `bytes` points into without a copy, so `bytes` must not be used after
    // this is gone.
    std::unique_ptr<QFile> file;
    QByteArray bytes;
};
Mapped mapFile(const QString& path) {
    Mapped m;
    m.file = openPictureFile(path);
    // A file that can't be opened, is empty or can't be mapped leaves `bytes` empty.
    if (!m.file || m.file->size() <= 0) return m;
    if (uchar* p = m.file->map(0, m.file->size()))
        m.bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(p), m.file->size());
    return m;
}

QString formatName(const QByteArray& format, const QString& path) {
    const QString ext = lowerExtension(path).mid(1).toUpper();
    if (format == formats::Heif) return ext == u"HEIC" ? QStringLiteral("HEIC") : u"HEIF"_qs;
    if (format == formats::Avif) return QStringLiteral("AVIF");
    if (format == formats::Jxl) return QStringLiteral("JPEG XL");
    if (format == formats::Raw) return QStringLiteral("Camera RAW (%1)").arg(ext);
    // An empty format gives an empty name, which factsText shows as unknown.
    return QString::fromLatin1(format).toUpper();
}

// The profile as Qt's reader hands it over with the pixels: a JPEG decoded
// at 1/8, other formats whole, within the viewer's budget.
QByteArray readerProfile(const QString& path, const QByteArray& format) {
    std::unique_ptr<QFile> file = openPictureFile(path);
    if (!file) return {};
    QImageReader r(file.get(), format);
    const QSize stored = r.size();
    QSize want = stored;
    if (format == "jpeg" && stored.isValid()) {
        // 4000 x 3000 is read as 500 x 375. The lower bound matters for thin pictures, where a
        // side of 3 pixels would round to 0.
        want = (stored / 8).expandedTo(QSize(1, 1));
        r.setScaledSize(want);
    }
    // Checked before read(), which does the costly decoding. A picture refused here is reported
    // like one without a profile.
    if (!stored.isValid() || decodeCost(format, stored, want) > ViewerBudget) return {};
    return colour::profileOf(r.read());
}
} // namespace

PictureFacts pictureFacts(const QString& path) {
    PictureFacts f;
    const PictureHeader h = readPictureHeader(path);
    f.size = h.size;
    f.format = formatName(h.format, path);
    // Held to the end of the function, so the file stays mapped while the EXIF is parsed.
    const Mapped m = mapFile(path);
    QByteArray icc, block;
    if (h.format == formats::Heif || h.format == formats::Avif) {
        const formats::HeifFacts hf = formats::heifFacts(m.bytes);
        icc = hf.icc;
        block = hf.exif;
    } else {
        block = exif::find(m.bytes);
        // libraw hands over sRGB; a metafile has no profile.
        if (!h.format.isEmpty() && h.format != formats::Raw) icc = readerProfile(path, h.format);
    }
    f.exif = exif::parse(block);
    // Judged by the profile's bytes, not its name, so that factsText can tell an unnamed profile
    // from none.
    f.tagged = !icc.isEmpty();
    f.profile = colour::profileName(icc);
    return f;
}

QString factsText(const PictureFacts& f, const QString& path) {
    QStringList lines{path};
    lines << (f.size.isValid()
                  ? QStringLiteral("Size: %1 x %2 pixels").arg(f.size.width()).arg(f.size.height())
                  : QStringLiteral("Size: unknown"));
    lines << QStringLiteral("Format: ") + (f.format.isEmpty() ? u"unknown"_qs : f.format);
    if (!f.tagged)
        lines << QStringLiteral("Colour profile: none (shown as sRGB)");
    else
        lines << QStringLiteral("Colour profile: ") +
                     (f.profile.isEmpty() ? u"embedded, without a name"_qs : f.profile);
    if (f.exif.empty()) {
        lines << QStringLiteral("No camera notes (EXIF) in the file.");
    } else {
        const std::pair<const char*, QString> rows[] = {{"Camera: ", f.exif.camera},
                                                        {"Lens: ", f.exif.lens},
                                                        {"Exposure: ", f.exif.exposure},
                                                        {"Taken: ", f.exif.taken}};
        // Notes may be partial; a row without a value is left out.
        for (const auto& [label, value] : rows)
            if (!value.isEmpty()) lines << QString::fromLatin1(label) + value;
    }
    return lines.join(u'\n');
}

} // namespace photo
