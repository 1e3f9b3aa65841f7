#include "compare/compare_rules.h"

#include "core/german_numbers.h"
#include "handling/value_rules.h"

namespace vexkor {

const std::array<QString, 36>& ValueNames() {
    // Column 12 keeps the program's own spelling.
    static const std::array<QString, 36> names = {
        QStringLiteral("Name"),
        QStringLiteral("Gewicht"),
        QStringLiteral("Bewegmasse"),
        QStringLiteral("Trägheit"),
        QStringLiteral("Schwerpunkt X"),
        QStringLiteral("Schwerpunkt Y"),
        QStringLiteral("Schwerpunkt Z"),
        QStringLiteral("Schwimmgrenze"),
        QStringLiteral("Traktionsfaktor"),
        QStringLiteral("Traktionsverlust"),
        QStringLiteral("Traktionsverteilung"),
        QStringLiteral("Gänge"),
        QStringLiteral("Maximale Geschwingkeit"),
        QStringLiteral("Motor-Beschleunigung"),
        QStringLiteral("Motor-Trägheit"),
        QStringLiteral("Antriebsart"),
        QStringLiteral("Motortyp"),
        QStringLiteral("Bremskraft"),
        QStringLiteral("Bremsverteilung"),
        QStringLiteral("ABS"),
        QStringLiteral("Maximaler Einschlagwinkel"),
        QStringLiteral("Federungskraft"),
        QStringLiteral("Dämpfungskraft"),
        QStringLiteral("Federungsgeschwindigkeit"),
        QStringLiteral("Obere Federungsgrenze"),
        QStringLiteral("Untere Federungsgrenze"),
        QStringLiteral("Federkraftverteilung"),
        QStringLiteral("Anti-Neigungs-Faktor"),
        QStringLiteral("Sitzposition"),
        QStringLiteral("Schadensfaktor"),
        QStringLiteral("Fahrzeug-Wert"),
        QStringLiteral("Wagen-Details"),
        QStringLiteral("Handling-Details"),
        QStringLiteral("Frontlichter"),
        QStringLiteral("Hecklichter"),
        QStringLiteral("Animationsgruppe"),
    };
    return names;
}

bool ValuesDiffer(const QString& a, const QString& b) {
    const std::optional<double> x = parseDecimal(a.trimmed());
    const std::optional<double> y = parseDecimal(b.trimmed());
    if (x && y)
        return *x != *y;
    return a.trimmed() != b.trimmed();
}

QString ValueNameText(int row) {
    if (row < 0 || row >= static_cast<int>(ValueNames().size()))
        return ValueNames()[0];
    return ValueNames()[static_cast<std::size_t>(row)];
}

QString CurrentTuningLine(const TuningRow& current) {
    return FormatTuningLine(kCurrentTuningName, QString(), QString(), current);
}

QString CopiedTuningLine(const QString& line, const QString& newName, const QString& vehicleName) {
    // Cut like every other line, so one with too few separators still gets a whole head.
    const TuningLineParts parts = CutTuningLine(line);
    return ReplaceTuningVehicle(newName + QLatin1Char('|') + parts.description + QLatin1Char('|') +
                                    parts.date + QLatin1Char('|') + parts.values,
                                vehicleName);
}

bool TuningNameTaken(const QString& name, const QStringList& tuningList) {
    for (qsizetype i = 1; i < tuningList.size(); ++i) {
        if (tuningList[i] == name)
            return true;
    }
    return false;
}

QString ProposedTuningName(const QString& name) {
    return name + QStringLiteral(" 2");
}

std::optional<QString> TuningNameProblem(const QString& name) {
    if (name.trimmed().isEmpty())
        return emptyTuningNameMessage();
    if (name.size() > kMaxTuningNameLength)
        return QStringLiteral("Der Name darf höchstens 50 Zeichen lang sein.");
    // The names the import makes, "Sport (2)" and "MYCAR: Sport = Standard", pass too.
    for (QChar c : name) {
        if (!nameAlphabet().contains(c) && c != QLatin1Char('(') && c != QLatin1Char(')'))
            return QStringLiteral("Der Name darf nur Buchstaben, Ziffern, Leerzeichen und die "
                                  "Zeichen - _ , ; . : / & + = ( ) enthalten.");
    }
    return std::nullopt;
}

ValueCopy DecideValueCopy(const CopySide& source, const CopySide& target, int row) {
    if (!source.loaded || !target.loaded || source.tuning < 0 || target.tuning < 0 || row < 0)
        return ValueCopy::Nothing;
    if (target.tuningName == QStringLiteral("Standard"))
        return ValueCopy::Protected;
    const bool sameVehicle = source.vehicle == target.vehicle;
    if (row == 0)
        return sameVehicle ? ValueCopy::Nothing : ValueCopy::VehicleSpecific;
    if (source.tuning == target.tuning) {
        // Entry 0 is a vehicle's current values; a saved tuning is a line of a file.
        const bool sameValues =
            source.tuning == 0 ? sameVehicle : source.vehicleName == target.vehicleName;
        if (sameValues)
            return ValueCopy::Nothing;
    }
    return ValueCopy::Copy;
}

} // namespace vexkor
