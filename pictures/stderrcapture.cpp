/*
 * Points standard error at a pipe and keeps a duplicate of the old descriptor, which take() puts
 * back before it drains the pipe. The redirection holds for the whole process, other threads
 * included.
 */
#include "stderrcapture.h"

#include <cstdio>

#ifdef __unix__
#include <fcntl.h>
#include <unistd.h>
#endif

StderrCapture::StderrCapture() {
#ifdef __unix__
    int ends[2];
    // Flushed first, so that text buffered earlier still reaches the real standard error.
    if (std::fflush(stderr) != 0 || ::pipe(ends) != 0)
        return;
    // A full pipe drops the rest rather than blocking the decoder.
    if (::fcntl(ends[1], F_SETFL, O_NONBLOCK) != 0 || ::fcntl(ends[0], F_SETFL, O_NONBLOCK) != 0 ||
        (saved_ = ::dup(STDERR_FILENO)) < 0 || ::dup2(ends[1], STDERR_FILENO) < 0) {
        if (saved_ >= 0)
            ::close(saved_);
        saved_ = -1;
        ::close(ends[0]);
        ::close(ends[1]);
        return;
    }
    ::close(ends[1]);
    readEnd_ = ends[0];
#endif
}

StderrCapture::~StderrCapture() {
    take();
}

std::string StderrCapture::take() {
    std::string text;
#ifdef __unix__
    if (saved_ < 0)
        return text;
    // Written by the C library's stream, not yet in the pipe.
    if (std::fflush(stderr) != 0)
        std::clearerr(stderr);
    // Restoring also closes the pipe's write end, so the reading below meets its end.
    const bool restored = ::dup2(saved_, STDERR_FILENO) >= 0;
    ::close(saved_);
    saved_ = -1;
    char buffer[4096];
    for (ssize_t got; (got = ::read(readEnd_, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(readEnd_);
    readEnd_ = -1;
    if (!restored)
        text.clear();
#endif
    return text;
}
