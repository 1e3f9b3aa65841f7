#include "core/line_file.h"

#include "core/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vexkor {
namespace {

struct WriteFault {
    std::function<bool(const QString&)> matches;
    QString reason;
};

WriteFault& writeFault() {
    static WriteFault fault;
    return fault;
}

} // namespace

QStringList splitIntoLines(const QByteArray& raw) {
    const qsizetype nul = raw.indexOf('\0');
    const QByteArrayView bytes = nul >= 0 ? QByteArrayView(raw).first(nul) : QByteArrayView(raw);
    QStringList lines;
    const char* data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(decodeCp1252(QByteArrayView(data + start, i - start)));
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(decodeCp1252(QByteArrayView(data + start, size - start)));
    return lines;
}

QByteArray joinLines(const QStringList& lines) {
    QByteArray out;
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size() + 2;
    out.reserve(total);
    for (const QString& line : lines) {
        appendCp1252(out, line);
        out.append("\r\n", 2);
    }
    return out;
}

QString cannotOpenMessage(const QString& path, const QString& reason) {
    QString text = QStringLiteral("Die Datei '%1' kann nicht geöffnet werden.")
                       .arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral("\n\r") + reason;
    return text;
}

QString cannotWriteMessage(const QString& path, const QString& reason) {
    QString text = QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden.")
                       .arg(QDir::toNativeSeparators(path));
    if (!reason.isEmpty())
        text += QStringLiteral("\n\r") + reason;
    return text + QStringLiteral("\n\rEs wurde nicht gespeichert.");
}

bool isReadOnlyFile(const QString& path) {
    // Mode bits, not access(): an administrator is refused the same way as a user.
    const QFileInfo info(path);
    return info.exists() &&
           !(info.permissions() &
             (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

QString readOnlyReason() {
    return QStringLiteral("Die Datei ist schreibgeschützt.");
}

BytesResult readBytes(const QString& path) {
    BytesResult result;
    QFile file(path);
    const QFileInfo info(path);
    // Mode bits, not access(): a file nobody may read is refused for an administrator too.
    if (info.exists() && !(info.permissions() & (QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther))) {
        result.ok = false;
        result.error = cannotOpenMessage(path, QStringLiteral("Zugriff verweigert."));
        return result;
    }
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        result.ok = false;
        result.error = cannotOpenMessage(path, file.errorString());
        return result;
    }
    if (file.size() > kMaxLineFileBytes) {
        result.ok = false;
        result.error = cannotOpenMessage(
            path, QStringLiteral("Die Datei ist größer als %1 MB.").arg(kMaxLineFileBytes >> 20));
        return result;
    }
    result.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.ok = false;
        result.error = cannotOpenMessage(path, file.errorString());
        result.bytes.clear();
    }
    return result;
}

LinesResult readLines(const QString& path) {
    BytesResult read = readBytes(path);
    LinesResult result;
    result.ok = read.ok;
    result.error = read.error;
    if (read.ok)
        result.lines = splitIntoLines(read.bytes);
    return result;
}

FileResult writeBytes(const QString& path, const QByteArray& bytes) {
    FileResult result;
    const WriteFault& fault = writeFault();
    if (fault.matches && fault.matches(path)) {
        result.ok = false;
        result.error = cannotWriteMessage(path, fault.reason);
        return result;
    }
    // A read-only file stays untouched; QSaveFile would otherwise simply replace it.
    if (isReadOnlyFile(path)) {
        result.ok = false;
        result.error = cannotWriteMessage(path, readOnlyReason());
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.ok = false;
        result.error = cannotWriteMessage(path, file.errorString());
        return result;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        result.ok = false;
        result.error = cannotWriteMessage(path, file.errorString());
        file.cancelWriting();
    }
    return result;
}

FileResult writeLines(const QString& path, const QStringList& lines) {
    return writeBytes(path, joinLines(lines));
}

ScopedWriteFault::ScopedWriteFault(std::function<bool(const QString&)> matches, QString reason)
    : previousMatches_(std::move(writeFault().matches)),
      previousReason_(std::move(writeFault().reason)) {
    writeFault().matches = std::move(matches);
    writeFault().reason = std::move(reason);
}

ScopedWriteFault::~ScopedWriteFault() {
    writeFault().matches = std::move(previousMatches_);
    writeFault().reason = std::move(previousReason_);
}

} // namespace vexkor
