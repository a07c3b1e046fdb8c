// The hidden list's readers: the list file (width, UTF-16LE text, line
// breaks, NUL), its lines, the password file (verifier or plain form) and the
// folders' ".hidden" files.
//
// Seeds come from the program's own writers: build this file with
// -DKAVELO_SEED_WRITER and run it with the seed folder as its argument.
#include "hidden/hidden_list_file.h"
#include "hidden/hidden_state.h"
#include "hidden/password.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>

using namespace hidden;

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Any signed width loads as it stands (the window uses its own width).
    const ListFile list = decodeListFile(bytes);
    for (const QString& line : list.lines) {
        const ListLine l = parseLine(line);
        if (l.kind != Kind::Unknown)
            check(makeLine(l.path, l.kind, l.hidden).size() == line.size());
    }
    // What the writer makes of the lines reads back the same.
    if (list.state == ReadState::Loaded && !list.lines.isEmpty()) {
        const ListFile again = decodeListFile(encodeListFile(list.width, list.lines));
        check(again.lines == list.lines && again.width == list.width);
    }

    // Hashing is slow by design; a fuzzed verifier is only checked when cheap.
    setIterationsForTest(1);
    const uint32_t iterations = verifierIterations(bytes);
    if (iterations <= 64) {
        const Check c = checkPassword(bytes, QStringLiteral("fuzz"));
        check(c.verdict != Verdict::Match || c.upgrade || iterations > 0);
    }

    const QByteArray contents = bytes.toByteArray();
    const QByteArray name("item");
    const QByteArray with = hidden::hiddenListWith(contents, name);
    check(hidden::hiddenListHas(with, name));
    check(!hidden::hiddenListHas(hidden::hiddenListWithout(with, name), name));
    return 0;
}

#ifdef KAVELO_SEED_WRITER
int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const QString dir = QString::fromLocal8Bit(argv[1]);
    auto put = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir + "/" + name);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    };
    put("list", encodeListFile(412, {makeLine("/home/u/film one.mkv", Kind::File, true),
                                     makeLine("/home/u/Фото", Kind::Folder, false),
                                     makeLine("/home/u/b.jpg", Kind::File, false),
                                     makeLine("/srv/x", Kind::Folder, true)}));
    QByteArray nul = encodeListFile(10, {"a  FILE            "});
    nul += QByteArray(2, '\0') + encodeListFile(0, {"tail"}).mid(4);
    put("list_nul", nul);
    setIterationsForTest(16);
    put("verifier", makeVerifier("password"));
    const QString plain = "password";
    put("plain", QByteArray(reinterpret_cast<const char*>(plain.utf16()), plain.size() * 2));
    put("dot_hidden", "keep\r\nitem\n.cache");
    return 0;
}
#endif
