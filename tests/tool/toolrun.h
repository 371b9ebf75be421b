// Running the morvaskel-catalogue program as a user does, and the files around it.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <map>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

struct Run {
    // -1 when the program did not end by itself in time or was ended by a signal.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Without any display, to show that the tool needs none. A run that takes longer than
// timeoutMs is ended.
inline Run runProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder, int timeoutMs) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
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

inline Run runTool(const QStringList& arguments, const QString& workingFolder = {},
                   int timeoutMs = 60000) {
    return runProgram(QStringLiteral(MORVASKEL_CATALOGUE_TOOL), arguments, workingFolder,
                      timeoutMs);
}

#ifdef Q_OS_UNIX
// As an ordinary user, since root reads every file whatever its mode. Root runs a copy of the
// tool that nobody may start (the build folder may lie where nobody may go), as nobody; the
// folders the tool is to read must let others in.
inline Run runToolUnprivileged(const QStringList& arguments) {
    if (::geteuid() != 0)
        return runTool(arguments);
    static QTemporaryDir copies;
    const QString copy = copies.filePath(QStringLiteral("morvaskel-catalogue"));
    if (!QFile::exists(copy)) {
        QFile::copy(QStringLiteral(MORVASKEL_CATALOGUE_TOOL), copy);
        ::chmod(QFile::encodeName(copies.path()).constData(), 0755);
        ::chmod(QFile::encodeName(copy).constData(), 0755);
    }
    return runProgram(QStringLiteral("setpriv"),
                      QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", copy} +
                          arguments,
                      {}, 60000);
}
#endif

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

// Every file under folder, hidden ones included, with a hash of its bytes.
inline std::map<QString, QByteArray> snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256);
    }
    return files;
}
