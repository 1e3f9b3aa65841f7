// The tuning line format, names, the six edits and the file load/save.
#include "core/line_file.h"
#include "support/test_helpers.h"
#include "tuning_files/tuning_store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace vexkor;
using namespace vexkor::test;

namespace {

// 36 display-form values of an invented vehicle.
TuningRow sampleRow(const QString& name = QStringLiteral("LANDSTAL")) {
    TuningRow row;
    for (int c = 0; c < kColumnCount; ++c)
        row[static_cast<std::size_t>(c)] = QStringLiteral("%1,5").arg(c);
    row[0] = name;
    row[15] = QStringLiteral("4");
    row[16] = QStringLiteral("D");
    row[35] = QStringLiteral("1");
    return row;
}

QString tokens(int count) {
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words << QStringLiteral("t%1").arg(i);
    return words.join(QLatin1Char(' '));
}

QStringList linesNamed(const QStringList& names) {
    QStringList lines;
    for (const QString& name : names)
        lines << name + QStringLiteral("|d|01.01.2026|") + tokens(36);
    return lines;
}

} // namespace

class TestTuningStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainFileNames_data();
    void plainFileNames();
    void tuningFilePath();
    void cutTuningLine_data();
    void cutTuningLine();
    void headAndValues_data();
    void headAndValues();
    void replaceVehicle_data();
    void replaceVehicle();
    void formatLine();
    void splitValues_data();
    void splitValues();
    void pointCommaRoundTrip();
    void nextTuningName_data();
    void nextTuningName();
    void hundredthName();
    void appendGoesToTheEnd();
    void replaceKeepsStoredName();
    void rewriteHead();
    void deleteSelection_data();
    void deleteSelection();
    void moves_data();
    void moves();
    void onlyStandard();
    void checks();
    void loadFailures_data();
    void loadFailures();
    void loadRefusesPipes();
    void lineEnds_data();
    void lineEnds();
    void saveRoundTripBytes();
    void saveRefusesNewFilesAndUnsafeNames();
    void saveFailureKeepsFile();
    void nulByteWarnsAndLocksTheFile_data();
    void nulByteWarnsAndLocksTheFile();
    void byteOrderMarkIsNoPartOfTheFirstName();
    void saveOverTheLineLimitIsRefused();
    void fileChangedByAnotherProgramIsNotOverwritten();
    void createNeverReplaces();
};

void TestTuningStore::plainFileNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");
    QTest::newRow("vehicle") << "LANDSTAL" << true;
    QTest::newRow("umlaut") << "KÄFER" << true;
    QTest::newRow("inner dot") << "A.B" << true;
    QTest::newRow("COM10 is allowed") << "COM10" << true;
    QTest::newRow("CONVOY") << "CONVOY" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    QTest::newRow("slash") << "A/B" << false;
    QTest::newRow("parent path") << "../optionen" << false;
    QTest::newRow("backslash") << "A\\B" << false;
    QTest::newRow("colon") << "C:X" << false;
    QTest::newRow("star") << "A*" << false;
    QTest::newRow("question") << "A?" << false;
    QTest::newRow("quote") << "A\"B" << false;
    QTest::newRow("less") << "A<B" << false;
    QTest::newRow("greater") << "A>B" << false;
    QTest::newRow("bar") << "A|B" << false;
    QTest::newRow("control") << QStringLiteral("A") + QChar(7) << false;
    QTest::newRow("CON") << "CON" << false;
    QTest::newRow("nul small") << "nul" << false;
    QTest::newRow("AUX with extension") << "AUX.X" << false;
    QTest::newRow("COM1") << "COM1" << false;
    QTest::newRow("LPT9") << "LPT9" << false;
}

void TestTuningStore::plainFileNames() {
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainFileName(name), plain);
    QCOMPARE(vexkor::tuningFilePath(QStringLiteral("/p"), name).has_value(), plain);
}

void TestTuningStore::tuningFilePath() {
    QCOMPARE(*vexkor::tuningFilePath(QStringLiteral("/prog"), QStringLiteral("BANSHEE")),
             QStringLiteral("/prog/Tunings/BANSHEE.vxk"));
    QVERIFY(unsafeVehicleNameMessage(QStringLiteral("A/B")).contains(QStringLiteral("'A/B'")));
}

void TestTuningStore::cutTuningLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("four fields") << "N|D|01.02.2026|A 1 2"
                                 << QStringList{"N", "D", "01.02.2026", "A 1 2"};
    QTest::newRow("bar in values stays") << "N|D|X|A|B" << QStringList{"N", "D", "X", "A|B"};
    QTest::newRow("two bars") << "N|D|A 1" << QStringList{"N", "D", "", "A 1"};
    QTest::newRow("no bar") << "A 1 2" << QStringList{"", "", "", "A 1 2"};
    QTest::newRow("empty") << "" << QStringList{"", "", "", ""};
}

void TestTuningStore::cutTuningLine() {
    QFETCH(QString, line);
    QFETCH(QStringList, parts);
    const TuningLineParts cut = CutTuningLine(line);
    QCOMPARE((QStringList{cut.name, cut.description, cut.date, cut.values}), parts);
    QCOMPARE(TuningName(line), parts[0]);
}

void TestTuningStore::headAndValues_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("values");
    QTest::newRow("full") << "N|D|01.01.2026|A 1"
                          << "N|D|01.01.2026|"
                          << "A 1";
    QTest::newRow("empty fields") << "|||A 1"
                                  << "|||"
                                  << "A 1";
    QTest::newRow("short line gets a whole head") << "N|A 1"
                                                  << "N|||"
                                                  << "A 1";
}

void TestTuningStore::headAndValues() {
    QFETCH(QString, line);
    QFETCH(QString, head);
    QFETCH(QString, values);
    QCOMPARE(TuningHeadText(line), head);
    QCOMPARE(TuningValuesPart(line), values);
}

void TestTuningStore::replaceVehicle_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("result");
    QTest::newRow("first word replaced") << "N|D|X|OLD 1 2"
                                         << "N|D|X|NEW 1 2";
    QTest::newRow("tab kept") << "N|D|X|OLD\t1"
                              << "N|D|X|NEW\t1";
    QTest::newRow("no whitespace") << "N|D|X|OLD"
                                   << "N|D|X|NEW";
    QTest::newRow("empty values") << "N|D|X|"
                                  << "N|D|X|NEW";
    QTest::newRow("leading space") << "N|D|X| OLD 1"
                                   << "N|D|X| NEW 1";
    QTest::newRow("leading tab and spaces") << "N|D|X|\t  OLD  1 2"
                                            << "N|D|X|\t  NEW  1 2";
    QTest::newRow("only separators") << "N|D|X|  "
                                     << "N|D|X|  NEW";
}

void TestTuningStore::replaceVehicle() {
    QFETCH(QString, line);
    QFETCH(QString, result);
    QCOMPARE(ReplaceTuningVehicle(line, QStringLiteral("NEW")), result);
}

void TestTuningStore::formatLine() {
    TuningRow row = sampleRow();
    row[35] = QStringLiteral("1 extra words");
    const QString line = FormatTuningLine(QStringLiteral("Tuning 01"), kNoDescription,
                                          QStringLiteral("31.12.2026"), row);
    QVERIFY(
        line.startsWith(QStringLiteral("Tuning 01|Ohne Beschreibung|31.12.2026|LANDSTAL 1.5 ")));
    QVERIFY(line.endsWith(QStringLiteral(" 34.5 1 extra words")));
    QCOMPARE(SplitTuningValues(TuningValuesPart(line)).values, row);
}

void TestTuningStore::splitValues_data() {
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("column34");
    QTest::addColumn<QString>("column35");
    QTest::addColumn<bool>("incomplete");
    QTest::newRow("36 tokens") << tokens(36) << "t35"
                               << "t36" << false;
    QTest::newRow("40 tokens into column 35")
        << tokens(35) + QStringLiteral(" t36  t37\tt38 t39 t40 ") << "t35"
        << "t36  t37\tt38 t39 t40" << false;
    QTest::newRow("35 tokens") << tokens(35) << "t35"
                               << "" << true;
    QTest::newRow("30 tokens") << tokens(30) << ""
                               << "" << true;
    QTest::newRow("empty") << ""
                           << ""
                           << "" << true;
    QTest::newRow("control characters separate")
        << tokens(34).replace(QLatin1Char(' '), QChar(1)) + QStringLiteral("\t\tx  y") << "x"
        << "y" << false;
}

void TestTuningStore::splitValues() {
    QFETCH(QString, values);
    QFETCH(QString, column34);
    QFETCH(QString, column35);
    QFETCH(bool, incomplete);
    const SplitValues split = SplitTuningValues(values);
    QCOMPARE(split.values[34], column34);
    QCOMPARE(split.values[35], column35);
    QCOMPARE(split.incomplete, incomplete);
    if (values == tokens(30)) {
        QCOMPARE(split.values[29], QStringLiteral("t30"));
        for (int c = 30; c < kColumnCount; ++c)
            QVERIFY(split.values[static_cast<std::size_t>(c)].isEmpty());
    }
}

void TestTuningStore::pointCommaRoundTrip() {
    QString values = tokens(36);
    values.replace(QStringLiteral("t2 "), QStringLiteral("0.35 "));
    const SplitValues split = SplitTuningValues(values);
    QCOMPARE(split.values[1], QStringLiteral("0,35"));
    const QString line = FormatTuningLine(QStringLiteral("N"), QStringLiteral("D"),
                                          QStringLiteral("X"), split.values);
    QCOMPARE(TuningValuesPart(line), values);
    QCOMPARE(incompleteTuningWarning(QStringLiteral("BUS")),
             QStringLiteral("Achtung: Vermutlich unvollständige und daher fehlerhafte "
                            "Werte-Angaben  für 'BUS'."));
}

void TestTuningStore::nextTuningName_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("next");
    QTest::newRow("empty list") << QStringList{} << "Tuning 01";
    QTest::newRow("only Standard") << QStringList{"Standard"} << "Tuning 01";
    QTest::newRow("gap filled") << QStringList{"Tuning 01", "Tuning 03"} << "Tuning 02";
    QTest::newRow("01 02 04") << QStringList{"Tuning 01", "Tuning 02", "Tuning 04"} << "Tuning 03";
    QTest::newRow("Tuning 1 does not block 01") << QStringList{"Tuning 1"} << "Tuning 01";
    QTest::newRow("case counts") << QStringList{"tuning 01"} << "Tuning 01";
    QStringList nine;
    for (int n = 1; n <= 9; ++n)
        nine << QStringLiteral("Tuning 0%1").arg(n);
    QTest::newRow("after 09 comes 10") << nine << "Tuning 10";
    QTest::newRow("010 does not block 10") << (nine + QStringList{"Tuning 010"}) << "Tuning 10";
    QTest::newRow("+10 does not block 10") << (nine + QStringList{"Tuning +10"}) << "Tuning 10";
    QTest::newRow("space before 10") << (nine + QStringList{"Tuning  10"}) << "Tuning 10";
    QTest::newRow("space after 10") << (nine + QStringList{"Tuning 10 "}) << "Tuning 10";
    QTest::newRow("00 is no number") << QStringList{"Tuning 00"} << "Tuning 01";
    QTest::newRow("far numbers leave the gap")
        << QStringList{"Tuning 01", "Tuning 500", "Tuning 99999999999999999999"} << "Tuning 02";
    QTest::newRow("the same name twice")
        << QStringList{"Tuning 01", "Tuning 01", "Tuning 02"} << "Tuning 03";
}

void TestTuningStore::nextTuningName() {
    QFETCH(QStringList, names);
    QFETCH(QString, next);
    QCOMPARE(NextTuningName(names), next);
}

void TestTuningStore::hundredthName() {
    QStringList names;
    for (int i = 0; i < 99; ++i)
        names << NextTuningName(names);
    QCOMPARE(names.last(), QStringLiteral("Tuning 99"));
    QCOMPARE(NextTuningName(names), QStringLiteral("Tuning 100"));
}

void TestTuningStore::appendGoesToTheEnd() {
    const QStringList lines = linesNamed({"Standard", "Tuning 01", "Tuning 02", "Tuning 04"});
    const TuningEdit edit = AppendTuning(lines, QStringLiteral("31.12.2026"), sampleRow());
    QVERIFY(edit.changed);
    QCOMPARE(edit.lines.size(), 5);
    QCOMPARE(edit.selected, 4);
    QCOMPARE(edit.lines.mid(0, 4), lines);
    QVERIFY(edit.lines[4].startsWith(QStringLiteral("Tuning 03|Ohne Beschreibung|31.12.2026|")));
    QCOMPARE(AppendTuning({}, QStringLiteral("x"), sampleRow()).selected, 0);
}

void TestTuningStore::replaceKeepsStoredName() {
    const QStringList lines = linesNamed({"Standard", "Mein Tuning"});
    const TuningEdit edit =
        ReplaceTuning(lines, 1, QStringLiteral("neu"), QStringLiteral("02.02.2026"), sampleRow());
    QVERIFY(edit.changed);
    QCOMPARE(edit.selected, 1);
    QCOMPARE(edit.lines[0], lines[0]);
    QCOMPARE(edit.lines[1], FormatTuningLine(QStringLiteral("Mein Tuning"), QStringLiteral("neu"),
                                             QStringLiteral("02.02.2026"), sampleRow()));
    QVERIFY(!ReplaceTuning(lines, 2, {}, {}, sampleRow()).changed);
    QVERIFY(!ReplaceTuning(lines, -1, {}, {}, sampleRow()).changed);
}

void TestTuningStore::rewriteHead() {
    QStringList lines = linesNamed({"Standard", "Alt"});
    lines[1] =
        QStringLiteral("Alt|d|01.01.2026|") + FormatTuningLine({}, {}, {}, sampleRow()).mid(3);
    const TuningRow loaded = SplitTuningValues(TuningValuesPart(lines[1])).values;
    const TuningEdit edit =
        RewriteTuningHead(lines, 1, QStringLiteral("Neu"), QStringLiteral("Beschreibung"),
                          QStringLiteral("01.01.2026"), loaded);
    QCOMPARE(edit.lines[1],
             QStringLiteral("Neu|Beschreibung|01.01.2026|") + TuningValuesPart(lines[1]));
    QVERIFY(!RewriteTuningHead({}, 0, {}, {}, {}, loaded).changed);
}

void TestTuningStore::deleteSelection_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("remaining");
    QTest::newRow("last entry") << 2 << 1 << QStringList{"Standard", "A"};
    QTest::newRow("middle entry") << 1 << 1 << QStringList{"Standard", "B"};
    QTest::newRow("first entry") << 0 << 0 << QStringList{"A", "B"};
}

void TestTuningStore::deleteSelection() {
    QFETCH(int, deleted);
    QFETCH(int, selected);
    QFETCH(QStringList, remaining);
    const TuningEdit edit = DeleteTuning(linesNamed({"Standard", "A", "B"}), deleted);
    QVERIFY(edit.changed);
    QCOMPARE(edit.selected, selected);
    QCOMPARE(TuningNames(edit.lines), remaining);
}

void TestTuningStore::moves_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("order");
    const QStringList same{"A", "B", "C"};
    QTest::newRow("up from the middle") << true << 1 << true << 0 << QStringList{"B", "A", "C"};
    QTest::newRow("up on the first") << true << 0 << false << 0 << same;
    QTest::newRow("down from the middle") << false << 1 << true << 2 << QStringList{"A", "C", "B"};
    QTest::newRow("down on the last") << false << 2 << false << 2 << same;
    QTest::newRow("up without selection") << true << -1 << false << -1 << same;
    QTest::newRow("down without selection") << false << -1 << false << -1 << same;
}

void TestTuningStore::moves() {
    QFETCH(bool, up);
    QFETCH(int, from);
    QFETCH(bool, changed);
    QFETCH(int, selected);
    QFETCH(QStringList, order);
    const QStringList lines = linesNamed({"A", "B", "C"});
    const TuningEdit edit = up ? MoveTuningUp(lines, from) : MoveTuningDown(lines, from);
    QCOMPARE(edit.changed, changed);
    QCOMPARE(edit.selected, selected);
    QCOMPARE(TuningNames(edit.lines), order);
}

void TestTuningStore::onlyStandard() {
    const QStringList lines = linesNamed({"Standard"});
    QVERIFY(isStandardTuning(lines, 0));
    QVERIFY(!MoveTuningUp(lines, 0).changed);
    QVERIFY(!MoveTuningDown(lines, 0).changed);
    QCOMPARE(findStandardTuning(linesNamed({"A", "standard", "Standard"})), 2);
    QCOMPARE(findStandardTuning(linesNamed({"A"})), -1);
}

void TestTuningStore::checks() {
    const QStringList lines = linesNamed({"Standard", "A", "B"});
    QVERIFY(!nameTakenByOther(lines, 1, QStringLiteral("A")));
    QVERIFY(nameTakenByOther(lines, 1, QStringLiteral("B")));
    QVERIFY(nameTakenByOther(lines, 1, QStringLiteral("Standard")));
    QVERIFY(!nameTakenByOther(lines, 1, QStringLiteral("a")));
    QVERIFY(!isStandardTuning(lines, 3));
    QVERIFY(!isStandardTuning(lines, -1));
    QVERIFY(!canApplyTuning(SplitTuningValues(QString()).values));
    QVERIFY(canApplyTuning(sampleRow()));
    TuningRow shorter = sampleRow();
    shorter[35].clear();
    QVERIFY(!canApplyTuning(shorter));
    QCOMPARE(protectedStandardMessage(), QStringLiteral("Das Standard-Tuning ist geschützt."));
    QCOMPARE(noSelectionMessage(), QStringLiteral("Es muss 1 Tuning ausgewählt sein."));
}

void TestTuningStore::loadFailures_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("folder missing")
        << false << "BUS" << int(TuningLoadError::FolderMissing)
        << "Das Verzeichnis für gespeicherte Tunings konnte nicht gefunden werden.";
    QTest::newRow("file missing")
        << true << "BUS" << int(TuningLoadError::FileMissing)
        << "Die Datei für 'BUS' konnte nicht gefunden werden.\n\rWählen Sie das Fahrzeug "
           "im Quicktuning aus: Dort kann sie mit den Werten aus der "
           "Handling-Datei angelegt werden.";
    QTest::newRow("unsafe name") << true << "../optionen" << int(TuningLoadError::UnsafeName)
                                 << unsafeVehicleNameMessage(QStringLiteral("../optionen"));
    QTest::newRow("a folder of that name")
        << true << "DIR" << int(TuningLoadError::Unreadable) << "";
}

void TestTuningStore::loadFailures() {
    QFETCH(bool, folder);
    QFETCH(QString, vehicle);
    QFETCH(int, failure);
    QFETCH(QString, message);
    ProgramFolder dir;
    if (folder) {
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Tunings/DIR.vxk")));
        dir.write(QStringLiteral("optionen.vxk"), "x\r\n");
    }
    const TuningFileRead file = loadTuningFile(dir.path(), vehicle);
    QCOMPARE(int(file.failure), failure);
    QVERIFY(file.lines.isEmpty());
    QVERIFY(!file.error.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(file.error, message);
}

void TestTuningStore::loadRefusesPipes() {
#ifndef Q_OS_UNIX
    QSKIP("pipes are made with mkfifo");
#else
    ProgramFolder dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Tunings")));
    const QByteArray pipe = QFile::encodeName(dir.file(QStringLiteral("Tunings/PIPE.vxk")));
    QCOMPARE(mkfifo(pipe.constData(), 0600), 0);
    const TuningFileRead file = loadTuningFile(dir.path(), QStringLiteral("PIPE"));
    QCOMPARE(file.failure, TuningLoadError::Unreadable);
    QVERIFY(!saveTuningFile(dir.path(), QStringLiteral("PIPE"), {QStringLiteral("x")}, {}).ok);
#endif
}

void TestTuningStore::lineEnds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF") << QByteArray("Standard|a|b|X 1\r\nT\xe4st|c|d|X 2\r\n");
    QTest::newRow("LF") << QByteArray("Standard|a|b|X 1\nT\xe4st|c|d|X 2\n");
    QTest::newRow("CR") << QByteArray("Standard|a|b|X 1\rT\xe4st|c|d|X 2");
}

void TestTuningStore::lineEnds() {
    QFETCH(QByteArray, bytes);
    ProgramFolder dir;
    dir.write(QStringLiteral("Tunings/BUS.vxk"), bytes);
    const TuningFileRead file = loadTuningFile(dir.path(), QStringLiteral("BUS"));
    QVERIFY(file.ok());
    QCOMPARE(TuningNames(file.lines), (QStringList{"Standard", QStringLiteral("Täst")}));
}

void TestTuningStore::saveRoundTripBytes() {
    ProgramFolder dir;
    const QByteArray bytes("Standard|Werkszustand|01.01.2026|BUS 1.5 2\r\n"
                           "G\xfcnther|\xe4\xf6\xfc\xdf|02.01.2026|BUS 0.35  x\r\n");
    dir.write(QStringLiteral("Tunings/BUS.vxk"), bytes);
    const TuningFileRead file = loadTuningFile(dir.path(), QStringLiteral("BUS"));
    QVERIFY(file.ok());
    QVERIFY(saveTuningFile(dir.path(), QStringLiteral("BUS"), file.lines, file.stamp).ok);
    QCOMPARE(dir.read(QStringLiteral("Tunings/BUS.vxk")), bytes);
}

void TestTuningStore::saveRefusesNewFilesAndUnsafeNames() {
    ProgramFolder dir;
    QVERIFY(!saveTuningFile(dir.path(), QStringLiteral("BUS"), {QStringLiteral("x")}, {}).ok);
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Tunings")));
    const TuningSave missing =
        saveTuningFile(dir.path(), QStringLiteral("BUS"), {QStringLiteral("x")}, {});
    QVERIFY(!missing.ok);
    QVERIFY(!dir.exists(QStringLiteral("Tunings/BUS.vxk")));
    const TuningSave unsafe =
        saveTuningFile(dir.path(), QStringLiteral("../optionen"), {QStringLiteral("x")}, {});
    QVERIFY(!unsafe.ok);
    QCOMPARE(unsafe.error, unsafeVehicleNameMessage(QStringLiteral("../optionen")));
    QVERIFY(!dir.exists(QStringLiteral("optionen.vxk")));
}

void TestTuningStore::saveFailureKeepsFile() {
    ProgramFolder dir;
    dir.write(QStringLiteral("Tunings/BUS.vxk"), "Standard|a|b|BUS 1\r\n");
    const QString path = dir.file(QStringLiteral("Tunings/BUS.vxk"));
    ScopedWriteFault fault([&](const QString& p) { return p == path; },
                           QStringLiteral("Kein Platz."));
    const FileStamp loaded = loadTuningFile(dir.path(), QStringLiteral("BUS")).stamp;
    const TuningSave result =
        saveTuningFile(dir.path(), QStringLiteral("BUS"), {QStringLiteral("neu")}, loaded);
    QVERIFY(!result.ok);
    QVERIFY(result.error.contains(QStringLiteral("BUS.vxk")));
    QCOMPARE(dir.read(QStringLiteral("Tunings/BUS.vxk")), QByteArray("Standard|a|b|BUS 1\r\n"));
}

void TestTuningStore::nulByteWarnsAndLocksTheFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("position");
    QTest::newRow("NUL before the Standard line")
        << QByteArray("Sport|a|b|BUS 2\r\n\0Standard|a|b|BUS 1\r\n", 38) << QStringList{"Sport"}
        << 17;
    QTest::newRow("NUL inside a line")
        << QByteArray("Standard|a|b|BUS 1\r\nSp\0ort|a|b|BUS 2\r\n", 38)
        << QStringList{"Standard", ""} << 22;
}

// What stands after a NUL byte is not loaded; writing the file back would lose it for good,
// so it is never written until mended.
void TestTuningStore::nulByteWarnsAndLocksTheFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(int, position);
    ProgramFolder dir;
    dir.write(QStringLiteral("Tunings/BUS.vxk"), bytes);
    const QString path = dir.file(QStringLiteral("Tunings/BUS.vxk"));
    const TuningFileRead file = loadTuningFile(dir.path(), QStringLiteral("BUS"));
    QVERIFY(file.ok());
    QCOMPARE(TuningNames(file.lines), names);
    QCOMPARE(file.warning, nulInTuningFileWarning(path, position));
    const TuningSave saved = saveTuningFile(dir.path(), QStringLiteral("BUS"),
                                            file.lines + QStringList{"Neu|a|b|BUS 3"}, file.stamp);
    QVERIFY(!saved.ok);
    QCOMPARE(saved.error, nulInTuningFileRefusal(path, position));
    QCOMPARE(dir.read(QStringLiteral("Tunings/BUS.vxk")), bytes);
}

void TestTuningStore::byteOrderMarkIsNoPartOfTheFirstName() {
    ProgramFolder dir;
    const QByteArray bytes = "\xEF\xBB\xBFStandard|a|b|BUS 1\r\nSport|c|d|BUS 2\r\n";
    dir.write(QStringLiteral("Tunings/BUS.vxk"), bytes);
    TuningFileRead file = loadTuningFile(dir.path(), QStringLiteral("BUS"));
    QVERIFY(file.ok());
    QCOMPARE(findStandardTuning(file.lines), 0);
    QVERIFY(isStandardTuning(file.lines, 0));
    QVERIFY(saveTuningFile(dir.path(), QStringLiteral("BUS"), file.lines, file.stamp).ok);
    QCOMPARE(dir.read(QStringLiteral("Tunings/BUS.vxk")), bytes);
}

// A file the load would refuse is not written.
void TestTuningStore::saveOverTheLineLimitIsRefused() {
    ProgramFolder dir;
    const QByteArray old = "Standard|a|b|BUS 1\r\n";
    dir.write(QStringLiteral("Tunings/BUS.vxk"), old);
    const TuningFileRead file = loadTuningFile(dir.path(), QStringLiteral("BUS"));
    QStringList lines(kMaxLineCount + 1, QStringLiteral("T|||BUS 1"));
    const TuningSave saved = saveTuningFile(dir.path(), QStringLiteral("BUS"), lines, file.stamp);
    QVERIFY(!saved.ok);
    QCOMPARE(saved.error, cannotWriteMessage(dir.file(QStringLiteral("Tunings/BUS.vxk")),
                                             wouldHaveTooManyLinesReason()));
    QVERIFY(saved.error.contains(QStringLiteral("1000000 Zeilen")));
    QCOMPARE(dir.read(QStringLiteral("Tunings/BUS.vxk")), old);
    lines.removeLast();
    QVERIFY(saveTuningFile(dir.path(), QStringLiteral("BUS"), lines, file.stamp).ok);
    QVERIFY(loadTuningFile(dir.path(), QStringLiteral("BUS")).ok());
}

void TestTuningStore::fileChangedByAnotherProgramIsNotOverwritten() {
#ifdef Q_OS_UNIX
    ProgramFolder dir;
    dir.write(QStringLiteral("Tunings/BUS.vxk"), "Standard|a|b|BUS 1\r\n");
    const TuningFileRead file = loadTuningFile(dir.path(), QStringLiteral("BUS"));
    // Same length and time, other bytes.
    dir.write(QStringLiteral("theirs.vxk"), "Standard|a|b|BUS 2\r\n");
    QCOMPARE(QProcess::execute(
                 QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("touch -r Tunings/BUS.vxk theirs.vxk && "
                                                       "cp -p theirs.vxk Tunings/BUS.vxk")}),
             0);
    const TuningSave saved = saveTuningFile(dir.path(), QStringLiteral("BUS"),
                                            file.lines + QStringList{"Neu|a|b|BUS 3"}, file.stamp);
    QVERIFY(!saved.ok);
    QVERIFY(saved.changedOutside);
    QCOMPARE(saved.error, changedOutsideMessage(dir.file(QStringLiteral("Tunings/BUS.vxk"))));
    QCOMPARE(dir.read(QStringLiteral("Tunings/BUS.vxk")), QByteArray("Standard|a|b|BUS 2\r\n"));
#else
    QSKIP("needs sh");
#endif
}

void TestTuningStore::createNeverReplaces() {
    ProgramFolder dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Tunings")));
    QVERIFY(createTuningFile(dir.path(), QStringLiteral("BUS"), {QStringLiteral("a")}).ok);
    QVERIFY(!createTuningFile(dir.path(), QStringLiteral("BUS"), {QStringLiteral("b")}).ok);
    QCOMPARE(dir.read(QStringLiteral("Tunings/BUS.vxk")), QByteArray("a\r\n"));
    QVERIFY(!createTuningFile(dir.path(), QStringLiteral("CON"), {QStringLiteral("a")}).ok);
}

QTEST_GUILESS_MAIN(TestTuningStore)
#include "tst_tuning_store.moc"
