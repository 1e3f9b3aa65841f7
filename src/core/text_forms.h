#pragma once

#include <QString>

namespace vexkor {

// Display form (decimal comma) <-> file form (decimal point), on whole texts.
inline QString PointsToCommas(QString text) {
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}
inline QString CommasToPoints(QString text) {
    return text.replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace vexkor
