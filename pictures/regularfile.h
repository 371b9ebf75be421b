// Opening a file only when it is a regular one, without ever blocking on a FIFO or a device.
#pragma once

#include <QString>

class QFile;

enum class OpenFault {
    None,
    Missing,
    FolderNotSearchable, // a folder on the way may not be entered: the file cannot be looked at
    NotReadable,         // no read permission
    Directory,
    Fifo,
    Device,
    Socket,
    NotRegular, // anything else that is not a regular file
    Failed,     // another error, described by the detail
};

struct OpenOutcome {
    OpenFault fault = OpenFault::None;
    QString detail; // the system's words for Failed
};

// Looks at the path's type first (without opening it), then opens it for reading and checks the
// open handle again, so a file swapped for a FIFO in between does not block either.
OpenOutcome OpenRegularFile(QFile& file, const QString& path);
