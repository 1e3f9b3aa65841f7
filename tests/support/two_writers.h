#pragma once

// Two writers as two real processes whose saves meet, and a lock held by another process.
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include "core/write_guard.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <array>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vexkor::test {

namespace detail {

inline bool sendByte(int fd, char c) {
    return write(fd, &c, 1) == 1;
}

inline char receiveByte(int fd) {
    char c = 0;
    return read(fd, &c, 1) == 1 ? c : '\0';
}

} // namespace detail

struct TwoWritersRun {
    std::array<QByteArray, 2> results;          // what each child's work returned
    std::array<bool, 2> ended = {false, false}; // ended normally
    bool bothInside = false; // both held a guarded write of the same moment: the lock failed
};

// Forks two children. Each runs `setup(k)` (a load, say), waits at a start barrier until both
// are ready, then runs `work(k)`. Every guarded write of a child stops once it holds its lock
// and tells this process, which keeps it there until the other child arrives too (a failing
// lock lets both in, which is recorded) or a moment has passed; then both go on.
inline TwoWritersRun runTwoWriters(const std::function<void(int)>& setup,
                                   const std::function<QByteArray(int)>& work) {
    TwoWritersRun run;
    std::array<int, 2> toParent{};
    std::array<int, 2> toChild{};
    std::array<pid_t, 2> pids{};
    for (int k = 0; k < 2; ++k) {
        int up[2];
        int down[2];
        if (pipe(up) != 0 || pipe(down) != 0)
            return run;
        pids[k] = fork();
        if (pids[k] == 0) {
            close(up[0]);
            close(down[1]);
            const int out = up[1];
            const int in = down[0];
            setup(k);
            detail::sendByte(out, 'r');
            detail::receiveByte(in);
            const ScopedGuardPause pause([out, in](const QString&) {
                detail::sendByte(out, 'i');
                detail::receiveByte(in);
            });
            const QByteArray answer = work(k);
            detail::sendByte(out, 'e');
            qsizetype done = 0;
            while (done < answer.size()) {
                const ssize_t n = write(out, answer.constData() + done,
                                        static_cast<size_t>(answer.size() - done));
                if (n <= 0)
                    _exit(2);
                done += n;
            }
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        toParent[k] = up[0];
        toChild[k] = down[1];
    }
    std::array<bool, 2> ready = {false, false};
    std::array<bool, 2> inside = {false, false};
    std::array<bool, 2> ending = {false, false};
    std::array<bool, 2> closed = {false, false};
    const auto release = [&] {
        for (int k = 0; k < 2; ++k) {
            if (inside[k]) {
                detail::sendByte(toChild[k], 'g');
                inside[k] = false;
            }
        }
    };
    while (!closed[0] || !closed[1]) {
        std::array<pollfd, 2> fds{};
        for (int k = 0; k < 2; ++k)
            fds[k] = {closed[k] ? -1 : toParent[k], POLLIN, 0};
        // A writer inside waits this long for the other to come in as well.
        const int waited = poll(fds.data(), 2, inside[0] || inside[1] ? 300 : 20000);
        if (waited == 0) {
            if (!inside[0] && !inside[1])
                break; // neither child said anything for long: give up on them
            release();
            continue;
        }
        for (int k = 0; k < 2; ++k) {
            if (!(fds[k].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(toParent[k], buffer, ending[k] ? sizeof buffer : 1);
            if (n <= 0) {
                closed[k] = true;
                continue;
            }
            if (ending[k]) {
                run.results[k].append(buffer, n);
                continue;
            }
            switch (buffer[0]) {
            case 'r':
                ready[k] = true;
                if (ready[0] && ready[1]) {
                    detail::sendByte(toChild[0], 'g');
                    detail::sendByte(toChild[1], 'g');
                }
                break;
            case 'i':
                inside[k] = true;
                if (inside[1 - k]) {
                    run.bothInside = true;
                    release();
                }
                break;
            case 'e':
                ending[k] = true;
                break;
            default:
                break;
            }
        }
    }
    for (int k = 0; k < 2; ++k) {
        close(toParent[k]);
        close(toChild[k]);
        int status = 0;
        waitpid(pids[k], &status, 0);
        run.ended[k] = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return run;
}

// Another process holds the write lock at `lockPath` while this lives. With `die`, it ends
// without letting the lock go, as a killed program would, and leaves the lock file behind.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const QString& lockPath, bool die = false) {
        int up[2];
        int down[2];
        if (pipe(up) != 0 || pipe(down) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(up[0]);
            close(down[1]);
            QLockFile lock(lockPath);
            const bool held = lock.tryLock(0);
            detail::sendByte(up[1], held ? 'l' : 'x');
            if (die)
                _exit(0);
            detail::receiveByte(down[0]);
            lock.unlock();
            _exit(0);
        }
        close(up[1]);
        close(down[0]);
        toChild_ = down[1];
        held_ = detail::receiveByte(up[0]) == 'l';
        close(up[0]);
        if (die) {
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            close(toChild_);
            toChild_ = -1;
        }
    }
    ~LockHeldElsewhere() {
        if (toChild_ >= 0) {
            detail::sendByte(toChild_, 'q');
            close(toChild_);
        }
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    bool held() const { return held_; }

private:
    pid_t pid_ = -1;
    int toChild_ = -1;
    bool held_ = false;
};

} // namespace vexkor::test
#endif
