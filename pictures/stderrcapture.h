// libpng and libtiff report their errors on standard error themselves (Qt leaves them their own
// handlers): while one picture decodes, what is written there is taken instead.
#pragma once

#include <string>

class StderrCapture {
public:
    StderrCapture();
    // Gives standard error back.
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was written meanwhile (a few kilobytes at most are kept), standard error given back.
    std::string take();

private:
    int saved_ = -1;
    int readEnd_ = -1;
};
