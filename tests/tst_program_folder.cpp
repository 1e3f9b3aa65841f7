// Where the program keeps its files: a portable folder beside the executable, the user's
// folder of an installed program laid out from its template, VEXKOR_PROGRAM_DIR over both;
// the real executable started as a process from an unrelated folder.
#include "core/program_folder.h"
#include "handling/handling_load.h"
#include "support/test_helpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace vexkor;
using namespace vexkor::test;

namespace {

// The first line of the first start's box.
const QString kCreated = QStringLiteral("Es konnte keine Initialisierungs-Datei gefunden werden.");

void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator entries(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString target = QDir(to).filePath(entries.fileName());
        if (entries.fileInfo().isDir())
            copyTree(entries.filePath(), target);
        else if (!QFile::copy(entries.filePath(), target))
            qFatal("cannot copy %s", qPrintable(entries.filePath()));
    }
}

// The installed template as the package lays it out below <root>/usr/share/vexkor.
QString makeTemplate(const QString& root) {
    const QString dir = root + QStringLiteral("/usr/share/vexkor");
    copyTree(QStringLiteral(VEXKOR_DATA "/Hilfe"), dir + QStringLiteral("/Hilfe"));
    copyTree(QStringLiteral(VEXKOR_DATA "/Tunings"), dir + QStringLiteral("/Tunings"));
    QDir().mkpath(dir + QStringLiteral("/data"));
    writeFileBytes(dir + QStringLiteral("/data/handling.cfg"), sampleHandlingBytes());
    return dir;
}

int sampleVehicles() {
    ProgramState state;
    ScriptedPrompter prompter;
    LoadHandlingFile(state, QStringLiteral(VEXKOR_DATA "/handling.cfg"), prompter);
    return state.doc.vehicleCount();
}

QStringList entriesOf(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A whole run of the real executable at exe, started in cwd with a fresh HOME, quitting
// after its start; what it printed.
struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
};

Run runProgram(const QString& exe, const QString& cwd, const QString& home, const QString& override,
               const QStringList& arguments = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"VEXKOR_PROGRAM_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VEXKOR_QUIT_AFTER_START"), QStringLiteral("1"));
    if (!override.isEmpty())
        env.insert(QString::fromLatin1(kProgramDirVariable), override);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(cwd);
    process.start(exe, arguments);
    Run run;
    // Only a guard against a hang, not a measure.
    if (!process.waitForFinished(240000)) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// The places of one scenario below a temporary root.
struct Setup {
    QTemporaryDir root;
    QString exe, home, elsewhere;
    QString path(const QString& relative) const { return root.filePath(relative); }
};

enum class Layout { Portable, Installed };

void makeSetup(Setup& s, Layout layout) {
    QVERIFY(s.root.isValid());
    s.home = s.path(QStringLiteral("home"));
    s.elsewhere = s.path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(s.home));
    QVERIFY(QDir().mkpath(s.elsewhere));
    const QString bin = layout == Layout::Portable ? s.path(QStringLiteral("portable"))
                                                   : s.path(QStringLiteral("usr/bin"));
    QVERIFY(QDir().mkpath(bin));
    s.exe = bin + QStringLiteral("/vexkor");
    QVERIFY(QFile::copy(QStringLiteral(VEXKOR_EXECUTABLE), s.exe));
    if (layout == Layout::Portable) {
        QVERIFY(QDir().mkpath(bin + QStringLiteral("/data")));
        writeFileBytes(bin + QStringLiteral("/data/handling.cfg"), sampleHandlingBytes());
    } else {
        makeTemplate(s.root.path());
    }
}

} // namespace

Q_DECLARE_METATYPE(Layout)

class TestProgramFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choose_data();
    void choose();
    void layOutFromTemplate();
    void laterLayoutKeepsUserFiles();
    void portableFolderIsLeftAlone();
    void helpFolder_data();
    void helpFolder();
    void realStart_data();
    void realStart();
    void installedSecondStartKeepsUserFiles();
    void installedToolUsesUserFolder();
};

void TestProgramFolder::choose_data() {
    QTest::addColumn<QString>("override");
    QTest::addColumn<bool>("templateBeside");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("expected"); // "exe", "user" or "override"
    QTest::addColumn<bool>("withTemplate");

    QTest::newRow("portable") << QString() << false << true << "exe" << false;
    QTest::newRow("installed") << QString() << true << false << "user" << true;
    // Root may write /usr/bin; the template still marks the installation.
    QTest::newRow("installed, writable for root") << QString() << true << true << "user" << true;
    QTest::newRow("read-only folder without template")
        << QString() << false << false << "user" << false;
    QTest::newRow("override over portable") << "own" << false << true << "override" << false;
    QTest::newRow("override over installed") << "own" << true << false << "override" << true;
}

void TestProgramFolder::choose() {
    QFETCH(QString, override);
    QFETCH(bool, templateBeside);
    QFETCH(bool, writable);
    QFETCH(QString, expected);
    QFETCH(bool, withTemplate);

    QTemporaryDir root;
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("usr/bin"))));
    if (templateBeside)
        QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("usr/share/vexkor"))));
    ProgramFolderInputs in;
    in.executableDir = root.filePath(QStringLiteral("usr/bin"));
    in.executableDirWritable = writable;
    in.userDataDir = root.filePath(QStringLiteral("home/.local/share/Vexkor"));
    if (!override.isEmpty())
        in.overrideDir = root.filePath(override);

    const ProgramFolderPlace place = ChooseProgramFolder(in);
    const QString wanted = expected == QLatin1String("exe")    ? in.executableDir
                           : expected == QLatin1String("user") ? in.userDataDir
                                                               : in.overrideDir;
    QCOMPARE(place.dir, wanted);
    QCOMPARE(place.templateDir,
             withTemplate ? root.filePath(QStringLiteral("usr/share/vexkor")) : QString());
}

void TestProgramFolder::layOutFromTemplate() {
    QTemporaryDir root;
    const ProgramFolderPlace place{root.filePath(QStringLiteral("home/Vexkor")),
                                   makeTemplate(root.path())};
    QVERIFY(LayOutProgramFolder(place).isEmpty());
    const QDir dir(place.dir);
    QCOMPARE(readFileBytes(dir.filePath(QStringLiteral("data/handling.cfg"))),
             sampleHandlingBytes());
    QCOMPARE(entriesOf(dir.filePath(QStringLiteral("Tunings"))),
             entriesOf(QStringLiteral(VEXKOR_DATA "/Tunings")));
    for (const char* folder : {"Kopien", "Sicherungskopien", "Packages"})
        QVERIFY2(QFileInfo(dir.filePath(QString::fromLatin1(folder))).isDir(), folder);
    // The first start proper writes optionen.ini; the help stays in the template.
    QVERIFY(!dir.exists(QStringLiteral("optionen.ini")));
    QVERIFY(!dir.exists(QStringLiteral("Hilfe")));
}

void TestProgramFolder::laterLayoutKeepsUserFiles() {
    QTemporaryDir root;
    const ProgramFolderPlace place{root.filePath(QStringLiteral("home/Vexkor")),
                                   makeTemplate(root.path())};
    QVERIFY(LayOutProgramFolder(place).isEmpty());
    const QDir dir(place.dir);
    const QString tuning = entriesOf(dir.filePath(QStringLiteral("Tunings"))).constFirst();
    writeFileBytes(dir.filePath(QStringLiteral("Tunings/") + tuning), "mein Tuning\r\n");
    writeFileBytes(dir.filePath(QStringLiteral("data/handling.cfg")), "meine Datei\r\n");
    // Even before optionen.ini exists, a file the user has is never replaced.
    QVERIFY(LayOutProgramFolder(place).isEmpty());
    QCOMPARE(readFileBytes(dir.filePath(QStringLiteral("data/handling.cfg"))),
             QByteArray("meine Datei\r\n"));
    writeFileBytes(dir.filePath(QStringLiteral("optionen.ini")), "1\r\n");
    // An update of the package brings a new template; nothing comes back that was removed.
    writeFileBytes(place.templateDir + QStringLiteral("/Tunings/") + tuning, "neu\r\n");
    writeFileBytes(place.templateDir + QStringLiteral("/Tunings/NEU.vxk"), "neu\r\n");
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("data/handling.cfg"))));
    QVERIFY(LayOutProgramFolder(place).isEmpty());
    QCOMPARE(readFileBytes(dir.filePath(QStringLiteral("Tunings/") + tuning)),
             QByteArray("mein Tuning\r\n"));
    QVERIFY(!dir.exists(QStringLiteral("Tunings/NEU.vxk")));
    QVERIFY(!dir.exists(QStringLiteral("data/handling.cfg")));
    QCOMPARE(readFileBytes(dir.filePath(QStringLiteral("optionen.ini"))), QByteArray("1\r\n"));
}

void TestProgramFolder::portableFolderIsLeftAlone() {
    QTemporaryDir root;
    const ProgramFolderPlace place{root.path(), QString()};
    QVERIFY(LayOutProgramFolder(place).isEmpty());
    QVERIFY(entriesOf(root.path()).isEmpty());
}

void TestProgramFolder::helpFolder_data() {
    QTest::addColumn<bool>("withTemplate");
    QTest::addColumn<bool>("ownHelp");
    QTest::addColumn<QString>("expected");
    QTest::newRow("portable") << false << false << "own";
    QTest::newRow("installed") << true << false << "template";
    QTest::newRow("installed, own help") << true << true << "own";
}

void TestProgramFolder::helpFolder() {
    QFETCH(bool, withTemplate);
    QFETCH(bool, ownHelp);
    QFETCH(QString, expected);
    QTemporaryDir root;
    const ProgramFolderPlace place{root.filePath(QStringLiteral("home")),
                                   withTemplate ? root.filePath(QStringLiteral("template"))
                                                : QString()};
    if (ownHelp)
        QVERIFY(QDir().mkpath(place.dir + QStringLiteral("/Hilfe")));
    QCOMPARE(helpFolderPath(place),
             (expected == QLatin1String("own") ? place.dir : place.templateDir) +
                 QStringLiteral("/Hilfe"));
}

void TestProgramFolder::realStart_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<bool>("override");
    QTest::addColumn<QString>("expected"); // relative to the temporary root
    QTest::addColumn<bool>("loaded");

    QTest::newRow("portable, started from another folder")
        << Layout::Portable << false << "portable" << true;
    QTest::newRow("installed") << Layout::Installed << false << "home/.local/share/Vexkor" << true;
    QTest::newRow("override over portable") << Layout::Portable << true << "own" << false;
    QTest::newRow("override over installed") << Layout::Installed << true << "own" << true;
}

void TestProgramFolder::realStart() {
    QFETCH(Layout, layout);
    QFETCH(bool, override);
    QFETCH(QString, expected);
    QFETCH(bool, loaded);

    Setup s;
    makeSetup(s, layout);
    const QString own = s.path(QStringLiteral("own"));
    const Run run = runProgram(s.exe, s.elsewhere, s.home, override ? own : QString());
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));

    const QString folder = s.path(expected);
    QVERIFY2(run.output.contains(QStringLiteral("Programmordner: ") + folder + QLatin1Char('\n')),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("Meldung: ") + kCreated), qPrintable(run.output));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/optionen.ini")));
    const QString loadedLine =
        QStringLiteral("Handlingdatei: data/handling.cfg (%1 Fahrzeuge)").arg(sampleVehicles());
    QCOMPARE(run.output.contains(loadedLine), loaded);
    // Nothing lands where it was started, nor anywhere else it does not belong.
    QCOMPARE(entriesOf(s.elsewhere), QStringList());
    if (!expected.startsWith(QLatin1String("home")))
        QCOMPARE(entriesOf(s.home), QStringList());
    if (expected != QLatin1String("portable"))
        QVERIFY(!QFileInfo::exists(QFileInfo(s.exe).path() + QStringLiteral("/optionen.ini")));
    if (layout == Layout::Installed)
        QCOMPARE(entriesOf(QFileInfo(s.exe).path()), QStringList{QStringLiteral("vexkor")});
}

void TestProgramFolder::installedSecondStartKeepsUserFiles() {
    Setup s;
    makeSetup(s, Layout::Installed);
    QVERIFY(runProgram(s.exe, s.elsewhere, s.home, QString()).exitCode == 0);
    const QDir user(s.path(QStringLiteral("home/.local/share/Vexkor")));
    const QString ini = user.filePath(QStringLiteral("optionen.ini"));
    QStringList lines = QString::fromLatin1(readFileBytes(ini)).split(QStringLiteral("\r\n"));
    QVERIFY(lines.size() > 11);
    lines[11] = QStringLiteral("0");
    const QByteArray changed = lines.join(QStringLiteral("\r\n")).toLatin1();
    writeFileBytes(ini, changed);
    const QString tuning =
        user.filePath(QStringLiteral("Tunings/") +
                      entriesOf(user.filePath(QStringLiteral("Tunings"))).constFirst());
    const QByteArray ownTuning = readFileBytes(tuning).replace("Standard|", "Standard|x");
    writeFileBytes(tuning, ownTuning);

    const Run second = runProgram(s.exe, s.elsewhere, s.home, QString());
    QCOMPARE(second.exitCode, 0);
    QVERIFY2(!second.output.contains(QStringLiteral("Meldung:")), qPrintable(second.output));
    QVERIFY2(second.output.contains(QStringLiteral("Handlingdatei: data/handling.cfg")),
             qPrintable(second.output));
    QCOMPARE(readFileBytes(ini), changed);
    QCOMPARE(readFileBytes(tuning), ownTuning);
}

void TestProgramFolder::installedToolUsesUserFolder() {
    Setup s;
    makeSetup(s, Layout::Installed);
    const QString tool = QFileInfo(s.exe).path() + QStringLiteral("/vexkor-tunings");
    QVERIFY(QFile::copy(QStringLiteral(VEXKOR_TOOL), tool));
    const Run run = runProgram(tool, s.elsewhere, s.home, QString(),
                               {QStringLiteral(VEXKOR_FIXTURES "/tunings/handling.cfg")});
    // Two names of the fixture are refused; the others are written into the user's folder.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("Angelegt: Tunings/BUS.vxk")),
             qPrintable(run.output + run.errors));
    QVERIFY(QFileInfo::exists(s.path(QStringLiteral("home/.local/share/Vexkor/Tunings/BUS.vxk"))));
    QCOMPARE(entriesOf(s.elsewhere), QStringList());
}

QTEST_MAIN(TestProgramFolder)
#include "tst_program_folder.moc"
