// Any bytes as a package file: refused as a whole or read into whole tuning lines only;
// importing what was read keeps the target's own lines first and untouched.
#include "fuzz_support.h"
#include "packages/package_rules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vexkor;
using namespace vexkor::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("package.vxk"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the input");
        file.write(bytesOf(data, size));
    }
    const PackageRead read = ReadPackage(path);
    check(read.ok == read.error.isEmpty(), "an error exactly when refused");
    if (!read.ok) {
        check(read.lines.isEmpty(), "nothing of a refused package is offered");
        return 0;
    }
    for (const QString& line : read.lines)
        check(IsWholeTuningLine(line), "only whole tuning lines");

    const qsizetype half = read.lines.size() / 2;
    const QStringList target = read.lines.mid(0, half);
    const QStringList chosen = read.lines.mid(half);
    ImportOptions options;
    const uint8_t mode = size > 0 ? data[size - 1] : 0;
    options.identical = static_cast<IdenticalTunings>(mode % 3);
    options.clashes = (mode & 4) ? NameClashes::Skip : NameClashes::Rename;
    const QStringList merged =
        MergeImportedTunings(target, chosen, QStringLiteral("LANDSTAL"), options);
    check(merged.mid(0, target.size()) == target, "the target's lines stay first");
    check(merged.size() <= target.size() + chosen.size(), "no more lines than chosen");
    return 0;
}
