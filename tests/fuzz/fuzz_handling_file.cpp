// Any bytes as a handling file: split into lines and vehicles, rebuilt without edits, the
// result is what the round trip promises; a value stored anywhere comes back in its line.
#include "core/line_file.h"
#include "core/text_forms.h"
#include "fuzz_support.h"
#include "handling/vehicle_table.h"

using namespace vexkor;
using namespace vexkor::fuzz;

namespace {

// What the rebuild must give, worked out on the bytes: text up to the first NUL, lines
// cut at CR LF, CR or LF; a vehicle line (first byte A-Z) loses its trailing whitespace
// (bytes 0-32) and has its commas written as points; every line ends with CR LF; text that
// begins with the byte-order mark's bytes gets the mark before it, so a reader keeps them.
QByteArray promisedBytes(const QByteArray& raw) {
    const qsizetype nul = raw.indexOf('\0');
    const QByteArray text = nul >= 0 ? raw.left(nul) : raw;
    QByteArray out;
    qsizetype start = 0;
    auto emitLine = [&](qsizetype end) {
        QByteArray line = text.mid(start, end - start);
        if (!line.isEmpty() && line[0] >= 'A' && line[0] <= 'Z') {
            while (!line.isEmpty() && static_cast<unsigned char>(line.back()) <= 32)
                line.chop(1);
            line.replace(',', '.');
        }
        out += line + "\r\n";
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        emitLine(i);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        emitLine(text.size());
    if (startsWithByteOrderMark(out))
        out.prepend(kByteOrderMark);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw = bytesOf(data, size);
    HandlingDocument doc;
    doc.LB_D = splitIntoLines(raw);
    check(doc.LB_D.size() == countLines(raw), "countLines agrees with splitIntoLines");
    if (!startsWithByteOrderMark(raw))
        check(documentLinesOf(raw).lines == doc.LB_D, "the kept bytes cut as the decoded lines");
    IndexVehicleLines(doc);
    for (int i = 0; i < doc.vehicleCount(); ++i) {
        const QString& line = doc.LB_D[doc.LB_IDL[i].toInt()];
        const bool complete = SplitVehicleLine(doc, line, i);
        check(complete == !doc.value(i, kColumnCount - 1).isEmpty(), "complete means column 35");
        bool ended = false;
        for (int c = 0; c < kColumnCount; ++c) {
            const QString value = doc.value(i, c);
            check(!ended || (value.isEmpty() && doc.gap(i, c).isEmpty()),
                  "after an empty column every column is empty");
            ended = value.isEmpty();
            const QString gap = doc.gap(i, c);
            for (QChar ch : gap)
                check(ch.unicode() <= 32, "gaps are whitespace");
            check(!value.contains(QLatin1Char('.')), "values are in display form");
            if (c < kColumnCount - 1) {
                for (QChar ch : value)
                    check(ch.unicode() > 32, "values up to column 34 hold no whitespace");
            }
        }
    }
    RebuildVehicleLines(doc);
    check(doc.LB_D.joined(false) == promisedBytes(raw), "an unedited file rebuilds as promised");

    // A value stored after a filled column comes back in that column when the rebuilt
    // line is split again: never glued to the value before it.
    if (doc.vehicleCount() > 0 && size >= 2) {
        const int vehicle = data[0] % doc.vehicleCount();
        const int column = 1 + data[1] % (kColumnCount - 1);
        const bool filledBefore = !doc.value(vehicle, column - 1).isEmpty();
        doc.setValue(vehicle, column, QStringLiteral("7,25"));
        RebuildVehicleLines(doc);
        HandlingDocument again;
        again.LB_D = {doc.LB_D[doc.LB_IDL[vehicle].toInt()]};
        IndexVehicleLines(again);
        SplitVehicleLine(again, again.LB_D[0], 0);
        if (filledBefore)
            check(again.value(0, column).startsWith(QStringLiteral("7,25")),
                  "a stored value comes back in its column");
    }
    return 0;
}
