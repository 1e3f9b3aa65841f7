// Any bytes as a vehicle's tuning file: loaded, edited as the tuning manager edits, saved
// and loaded again. What was saved is exactly what loads; a file with a NUL byte, one
// changed since the load, or one the readers would refuse is never written.
#include "core/line_file.h"
#include "fuzz_support.h"
#include "tuning_files/tuning_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vexkor;
using namespace vexkor::fuzz;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read the file back");
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write the input");
}

TuningEdit editFor(const QStringList& lines, uint8_t choice) {
    const int s = lines.isEmpty() ? 0 : static_cast<int>((choice >> 3) % lines.size());
    const TuningRow values = SplitTuningValues(TuningValuesPart(lines.value(s))).values;
    switch (choice % 6) {
    case 0:
        return AppendTuning(lines, QStringLiteral("31.12.2026"), values);
    case 1:
        return ReplaceTuning(lines, s, QStringLiteral("Neu"), QStringLiteral("01.01.2027"), values);
    case 2:
        return RewriteTuningHead(lines, s, QStringLiteral("Umbenannt"), QStringLiteral("x"),
                                 QStringLiteral("02.01.2027"), values);
    case 3:
        return DeleteTuning(lines, s);
    case 4:
        return MoveTuningUp(lines, s);
    default:
        return MoveTuningDown(lines, s);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir(scratchTemplate());
    static const bool made = QDir(dir.path()).mkpath(kTuningFolder);
    if (!made)
        fail("no tuning folder");
    const QString vehicle = QStringLiteral("LANDSTAL");
    const QString path = *tuningFilePath(dir.path(), vehicle);
    const QByteArray input = bytesOf(data, size);
    writeAll(path, input);

    const TuningFileRead file = loadTuningFile(dir.path(), vehicle);
    if (!file.ok()) {
        check(input.count('\n') + input.count('\r') > kMaxLineCount, "a small file loads");
        return 0;
    }
    const bool hasNul = input.contains('\0');
    check(file.warning.isEmpty() == !hasNul, "a NUL byte is warned about");
    const uint8_t choice = size > 0 ? data[size - 1] : 0;
    const TuningEdit edit = editFor(file.lines, choice);

    // A stamp that is not the file's: refused, nothing written.
    FileStamp other = file.stamp;
    other.digest += 'x';
    const TuningSave stale = saveTuningFile(dir.path(), vehicle, edit.lines, other);
    check(!stale.ok, "a changed file is not overwritten");
    check(readAll(path) == input, "a refused save leaves the bytes");

    const TuningSave saved = saveTuningFile(dir.path(), vehicle, edit.lines, file.stamp);
    if (hasNul) {
        check(!saved.ok && !saved.changedOutside, "a file with a NUL byte is never written");
        check(readAll(path) == input, "and keeps its bytes");
        return 0;
    }
    if (!saved.ok) {
        check(readAll(path) == input, "a refused save leaves the bytes");
        return 0;
    }
    const QByteArray written = readAll(path);
    check(startsWithByteOrderMark(written) ==
              (startsWithByteOrderMark(input) || startsWithByteOrderMark(joinLines(edit.lines))),
          "a byte-order mark stays where it was");
    check(stampOf(written) == saved.stamp, "the stamp is of the bytes written");
    const TuningFileRead again = loadTuningFile(dir.path(), vehicle);
    check(again.ok() && again.warning.isEmpty(), "what was written loads");
    check(again.lines == edit.lines, "what loads is what was saved");
    check(again.stamp == saved.stamp, "and the next save may follow");
    if (!edit.changed)
        check(again.lines == file.lines, "an edit that changes nothing keeps the lines");
    return 0;
}
