#pragma once

#include <QString>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// A window's control by its name, as the user finds it on the screen.
template <typename T> T* control(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        std::fprintf(stderr, "no control %s\n", name);
        std::abort();
    }
    return found;
}
