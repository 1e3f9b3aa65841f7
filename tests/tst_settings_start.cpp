// Reading optionen.ini at start: creation with defaults, repair of a hand-edited file,
// the automatic load.
#include "core/line_file.h"
#include "core/settings_lines.h"
#include "main_window/U_VX.h"
#include "options/U_VX_Optionen.h"
#include "support/test_helpers.h"
#include "support/two_writers.h"

#include <QComboBox>
#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace vexkor;
using namespace vexkor::test;

namespace {
const QString kCreated =
    QStringLiteral("Es konnte keine Initialisierungs-Datei gefunden werden.\n\r"
                   "Die Datei wurde mit den Standard-Einstellungen erstellt.");
const QString kNotLocated =
    QStringLiteral("Die Handlingdatei konnte noch nicht lokalisiert werden.");
} // namespace

class TestSettingsStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void firstStartWithSample();
    void repair_data();
    void repair();
    void handEditedFileAtStart_data();
    void handEditedFileAtStart();
    void unreadableSettingsFile();
    void autoLoadOff();
    void firstStartThatCannotWrite();
    void hostileSettingsFile_data();
    void hostileSettingsFile();
    void mergeKeepsTheOtherInstancesLines_data();
    void mergeKeepsTheOtherInstancesLines();
    void twoInstancesWriteTheSettingsAtOnce();
};

void TestSettingsStart::defaults() {
    const QStringList lines = defaultSettings(true);
    QCOMPARE(lines.size(), kSettingCount);
    QCOMPARE(lines, (QStringList{"1", "data/handling.cfg", "0", "1", "1", "0", "1", "0", "0", "0",
                                 "1", "1", "Rel"}));
    QCOMPARE(defaultSettings(false).at(AutoLoad), QStringLiteral("0"));
    QVERIFY(isOn(lines, AutoLoad));
    QVERIFY(!isOn(lines, SaveAutomatically));
    QVERIFY(!isOn(lines, 40)); // a line that is not there is off
    QVERIFY(!isOn({QStringLiteral(" 1")}, 0));
}

void TestSettingsStart::firstStartWithSample() {
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"),
                 fixtureBytes(QStringLiteral("main/handling.cfg")));
    TestProgram tp(folder);
    tp.prompter.expect(BoxKind::Information, kCreated);
    tp.start();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(folder.read(QStringLiteral("optionen.ini")).left(3), QByteArray("1\r\n"));
    QCOMPARE(child<QComboBox>(tp.main(), "CB_A")->count(), 5);
    QVERIFY(!tp.windows().options->isVisible());
    QVERIFY(tp.main().OptionsLoaded());
}

void TestSettingsStart::repair_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("repaired");
    QTest::addColumn<bool>("changed");
    const QStringList d = defaultSettings(true);
    QTest::newRow("complete") << d << d << false;
    QTest::newRow("empty file") << QStringList{} << d << true;
    QTest::newRow("five lines") << d.mid(0, 5) << d << true;
    QStringList path = d;
    path[HandlingFile] = QStringLiteral("C:\\gta\\data\\handling.cfg");
    QStringList shortPath = path.mid(0, 2);
    QTest::newRow("path kept, rest filled") << shortPath << path << true;
    QStringList junk = d;
    junk[SaveAutomatically] = QStringLiteral("ja");
    junk[PathMode] = QStringLiteral("relativ");
    QTest::newRow("junk on flag and mode lines") << junk << d << true;
    QStringList bothOn = d;
    bothOn[SaveAutomatically] = QStringLiteral("1"); // and AskEachTime is "1" too
    QTest::newRow("radio pair with two choices") << bothOn << d << true;
    QStringList bothOff = d;
    bothOff[ReplaceOldCopy] = QStringLiteral("0");
    QTest::newRow("radio pair with none") << bothOff << d << true;
    QStringList longer = d;
    longer << QStringLiteral("extra");
    QTest::newRow("lines past the 13th dropped") << longer << d << false;
    QStringList emptyPath = d;
    emptyPath[HandlingFile].clear();
    QTest::newRow("empty path is a path") << emptyPath << emptyPath << false;
}

void TestSettingsStart::repair() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, repaired);
    QFETCH(bool, changed);
    const RepairedSettings result = repairSettings(lines, true);
    QCOMPARE(result.lines, repaired);
    QCOMPARE(result.repaired, changed);
}

void TestSettingsStart::handEditedFileAtStart_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("message");
    QTest::newRow("three lines, LF") << QByteArray("0\ndata/handling.cfg\n1\n") << true;
    QTest::newRow("junk flag") << QByteArray(
                                      "0\r\ndata/handling.cfg\r\n2\r\n1\r\n1\r\n0\r\n1\r\n0\r\n"
                                      "0\r\n0\r\n1\r\n0\r\nRel\r\n")
                               << true;
    QTest::newRow("binary garbage") << QByteArray("\xff\xfe\x01\x02\r\r\r") << true;
    QTest::newRow("CR only, complete") << QByteArray("0\rdata/handling.cfg\r0\r1\r1\r0\r1\r0\r0\r"
                                                     "0\r1\r0\rRel")
                                       << false;
}

// Repaired once, said once, and nothing reads past the 13 lines.
void TestSettingsStart::handEditedFileAtStart() {
    QFETCH(QByteArray, file);
    QFETCH(bool, message);
    ProgramFolder folder;
    folder.write(QStringLiteral("optionen.ini"), file);
    TestProgram tp(folder);
    if (message)
        tp.prompter.expect(BoxKind::Information, settingsRepairedMessage());
    tp.start();
    VERIFY_BOXES(tp.prompter);
    const QStringList& lines = tp.ctx().settings.lines();
    QCOMPARE(lines.size(), kSettingCount);
    QCOMPARE(repairSettings(lines, false).repaired, false);
    if (message)
        QCOMPARE(readLines(folder.file(QStringLiteral("optionen.ini"))).lines, lines);
    // A second start finds nothing to repair.
    tp.program.reset();
    TestProgram again(folder);
    again.start();
    VERIFY_BOXES(again.prompter);
}

void TestSettingsStart::unreadableSettingsFile() {
    ProgramFolder folder;
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}, false));
    const QString ini = folder.file(QStringLiteral("optionen.ini"));
    QFile::setPermissions(ini, QFileDevice::Permissions());
    TestProgram tp(folder);
    tp.prompter.expect(BoxKind::Error,
                       cannotOpenMessage(ini, QStringLiteral("Zugriff verweigert.")));
    tp.start();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(tp.ctx().settings.lines(), defaultSettings(false));
}

void TestSettingsStart::autoLoadOff() {
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"),
                 fixtureBytes(QStringLiteral("main/handling.cfg")));
    folder.writeSettings(settingsWith({{AutoLoad, QStringLiteral("0")}}));
    TestProgram tp(folder);
    tp.start();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(child<QComboBox>(tp.main(), "CB_A")->count(), 0);
    QVERIFY(tp.ctx().state.doc.LB_D.isEmpty());
    QVERIFY(tp.main().titlePanel()); // animation on by default
}

// The notice that the file was created comes only when it was.
void TestSettingsStart::firstStartThatCannotWrite() {
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"),
                 fixtureBytes(QStringLiteral("main/handling.cfg")));
    const QString ini = folder.file(QStringLiteral("optionen.ini"));
    ScopedWriteFault full([&](const QString& path) { return path == ini; },
                          QStringLiteral("Kein Speicherplatz mehr."));
    TestProgram tp(folder);
    tp.prompter.expect(BoxKind::Error,
                       cannotWriteMessage(ini, QStringLiteral("Kein Speicherplatz mehr.")));
    tp.start();
    VERIFY_BOXES(tp.prompter);
    QVERIFY(!folder.exists(QStringLiteral("optionen.ini")));
    QCOMPARE(tp.ctx().settings.lines(), defaultSettings(true));
    QCOMPARE(child<QComboBox>(tp.main(), "CB_A")->count(), 5); // the defaults are in force
}

void TestSettingsStart::hostileSettingsFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("10 MB after the 13 lines") << "huge";
}

// A pipe would hang the start in open(), a device would fill the memory: neither is
// opened. Of a huge file only the first few KB are read.
void TestSettingsStart::hostileSettingsFile() {
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    ProgramFolder folder;
    const QString ini = folder.file(QStringLiteral("optionen.ini"));
    const QStringList lines = settingsWith({{TitleAnimation, QStringLiteral("0")}}, false);
    TestProgram tp(folder);
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(ini).constData(), 0644), 0);
        tp.prompter.expect(BoxKind::Error, cannotOpenMessage(ini, notRegularFileReason()));
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), ini));
        tp.prompter.expect(BoxKind::Error, cannotOpenMessage(ini, notRegularFileReason()));
    } else {
        folder.write(QStringLiteral("optionen.ini"), lines.join(QStringLiteral("\r\n")).toLatin1() +
                                                         "\r\n" +
                                                         QByteArray(10 * 1024 * 1024, 'x'));
    }
    tp.start();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(tp.ctx().settings.lines(),
             kind == QLatin1String("huge") ? lines : defaultSettings(false));
    QVERIFY(tp.main().OptionsLoaded());
#else
    QSKIP("needs named pipes and /dev");
#endif
}

void TestSettingsStart::mergeKeepsTheOtherInstancesLines_data() {
    QTest::addColumn<QList<std::pair<int, QString>>>("here");   // changed in this instance
    QTest::addColumn<QList<std::pair<int, QString>>>("there");  // changed by the other one
    QTest::addColumn<QList<std::pair<int, QString>>>("merged"); // the file afterwards
    using Lines = QList<std::pair<int, QString>>;
    const QString on = QStringLiteral("1");
    const QString off = QStringLiteral("0");
    QTest::newRow("different lines: both kept")
        << Lines{{TitleAnimation, off}} << Lines{{FillGaps, off}}
        << Lines{{TitleAnimation, off}, {FillGaps, off}};
    QTest::newRow("the same line: this instance's")
        << Lines{{TitleAnimation, off}} << Lines{{TitleAnimation, off}, {WithoutBackup, on}}
        << Lines{{TitleAnimation, off}, {WithoutBackup, on}};
    // A pair is one setting: never one line of each instance.
    QTest::newRow("one line of a pair here, the pair there: the pair from here")
        << Lines{{SaveAutomatically, on}, {AskEachTime, off}}
        << Lines{{SaveAsCopy, off}, {SaveIntoOriginal, on}}
        << Lines{{SaveAutomatically, on},
                 {AskEachTime, off},
                 {SaveAsCopy, off},
                 {SaveIntoOriginal, on}};
    QTest::newRow("the path and its mode go together")
        << Lines{{PathMode, QStringLiteral("Abs")}}
        << Lines{{HandlingFile, QStringLiteral("anders/handling.cfg")}}
        << Lines{{PathMode, QStringLiteral("Abs")}};
    QTest::newRow("nothing changed here: the file as it is")
        << Lines{} << Lines{{AutoLoad, off}, {TitleAnimation, off}}
        << Lines{{AutoLoad, off}, {TitleAnimation, off}};
}

void TestSettingsStart::mergeKeepsTheOtherInstancesLines() {
    using Lines = QList<std::pair<int, QString>>;
    QFETCH(Lines, here);
    QFETCH(Lines, there);
    QFETCH(Lines, merged);
    const QStringList read = defaultSettings(true);
    const auto with = [&](const Lines& changes) {
        QStringList lines = read;
        for (const auto& [line, text] : changes)
            lines[line] = text;
        return lines;
    };
    QCOMPARE(mergeSettings(read, with(here), with(there)), with(merged));
}

// Two instances press "OK" in their options dialogs at the same moment, each with a setting
// of its own changed: the file holds both.
void TestSettingsStart::twoInstancesWriteTheSettingsAtOnce() {
#ifdef Q_OS_LINUX
    ProgramFolder folder;
    folder.write(kSampleHandlingFile, sampleHandlingBytes());
    const QStringList read = defaultSettings(true);
    folder.writeSettings(read);
    const TwoWritersRun run =
        runTwoWriters([](int) {},
                      [&](int k) {
                          QStringList lines = read;
                          lines[k == 0 ? TitleAnimation : FillGaps] = QStringLiteral("0");
                          const SettingsWrite written = storeSettings(folder.path(), lines, read);
                          return QByteArray(written.result.ok ? "ok" : "failed");
                      });
    QVERIFY(run.ended[0] && run.ended[1]);
    QVERIFY(!run.bothInside);
    QCOMPARE(run.results[0], QByteArray("ok"));
    QCOMPARE(run.results[1], QByteArray("ok"));
    QStringList expected = read;
    expected[TitleAnimation] = QStringLiteral("0");
    expected[FillGaps] = QStringLiteral("0");
    QCOMPARE(folder.read(kSettingsFileName), joinLines(expected));
#else
    QSKIP("needs fork");
#endif
}

QTEST_MAIN(TestSettingsStart)
#include "tst_settings_start.moc"
