#pragma once

// Real file faults for tests, where the platform has them.
#include <QFile>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>

namespace vexkor::test {

// While one lives, this process may write no file beyond `bytes`: the kernel answers a
// longer write with EFBIG, as a full disk answers with ENOSPC. SIGXFSZ, which would end the
// test, is ignored meanwhile; both are restored afterwards. Set it only in a child of
// runInChild, so it never reaches the test log or the other tests.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// The limit as a program started under `ulimit -f` finds it: SIGXFSZ at its default, which
// ends the process, unless the program itself ignores it. Only for a child of runInChild.
inline void limitFileSizeAsAtAFreshStart(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace vexkor::test
#endif

#ifdef Q_OS_LINUX
#include <QByteArray>
#include <QDir>
#include <QString>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vexkor::test {

// Runs `work` in a forked copy of this process and returns what it returned, or nothing when
// the child did not end normally. A file size limit set there never reaches this process
// (or the test log it writes).
inline std::optional<QByteArray> runInChild(const std::function<QByteArray()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        close(pipeEnds[0]);
        const QByteArray answer = work();
        qsizetype done = 0;
        while (done < answer.size()) {
            const ssize_t n = write(pipeEnds[1], answer.constData() + done,
                                    static_cast<size_t>(answer.size() - done));
            if (n <= 0)
                _exit(2);
            done += n;
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray answer;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, n);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}

// A tmpfs of `bytes` mounted on an existing folder while it lives, where the process may
// mount one (root, or a user namespace that allows it).
class SmallDisk {
public:
    SmallDisk(const QString& folder, qint64 bytes) : folder_(folder) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                         options.constData()) == 0;
        if (!mounted_)
            whyNot_ = QStringLiteral("cannot mount a tmpfs on %1: %2%3")
                          .arg(folder, QString::fromLocal8Bit(std::strerror(errno)),
                               errno == EPERM ? QStringLiteral(" (only root, or a user namespace "
                                                               "that allows it, may mount one)")
                                              : QString());
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    // Why it is not mounted, for the skip message.
    const QString& whyNot() const { return whyNot_; }
    // Writes a file of zeros until the disk is full.
    void fill() const {
        QFile filler(QDir(folder_).filePath(QStringLiteral(".filler")));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        const QByteArray page(4096, '\0');
        while (filler.write(page) == page.size() && filler.flush()) {
        }
    }

private:
    QString folder_;
    bool mounted_ = false;
    QString whyNot_;
};

} // namespace vexkor::test
#endif
