#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace vexkor {

// Where "now" comes from; tests hand in a fixed clock.
using Clock = std::function<QDateTime()>;
Clock systemClock();

QString TodayText(const QDateTime& now);     // dd.mm.yyyy
QString TimestampText(const QDateTime& now); // yyyymmddhhnnss

} // namespace vexkor
