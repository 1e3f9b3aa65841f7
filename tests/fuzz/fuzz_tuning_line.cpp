// Any text as a tuning line and as a vehicle name: cut, split, written again and split
// again gives the same values; a name becomes a file name only inside the tuning folder.
#include "core/text_codec.h"
#include "fuzz_support.h"
#include "tuning_files/tuning_store.h"

#include <QFileInfo>

using namespace vexkor;
using namespace vexkor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString line = decodeCp1252(bytesOf(data, size));
    const TuningLineParts parts = CutTuningLine(line);
    for (const QString* field : {&parts.name, &parts.description, &parts.date})
        check(!field->contains(QLatin1Char('|')), "the first three fields hold no |");
    if (line.count(QLatin1Char('|')) >= 3)
        check(TuningHeadText(line) + parts.values == line, "head and values make the line");
    check(TuningValuesPart(line) == parts.values, "values part");

    const SplitValues split = SplitTuningValues(parts.values);
    check(split.incomplete == split.values[kColumnCount - 1].isEmpty(), "incomplete");
    bool ended = false;
    for (int c = 0; c < kColumnCount; ++c) {
        const QString& value = split.values[static_cast<std::size_t>(c)];
        check(!ended || value.isEmpty(), "after an empty column every column is empty");
        ended = value.isEmpty();
        check(!value.contains(QLatin1Char('.')), "values are in display form");
    }
    const QString written =
        FormatTuningLine(QStringLiteral("Tuning 01"), QStringLiteral("Ohne Beschreibung"),
                         QStringLiteral("31.12.2026"), split.values);
    check(SplitTuningValues(CutTuningLine(written).values).values == split.values,
          "a written tuning splits into the same values");
    (void)ReplaceTuningVehicle(line, QStringLiteral("LANDSTAL"));

    const QString programDir = QStringLiteral("/prog");
    const std::optional<QString> path = tuningFilePath(programDir, line);
    check(path.has_value() == isPlainFileName(line), "only plain names become paths");
    if (path) {
        const QFileInfo info(*path);
        check(info.fileName() == line + kTuningSuffix, "the name is the file's name");
        check(info.path() == tuningFolderPath(programDir), "inside the tuning folder");
    }
    return 0;
}
