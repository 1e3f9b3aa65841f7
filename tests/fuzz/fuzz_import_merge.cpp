// Two hostile inputs, a target vehicle's tuning file and a package, cut from one input at
// its first "\n\x01\n": both read as the program reads them, the package's lines imported
// into the target and the result saved and loaded again. The target's own lines stay first
// and untouched, every imported line is the target's and keeps its name apart.
#include "core/line_file.h"
#include "fuzz_support.h"
#include "packages/package_rules.h"
#include "tuning_files/tuning_store.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace vexkor;
using namespace vexkor::fuzz;

namespace {

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write the input");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir(scratchTemplate());
    static const bool made = QDir(dir.path()).mkpath(kTuningFolder);
    if (!made)
        fail("no tuning folder");
    const QByteArray input = bytesOf(data, size);
    const QByteArray cut("\n\x01\n");
    const qsizetype at = input.indexOf(cut);
    const QByteArray targetBytes = at < 0 ? input : input.left(at);
    const QByteArray packageBytes = at < 0 ? QByteArray() : input.mid(at + cut.size());

    const QString vehicle = QStringLiteral("TARGET");
    const QString targetPath = *tuningFilePath(dir.path(), vehicle);
    const QString packagePath = QDir(dir.path()).filePath(QStringLiteral("package.vxk"));
    writeAll(targetPath, targetBytes);
    writeAll(packagePath, packageBytes);

    const TuningFileRead target = loadTuningFile(dir.path(), vehicle);
    if (!target.ok()) {
        check(targetBytes.count('\n') + targetBytes.count('\r') > kMaxLineCount,
              "a small file loads");
        return 0;
    }
    const PackageRead package = ReadPackage(packagePath);
    if (!package.ok)
        return 0;

    ImportOptions options;
    const uint8_t mode = size > 0 ? data[0] : 0;
    options.identical = static_cast<IdenticalTunings>(mode % 3);
    options.clashes = (mode & 4) ? NameClashes::Skip : NameClashes::Rename;
    const QStringList merged = MergeImportedTunings(target.lines, package.lines, vehicle, options);
    const qsizetype m = target.lines.size();
    check(merged.mid(0, m) == target.lines, "the target's lines stay first and untouched");
    check(merged.size() <= m + package.lines.size(), "no more lines than chosen");
    QSet<QString> names;
    QSet<QString> values;
    for (qsizetype k = 0; k < merged.size(); ++k) {
        const QString name = TuningName(merged[k]);
        const QString valuesPart = TuningValuesPart(merged[k]);
        if (k >= m) {
            check(!names.contains(name), "an imported name is not taken before it");
            if (options.identical == IdenticalTunings::Drop)
                check(!values.contains(valuesPart), "no identical tuning is imported");
            const SplitValues split = SplitTuningValues(valuesPart);
            check(split.values[0] == vehicle, "an imported tuning is the target's");
        }
        names.insert(name);
        values.insert(valuesPart);
    }

    const TuningSave saved = saveTuningFile(dir.path(), vehicle, merged, target.stamp);
    if (!target.warning.isEmpty()) {
        check(!saved.ok, "a target with a NUL byte is never written");
        return 0;
    }
    if (!saved.ok)
        return 0;
    const TuningFileRead again = loadTuningFile(dir.path(), vehicle);
    check(again.ok() && again.lines == merged, "the import loads as it was saved");
    return 0;
}
