// Running the morvaskel-catalogue program as a user does, and the files around it.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>

struct Run {
    // -1 when the program did not end by itself in time or was ended by a signal.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Without any display, to show that the tool needs none. A run that takes longer than
// timeoutMs is ended.
inline Run runTool(const QStringList& arguments, const QString& workingFolder = {},
                   int timeoutMs = 60000) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(MORVASKEL_CATALOGUE_TOOL, arguments);
    Run run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

inline QByteArray describe(const Run& run) {
    return "exit " + QByteArray::number(run.exitCode) + "\nstdout:\n" + run.out + "\nstderr:\n" +
           run.err;
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
