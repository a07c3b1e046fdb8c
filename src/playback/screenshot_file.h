#pragma once
// Saving a screenshot: the frame's picture encoded whole in memory, then
// written through records::NewFile, so that a full disk or a folder that
// cannot be written leaves no partial file; a name already taken is never
// replaced ("Film 0-12-34.567 (2).png" is used instead).

#include "records/safe_file.h"

#include <QImage>
#include <QString>

namespace playback {

struct ScreenshotResult {
    QString path;             // the file written; empty on failure
    records::IoStatus status; // why it failed
    QString message;          // for the caption line: "Screenshot: Film 0-12-34.567.png" or why not
};

// format: "png" or "jpg"; name as playback::screenshotName gives it (with
// that extension). The folder is made when missing.
ScreenshotResult saveScreenshot(const QString& folder, const QString& name, const QImage& image,
                                const QString& format);

} // namespace playback
