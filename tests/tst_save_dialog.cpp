// The save dialog: its controls, its own save, and how it ends a program waiting to close.
#include "core/line_file.h"
#include "core/settings_lines.h"
#include "main_window/U_VX.h"
#include "saving/U_VX_Speichern.h"
#include "saving/copy_numbers.h"
#include "saving/copy_sources.h"
#include "support/test_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace vexkor;
using namespace vexkor::test;

namespace {

const QString kCloseQuestion =
    QStringLiteral("Sie haben Werte verändert und diese Änderungen noch nicht gespeichert.\n\r"
                   "Möchten Sie speichern, bevor Sie Vexkor schließen?");
const QString kOverwriteQuestion =
    QStringLiteral("Wollen Sie wirklich die Originaldatei überschreiben?");
const QString kNumbersUsedUp =
    QStringLiteral("Fehler beim Speichern.\n\rDie höchste Kopie-Nummer 999 wurde bereits "
                   "erreicht. Bitte löschen Sie einige ältere Kopien.\n\rEs wurde nicht "
                   "gespeichert.");
const QString kCopiesFolderMessage =
    QStringLiteral("Das Verzeichnis für die Kopien konnte weder gefunden noch erstellt werden.");
const QByteArray kOldCopy = "alte Kopie\r\n";

void prepare(const ProgramFolder& folder, const QList<SettingChange>& changes = {}) {
    prepareFolder(folder, sampleHandlingBytes(), changes);
}

// The dialog with its controls, which a start does not build before the first showing.
TVX_Speichern& saveDialog(TestProgram& tp) {
    auto* dialog = tp.main().findChild<TVX_Speichern*>(QStringLiteral("TVX_Speichern"));
    dialog->ensureControls();
    return *dialog;
}

void click(QWidget& window, const char* name) {
    child<QAbstractButton>(window, name)->click();
}

QStringList enabledOnes(QWidget& window, const QStringList& names) {
    QStringList enabled;
    for (const QString& name : names) {
        if (child<QWidget>(window, qPrintable(name))->isEnabled())
            enabled.append(name);
    }
    return enabled;
}

// The controls' own size wishes fit into the geometry they were given, inside the window.
void verifyNothingClipped(QWidget& window) {
    const QRect inside = window.rect();
    for (QAbstractButton* control : window.findChildren<QAbstractButton*>()) {
        const QString name = control->objectName();
        QVERIFY2(inside.contains(QRect(control->mapTo(&window, QPoint(0, 0)), control->size())),
                 qPrintable(name));
        QVERIFY2(control->sizeHint().width() <= control->width(),
                 qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                .arg(name)
                                .arg(control->sizeHint().width())
                                .arg(control->width())));
        QVERIFY2(control->sizeHint().height() <= control->height(), qPrintable(name));
    }
}

} // namespace

class TestSaveDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startStates_data();
    void startStates();
    void frameAndLayout();
    void clickRules_data();
    void clickRules();
    void keepsItsChoicesAndIgnoresTheSettings();
    void savesAsCopyAndCloses();
    void targetNamesTheCopyOfAnotherFile();
    void alwaysAsksBeforeOverwritingTheOriginal_data();
    void alwaysAsksBeforeOverwritingTheOriginal();
    void stoppedSaveKeepsTheProgramOpen_data();
    void stoppedSaveKeepsTheProgramOpen();
    void cleanUpButton_data();
    void cleanUpButton();
};

void TestSaveDialog::startStates_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("RB_K") << "RB_K"
                          << "Als Kopie" << true << true;
    QTest::newRow("RB_E") << "RB_E"
                          << "Alte Kopie ersetzen" << true << true;
    QTest::newRow("RB_F") << "RB_F"
                          << "Fortlaufende Kopie-Nummer" << false << true;
    QTest::newRow("CB_L") << "CB_L"
                          << "Lücken füllen" << true << false;
    QTest::newRow("BB_C") << "BB_C"
                          << "Aufräumen" << false << true;
    QTest::newRow("RB_O") << "RB_O"
                          << "Im Original" << false << true;
    QTest::newRow("CB_SK") << "CB_SK"
                           << "Ohne Sicherungskopie" << false << false;
    QTest::newRow("BB_S") << "BB_S"
                          << "Speichern" << false << true;
    QTest::newRow("BB_A") << "BB_A"
                          << "Abbrechen" << false << true;
}

void TestSaveDialog::startStates() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    TVX_Speichern& dialog = saveDialog(tp);
    QVERIFY(!dialog.isVisible());
    auto* control = child<QAbstractButton>(dialog, qPrintable(name));
    QCOMPARE(control->text(), caption);
    QCOMPARE(control->isChecked(), checked);
    QCOMPARE(control->isEnabled(), enabled);
    VERIFY_BOXES(tp.prompter);
}

void TestSaveDialog::frameAndLayout() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    tp.main().move(130, 70);
    TVX_Speichern& dialog = saveDialog(tp);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Speichern"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::CustomizeWindowHint);
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    child<QPushButton>(tp.main(), "BB_S")->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.frameGeometry().center(), tp.main().frameGeometry().center());
    verifyNothingClipped(dialog);
    VERIFY_BOXES(tp.prompter);
}

void TestSaveDialog::clickRules_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("enabled"); // of RB_E, RB_F, CB_L, CB_SK

    QTest::newRow("start") << QStringList{} << QStringList{"RB_E", "RB_F"};
    QTest::newRow("Fortlaufend") << QStringList{"RB_F"} << QStringList{"RB_E", "RB_F", "CB_L"};
    QTest::newRow("Fortlaufend, Ersetzen")
        << QStringList{"RB_F", "RB_E"} << QStringList{"RB_E", "RB_F"};
    QTest::newRow("Original") << QStringList{"RB_O"} << QStringList{"CB_SK"};
    QTest::newRow("Fortlaufend, Original") << QStringList{"RB_F", "RB_O"} << QStringList{"CB_SK"};
    QTest::newRow("Fortlaufend, Original, Kopie")
        << QStringList{"RB_F", "RB_O", "RB_K"} << QStringList{"RB_E", "RB_F", "CB_L"};
    QTest::newRow("Original, Kopie") << QStringList{"RB_O", "RB_K"} << QStringList{"RB_E", "RB_F"};
}

void TestSaveDialog::clickRules() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, enabled);
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    TVX_Speichern& dialog = saveDialog(tp);
    child<QPushButton>(tp.main(), "BB_S")->click();
    for (const QString& name : clicks)
        click(dialog, qPrintable(name));
    QCOMPARE(enabledOnes(dialog, {"RB_E", "RB_F", "CB_L", "CB_SK"}), enabled);
    // Disabled controls keep their marks.
    QCOMPARE(child<QCheckBox>(dialog, "CB_L")->isChecked(), true);
    QCOMPARE(child<QRadioButton>(dialog, "RB_F")->isChecked(),
             clicks.lastIndexOf(QStringLiteral("RB_F")) >
                 clicks.lastIndexOf(QStringLiteral("RB_E")));
    VERIFY_BOXES(tp.prompter);
}

void TestSaveDialog::keepsItsChoicesAndIgnoresTheSettings() {
    ProgramFolder folder;
    // Settings that would say "original without backup" if the dialog read them.
    prepare(folder, {{SaveAsCopy, QStringLiteral("0")},
                     {SaveIntoOriginal, QStringLiteral("1")},
                     {WithoutBackup, QStringLiteral("1")},
                     {ReplaceOldCopy, QStringLiteral("0")},
                     {ConsecutiveCopies, QStringLiteral("1")}});
    TestProgram tp(folder);
    tp.start();
    TVX_Speichern& dialog = saveDialog(tp);
    child<QPushButton>(tp.main(), "BB_S")->click();
    QVERIFY(child<QRadioButton>(dialog, "RB_K")->isChecked());
    QVERIFY(child<QRadioButton>(dialog, "RB_E")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "CB_SK")->isChecked());

    click(dialog, "RB_F");
    click(dialog, "CB_L");
    click(dialog, "BB_A");
    QVERIFY(!dialog.isVisible());
    QVERIFY(QDir(folder.file(kCopiesFolder)).entryList(QDir::Files).isEmpty());

    child<QPushButton>(tp.main(), "BB_S")->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(child<QRadioButton>(dialog, "RB_F")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "CB_L")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "CB_L")->isEnabled());
    VERIFY_BOXES(tp.prompter);
}

void TestSaveDialog::savesAsCopyAndCloses() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    TVX_Speichern& dialog = saveDialog(tp);
    tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("1234,5"));
    child<QPushButton>(tp.main(), "BB_S")->click();
    QVERIFY(!folder.exists(kFixedCopyFileName));
    QVERIFY(tp.ctx().state.Modified());

    click(dialog, "BB_S");

    QVERIFY(!dialog.isVisible());
    QVERIFY(!tp.ctx().state.Modified());
    QVERIFY(folder.read(kFixedCopyFileName).contains("1234.5"));
    QVERIFY(tp.main().isVisible());
    VERIFY_BOXES(tp.prompter);
}

// The fixed copy was made from the handling file of another game folder: the target line
// says whose copy it replaces, for as long as that is the choice; the save asks nothing more.
void TestSaveDialog::targetNamesTheCopyOfAnotherFile() {
    ProgramFolder folder;
    prepare(folder);
    folder.write(kFixedCopyFileName, kOldCopy);
    const QString other = folder.file(QStringLiteral("gta/handling.cfg"));
    QVERIFY(recordCopySource(folder.path(), kFixedCopyFileName, other,
                             QDateTime(QDate(2026, 12, 30), QTime(9, 15, 0)))
                .ok);
    TestProgram tp(folder);
    tp.start();
    tp.main().move(130, 70);
    TVX_Speichern& dialog = saveDialog(tp);
    tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("1234,5"));
    child<QPushButton>(tp.main(), "BB_S")->click();
    const QString target =
        QStringLiteral("Ziel: ") +
        QDir::toNativeSeparators(QDir(folder.path()).absoluteFilePath(kFixedCopyFileName));
    const QString note = QStringLiteral("\nersetzt die Kopie von '%1' vom 30.12.2026, 09:15 Uhr")
                             .arg(QDir::toNativeSeparators(other));
    QCOMPARE(dialog.targetText(), target + note);
    QCOMPARE(dialog.L_U->text(),
             QStringLiteral("Geschrieben wird 1 Wert von 1 Fahrzeug, der von der Datei "
                            "abweicht."));
    verifyNothingClipped(dialog);
    QVERIFY(dialog.L_Z->geometry().bottom() < dialog.BB_S->geometry().top());
    QVERIFY(dialog.L_Z->height() >= dialog.L_Z->heightForWidth(dialog.L_Z->width()));
    // A numbered copy replaces nothing.
    click(dialog, "RB_F");
    QVERIFY(!dialog.targetText().contains(QStringLiteral("ersetzt")));
    click(dialog, "RB_E");
    QCOMPARE(dialog.targetText(), target + note);

    click(dialog, "BB_S");

    VERIFY_BOXES(tp.prompter);
    QVERIFY(folder.read(kFixedCopyFileName).contains("1234.5"));
    tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("2222,5"));
    child<QPushButton>(tp.main(), "BB_S")->click();
    QCOMPARE(dialog.targetText(), target);
}

void TestSaveDialog::alwaysAsksBeforeOverwritingTheOriginal_data() {
    QTest::addColumn<Button>("answer");
    QTest::newRow("Nein") << Button::No;
    QTest::newRow("Ja") << Button::Yes;
}

void TestSaveDialog::alwaysAsksBeforeOverwritingTheOriginal() {
    QFETCH(Button, answer);
    ProgramFolder folder;
    // "Warnmeldung ignorieren" is for the main window's save only.
    prepare(folder, {{WithoutBackup, QStringLiteral("1")}, {IgnoreWarning, QStringLiteral("1")}});
    TestProgram tp(folder);
    tp.start();
    TVX_Speichern& dialog = saveDialog(tp);
    const QByteArray before = folder.read(QStringLiteral("data/handling.cfg"));
    tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("1234,5"));
    child<QPushButton>(tp.main(), "BB_S")->click();
    click(dialog, "RB_O");
    click(dialog, "CB_SK");
    tp.prompter.expect(BoxKind::Warning, kOverwriteQuestion, answer);

    click(dialog, "BB_S");

    VERIFY_BOXES(tp.prompter);
    QVERIFY(!dialog.isVisible());
    const bool written = answer == Button::Yes;
    QCOMPARE(tp.ctx().state.Modified(), !written);
    QCOMPARE(folder.read(QStringLiteral("data/handling.cfg")).contains("1234.5"), written);
    if (!written)
        QCOMPARE(folder.read(QStringLiteral("data/handling.cfg")), before);
    QVERIFY(!folder.exists(kBackupsFolder));
}

namespace {
enum class Stop { NumbersUsedUp, Cancel, DiskFull, MainWindowNumbersUsedUp };
}

void TestSaveDialog::stoppedSaveKeepsTheProgramOpen_data() {
    QTest::addColumn<Stop>("stop");
    QTest::newRow("999 message in the dialog") << Stop::NumbersUsedUp;
    QTest::newRow("Abbrechen in the dialog") << Stop::Cancel;
    QTest::newRow("write fails in the dialog") << Stop::DiskFull;
    QTest::newRow("999 message, automatic save") << Stop::MainWindowNumbersUsedUp;
}

// Close, "Ja", and then no save: the close is over, and a later save does not quit.
void TestSaveDialog::stoppedSaveKeepsTheProgramOpen() {
    QFETCH(Stop, stop);
    const bool automatic = stop == Stop::MainWindowNumbersUsedUp;
    ProgramFolder folder;
    if (automatic)
        prepare(folder, {{SaveAutomatically, QStringLiteral("1")},
                         {AskEachTime, QStringLiteral("0")},
                         {ReplaceOldCopy, QStringLiteral("0")},
                         {ConsecutiveCopies, QStringLiteral("1")},
                         {FillGaps, QStringLiteral("0")}});
    else
        prepare(folder);
    folder.write(CopyFileName(999), kOldCopy);
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    TVX_Speichern& dialog = saveDialog(tp);
    const QString fixedCopy = folder.file(kFixedCopyFileName);
    tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("1234,5"));

    tp.prompter.expect(BoxKind::Confirmation, kCloseQuestion, Button::Yes);
    std::unique_ptr<ScopedWriteFault> diskFull;
    switch (stop) {
    case Stop::NumbersUsedUp:
    case Stop::MainWindowNumbersUsedUp:
        tp.prompter.expect(BoxKind::Error, kNumbersUsedUp);
        break;
    case Stop::DiskFull:
        diskFull = std::make_unique<ScopedWriteFault>(
            [fixedCopy](const QString& path) { return path == fixedCopy; },
            QStringLiteral("Kein Platz mehr."));
        tp.prompter.expect(BoxKind::Error,
                           cannotWriteMessage(fixedCopy, QStringLiteral("Kein Platz mehr.")));
        break;
    case Stop::Cancel:
        break;
    }
    main.close();
    if (automatic) {
        QTRY_COMPARE(tp.prompter.boxes.size(), 2);
    } else {
        QTRY_VERIFY(dialog.isVisible());
        if (stop == Stop::NumbersUsedUp) {
            click(dialog, "RB_F");
            click(dialog, "CB_L"); // consecutive numbering: 999 is taken
        }
        click(dialog, stop == Stop::Cancel ? "BB_A" : "BB_S");
        QVERIFY(!dialog.isVisible());
    }
    VERIFY_BOXES(tp.prompter);
    QVERIFY(main.isVisible());
    QVERIFY(tp.ctx().state.Modified());
    QVERIFY(!tp.main().CloseAfterSave());
    QVERIFY(!folder.exists(kFixedCopyFileName));

    // The user goes on working: the next save that succeeds keeps the program open.
    diskFull.reset();
    QVERIFY(QFile::remove(folder.file(CopyFileName(999))));
    child<QPushButton>(main, "BB_S")->click();
    if (!automatic) {
        QVERIFY(dialog.isVisible());
        click(dialog, "BB_S");
    }
    QApplication::processEvents();
    QVERIFY(main.isVisible());
    QVERIFY(!tp.ctx().state.Modified());
    QVERIFY(folder.exists(stop == Stop::NumbersUsedUp || automatic ? CopyFileName(1)
                                                                   : kFixedCopyFileName));
    VERIFY_BOXES(tp.prompter);
}

void TestSaveDialog::cleanUpButton_data() {
    QTest::addColumn<bool>("copiesFolderIsAFile");
    QTest::newRow("copies 002 003") << false;
    QTest::newRow("Kopien is a file") << true;
}

void TestSaveDialog::cleanUpButton() {
    QFETCH(bool, copiesFolderIsAFile);
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    TVX_Speichern& dialog = saveDialog(tp);
    QVERIFY(QDir(folder.file(kCopiesFolder)).removeRecursively());
    if (copiesFolderIsAFile) {
        folder.write(kCopiesFolder, "kein Ordner");
        tp.prompter.expect(BoxKind::Error, kCopiesFolderMessage);
    } else {
        folder.write(CopyFileName(2), kOldCopy);
        folder.write(CopyFileName(3), kOldCopy);
    }
    tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("1234,5"));
    child<QPushButton>(tp.main(), "BB_S")->click();

    click(dialog, "BB_C");

    VERIFY_BOXES(tp.prompter);
    QVERIFY(dialog.isVisible());
    QVERIFY(tp.ctx().state.Modified());
    if (copiesFolderIsAFile)
        return;
    QCOMPARE(QDir(folder.file(kCopiesFolder)).entryList(QDir::Files),
             (QStringList{QStringLiteral("Herkunft.txt"),
                          QStringLiteral("Kopie 001 von handling.cfg")}));
    QVERIFY(folder.read(CopyFileName(1)).contains("1234.5"));
}

QTEST_MAIN(TestSaveDialog)
#include "tst_save_dialog.moc"
