// The export window: choosing tunings of several vehicles, their order, and the package.
#include "app/P_VX.h"
#include "core/line_file.h"
#include "core/write_guard.h"
#include "packages/U_VX_Export.h"
#include "packages/package_rules.h"
#include "platform/search_box.h"
#include "support/package_fixtures.h"
#include "support/two_writers.h"
#include "tuning_files/tuning_store.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

using namespace vexkor;
using namespace vexkor::test;

Q_DECLARE_METATYPE(vexkor::Button)

namespace {

const QString kNoSelection = QStringLiteral("Es muss 1 Tuning ausgewählt sein.");
const QString kOnlyOne = QStringLiteral("Es kann immer nur 1 Tuning verschoben werden.");
const QString kNothingChosen =
    QStringLiteral("Es sind keine Tunings für den Export ausgewählt worden.");
const QString kReplace =
    QStringLiteral("Es existiert bereits ein Package mit diesem Namen. Wollen Sie es ersetzen?");

struct ExportWindow : PackageProgram {
    ExportWindow() : window(*tp.program->windows().exportWindow) {}
    void show() {
        window.showWindow();
        if (!testers[0]) {
            testers[0] = modelTester(available()->model());
            testers[1] = modelTester(chosen()->model());
        }
    }
    TextList* available() { return child<TextList>(window, "LB_T"); }
    TextList* chosen() { return child<TextList>(window, "LB_E"); }
    QComboBox* vehicles() { return child<QComboBox>(window, "CB_A"); }
    void chooseVehicle(int v) {
        vehicles()->setCurrentIndex(v);
        Q_EMIT vehicles()->activated(v);
    }
    void add(std::initializer_list<int> rows) {
        select(available(), rows);
        click(window, "BB_P");
    }
    // The dialog answers with the file; returns what is in it afterwards.
    QByteArray exportTo(const QString& relative) {
        tp.dialogs.answers.push_back(folder.file(relative));
        click(window, "BB_E");
        return folder.read(relative);
    }
    TVX_Export& window;
    std::unique_ptr<QAbstractItemModelTester> testers[2];
};

QString entry(const QString& vehicle, const QString& line) {
    return vehicle + QStringLiteral(": ") + line;
}

} // namespace

class TestExportWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void blankLinesAreNoTunings();
    void aTuningTheImportRefusesStopsTheExport();
    void exportOntoAFolderSaysSo();
    void showsTheManagersVehicleWithAllSelected();
    void twoVehiclesInChoiceOrder();
    void chosenTuningReturnsOnlyWhenRemoved();
    void removeListsTheFileAsItIsNow_data();
    void removeListsTheFileAsItIsNow();
    void removeMany_data();
    void removeMany();
    void moving();
    void selectionErrors_data();
    void selectionErrors();
    void proposedNameFillsGaps();
    void extension_data();
    void extension();
    void replaceQuestion_data();
    void replaceQuestion();
    void packageWrittenMeanwhileIsAskedAbout_data();
    void packageWrittenMeanwhileIsAskedAbout();
    void packageBeingWrittenElsewhereIsReported();
    void reshowingEmptiesTheChoice();
    void missingTuningFileEmptiesTheList();
    void vehicleNameThatIsNoFileName();
    void neverIntoTheTuningsFolder();
    void failedWriteIsReported();
    void followsANewDocument();
    void searchBox();
    void followsWritesOfTheShownFile();
};

void TestExportWindow::showsTheManagersVehicleWithAllSelected() {
    ExportWindow w;
    w.manager->showWindowFor(1);
    w.show();
    QCOMPARE(w.vehicles()->currentText(), QStringLiteral("OTHER"));
    QCOMPARE(texts(w.available()),
             (QStringList{QStringLiteral("Standard"), QStringLiteral("Rennen")}));
    QCOMPARE(selectedTexts(w.available()).size(), 2);
    QVERIFY(w.tp.dialogs.requests.isEmpty());
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::twoVehiclesInChoiceOrder() {
    ExportWindow w;
    w.show();
    w.add({2, 1}); // Drift and Sport, taken in list order
    w.chooseVehicle(1);
    w.add({1});
    QCOMPARE(texts(w.chosen()),
             (QStringList{QStringLiteral("MYCAR: Sport"), QStringLiteral("MYCAR: Drift"),
                          QStringLiteral("OTHER: Rennen")}));
    QCOMPARE(selectedTexts(w.chosen()).size(), 1);
    QCOMPARE(selectedTexts(w.chosen()).constFirst(), QStringLiteral("OTHER: Rennen"));
    const QByteArray written = w.exportTo(QStringLiteral("Packages/Meins.vxk"));
    QCOMPARE(written, fileBytes({entry(QStringLiteral("MYCAR"), w.mycar[1]),
                                 entry(QStringLiteral("MYCAR"), w.mycar[2]),
                                 entry(QStringLiteral("OTHER"), w.other[1])}));
    const FileDialogRequest& request = w.tp.dialogs.requests.constFirst();
    QCOMPARE(request.title, QStringLiteral("Ziel-Package wählen"));
    QCOMPARE(request.filter, QStringLiteral("Vexkor Packages (*.vxk)"));
    QVERIFY(request.defaultSuffix.isEmpty());
    QCOMPARE(request.startFolder, w.folder.file(QStringLiteral("Packages/Package 01.vxk")));
    // No box: a line of the window tells, and it stays open with its lists.
    QVERIFY(w.window.isVisible());
    QCOMPARE(w.chosen()->count(), 3);
    QCOMPARE(child<QLabel>(w.window, "L_R")->text(),
             QStringLiteral("3 Tunings in 'Meins.vxk' geschrieben"));
    QVERIFY(child<QLabel>(w.window, "L_R")->geometry().right() <
            child<QPushButton>(w.window, "BB_E")->geometry().left());
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::chosenTuningReturnsOnlyWhenRemoved() {
    ExportWindow w;
    w.show();
    w.add({1});
    QCOMPARE(texts(w.available()),
             (QStringList{QStringLiteral("Standard"), QStringLiteral("Drift")}));
    w.chooseVehicle(1);
    w.chooseVehicle(0);
    QCOMPARE(texts(w.available()),
             (QStringList{QStringLiteral("Standard"), QStringLiteral("Drift")}));
    select(w.chosen(), {0});
    w.click(w.window, "BB_M");
    QCOMPARE(w.chosen()->count(), 0);
    QCOMPARE(texts(w.available()), (QStringList{QStringLiteral("Standard"), QStringLiteral("Sport"),
                                                QStringLiteral("Drift")}));
    VERIFY_BOXES(w.tp.prompter);
}

// "Entfernen" lists the vehicle's file as it is on disk now, also after another program
// rewrote it with as many bytes, and the lines added afterwards are the new ones.
void TestExportWindow::removeListsTheFileAsItIsNow_data() {
    // As the fixture's lines: Sport has its own description and date.
    const auto line = [](const char* name, int variant) {
        return variant % 2 == 0
                   ? tuningLine(QString::fromLatin1(name), QStringLiteral("MYCAR"), variant)
                   : tuningLine(QString::fromLatin1(name), QStringLiteral("MYCAR"), variant,
                                QStringLiteral("Schnell, aber laut"), QStringLiteral("24.12.2025"));
    };
    QTest::addColumn<QStringList>("file"); // empty: the file is deleted
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QString>("error");
    QTest::newRow("a tuning renamed, as many bytes")
        << QStringList{line("Standard", 0), line("Speed", 1), line("Drift", 2)}
        << QStringList{QStringLiteral("Standard"), QStringLiteral("Speed")} << QString();
    QTest::newRow("values changed, as many bytes")
        << QStringList{line("Standard", 0), line("Sport", 3), line("Drift", 2)}
        << QStringList{QStringLiteral("Standard"), QStringLiteral("Sport")} << QString();
    QTest::newRow("a tuning appended")
        << QStringList{line("Standard", 0), line("Sport", 1), line("Drift", 2), line("Neu", 4)}
        << QStringList{QStringLiteral("Standard"), QStringLiteral("Sport"), QStringLiteral("Neu")}
        << QString();
    QTest::newRow("deleted") << QStringList() << QStringList()
                             << tuningFileMissingMessage(QStringLiteral("MYCAR"));
}

void TestExportWindow::removeListsTheFileAsItIsNow() {
    QFETCH(QStringList, file);
    QFETCH(QStringList, available);
    QFETCH(QString, error);
    ExportWindow w;
    w.show();
    w.add({1, 2}); // Sport and Drift
    const QString path = QStringLiteral("Tunings/MYCAR.vxk");
    if (file.isEmpty())
        QVERIFY(QFile::remove(w.folder.file(path)));
    else
        w.folder.write(path, fileBytes(file));
    if (!error.isEmpty())
        w.tp.prompter.expect(BoxKind::Error, error);
    select(w.chosen(), {0});
    w.click(w.window, "BB_M");
    QCOMPARE(texts(w.chosen()), QStringList{QStringLiteral("MYCAR: Drift")});
    QCOMPARE(texts(w.available()), available);
    QCOMPARE(selectedTexts(w.available()), available);
    if (!available.isEmpty()) {
        w.click(w.window, "BB_P");
        QStringList package{entry(QStringLiteral("MYCAR"), w.mycar[2])};
        for (const QString& name : std::as_const(available)) {
            for (const QString& line : std::as_const(file)) {
                if (TuningName(line) == name)
                    package << entry(QStringLiteral("MYCAR"), line);
            }
        }
        QCOMPARE(w.exportTo(QStringLiteral("Packages/Neu.vxk")), fileBytes(package));
    }
    VERIFY_BOXES(w.tp.prompter);
}

// Removing many chosen tunings, in runs or scattered: the rest keep their order and their
// lines, the removed ones return in file order, all of them selected.
void TestExportWindow::removeMany_data() {
    addRemovalRows(0);
}

void TestExportWindow::removeMany() {
    QFETCH(QList<int>, rows);
    ExportWindow w;
    QStringList file;
    for (int i = 0; i < 200; ++i)
        file << tuningLine(QStringLiteral("T%1").arg(i), QStringLiteral("MYCAR"), i);
    w.folder.write(QStringLiteral("Tunings/MYCAR.vxk"), fileBytes(file));
    w.show();
    // Chosen in reverse file order, so the returned ones must be put back in file order.
    for (int i = 199; i >= 0; --i)
        w.add({i});
    QCOMPARE(w.available()->count(), 0);
    select(w.chosen(), rows);
    w.click(w.window, "BB_M");
    QStringList chosen;
    QStringList package;
    QStringList returned;
    for (int row = 0; row < 200; ++row) {
        const int tuning = 199 - row;
        if (rows.contains(row)) {
            returned.prepend(QStringLiteral("T%1").arg(tuning));
        } else {
            chosen << QStringLiteral("MYCAR: T%1").arg(tuning);
            package << entry(QStringLiteral("MYCAR"), file[tuning]);
        }
    }
    QCOMPARE(texts(w.chosen()), chosen);
    QVERIFY(selectedTexts(w.chosen()).isEmpty());
    QCOMPARE(texts(w.available()), returned);
    QCOMPARE(selectedTexts(w.available()), returned);
    if (!package.isEmpty())
        QCOMPARE(w.exportTo(QStringLiteral("Packages/Rest.vxk")), fileBytes(package));
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::moving() {
    ExportWindow w;
    w.show();
    w.add({0, 1, 2});
    select(w.chosen(), {2});
    w.click(w.window, "BB_H");
    w.click(w.window, "BB_H");
    w.click(w.window, "BB_H"); // at the top: nothing happens
    QCOMPARE(texts(w.chosen()),
             (QStringList{QStringLiteral("MYCAR: Drift"), QStringLiteral("MYCAR: Standard"),
                          QStringLiteral("MYCAR: Sport")}));
    QCOMPARE(w.chosen()->isRowSelected(0), true);
    w.click(w.window, "BB_R");
    QCOMPARE(w.chosen()->text(1), QStringLiteral("MYCAR: Drift"));
    QCOMPARE(w.chosen()->isRowSelected(1), true);
    // The hidden lines moved with their names.
    QCOMPARE(w.exportTo(QStringLiteral("Packages/x.vxk")),
             fileBytes({entry(QStringLiteral("MYCAR"), w.mycar[0]),
                        entry(QStringLiteral("MYCAR"), w.mycar[2]),
                        entry(QStringLiteral("MYCAR"), w.mycar[1])}));
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::selectionErrors_data() {
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("chosenSelected");
    QTest::addColumn<QString>("message");
    QTest::newRow("add nothing") << QByteArray("BB_P") << 0 << kNoSelection;
    QTest::newRow("remove nothing") << QByteArray("BB_M") << 0 << kNoSelection;
    QTest::newRow("up nothing") << QByteArray("BB_H") << 0 << kNoSelection;
    QTest::newRow("down nothing") << QByteArray("BB_R") << 0 << kNoSelection;
    QTest::newRow("up two") << QByteArray("BB_H") << 2 << kOnlyOne;
    QTest::newRow("down two") << QByteArray("BB_R") << 2 << kOnlyOne;
}

void TestExportWindow::selectionErrors() {
    QFETCH(QByteArray, button);
    QFETCH(int, chosenSelected);
    QFETCH(QString, message);
    ExportWindow w;
    w.show();
    w.add({0, 1, 2});
    w.chosen()->clearSelection();
    for (int i = 0; i < chosenSelected; ++i)
        w.chosen()->setRowSelected(i, true);
    const QStringList before = texts(w.chosen());
    w.tp.prompter.expect(BoxKind::Error, message);
    w.click(w.window, button.constData());
    QCOMPARE(texts(w.chosen()), before);
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::proposedNameFillsGaps() {
    ExportWindow w;
    w.folder.write(QStringLiteral("Packages/Package 01.vxk"), "x\r\n");
    w.folder.write(QStringLiteral("Packages/Package 03.vxk"), "x\r\n");
    w.show();
    w.tp.prompter.expect(BoxKind::Error, kNothingChosen);
    w.click(w.window, "BB_E");
    QVERIFY(w.tp.dialogs.requests.isEmpty());
    w.add({0});
    w.tp.dialogs.answers.push_back(std::nullopt); // cancelled: nothing written
    w.click(w.window, "BB_E");
    QCOMPARE(w.tp.dialogs.requests.constLast().startFolder,
             w.folder.file(QStringLiteral("Packages/Package 02.vxk")));
    QCOMPARE(QDir(w.folder.file(QStringLiteral("Packages"))).entryList(QDir::Files).size(), 2);
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::extension_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("none") << QStringLiteral("Packages/Meins")
                          << QStringLiteral("Packages/Meins.vxk");
    QTest::newRow("upper case") << QStringLiteral("Packages/Meins.VXK")
                                << QStringLiteral("Packages/Meins.VXK.vxk");
    QTest::newRow("right") << QStringLiteral("Packages/Meins.vxk")
                           << QStringLiteral("Packages/Meins.vxk");
    QTest::newRow("elsewhere") << QStringLiteral("anderswo/Paket")
                               << QStringLiteral("anderswo/Paket.vxk");
}

void TestExportWindow::extension() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    ExportWindow w;
    QDir(w.folder.path()).mkpath(QStringLiteral("anderswo"));
    w.show();
    w.add({1});
    w.tp.dialogs.answers.push_back(w.folder.file(typed));
    w.click(w.window, "BB_E");
    QCOMPARE(w.folder.read(written), fileBytes({entry(QStringLiteral("MYCAR"), w.mycar[1])}));
    if (typed != written)
        QVERIFY(!w.folder.exists(typed));
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::blankLinesAreNoTunings() {
    ExportWindow w;
    w.folder.write(QStringLiteral("Tunings/MYCAR.vxk"),
                   fileBytes({w.mycar[0], QString(), QStringLiteral("  \t"), w.mycar[1]}));
    w.show();
    QCOMPARE(texts(w.available()),
             (QStringList{QStringLiteral("Standard"), QStringLiteral("Sport")}));
    w.add({0, 1});
    const QByteArray written = w.exportTo(QStringLiteral("Packages/P.vxk"));
    QCOMPARE(written, fileBytes({entry(QStringLiteral("MYCAR"), w.mycar[0]),
                                 entry(QStringLiteral("MYCAR"), w.mycar[1])}));
    // And the import takes the whole package.
    QVERIFY(ReadPackage(w.folder.file(QStringLiteral("Packages/P.vxk"))).ok);
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::aTuningTheImportRefusesStopsTheExport() {
    ExportWindow w;
    w.folder.write(QStringLiteral("Tunings/MYCAR.vxk"),
                   fileBytes({w.mycar[0], QStringLiteral("Leer|a|b|"), w.mycar[1]}));
    w.show();
    w.add({0, 1, 2});
    w.tp.prompter.expect(
        BoxKind::Error,
        unexportableTuningMessage(QStringLiteral("MYCAR"), QStringLiteral("Leer"),
                                  *TuningLineProblem(QStringLiteral("MYCAR: Leer|a|b|"))));
    w.click(w.window, "BB_E");
    VERIFY_BOXES(w.tp.prompter);
    QVERIFY(w.tp.dialogs.requests.isEmpty()); // stopped before the file was asked for
    QVERIFY(!w.folder.exists(QStringLiteral("Packages/Package 01.vxk")));
}

void TestExportWindow::exportOntoAFolderSaysSo() {
    ExportWindow w;
    QVERIFY(QDir(w.folder.path()).mkpath(QStringLiteral("Packages/Ordner.vxk")));
    w.show();
    w.add({1});
    const QString path = w.folder.file(QStringLiteral("Packages/Ordner.vxk"));
    w.tp.prompter.expect(BoxKind::Error, cannotWriteMessage(path, isFolderReason()));
    w.tp.dialogs.answers.push_back(path);
    w.click(w.window, "BB_E");
    VERIFY_BOXES(w.tp.prompter);
    QVERIFY(QFileInfo(path).isDir());
}

void TestExportWindow::replaceQuestion_data() {
    QTest::addColumn<Button>("answer");
    QTest::newRow("Nein") << Button::No;
    QTest::newRow("Ja") << Button::Yes;
}

void TestExportWindow::replaceQuestion() {
    QFETCH(Button, answer);
    ExportWindow w;
    w.folder.write(QStringLiteral("Packages/Alt.vxk"), "alt\r\n");
    w.show();
    w.add({1});
    w.tp.prompter.expect(BoxKind::Warning, kReplace, answer, Button::Yes | Button::No);
    const QByteArray after = w.exportTo(QStringLiteral("Packages/Alt.vxk"));
    QCOMPARE(after, answer == Button::Yes ? fileBytes({entry(QStringLiteral("MYCAR"), w.mycar[1])})
                                          : QByteArray("alt\r\n"));
    QCOMPARE(texts(w.chosen()), QStringList{QStringLiteral("MYCAR: Sport")});
    QCOMPARE(texts(w.available()),
             (QStringList{QStringLiteral("Standard"), QStringLiteral("Drift")}));
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::packageWrittenMeanwhileIsAskedAbout_data() {
    QTest::addColumn<bool>("existed"); // a package was there when the export began
    QTest::addColumn<QList<Button>>("answers");
    QTest::addColumn<bool>("ours");
    QTest::newRow("made meanwhile, Nein") << false << QList<Button>{Button::No} << false;
    QTest::newRow("made meanwhile, Ja") << false << QList<Button>{Button::Yes} << true;
    QTest::newRow("rewritten after Ja, Nein")
        << true << QList<Button>{Button::Yes, Button::No} << false;
    QTest::newRow("rewritten after Ja, Ja")
        << true << QList<Button>{Button::Yes, Button::Yes} << true;
}

// Another program writes the package between the question (or the choice of a new name) and
// the write: the export asks about the package as it is now instead of replacing it unasked.
void TestExportWindow::packageWrittenMeanwhileIsAskedAbout() {
    QFETCH(bool, existed);
    QFETCH(QList<Button>, answers);
    QFETCH(bool, ours);
    ExportWindow w;
    if (existed)
        w.folder.write(QStringLiteral("Packages/Paket.vxk"), "alt\r\n");
    w.show();
    w.add({1});
    for (Button answer : answers)
        w.tp.prompter.expect(BoxKind::Warning, kReplace, answer, Button::Yes | Button::No);
    bool once = false;
    const ScopedGuardPause otherProgram([&](const QString& target) {
        if (!once)
            writeFileBytes(target, "fremd\r\n");
        once = true;
    });
    const QByteArray after = w.exportTo(QStringLiteral("Packages/Paket.vxk"));
    VERIFY_BOXES(w.tp.prompter);
    QCOMPARE(after, ours ? fileBytes({entry(QStringLiteral("MYCAR"), w.mycar[1])})
                         : QByteArray("fremd\r\n"));
}

// Another process is writing the package: the export says so and writes nothing.
void TestExportWindow::packageBeingWrittenElsewhereIsReported() {
#ifdef Q_OS_LINUX
    ExportWindow w;
    w.show();
    w.add({1});
    const QString path = w.folder.file(QStringLiteral("Packages/Paket.vxk"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const LockHeldElsewhere other(lockBesideTarget(path));
    QVERIFY(other.held());
    const ScopedLockWait shortWait(200);
    w.tp.prompter.expect(BoxKind::Error, fileBusyMessage(path, lockBesideTarget(path)));
    w.exportTo(QStringLiteral("Packages/Paket.vxk"));
    VERIFY_BOXES(w.tp.prompter);
    QVERIFY(!w.folder.exists(QStringLiteral("Packages/Paket.vxk")));
    QCOMPARE(texts(w.chosen()), QStringList{QStringLiteral("MYCAR: Sport")});
#else
    QSKIP("needs fork");
#endif
}

void TestExportWindow::reshowingEmptiesTheChoice() {
    ExportWindow w;
    w.show();
    w.add({1, 2});
    w.click(w.window, "BB_C");
    QVERIFY(!w.window.isVisible());
    w.show();
    QCOMPARE(w.chosen()->count(), 0);
    QCOMPARE(w.available()->count(), 3);
    w.add({0});
    QCOMPARE(w.exportTo(QStringLiteral("Packages/Neu.vxk")),
             fileBytes({entry(QStringLiteral("MYCAR"), w.mycar[0])}));
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::missingTuningFileEmptiesTheList() {
    ExportWindow w;
    w.show();
    w.tp.prompter.expect(BoxKind::Error, tuningFileMissingMessage(QStringLiteral("NOFILE")));
    w.chooseVehicle(2);
    // Nothing of MYCAR is left to be added under the name NOFILE.
    QCOMPARE(w.available()->count(), 0);
    w.tp.prompter.expect(BoxKind::Error, kNoSelection);
    w.click(w.window, "BB_P");
    QCOMPARE(w.chosen()->count(), 0);
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::vehicleNameThatIsNoFileName() {
    ExportWindow w;
    w.show();
    w.tp.prompter.expect(BoxKind::Error, unsafeVehicleNameMessage(QStringLiteral("AUX")));
    w.chooseVehicle(3);
    QCOMPARE(w.available()->count(), 0);
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::neverIntoTheTuningsFolder() {
    ExportWindow w;
    const QByteArray before = w.folder.read(QStringLiteral("Tunings/OTHER.vxk"));
    w.show();
    w.add({1});
    w.tp.prompter.allow(QStringLiteral("Ein Package kann nicht im Ordner \"Tunings\""));
    for (const QString& name :
         {QStringLiteral("Tunings/OTHER.vxk"), QStringLiteral("Tunings/OTHER"),
          QStringLiteral("Packages/../Tunings/Neu.vxk")}) {
        w.tp.dialogs.answers.push_back(w.folder.file(name));
        w.click(w.window, "BB_E");
    }
    QCOMPARE(w.tp.prompter.boxes.size(), 3);
    for (const RecordedBox& box : std::as_const(w.tp.prompter.boxes))
        QVERIFY2(box.text.contains(QStringLiteral("Tunings")), qPrintable(box.text));
    QCOMPARE(w.folder.read(QStringLiteral("Tunings/OTHER.vxk")), before);
    QVERIFY(!w.folder.exists(QStringLiteral("Tunings/Neu.vxk")));
}

void TestExportWindow::failedWriteIsReported() {
    ExportWindow w;
    w.show();
    w.add({1});
    const ScopedWriteFault full([](const QString&) { return true; },
                                QStringLiteral("Kein Platz mehr."));
    w.tp.prompter.expect(BoxKind::Error,
                         cannotWriteMessage(w.folder.file(QStringLiteral("Packages/Voll.vxk")),
                                            QStringLiteral("Kein Platz mehr.")));
    w.exportTo(QStringLiteral("Packages/Voll.vxk"));
    QVERIFY(!w.folder.exists(QStringLiteral("Packages/Voll.vxk")));
    QVERIFY(child<QLabel>(w.window, "L_R")->text().isEmpty());
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::followsANewDocument() {
    ExportWindow w;
    w.show();
    w.add({1});
    w.folder.write(
        QStringLiteral("Tunings/TARGET.vxk"),
        fileBytes({tuningLine(QStringLiteral("Standard"), QStringLiteral("TARGET"), 9)}));
    w.loadOtherFile();
    QCOMPARE(texts(w.chosen()), QStringList{QStringLiteral("MYCAR: Sport")});
    QCOMPARE(w.vehicles()->count(), 2);
    QCOMPARE(w.vehicles()->currentText(), QStringLiteral("TARGET"));
    QCOMPARE(texts(w.available()), QStringList{QStringLiteral("Standard")});
    w.add({0});
    QCOMPARE(w.exportTo(QStringLiteral("Packages/Beide.vxk")),
             fileBytes({entry(QStringLiteral("MYCAR"), w.mycar[1]),
                        entry(QStringLiteral("TARGET"), tuningLine(QStringLiteral("Standard"),
                                                                   QStringLiteral("TARGET"), 9))}));
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::searchBox() {
    ExportWindow w;
    w.show();
    auto* search = child<SearchBox>(w.window, "E_S");
    QVERIFY(search->showsPlaceholder());
    QCOMPARE(search->maxLength(), 14);
    search->startTyping();
    search->setText(QStringLiteral("OT"));
    QCOMPARE(w.vehicles()->currentText(), QStringLiteral("OTHER"));
    QCOMPARE(texts(w.available()),
             (QStringList{QStringLiteral("Standard"), QStringLiteral("Rennen")}));
    search->setText(QStringLiteral("XY")); // no name begins so: nothing changes
    QCOMPARE(w.vehicles()->currentText(), QStringLiteral("OTHER"));
    // Showing again selects the first vehicle that begins with the typed text.
    search->setText(QStringLiteral("OT"));
    w.chooseVehicle(0);
    w.window.hide();
    w.show();
    QCOMPARE(w.vehicles()->currentText(), QStringLiteral("OTHER"));
    VERIFY_BOXES(w.tp.prompter);
}

void TestExportWindow::followsWritesOfTheShownFile() {
    ExportWindow w;
    w.manager->showWindowFor(1);
    w.show();
    w.add({1});
    // Another window appends a tuning to OTHER's file.
    TVX_Quicktuning& manager = *w.manager;
    QVERIFY(manager.LoadVehicleTunings(1));
    QVERIFY(manager.SaveVehicleTunings(
        1, w.other + QStringList{tuningLine(QStringLiteral("Neu"), QStringLiteral("OTHER"), 7)}));
    QCOMPARE(texts(w.available()),
             (QStringList{QStringLiteral("Standard"), QStringLiteral("Neu")}));
    QCOMPARE(texts(w.chosen()), QStringList{QStringLiteral("OTHER: Rennen")});
    VERIFY_BOXES(w.tp.prompter);
}

QTEST_MAIN(TestExportWindow)
#include "tst_export_window.moc"
