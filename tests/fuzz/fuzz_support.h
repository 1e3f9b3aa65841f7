#pragma once

#include "core/prompter.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace vexkor::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A folder for targets that write files: in memory where the system has one, since every
// save syncs to disk and a real disk would slow the runs a hundredfold.
inline QString scratchTemplate() {
    const QString shm = QStringLiteral("/dev/shm");
    const QString base =
        QFileInfo(shm).isDir() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    return base + QStringLiteral("/vexkor-fuzz-XXXXXX");
}

// A broken property: say which and stop, so libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

inline void check(bool holds, const char* what) {
    if (!holds)
        fail(what);
}

// Every box says OK and nothing is shown; beeps are counted.
class QuietPrompter : public Prompter {
public:
    Button ask(BoxKind, const QString&, Buttons, Button) override { return Button::Ok; }
    void beep() override { ++beeps; }
    int beeps = 0;
};

} // namespace vexkor::fuzz
