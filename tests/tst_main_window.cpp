// The main window: start, load outcomes, title animation, search box, tabs, close question.
#include "core/line_file.h"
#include "core/path_ops.h"
#include "core/settings_lines.h"
#include "handling/handling_load.h"
#include "handling/value_history.h"
#include "main_window/U_VX.h"
#include "main_window/U_VX_Informationen.h"
#include "main_window/value_editors.h"
#include "options/U_VX_Optionen.h"
#include "platform/search_box.h"
#include "platform/svg_picture.h"
#include "platform/window_keys.h"
#include "support/test_helpers.h"
#include "tuning_files/standard_offer.h"
#include "tuning_files/tuning_store.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

using namespace vexkor;
using namespace vexkor::test;

namespace {

const QString kNothingLoaded = QStringLiteral("Es wurde noch keine Datei geladen.");
// The prompter gets this text as the question to expect, so it has to match the program's wording
// to the letter, including the unusual order of the line break, \n before \r.
const QString kCloseQuestion =
    QStringLiteral("Sie haben Werte verändert und diese Änderungen noch nicht gespeichert.\n\r"
                   "Möchten Sie speichern, bevor Sie Vexkor schließen?");

// A program folder with the small test file and settings; no animation unless asked.
void prepare(ProgramFolder& folder, const QList<SettingChange>& changes = {}) {
    // Rows used throughout the tests come from this fixture: five vehicles, with ADMIRAL at 0,
    // LAMBO at 1, LANDSTAL at 2 and LANCER at 3. The search tests depend on this order and on the
    // shared beginnings of the names, so a change to the fixture moves their expected rows.
    prepareFolder(folder, fixtureBytes(QStringLiteral("main/handling.cfg")), changes);
}

// Quicktuning opens on the tuning file of its vehicle: one Standard line per loaded vehicle.
void writeTuningFiles(const ProgramFolder& folder, TestProgram& tp) {
    const ProgramState& state = tp.ctx().state;
    for (int v = 0; v < state.doc.vehicleCount(); ++v) {
        TuningRow row;
        // Copies the values as the state returns them. Column 0 is the vehicle's name and becomes
        // the file name below, so the row has to be filled before the path is built.
        for (int c = 0; c < kColumnCount; ++c)
            row[static_cast<std::size_t>(c)] = state.GetVehicleValue(v, c);
        folder.write(QStringLiteral("Tunings/%1.vxk").arg(row[0]),
                     joinLines({FormatTuningLine(QStringLiteral("Standard"), {}, {}, row)}));
    }
}

} // namespace

// A typical test builds its own ProgramFolder, writes files and settings into it, creates a
// TestProgram on it and only then calls start(). Boxes the program will show are announced to the
// prompter before the step that raises them, and VERIFY_BOXES afterwards settles the account. Qt
// Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to fill the rows its namesake reads with QFETCH. Since no test shares a folder or program
// with another, they can be run singly.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standardTuningsOfferedOnce_data();
    void standardTuningsOfferedOnce();
    void tuningFilesLookedUpByName_data();
    void tuningFilesLookedUpByName();
    void vehicleBoxFollowsAReload();
    void windowsAreCreatedInOrder();
    void firstStartWithoutAnyFile();
    void windowButtonsNeedAFile_data();
    void windowButtonsNeedAFile();
    void loadFailuresOpenTheOptions_data();
    void loadFailuresOpenTheOptions();
    void autoLoadFillsTheVehicleBox();
    void failedReloadKeepsTheOldFile();
    void stoppedReloadKeepsTheEdits_data();
    void stoppedReloadKeepsTheEdits();
    void titleAnimationSteps();
    void titleAnimationIgnoresEarlyTicks();
    void titleAnimationOff_data();
    void titleAnimationOff();
    void searchBox();
    void searchFindsNothing();
    void searchMatchesTheShownName_data();
    void searchMatchesTheShownName();
    void choosingAVehicleIsNoChange();
    void tabsSwitchPanels();
    void closeQuestion_data();
    void closeQuestion();
    void closeWithDialogThenCancel();
    void closeAsksOnlyWhatTheFileLacks_data();
    void closeAsksOnlyWhatTheFileLacks();
    void aboutBox();
};

// What stands under a vehicle's tuning file name before the start.
enum class TuningsBefore { None, OneVehicle, Folder, LinkToNowhere };

void TestMainWindow::standardTuningsOfferedOnce_data() {
    QTest::addColumn<TuningsBefore>("before");
    QTest::addColumn<Button>("answer"); // None: not asked; Cancel: the box dismissed
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("vehicle"); // whose name the file or folder has
    // The two ends of the vehicle list. A search for existing tuning files that stopped after the
    // first vehicle, or left out the last, would fail one of the two OneVehicle rows.
    const QString first = QStringLiteral("VEXSTAR");
    const QString last = QStringLiteral("LUFTMIRA");
    QTest::newRow("Ja") << TuningsBefore::None << Button::Yes << true << first;
    QTest::newRow("Nein") << TuningsBefore::None << Button::No << false << first;
    QTest::newRow("Escape is Nein") << TuningsBefore::None << Button::Cancel << false << first;
    QTest::newRow("the first vehicle has its file")
        << TuningsBefore::OneVehicle << Button::None << false << first;
    QTest::newRow("the last vehicle has its file")
        << TuningsBefore::OneVehicle << Button::None << false << last;
    // Names its writers would not take either.
    QTest::newRow("a folder under one's name")
        << TuningsBefore::Folder << Button::None << false << last;
    QTest::newRow("a link under one's name that leads nowhere")
        << TuningsBefore::LinkToNowhere << Button::None << false << last;
}

// A handling file without any tunings: the start asks once whether its values become the
// Standard tunings; a later load of the same file asks nothing, whatever the answer was.
void TestMainWindow::standardTuningsOfferedOnce() {
    QFETCH(TuningsBefore, before);
    QFETCH(Button, answer);
    QFETCH(bool, made);
    QFETCH(QString, vehicle);
    ProgramFolder folder;
    // Called in this test alone. Others, such as autoLoadFillsTheVehicleBox, load a file in a
    // folder without tunings and expect no question at all.
    folder.offerStandardTunings();
    prepareFolder(folder, sampleHandlingBytes());
    // A line that the program would not write itself, so the check at the end can tell whether the
    // user's file was left as it was. For VEXSTAR it reads "Eigenes|x|01.01.2020|VEXSTAR 1".
    const QString own = QStringLiteral("Eigenes|x|01.01.2020|%1 1").arg(vehicle);
    const QString file = kTuningFolder + '/' + vehicle + kTuningSuffix;
    if (before == TuningsBefore::OneVehicle)
        folder.write(file, joinLines({own}));
    if (before == TuningsBefore::Folder)
        QVERIFY(QDir().mkpath(folder.file(file)));
    // The tuning folder has to exist before a link can be put into it. The target "nirgends" is
    // never created, so the name is there while the file behind it is not.
    if (before == TuningsBefore::LinkToNowhere)
        QVERIFY(QDir().mkpath(folder.file(kTuningFolder)) &&
                QFile::link(folder.file(QStringLiteral("nirgends")), folder.file(file)));
    TestProgram tp(folder);
    // In the table None already means that no question comes, so a dismissed box is written as
    // Cancel there and turned into None here, the answer a box gives when it closes without a
    // button. The question comes during start(), so it has to be announced before.
    if (answer != Button::None)
        tp.prompter.expect(BoxKind::Confirmation, offerStandardTuningsQuestion(),
                           answer == Button::Cancel ? Button::None : answer,
                           Button::Yes | Button::No);
    tp.start();
    VERIFY_BOXES(tp.prompter);
    ProgramState& state = tp.ctx().state;
    QVERIFY(state.FileLoaded());
    // QDir::Files leaves out folders and links whose target is missing. That is why the rows
    // Folder and LinkToNowhere expect an empty list below although their name is taken.
    const QStringList files =
        QDir(folder.file(kTuningFolder)).entryList({QStringLiteral("*.vxk")}, QDir::Files);
    if (made) {
        // Equal counts show both that no vehicle was left out and that nothing else was written.
        // This relies on the sample's vehicles having different names, since two of the same name
        // would share one file.
        QCOMPARE(files.size(), state.doc.vehicleCount());
        // Each vehicle's Standard holds the values of the file as it was loaded.
        for (int v = 0; v < state.doc.vehicleCount(); ++v) {
            const QString name = state.GetVehicleValue(v, 0);
            const QStringList lines =
                splitIntoLines(folder.read(kTuningFolder + '/' + name + kTuningSuffix));
            QCOMPARE(lines.size(), 1);
            QCOMPARE(TuningName(lines[0]), kStandardTuningName);
            // Reads the written line back with the program's own splitting functions and compares
            // all columns, the name in column 0 included, so writing and reading are checked
            // together.
            const TuningRow values = SplitTuningValues(TuningValuesPart(lines[0])).values;
            for (int c = 0; c < kColumnCount; ++c)
                QCOMPARE(values[static_cast<std::size_t>(c)], state.GetVehicleValue(v, c));
        }
    } else {
        // When nothing was made, the folder holds just what the test put there: the one vehicle's
        // file, or no file.
        QCOMPARE(files, before == TuningsBefore::OneVehicle ? QStringList{vehicle + kTuningSuffix}
                                                            : QStringList());
    }
    // The marker file is there only after Nein or a dismissed box. After Ja the tuning files
    // themselves exist, and in the rows without a question the name was taken from the start, so
    // neither case leaves a marker.
    QCOMPARE(folder.exists(kDeclinedStandardsFileName),
             answer == Button::No || answer == Button::Cancel);
    // Loaded again, by the same program or the next start: no question.
    child<QPushButton>(tp.main(), "BB_L")->click();
    // No further box was announced, so a second question during this load would show up here.
    VERIFY_BOXES(tp.prompter);
    if (before == TuningsBefore::OneVehicle)
        QCOMPARE(splitIntoLines(folder.read(file)), QStringList{own});
}

void TestMainWindow::tuningFilesLookedUpByName_data() {
    // The names are separated by single spaces and there have to be twelve of them, because the
    // test checks the count before it looks anything up.
    QTest::addColumn<QString>("names");     // of the twelve vehicles, from the first on
    QTest::addColumn<QStringList>("files"); // in Tunings/; none: no folder
    QTest::addColumn<bool>("offered");
    const QString plain = QStringLiteral("V0 V1 V2 V3 V4 V5 V6 V7 V8 V9 V10 V11");
    QTest::newRow("no folder") << plain << QStringList() << true;
    // An empty string in the list creates the folder but no file in it, whereas an empty list does
    // not even create the folder.
    QTest::newRow("an empty folder") << plain << QStringList{QString()} << true;
    // V10 is the eleventh vehicle, so its file is found only if the lookup does not stop after the
    // first few names.
    QTest::newRow("past the first vehicles") << plain << QStringList{"V10.vxk"} << false;
    // Neither file belongs to a vehicle: "V1.vxk.vxk" would be the file of a vehicle called
    // "V1.vxk", and the names end at V11. Comparing only the beginning of a file name would
    // wrongly take the first for V1's.
    QTest::newRow("another name only") << plain << QStringList{"V1.vxk.vxk", "V12.vxk"} << true;
#ifndef Q_OS_WIN
    // Windows ignores case in file names, so V10.VXK would be V10's file there. The row therefore
    // stands only for the other systems.
    QTest::newRow("another case of the suffix") << plain << QStringList{"V10.VXK"} << true;
#endif
    // A point of the file is shown, and the tuning file named, with a comma.
    QTest::newRow("a point named as a comma")
        << QStringLiteral("V0 V1 V2 V3 V4 V5 V6 V7 V8 V9 V.10 V11") << QStringList{"V,10.vxk"}
        << false;
    // The counterpart of the row before: the vehicle V.10 looks for "V,10.vxk", so a file spelled
    // with the point is not its own and the offer stands.
    QTest::newRow("a point as in the file")
        << QStringLiteral("V0 V1 V2 V3 V4 V5 V6 V7 V8 V9 V.10 V11") << QStringList{"V.10.vxk"}
        << true;
    // Names that cannot name a file have nothing to offer, whatever stands in the folder.
    QTest::newRow("no name can name a file")
        << QStringLiteral("A:0 A:1 A:2 A:3 A:4 A:5 A:6 A:7 A:8 A:9 A:10 CON")
        << QStringList{"CON.vxk"} << false;
    // One usable name is enough. The eleven names with a colon can have no file, but V11 could
    // have one and has none in the empty folder, so there is something to offer.
    QTest::newRow("the last name can")
        << QStringLiteral("A:0 A:1 A:2 A:3 A:4 A:5 A:6 A:7 A:8 A:9 A:10 V11")
        << QStringList{QString()} << true;
}

void TestMainWindow::tuningFilesLookedUpByName() {
    QFETCH(QString, names);
    QFETCH(QStringList, files);
    QFETCH(bool, offered);
    ProgramFolder folder;
    for (const QString& file : files) {
        QVERIFY(QDir().mkpath(folder.file(kTuningFolder)));
        // The content is the same for all files, because the lookup under test goes by file names
        // and not by what the files hold.
        if (!file.isEmpty())
            folder.write(kTuningFolder + '/' + file, "Standard|x|01.01.2020|x 1\r\n");
    }
    QStringList lines;
    // Builds a line of 36 fields, the name followed by 35 times " 1.0". The values do not matter,
    // but a line with too few fields might not count as a vehicle.
    for (const QString& name : names.split(QLatin1Char(' ')))
        lines << name + QStringLiteral(" 1.0").repeated(35);
    // The lookup needs no window and no real load: a bare ProgramState gets the folder from
    // resetForStart and its document straight from the lines.
    ProgramState state;
    state.resetForStart(folder.path());
    state.doc = documentOf(lines);
    // Guards the check below. If some lines were not taken as vehicles, the lookup would run over
    // fewer names and its result would say nothing about the row.
    QCOMPARE(state.doc.vehicleCount(), 12);
    QCOMPARE(noVehicleHasTuningFile(state), offered);
}

// The box's rows follow the document a reload brings, without a stale row on the way.
void TestMainWindow::vehicleBoxFollowsAReload() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    auto* box = child<QComboBox>(tp.main(), "CB_A");
    // Attached before the reload so that it watches the model while the rows are exchanged and not
    // just the state afterwards.
    const auto tester = modelTester(box->model());
    // Row 4 will not exist after the reload, which leaves two vehicles. A selection carried over
    // unchanged would point past the end.
    box->setCurrentIndex(4);
    QByteArray fewer = fixtureBytes(QStringLiteral("main/handling.cfg"));
    fewer.replace("LAMBO ", "LAMBI ");
    // Cuts from LANDSTAL up to the first '%', which in this fixture comes after the vehicle lines.
    // That removes rows 2 to 4, so 5 vehicles become 2. Together with the renamed LAMBO, the
    // reload changes both the number of rows and the text of one that stays.
    fewer.remove(fewer.indexOf("LANDSTAL"), fewer.indexOf("%") - fewer.indexOf("LANDSTAL"));
    folder.write(kSampleHandlingFile, fewer);
    child<QPushButton>(tp.main(), "BB_L")->click();
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(1), QStringLiteral("LAMBI"));
    // The selected row is gone, so the box starts again at the first vehicle instead of keeping 4
    // or showing nothing.
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->currentText(), QStringLiteral("ADMIRAL"));
    VERIFY_BOXES(tp.prompter);
}

void TestMainWindow::windowsAreCreatedInOrder() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(tp.main().objectName(), QStringLiteral("TVX"));
    QCOMPARE(tp.main().windowTitle(), QStringLiteral("Vexkor"));
    QCOMPARE(qApp->applicationName(), QStringLiteral("Vexkor"));
    // Both centres are compared within the part of the screen that panels and taskbars leave free.
    // The Manhattan length adds the two distances, so an offset of 25 pixels across and 15 down
    // just passes the limit of 40.
    const QPoint offCentre = tp.main().geometry().center() -
                             QGuiApplication::primaryScreen()->availableGeometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 40, "the main window opens centred on the desktop");
    // Names and titles belong together by position: entry 4 is TVX_Import here and "Tunings
    // importieren" below. A new window needs an entry in both lists, at the place where it is
    // created.
    const QStringList names = {"TVX_Optionen",      "TVX_Speichern",      "TVX_Abgleichen",
                               "TVX_Quicktuning",   "TVX_Import",         "TVX_Export",
                               "TVX_Informationen", "TVX_Standard",       "TVX_Vergleichen",
                               "TVX_Aenderungen",   "TVX_Dateivergleich", "TVX_Mehrfach",
                               "TVX_Einfuegen"};
    const QStringList titles = {"Optionen",
                                "Speichern",
                                "Abgleichen",
                                "Quicktuning",
                                "Tunings importieren",
                                "Tunings exportieren",
                                "Informationen",
                                "Standard",
                                "Vergleichen",
                                "Änderungen",
                                "Dateien vergleichen",
                                "Mehrere Fahrzeuge ändern",
                                "Zeilen einfügen"};
    // Children of the main window in creation order.
    QStringList created;
    // The main window's children also include its buttons, panels and objects that are not
    // widgets. The cast and isWindow() leave only those that open as windows of their own.
    for (QObject* o : tp.main().children()) {
        if (auto* widget = qobject_cast<QWidget*>(o); widget && widget->isWindow())
            created.append(widget->objectName());
    }
    QCOMPARE(created, names);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(tp.main().findChild<QWidget*>(names[i])->windowTitle(), titles[i]);
    QVERIFY(tp.main().isVisible());
}

void TestMainWindow::firstStartWithoutAnyFile() {
    ProgramFolder folder;
    TestProgram tp(folder);
    // Boxes are announced in the order in which the start shows them: first the settings file is
    // missing and gets created, then its default path leads to no handling file. The folder is
    // deliberately not prepared, so both are absent.
    tp.prompter.expect(BoxKind::Information,
                       QStringLiteral("Es konnte keine Initialisierungs-Datei gefunden werden.\n\r"
                                      "Die Datei wurde mit den Standard-Einstellungen erstellt."));
    tp.prompter.expect(BoxKind::Information,
                       QStringLiteral("Die Handlingdatei konnte noch nicht lokalisiert werden."));
    tp.start();
    VERIFY_BOXES(tp.prompter);
    // The file has thirteen lines without any keys, so a setting is known only by its position.
    // Comparing the bytes pins the order, the default values and the \r\n line ends; a setting
    // inserted in the middle would shift all those after it.
    QCOMPARE(
        folder.read(QStringLiteral("optionen.ini")),
        QByteArray("0\r\ndata/handling.cfg\r\n0\r\n1\r\n1\r\n0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n1\r\n"
                   "Rel\r\n"));
    QVERIFY(tp.windows().options->isVisible());
    QVERIFY(tp.main().OptionsLoaded());
    TVX& main = tp.main();
    // Without a document there is nothing to choose, search or edit, so these controls stay
    // disabled although the start itself went through.
    QVERIFY(!child<QComboBox>(main, "CB_A")->isEnabled());
    QVERIFY(!child<SearchBox>(main, "E_S")->isEnabled());
    QVERIFY(!child<QGroupBox>(main, "GB_D")->isEnabled());
    QVERIFY(tp.ctx().state.doc.LB_D.isEmpty());
}

void TestMainWindow::windowButtonsNeedAFile_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::newRow("Abgleichen") << "BB_A"
                                << "TVX_Abgleichen";
    QTest::newRow("Quicktuning") << "BB_Q"
                                 << "TVX_Quicktuning";
    QTest::newRow("Vergleichen") << "BB_V"
                                 << "TVX_Vergleichen";
    QTest::newRow("Mehrere") << "BB_MF"
                             << "TVX_Mehrfach";
}

void TestMainWindow::windowButtonsNeedAFile() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    ProgramFolder folder;
    // With automatic loading off, the start leaves the program without a file, which is the state
    // in which the button has to refuse.
    prepare(folder, {{AutoLoad, QStringLiteral("0")}});
    TestProgram tp(folder);
    tp.start();
    auto* pushButton = tp.main().findChild<QPushButton*>(button);
    auto* target = tp.main().findChild<QWidget*>(window);
    tp.prompter.expect(BoxKind::Error, kNothingLoaded);
    pushButton->click();
    VERIFY_BOXES(tp.prompter);
    QVERIFY(!target->isVisible());
    // From here on the same button is tried with a file. The tuning files can be written only
    // after this load, since their names and values come from the loaded document, and they have
    // to be there before the click that may open Quicktuning.
    child<QPushButton>(tp.main(), "BB_L")->click();
    writeTuningFiles(folder, tp);
    pushButton->click();
    VERIFY_BOXES(tp.prompter);
    QVERIFY(target->isVisible());
}

void TestMainWindow::loadFailuresOpenTheOptions_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // The spelling in capitals is refused because of its name, even where the file system would
    // open it. The path of the second row ends correctly, so it passes that check and fails only
    // because nothing is there.
    QTest::newRow("wrong name")
        << "data/HANDLING.CFG"
        << "Die angegebene Datei ist keine Handling-Datei: ihr Name muss auf "
           "'handling.cfg' enden.\n\r"
           "Bitte geben Sie unter Optionen den korrekten Pfad an.";
    QTest::newRow("missing") << "nowhere/handling.cfg"
                             << "Die angegebene Handling-Datei konnte nicht gefunden werden.\n\r"
                                "Bitte geben Sie unter Optionen den korrekten Pfad an.";
}

void TestMainWindow::loadFailuresOpenTheOptions() {
    QFETCH(QString, path);
    QFETCH(QString, message);
    ProgramFolder folder;
    prepare(folder, {{HandlingFile, path}});
    TestProgram tp(folder);
    tp.prompter.expect(BoxKind::Error, message);
    tp.start();
    VERIFY_BOXES(tp.prompter);
    QVERIFY(tp.windows().options->isVisible());
    // A load that stopped halfway has to leave change tracking switched on, just as one that
    // succeeded does.
    QVERIFY(tp.ctx().state.TrackChanges());
    QVERIFY(!tp.ctx().state.FileLoaded());
    QVERIFY(!child<QComboBox>(tp.main(), "CB_A")->isEnabled());
}

void TestMainWindow::autoLoadFillsTheVehicleBox() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    VERIFY_BOXES(tp.prompter);
    TVX& main = tp.main();
    QCOMPARE(child<QComboBox>(main, "CB_A")->count(), 5);
    QCOMPARE(child<QComboBox>(main, "CB_A")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(main, "CB_A")->itemText(3), QStringLiteral("LANCER"));
    QCOMPARE(child<QComboBox>(main, "CB_A")->maxVisibleItems(), 15);
    // Every button shows its picture, and every caption fits with this machine's fonts.
    for (QPushButton* button : main.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(!button->icon().pixmap(14).isNull(), qPrintable(button->text()));
    // Counts the caption without its mnemonic sign, the icon and 6 pixels of spare room. On a
    // button 75 pixels wide with a 16 pixel icon, the caption may take 53. Only direct children
    // are measured, so buttons inside the other windows, which are also children of the main
    // window, do not come in.
    for (QPushButton* button : main.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        QVERIFY2(button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text())) +
                         button->iconSize().width() + 6 <=
                     button->width(),
                 qPrintable(button->text()));
    QVERIFY(child<QComboBox>(main, "CB_A")->isEnabled() &&
            child<SearchBox>(main, "E_S")->isEnabled() &&
            child<QGroupBox>(main, "GB_D")->isEnabled());
    QVERIFY(tp.ctx().state.FileLoaded());
    QVERIFY(tp.ctx().state.TrackChanges());
    QVERIFY(!tp.ctx().state.Modified());
    // The folder for copies is there after the start already, before anything has been saved.
    QVERIFY(folder.exists(QStringLiteral("Kopien")));
}

void TestMainWindow::failedReloadKeepsTheOldFile() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    writeTuningFiles(folder, tp);
    // Taken as a separate list of strings before the failing load, so that the comparison
    // afterwards has something the load cannot have touched.
    const QStringList lines = tp.ctx().state.doc.LB_D.toStringList();
    // Changing the setting loads nothing by itself. The new path takes effect with the click on
    // BB_L, which is why the error is announced before that click.
    tp.ctx().settings.setLine(HandlingFile, QStringLiteral("gone/handling.cfg"));
    tp.prompter.expect(BoxKind::Error, handlingFileNotFoundMessage());
    child<QPushButton>(tp.main(), "BB_L")->click();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(tp.ctx().state.doc.LB_D, lines);
    QCOMPARE(child<QComboBox>(tp.main(), "CB_A")->count(), 5);
    // The windows still open on the file loaded before.
    child<QPushButton>(tp.main(), "BB_Q")->click();
    VERIFY_BOXES(tp.prompter);
}

// The three paths fail at different stages: at the check of the name, at the search for the file,
// and at opening it. The folder passes the first two, because its name ends correctly and
// something of that name exists.
void TestMainWindow::stoppedReloadKeepsTheEdits_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("wrong name") << "data/HANDLING.CFG";
    QTest::newRow("missing") << "nowhere/handling.cfg";
    QTest::newRow("a folder") << "folder/handling.cfg";
}

// "Nein" gave the edits up for another file; when that file does not come, the edits the
// window still shows stay the user's: unsaved, undoable, asked about on closing.
void TestMainWindow::stoppedReloadKeepsTheEdits() {
    QFETCH(QString, path);
    ProgramFolder folder;
    prepare(folder);
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("folder/handling.cfg")));
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    ProgramState& state = tp.ctx().state;
    auto* weight = child<QLineEdit>(main, "E_GW");
    weight->selectAll();
    // Typed through the field and not set in the state, so the edit goes the way a user's does and
    // also lands in the history, which the test later asks for an undo. Selecting everything first
    // makes the typing replace the old value.
    QTest::keyClicks(weight, QStringLiteral("1234"));
    tp.ctx().settings.setLine(HandlingFile, path);
    // This question comes before the path is tried, so it has to be announced ahead of the error.
    // By the time the error appears the user has already agreed to drop the edits, and that is the
    // moment when they could get lost.
    tp.prompter.expect(BoxKind::Confirmation, unsavedChangesOnLoadQuestion(), Button::No);
    const QString file = resolvePath(path, state.ProgramDir());
    if (path.startsWith(QLatin1String("folder")))
        tp.prompter.expect(BoxKind::Error,
                           cannotOpenMessage(file, QStringLiteral("Ist ein Ordner.")));
    else if (path.startsWith(QLatin1String("data")))
        tp.prompter.expect(BoxKind::Error, notAHandlingFileMessage());
    else
        tp.prompter.expect(BoxKind::Error, handlingFileNotFoundMessage());
    child<QPushButton>(main, "BB_L")->click();
    VERIFY_BOXES(tp.prompter);
    // The state and the field are checked separately: resetting only one of them would leave the
    // window showing a value other than the one that would be saved.
    QCOMPARE(state.GetVehicleValue(0, 1), QStringLiteral("1234"));
    QCOMPARE(weight->text(), QStringLiteral("1234"));
    QVERIFY(state.Modified());
    QVERIFY(tp.ctx().history.canUndo());
    // The question itself is the proof that the edit still counts as unsaved. Abort keeps the
    // window open, so the last check can tell that the answer was respected.
    tp.prompter.expect(BoxKind::Confirmation, kCloseQuestion, Button::Abort);
    main.close();
    VERIFY_BOXES(tp.prompter);
    QVERIFY(main.isVisible());
}

void TestMainWindow::titleAnimationSteps() {
    ProgramFolder folder;
    prepare(folder, {{TitleAnimation, QStringLiteral("1")}});
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    QTimer* timer = main.titleTimer();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 1500);
    // Otherwise a real tick could come between two calls and shift the counted positions. The
    // interval can still be read from a stopped timer, so the pace the program sets remains
    // checkable.
    timer->stop(); // the test drives the ticks
    QWidget* panel = main.titlePanel();
    auto* picture = panel->findChild<SvgPicture*>(QStringLiteral("I"));
    QCOMPARE(panel->geometry(), main.rect()); // it covers the window
    QVERIFY(picture->isVisible());
    QCOMPARE(picture->geometry(), panel->rect().adjusted(5, 5, -5, -5));
    QCOMPARE(picture->resource(), QStringLiteral(":/artwork/title.svg"));
    QVERIFY(!picture->pictureArea().isEmpty()); // the artwork is there and fits

    // The first tick only takes the picture away and leaves the panel in place; the sliding begins
    // with the next one, after a pause of 300 ms.
    main.T_BTimer();
    QVERIFY(!picture->isVisible());
    QVERIFY(panel->isVisible());
    QCOMPARE(timer->interval(), 300);
    // Each tick moves the panel one pixel further than the tick before, so after n moves it stands
    // at 1 + 2 + ... + n. After three moves that is 6, after 31 it is 31 * 32 / 2 = 496.
    for (int n = 1; n <= 31; ++n) {
        main.T_BTimer();
        QCOMPARE(timer->interval(), 20);
        QCOMPARE(panel->x(), n * (n + 1) / 2);
    }
    QVERIFY(main.titlePanel()); // 496: not yet past 500
    main.T_BTimer();            // the 32nd move reaches 528
    // The panel and its timer are gone once the limit is passed, so the local pointers to them
    // must not be used from here on. The checks ask the main window afresh instead.
    QVERIFY(!main.titlePanel());
    QVERIFY(!main.titleTimer());
    QVERIFY(!main.findChild<QWidget*>(QStringLiteral("P_B")));
    main.T_BTimer(); // a late tick does nothing
}

void TestMainWindow::titleAnimationIgnoresEarlyTicks() {
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    ScriptedInputBox inputBox;
    // Declared before the window, which gets references into this context, so that it is destroyed
    // after the window.
    AppContext ctx(prompter, dialogs, inputBox);
    TVX main(ctx.state, ctx.settings, ctx.history, ctx.events, ctx.prompter, ctx.fileDialogs,
             ctx.clock);
    QTimer* timer = main.titleTimer();
    // This window was constructed but never started, so the tick arrives before the animation has
    // begun. It must not use up the first step: the interval stays at 1500 and the panel at 0.
    main.T_BTimer();
    QCOMPARE(timer->interval(), 1500);
    // The main window is never shown here, so isVisible() would be false in any case. isVisibleTo
    // asks whether the picture would appear if the window did.
    QVERIFY(main.titlePanel()->findChild<QWidget*>(QStringLiteral("I"))->isVisibleTo(&main));
    QCOMPARE(main.titlePanel()->x(), 0);
}

void TestMainWindow::titleAnimationOff_data() {
    QTest::addColumn<QString>("atStart");
    QTest::addColumn<bool>("panelAfterStart");
    QTest::newRow("0 at start: no picture at all") << "0" << false;
    // The value "x" is no valid setting, so the start reports a repair and goes on with the
    // default, which has the animation on. The panel that results is what the second half of the
    // test needs.
    QTest::newRow("junk is repaired to the default") << "x" << true;
}

void TestMainWindow::titleAnimationOff() {
    QFETCH(QString, atStart);
    QFETCH(bool, panelAfterStart);
    ProgramFolder folder;
    prepare(folder, {{TitleAnimation, atStart}});
    TestProgram tp(folder);
    if (atStart != QLatin1String("0"))
        tp.prompter.expect(BoxKind::Information, settingsRepairedMessage());
    tp.start();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(tp.main().titlePanel() != nullptr, panelAfterStart);
    if (!panelAfterStart)
        return;
    // Switched off while it runs: the next tick drops it.
    tp.ctx().settings.setLine(TitleAnimation, QStringLiteral("0"));
    tp.main().T_BTimer();
    QVERIFY(!tp.main().titlePanel());
}

void TestMainWindow::searchBox() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    main.show();
    SearchBox* box = child<SearchBox>(main, "E_S");
    // "Suche" is the box's real text and not a hint drawn by Qt, so text() returns it. Only
    // placeholderLook() tells it apart from something the user typed.
    QCOMPARE(box->text(), QStringLiteral("Suche"));
    QVERIFY(box->placeholderLook());
    QCOMPARE(box->maxLength(), 14);

    // The click removes the word, so that the letters typed next do not get appended to "Suche".
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), QString());
    QVERIFY(!box->placeholderLook());
    QTest::keyClicks(box, QStringLiteral("l"));
    QCOMPARE(box->text(), QStringLiteral("L"));
    QCOMPARE(child<QComboBox>(main, "CB_A")->currentIndex(), 1); // LAMBO, the first L
    box->insert(QStringLiteral("an")); // pasted text comes in as capitals too
    QCOMPARE(box->text(), QStringLiteral("LAN"));
    QCOMPARE(child<QComboBox>(main, "CB_A")->currentIndex(), 2); // LANDSTAL comes before LANCER
    QCOMPARE(child<QGroupBox>(main, "GB_D")->title(), QStringLiteral(" LANDSTAL "));
    // The text is now LANC, which LANDSTAL no longer matches, so the choice moves on from row 2 to
    // row 3. Each change of the text searches again.
    QTest::keyClicks(box, QStringLiteral("c"));
    QCOMPARE(child<QComboBox>(main, "CB_A")->currentIndex(), 3);
    // The search changes the shown vehicle and thereby refills the fields. That must not count as
    // an edit, and tracking has to be on again afterwards.
    QVERIFY(!tp.ctx().state.Modified());
    QVERIFY(tp.ctx().state.TrackChanges());

    QTest::mouseDClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), QString());
    QCOMPARE(child<QComboBox>(main, "CB_A")->currentIndex(), 3); // an empty text matches nothing
    // Leaving the box for another control of the window.
    main.activateWindow();
    // Qt delivers focus changes only to the active window. Without this wait the box might never
    // learn that it was left, and the word would not come back.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    box->setFocus(Qt::MouseFocusReason);
    child<QComboBox>(main, "CB_A")->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->text(), QStringLiteral("Suche"));
    QVERIFY(box->placeholderLook());
    // Putting "Suche" back changes the text of the box too, yet it must not be searched for: the
    // vehicle stays the same.
    QCOMPARE(child<QComboBox>(main, "CB_A")->currentIndex(), 3);
    // A click on a typed text leaves it alone.
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, QStringLiteral("b"));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("B"));
    QCOMPARE(child<QComboBox>(main, "CB_A")->currentIndex(), 4);
}

void TestMainWindow::searchFindsNothing() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    // Starts away from row 0, so that a failed search falling back to the first vehicle would be
    // noticed.
    child<QComboBox>(main, "CB_A")->setCurrentIndex(2);
    child<SearchBox>(main, "E_S")->setText(QStringLiteral("LANX"));
    QCOMPARE(child<QComboBox>(main, "CB_A")->currentIndex(), 2);
    child<SearchBox>(main, "E_S")->setText(QStringLiteral("lan")); // case-sensitive
    QCOMPARE(child<QComboBox>(main, "CB_A")->currentIndex(), 2);
    VERIFY_BOXES(tp.prompter);
}

void TestMainWindow::searchMatchesTheShownName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("found"); // -1: the vehicle shown before stays
    QTest::newRow("comma as shown") << "LA," << 1;
    QTest::newRow("whole shown name") << "LA,MBO" << 1;
    QTest::newRow("point as in the file") << "LA." << -1;
    QTest::newRow("past the point") << "LAN" << 2;
    QTest::newRow("one letter") << "L" << 1;
    // Fourteen characters, the most the box accepts. The beginning is a complete vehicle name, but
    // what is typed has to be the beginning of the name and not the other way round.
    QTest::newRow("longer than every name") << "LANDSTALXXXXXX" << -1;
}

// The box shows a point of the file as a comma; the search finds what it shows.
void TestMainWindow::searchMatchesTheShownName() {
    QFETCH(QString, typed);
    QFETCH(int, found);
    ProgramFolder folder;
    // The point takes the place of the space after the name, so the line keeps its length and the
    // values stay in their columns.
    prepareFolder(folder,
                  fixtureBytes(QStringLiteral("main/handling.cfg")).replace("LAMBO ", "LA.MBO"));
    TestProgram tp(folder);
    tp.start();
    auto* box = child<QComboBox>(tp.main(), "CB_A");
    QCOMPARE(box->itemText(1), QStringLiteral("LA,MBO"));
    // None of the rows expects 4 as a hit. Staying at 4 therefore means nothing was found, while a
    // hit shows as a move to 1 or 2.
    box->setCurrentIndex(4);
    child<SearchBox>(tp.main(), "E_S")->setText(typed);
    QCOMPARE(box->currentIndex(), found < 0 ? 4 : found);
    VERIFY_BOXES(tp.prompter);
}

void TestMainWindow::choosingAVehicleIsNoChange() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    for (int i : {3, 0, 4}) {
        child<QComboBox>(main, "CB_A")->setCurrentIndex(i);
        // QComboBox sends activated only for a choice made by the user, not for setCurrentIndex.
        // Sending it by hand runs whatever is tied to a real choice as well.
        Q_EMIT child<QComboBox>(main, "CB_A")
            ->activated(child<QComboBox>(main, "CB_A")->currentIndex());
        QCOMPARE(child<QGroupBox>(main, "GB_D")->title(),
                 QLatin1Char(' ') + child<QComboBox>(main, "CB_A")->itemText(i) + QLatin1Char(' '));
    }
    QVERIFY(!tp.ctx().state.Modified());
    QVERIFY(tp.ctx().state.TrackChanges());
    // close() returns true only if the window accepted it. Since no question was announced, one
    // coming up here would be caught by the check below.
    QVERIFY(main.close()); // no question
    VERIFY_BOXES(tp.prompter);
}

void TestMainWindow::tabsSwitchPanels() {
    ProgramFolder folder;
    prepare(folder);
    folder.write(QStringLiteral("Hilfe/1.txt"),
                 "Gewicht\r\nB\r\nfMass\r\nGleitkommazahl\r\nBereich\r\n"
                 "1.0\r\n2.0\r\nText\r\nkg\r\nja\r\nja\r\n");
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    tp.prompter.allow(QStringLiteral("Die Datei")); // help files of this folder are partly missing
    auto visiblePanels = [&] {
        QStringList shown;
        for (QWidget* p : {child<QWidget>(main, "P_T_W1"), child<QWidget>(main, "P_T_W2"),
                           child<QWidget>(main, "P_T_W3"), child<QWidget>(main, "P_H")}) {
            // Asks for visibility relative to the main window, so the result depends on the tabs
            // and not on whether the window itself is on the screen.
            if (p->isVisibleTo(&main))
                shown.append(p->objectName());
        }
        return shown;
    };
    QCOMPARE(visiblePanels(), QStringList{"P_T_W1"});
    // Tab indices count from 0 and panel names from 1, so index 2 brings up P_T_W3.
    child<QTabBar>(main, "TS_W")->setCurrentIndex(2);
    QCOMPARE(tp.main().ValuePage(), 2);
    QCOMPARE(visiblePanels(), QStringList{"P_T_W3"});
    // The second tab row has precedence: while it stands on 1, the help panel P_H replaces the
    // value panels, whichever of them was chosen.
    child<QTabBar>(main, "TS_TH")->setCurrentIndex(1);
    QCOMPARE(tp.main().ModeTab(), 1);
    QCOMPARE(visiblePanels(), QStringList{"P_H"});
    // The choice is remembered without being shown. It appears only when the other tab row goes
    // back to 0, and then as P_T_W1, not as the P_T_W3 that was open before the help.
    child<QTabBar>(main, "TS_W")->setCurrentIndex(0);
    QCOMPARE(visiblePanels(), QStringList{"P_H"});
    child<QTabBar>(main, "TS_TH")->setCurrentIndex(0);
    QCOMPARE(visiblePanels(), QStringList{"P_T_W1"});
}

void TestMainWindow::closeQuestion_data() {
    QTest::addColumn<Button>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("copyWritten");
    QTest::newRow("Abbruch keeps window and changes") << Button::Abort << false << false;
    QTest::newRow("Nein closes without writing") << Button::No << true << false;
    // Closing the box without an answer counts as Nein and not as Abbruch: the program closes and
    // the changes are not written.
    QTest::newRow("box closed without a button closes") << Button::None << true << false;
    QTest::newRow("Ja saves the copy and closes") << Button::Yes << true << true;
}

void TestMainWindow::closeQuestion() {
    QFETCH(Button, answer);
    QFETCH(bool, closed);
    QFETCH(bool, copyWritten);
    ProgramFolder folder;
    // With these two settings Ja saves at once. With the settings of closeWithDialogThenCancel the
    // same answer opens the save window first, and the main window would still be visible.
    prepare(folder, {{SaveAutomatically, QStringLiteral("1")}, {AskEachTime, QStringLiteral("0")}});
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("1234"));
    QVERIFY(tp.ctx().state.Modified());
    // The row without an answer only permits the box and prescribes no button. That the box did
    // come is shown by the count of boxes below.
    if (answer == Button::None)
        tp.prompter.allow(kCloseQuestion);
    else
        tp.prompter.expect(BoxKind::Confirmation, kCloseQuestion, answer);
    main.close();
    // Waits for the expected state instead of checking once, because the window may close only in
    // a later round of the event loop.
    QTRY_COMPARE(main.isVisible(), !closed);
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(tp.prompter.boxes.size(), 1); // never a second question
    QCOMPARE(tp.prompter.boxes.first().buttons, Button::Yes | Button::No | Button::Abort);
    QCOMPARE(folder.exists(QStringLiteral("Kopien/Kopie von handling.cfg")), copyWritten);
    // Nein closes the window but saves nothing, so the changes still count as unsaved afterwards.
    // Only a written copy clears the mark.
    QCOMPARE(tp.ctx().state.Modified(), !copyWritten);
    QCOMPARE(tp.main().CloseAfterSave(), answer == Button::Yes);
    if (copyWritten)
        QVERIFY(folder.read(QStringLiteral("Kopien/Kopie von handling.cfg")).contains("1234"));
}

void TestMainWindow::closeAsksOnlyWhatTheFileLacks_data() {
    // "E_GW=1234" types into the field, "E_GW=" types the text it showed after the load;
    // "save" is the main window's save, "undo" one step back.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("intoOriginal");
    QTest::addColumn<bool>("asks");
    QTest::newRow("edited") << QStringList{"E_GW=1234"} << false << true;
    QTest::newRow("typed back") << QStringList{"E_GW=1234", "E_GW="} << false << false;
    // Four edits stand in the history, yet all values are back to those of the file. What counts
    // is the comparison of values, not the number of steps taken.
    QTest::newRow("typed back after another field")
        << QStringList{"E_GW=1234", "E_BM=2000", "E_GW=", "E_BM="} << false << false;
    QTest::newRow("copy saved") << QStringList{"E_GW=1234", "save"} << false << false;
    QTest::newRow("copy saved, then edited")
        << QStringList{"E_GW=1234", "save", "E_BM=2000"} << false << true;
    // The undo makes the state differ from the copy just saved, but equal to the file at
    // HandlingPath again. Nothing would be lost there, so no question comes.
    QTest::newRow("copy saved, then undone to the file")
        << QStringList{"E_GW=1234", "save", "undo"} << false << false;
    // The same steps end differently when the original was overwritten: the file now holds 1234,
    // so the value from the first load is a difference that has not been saved.
    QTest::newRow("original saved, then typed to what was loaded")
        << QStringList{"E_GW=1234", "save", "E_GW="} << true << true;
    QTest::newRow("original saved, then undone")
        << QStringList{"E_GW=1234", "save", "undo"} << true << true;
}

// The question comes only while something is unsaved and some value differs from the file
// at HandlingPath: a copy clears the first, edits typed back leave nothing to lose.
void TestMainWindow::closeAsksOnlyWhatTheFileLacks() {
    QFETCH(QStringList, steps);
    QFETCH(bool, intoOriginal);
    QFETCH(bool, asks);
    ProgramFolder folder;
    // Exactly one of the two targets is switched on, so "save" writes either the copy or the file
    // that the closing compares with. Saving without a dialog is needed because the steps run
    // straight through.
    prepare(folder, {{SaveAutomatically, QStringLiteral("1")},
                     {AskEachTime, QStringLiteral("0")},
                     {SaveAsCopy, intoOriginal ? QStringLiteral("0") : QStringLiteral("1")},
                     {SaveIntoOriginal, intoOriginal ? QStringLiteral("1") : QStringLiteral("0")}});
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    // The steps name fields without regard to their page, so the pages are prepared here before
    // the fields are looked up.
    for (int page = 1; page <= 3; ++page)
        main.editors()->ensurePage(page);
    // Keeps the text a field showed when it was first used, before any typing. Later steps do not
    // overwrite it, not even after a save, so "E_GW=" goes back to the loaded value and not to the
    // saved one.
    QHash<QString, QString> loaded;
    for (const QString& step : steps) {
        if (step == QLatin1String("save")) {
            child<QPushButton>(main, "BB_S")->click();
            QVERIFY(!tp.ctx().state.Modified());
        } else if (step == QLatin1String("undo")) {
            tp.ctx().history.undo();
        } else {
            const QString name = step.section(QLatin1Char('='), 0, 0);
            auto* field = child<QLineEdit>(main, qPrintable(name));
            if (!loaded.contains(name))
                loaded.insert(name, field->text());
            QString text = step.section(QLatin1Char('='), 1);
            // For "E_BM=" the part after the sign is empty, so the remembered text is typed
            // instead. A step therefore cannot be used to empty a field.
            if (text.isEmpty())
                text = loaded.value(name);
            // Focus is set and cleared around the typing so that the field is entered and left as
            // by a user, and anything it does on leaving happens before the next step.
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
            field->clearFocus();
            QCOMPARE(field->text(), text);
        }
    }
    VERIFY_BOXES(tp.prompter);
    if (asks)
        tp.prompter.expect(BoxKind::Confirmation, kCloseQuestion, Button::Abort);
    main.close();
    VERIFY_BOXES(tp.prompter);
    // Abort keeps the window open where a question came, and without a question the window closes
    // at once. So it is visible exactly in the rows that ask.
    QCOMPARE(main.isVisible(), asks);
}

void TestMainWindow::closeWithDialogThenCancel() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    QWidget* saveDialog = main.findChild<QWidget*>(QStringLiteral("TVX_Speichern"));
    tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("1234"));
    tp.prompter.expect(BoxKind::Confirmation, kCloseQuestion, Button::Yes);
    main.close();
    // Ja cannot save right away here, because the save window has to be answered first. The main
    // window stays open meanwhile, since that window can still be cancelled.
    QTRY_VERIFY(saveDialog->isVisible());
    QVERIFY(main.isVisible());
    saveDialog->findChild<QPushButton*>(QStringLiteral("BB_A"))->click();
    QVERIFY(!saveDialog->isVisible());
    QVERIFY(main.isVisible());
    QVERIFY(tp.ctx().state.Modified());
    // The intention to close has to end with the cancelled save. If it stayed set, the ordinary
    // save further down would shut the program while the user is working.
    QVERIFY(!tp.main().CloseAfterSave());
    // The user goes on working: the next save keeps the program open.
    child<QPushButton>(main, "BB_S")->click();
    QVERIFY(saveDialog->isVisible());
    saveDialog->findChild<QPushButton*>(QStringLiteral("BB_S"))->click();
    // A close set off by the save might only be waiting in the event queue. Letting the queue run
    // first makes the visibility check meaningful.
    QApplication::processEvents();
    QVERIFY(main.isVisible());
    QVERIFY(folder.exists(QStringLiteral("Kopien/Kopie von handling.cfg")));
    VERIFY_BOXES(tp.prompter);
}

void TestMainWindow::aboutBox() {
    ProgramFolder folder;
    prepare(folder);
    TestProgram tp(folder);
    tp.start();
    child<QPushButton>(tp.main(), "BB_I")->click();
    auto* about = tp.main().findChild<TVX_Informationen*>(QStringLiteral("TVX_Informationen"));
    QVERIFY(about->isVisible());
    // Allows 4 pixels, across and down together, for rounding when a window is centred over
    // another.
    QVERIFY((about->geometry().center() - tp.main().geometry().center()).manhattanLength() <= 4);
    QStringList texts;
    for (QLabel* label : about->findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    for (const char* role : {"Idee:", "Entwicklung:", "Programmierung:", "Grafiken:",
                             "Titel-Grafik:", "Beta-Tests:", "Version 1.0"})
        QVERIFY2(texts.contains(QString::fromUtf8(role)), role);
    // Once for each of the six captions above that end in a colon; "Version 1.0" has no name
    // beside it.
    QCOMPARE(texts.count(QStringLiteral("Vexkor-Team")), 6);
    QVERIFY(about->findChild<QLabel*>(QStringLiteral("L_V"))->font().bold());
    QVERIFY(about->findChild<QLabel*>(QStringLiteral("L_N1"))->font().italic());
    for (const char* picture : {"I_K", "I_F"})
        QVERIFY(
            !about->findChild<SvgPicture*>(QString::fromLatin1(picture))->pictureArea().isEmpty());
}

// Supplies main() with an application object, which the widgets need. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
