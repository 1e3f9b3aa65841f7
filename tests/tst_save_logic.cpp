#include "core/line_file.h"
#include "core/settings_lines.h"
#include "core/text_forms.h"
#include "core/write_guard.h"
#include "handling/handling_load.h"
#include "saving/copy_numbers.h"
#include "saving/copy_sources.h"
#include "saving/save_logic.h"
#include "support/file_faults.h"
#include "support/test_helpers.h"
#include "support/two_writers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

using namespace vexkor;
using namespace vexkor::test;

namespace {

const QString kEdited = QStringLiteral("1234,5");
const QByteArray kEditedInFile = "1234.5";
const QByteArray kOldCopy = "alte Kopie\r\n";

// A program folder with a handling file loaded into a state of its own, as the main
// window holds it after "Laden".
struct Loaded {
    explicit Loaded(const QByteArray& handling = sampleHandlingBytes()) {
        folder.write(QStringLiteral("data/handling.cfg"), handling);
        state.resetForStart(folder.path());
        const LoadOutcome outcome = LoadHandlingFile(state, kSampleHandlingFile, prompter);
        if (outcome != LoadOutcome::Loaded)
            qFatal("the handling file did not load");
        state.startTrackingChanges();
    }
    void edit(const QString& value = kEdited) { state.SetVehicleValue(0, 1, value); }
    QString original() const { return folder.file(QStringLiteral("data/handling.cfg")); }
    // The backups, without the record of their sources beside them.
    QStringList backups() const {
        QStringList files =
            QDir(folder.file(kBackupsFolder)).entryList(QDir::Files | QDir::NoDotAndDotDot);
        files.removeAll(QFileInfo(kBackupSourcesFileName).fileName());
        return files;
    }
    SaveOutcome saveMain(const QStringList& settings) {
        return SaveFromMainWindow(state, settings, prompter, clock);
    }
    SaveOutcome saveDialog(const SaveDialogChoices& choices) {
        return SaveFromDialog(state, choices, prompter, clock);
    }
    void writeCopies(const QList<int>& numbers) const {
        for (int n : numbers)
            folder.write(CopyFileName(n), kOldCopy);
    }

    ProgramFolder folder;
    ScriptedPrompter prompter;
    ProgramState state;
    QDateTime now = QDateTime(QDate(2026, 12, 31), QTime(12, 34, 56));
    Clock clock = [this] { return now; };
};

QList<int> allCopyNumbers() {
    QList<int> numbers;
    for (int n = 1; n <= kHighestCopyNumber; ++n)
        numbers.append(n);
    return numbers;
}

QList<int> range(int from, int to) {
    QList<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers.append(n);
    return numbers;
}

QStringList automatic(const QList<SettingChange>& changes) {
    QStringList lines = settingsWith(changes);
    lines[SaveAutomatically] = QStringLiteral("1");
    lines[AskEachTime] = QStringLiteral("0");
    return lines;
}

QStringList numberedCopies(bool fillGaps) {
    return automatic({{ReplaceOldCopy, QStringLiteral("0")},
                      {ConsecutiveCopies, QStringLiteral("1")},
                      {FillGaps, fillGaps ? QStringLiteral("1") : QStringLiteral("0")}});
}

QStringList intoOriginal(bool withoutBackup, bool ignoreWarning) {
    return automatic({{SaveAsCopy, QStringLiteral("0")},
                      {SaveIntoOriginal, QStringLiteral("1")},
                      {WithoutBackup, withoutBackup ? QStringLiteral("1") : QStringLiteral("0")},
                      {IgnoreWarning, ignoreWarning ? QStringLiteral("1") : QStringLiteral("0")}});
}

SaveDialogChoices dialogCopy(bool replace, bool fillGaps) {
    SaveDialogChoices c;
    c.asCopy = true;
    c.replaceOldCopy = replace;
    c.fillGaps = fillGaps;
    return c;
}

SaveDialogChoices dialogOriginal(bool withoutBackup) {
    SaveDialogChoices c;
    c.asCopy = false;
    c.withoutBackup = withoutBackup;
    return c;
}

// A prompter of a second program instance: it answers the changed-on-disk question as told
// and counts what it was asked; any other box counts as a surprise.
class AnsweringPrompter : public Prompter {
public:
    explicit AnsweringPrompter(Button answer) : answer_(answer) {}
    Button ask(BoxKind, const QString& text, Buttons, Button) override {
        if (text.endsWith(QStringLiteral("Trotzdem speichern?"))) {
            ++asked;
            return answer_;
        }
        ++surprises;
        return Button::None;
    }
    void beep() override {}
    int asked = 0;
    int surprises = 0;

private:
    Button answer_;
};

// What a second program instance does before it saves: it loads the folder's handling file
// and edits one value; a child that cannot load ends at once.
void loadAndEditInChild(ProgramState& state, const ProgramFolder& folder, const QString& edit) {
    ScriptedPrompter quiet;
    state.resetForStart(folder.path());
    if (LoadHandlingFile(state, kSampleHandlingFile, quiet) != LoadOutcome::Loaded)
        _exit(3);
    state.startTrackingChanges();
    state.SetVehicleValue(0, 1, edit);
}

} // namespace

class TestSaveLogic : public QObject {
    Q_OBJECT

private slots:
    void fileNames();
    void copyNumbers_data();
    void copyNumbers();
    void numberedCopy_data();
    void numberedCopy();
    void replaceOldCopyLeavesNumberedCopiesAlone_data();
    void replaceOldCopyLeavesNumberedCopiesAlone();
    void copyOfAnotherFile_data();
    void copyOfAnotherFile();
    void cleanUpForgetsTheDeletedCopies();
    void nothingLoaded();
    void askEachTimeHandsOverToTheDialog();
    void copiesFolder_data();
    void copiesFolder();
    void backupHoldsTheFileOnDisk_data();
    void backupHoldsTheFileOnDisk();
    void twoSavesInOneSecondKeepBothBackups();
    void fileChangedByAnotherProgramIsNotOverwrittenUnasked_data();
    void fileChangedByAnotherProgramIsNotOverwrittenUnasked();
    void unchangedSaveIntoOriginalKeepsTheBytes_data();
    void unchangedSaveIntoOriginalKeepsTheBytes();
    void withoutBackup_data();
    void withoutBackup();
    void originalPathNotValid();
    void failedSaveLeavesEverythingAsItWas_data();
    void failedSaveLeavesEverythingAsItWas();
    void realFullDiskKeepsEverything_data();
    void realFullDiskKeepsEverything();
    void lockedGameFolderIsWrittenInPlaceAfterTheBackup();
    void cleanUpLeavesAFreshFirstCopy();
    void cleanUpWithNothingLoadedWritesAnEmptyCopy();
    void cleanUpReportsACopyThatWillNotGo();
    void twoInstancesSaveTheSameFile_data();
    void twoInstancesSaveTheSameFile();
    void twoInstancesTakeTwoCopyNumbers();
    void fileBeingSavedElsewhereIsReported_data();
    void fileBeingSavedElsewhereIsReported();
};

void TestSaveLogic::fileNames() {
    QCOMPARE(CopyFileName(1), QStringLiteral("Kopien/Kopie 001 von handling.cfg"));
    QCOMPARE(CopyFileName(42), QStringLiteral("Kopien/Kopie 042 von handling.cfg"));
    QCOMPARE(CopyFileName(999), QStringLiteral("Kopien/Kopie 999 von handling.cfg"));
    QCOMPARE(BackupFileName(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))),
             QStringLiteral("Sicherungskopien/Kopie_20260304050607.cfg"));
}

void TestSaveLogic::copyNumbers_data() {
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("firstFree"); // 0: none
    QTest::addColumn<int>("next");

    QTest::newRow("none") << QList<int>{} << 1 << 1;
    QTest::newRow("001 002 005") << QList<int>{1, 2, 5} << 3 << 6;
    QTest::newRow("only 999") << QList<int>{999} << 1 << 0;
    QTest::newRow("998 only") << QList<int>{998} << 1 << 999;
    QTest::newRow("001 to 998 taken") << range(1, 998) << 999 << 999;
    QTest::newRow("001 to 999") << allCopyNumbers() << 0 << 0;
}

void TestSaveLogic::copyNumbers() {
    QFETCH(QList<int>, existing);
    QFETCH(int, firstFree);
    QFETCH(int, next);
    ProgramFolder folder;
    for (int n : existing)
        folder.write(CopyFileName(n), kOldCopy);
    QCOMPARE(FirstFreeCopyNumber(folder.path()).value_or(0), firstFree);
    QCOMPARE(NextCopyNumber(folder.path()).value_or(0), next);
}

void TestSaveLogic::numberedCopy_data() {
    QTest::addColumn<bool>("viaDialog");
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<bool>("fillGaps");
    QTest::addColumn<int>("written"); // 0: the 999 message, nothing written

    for (bool viaDialog : {false, true}) {
        const char* from = viaDialog ? "dialog" : "main";
        auto row = [from](const char* name) -> QTestData& {
            return QTest::addRow("%s: %s", from, name);
        };
        row("001 002 005, gaps") << viaDialog << QList<int>{1, 2, 5} << true << 3;
        row("001 002 005, consecutive") << viaDialog << QList<int>{1, 2, 5} << false << 6;
        row("none, gaps") << viaDialog << QList<int>{} << true << 1;
        row("none, consecutive") << viaDialog << QList<int>{} << false << 1;
        row("only 999, gaps") << viaDialog << QList<int>{999} << true << 1;
        row("only 999, consecutive") << viaDialog << QList<int>{999} << false << 0;
        row("001 to 998 taken, gaps") << viaDialog << range(1, 998) << true << 999;
        row("all, gaps") << viaDialog << allCopyNumbers() << true << 0;
        row("all, consecutive") << viaDialog << allCopyNumbers() << false << 0;
    }
}

void TestSaveLogic::numberedCopy() {
    QFETCH(bool, viaDialog);
    QFETCH(QList<int>, existing);
    QFETCH(bool, fillGaps);
    QFETCH(int, written);
    Loaded l;
    l.writeCopies(existing);
    l.edit();
    if (written == 0)
        l.prompter.expect(BoxKind::Error,
                          QStringLiteral("Fehler beim Speichern.\n\rDie höchste Kopie-Nummer 999 "
                                         "wurde bereits erreicht. Bitte löschen Sie einige "
                                         "ältere Kopien.\n\rEs wurde nicht gespeichert."));

    const SaveOutcome outcome = viaDialog ? l.saveDialog(dialogCopy(false, fillGaps))
                                          : l.saveMain(numberedCopies(fillGaps));

    VERIFY_BOXES(l.prompter);
    for (int n : existing)
        QCOMPARE(l.folder.read(CopyFileName(n)), kOldCopy);
    // The copies, without the record of their sources beside them.
    const QStringList copies =
        QDir(l.folder.file(kCopiesFolder)).entryList({QStringLiteral("Kopie*")}, QDir::Files);
    if (written == 0) {
        QCOMPARE(outcome, SaveOutcome::Stopped);
        QVERIFY(l.state.Modified());
        QCOMPARE(copies.size(), existing.size());
        return;
    }
    QCOMPARE(outcome, SaveOutcome::Saved);
    QVERIFY(!l.state.Modified());
    QCOMPARE(copies.size(), existing.size() + 1);
    const QByteArray bytes = l.folder.read(CopyFileName(written));
    QVERIFY(bytes.contains(kEditedInFile));
    QCOMPARE(bytes, l.state.doc.LB_D.joined(false));
}

void TestSaveLogic::replaceOldCopyLeavesNumberedCopiesAlone_data() {
    QTest::addColumn<bool>("viaDialog");
    QTest::newRow("main window") << false;
    QTest::newRow("dialog") << true;
}

void TestSaveLogic::replaceOldCopyLeavesNumberedCopiesAlone() {
    QFETCH(bool, viaDialog);
    Loaded l;
    l.writeCopies({1, 2});
    for (const QString& value : {QStringLiteral("1111,5"), QStringLiteral("2222,5")}) {
        l.edit(value);
        const SaveOutcome outcome =
            viaDialog ? l.saveDialog(dialogCopy(true, true)) : l.saveMain(automatic({}));
        QCOMPARE(outcome, SaveOutcome::Saved);
        QVERIFY(!l.state.Modified());
        QVERIFY(l.folder.read(kFixedCopyFileName).contains(CommasToPoints(value).toLatin1()));
    }
    QCOMPARE(l.folder.read(CopyFileName(1)), kOldCopy);
    QCOMPARE(l.folder.read(CopyFileName(2)), kOldCopy);
    QVERIFY(!l.folder.exists(CopyFileName(3)));
    VERIFY_BOXES(l.prompter);
}

enum class EarlierCopy { OfAnotherFile, OfThisFile, Unrecorded, RecordOfARemovedCopy };

void TestSaveLogic::copyOfAnotherFile_data() {
    QTest::addColumn<EarlierCopy>("earlier");
    QTest::addColumn<bool>("viaDialog");
    QTest::addColumn<Button>("answer"); // None: no question; Cancel: the box dismissed
    QTest::addColumn<bool>("written");
    QTest::newRow("another file, Ja") << EarlierCopy::OfAnotherFile << false << Button::Yes << true;
    QTest::newRow("another file, Nein")
        << EarlierCopy::OfAnotherFile << false << Button::No << false;
    QTest::newRow("another file, Escape")
        << EarlierCopy::OfAnotherFile << false << Button::Cancel << false;
    // The dialog's target line told it before the click.
    QTest::newRow("another file, from the dialog")
        << EarlierCopy::OfAnotherFile << true << Button::None << true;
    QTest::newRow("this file") << EarlierCopy::OfThisFile << false << Button::None << true;
    QTest::newRow("a copy of unknown source")
        << EarlierCopy::Unrecorded << false << Button::None << true;
    QTest::newRow("the recorded copy is gone")
        << EarlierCopy::RecordOfARemovedCopy << false << Button::None << true;
}

// Every game folder's file is called handling.cfg: replacing the fixed copy of another one
// is asked about, and every copy remembers where it came from.
void TestSaveLogic::copyOfAnotherFile() {
    QFETCH(EarlierCopy, earlier);
    QFETCH(bool, viaDialog);
    QFETCH(Button, answer);
    QFETCH(bool, written);
    Loaded l;
    const QString other = l.folder.file(QStringLiteral("gta/handling.cfg"));
    const QDateTime made(QDate(2026, 12, 30), QTime(9, 15, 0));
    if (earlier != EarlierCopy::RecordOfARemovedCopy)
        l.folder.write(kFixedCopyFileName, kOldCopy);
    if (earlier != EarlierCopy::Unrecorded) {
        const QString source = earlier == EarlierCopy::OfThisFile ? l.original() : other;
        QVERIFY(recordCopySource(l.folder.path(), kFixedCopyFileName, source, made).ok);
    }
    l.edit();
    if (answer != Button::None) {
        l.prompter.expect(
            BoxKind::Warning,
            QStringLiteral("'%1' ist die Kopie von '%2' vom 30.12.2026, 09:15 "
                           "Uhr.\n\rSoll sie durch die Kopie von '%3' ersetzt "
                           "werden?")
                .arg(QDir::toNativeSeparators(kFixedCopyFileName), QDir::toNativeSeparators(other),
                     QDir::toNativeSeparators(l.original())),
            answer == Button::Cancel ? Button::None : answer, Button::Yes | Button::No);
    }
    const SaveOutcome outcome =
        viaDialog ? l.saveDialog({})
                  : l.saveMain(automatic({{SaveAsCopy, QStringLiteral("1")},
                                          {ReplaceOldCopy, QStringLiteral("1")}}));
    VERIFY_BOXES(l.prompter);
    QCOMPARE(outcome, written ? SaveOutcome::Saved : SaveOutcome::Stopped);
    QCOMPARE(l.state.Modified(), !written);
    const std::optional<CopySource> source = copySourceOf(l.folder.path(), kFixedCopyFileName);
    QVERIFY(source);
    if (!written) {
        QCOMPARE(l.folder.read(kFixedCopyFileName), kOldCopy);
        QCOMPARE(source->source, other);
        QCOMPARE(source->made, made);
        return;
    }
    QVERIFY(l.folder.read(kFixedCopyFileName).contains(kEditedInFile));
    QCOMPARE(source->source, QDir::cleanPath(l.original()));
    QCOMPARE(source->made, l.now);
    // The next save of the same file asks nothing.
    l.edit(QStringLiteral("2222,5"));
    QCOMPARE(l.saveMain(automatic(
                 {{SaveAsCopy, QStringLiteral("1")}, {ReplaceOldCopy, QStringLiteral("1")}})),
             SaveOutcome::Saved);
    VERIFY_BOXES(l.prompter);
}

// "Aufräumen" keeps the records of the copies that stay and of the new first copy only.
void TestSaveLogic::cleanUpForgetsTheDeletedCopies() {
    Loaded l;
    l.writeCopies({1, 2, 3});
    l.folder.write(kFixedCopyFileName, kOldCopy);
    const QString other = l.folder.file(QStringLiteral("gta/handling.cfg"));
    const QDateTime made(QDate(2026, 12, 30), QTime(9, 15, 0));
    for (const QString& copy :
         {CopyFileName(1), CopyFileName(2), CopyFileName(3), QString(kFixedCopyFileName)})
        QVERIFY(recordCopySource(l.folder.path(), copy, other, made).ok);
    QVERIFY(CleanUpCopies(l.state, l.clock).ok);
    QCOMPARE(copySourceOf(l.folder.path(), kFixedCopyFileName)->source, other);
    QCOMPARE(copySourceOf(l.folder.path(), CopyFileName(1))->source, QDir::cleanPath(l.original()));
    const QStringList records = readLines(l.folder.file(kCopySourcesFileName)).lines;
    QCOMPARE(records.size(), 2);
    QVERIFY(records.filter(QStringLiteral("Kopie 002")).isEmpty());
}

void TestSaveLogic::nothingLoaded() {
    ProgramFolder folder;
    ScriptedPrompter prompter;
    ProgramState state;
    state.resetForStart(folder.path());
    prompter.expect(BoxKind::Error, QStringLiteral("Es wurde noch keine Datei geladen."));
    QCOMPARE(SaveFromMainWindow(state, automatic({}), prompter, systemClock()),
             SaveOutcome::Stopped);
    VERIFY_BOXES(prompter);
    QVERIFY(!folder.exists(kFixedCopyFileName));
}

void TestSaveLogic::askEachTimeHandsOverToTheDialog() {
    Loaded l;
    l.edit();
    QCOMPARE(l.saveMain(settingsWith({})), SaveOutcome::OpenDialog);
    // The lines are rebuilt already, nothing is written yet.
    QVERIFY(l.state.doc.LB_D.toStringList()
                .join(QLatin1Char('\n'))
                .contains(QLatin1String(kEditedInFile)));
    QVERIFY(l.state.Modified());
    QVERIFY(!l.folder.exists(kFixedCopyFileName));
    VERIFY_BOXES(l.prompter);
}

void TestSaveLogic::copiesFolder_data() {
    QTest::addColumn<int>("route"); // 0 main window, 1 dialog, 2 clean-up
    QTest::addColumn<bool>("folderIsAFile");

    const char* routes[] = {"main window", "dialog", "clean-up"};
    for (int route = 0; route < 3; ++route) {
        QTest::addRow("%s, folder missing", routes[route]) << route << false;
        QTest::addRow("%s, a file in its place", routes[route]) << route << true;
    }
}

void TestSaveLogic::copiesFolder() {
    QFETCH(int, route);
    QFETCH(bool, folderIsAFile);
    Loaded l;
    l.edit();
    QVERIFY(QDir(l.folder.file(kCopiesFolder)).removeRecursively());
    if (folderIsAFile)
        l.folder.write(kCopiesFolder, "kein Ordner");
    const QString folderMessage = QStringLiteral(
        "Das Verzeichnis für die Kopien konnte weder gefunden noch erstellt werden.");
    const QString written = route == 2 ? CopyFileName(1) : kFixedCopyFileName;

    bool ok = false;
    if (route == 2) {
        const FileResult result = CleanUpCopies(l.state);
        ok = result.ok;
        if (!ok)
            QCOMPARE(result.error, folderMessage);
    } else {
        if (folderIsAFile)
            l.prompter.expect(BoxKind::Error, folderMessage);
        const SaveOutcome outcome =
            route == 0 ? l.saveMain(automatic({})) : l.saveDialog(dialogCopy(true, true));
        ok = outcome == SaveOutcome::Saved;
        QCOMPARE(l.state.Modified(), !ok);
    }
    VERIFY_BOXES(l.prompter);
    QCOMPARE(ok, !folderIsAFile);
    QCOMPARE(l.folder.exists(written), !folderIsAFile);
    if (folderIsAFile)
        QCOMPARE(l.folder.read(kCopiesFolder), QByteArray("kein Ordner"));
}

void TestSaveLogic::backupHoldsTheFileOnDisk_data() {
    QTest::addColumn<bool>("viaDialog");
    QTest::newRow("main window") << false;
    QTest::newRow("dialog") << true;
}

void TestSaveLogic::backupHoldsTheFileOnDisk() {
    QFETCH(bool, viaDialog);
    Loaded l;
    l.edit();
    // Another program changed the file after the load; the backup keeps that state.
    const QByteArray onDisk = "; von Hand geändert\nVEXSTAR 1 2 3\n";
    writeFileBytes(l.original(), onDisk);
    l.prompter.expect(BoxKind::Warning, changedOnDiskQuestion(l.original()), Button::Yes,
                      Button::Yes | Button::No);

    const SaveOutcome outcome =
        viaDialog ? l.saveDialog(dialogOriginal(false)) : l.saveMain(intoOriginal(false, false));

    QCOMPARE(outcome, SaveOutcome::Saved);
    VERIFY_BOXES(l.prompter);
    QVERIFY(!l.state.Modified());
    QCOMPARE(l.backups(), QStringList{QStringLiteral("Kopie_20261231123456.cfg")});
    QCOMPARE(l.folder.read(BackupFileName(l.now)), onDisk);
    const QByteArray saved = readFileBytes(l.original());
    QVERIFY(saved.contains(kEditedInFile));
    QCOMPARE(saved, l.state.doc.LB_D.joined(false));
}

void TestSaveLogic::fileChangedByAnotherProgramIsNotOverwrittenUnasked_data() {
    QTest::addColumn<bool>("withBackup");
    QTest::addColumn<int>("answer");
    QTest::newRow("Nein, with backup") << true << int(Button::No);
    QTest::newRow("Escape, with backup") << true << int(Button::None);
    QTest::newRow("Nein, without backup") << false << int(Button::No);
    QTest::newRow("Ja, without backup") << false << int(Button::Yes);
}

// Another process rewrites the file after the load, keeping its length and time: only its
// bytes tell. Nothing it wrote is overwritten unless the user says so.
void TestSaveLogic::fileChangedByAnotherProgramIsNotOverwrittenUnasked() {
#ifdef Q_OS_UNIX
    QFETCH(bool, withBackup);
    QFETCH(int, answer);
    Loaded l;
    l.edit();
    const QByteArray loaded = readFileBytes(l.original());
    QByteArray theirs = loaded;
    const qsizetype digit = theirs.lastIndexOf('1');
    QVERIFY(digit > 0);
    theirs[digit] = '2'; // same length
    writeFileBytes(l.folder.file(QStringLiteral("theirs.cfg")), theirs);
    QCOMPARE(QProcess::execute(
                 QStringLiteral("sh"),
                 {QStringLiteral("-c"), QStringLiteral("touch -r data/handling.cfg theirs.cfg && "
                                                       "cp -p theirs.cfg data/handling.cfg")}),
             0);
    l.prompter.expect(BoxKind::Warning, changedOnDiskQuestion(l.original()),
                      static_cast<Button>(answer), Button::Yes | Button::No);
    if (!withBackup && answer == int(Button::Yes))
        l.prompter.expect(BoxKind::Warning, overwriteOriginalQuestion(), Button::Yes);
    const SaveOutcome outcome = l.saveMain(intoOriginal(!withBackup, false));
    VERIFY_BOXES(l.prompter);
    if (answer == int(Button::Yes)) {
        QCOMPARE(outcome, SaveOutcome::Saved);
        QVERIFY(readFileBytes(l.original()).contains(kEditedInFile));
        // What was saved is now the known state: the next save asks nothing.
        l.edit(QStringLiteral("999"));
        l.prompter.expect(BoxKind::Warning, overwriteOriginalQuestion(), Button::Yes);
        QCOMPARE(l.saveMain(intoOriginal(true, false)), SaveOutcome::Saved);
        VERIFY_BOXES(l.prompter);
    } else {
        QCOMPARE(outcome, SaveOutcome::Stopped);
        QCOMPARE(readFileBytes(l.original()), theirs);
        QVERIFY(l.state.Modified());
        QVERIFY(l.backups().isEmpty());
    }
#else
    QSKIP("needs sh");
#endif
}

void TestSaveLogic::twoSavesInOneSecondKeepBothBackups() {
    Loaded l;
    QVERIFY(!l.folder.exists(kBackupsFolder)); // created by the first save
    l.edit(QStringLiteral("1111,5"));
    const QByteArray beforeFirst = readFileBytes(l.original());
    QCOMPARE(l.saveMain(intoOriginal(false, false)), SaveOutcome::Saved);
    const QByteArray afterFirst = readFileBytes(l.original());
    l.edit(QStringLiteral("2222,5"));
    l.now = l.now.addMSecs(900);
    QCOMPARE(l.saveMain(intoOriginal(false, false)), SaveOutcome::Saved);

    // The first backup is the only copy of the file before the edits: it stays, and the
    // second one gets a suffix.
    QCOMPARE(l.backups(), QStringList({QStringLiteral("Kopie_20261231123456.cfg"),
                                       QStringLiteral("Kopie_20261231123456_2.cfg")}));
    QCOMPARE(l.folder.read(BackupFileName(l.now)), beforeFirst);
    QCOMPARE(l.folder.read(QStringLiteral("Sicherungskopien/Kopie_20261231123456_2.cfg")),
             afterFirst);
    QVERIFY(readFileBytes(l.original()).contains("2222.5"));

    l.now = l.now.addSecs(1);
    QCOMPARE(l.saveMain(intoOriginal(false, false)), SaveOutcome::Saved);
    QCOMPARE(l.backups().size(), 3);
    VERIFY_BOXES(l.prompter);
}

void TestSaveLogic::unchangedSaveIntoOriginalKeepsTheBytes_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray sample = sampleHandlingBytes();
    QTest::newRow("CR LF sample") << sample << sample;
    QByteArray lf = fixtureBytes(QStringLiteral("saving/lf_handling.cfg"));
    QVERIFY(!lf.contains('\r'));
    QTest::newRow("LF file") << lf << QByteArray(lf).replace("\n", "\r\n");
}

void TestSaveLogic::unchangedSaveIntoOriginalKeepsTheBytes() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    Loaded l(file);
    QCOMPARE(l.saveMain(intoOriginal(false, false)), SaveOutcome::Saved);
    QCOMPARE(readFileBytes(l.original()), expected);
    QCOMPARE(l.folder.read(BackupFileName(l.now)), file);
    VERIFY_BOXES(l.prompter);
}

void TestSaveLogic::withoutBackup_data() {
    QTest::addColumn<bool>("viaDialog");
    QTest::addColumn<bool>("ignoreWarning");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");

    const int yes = int(Button::Yes);
    const int no = int(Button::No);
    QTest::newRow("main, warning ignored") << false << true << false << 0 << true;
    QTest::newRow("main, warning, Ja") << false << false << true << yes << true;
    QTest::newRow("main, warning, Nein") << false << false << true << no << false;
    // The dialog cannot switch the question off, whatever line 9 says.
    QTest::newRow("dialog, Ja") << true << true << true << yes << true;
    QTest::newRow("dialog, Nein") << true << true << true << no << false;
}

void TestSaveLogic::withoutBackup() {
    QFETCH(bool, viaDialog);
    QFETCH(bool, ignoreWarning);
    QFETCH(bool, asked);
    QFETCH(int, answer);
    QFETCH(bool, written);
    Loaded l;
    l.edit();
    const QByteArray before = readFileBytes(l.original());
    if (asked)
        l.prompter.expect(BoxKind::Warning,
                          QStringLiteral("Wollen Sie wirklich die Originaldatei überschreiben?"),
                          Button(answer));

    const SaveOutcome outcome = viaDialog ? l.saveDialog(dialogOriginal(true))
                                          : l.saveMain(intoOriginal(true, ignoreWarning));

    VERIFY_BOXES(l.prompter);
    if (asked)
        QCOMPARE(l.prompter.boxes.constFirst().buttons, Buttons(Button::Yes | Button::No));
    QCOMPARE(outcome, written ? SaveOutcome::Saved : SaveOutcome::Stopped);
    QCOMPARE(l.state.Modified(), !written);
    QCOMPARE(readFileBytes(l.original()).contains(kEditedInFile), written);
    if (!written)
        QCOMPARE(readFileBytes(l.original()), before);
    QVERIFY(!l.folder.exists(kBackupsFolder));
}

void TestSaveLogic::originalPathNotValid() {
    Loaded l;
    l.edit();
    l.state.recheckLoadedPath(false);
    const QString message =
        QStringLiteral("Das Speichern in der Originaldatei ist unmöglich, da der Pfad zur Datei "
                       "nicht stimmt.\n\rBitte geben Sie unter Optionen den korrekten Pfad an.");
    l.prompter.expect(BoxKind::Error, message);
    QCOMPARE(l.saveMain(intoOriginal(false, false)), SaveOutcome::Stopped);
    l.prompter.expect(BoxKind::Error, message);
    QCOMPARE(l.saveDialog(dialogOriginal(true)), SaveOutcome::Stopped);
    VERIFY_BOXES(l.prompter);
    QVERIFY(l.state.Modified());
    QVERIFY(!l.folder.exists(kBackupsFolder));
}

namespace {
enum class Fault {
    ReadOnlyOriginal,
    FullDiskOnOriginal,
    FullDiskOnBackup,
    FullDiskOnCopy,
    BackupsFolderIsAFile,
    OriginalRemoved,
};
const QString kDiskFull = QStringLiteral("Auf dem Datenträger ist nicht genügend Speicherplatz.");
} // namespace

void TestSaveLogic::failedSaveLeavesEverythingAsItWas_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("backupLeft"); // a good backup of the unchanged file may stay

    QTest::newRow("read-only original, with backup")
        << Fault::ReadOnlyOriginal << intoOriginal(false, false) << false;
    QTest::newRow("read-only original, without backup")
        << Fault::ReadOnlyOriginal << intoOriginal(true, true) << false;
    QTest::newRow("disk full on the original")
        << Fault::FullDiskOnOriginal << intoOriginal(false, false) << true;
    QTest::newRow("disk full on the backup")
        << Fault::FullDiskOnBackup << intoOriginal(false, false) << false;
    QTest::newRow("disk full on the copy") << Fault::FullDiskOnCopy << automatic({}) << false;
    QTest::newRow("Sicherungskopien is a file")
        << Fault::BackupsFolderIsAFile << intoOriginal(false, false) << false;
    QTest::newRow("original removed after loading")
        << Fault::OriginalRemoved << intoOriginal(true, true) << false;
}

void TestSaveLogic::failedSaveLeavesEverythingAsItWas() {
    QFETCH(Fault, fault);
    QFETCH(QStringList, settings);
    QFETCH(bool, backupLeft);
    Loaded l;
    l.edit();
    const QByteArray before = readFileBytes(l.original());
    const QString original = l.original();
    const QString backup = l.folder.file(BackupFileName(l.now));
    const QString copy = l.folder.file(kFixedCopyFileName);

    std::unique_ptr<ScopedWriteFault> diskFull;
    auto failWritesTo = [&diskFull](const QString& path) {
        diskFull = std::make_unique<ScopedWriteFault>(
            [path](const QString& p) {
                return QFileInfo(p).absoluteFilePath() == QFileInfo(path).absoluteFilePath();
            },
            kDiskFull);
    };
    switch (fault) {
    case Fault::ReadOnlyOriginal:
        QVERIFY(QFile::setPermissions(original, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
        l.prompter.expect(
            BoxKind::Error,
            cannotWriteMessage(original, QStringLiteral("Die Datei ist schreibgeschützt.")));
        break;
    case Fault::FullDiskOnOriginal:
        failWritesTo(original);
        l.prompter.expect(BoxKind::Error, cannotWriteMessage(original, kDiskFull));
        break;
    case Fault::FullDiskOnBackup:
        failWritesTo(backup);
        l.prompter.expect(BoxKind::Error, cannotWriteMessage(backup, kDiskFull));
        break;
    case Fault::FullDiskOnCopy:
        failWritesTo(copy);
        l.prompter.expect(BoxKind::Error, cannotWriteMessage(copy, kDiskFull));
        break;
    case Fault::BackupsFolderIsAFile:
        l.folder.write(kBackupsFolder, "kein Ordner");
        l.prompter.expect(BoxKind::Error,
                          QStringLiteral("Das Verzeichnis für die Sicherungskopien konnte weder "
                                         "gefunden noch erstellt werden."));
        break;
    case Fault::OriginalRemoved:
        QVERIFY(QFile::remove(original));
        l.prompter.expect(BoxKind::Error, originalMissingMessage(original));
        break;
    }

    QCOMPARE(l.saveMain(settings), SaveOutcome::Stopped);

    VERIFY_BOXES(l.prompter);
    const QString shown = l.prompter.boxes.constFirst().text;
    if (fault != Fault::BackupsFolderIsAFile)
        QVERIFY2(
            shown.contains(QDir::toNativeSeparators(fault == Fault::FullDiskOnBackup ? backup
                                                    : fault == Fault::FullDiskOnCopy ? copy
                                                                                     : original)),
            qPrintable(shown));
    QVERIFY(l.state.Modified());
    if (fault == Fault::OriginalRemoved)
        QVERIFY(!QFileInfo::exists(original));
    else
        QCOMPARE(readFileBytes(original), before);
    QVERIFY(!QFileInfo::exists(copy));
    QCOMPARE(QFileInfo::exists(backup), backupLeft);
    if (backupLeft)
        QCOMPARE(readFileBytes(backup), before);
    // QSaveFile leaves no half-written temporary files behind.
    const QStringList leftovers = QDir(l.folder.file(QStringLiteral("data")))
                                      .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(leftovers, fault == Fault::OriginalRemoved
                            ? QStringList{}
                            : QStringList{QStringLiteral("handling.cfg")});
}

void TestSaveLogic::realFullDiskKeepsEverything_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("written");
    QTest::newRow("copy") << automatic({}) << kFixedCopyFileName;
    QTest::newRow("original, backup fails") << intoOriginal(false, false) << QString();
    QTest::newRow("original without backup")
        << intoOriginal(true, true) << QStringLiteral("data/handling.cfg");
}

// A write the disk does not take: reported with its reason, no file shorter than before,
// Modified kept. The files here are larger than the limit, the old copy is not.
void TestSaveLogic::realFullDiskKeepsEverything() {
#ifdef Q_OS_LINUX
    QFETCH(QStringList, settings);
    QFETCH(QString, written);
    Loaded l;
    l.folder.write(kFixedCopyFileName, kOldCopy);
    const QByteArray original = readFileBytes(l.original());
    l.edit();
    l.prompter.allow(QStringLiteral("Die Datei '"));
    // The limit lives only in a forked child; it tells the outcome, Modified and the boxes.
    const std::optional<QByteArray> answer = runInChild([&] {
        FileSizeLimit limit(4096);
        const SaveOutcome outcome = l.saveMain(settings);
        QStringList told{QString::number(static_cast<int>(outcome)),
                         l.state.Modified() ? QStringLiteral("1") : QStringLiteral("0")};
        for (const RecordedBox& box : std::as_const(l.prompter.boxes))
            told << box.text;
        return told.join(QChar(0x1f)).toUtf8();
    });
    QVERIFY(answer);
    const QStringList told = QString::fromUtf8(*answer).split(QChar(0x1f));
    QCOMPARE(told.value(0).toInt(), static_cast<int>(SaveOutcome::Stopped));
    QCOMPARE(told.size(), 3); // one box
    const QString& box = told[2];
    QVERIFY(box.contains(fileTooLargeReason()));
    QVERIFY(box.endsWith(QStringLiteral("Es wurde nicht gespeichert.")));
    if (!written.isEmpty())
        QVERIFY(box.contains(QDir::toNativeSeparators(l.folder.file(written))));
    QCOMPARE(told[1], QStringLiteral("1")); // Modified kept
    QCOMPARE(readFileBytes(l.original()), original);
    QCOMPARE(l.folder.read(kFixedCopyFileName), kOldCopy);
    QVERIFY(l.backups().isEmpty());
#else
    QSKIP("needs a file size limit");
#endif
}

// The game's folder takes no new file, its handling file is writable: with the old file
// in the backup, the file is written over in place.
void TestSaveLogic::lockedGameFolderIsWrittenInPlaceAfterTheBackup() {
    Loaded l;
    const QByteArray before = readFileBytes(l.original());
    const QString game = l.folder.file(QStringLiteral("data"));
    l.edit();
    QFile::setPermissions(game, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const SaveOutcome outcome = l.saveMain(intoOriginal(false, false));
    QFile::setPermissions(game,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    VERIFY_BOXES(l.prompter);
    QCOMPARE(outcome, SaveOutcome::Saved);
    QCOMPARE(l.folder.read(BackupFileName(l.now)), before);
    QVERIFY(readFileBytes(l.original()).contains(kEditedInFile));
    QCOMPARE(QDir(game).entryList(QDir::Files | QDir::Hidden), QStringList{"handling.cfg"});
}

void TestSaveLogic::cleanUpLeavesAFreshFirstCopy() {
    Loaded l;
    l.writeCopies(range(1, 10));
    l.folder.write(kFixedCopyFileName, kOldCopy);
    l.edit();

    const FileResult result = CleanUpCopies(l.state);

    QVERIFY2(result.ok, qPrintable(result.error));
    VERIFY_BOXES(l.prompter);
    QVERIFY(l.state.Modified());
    const QStringList copies =
        QDir(l.folder.file(kCopiesFolder)).entryList(QDir::Files | QDir::NoDotAndDotDot);
    QCOMPARE(copies, (QStringList{QStringLiteral("Herkunft.txt"),
                                  QStringLiteral("Kopie 001 von handling.cfg"),
                                  QStringLiteral("Kopie von handling.cfg")}));
    const QByteArray fresh = l.folder.read(CopyFileName(1));
    QVERIFY(fresh.contains(kEditedInFile));
    QCOMPARE(fresh, l.state.doc.LB_D.joined(false));
    QCOMPARE(l.folder.read(kFixedCopyFileName), kOldCopy);
    QCOMPARE(NextCopyNumber(l.folder.path()).value_or(0), 2);
}

void TestSaveLogic::cleanUpWithNothingLoadedWritesAnEmptyCopy() {
    ProgramFolder folder;
    ProgramState state;
    state.resetForStart(folder.path());
    folder.write(CopyFileName(7), kOldCopy);
    QVERIFY(CleanUpCopies(state).ok);
    QVERIFY(!folder.exists(CopyFileName(7)));
    QVERIFY(folder.exists(CopyFileName(1)));
    QCOMPARE(folder.read(CopyFileName(1)), QByteArray());
}

void TestSaveLogic::cleanUpReportsACopyThatWillNotGo() {
    Loaded l;
    l.writeCopies({2, 4});
    QVERIFY(QDir(l.folder.path()).mkpath(CopyFileName(3)));

    const FileResult result = CleanUpCopies(l.state);

    QVERIFY(!result.ok);
    QCOMPARE(result.error, cannotDeleteMessage(l.folder.file(CopyFileName(3))));
    QVERIFY(!l.folder.exists(CopyFileName(2)));
    QVERIFY(!l.folder.exists(CopyFileName(4)));
    QVERIFY(l.folder.exists(CopyFileName(1)));
}

void TestSaveLogic::twoInstancesSaveTheSameFile_data() {
    QTest::addColumn<int>("secondAnswer");
    QTest::newRow("the later one says Nein") << int(Button::No);
    QTest::newRow("the later one says Ja") << int(Button::Yes);
}

// Two program instances edited the same handling file and save it into the original at the
// same moment, with backups in the same second. One writes; the other finds the file changed
// under the lock and asks. No edit is in no file: with "Ja" the first one's save is in the
// second backup, under a name of its own.
void TestSaveLogic::twoInstancesSaveTheSameFile() {
#ifdef Q_OS_LINUX
    QFETCH(int, secondAnswer);
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    const QString edits[] = {QStringLiteral("1111,5"), QStringLiteral("2222,5")};
    ProgramState state;
    const TwoWritersRun run = runTwoWriters(
        [&](int k) { loadAndEditInChild(state, folder, edits[k]); },
        [&](int) {
            AnsweringPrompter prompter(static_cast<Button>(secondAnswer));
            const Clock clock = [] { return QDateTime(QDate(2026, 12, 31), QTime(12, 34, 56)); };
            const SaveOutcome outcome =
                SaveFromMainWindow(state, intoOriginal(false, false), prompter, clock);
            return QByteArray::number(int(outcome)) + ' ' + QByteArray::number(prompter.asked) +
                   ' ' + QByteArray::number(prompter.surprises);
        });
    QVERIFY(run.ended[0] && run.ended[1]);
    QVERIFY(!run.bothInside);
    const QByteArray savedUnasked = QByteArray::number(int(SaveOutcome::Saved)) + " 0 0";
    const QByteArray afterQuestion =
        QByteArray::number(
            int(secondAnswer == int(Button::Yes) ? SaveOutcome::Saved : SaveOutcome::Stopped)) +
        " 1 0";
    const int first = run.results[0] == savedUnasked ? 0 : 1;
    QCOMPARE(run.results[first], savedUnasked);
    QCOMPARE(run.results[1 - first], afterQuestion);

    const QByteArray onDisk = folder.read(QStringLiteral("data/handling.cfg"));
    QStringList backups = QDir(folder.file(kBackupsFolder)).entryList(QDir::Files | QDir::Hidden);
    backups.removeAll(QFileInfo(kBackupSourcesFileName).fileName());
    backups.sort();
    const QByteArray firstEdit = CommasToPoints(edits[first]).toLatin1();
    const QByteArray secondEdit = CommasToPoints(edits[1 - first]).toLatin1();
    if (secondAnswer == int(Button::No)) {
        QVERIFY(onDisk.contains(firstEdit));
        QCOMPARE(backups, QStringList{QStringLiteral("Kopie_20261231123456.cfg")});
    } else {
        QVERIFY(onDisk.contains(secondEdit));
        QCOMPARE(backups, QStringList({QStringLiteral("Kopie_20261231123456.cfg"),
                                       QStringLiteral("Kopie_20261231123456_2.cfg")}));
        const QByteArray secondBackup =
            folder.read(kBackupsFolder + QStringLiteral("/") + backups[1]);
        QVERIFY(secondBackup.contains(firstEdit));
        QVERIFY(!secondBackup.contains(secondEdit));
    }
    QCOMPARE(folder.read(kBackupsFolder + QStringLiteral("/") + backups[0]), sampleHandlingBytes());
#else
    QSKIP("needs fork");
#endif
}

// Two instances write a numbered copy at the same moment, five times: two numbers each time,
// every edit in a copy of its own.
void TestSaveLogic::twoInstancesTakeTwoCopyNumbers() {
#ifdef Q_OS_LINUX
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    const QString edits[] = {QStringLiteral("1111,5"), QStringLiteral("2222,5")};
    for (int round = 0; round < 5; ++round) {
        ProgramState state;
        const TwoWritersRun run = runTwoWriters(
            [&](int k) { loadAndEditInChild(state, folder, edits[k]); },
            [&](int) {
                AnsweringPrompter prompter(Button::No);
                const Clock clock = [] { return QDateTime::currentDateTime(); };
                return QByteArray::number(
                    int(SaveFromMainWindow(state, numberedCopies(true), prompter, clock)));
            });
        QVERIFY(run.ended[0] && run.ended[1]);
        const QByteArray saved = QByteArray::number(int(SaveOutcome::Saved));
        QCOMPARE(run.results[0], saved);
        QCOMPARE(run.results[1], saved);
    }
    for (int n = 1; n <= 10; ++n) {
        const QByteArray copy = folder.read(CopyFileName(n));
        QVERIFY2(copy.contains("1111.5") != copy.contains("2222.5"), qPrintable(CopyFileName(n)));
    }
    // Ten copies and the record of their sources, nothing left over.
    QCOMPARE(QDir(folder.file(kCopiesFolder)).entryList(QDir::Files | QDir::Hidden).size(), 11);
    int recorded = 0;
    for (int n = 1; n <= 10; ++n)
        recorded += copySourceOf(folder.path(), CopyFileName(n)) ? 1 : 0;
    QCOMPARE(recorded, 10);
#else
    QSKIP("needs fork");
#endif
}

void TestSaveLogic::fileBeingSavedElsewhereIsReported_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("target");
    QTest::newRow("into the original, with backup")
        << intoOriginal(false, false) << kSampleHandlingFile;
    QTest::newRow("into the original, without backup")
        << intoOriginal(true, true) << kSampleHandlingFile;
    QTest::newRow("the fixed copy") << automatic({}) << kFixedCopyFileName;
}

// Another process is in the middle of saving the file: after a short wait the save says which
// file is busy and writes nothing; the edits stay.
void TestSaveLogic::fileBeingSavedElsewhereIsReported() {
#ifdef Q_OS_LINUX
    QFETCH(QStringList, settings);
    QFETCH(QString, target);
    Loaded l;
    l.edit();
    const QString path = l.folder.file(target);
    l.folder.write(target, "vorher\r\n");
    if (target == kSampleHandlingFile)
        l.state.markWritten(stampOf("vorher\r\n"));
    const LockHeldElsewhere other(lockBesideTarget(path));
    QVERIFY(other.held());
    const ScopedLockWait shortWait(200);
    l.prompter.expect(BoxKind::Error, fileBusyMessage(path, lockBesideTarget(path)));
    QCOMPARE(l.saveMain(settings), SaveOutcome::Stopped);
    VERIFY_BOXES(l.prompter);
    QVERIFY(l.state.Modified());
    QCOMPARE(l.state.GetVehicleValue(0, 1), kEdited);
    QCOMPARE(l.folder.read(target), QByteArray("vorher\r\n"));
    QVERIFY(l.backups().isEmpty());
#else
    QSKIP("needs fork");
#endif
}

QTEST_GUILESS_MAIN(TestSaveLogic)
#include "tst_save_logic.moc"
