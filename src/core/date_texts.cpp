#include "core/date_texts.h"

namespace vexkor {

Clock systemClock() {
    return [] { return QDateTime::currentDateTime(); };
}

QString TodayText(const QDateTime& now) {
    return now.date().toString(QStringLiteral("dd.MM.yyyy"));
}

QString TimestampText(const QDateTime& now) {
    return now.toString(QStringLiteral("yyyyMMddHHmmss"));
}

} // namespace vexkor
