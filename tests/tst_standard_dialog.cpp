// The Standard dialog: its selection buttons and the run that restores Standard values.
#include "context/app_context.h"
#include "core/line_file.h"
#include "handling/vehicle_table.h"
#include "main_window/U_VX.h"
#include "platform/long_work.h"
#include "platform/text_list.h"
#include "support/test_helpers.h"
#include "tuning_files/tuning_store.h"
#include "tunings/U_VX_Quicktuning.h"
#include "tunings/U_VX_Standard.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vexkor;
using namespace vexkor::test;

namespace {

const QString kBase = QStringLiteral("1200.0 3000.0 2.0 0.0 0.1 -0.2 75 0.65 0.85 0.5 5 180.0 "
                                     "10.0 8.0 R P 8.0 0.5 0 30.0 1.2 0.1 0.3 0.25 -0.15 0.5 "
                                     "0.2 0.3 0.5 25000 40000000 10200000 1 1 0");

QString nameOf(int v) {
    return QStringLiteral("CAR%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString valuesOf(int v, const QString& mass = QStringLiteral("1200.0")) {
    QString values = kBase;
    values.replace(0, 6, mass);
    return nameOf(v) + QLatin1Char(' ') + values;
}

QString standardLine(int v) {
    return QStringLiteral("Standard|Werkszustand|01.12.2026|") + valuesOf(v);
}

QString otherLine(int v, const QString& name) {
    return name + QStringLiteral("|x|01.12.2026|") + valuesOf(v, QStringLiteral("1.5"));
}

// `count` vehicles whose current mass is 777 while their Standard line says 1200.
struct Run {
    ProgramFolder folder;
    TestProgram tp{folder};
    TVX_Quicktuning* q = nullptr;
    TVX_Standard* s = nullptr;

    explicit Run(int count, const QMap<int, QStringList>& files = {},
                 const QList<int>& missing = {}) {
        QByteArray bytes("; Testdatei\r\n");
        for (int v = 0; v < count; ++v)
            bytes += valuesOf(v, QStringLiteral("777.0")).toLatin1() + "\r\n";
        prepareFolder(folder, bytes);
        QDir(folder.path()).mkpath(QStringLiteral("Tunings"));
        for (int v = 0; v < count; ++v) {
            if (missing.contains(v))
                continue;
            const QStringList lines = files.value(v, {standardLine(v)});
            folder.write(QStringLiteral("Tunings/%1.vxk").arg(nameOf(v)), joinLines(lines));
        }
        tp.start();
        q = tp.windows().quicktuning;
        s = tp.windows().standard;
    }
    void openFrom(int vehicle) {
        tp.main().selectVehicle(vehicle);
        q->showWindow();
        child<QPushButton>(*q, "BB_Z")->click();
    }
    QListWidget* list() { return child<QListWidget>(*s, "LB_A"); }
    void click(const char* name) { child<QPushButton>(*s, name)->click(); }
    QString mass(int v) { return tp.ctx().state.GetVehicleValue(v, 1); }
    QList<int> selected() {
        QList<int> rows;
        for (int i = 0; i < list()->count(); ++i) {
            if (list()->item(i)->isSelected())
                rows << i;
        }
        return rows;
    }
};

} // namespace

class TestStandardDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showSelectsAll();
    void selectionButtons();
    void startRestoresEveryVehicle();
    void runIsOneStepToUndo();
    void invertThenStartChangesNothing();
    void standardInThirdPlace();
    void missingFileSkipsOnlyThatVehicle();
    void noStandardLineSkips();
    void standardWithoutValuesNeverWipesAVehicle();
    void incompleteStandardIsSkipped();
    void standardOfAnotherVehicleKeepsTheName();
    void manyFailuresOneSummary();
    void missingFolderStopsOnce();
    void otherVehicleOnly();
    void closesOnAnotherDocument();
    void cancelKeepsTheVehiclesDone();
};

void TestStandardDialog::showSelectsAll() {
    Run r(4);
    r.openFrom(1);
    QVERIFY(r.s->isVisible());
    QCOMPARE(child<QLabel>(*r.s, "L_BA")->text(), QStringLiteral("Fahrzeug-Auswahl:"));
    QCOMPARE(r.list()->count(), 4);
    QCOMPARE(r.list()->item(3)->text(), QStringLiteral("CAR03"));
    QCOMPARE(r.selected(), (QList<int>{0, 1, 2, 3}));
}

void TestStandardDialog::selectionButtons() {
    Run r(4);
    r.openFrom(0);
    r.list()->item(1)->setSelected(false);
    r.click("BB_U");
    QCOMPARE(r.selected(), QList<int>{1});
    r.click("BB_K");
    QCOMPARE(r.selected(), QList<int>{});
    r.click("BB_A");
    QCOMPARE(r.selected(), (QList<int>{0, 1, 2, 3}));
    r.click("BB_C");
    QVERIFY(!r.s->isVisible());
    QCOMPARE(r.mass(0), QStringLiteral("777,0"));
}

void TestStandardDialog::startRestoresEveryVehicle() {
    Run r(5);
    r.openFrom(2);
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    for (int v = 0; v < 5; ++v)
        QCOMPARE(r.mass(v), QStringLiteral("1200,0"));
    QVERIFY(r.tp.ctx().state.Modified());
    QVERIFY(!r.s->isVisible());
    // Both windows show the restored values of their vehicle.
    QCOMPARE(child<QLabel>(*r.q, "L_ATGW")->text(), QStringLiteral("1200,0"));
    QCOMPARE(child<QLineEdit>(r.tp.main(), "E_GW")->text(), QStringLiteral("1200,0"));
    QCOMPARE(r.q->currentVehicle(), 2);
    QCOMPARE(r.q->loadedVehicle(), 2);
}

void TestStandardDialog::runIsOneStepToUndo() {
    Run r(5);
    const QStringList before = savedForm(r.tp.ctx().state);
    r.openFrom(2);
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    const QStringList restored = savedForm(r.tp.ctx().state);
    QVERIFY(restored != before);
    QCOMPARE(r.tp.ctx().history.count(), 1);
    pressUndoKey(r.q, false);
    QCOMPARE(savedForm(r.tp.ctx().state), before);
    for (int v = 0; v < 5; ++v)
        QCOMPARE(r.mass(v), QStringLiteral("777,0"));
    QVERIFY(!r.tp.ctx().state.Modified());
    QCOMPARE(child<QLineEdit>(r.tp.main(), "E_GW")->text(), QStringLiteral("777,0"));
    pressUndoKey(&r.tp.main(), true);
    QCOMPARE(savedForm(r.tp.ctx().state), restored);
    QVERIFY(r.tp.ctx().state.Modified());
}

void TestStandardDialog::invertThenStartChangesNothing() {
    Run r(3, {{1, {standardLine(1), otherLine(1, "Zweites")}}});
    r.openFrom(1);
    child<TextList>(*r.q, "LB_GT")->setCurrentRow(1);
    r.click("BB_U");
    QCOMPARE(r.selected(), QList<int>{});
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    for (int v = 0; v < 3; ++v)
        QCOMPARE(r.mass(v), QStringLiteral("777,0"));
    QVERIFY(!r.tp.ctx().state.Modified());
    QVERIFY(!r.s->isVisible());
    // The manager's list of its own vehicle, with its first entry shown again.
    QCOMPARE(r.q->tuningNames(), (QStringList{"Standard", "Zweites"}));
    QCOMPARE(r.q->selectedTuning(), 0);
}

void TestStandardDialog::standardInThirdPlace() {
    Run r(2, {{1, {otherLine(1, "Eins"), otherLine(1, "Zwei"), standardLine(1)}}});
    r.openFrom(0);
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(r.mass(1), QStringLiteral("1200,0"));
}

void TestStandardDialog::missingFileSkipsOnlyThatVehicle() {
    Run r(5, {}, {2});
    r.openFrom(0);
    r.tp.prompter.expect(BoxKind::Error, tuningFileMissingMessage(QStringLiteral("CAR02")));
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(r.mass(1), QStringLiteral("1200,0"));
    QCOMPARE(r.mass(2), QStringLiteral("777,0"));
    QCOMPARE(r.mass(3), QStringLiteral("1200,0"));
    QVERIFY(!r.folder.exists(QStringLiteral("Tunings/CAR02.vxk")));
}

void TestStandardDialog::noStandardLineSkips() {
    Run r(3, {{1, {otherLine(1, "standard")}}, {2, {}}});
    r.openFrom(0);
    r.tp.prompter.expect(BoxKind::Error, noStandardTuningMessage(QStringLiteral("CAR01")));
    r.tp.prompter.expect(BoxKind::Error, noStandardTuningMessage(QStringLiteral("CAR02")));
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(r.mass(0), QStringLiteral("1200,0"));
    QCOMPARE(r.mass(1), QStringLiteral("777,0"));
    QCOMPARE(r.mass(2), QStringLiteral("777,0"));
}

void TestStandardDialog::standardWithoutValuesNeverWipesAVehicle() {
    Run r(3, {{1, {QStringLiteral("Standard|leer|01.12.2026|")}}});
    r.openFrom(0);
    r.tp.prompter.expect(BoxKind::Warning, incompleteTuningWarning(QStringLiteral("CAR01")));
    r.tp.prompter.expect(BoxKind::Error, incompleteTuningRefusedMessage(QStringLiteral("CAR01"),
                                                                        kStandardTuningName));
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(r.tp.ctx().state.GetVehicleValue(1, 0), QStringLiteral("CAR01"));
    QCOMPARE(r.mass(1), QStringLiteral("777,0"));
    QCOMPARE(r.mass(2), QStringLiteral("1200,0"));
}

// A Standard line of ten values: the vehicle is skipped, the run goes on with the next
// ones, and the summary counts the skipped ones.
void TestStandardDialog::incompleteStandardIsSkipped() {
    const QString tenValues =
        QStringLiteral("Standard|kurz|01.12.2026|") + valuesOf(1).section(QLatin1Char(' '), 0, 9);
    QMap<int, QStringList> files;
    for (int v = 1; v <= 6; ++v)
        files[v] = {v == 4 ? standardLine(v) : tenValues};
    Run r(7, files);
    r.openFrom(0);
    const QString before = r.tp.ctx().state.doc.rebuiltLine(1);
    // Two boxes for each of the five skipped, the warning of the split and the refusal; the
    // first five of them are shown.
    for (int v : {1, 2}) {
        r.tp.prompter.expect(BoxKind::Warning, incompleteTuningWarning(nameOf(v)));
        r.tp.prompter.expect(BoxKind::Error,
                             incompleteTuningRefusedMessage(nameOf(v), kStandardTuningName));
    }
    r.tp.prompter.expect(BoxKind::Warning, incompleteTuningWarning(nameOf(3)));
    r.tp.prompter.expect(BoxKind::Information, TVX_Standard::skippedSummary(5, 10 - 5));
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(r.mass(0), QStringLiteral("1200,0"));
    QCOMPARE(r.mass(4), QStringLiteral("1200,0"));
    for (int v : {1, 2, 3, 5, 6})
        QCOMPARE(r.mass(v), QStringLiteral("777,0"));
    QCOMPARE(r.tp.ctx().state.doc.rebuiltLine(1), before);
}

// A Standard line copied from another vehicle's file restores the values, never the name.
void TestStandardDialog::standardOfAnotherVehicleKeepsTheName() {
    Run r(3, {{1, {standardLine(2)}}});
    r.openFrom(0);
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(r.tp.ctx().state.GetVehicleValue(1, 0), nameOf(1));
    QCOMPARE(r.mass(1), QStringLiteral("1200,0"));
    QCOMPARE(child<QComboBox>(r.tp.main(), "CB_A")->itemText(1), nameOf(1));
}

void TestStandardDialog::manyFailuresOneSummary() {
    QList<int> missing;
    for (int v = 1; v < 40; ++v)
        missing << v;
    Run r(40, {}, missing);
    r.openFrom(0);
    for (int v = 1; v <= kMaxStandardRunBoxes; ++v)
        r.tp.prompter.expect(BoxKind::Error, tuningFileMissingMessage(nameOf(v)));
    r.tp.prompter.expect(BoxKind::Information,
                         TVX_Standard::skippedSummary(39, 39 - kMaxStandardRunBoxes));
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(r.mass(0), QStringLiteral("1200,0"));
}

void TestStandardDialog::missingFolderStopsOnce() {
    Run r(6);
    r.openFrom(0);
    QDir(r.folder.file(QStringLiteral("Tunings"))).removeRecursively();
    r.tp.prompter.expect(BoxKind::Error, tuningFolderMissingMessage());
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(r.mass(0), QStringLiteral("777,0"));
    QVERIFY(!r.folder.exists(QStringLiteral("Tunings")));
}

void TestStandardDialog::otherVehicleOnly() {
    Run r(4, {{0, {standardLine(0), otherLine(0, "Zweites")}}});
    r.openFrom(0);
    r.click("BB_K");
    r.list()->item(3)->setSelected(true);
    r.click("BB_S");
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(r.mass(3), QStringLiteral("1200,0"));
    QCOMPARE(r.mass(0), QStringLiteral("777,0"));
    QVERIFY(r.tp.ctx().state.Modified());
    QCOMPARE(child<QLabel>(*r.q, "L_ATGW")->text(), QStringLiteral("777,0"));
    QCOMPARE(child<QLineEdit>(r.tp.main(), "E_GW")->text(), QStringLiteral("777,0"));
    QCOMPARE(r.q->tuningNames(), (QStringList{"Standard", "Zweites"}));
    QCOMPARE(r.q->selectedTuning(), 0);
}

void TestStandardDialog::closesOnAnotherDocument() {
    Run r(3);
    r.openFrom(0);
    Q_EMIT r.tp.ctx().events.documentReplaced();
    QVERIFY(!r.s->isVisible());
}

// The progress of a run is shown at once here; "Abbrechen" once two of five vehicles are
// done stops the run there. The two keep their values, as one undo step, and the run ends
// as every run does.
void TestStandardDialog::cancelKeepsTheVehiclesDone() {
    Run r(5);
    r.openFrom(0);
    LongWork::setShowAfter(0);
    int reports = 0;
    QString title;
    QString label;
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, this, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(top);
            // The bar at 2 of 5 vehicles: two are done, the third is next.
            if (!dialog || !dialog->isVisible() || dialog->value() < 400 || reports++ > 0)
                continue;
            title = dialog->windowTitle();
            label = dialog->labelText();
            auto* cancel = dialog->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("Abbrechen"));
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    });
    watcher.start();
    r.click("BB_S");
    watcher.stop();
    LongWork::setShowAfter(500);
    VERIFY_BOXES(r.tp.prompter);
    QCOMPARE(title, QStringLiteral("Standard"));
    QCOMPARE(label, QStringLiteral("Die Standard-Werte werden geladen …"));
    const QStringList done = {"1200,0", "1200,0", "777,0", "777,0", "777,0"};
    for (int v = 0; v < 5; ++v)
        QCOMPARE(r.mass(v), done[v]);
    QVERIFY(!r.s->isVisible());
    QCOMPARE(r.q->loadedVehicle(), 0);
    ValueHistory& history = r.tp.ctx().history;
    QCOMPARE(history.count(), 1);
    history.undo();
    for (int v = 0; v < 5; ++v)
        QCOMPARE(r.mass(v), QStringLiteral("777,0"));
}

QTEST_MAIN(TestStandardDialog)
#include "tst_standard_dialog.moc"
