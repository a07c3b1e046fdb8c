#pragma once
// Where the hidden list lives: a folder of the program's data, readable by
// the user alone and itself hidden, holding the password verifier and the
// list.

#include "records/safe_file.h"

#include <QByteArrayView>
#include <QString>

namespace hidden {

QString latentFolder();   // ProgramDir + "/Latent list"
QString passwordPath();   // latentFolder() + "/Password KV.ini"
QString latentListPath(); // latentFolder() + "/Latent list KV.ini"

// Creates the folder (mode 0700) when it is missing and makes sure it is
// hidden; a failure to hide it is not an error.
records::IoStatus ensureLatentFolder();

// Replaces a file of the folder; the file is readable by the user alone.
records::IoStatus writePrivateFile(const QString& path, QByteArrayView bytes);

// Deletes a file; a missing file is no error.
records::IoStatus removeFile(const QString& path);

} // namespace hidden
