#pragma once

#include "core/settings_lines.h"

#include <QObject>
#include <QStringList>

namespace vexkor {

// The live settings: the 13 lines of optionen.ini, by position. Changes are in force at
// once for every window; only the options dialog's "OK" writes them to the file.
class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(QObject* parent = nullptr);

    const QStringList& lines() const { return lines_; }
    QString line(int line) const { return settingLine(lines_, line); }
    // A flag line is on only when its text is exactly "1".
    bool flag(int line) const { return isOn(lines_, line); }

    void setLine(int line, const QString& text);
    void setFlag(int line, bool on);
    void setLines(const QStringList& lines);

    // What optionen.ini held when this program read or wrote it last: the lines changed since
    // are this program's changes, written onto what another instance wrote meanwhile.
    const QStringList& fileLines() const { return fileLines_; }
    void setFileLines(const QStringList& lines) { fileLines_ = lines; }

signals:
    // The line that changed, or -1 when all of them were replaced.
    void changed(int line);

private:
    QStringList lines_;
    QStringList fileLines_;
};

} // namespace vexkor
