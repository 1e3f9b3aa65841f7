#include "core/settings.h"

namespace vexkor {

Settings::Settings(QObject* parent) : QObject(parent), lines_(defaultSettings(false)) {}

void Settings::setLine(int line, const QString& text) {
    if (line < 0)
        return;
    while (lines_.size() <= line)
        lines_.append(QString());
    if (lines_[line] == text)
        return;
    lines_[line] = text;
    emit changed(line);
}

void Settings::setFlag(int line, bool on) {
    setLine(line, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void Settings::setLines(const QStringList& lines) {
    if (lines_ == lines)
        return;
    lines_ = lines;
    emit changed(-1);
}

} // namespace vexkor
