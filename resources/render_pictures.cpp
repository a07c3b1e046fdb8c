// Build step: draws the program's SVG pictures into PNG files at the sizes the
// windows show them (and twice those for HiDPI screens), so that the program
// starts without parsing and rendering SVG.
// Usage: render_pictures OUTDIR COVER.svg ICON.svg...
//   OUTDIR/cover.png, cover@2x.png          the cover at its own size, and twice it
//   OUTDIR/icons/NAME.png, NAME@2x.png      each button picture at 17 and 34 pixels
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

// The side of a button picture: the buttons are 21 pixels high, the picture
// leaves two pixels on each side.
constexpr int IconSide = 17;

bool render(const QString& svg, QSize size, const QString& png) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_pictures: cannot read %s\n", qPrintable(svg));
        return false;
    }
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&p);
    p.end();
    if (!img.save(png)) {
        std::fprintf(stderr, "render_pictures: cannot write %s\n", qPrintable(png));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // fonts for the cover's text
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: render_pictures OUTDIR COVER.svg ICON.svg...\n");
        return 2;
    }
    const QDir out(args[1]);
    if (!out.mkpath(QStringLiteral("icons"))) return 1;
    const QString cover = args[2];
    const QSize coverSize = QSvgRenderer(cover).defaultSize();
    bool ok = render(cover, coverSize, out.filePath(QStringLiteral("cover.png"))) &&
              render(cover, coverSize * 2, out.filePath(QStringLiteral("cover@2x.png")));
    for (int i = 3; i < args.size() && ok; ++i) {
        const QString name = QStringLiteral("icons/") + QFileInfo(args[i]).completeBaseName();
        ok = render(args[i], QSize(IconSide, IconSide),
                    out.filePath(name + QStringLiteral(".png"))) &&
             render(args[i], QSize(IconSide, IconSide) * 2,
                    out.filePath(name + QStringLiteral("@2x.png")));
    }
    return ok ? 0 : 1;
}
