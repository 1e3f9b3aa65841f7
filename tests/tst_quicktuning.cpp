// The tuning manager "Quicktuning": showing, highlighting, every button and its checks, the
// name filter, the memory between showings, and following the document and other writers.
#include "compare/U_VX_Vergleichen.h"
#include "context/app_context.h"
#include "core/line_file.h"
#include "core/settings_lines.h"
#include "handling/vehicle_table.h"
#include "main_window/U_VX.h"
#include "platform/text_list.h"
#include "support/test_helpers.h"
#include "tuning_files/tuning_file.h"
#include "tuning_files/tuning_generator.h"
#include "tunings/U_VX_Quicktuning.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>

using namespace vexkor;
using namespace vexkor::test;

namespace {

const QString kBase = QStringLiteral("1200.0 3000.0 2.0 0.0 0.1 -0.2 75 0.65 0.85 0.5 5 180.0 "
                                     "10.0 8.0 %1 %2 8.0 0.5 0 30.0 1.2 0.1 0.3 0.25 -0.15 0.5 "
                                     "0.2 0.3 0.5 25000 40000000 10200000 1 1 0");
// Six vehicles; the fifth (index 4) is ECHO.
const QStringList kVehicles = {"ALPHA", "BRAVO", "CHARLIE", "DELTA", "ECHO", "LANCER"};
const QStringList kDrives = {"R", "4", "F", "R", "R", "F"};
const QStringList kEngines = {"P", "D", "E", "P", "P", "P"};
const QString kToday = QStringLiteral("31.12.2026");

QString valuesOf(int v) {
    return kVehicles[v] + QLatin1Char(' ') + kBase.arg(kDrives[v], kEngines[v]);
}

QByteArray handlingFile(int count = 6) {
    QByteArray bytes("; Testdatei\r\n");
    for (int v = 0; v < count; ++v)
        bytes += valuesOf(v).toLatin1() + "\r\n";
    return bytes;
}

QString standardLine(int v) {
    return QStringLiteral("Standard|Werkszustand|01.12.2026|") + valuesOf(v);
}

// A line of vehicle v whose mass differs from the current one.
QString tuningLine(int v, const QString& name, const QString& mass = QStringLiteral("999.5"),
                   const QString& date = QStringLiteral("05.12.2026")) {
    QString values = valuesOf(v);
    values.replace(QStringLiteral(" 1200.0 "), QLatin1Char(' ') + mass + QLatin1Char(' '));
    return name + QStringLiteral("|Beschreibung|") + date + QLatin1Char('|') + values;
}

QByteArray fileOf(const QStringList& lines) {
    return joinLines(lines);
}

struct Quick {
    ProgramFolder folder;
    TestProgram tp{folder};
    TVX_Quicktuning* q = nullptr;

    // Every vehicle gets a file with its Standard line, unless `files` says otherwise.
    explicit Quick(const QMap<int, QStringList>& files = {}, bool allFiles = true) {
        prepareFolder(folder, handlingFile());
        folder.write(QStringLiteral("Tunings/.keep"), "");
        for (int v = 0; v < kVehicles.size(); ++v) {
            if (files.contains(v))
                writeTunings(v, files[v]);
            else if (allFiles)
                writeTunings(v, {standardLine(v)});
        }
        tp.start();
        q = tp.windows().quicktuning;
    }
    void writeTunings(int v, const QStringList& lines) const {
        folder.write(QStringLiteral("Tunings/%1.vxk").arg(kVehicles[v]), fileOf(lines));
    }
    QStringList fileLines(int v) const {
        return splitIntoLines(folder.read(QStringLiteral("Tunings/%1.vxk").arg(kVehicles[v])));
    }
    QByteArray fileBytes(int v) const {
        return folder.read(QStringLiteral("Tunings/%1.vxk").arg(kVehicles[v]));
    }
    template <typename T> T* get(const char* name) { return child<T>(*q, name); }
    void click(const char* name) { get<QPushButton>(name)->click(); }
    TextList* list() { return get<TextList>("LB_GT"); }
    QComboBox* vehicles() { return get<QComboBox>("CB_A"); }
    void show(int mainVehicle = 0) {
        tp.main().selectVehicle(mainVehicle);
        q->showWindow();
    }
    void choose(int vehicle) {
        vehicles()->setCurrentIndex(vehicle);
        Q_EMIT vehicles()->activated(vehicle);
    }
    QString value(int v, int c) { return tp.ctx().state.GetVehicleValue(v, c); }
    QString left(const char* code) {
        return get<QLabel>((QByteArray("L_AT") + code).constData())->text();
    }
    QString right(const char* code) {
        return get<QLabel>((QByteArray("L_GT") + code).constData())->text();
    }
    QStringList redLabels() {
        QStringList red;
        for (const char* code : TVX_Quicktuning::rowCodes()) {
            for (const char* side : {"L_AT", "L_GT"}) {
                auto* label = get<QLabel>((QByteArray(side) + code).constData());
                if (label->palette().color(QPalette::WindowText) == QColor(255, 0, 0))
                    red << label->objectName();
            }
        }
        return red;
    }
};

} // namespace

class TestQuicktuning : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileChangedOutsideIsReloadedNotOverwritten();
    void fileWithNulIsNeverWritten();
    void vanishedFolderGivesOneBox();
    void startsLightAndShowsMainVehicle();
    void rowsAndCaptions();
    void driveAndEngineTexts();
    void highlightSides_data();
    void highlightSides();
    void highlightOffAndOn();
    void applyLeavesNoRedAndSetsModified();
    void applyIsOneStepToUndo();
    void applyRefusesIncomplete_data();
    void applyRefusesIncomplete();
    void applyKeepsTheVehicleName();
    void clickLeavingNoSelection_data();
    void clickLeavingNoSelection();
    void renameRefusesABlankName_data();
    void renameRefusesABlankName();
    void appendFillsTheGapAtTheEnd();
    void replaceAsksForTheDateOnlyWhenItDiffers_data();
    void replaceAsksForTheDateOnlyWhenItDiffers();
    void standardIsProtected_data();
    void standardIsProtected();
    void rename_data();
    void rename();
    void descriptionEditKeepsImportedName();
    void filterRemovesBarWithBeep();
    void descriptionHasNoLineBreaks();
    void deleteSelection_data();
    void deleteSelection();
    void movesRewriteTheFileAtOnce();
    void onlyStandardMovesNothing();
    void emptyFileSelectsNothing();
    void missingFileWritesNothing_data();
    void missingFileWritesNothing();
    void missingFileCreatedFromTheDisk();
    void missingFileOfAVehicleNotSaved();
    void missingFolder();
    void unsafeNameNeverReachesTheDisk();
    void incompleteValuesWarnAndShow();
    void closeAndReopenRestores();
    void reopenWithFewerEntriesShowsFirst();
    void searchBoxSelectsVehicle();
    void otherWritersTuningSurvivesMove();
    void tuningCopiedInCompareSurvivesMove();
    void failedWriteKeepsFile();
    void followsAnotherDocument();
    void hiddenWindowForgetsOldVehicles();
    void mainWindowChangesRenewLeftColumn();
    void pageSwitch();
};

void TestQuicktuning::startsLightAndShowsMainVehicle() {
    Quick t({{2, {standardLine(2), tuningLine(2, "Tuning 01")}}});
    QVERIFY(t.q->findChildren<QLabel*>().isEmpty()); // built on the first showing
    QCOMPARE(t.q->setting().SearchText, QStringLiteral("Suche"));
    QVERIFY(t.q->setting().FirstShow);
    t.show(2);
    QVERIFY(t.q->isVisible());
    QCOMPARE(t.vehicles()->currentIndex(), 2);
    QCOMPARE(t.vehicles()->count(), kVehicles.size());
    QCOMPARE(t.q->tuningNames(), (QStringList{"Standard", "Tuning 01"}));
    QCOMPARE(t.list()->currentRow(), 0);
    QCOMPARE(t.get<QLineEdit>("E_N")->text(), QStringLiteral("Standard"));
    QCOMPARE(t.get<QPlainTextEdit>("M_B")->toPlainText(), QStringLiteral("Werkszustand"));
    QCOMPARE(t.get<QLabel>("P_E")->text(), QStringLiteral("01.12.2026"));
    QCOMPARE(t.left("GW"), QStringLiteral("1200,0"));
    QCOMPARE(t.right("GW"), QStringLiteral("1200,0"));
    QCOMPARE(t.right("UF"), QStringLiteral("-0,15"));
    // A row for the vehicle shown, none for the others.
    QCOMPARE(t.q->TuningValues.keys(), QList<int>{2});
    QVERIFY(t.redLabels().isEmpty());
    VERIFY_BOXES(t.tp.prompter);
}

void TestQuicktuning::rowsAndCaptions() {
    Quick t;
    t.show();
    QCOMPARE(t.get<QLabel>("L_BNA")->text(), QStringLiteral("Name"));
    QCOMPARE(t.get<QLabel>("L_BME")->text(), QStringLiteral("Maximaler Einschlagwinkel"));
    QCOMPARE(t.get<QLabel>("L_BAG")->text(), QStringLiteral("Animations-Gruppe"));
    QCOMPARE(t.get<QLabel>("L_BMTY")->parentWidget()->objectName(), QStringLiteral("P_S1"));
    QCOMPARE(t.get<QLabel>("L_BFK")->parentWidget()->objectName(), QStringLiteral("P_S2"));
    QCOMPARE(t.get<QLabel>("L_ATAG")->parentWidget()->objectName(), QStringLiteral("P_AT2"));
    QCOMPARE(t.get<QLabel>("L_GTNA")->parentWidget()->objectName(), QStringLiteral("P_GT1"));
    QCOMPARE(t.left("NA"), QStringLiteral("ALPHA"));
    QCOMPARE(t.left("AG"), QStringLiteral("0"));
    QCOMPARE(t.get<QComboBox>("CB_S")->currentText(), QStringLiteral("Rechts"));
    QVERIFY(t.get<QCheckBox>("CB_U")->isChecked());
    QCOMPARE(t.get<QGroupBox>("GB_TW")->title(), QStringLiteral(" Tuning-Werte "));
}

void TestQuicktuning::driveAndEngineTexts() {
    Quick t;
    t.show(0);
    QCOMPARE(t.left("AA"), QStringLiteral("Heckantrieb"));
    QCOMPARE(t.right("AA"), QStringLiteral("Heckantrieb"));
    QCOMPARE(t.left("MTY"), QStringLiteral("Benzinmotor"));
    t.choose(1);
    QCOMPARE(t.left("AA"), QStringLiteral("Allradantrieb"));
    QCOMPARE(t.right("MTY"), QStringLiteral("Dieselmotor"));
    t.choose(2);
    QCOMPARE(t.left("AA"), QStringLiteral("Frontantrieb"));
    QCOMPARE(t.left("MTY"), QStringLiteral("Elektromotor"));
}

void TestQuicktuning::highlightSides_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<QStringList>("red");
    QTest::newRow("Links") << 0 << QStringList{"L_ATGW", "L_ATAA"};
    QTest::newRow("Rechts") << 1 << QStringList{"L_GTGW", "L_GTAA"};
    QTest::newRow("Beidseitig") << 2 << QStringList{"L_ATGW", "L_GTGW", "L_ATAA", "L_GTAA"};
}

void TestQuicktuning::highlightSides() {
    QFETCH(int, side);
    QFETCH(QStringList, red);
    // Mass on page 1 differs; the drive type differs by its word (R against F).
    QString other = tuningLine(0, QStringLiteral("Anders"));
    other.replace(QStringLiteral(" 8.0 R P "), QStringLiteral(" 8.0 F P "));
    Quick t({{0, {other}}});
    t.show(0);
    auto* sides = t.get<QComboBox>("CB_S");
    sides->setCurrentIndex(side);
    Q_EMIT sides->activated(side);
    QCOMPARE(t.right("AA"), QStringLiteral("Frontantrieb"));
    QStringList found = t.redLabels();
    std::sort(found.begin(), found.end());
    std::sort(red.begin(), red.end());
    QCOMPARE(found, red);
}

void TestQuicktuning::highlightOffAndOn() {
    Quick t({{0, {tuningLine(0, QStringLiteral("Anders"), QStringLiteral("1200.00"))}}});
    t.show(0);
    // 1,0 and 1,00 differ: texts are compared, not numbers.
    QCOMPARE(t.redLabels(), QStringList{"L_GTGW"});
    auto* box = t.get<QCheckBox>("CB_U");
    box->click();
    QVERIFY(t.redLabels().isEmpty());
    QVERIFY(!t.get<QComboBox>("CB_S")->isEnabled());
    box->click();
    QVERIFY(t.get<QComboBox>("CB_S")->isEnabled());
    QCOMPARE(t.redLabels(), QStringList{"L_GTGW"});
}

void TestQuicktuning::applyLeavesNoRedAndSetsModified() {
    Quick t({{3, {standardLine(3), tuningLine(3, "Leicht")}}});
    t.show(3);
    t.list()->setCurrentRow(1);
    QCOMPARE(t.redLabels(), QStringList{"L_GTGW"});
    QVERIFY(!t.tp.ctx().state.Modified());
    t.tp.prompter.expect(BoxKind::Confirmation,
                         QStringLiteral("Wollen Sie die aktuellen Tuningwerte überschreiben?"),
                         Button::No, Button::Yes | Button::No);
    t.click("BB_U");
    QCOMPARE(t.value(3, 1), QStringLiteral("1200,0"));
    t.tp.prompter.expect(BoxKind::Confirmation,
                         QStringLiteral("Wollen Sie die aktuellen Tuningwerte überschreiben?"),
                         Button::Yes, Button::Yes | Button::No);
    t.click("BB_U");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.value(3, 1), QStringLiteral("999,5"));
    QVERIFY(t.tp.ctx().state.Modified());
    QVERIFY(t.redLabels().isEmpty());
    QCOMPARE(t.left("GW"), QStringLiteral("999,5"));
    // The main window shows vehicle 3 and shows the applied value at once.
    QCOMPARE(child<QLineEdit>(t.tp.main(), "E_GW")->text(), QStringLiteral("999,5"));
}

void TestQuicktuning::applyIsOneStepToUndo() {
    Quick t({{3, {standardLine(3), tuningLine(3, "Leicht")}}});
    const QStringList before = savedForm(t.tp.ctx().state);
    t.show(3);
    t.list()->setCurrentRow(1);
    t.tp.prompter.expect(BoxKind::Confirmation,
                         QStringLiteral("Wollen Sie die aktuellen Tuningwerte überschreiben?"),
                         Button::Yes, Button::Yes | Button::No);
    t.click("BB_U");
    VERIFY_BOXES(t.tp.prompter);
    const QStringList applied = savedForm(t.tp.ctx().state);
    QVERIFY(applied != before);
    pressUndoKey(t.q, false);
    QCOMPARE(savedForm(t.tp.ctx().state), before);
    QVERIFY(!t.tp.ctx().state.Modified());
    // The main window shows the vehicle the step changed.
    QCOMPARE(t.tp.main().currentVehicle(), 3);
    QCOMPARE(child<QLineEdit>(t.tp.main(), "E_GW")->text(), QStringLiteral("1200,0"));
    pressUndoKey(t.q, true);
    QCOMPARE(savedForm(t.tp.ctx().state), applied);
    QCOMPARE(child<QLineEdit>(t.tp.main(), "E_GW")->text(), QStringLiteral("999,5"));
}

void TestQuicktuning::applyRefusesIncomplete_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("no values") << "Leer|ohne Werte|01.01.2026|";
    QTest::newRow("ten values") << "Kurz|zehn Werte|01.01.2026|BRAVO 900.0 3000.0 2.0 0.0 0.1 "
                                   "-0.2 75 0.65 0.85";
    QTest::newRow("35 values") << "Knapp|ohne Animationsgruppe|01.01.2026|" +
                                      valuesOf(1).section(QLatin1Char(' '), 0, 34);
}

// A tuning whose values part holds fewer than 36 values is never applied: its empty columns
// would go into the vehicle line.
void TestQuicktuning::applyRefusesIncomplete() {
    QFETCH(QString, line);
    Quick t({{1, {standardLine(1), line}}});
    t.show(1);
    const QString before = t.tp.ctx().state.doc.rebuiltLine(1);
    t.tp.prompter.expect(BoxKind::Warning, incompleteTuningWarning(QStringLiteral("BRAVO")));
    t.list()->setCurrentRow(1);
    t.tp.prompter.expect(BoxKind::Error,
                         incompleteTuningRefusedMessage(QStringLiteral("BRAVO"), TuningName(line)));
    t.click("BB_U");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.tp.ctx().state.doc.rebuiltLine(1), before);
    QVERIFY(!t.tp.ctx().state.Modified());
}

// A tuning copied from another vehicle's file, the obvious start for a new car: applied, it
// gives the values and leaves the name.
void TestQuicktuning::applyKeepsTheVehicleName() {
    Quick t({{1, {standardLine(1), tuningLine(0, "Von ALPHA")}}});
    t.show(1);
    t.list()->setCurrentRow(1);
    t.tp.prompter.expect(BoxKind::Confirmation,
                         QStringLiteral("Wollen Sie die aktuellen Tuningwerte überschreiben?"),
                         Button::Yes);
    t.click("BB_U");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.value(1, 0), QStringLiteral("BRAVO"));
    QCOMPARE(t.value(1, 1), QStringLiteral("999,5"));
    QCOMPARE(t.value(1, 15), QStringLiteral("R")); // ALPHA's drive type came with it
    QCOMPARE(child<QComboBox>(t.tp.main(), "CB_A")->itemText(1), QStringLiteral("BRAVO"));
    QVERIFY(t.tp.ctx().state.doc.rebuiltLine(1).startsWith(QLatin1String("BRAVO ")));
    QVERIFY(t.tp.ctx().state.Modified());
}

void TestQuicktuning::clickLeavingNoSelection_data() {
    QTest::addColumn<bool>("ctrlOnSelected"); // else a click on the empty part
    QTest::addColumn<QString>("button");
    for (const char* button : {"BB_O", "BB_A", "BB_L", "BB_H", "BB_R", "BB_U"}) {
        QTest::addRow("empty part, %s", button) << false << button;
        QTest::addRow("Ctrl+click, %s", button) << true << button;
    }
}

// No entry selected any more: every button acts as with no selection, never on the entry
// that is still current but not shown as chosen.
void TestQuicktuning::clickLeavingNoSelection() {
    QFETCH(bool, ctrlOnSelected);
    QFETCH(QString, button);
    Quick t({{1, {standardLine(1), tuningLine(1, "Leicht"), tuningLine(1, "Schwer", "1500.0")}}});
    t.show(1);
    TextList* list = t.list();
    const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QVERIFY(list->isRowSelected(1));
    QCOMPARE(t.q->selectedTuning(), 1);
    if (ctrlOnSelected) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
    } else {
        const QRect last = list->visualRect(list->model()->index(2, 0));
        QVERIFY(last.bottom() + 4 < list->viewport()->height());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(last.center().x(), last.bottom() + 3));
    }
    QVERIFY(list->selectionModel()->selectedIndexes().isEmpty());
    QCOMPARE(t.q->selectedTuning(), -1);
    const QByteArray before = t.fileBytes(1);
    t.tp.prompter.expect(BoxKind::Error, noSelectionMessage());
    t.click(qPrintable(button));
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.fileBytes(1), before);
    QCOMPARE(t.value(1, 1), QStringLiteral("1200,0"));
    QVERIFY(!t.tp.ctx().state.Modified());
}

void TestQuicktuning::renameRefusesABlankName_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
}

// "Ändern" with no name: the line would begin with its "|" and lose its name.
void TestQuicktuning::renameRefusesABlankName() {
    QFETCH(QString, typed);
    Quick t({{1, {standardLine(1), tuningLine(1, "Leicht")}}});
    t.show(1);
    t.list()->setCurrentRow(1);
    QLineEdit* name = t.get<QLineEdit>("E_N");
    name->setFocus();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClicks(name, typed);
    QCOMPARE(name->text(), typed);
    const QByteArray before = t.fileBytes(1);
    t.tp.prompter.expect(BoxKind::Error, emptyTuningNameMessage());
    t.click("BB_A");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.fileBytes(1), before);
    QCOMPARE(t.q->tuningNames(), (QStringList{"Standard", "Leicht"}));
}

void TestQuicktuning::appendFillsTheGapAtTheEnd() {
    Quick t({{0,
              {standardLine(0), tuningLine(0, "Tuning 01"), tuningLine(0, "Tuning 02"),
               tuningLine(0, "Tuning 04"), tuningLine(0, "Tuning 1")}}});
    t.show(0);
    t.click("BB_S");
    VERIFY_BOXES(t.tp.prompter);
    const QStringList lines = t.fileLines(0);
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.last(), QStringLiteral("Tuning 03|Ohne Beschreibung|31.12.2026|") + valuesOf(0));
    QCOMPARE(t.list()->currentRow(), 5);
    QCOMPARE(t.get<QLineEdit>("E_N")->text(), QStringLiteral("Tuning 03"));
    QCOMPARE(t.get<QLabel>("P_E")->text(), kToday);
}

void TestQuicktuning::replaceAsksForTheDateOnlyWhenItDiffers_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("answer"); // to the date question; 0: none asked
    QTest::addColumn<QString>("written");
    QTest::newRow("made today: no question") << kToday << 0 << kToday;
    QTest::newRow("older, Ja") << "05.12.2026" << int(Button::Yes) << kToday;
    QTest::newRow("older, Nein still replaces") << "05.12.2026" << int(Button::No) << "05.12.2026";
}

void TestQuicktuning::replaceAsksForTheDateOnlyWhenItDiffers() {
    QFETCH(QString, date);
    QFETCH(int, answer);
    QFETCH(QString, written);
    Quick t({{0, {standardLine(0), tuningLine(0, "Mein", "999.5", date)}}});
    t.show(0);
    t.list()->setCurrentRow(1);
    QTest::keyClicks(t.get<QLineEdit>("E_N"), "X"); // the stored name stays
    t.get<QPlainTextEdit>("M_B")->setPlainText(QStringLiteral("Neu beschrieben"));
    t.tp.prompter.expect(BoxKind::Warning,
                         QStringLiteral("Wollen Sie das Tuning 'Mein' überschreiben?"), Button::Yes,
                         Button::Yes | Button::No);
    if (answer)
        t.tp.prompter.expect(BoxKind::Confirmation,
                             QStringLiteral("Soll das Erstelldatum angepasst werden?"),
                             Button(answer), Button::Yes | Button::No);
    t.click("BB_O");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.fileLines(0).at(1),
             QStringLiteral("Mein|Neu beschrieben|") + written + QLatin1Char('|') + valuesOf(0));
    QCOMPARE(t.list()->currentRow(), 1);
    QVERIFY(t.redLabels().isEmpty());
}

void TestQuicktuning::standardIsProtected_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::newRow("replace") << QByteArray("BB_O");
    QTest::newRow("rename") << QByteArray("BB_A");
    QTest::newRow("delete") << QByteArray("BB_L");
}

void TestQuicktuning::standardIsProtected() {
    QFETCH(QByteArray, button);
    Quick t({{0, {tuningLine(0, "Vorher"), standardLine(0)}}});
    t.show(0);
    t.list()->setCurrentRow(1);
    const QByteArray before = t.fileBytes(0);
    t.tp.prompter.expect(BoxKind::Information,
                         QStringLiteral("Das Standard-Tuning ist geschützt."));
    t.click(button.constData());
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.fileBytes(0), before);
}

void TestQuicktuning::rename_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("own name") << 1 << "Alpha" << true;
    QTest::newRow("new name") << 1 << "Schnell" << true;
    QTest::newRow("another entry's") << 1 << "Beta" << false;
    QTest::newRow("Standard") << 2 << "Standard" << false;
}

void TestQuicktuning::rename() {
    QFETCH(int, entry);
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    Quick t({{0, {standardLine(0), tuningLine(0, "Alpha"), tuningLine(0, "Beta")}}});
    t.show(0);
    t.list()->setCurrentRow(entry);
    auto* edit = t.get<QLineEdit>("E_N");
    edit->selectAll();
    QTest::keyClicks(edit, name);
    QCOMPARE(edit->text(), name);
    const QByteArray before = t.fileBytes(0);
    if (!accepted)
        t.tp.prompter.expect(BoxKind::Error,
                             QStringLiteral("Es gibt bereits ein Tuning mit diesem Namen."));
    t.click("BB_A");
    VERIFY_BOXES(t.tp.prompter);
    if (!accepted) {
        QCOMPARE(t.fileBytes(0), before);
        return;
    }
    QStringList expected = splitIntoLines(before);
    expected[entry] =
        name + QStringLiteral("|Beschreibung|05.12.2026|") + TuningValuesPart(expected[entry]);
    QCOMPARE(t.fileLines(0), expected);
    QCOMPARE(t.list()->text(entry), name);
    QCOMPARE(t.list()->currentRow(), entry);
}

void TestQuicktuning::descriptionEditKeepsImportedName() {
    Quick t({{0, {standardLine(0), tuningLine(0, "Sport (2) = Sport")}}});
    t.show(0);
    t.list()->setCurrentRow(1);
    QCOMPARE(t.get<QLineEdit>("E_N")->text(), QStringLiteral("Sport (2) = Sport"));
    auto* memo = t.get<QPlainTextEdit>("M_B");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, " neu");
    // Typing into the name around the brackets keeps them too.
    auto* name = t.get<QLineEdit>("E_N");
    name->end(false);
    QTest::keyClicks(name, "X");
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(name->text(), QStringLiteral("Sport (2) = Sport"));
    t.click("BB_A");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.tp.prompter.beeps, 0);
    QCOMPARE(t.fileLines(0).at(1),
             QStringLiteral("Sport (2) = Sport|Beschreibung neu|05.12.2026|") +
                 TuningValuesPart(tuningLine(0, "x")));
}

void TestQuicktuning::filterRemovesBarWithBeep() {
    Quick t;
    t.show(0);
    auto* name = t.get<QLineEdit>("E_N");
    name->clear();
    QTest::keyClicks(name, "ab|c");
    QCOMPARE(name->text(), QStringLiteral("abc"));
    QCOMPARE(name->cursorPosition(), 3);
    QCOMPARE(t.tp.prompter.beeps, 1);
    name->setCursorPosition(1);
    QTest::keyClicks(name, "#");
    QCOMPARE(name->text(), QStringLiteral("abc"));
    QCOMPARE(name->cursorPosition(), 1);
    QCOMPARE(t.tp.prompter.beeps, 2);
    auto* memo = t.get<QPlainTextEdit>("M_B");
    memo->clear();
    QTest::keyClicks(memo, "x|y");
    QCOMPARE(memo->toPlainText(), QStringLiteral("xy"));
    QCOMPARE(t.tp.prompter.beeps, 3);
    // 50 characters at most in the name, 250 in the description.
    name->clear();
    QTest::keyClicks(name, QString(60, QLatin1Char('n')));
    QCOMPARE(name->text().size(), kTuningNameMaxLength);
    memo->clear();
    QTest::keyClicks(memo, QString(260, QLatin1Char('m')));
    QCOMPARE(memo->toPlainText().size(), kTuningDescriptionMaxLength);
}

void TestQuicktuning::descriptionHasNoLineBreaks() {
    Quick t;
    t.show(0);
    auto* memo = t.get<QPlainTextEdit>("M_B");
    memo->clear();
    QTest::keyClicks(memo, "a");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_Enter);
    QTest::keyClicks(memo, "b");
    QCOMPARE(memo->toPlainText(), QStringLiteral("ab"));
}

void TestQuicktuning::deleteSelection_data() {
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("selected");
    QTest::newRow("last entry") << 2 << int(Button::Yes) << QStringList{"Standard", "A"} << 1;
    QTest::newRow("another entry") << 1 << int(Button::Yes) << QStringList{"Standard", "B"} << 1;
    QTest::newRow("Nein") << 1 << int(Button::No) << QStringList{"Standard", "A", "B"} << 1;
}

void TestQuicktuning::deleteSelection() {
    QFETCH(int, entry);
    QFETCH(int, answer);
    QFETCH(QStringList, remaining);
    QFETCH(int, selected);
    Quick t({{0, {standardLine(0), tuningLine(0, "A"), tuningLine(0, "B", "1.5")}}});
    t.show(0);
    t.list()->setCurrentRow(entry);
    const QString name = t.list()->text(entry);
    t.tp.prompter.expect(BoxKind::Warning,
                         QStringLiteral("Wollen Sie das Tuning '%1' löschen?").arg(name),
                         Button(answer), Button::Yes | Button::No);
    t.click("BB_L");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(TuningNames(t.fileLines(0)), remaining);
    QCOMPARE(t.q->tuningNames(), remaining);
    QCOMPARE(t.list()->currentRow(), selected);
    QCOMPARE(t.get<QLineEdit>("E_N")->text(), remaining[selected]);
}

void TestQuicktuning::movesRewriteTheFileAtOnce() {
    Quick t({{0, {standardLine(0), tuningLine(0, "A"), tuningLine(0, "B", "1.5")}}});
    t.show(0);
    t.list()->setCurrentRow(2);
    t.click("BB_H");
    QCOMPARE(TuningNames(t.fileLines(0)), (QStringList{"Standard", "B", "A"}));
    QCOMPARE(t.list()->currentRow(), 1);
    // The moved tuning is still the one shown.
    QCOMPARE(t.get<QLineEdit>("E_N")->text(), QStringLiteral("B"));
    QCOMPARE(t.right("GW"), QStringLiteral("1,5"));
    t.click("BB_H");
    t.click("BB_H"); // on the first entry: nothing
    QCOMPARE(TuningNames(t.fileLines(0)), (QStringList{"B", "Standard", "A"}));
    t.click("BB_R");
    QCOMPARE(TuningNames(t.fileLines(0)), (QStringList{"Standard", "B", "A"}));
    QCOMPARE(t.q->tuningLines(), t.fileLines(0));
    VERIFY_BOXES(t.tp.prompter);
}

void TestQuicktuning::onlyStandardMovesNothing() {
    Quick t;
    t.show(0);
    QCOMPARE(t.q->tuningNames(), QStringList{"Standard"});
    const QString path = t.folder.file(QStringLiteral("Tunings/ALPHA.vxk"));
    // Any write would fail loudly here.
    ScopedWriteFault fault([&](const QString& p) { return p == path; }, QStringLiteral("x"));
    t.click("BB_H");
    t.click("BB_R");
    t.tp.prompter.expect(BoxKind::Information, protectedStandardMessage());
    t.click("BB_L");
    VERIFY_BOXES(t.tp.prompter);
}

void TestQuicktuning::emptyFileSelectsNothing() {
    Quick t({{0, {}}});
    t.show(0);
    QCOMPARE(t.list()->count(), 0);
    QCOMPARE(t.list()->currentRow(), -1);
    QCOMPARE(t.get<QLineEdit>("E_N")->text(), QString());
    QCOMPARE(t.right("GW"), QString());
    QVERIFY(t.redLabels().isEmpty());
    for (const char* button : {"BB_O", "BB_A", "BB_L", "BB_H", "BB_R", "BB_U"}) {
        t.tp.prompter.expect(BoxKind::Error, noSelectionMessage());
        t.click(button);
    }
    VERIFY_BOXES(t.tp.prompter);
    QVERIFY(t.fileBytes(0).isEmpty());
    // A new tuning goes into the empty file.
    t.click("BB_S");
    QCOMPARE(TuningNames(t.fileLines(0)), QStringList{"Tuning 01"});
    QCOMPARE(t.list()->currentRow(), 0);
}

void TestQuicktuning::missingFileWritesNothing_data() {
    QTest::addColumn<Button>("answer");
    QTest::newRow("Nein") << Button::No;
    QTest::newRow("Escape") << Button::None;
}

// The offer to create the file declined: nothing is written, by any button.
void TestQuicktuning::missingFileWritesNothing() {
    QFETCH(Button, answer);
    Quick t({{0, {standardLine(0), tuningLine(0, "A")}}}, false);
    t.show(0);
    t.list()->setCurrentRow(1);
    t.tp.prompter.expect(BoxKind::Confirmation, createTuningFileQuestion(QStringLiteral("BRAVO")),
                         answer, Button::Yes | Button::No);
    t.choose(1);
    QCOMPARE(t.list()->count(), 0);
    QCOMPARE(t.get<QLineEdit>("E_N")->text(), QString());
    QCOMPARE(t.right("NA"), QString());
    QCOMPARE(t.q->loadedVehicle(), -1);
    const QString refused = tuningsNotLoadedMessage(QStringLiteral("BRAVO"));
    for (const char* button : {"BB_S", "BB_O", "BB_A", "BB_L", "BB_H", "BB_R", "BB_U"}) {
        t.tp.prompter.expect(BoxKind::Error, refused);
        t.click(button);
    }
    QVERIFY(!t.q->SaveVehicleTunings(1, {QStringLiteral("x")}, TuningReport::Silent));
    VERIFY_BOXES(t.tp.prompter);
    QVERIFY(!t.folder.exists(QStringLiteral("Tunings/BRAVO.vxk")));
    QCOMPARE(t.fileLines(0).size(), 2);
    QVERIFY(!t.tp.ctx().state.Modified());
}

// "Ja": the Standard line holds the vehicle's values as the handling file on disk has them,
// not the edited ones, exactly as vexkor-tunings writes it.
void TestQuicktuning::missingFileCreatedFromTheDisk() {
    Quick t({{0, {standardLine(0)}}}, false);
    t.tp.ctx().state.startTrackingChanges();
    t.tp.ctx().state.SetVehicleValue(1, 1, QStringLiteral("5555,0"));
    t.show(0);
    t.tp.prompter.expect(BoxKind::Confirmation, createTuningFileQuestion(QStringLiteral("BRAVO")),
                         Button::Yes, Button::Yes | Button::No);
    t.choose(1);
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.fileLines(1),
             QStringList{QStringLiteral("Standard|") + generatedStandardDescription() +
                         QStringLiteral("|") + kToday + QStringLiteral("|") + valuesOf(1)});
    ProgramFolder tool;
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QCOMPARE(runTuningGenerator({QStringLiteral("--datum=") + kToday,
                                 t.folder.file(QStringLiteral("data/handling.cfg")), tool.path()},
                                outStream, errStream, QDateTime::currentDateTime()),
             0);
    QCOMPARE(t.fileBytes(1), tool.read(QStringLiteral("Tunings/BRAVO.vxk")));
    // Shown at once; the edited value is still the current one.
    QCOMPARE(t.q->loadedVehicle(), 1);
    QCOMPARE(t.q->tuningNames(), QStringList{kStandardTuningName});
    QCOMPARE(t.right("GW"), QStringLiteral("1200,0"));
    QCOMPARE(t.left("GW"), QStringLiteral("5555,0"));
    QCOMPARE(t.fileLines(0), QStringList{standardLine(0)});
}

// A vehicle added in the editor but not saved: the file on disk has no values for it.
void TestQuicktuning::missingFileOfAVehicleNotSaved() {
    Quick t({{0, {standardLine(0)}}}, false);
    t.show(0);
    QByteArray withoutBravo = handlingFile();
    withoutBravo.replace((valuesOf(1) + QStringLiteral("\r\n")).toLatin1(), "");
    t.folder.write(QStringLiteral("data/handling.cfg"), withoutBravo);
    t.tp.prompter.expect(BoxKind::Confirmation, createTuningFileQuestion(QStringLiteral("BRAVO")),
                         Button::Yes);
    t.tp.prompter.expect(BoxKind::Error, vehicleNotOnDiskMessage(QStringLiteral("BRAVO")));
    t.choose(1);
    VERIFY_BOXES(t.tp.prompter);
    QVERIFY(!t.folder.exists(QStringLiteral("Tunings/BRAVO.vxk")));
    QCOMPARE(t.q->loadedVehicle(), -1);
    QCOMPARE(t.list()->count(), 0);
}

void TestQuicktuning::missingFolder() {
    Quick t({}, false);
    QDir(t.folder.file(QStringLiteral("Tunings"))).removeRecursively();
    t.tp.prompter.expect(BoxKind::Error, tuningFolderMissingMessage());
    t.show(0);
    t.tp.prompter.expect(BoxKind::Error, tuningsNotLoadedMessage(QStringLiteral("ALPHA")));
    t.click("BB_S");
    VERIFY_BOXES(t.tp.prompter);
    QVERIFY(!t.folder.exists(QStringLiteral("Tunings")));
}

void TestQuicktuning::unsafeNameNeverReachesTheDisk() {
    ProgramFolder folder;
    QByteArray bytes = handlingFile(2);
    bytes += "CON " + kBase.arg("R", "P").toLatin1() + "\r\n";
    prepareFolder(folder, bytes);
    folder.write(QStringLiteral("Tunings/CON.vxk"), fileOf({QStringLiteral("Standard|x|y|CON 1")}));
    TestProgram tp(folder);
    tp.start();
    TVX_Quicktuning& q = *tp.windows().quicktuning;
    tp.main().selectVehicle(2);
    const QString message = unsafeVehicleNameMessage(QStringLiteral("CON"));
    tp.prompter.expect(BoxKind::Error, message);
    q.showWindow();
    QCOMPARE(q.tuningNames(), QStringList());
    tp.prompter.expect(BoxKind::Error, message);
    child<QPushButton>(q, "BB_S")->click();
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(splitIntoLines(folder.read(QStringLiteral("Tunings/CON.vxk"))).size(), 1);
}

void TestQuicktuning::incompleteValuesWarnAndShow() {
    QStringList words = valuesOf(2).split(QLatin1Char(' '));
    const QString thirty = words.mid(0, 30).join(QLatin1Char(' '));
    Quick t({{2, {standardLine(2), QStringLiteral("Kurz|d|01.01.2026|") + thirty}}});
    t.show(2);
    t.tp.prompter.expect(BoxKind::Warning, incompleteTuningWarning(QStringLiteral("CHARLIE")));
    t.list()->setCurrentRow(1);
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.right("SF"), QStringLiteral("0,5")); // column 29
    QCOMPARE(t.right("FW"), QString());             // column 30
    QCOMPARE(t.right("AG"), QString());
    QCOMPARE(t.q->GetTuningValue(2, 35), QString());
    // A click on the shown entry shows it again, with its warning once.
    t.tp.prompter.expect(BoxKind::Warning, incompleteTuningWarning(QStringLiteral("CHARLIE")));
    const QRect rect = t.list()->visualRect(t.list()->model()->index(1, 0));
    QTest::mouseClick(t.list()->viewport(), Qt::LeftButton, {}, rect.center());
    VERIFY_BOXES(t.tp.prompter);
}

void TestQuicktuning::closeAndReopenRestores() {
    Quick t({{4, {standardLine(4), tuningLine(4, "Zweites"), tuningLine(4, "Drittes")}}});
    t.show(0);
    t.choose(4);
    t.list()->setCurrentRow(1);
    t.click("BB_C");
    QVERIFY(!t.q->isVisible());
    QCOMPARE(t.q->setting().VehicleIndex, 4);
    QCOMPARE(t.q->setting().TuningIndex, 1);
    t.show(2); // the main window shows another vehicle now
    QCOMPARE(t.vehicles()->currentIndex(), 4);
    QCOMPARE(t.list()->currentRow(), 1);
    QCOMPARE(t.get<QLineEdit>("E_N")->text(), QStringLiteral("Zweites"));
    QCOMPARE(t.right("GW"), QStringLiteral("999,5"));
    VERIFY_BOXES(t.tp.prompter);
}

void TestQuicktuning::reopenWithFewerEntriesShowsFirst() {
    Quick t({{4, {standardLine(4), tuningLine(4, "Zweites"), tuningLine(4, "Drittes")}}});
    t.show(4);
    t.list()->setCurrentRow(2);
    t.q->close();
    t.writeTunings(4, {standardLine(4)});
    t.show(0);
    QCOMPARE(t.vehicles()->currentIndex(), 4);
    QCOMPARE(t.list()->currentRow(), 0);
    QCOMPARE(t.get<QLineEdit>("E_N")->text(), QStringLiteral("Standard"));
}

void TestQuicktuning::searchBoxSelectsVehicle() {
    Quick t({{5, {standardLine(5), tuningLine(5, "Rallye")}}});
    t.show(0);
    auto* search = t.get<QLineEdit>("E_S");
    QCOMPARE(search->text(), QStringLiteral("Suche"));
    QTest::mouseClick(search, Qt::LeftButton);
    QCOMPARE(search->text(), QString());
    QTest::keyClicks(search, "lan");
    QCOMPARE(search->text(), QStringLiteral("LAN"));
    QCOMPARE(t.vehicles()->currentIndex(), 5);
    QCOMPARE(t.q->tuningNames(), (QStringList{"Standard", "Rallye"}));
    QCOMPARE(t.left("NA"), QStringLiteral("LANCER"));
    QTest::keyClicks(search, "X"); // no vehicle: nothing changes
    QCOMPARE(t.vehicles()->currentIndex(), 5);
    t.q->close();
    QCOMPARE(t.q->setting().SearchText, QStringLiteral("LANX"));
}

// Another process rewrites the file after it was shown: "Speichern" writes nothing, the
// file is loaded again and the user is asked to repeat.
void TestQuicktuning::fileChangedOutsideIsReloadedNotOverwritten() {
#ifdef Q_OS_UNIX
    Quick t({{0, {standardLine(0), tuningLine(0, "A")}}});
    t.show(0);
    const QByteArray theirs = fileOf({standardLine(0), tuningLine(0, "A"), tuningLine(0, "Fremd")});
    t.folder.write(QStringLiteral("theirs.vxk"), theirs);
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("theirs.vxk"), QStringLiteral("Tunings/ALPHA.vxk")}),
             0);
    t.tp.prompter.expect(BoxKind::Error,
                         changedOutsideMessage(t.folder.file(QStringLiteral("Tunings/ALPHA.vxk"))));
    t.click("BB_S");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.fileBytes(0), theirs);
    QCOMPARE(t.q->tuningNames(), (QStringList{"Standard", "A", "Fremd"}));
    // Repeated on what is loaded now, it goes through.
    t.click("BB_S");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(TuningNames(t.fileLines(0)), (QStringList{"Standard", "A", "Fremd", "Tuning 01"}));
#else
    QSKIP("needs cp");
#endif
}

void TestQuicktuning::fileWithNulIsNeverWritten() {
    Quick t;
    const QByteArray bytes =
        fileOf({tuningLine(0, "A")}) + QByteArray(1, '\0') + fileOf({standardLine(0)});
    t.folder.write(QStringLiteral("Tunings/ALPHA.vxk"), bytes);
    const QString path = t.folder.file(QStringLiteral("Tunings/ALPHA.vxk"));
    const qsizetype nul = bytes.indexOf('\0');
    t.tp.prompter.expect(BoxKind::Warning, nulInTuningFileWarning(path, nul));
    t.show(0);
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.q->tuningNames(), QStringList{"A"});
    // The reason once; the read back that follows warns no second time.
    t.tp.prompter.expect(BoxKind::Error, nulInTuningFileRefusal(path, nul));
    t.click("BB_S");
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.fileBytes(0), bytes);
}

// The write fails and so would the read back; the user is told once.
void TestQuicktuning::vanishedFolderGivesOneBox() {
    Quick t;
    t.show(0);
    QVERIFY(QDir(t.folder.file(QStringLiteral("Tunings"))).removeRecursively());
    t.tp.prompter.expect(BoxKind::Error,
                         cannotWriteMessage(t.folder.file(QStringLiteral("Tunings/ALPHA.vxk")),
                                            tuningFolderMissingMessage()));
    t.click("BB_S");
    VERIFY_BOXES(t.tp.prompter);
    QVERIFY(!t.folder.exists(QStringLiteral("Tunings")));
}

// "Vergleichen" (or any other writer) appends a tuning and says so; a later move here must
// not write back the copy from before.
void TestQuicktuning::otherWritersTuningSurvivesMove() {
    Quick t({{0, {standardLine(0), tuningLine(0, "A")}}});
    t.show(0);
    t.list()->setCurrentRow(1);
    QStringList lines = t.fileLines(0);
    lines << tuningLine(0, QStringLiteral("Aus Vergleichen"));
    TuningFile otherWindow(t.folder.path(), t.tp.ctx().tuningFiles);
    QVERIFY(otherWindow.load(QStringLiteral("ALPHA")));
    QVERIFY(otherWindow.save(lines));
    QCOMPARE(t.list()->currentRow(), 1);
    QCOMPARE(t.q->tuningNames(), (QStringList{"Standard", "A", "Aus Vergleichen"}));
    t.click("BB_H");
    QCOMPARE(TuningNames(t.fileLines(0)), (QStringList{"A", "Standard", "Aus Vergleichen"}));
    // Its own writes are told to the others.
    QStringList told;
    connect(&t.tp.ctx().tuningFiles, &TuningFileEvents::fileWritten, &otherWindow,
            [&](const QString& name, const QObject*) { told << name; });
    t.click("BB_R");
    QCOMPARE(told, QStringList{"ALPHA"});
    VERIFY_BOXES(t.tp.prompter);
}

// The same with the real compare window: a tuning copied there into the vehicle shown here.
void TestQuicktuning::tuningCopiedInCompareSurvivesMove() {
    Quick t({{0, {standardLine(0), tuningLine(0, "A")}},
             {1, {standardLine(1), tuningLine(1, "Sport")}}});
    t.show(0);
    t.list()->setCurrentRow(1);
    ToolWindowApi* compare = t.tp.windows().compare;
    compare->showWindow();
    auto* window = t.tp.windows().compare;
    for (const auto& [column, vehicle] : {std::pair{"CB_1", 1}, std::pair{"CB_2", 0}}) {
        auto* box = child<QComboBox>(*window, column);
        box->setCurrentIndex(vehicle);
        Q_EMIT box->activated(vehicle);
    }
    auto* source = child<QListWidget>(*window, "LB_T1");
    QCOMPARE(source->item(2)->text(), QStringLiteral("Sport"));
    source->setCurrentRow(2);
    Q_EMIT source->itemDoubleClicked(source->item(2));
    QCOMPARE(TuningNames(t.fileLines(0)), (QStringList{"Standard", "A", "Sport"}));
    QCOMPARE(t.q->tuningNames(), (QStringList{"Standard", "A", "Sport"}));
    QCOMPARE(t.list()->currentRow(), 1);
    t.click("BB_H");
    QCOMPARE(TuningNames(t.fileLines(0)), (QStringList{"A", "Standard", "Sport"}));
}

void TestQuicktuning::failedWriteKeepsFile() {
    Quick t({{0, {standardLine(0), tuningLine(0, "A"), tuningLine(0, "B")}}});
    t.show(0);
    t.list()->setCurrentRow(2);
    const QByteArray before = t.fileBytes(0);
    const QString path = t.folder.file(QStringLiteral("Tunings/ALPHA.vxk"));
    ScopedWriteFault fault([&](const QString& p) { return p == path; },
                           QStringLiteral("Kein Platz auf dem Datenträger."));
    const QString message =
        cannotWriteMessage(path, QStringLiteral("Kein Platz auf dem Datenträger."));
    t.tp.prompter.expect(BoxKind::Error, message);
    t.click("BB_H"); // a failed move swaps back
    QCOMPARE(t.q->tuningNames(), (QStringList{"Standard", "A", "B"}));
    QCOMPARE(t.list()->currentRow(), 2);
    t.tp.prompter.expect(BoxKind::Error, message);
    t.click("BB_S");
    QCOMPARE(t.q->tuningNames(), (QStringList{"Standard", "A", "B"}));
    VERIFY_BOXES(t.tp.prompter);
    QCOMPARE(t.fileBytes(0), before);
}

void TestQuicktuning::followsAnotherDocument() {
    Quick t;
    t.show(5);
    QCOMPARE(t.vehicles()->currentIndex(), 5);
    // Another file with three vehicles only: the old index 5 must not survive.
    t.folder.write(QStringLiteral("andere/handling.cfg"), handlingFile(3));
    t.tp.ctx().settings.setLine(HandlingFile, t.folder.file(QStringLiteral("andere/handling.cfg")));
    child<QPushButton>(t.tp.main(), "BB_L")->click();
    QCOMPARE(t.vehicles()->count(), 3);
    QVERIFY(t.vehicles()->currentIndex() >= 0 && t.vehicles()->currentIndex() < 3);
    QCOMPARE(t.q->TuningValues.keys(), QList<int>{t.vehicles()->currentIndex()});
    QCOMPARE(t.q->GetTuningValue(5, 0), QString());
    QCOMPARE(t.q->loadedVehicle(), t.vehicles()->currentIndex());
    QCOMPARE(t.left("NA"), t.vehicles()->currentText());
    VERIFY_BOXES(t.tp.prompter);
}

void TestQuicktuning::hiddenWindowForgetsOldVehicles() {
    Quick t;
    t.show(5);
    t.q->close();
    t.folder.write(QStringLiteral("andere/handling.cfg"), handlingFile(3));
    t.tp.ctx().settings.setLine(HandlingFile, t.folder.file(QStringLiteral("andere/handling.cfg")));
    child<QPushButton>(t.tp.main(), "BB_L")->click();
    QCOMPARE(t.q->loadedVehicle(), -1);
    QCOMPARE(t.q->vehicleNames(), kVehicles.mid(0, 3));
    QCOMPARE(t.q->tuningLines(), QStringList());
    QVERIFY(!t.q->SaveVehicleTunings(5, {QStringLiteral("x")}, TuningReport::Silent));
    QVERIFY(!t.q->SaveVehicleTunings(2, {QStringLiteral("x")}, TuningReport::Silent));
    // The remembered index 5 lies beyond the box: the main window's vehicle is shown.
    t.show(1);
    QCOMPARE(t.vehicles()->currentIndex(), 1);
    QCOMPARE(t.left("NA"), QStringLiteral("BRAVO"));
    QCOMPARE(splitIntoLines(t.fileBytes(5)), QStringList{standardLine(5)});
}

void TestQuicktuning::mainWindowChangesRenewLeftColumn() {
    Quick t;
    t.show(0);
    t.tp.ctx().state.SetVehicleValue(0, 1, QStringLiteral("1300,0"));
    QCOMPARE(t.left("GW"), QStringLiteral("1300,0"));
    QCOMPARE(t.redLabels(), QStringList{"L_GTGW"});
    t.tp.ctx().state.SetVehicleValue(1, 1, QStringLiteral("5,0")); // another vehicle
    QCOMPARE(t.left("GW"), QStringLiteral("1300,0"));
}

void TestQuicktuning::pageSwitch() {
    Quick t;
    t.show(0);
    auto* tabs = t.get<QTabBar>("TS_S");
    tabs->setCurrentIndex(1);
    QVERIFY(t.get<QWidget>("P_S2")->isVisible());
    QVERIFY(t.get<QWidget>("P_AT2")->isVisible());
    QVERIFY(t.get<QWidget>("P_GT2")->isVisible());
    QVERIFY(!t.get<QWidget>("P_S1")->isVisible());
    tabs->setCurrentIndex(0);
    QVERIFY(t.get<QWidget>("P_GT1")->isVisible());
    QVERIFY(!t.get<QWidget>("P_AT2")->isVisible());
}

QTEST_MAIN(TestQuicktuning)
#include "tst_quicktuning.moc"
