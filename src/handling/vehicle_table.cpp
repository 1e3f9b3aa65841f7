#include "handling/vehicle_table.h"

#include <array>

namespace vexkor {
namespace {

inline bool isGap(QChar c) {
    return c.unicode() <= 32;
}

// Most gaps are a few plain spaces; sharing one text per length saves an allocation per
// value on a load.
QString gapText(const QString& line, qsizetype from, qsizetype length) {
    static const QString spaces(64, QLatin1Char(' '));
    static const auto shared = [] {
        std::array<QString, 64> texts;
        for (int n = 0; n < 64; ++n)
            texts[static_cast<std::size_t>(n)] = spaces.left(n);
        return texts;
    }();
    if (length < 64 && QStringView(line).mid(from, length) == QStringView(spaces).left(length))
        return shared[static_cast<std::size_t>(length)];
    return line.mid(from, length);
}

} // namespace

bool isVehicleLine(const QString& line) {
    if (line.isEmpty())
        return false;
    const char16_t c = line.front().unicode();
    return c >= u'A' && c <= u'Z';
}

void IndexVehicleLines(HandlingDocument& doc) {
    doc.LB_IDL.clear();
    for (qsizetype n = 0; n < doc.LB_D.size(); ++n) {
        if (isVehicleLine(doc.LB_D[n]))
            doc.LB_IDL.append(QString::number(n));
    }
    doc.VehicleValues = QVector<VehicleRow>(doc.LB_IDL.size());
    doc.VehicleGaps = QVector<VehicleRow>(doc.LB_IDL.size());
}

bool SplitVehicleLine(HandlingDocument& doc, const QString& line, int vehicle) {
    if (vehicle < 0 || vehicle >= doc.VehicleValues.size())
        return true;
    VehicleRow& values = doc.VehicleValues[vehicle];
    VehicleRow& gaps = doc.VehicleGaps[vehicle];
    const qsizetype size = line.size();
    qsizetype pos = 0; // start of the remaining text
    for (int c = 0; c < kColumnCount - 1; ++c) {
        qsizetype start = pos;
        while (start < size && isGap(line[start]))
            ++start;
        if (start == size) {
            gaps[c].clear();
            values[c].clear();
            continue;
        }
        qsizetype end = start;
        while (end < size && !isGap(line[end]))
            ++end;
        gaps[c] = gapText(line, pos, start - pos);
        values[c] = line.mid(start, end - start);
        pos = end;
    }
    qsizetype first = pos;
    while (first < size && isGap(line[first]))
        ++first;
    qsizetype last = size;
    while (last > first && isGap(line[last - 1]))
        --last;
    values[35] = line.mid(first, last - first);
    gaps[35] = values[35].isEmpty() ? QString() : gapText(line, pos, first - pos);
    for (QString& value : values)
        value.replace(QLatin1Char('.'), QLatin1Char(','));
    return !values[35].isEmpty();
}

QString incompleteLineWarning(const QString& vehicleName) {
    return QStringLiteral(
               "Achtung: Vermutlich unvollständige und daher fehlerhafte Werte-Angaben  für '") +
           vehicleName + QStringLiteral("'.");
}

void RebuildVehicleLines(HandlingDocument& doc) {
    for (int i = 0; i < doc.vehicleCount() && i < doc.VehicleValues.size(); ++i) {
        bool ok = false;
        const int lineIndex = doc.LB_IDL[i].toInt(&ok);
        if (!ok || lineIndex < 0 || lineIndex >= doc.LB_D.size())
            continue;
        const VehicleRow& gaps = doc.VehicleGaps[i];
        const VehicleRow& values = doc.VehicleValues[i];
        qsizetype length = 0;
        for (int c = 0; c < kColumnCount; ++c)
            length += gaps[c].size() + values[c].size();
        QString line;
        line.reserve(length);
        for (int c = 0; c < kColumnCount; ++c) {
            line += gaps[c];
            line += values[c];
        }
        // Commas only ever stand in values, gaps are whitespace.
        line.replace(QLatin1Char(','), QLatin1Char('.'));
        doc.LB_D[lineIndex] = line;
    }
}

} // namespace vexkor
