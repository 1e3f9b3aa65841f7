// Loading the handling file, splitting and rebuilding vehicle lines, and what comes back.
#include "core/line_file.h"
#include "core/settings_lines.h"
#include "core/text_codec.h"
#include "handling/handling_load.h"
#include "handling/vehicle_table.h"
#include "saving/copy_numbers.h"
#include "saving/save_logic.h"
#include "support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace vexkor;
using namespace vexkor::test;

namespace {

const QString kIncomplete = QStringLiteral("Achtung: Vermutlich unvollständige");

ProgramState stateIn(const ProgramFolder& folder) {
    ProgramState state;
    state.resetForStart(folder.path());
    return state;
}

QString fixturePath(const QString& name) {
    return QStringLiteral(VEXKOR_FIXTURES "/roundtrip/") + name;
}

QByteArray rebuiltBytes(ProgramState& state) {
    RebuildVehicleLines(state.doc);
    return state.doc.LB_D.joined(state.doc.byteOrderMark);
}

// Every value of the vehicle table, row by row.
QList<QStringList> tableValues(const HandlingDocument& doc) {
    QList<QStringList> rows;
    for (int i = 0; doc.hasRow(i); ++i) {
        QStringList row;
        for (int c = 0; c < kColumnCount; ++c)
            row.append(doc.value(i, c));
        rows.append(row);
    }
    return rows;
}

QString thirtySixValues(const QString& name) {
    return name + QStringLiteral(" 1700.0 4000.0 2.0 0.0 0.3 -0.1 75 0.75 0.85 0.5 5 200.0 10.0 "
                                 "10.0 R P 8.0 0.5 0 30.0 1.0 0.1 0.0 0.3 -0.15 0.5 0.0 0.2 0.5 "
                                 "35000 40000000 10200000 1 1 0");
}

} // namespace

class TestHandlingFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codecKeepsEveryByte();
    void roundTrip_data();
    void roundTrip();
    void splitKeepsGapsAndValues_data();
    void splitKeepsGapsAndValues();
    void storedValuesRebuild_data();
    void storedValuesRebuild();
    void onlyCapitalLinesAreVehicles_data();
    void onlyCapitalLinesAreVehicles();
    void incompleteLinesWarnInFileOrder();
    void manyIncompleteLinesAreSummarised();
    void nameCheck_data();
    void nameCheck();
    void missingFile();
    void unreadableFileKeepsPreviousDocument();
    void unsavedChangesQuestion_data();
    void unsavedChangesQuestion();
    void setVehicleValueFollowsTrackChanges();
    void badInputLoadsOrIsRefusedCleanly_data();
    void badInputLoadsOrIsRefusedCleanly();
    void writeFailureLeavesOldFile();
    void nulByteWarnsOnce();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void relativePathWithBackslashes();
};

void TestHandlingFile::codecKeepsEveryByte() {
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(static_cast<char>(b));
    QCOMPARE(encodeCp1252(decodeCp1252(all)), all);
    QCOMPARE(decodeCp1252("\xE4\xF6\xFC\xDF\x80"), QStringLiteral("äöüß€"));
    // Text the code page cannot hold becomes "?" instead of vanishing.
    QCOMPARE(encodeCp1252(QStringLiteral("a\u4e2db")), QByteArray("a?b"));
}

void TestHandlingFile::roundTrip_data() {
    QTest::addColumn<QString>("name");
    const QStringList inputs =
        QDir(QStringLiteral(VEXKOR_FIXTURES "/roundtrip")).entryList({QStringLiteral("*.cfg")});
    QVERIFY(inputs.size() >= 14);
    for (const QString& input : inputs) {
        const QString name = input.chopped(4);
        QTest::newRow(qPrintable(name)) << name;
    }
}

// Load as the program does, rebuild, encode: exactly the bytes the rules promise.
void TestHandlingFile::roundTrip() {
    QFETCH(QString, name);
    ProgramFolder folder;
    folder.write(QStringLiteral("game/handling.cfg"), readFileBytes(fixturePath(name + ".cfg")));
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    prompter.allow(kIncomplete);
    prompter.allow(QStringLiteral("Achtung: Die Datei enthält an Byte-Position"));
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("game/handling.cfg"), prompter),
             LoadOutcome::Loaded);
    VERIFY_BOXES(prompter);
    QCOMPARE(rebuiltBytes(state), readFileBytes(fixturePath(name + ".expected")));
    // And through the real save, as the copy "Kopien/Kopie von handling.cfg" (an empty
    // document is nothing loaded to the save).
    if (state.doc.LB_D.isEmpty())
        return;
    QStringList settings = settingsWith(
        {{SaveAutomatically, QStringLiteral("1")}, {AskEachTime, QStringLiteral("0")}});
    QCOMPARE(SaveFromMainWindow(state, settings, prompter, [] { return QDateTime(); }),
             SaveOutcome::Saved);
    QCOMPARE(folder.read(kFixedCopyFileName), readFileBytes(fixturePath(name + ".expected")));
    // A file that begins with a byte-order mark still shows its first vehicle.
    if (name == QLatin1String("bom")) {
        QVERIFY(state.doc.byteOrderMark);
        QCOMPARE(state.doc.value(0, 0), QStringLiteral("CARA"));
    }
}

void TestHandlingFile::splitKeepsGapsAndValues_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("gap");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("complete");
    const QString full = thirtySixValues(QStringLiteral("CARA"));
    QTest::newRow("name") << full << 0 << ""
                          << "CARA" << true;
    QTest::newRow("point becomes comma") << full << 1 << " "
                                         << "1700,0" << true;
    QTest::newRow("last value") << full << 35 << " "
                                << "0" << true;
    QTest::newRow("two tabs kept")
        << QString(full).replace(QStringLiteral(" 4000.0"), QStringLiteral("\t\t4000.0")) << 2
        << "\t\t"
        << "4000,0" << true;
    QTest::newRow("38 values travel in column 35")
        << full + QStringLiteral(" 12\t13.5") << 35 << " "
        << "0 12\t13,5" << true;
    QTest::newRow("trailing whitespace dropped") << full + QStringLiteral(" \t ") << 35 << " "
                                                 << "0" << true;
    QTest::newRow("three values: second") << QStringLiteral("ABC 1.0 2.0") << 1 << " "
                                          << "1,0" << false;
    QTest::newRow("three values: column 3 empty") << QStringLiteral("ABC 1.0 2.0") << 3 << ""
                                                  << "" << false;
    QTest::newRow("three values: column 35 empty") << QStringLiteral("ABC 1.0 2.0  ") << 35 << ""
                                                   << "" << false;
    QTest::newRow("high bytes are value text") << QStringLiteral("CAR \u00e4\u00a0x 2") << 1 << " "
                                               << "\u00e4\u00a0x" << false;
    QTest::newRow("control characters are gaps") << QStringLiteral("CAR\x0b\x01"
                                                                   "5")
                                                 << 1 << "\x0b\x01"
                                                 << "5" << false;
    // The places of the values are kept three ways, by how far apart they stand.
    const QString wideGap(15, QLatin1Char(' '));
    QTest::newRow("gap of 15 after a short one")
        << QStringLiteral("CAR 1.0") + wideGap + "2.0" << 2 << wideGap << "2,0" << false;
    QTest::newRow("value of 15 characters") << QStringLiteral("CAR 123456789012.45 7") << 2 << " "
                                            << "7" << false;
    const QString longRest = QString(70000, QLatin1Char('x'));
    QTest::newRow("line beyond 65,535 characters")
        << full + QStringLiteral(" ") + longRest + QStringLiteral(" 9") << 35 << " "
        << "0 " + longRest + " 9" << true;
    QTest::newRow("line beyond 65,535 characters, value before")
        << QStringLiteral("CAR ") + longRest + QStringLiteral("	4.5") << 2 << "	"
        << "4,5" << false;
}

void TestHandlingFile::splitKeepsGapsAndValues() {
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, gap);
    QFETCH(QString, value);
    QFETCH(bool, complete);
    HandlingDocument doc;
    doc.LB_D = {line};
    IndexVehicleLines(doc);
    QCOMPARE(doc.vehicleCount(), 1);
    QCOMPARE(SplitVehicleLine(doc, line, 0), complete);
    QCOMPARE(doc.gap(0, column), gap);
    QCOMPARE(doc.value(0, column), value);
}

void TestHandlingFile::storedValuesRebuild_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rebuilt");
    QTest::newRow("short line: empty column gets a space") << "ABC 1.0 2.0" << 3 << "0,0"
                                                           << "ABC 1.0 2.0 0.0";
    QTest::newRow("short line: column 35") << "ABC 1.0 2.0  " << 35 << "7"
                                           << "ABC 1.0 2.0 7";
    QTest::newRow("short line: empty text adds nothing") << "ABC 1.0" << 5 << ""
                                                         << "ABC 1.0";
    QTest::newRow("value keeps its gap") << "ABC\t\t1.0 2.0" << 1 << "5,5"
                                         << "ABC\t\t5.5 2.0";
    QTest::newRow("name has no gap") << "ABC 1" << 0 << "XYZ"
                                     << "XYZ 1";
    const QString wideGap(15, QLatin1Char('\t'));
    QTest::newRow("gap of 15 kept") << "ABC 1.0" + wideGap + "2.0 3" << 3 << "4"
                                    << "ABC 1.0" + wideGap + "2.0 4";
    const QString longText = QString(70000, QLatin1Char('y'));
    QTest::newRow("line beyond 65,535 characters") << "ABC " + longText + " 2.0  3.0" << 3 << "3,5"
                                                   << "ABC " + longText + " 2.0  3.5";
    // The line kept as the file's bytes, kept decoded (a sign where Windows-1252 and Latin-1
    // differ), and a character no code page holds.
    QTest::newRow("umlaut in the name")
        << QStringLiteral("CARÄ 1.0  2.0") << 2 << "3" << QStringLiteral("CARÄ 1.0  3");
    QTest::newRow("euro sign in the line")
        << QStringLiteral("CAR€\t1.0 2.0") << 1 << "0,5" << QStringLiteral("CAR€\t0.5 2.0");
    QTest::newRow("character beyond the code page")
        << QStringLiteral("CAR\u4e2d 1.0 2.0") << 0 << "CARB" << QStringLiteral("CARB 1.0 2.0");
    const QString full = thirtySixValues(QStringLiteral("CARA"));
    QTest::newRow("complete line, last value") << full + QStringLiteral("  ") << 35 << "1"
                                               << QString(full).chopped(1) + QStringLiteral("1");
}

// What the editors store goes back into the line; the gaps stay as they were read.
void TestHandlingFile::storedValuesRebuild() {
    QFETCH(QString, line);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, rebuilt);
    ProgramState state;
    state.doc.LB_D = {QStringLiteral("; head"), line};
    IndexVehicleLines(state.doc);
    SplitVehicleLine(state.doc, line, 0);
    state.SetVehicleValue(0, column, text);
    QCOMPARE(state.GetVehicleValue(0, column), text);
    RebuildVehicleLines(state.doc);
    QCOMPARE(state.doc.LB_D, QStringList({QStringLiteral("; head"), rebuilt}));
    // A second rebuild gives the same line.
    RebuildVehicleLines(state.doc);
    QCOMPARE(state.doc.LB_D.constLast(), rebuilt);
}

void TestHandlingFile::onlyCapitalLinesAreVehicles_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("vehicle");
    QTest::newRow("capital") << "CARA 1" << true;
    QTest::newRow("Z") << "Z" << true;
    for (const char* other : {";x", "%x", "!x", "$x", "^x", " X", "\tX", "1X", "aX", ""})
        QTest::newRow(other) << QString::fromLatin1(other) << false;
    QTest::newRow("umlaut") << QStringLiteral("ÄX") << false;
}

void TestHandlingFile::onlyCapitalLinesAreVehicles() {
    QFETCH(QString, line);
    QFETCH(bool, vehicle);
    HandlingDocument doc;
    doc.LB_D = {QStringLiteral("; head"), line};
    IndexVehicleLines(doc);
    QCOMPARE(doc.LB_IDL, vehicle ? QStringList{QStringLiteral("1")} : QStringList{});
}

void TestHandlingFile::incompleteLinesWarnInFileOrder() {
    ProgramFolder folder;
    folder.write(QStringLiteral("handling.cfg"), "ZED 1.0\r\n; x\r\n" +
                                                     thirtySixValues("FULL").toLatin1() +
                                                     "\r\nABC 1.0 2.0\r\nMID\r\n");
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    for (const char* name : {"ZED", "ABC", "MID"})
        prompter.expect(BoxKind::Warning,
                        QStringLiteral("Achtung: Vermutlich unvollständige und daher fehlerhafte "
                                       "Werte-Angaben  für '%1'.")
                            .arg(QLatin1String(name)));
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("handling.cfg"), prompter),
             LoadOutcome::Loaded);
    VERIFY_BOXES(prompter);
    QCOMPARE(state.doc.vehicleCount(), 4);
    QCOMPARE(state.doc.value(2, 2), QStringLiteral("2,0"));
    QCOMPARE(state.doc.value(2, 3), QString());
}

void TestHandlingFile::manyIncompleteLinesAreSummarised() {
    ProgramFolder folder;
    QByteArray bytes;
    for (int i = 0; i < kMaxIncompleteWarnings + 7; ++i)
        bytes += "CAR" + QByteArray::number(i) + " 1\r\n";
    folder.write(QStringLiteral("handling.cfg"), bytes);
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    for (int i = 0; i < kMaxIncompleteWarnings; ++i)
        prompter.expect(BoxKind::Warning, incompleteLineWarning(QStringLiteral("CAR%1").arg(i)));
    prompter.expect(BoxKind::Warning, moreIncompleteLinesMessage(7));
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("handling.cfg"), prompter),
             LoadOutcome::Loaded);
    VERIFY_BOXES(prompter);
}

void TestHandlingFile::nameCheck_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("passes");
    QTest::newRow("capitals") << "HANDLING.CFG" << false;
    QTest::newRow("other name") << "handling.txt" << false;
    QTest::newRow("short") << "cfg" << false;
    QTest::newRow("prefix passes") << "myhandling.cfg" << true;
    QTest::newRow("plain") << "handling.cfg" << true;
}

void TestHandlingFile::nameCheck() {
    QFETCH(QString, path);
    QFETCH(bool, passes);
    ProgramFolder folder;
    folder.write(path, thirtySixValues("CARA").toLatin1() + "\r\n");
    ProgramState state = stateIn(folder);
    state.doc.LB_D = {QStringLiteral("OLD")};
    state.markLoaded(QStringLiteral("old/handling.cfg"), state.HandlingStamp());
    state.recheckLoadedPath(false);
    ScriptedPrompter prompter;
    if (!passes)
        prompter.expect(
            BoxKind::Error,
            QStringLiteral("Die angegebene Datei ist keine Handling-Datei: ihr Name muss auf "
                           "'handling.cfg' enden.\n\r"
                           "Bitte geben Sie unter Optionen den korrekten Pfad an."));
    const LoadOutcome outcome = LoadHandlingFile(state, path, prompter);
    VERIFY_BOXES(prompter);
    QCOMPARE(outcome, passes ? LoadOutcome::Loaded : LoadOutcome::WrongName);
    QCOMPARE(state.FileLoaded(), passes);
    // The path changes only together with the document.
    QCOMPARE(state.HandlingPath(), passes ? path : QStringLiteral("old/handling.cfg"));
    QCOMPARE(state.doc.LB_D.constFirst(), passes ? thirtySixValues("CARA") : QStringLiteral("OLD"));
    QVERIFY(folder.exists(QStringLiteral("Kopien")));
}

void TestHandlingFile::missingFile() {
    ProgramFolder folder;
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    prompter.expect(BoxKind::Error,
                    QStringLiteral("Die angegebene Handling-Datei konnte nicht gefunden werden.\n\r"
                                   "Bitte geben Sie unter Optionen den korrekten Pfad an."));
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("nowhere/handling.cfg"), prompter),
             LoadOutcome::NotFound);
    VERIFY_BOXES(prompter);
    QVERIFY(!state.FileLoaded());
}

void TestHandlingFile::unreadableFileKeepsPreviousDocument() {
    ProgramFolder folder;
    folder.write(QStringLiteral("a/handling.cfg"), thirtySixValues("FIRST").toLatin1());
    folder.write(QStringLiteral("b/handling.cfg"), thirtySixValues("SECOND").toLatin1());
    QFile::setPermissions(folder.file(QStringLiteral("b/handling.cfg")),
                          QFileDevice::Permissions());
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("a/handling.cfg"), prompter),
             LoadOutcome::Loaded);
    const HandlingDocument before = state.doc;
    prompter.expect(BoxKind::Error, cannotOpenMessage(folder.file(QStringLiteral("b/handling.cfg")),
                                                      QStringLiteral("Zugriff verweigert.")));
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("b/handling.cfg"), prompter),
             LoadOutcome::Unreadable);
    VERIFY_BOXES(prompter);
    QCOMPARE(state.doc.LB_D, before.LB_D);
    QCOMPARE(tableValues(state.doc), tableValues(before));
    // Path and flag still belong to the document in memory.
    QVERIFY(state.FileLoaded());
    QCOMPARE(state.HandlingPath(), QStringLiteral("a/handling.cfg"));
}

void TestHandlingFile::unsavedChangesQuestion_data() {
    QTest::addColumn<Button>("answer");
    QTest::addColumn<bool>("typedBack"); // the edit is typed back to the file's text
    QTest::addColumn<bool>("reloads");
    QTest::newRow("Ja keeps everything") << Button::Yes << false << false;
    QTest::newRow("Nein reloads") << Button::No << false << true;
    QTest::newRow("closed box keeps everything") << Button::None << false << false;
    QTest::newRow("typed back: nothing to lose, no question") << Button::None << true << true;
}

void TestHandlingFile::unsavedChangesQuestion() {
    QFETCH(Button, answer);
    QFETCH(bool, typedBack);
    QFETCH(bool, reloads);
    ProgramFolder folder;
    folder.write(QStringLiteral("handling.cfg"), thirtySixValues("CARA").toLatin1());
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("handling.cfg"), prompter),
             LoadOutcome::Loaded);
    state.startTrackingChanges();
    state.SetVehicleValue(0, 1, QStringLiteral("999"));
    if (typedBack)
        state.SetVehicleValue(0, 1, QStringLiteral("1700,0"));
    QVERIFY(state.Modified());
    if (!typedBack)
        prompter.expect(BoxKind::Confirmation,
                        QStringLiteral("Sie haben Werte verändert und diese Änderungen noch nicht "
                                       "gespeichert.\n\rDurch erneutes Laden der Daten gehen "
                                       "diese Änderungen verloren.\n\rMöchten Sie speichern "
                                       "bevor Sie die Daten neu laden?"),
                        answer);
    const LoadOutcome outcome = LoadHandlingFile(state, QStringLiteral("handling.cfg"), prompter);
    VERIFY_BOXES(prompter);
    QCOMPARE(prompter.boxes.size(), typedBack ? 0 : 1);
    if (!typedBack)
        QCOMPARE(prompter.boxes.last().buttons, Button::Yes | Button::No);
    QCOMPARE(outcome, reloads ? LoadOutcome::Loaded : LoadOutcome::Declined);
    QCOMPARE(state.Modified(), !reloads);
    QCOMPARE(state.GetVehicleValue(0, 1),
             reloads ? QStringLiteral("1700,0") : QStringLiteral("999"));
}

void TestHandlingFile::setVehicleValueFollowsTrackChanges() {
    ProgramState state;
    state.doc.LB_D = {QStringLiteral("CARA 1")};
    IndexVehicleLines(state.doc);
    state.SetVehicleValue(0, 1, QStringLiteral("2"));
    QCOMPARE(state.GetVehicleValue(0, 1), QStringLiteral("2"));
    QVERIFY(!state.Modified());
    state.startTrackingChanges();
    state.SetVehicleValue(0, 1, QStringLiteral("2")); // the text it holds: no change
    QVERIFY(!state.Modified());
    state.SetVehicleValue(0, 1, QStringLiteral("2,0"));
    QVERIFY(state.Modified());
    // Outside the table: nothing stored, nothing read, no crash.
    state.SetVehicleValue(5, 1, QStringLiteral("x"));
    state.SetVehicleValue(0, 36, QStringLiteral("x"));
    QCOMPARE(state.GetVehicleValue(-1, 0), QString());
}

void TestHandlingFile::badInputLoadsOrIsRefusedCleanly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("vehicles");
    QByteArray big;
    const QByteArray line = thirtySixValues("BIGCAR").toLatin1() + "\r\n";
    while (big.size() < 50 * 1024 * 1024)
        big += line;
    QTest::newRow("50 MB") << big << static_cast<int>(big.size() / line.size());
    QByteArray longLine = thirtySixValues("LONG").toLatin1();
    while (longLine.size() < 1024 * 1024)
        longLine += " 1.5";
    QTest::newRow("1 MB line") << longLine + "\r\n" << 1;
    QByteArray longWord(1024 * 1024, 'X');
    QTest::newRow("1 MB name") << longWord << 1;
    QRandomGenerator random(4711);
    QByteArray noise(2 * 1024 * 1024, '\0');
    for (char& c : noise)
        c = static_cast<char>(random.bounded(1, 256)); // a NUL would end the text early
    QTest::newRow("random bytes") << noise << -1;
}

void TestHandlingFile::badInputLoadsOrIsRefusedCleanly() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, vehicles);
    ProgramFolder folder;
    folder.write(QStringLiteral("handling.cfg"), bytes);
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    prompter.allow(QStringLiteral("Achtung:"));
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("handling.cfg"), prompter),
             LoadOutcome::Loaded);
    VERIFY_BOXES(prompter);
    QVERIFY(prompter.boxes.size() <= kMaxIncompleteWarnings + 1);
    if (vehicles >= 0)
        QCOMPARE(state.doc.vehicleCount(), vehicles);
    // Nothing the program reads can be changed by rebuilding an unedited file.
    const QStringList lines = state.doc.LB_D.toStringList();
    RebuildVehicleLines(state.doc);
    for (int i = 0; i < lines.size(); ++i) {
        if (!isVehicleLine(lines[i]))
            QCOMPARE(state.doc.LB_D[i], lines[i]);
    }
}

void TestHandlingFile::writeFailureLeavesOldFile() {
    ProgramFolder folder;
    folder.write(QStringLiteral("handling.cfg"), "old\r\n");
    {
        ScopedWriteFault full(
            [](const QString&) { return true; },
            QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz."));
        const FileResult result = writeLines(folder.file(QStringLiteral("handling.cfg")), {"new"});
        QVERIFY(!result.ok);
        QVERIFY(result.error.contains(QStringLiteral("nicht genügend Speicherplatz")));
    }
    QCOMPARE(folder.read(QStringLiteral("handling.cfg")), QByteArray("old\r\n"));
    QFile::setPermissions(folder.file(QStringLiteral("handling.cfg")), QFileDevice::ReadOwner);
    const FileResult readOnly = writeLines(folder.file(QStringLiteral("handling.cfg")), {"new"});
    QVERIFY(!readOnly.ok);
    QVERIFY(readOnly.error.contains(QStringLiteral("schreibgeschützt")));
    QCOMPARE(folder.read(QStringLiteral("handling.cfg")), QByteArray("old\r\n"));
    // A folder that does not exist.
    QVERIFY(!writeLines(folder.file(QStringLiteral("no/such/x.cfg")), {"x"}).ok);
}

void TestHandlingFile::nulByteWarnsOnce() {
    ProgramFolder folder;
    const QByteArray first = thirtySixValues("FIRST").toLatin1() + "\r\n";
    folder.write(QStringLiteral("handling.cfg"),
                 first + QByteArray("SEC\0OND 1\r\nTHIRD\0\r\n", 20));
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    prompter.expect(BoxKind::Warning,
                    QStringLiteral("Achtung: Die Datei enthält an Byte-Position %1 ein "
                                   "Nullzeichen.\n\rDer Rest der Datei ab dieser Stelle wird "
                                   "nicht geladen und ginge beim Speichern in die Originaldatei "
                                   "verloren.")
                        .arg(first.size() + 3));
    prompter.expect(BoxKind::Warning, incompleteLineWarning(QStringLiteral("SEC")));
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("handling.cfg"), prompter),
             LoadOutcome::Loaded);
    VERIFY_BOXES(prompter);
    QCOMPARE(state.doc.vehicleCount(), 2);
}

void TestHandlingFile::hostileFilesAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << "fifo" << notRegularFileReason();
    QTest::newRow("link to /dev/zero") << "zero" << notRegularFileReason();
    QTest::newRow("too many vehicle lines") << "vehicles" << tooManyVehicleLinesReason();
    QTest::newRow("too many lines") << "lines" << tooManyLinesReason();
}

// A pipe or a device as handling.cfg, or a file of a million tiny lines: refused with the
// open error, the document and its path as they were, nothing hangs.
void TestHandlingFile::hostileFilesAreRefused() {
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ProgramFolder folder;
    folder.write(QStringLiteral("a/handling.cfg"), thirtySixValues("FIRST").toLatin1());
    const QString path = folder.file(QStringLiteral("b/handling.cfg"));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("b")));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("vehicles"))
        folder.write(QStringLiteral("b/handling.cfg"),
                     QByteArray("A\n").repeated(kMaxVehicleLines + 1));
    else
        folder.write(QStringLiteral("b/handling.cfg"), QByteArray(kMaxLineCount + 1, '\n'));
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("a/handling.cfg"), prompter),
             LoadOutcome::Loaded);
    prompter.expect(BoxKind::Error, cannotOpenMessage(path, reason));
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("b/handling.cfg"), prompter),
             LoadOutcome::Unreadable);
    VERIFY_BOXES(prompter);
    QCOMPARE(state.HandlingPath(), QStringLiteral("a/handling.cfg"));
    QVERIFY(state.FileLoaded());
    QCOMPARE(state.GetVehicleValue(0, 0), QStringLiteral("FIRST"));
#else
    QSKIP("needs named pipes and /dev");
#endif
}

void TestHandlingFile::relativePathWithBackslashes() {
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), thirtySixValues("CARA").toLatin1());
    ProgramState state = stateIn(folder);
    ScriptedPrompter prompter;
    QCOMPARE(LoadHandlingFile(state, QStringLiteral("data\\handling.cfg"), prompter),
             LoadOutcome::Loaded);
    QCOMPARE(LoadHandlingFile(state, folder.file(QStringLiteral("data/handling.cfg")), prompter),
             LoadOutcome::Loaded);
}

QTEST_MAIN(TestHandlingFile)
#include "tst_handling_file.moc"
