// Any bytes as optionen.ini: what the program keeps is 13 valid lines, repairing them
// again changes nothing, and writing them and reading them back gives the same lines.
#include "core/line_file.h"
#include "core/settings_lines.h"
#include "fuzz_support.h"

using namespace vexkor;
using namespace vexkor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const bool sampleExists = size > 0 && (data[0] & 1);
    // Only the first few KB are ever read.
    const QByteArray raw = bytesOf(data, size).left(kMaxSettingsFileBytes);
    const RepairedSettings repaired = repairSettings(splitIntoLines(raw), sampleExists);
    const QStringList& lines = repaired.lines;
    check(lines.size() == kSettingCount, "13 lines");
    for (int n = 0; n < kSettingCount; ++n) {
        if (isFlagLine(n))
            check(lines[n] == QLatin1String("0") || lines[n] == QLatin1String("1"),
                  "flag lines are 0 or 1");
    }
    check(lines[PathMode] == QLatin1String("Rel") || lines[PathMode] == QLatin1String("Abs"),
          "path mode");
    check(isOn(lines, SaveAutomatically) != isOn(lines, AskEachTime), "pair 2/10");
    check(isOn(lines, SaveAsCopy) != isOn(lines, SaveIntoOriginal), "pair 3/7");
    check(isOn(lines, ReplaceOldCopy) != isOn(lines, ConsecutiveCopies), "pair 4/5");
    check(!repairSettings(lines, sampleExists).repaired, "a repaired file needs no repair");
    check(splitIntoLines(joinLines(lines)) == lines, "written lines read back the same");
    return 0;
}
