#include "handling/vehicle_table.h"

#include "core/text_forms.h"

namespace vexkor {
namespace {

inline bool isGap(QChar c) { return c.unicode() <= 32; }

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
        gaps[c] = line.mid(pos, start - pos);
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
    gaps[35] = values[35].isEmpty() ? QString() : line.mid(pos, first - pos);
    for (QString& value : values)
        value = PointsToCommas(value);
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
        QString line;
        for (int c = 0; c < kColumnCount; ++c) {
            line += doc.VehicleGaps[i][c];
            line += CommasToPoints(doc.VehicleValues[i][c]);
        }
        doc.LB_D[lineIndex] = line;
    }
}

} // namespace vexkor
