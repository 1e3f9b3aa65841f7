// The import window: reading a package, choosing its tunings and appending them to the
// tuning file of the target vehicle through the tuning manager.
#include "app/P_VX.h"
#include "core/line_file.h"
#include "packages/U_VX_Export.h"
#include "packages/U_VX_Import.h"
#include "platform/long_work.h"
#include "platform/memo_box.h"
#include "platform/search_box.h"
#include "support/package_fixtures.h"
#include "tuning_files/tuning_generator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vexkor;
using namespace vexkor::test;

namespace {

// The expected messages are spelled out here instead of being taken from the program, so a changed
// wording there makes the tests below fail.
const QString kNoSelection = QStringLiteral("Es muss 1 Tuning ausgewählt sein.");
const QString kOnlyOneToRename = QStringLiteral("Es kann immer nur 1 Tuning umbenannt werden.");
const QString kOnlyOneToMove = QStringLiteral("Es kann immer nur 1 Tuning verschoben werden.");

// Puts the vehicle in front of a name or of a whole tuning line. A line starts with its name, so
// both uses give the same name: "Sport" becomes "MYCAR: Sport", and so does the name inside a line
// that begins with "Sport|".
QString mycar(const QString& line) {
    return QStringLiteral("MYCAR: ") + line;
}

// The program with its import window, plus short ways to work the window as a user would. The base
// is built first, so the window reference and the spy can be taken from the running program.
// Widgets are looked up by object name on each call and no pointer to them is kept.
struct ImportWindow : PackageProgram {
    ImportWindow()
        : window(*tp.program->windows().importWindow),
          written(&tp.ctx().tuningFiles, &TuningFileEvents::fileWritten) {}
    // May be called again after the window was closed. The two testers are made together on the
    // first call, so testing the first one is enough, and a second showing keeps those already
    // attached to the models.
    void show() {
        window.showWindow();
        if (!testers[0]) {
            testers[0] = modelTester(available()->model());
            testers[1] = modelTester(chosen()->model());
        }
    }
    TextList* available() { return child<TextList>(window, "LB_T"); }
    TextList* chosen() { return child<TextList>(window, "LB_I"); }
    QComboBox* targets() { return child<QComboBox>(window, "CB_A"); }
    QString shownName() { return child<QLabel>(window, "P_N")->text(); }
    QString shownDate() { return child<QLabel>(window, "P_E")->text(); }
    MemoBox* description() { return child<MemoBox>(window, "M_B"); }
    void writePackage(const QString& relative, const QStringList& lines) {
        folder.write(relative, fileBytes(lines));
    }
    // The answer must be queued before the click, because the file dialog is asked for while the
    // click is being handled. The path handed over is absolute, inside the test's folder.
    void choosePackage(const QString& relative) {
        tp.dialogs.answers.push_back(folder.file(relative));
        click(window, "BB_D");
    }
    void addAll() {
        selectAllRows(available());
        click(window, "BB_P");
    }
    // The index is the place in the target list: in the first document 1 is OTHER, 2 is NOFILE and
    // 3 is AUX. After loadOtherFile() the list is TARGET and LONER, so 0 then means TARGET.
    void importInto(int vehicle) {
        targets()->setCurrentIndex(vehicle);
        click(window, "BB_I");
    }
    // A radio button is only ever switched on here, which switches its partner off. With
    // checkIdentical false the last argument has no effect on the import, since importOptions()
    // then reports Keep whichever of the two is marked.
    void setOptions(bool rename, bool checkIdentical, bool dropIdentical) {
        child<QRadioButton>(window, rename ? "RB_U" : "RB_N")->setChecked(true);
        child<QCheckBox>(window, "CB_D")->setChecked(checkIdentical);
        child<QRadioButton>(window, dropIdentical ? "RB_DN" : "RB_DK")->setChecked(true);
    }
    // Reads the file from disk on each call, so a copy taken before an import does not show what
    // that import wrote.
    QStringList otherFile() {
        return splitIntoLines(folder.read(QStringLiteral("Tunings/OTHER.vxk")));
    }
    // The manager still shows its own vehicle, with what its file holds.
    void verifyManagerOnItsOwnVehicle() {
        // Inside this struct mycar is the inherited list of the vehicle's tuning lines, which
        // hides the free function of that name. A comparison that fails here leaves only this
        // function: the test is marked as failed, but the calling test runs on.
        QCOMPARE(manager->currentVehicle(), 0);
        QCOMPARE(manager->loadedVehicle(), 0);
        QCOMPARE(manager->tuningLines(), mycar);
    }
    TVX_Import& window;
    // The first argument of each recorded signal is the name of the vehicle whose file was
    // written. It counts from construction on, so a size of 0 means that nothing was written in
    // the whole test.
    QSignalSpy written; // every tuning file written
    // Kept as long as the fixture, so the models behind both lists are checked at each change they
    // announce and not just once. They are destroyed before the base, and so before the program.
    std::unique_ptr<QAbstractItemModelTester> testers[2];
};

// What the progress dialogs shown meanwhile said, with the dialog made at once.
struct ProgressWatch {
    // The delay is a setting of the whole process, so it has to be put back by stop(). A timer
    // with interval 0 fires whenever events are processed, which lets look() run in the middle of
    // the long work. The lambda holds this, so the object must stay where it was made.
    ProgressWatch() {
        LongWork::setShowAfter(0);
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, &watcher, [this] { look(); });
        watcher.start();
    }
    ~ProgressWatch() { stop(); }
    // Harmless when called twice, as happens when a test stops the watch itself and the destructor
    // does so again. It puts back a fixed 500, not the value found before, so two watches must not
    // overlap.
    void stop() {
        watcher.stop();
        LongWork::setShowAfter(500);
    }
    // The fields keep what was last seen after the dialog is gone, which is when the tests read
    // them. If no dialog was ever visible, the texts stay empty and the numbers stay -1.
    void look() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            // Runs while the work is still going on, so it can catch a state of the window that is
            // no longer to be seen once the click has returned.
            if (meanwhile)
                meanwhile();
            title = dialog->windowTitle();
            label = dialog->labelText();
            // The largest value seen, not the last, so a dialog that is reset or replaced does not
            // lose the progress already noted. A test asking for more than 0 thus fails both
            // without a dialog and with one that never moved.
            highest = std::max(highest, dialog->value());
            maximum = dialog->maximum();
            const auto buttons = dialog->findChildren<QPushButton*>();
            // Once a visible button was found the flag stays set, so a cancel button that shows
            // only for a moment is noticed too.
            for (const QPushButton* button : buttons)
                cancelButton = cancelButton || button->isVisible();
        }
    }
    QTimer watcher;
    std::function<void()> meanwhile; // run while a dialog shows
    QString title;
    QString label;
    bool cancelButton = false;
    int highest = -1;
    int maximum = -1;
};

// Gives count package lines named T0, T1 and so on. The variant 100 + i differs for each, and the
// variant decides the values, so the check for identical tunings drops none of them. For i = 7 the
// name is "MYCAR: T7" and the variant 107. The names are appended to the caller's list if one is
// given, in package order.
QStringList bigPackage(int count, QStringList* names = nullptr) {
    QStringList package;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("T%1").arg(i);
        if (names)
            *names << mycar(name);
        package << mycar(tuningLine(name, QStringLiteral("MYCAR"), 100 + i));
    }
    return package;
}

} // namespace

// Qt Test calls a slot once per row of the slot with the same name and "_data". Each test builds
// its own ImportWindow, so the order of the tests does not matter to the files and lists they use.
class TestImportWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosingAPackage();
    void identicalToStandard_data();
    void identicalToStandard();
    void twoIdenticalInOneImport();
    void bigImportShowsItsProgress();
    void bigPackageShowsItsProgressWhileChecked();
    void againAndAgain_data();
    void againAndAgain();
    void nothingChosenRewritesTheTargetUnchanged();
    void missingTargetFileIsOffered_data();
    void missingTargetFileIsOffered();
    void vehicleNameThatIsNoFileName();
    void failedWriteIsReported();
    void targetIsTheChosenVehicleByName();
    void damagedPackageIsRefused();
    void upperCaseExtension();
    void removeReturnsToTheAvailableList();
    void removeListsThePackageAsItIsNow_data();
    void removeListsThePackageAsItIsNow();
    void removeMany_data();
    void removeMany();
    void moving();
    void takeOverDescription();
    void takeOverErrors_data();
    void takeOverErrors();
    void descriptionBoxFilters();
    void stateKeptBetweenShowings();
    void identicalCheckEnablesItsChoices();
    void followsANewDocument();
    void exportThenImportIntoAnotherFile();
};

void TestImportWindow::choosingAPackage() {
    ImportWindow w;
    w.writePackage(QStringLiteral("elsewhere/p.vxk"), {mycar(w.mycar[1]), mycar(w.mycar[2])});
    w.show();
    // Has to be checked before the dialog is opened: choosing a package is what creates the
    // folder, as the check on the same folder further down shows.
    QVERIFY(!w.folder.exists(QStringLiteral("Packages")));
    w.choosePackage(QStringLiteral("elsewhere/p.vxk"));
    // The recorded request tells what the dialog was asked to offer. It starts in the Packages
    // folder although the package chosen here lies elsewhere, and the path taken over is the
    // chosen one.
    const FileDialogRequest& request = w.tp.dialogs.requests.constFirst();
    QCOMPARE(request.title, QStringLiteral("Quell-Package wählen"));
    QCOMPARE(request.filter, QStringLiteral("Vexkor Packages (*.vxk)"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("vxk"));
    QVERIFY(request.mustExist);
    QCOMPARE(request.startFolder, w.folder.file(QStringLiteral("Packages")));
    QVERIFY(QFileInfo(w.folder.file(QStringLiteral("Packages"))).isDir());
    QCOMPARE(w.window.PackagePath, w.folder.file(QStringLiteral("elsewhere/p.vxk")));
    QCOMPARE(child<QLineEdit>(w.window, "E_Q")->text(),
             QDir::toNativeSeparators(w.window.PackagePath));
    QVERIFY(child<QLineEdit>(w.window, "E_Q")->isReadOnly());
    QCOMPARE(texts(w.available()),
             (QStringList{QStringLiteral("MYCAR: Sport"), QStringLiteral("MYCAR: Drift")}));
    QCOMPARE(selectedTexts(w.available()).size(), 2);
    // A click with one entry selected shows it.
    select(w.available(), {0});
    // The click is sent by hand, since the step before only sets the selection. The information
    // shown belongs to the clicked entry.
    emitClicked(w.available(), 0);
    QCOMPARE(w.shownName(), QStringLiteral("MYCAR: Sport"));
    QCOMPARE(w.description()->text(), QStringLiteral("Schnell, aber laut"));
    QCOMPARE(w.shownDate(), QStringLiteral("24.12.2025"));
    VERIFY_BOXES(w.tp.prompter);
}

// Both rows import the same tuning and differ only in what happens to a twin of one already in the
// file. Dropped, it adds nothing; kept, its name gets the twin's name appended, so "MYCAR: Sport"
// becomes "MYCAR: Sport = Standard".
void TestImportWindow::identicalToStandard_data() {
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("Identische nicht kopieren") << true << QStringList{};
    QTest::newRow("Identische im Namen kennzeichnen")
        << false << QStringList{QStringLiteral("MYCAR: Sport = Standard")};
}

// The values of the two tunings start with different vehicle names, MYCAR and OTHER, and still
// count as identical, so the comparison must not depend on that name.
void TestImportWindow::identicalToStandard() {
    QFETCH(bool, drop);
    QFETCH(QStringList, added);
    ImportWindow w;
    // MYCAR's Sport with the values of OTHER's Standard.
    const QString sport = tuningLine(QStringLiteral("Sport"), QStringLiteral("MYCAR"), 5);
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(sport)});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    w.setOptions(true, true, drop);
    w.importInto(1);
    const QStringList file = w.otherFile();
    QCOMPARE(file.mid(0, 2), w.other);
    // The rows are told apart here. The loop after it checks nothing in the row that drops the
    // tuning, because no line follows the first two.
    QCOMPARE(TuningNames(file.mid(2)), added);
    for (const QString& line : file.mid(2))
        QCOMPARE(TuningValuesPart(line), TuningValuesPart(w.other[0]));
    w.verifyManagerOnItsOwnVehicle();
    VERIFY_BOXES(w.tp.prompter);
}

// A big import shows how far it is (here at once), cannot be cancelled, and imports all.
void TestImportWindow::bigImportShowsItsProgress() {
    ImportWindow w;
    QStringList names;
    w.writePackage(QStringLiteral("Packages/big.vxk"), bigPackage(2000, &names));
    w.show();
    w.choosePackage(QStringLiteral("Packages/big.vxk"));
    w.addAll();
    w.setOptions(true, true, true);
    // Made only after the package was chosen, so it cannot pick up the dialog that belongs to
    // loading and sees the import alone.
    ProgressWatch progress;
    w.importInto(1);
    progress.stop();
    QCOMPARE(progress.title, QStringLiteral("Importieren"));
    QCOMPARE(progress.label, QStringLiteral("Die Tunings werden importiert …"));
    QVERIFY(!progress.cancelButton);
    QVERIFY(progress.highest > 0);
    QVERIFY(progress.highest <= progress.maximum);
    const QStringList file = w.otherFile();
    QCOMPARE(file.mid(0, 2), w.other);
    // The check for identical tunings is on and set to drop, yet all 2000 names must arrive in
    // package order, because each has values of its own.
    QCOMPARE(TuningNames(file.mid(2)), names);
    VERIFY_BOXES(w.tp.prompter);
}

// Choosing a big package shows how far its checking is (here at once), without "Abbrechen",
// with the package named in the path field;
// "Entfernen" afterwards takes the package as read and shows nothing.
void TestImportWindow::bigPackageShowsItsProgressWhileChecked() {
    ImportWindow w;
    QStringList names;
    w.writePackage(QStringLiteral("Packages/big.vxk"), bigPackage(2000, &names));
    w.show();
    {
        ProgressWatch progress;
        QString shownPath;
        // The lambda refers to shownPath, which goes out of scope before progress does. The watch
        // is therefore stopped inside the block, before either of them ends.
        progress.meanwhile = [&] { shownPath = child<QLineEdit>(w.window, "E_Q")->text(); };
        w.choosePackage(QStringLiteral("Packages/big.vxk"));
        progress.stop();
        // The path field names the package being read.
        QCOMPARE(shownPath,
                 QDir::toNativeSeparators(w.folder.file(QStringLiteral("Packages/big.vxk"))));
        QCOMPARE(progress.title, QStringLiteral("Package laden"));
        QCOMPARE(progress.label, QStringLiteral("Das Package wird geladen …"));
        QVERIFY(!progress.cancelButton);
        QVERIFY(progress.highest > 0);
        QVERIFY(progress.highest <= progress.maximum);
    }
    QCOMPARE(texts(w.available()), names);
    w.addAll();
    select(w.chosen(), {0});
    // A fresh watch, so its title is empty until a dialog shows. With the delay at 0 even a short
    // one would be seen, and the empty title afterwards therefore means that there was none.
    ProgressWatch progress;
    w.click(w.window, "BB_M");
    progress.stop();
    QVERIFY(progress.title.isEmpty());
    QCOMPARE(texts(w.available()), QStringList{names.constFirst()});
    VERIFY_BOXES(w.tp.prompter);
}

// A and B have the same variant and so the same values, and neither is in the target yet. With the
// options left as they start, B is dropped because of A, so tunings added earlier in the same
// import count for the comparison as well.
void TestImportWindow::twoIdenticalInOneImport() {
    ImportWindow w;
    const QString a = tuningLine(QStringLiteral("A"), QStringLiteral("MYCAR"), 40);
    const QString b = tuningLine(QStringLiteral("B"), QStringLiteral("MYCAR"), 40);
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(a), mycar(b)});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    w.importInto(1);
    QCOMPARE(TuningNames(w.otherFile()),
             (QStringList{QStringLiteral("Standard"), QStringLiteral("Rennen"),
                          QStringLiteral("MYCAR: A")}));
    // The imported values begin with the target's name.
    QVERIFY(TuningValuesPart(w.otherFile().constLast()).startsWith(QStringLiteral("OTHER ")));
    // Both vehicle names have five letters, so cutting five characters from each side leaves the
    // values without the name: "OTHER 1" and "MYCAR 1" would both become " 1".
    QCOMPARE(TuningValuesPart(w.otherFile().constLast()).mid(5), TuningValuesPart(a).mid(5));
    VERIFY_BOXES(w.tp.prompter);
}

// The same two tunings are imported three times. With renaming, rounds two and three add them
// again with "(2)" and "(3)", six lines in all. Without it only the first round adds them, so the
// last round tells of 0 taken over and 2 skipped.
void TestImportWindow::againAndAgain_data() {
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("told"); // after the last round
    QTest::newRow("Tuning umbenennen")
        << true
        << QStringList{QStringLiteral("MYCAR: Sport"),     QStringLiteral("MYCAR: Drift"),
                       QStringLiteral("MYCAR: Sport (2)"), QStringLiteral("MYCAR: Drift (2)"),
                       QStringLiteral("MYCAR: Sport (3)"), QStringLiteral("MYCAR: Drift (3)")}
        << QStringLiteral("2 Tunings übernommen");
    QTest::newRow("Tuning nicht importieren")
        << false << QStringList{QStringLiteral("MYCAR: Sport"), QStringLiteral("MYCAR: Drift")}
        << QStringLiteral("0 Tunings übernommen, 2 übersprungen");
}

void TestImportWindow::againAndAgain() {
    QFETCH(bool, rename);
    QFETCH(QStringList, added);
    QFETCH(QString, told);
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(w.mycar[1]), mycar(w.mycar[2])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    // The check for identical tunings must be off. With it on, the second round would find the
    // same values already in the file and drop both tunings, and the renaming would never be
    // reached.
    w.setOptions(rename, false, true);
    for (int round = 0; round < 3; ++round)
        w.importInto(1);
    const QStringList file = w.otherFile();
    QCOMPARE(file.mid(0, 2), w.other);
    QCOMPARE(TuningNames(file.mid(2)), added);
    // The import window keeps its lists for a further vehicle, and tells in a line.
    QCOMPARE(w.chosen()->count(), 2);
    QCOMPARE(child<QLabel>(w.window, "L_R")->text(), told);
    w.verifyManagerOnItsOwnVehicle();
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::nothingChosenRewritesTheTargetUnchanged() {
    ImportWindow w;
    const QByteArray before = w.folder.read(QStringLiteral("Tunings/OTHER.vxk"));
    w.show();
    w.importInto(1);
    QCOMPARE(w.folder.read(QStringLiteral("Tunings/OTHER.vxk")), before);
    // An import with an empty list still writes the file and announces it once, although its bytes
    // stay the same.
    QCOMPARE(w.written.size(), 1);
    QCOMPARE(w.written[0][0].toString(), QStringLiteral("OTHER"));
    w.verifyManagerOnItsOwnVehicle();
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::missingTargetFileIsOffered_data() {
    QTest::addColumn<Button>("answer"); // None: the box dismissed
    QTest::newRow("Ja") << Button::Yes;
    QTest::newRow("Nein") << Button::No;
    QTest::newRow("Escape") << Button::None;
}

// A target without its tuning file is offered one, as Quicktuning offers it: its Standard
// from the handling file, and then the import.
void TestImportWindow::missingTargetFileIsOffered() {
    QFETCH(Button, answer);
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(w.mycar[1])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    // The box must be announced before the import, since it is answered while the import button's
    // click is handled. The last argument is the set of buttons it has to offer.
    w.tp.prompter.expect(BoxKind::Confirmation, createTuningFileQuestion(QStringLiteral("NOFILE")),
                         answer, Button::Yes | Button::No);
    w.importInto(2);
    VERIFY_BOXES(w.tp.prompter);
    // Refusing and dismissing the box mean the same: no file is made, nothing is written, and the
    // result line stays empty.
    if (answer != Button::Yes) {
        QVERIFY(!w.folder.exists(QStringLiteral("Tunings/NOFILE.vxk")));
        QCOMPARE(w.written.size(), 0);
        QVERIFY(child<QLabel>(w.window, "L_R")->text().isEmpty());
    } else {
        const QStringList file =
            splitIntoLines(w.folder.read(QStringLiteral("Tunings/NOFILE.vxk")));
        // The new file begins with the vehicle's own Standard, and the import comes after it. Both
        // lines carry NOFILE in their values, also the one that came from MYCAR.
        QCOMPARE(TuningNames(file),
                 (QStringList{kStandardTuningName, QStringLiteral("MYCAR: Sport")}));
        QVERIFY(TuningValuesPart(file[0]).startsWith(QStringLiteral("NOFILE ")));
        QVERIFY(TuningValuesPart(file[1]).startsWith(QStringLiteral("NOFILE ")));
        QCOMPARE(child<QLabel>(w.window, "L_R")->text(), QStringLiteral("1 Tuning übernommen"));
    }
    w.verifyManagerOnItsOwnVehicle();
}

// AUX is a reserved device name on Windows, so it cannot serve as a file name there. The import
// ends with an error instead of the offer to create a file that NOFILE gets.
void TestImportWindow::vehicleNameThatIsNoFileName() {
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(w.mycar[1])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    w.tp.prompter.expect(BoxKind::Error, unsafeVehicleNameMessage(QStringLiteral("AUX")));
    w.importInto(3);
    // The folder still holds its two files, so nothing was made for AUX under this or any other
    // name.
    QCOMPARE(QDir(w.folder.file(QStringLiteral("Tunings"))).entryList(QDir::Files).size(), 2);
    w.verifyManagerOnItsOwnVehicle();
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::failedWriteIsReported() {
    ImportWindow w;
    const QByteArray before = w.folder.read(QStringLiteral("Tunings/OTHER.vxk"));
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(w.mycar[1])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    const QString target = w.folder.file(QStringLiteral("Tunings/OTHER.vxk"));
    // The fault hits only writes to this one path and lasts as long as the object, so it has to
    // outlive the import below. It holds target by reference, which is why target is declared
    // first.
    const ScopedWriteFault full([&](const QString& path) { return path == target; },
                                QStringLiteral("Kein Platz mehr."));
    w.tp.prompter.expect(BoxKind::Error,
                         cannotWriteMessage(target, QStringLiteral("Kein Platz mehr.")));
    w.importInto(1);
    // A failed write leaves the old file byte for byte, and the manager is not touched by it
    // either.
    QCOMPARE(w.folder.read(QStringLiteral("Tunings/OTHER.vxk")), before);
    w.verifyManagerOnItsOwnVehicle();
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::targetIsTheChosenVehicleByName() {
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(w.mycar[1])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    const QByteArray before = w.folder.read(QStringLiteral("Tunings/OTHER.vxk"));
    // The vehicle at OTHER's place got another name after it was chosen (a tuning of another
    // vehicle applied to it carries that vehicle's name).
    w.targets()->setCurrentIndex(1);
    // The order matters: the target is chosen first and renamed afterwards, so the window still
    // holds the name OTHER while the vehicle at index 1 is now called MYCAR. Going by the index
    // alone, the import would write for the wrong vehicle. importInto() is not used, as it would
    // choose the target again.
    w.tp.ctx().state.SetVehicleValue(1, 0, QStringLiteral("MYCAR"));
    w.tp.prompter.allow(QStringLiteral("Das Ziel-Fahrzeug 'OTHER'"));
    w.click(w.window, "BB_I");
    QCOMPARE(w.tp.prompter.boxes.size(), 1);
    QCOMPARE(w.folder.read(QStringLiteral("Tunings/OTHER.vxk")), before);
    QCOMPARE(w.written.size(), 0);
}

void TestImportWindow::damagedPackageIsRefused() {
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/gut.vxk"), {mycar(w.mycar[1]), mycar(w.mycar[2])});
    w.folder.write(QStringLiteral("Packages/kaputt.vxk"),
                   fixtureBytes(QStringLiteral("packages/damaged_line3.vxk")));
    w.show();
    // A good package is loaded first and one tuning moved over, so that both lists and the path
    // have something to lose. After the refusal all three must be as they were, and the message
    // must name the damaged line.
    w.choosePackage(QStringLiteral("Packages/gut.vxk"));
    select(w.available(), {1});
    w.click(w.window, "BB_P");
    w.tp.prompter.allow(QStringLiteral("Das Package '"));
    w.choosePackage(QStringLiteral("Packages/kaputt.vxk"));
    QCOMPARE(w.tp.prompter.boxes.size(), 1);
    QVERIFY(w.tp.prompter.boxes.constFirst().text.contains(QStringLiteral("Zeile 3")));
    QCOMPARE(texts(w.available()), QStringList{QStringLiteral("MYCAR: Sport")});
    QCOMPARE(texts(w.chosen()), QStringList{QStringLiteral("MYCAR: Drift")});
    QCOMPARE(w.window.PackagePath, w.folder.file(QStringLiteral("Packages/gut.vxk")));
}

void TestImportWindow::upperCaseExtension() {
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/gross.VXK"), {mycar(w.mycar[1])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/gross.VXK"));
    // The extension is compared with its case, so "gross.VXK" does not count as ending in "vxk"
    // and gets the suffix appended. No file has the resulting name, which leaves the list empty
    // without any message.
    QCOMPARE(w.window.PackagePath, w.folder.file(QStringLiteral("Packages/gross.VXK.vxk")));
    QCOMPARE(w.available()->count(), 0);
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::removeReturnsToTheAvailableList() {
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/p.vxk"),
                   {mycar(w.mycar[0]), mycar(w.mycar[1]), mycar(w.mycar[2])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    QCOMPARE(w.available()->count(), 0);
    // After adding several tunings the last one added is shown.
    QCOMPARE(w.shownName(), QStringLiteral("MYCAR: Drift"));
    select(w.chosen(), {0, 1});
    w.click(w.window, "BB_M");
    QCOMPARE(texts(w.chosen()), QStringList{QStringLiteral("MYCAR: Drift")});
    QCOMPARE(texts(w.available()),
             (QStringList{QStringLiteral("MYCAR: Standard"), QStringLiteral("MYCAR: Sport")}));
    QCOMPARE(selectedTexts(w.available()).size(), 1);
    // Of the two tunings returned only the last is selected, and the information box follows that
    // selection.
    QCOMPARE(selectedTexts(w.available()).constFirst(), QStringLiteral("MYCAR: Sport"));
    QCOMPARE(w.shownName(), QStringLiteral("MYCAR: Sport"));
    VERIFY_BOXES(w.tp.prompter);
}

// "Entfernen" lists the package as it is on disk now, also after another program rewrote it
// with as many bytes, and the entries added afterwards carry the new lines. A package
// damaged since is refused and nothing of it stays offered; one deleted since is not read.
void TestImportWindow::removeListsThePackageAsItIsNow_data() {
    // As the fixture's lines: Sport has its own description and date.
    const auto line = [](const char* name, int variant) {
        // An odd variant gets the description and date, an even one does not. The variant of a
        // changed Sport must stay odd, so that only its values differ.
        return mycar(variant % 2 == 0
                         ? tuningLine(QString::fromLatin1(name), QStringLiteral("MYCAR"), variant)
                         : tuningLine(QString::fromLatin1(name), QStringLiteral("MYCAR"), variant,
                                      QStringLiteral("Schnell, aber laut"),
                                      QStringLiteral("24.12.2025")));
    };
    QTest::addColumn<QStringList>("package");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QString>("error"); // the start of the one error box, or empty
    // "Speed" and "Sport" have the same length, so the size of the file does not give the change
    // away. Sport was removed from the chosen list but is no longer in the package, so Speed is
    // listed in its place. Drift is missing from the expected list because it is still chosen.
    QTest::newRow("a tuning renamed, as many bytes")
        << QStringList{line("Standard", 0), line("Speed", 1), line("Drift", 2)} << false
        << QStringList{QStringLiteral("MYCAR: Standard"), QStringLiteral("MYCAR: Speed")}
        << QString();
    // Variant 3 in place of 1 changes the values under the same name. The list looks the same as
    // before, so only the import at the end of the test shows whether the new line is used.
    QTest::newRow("values changed, as many bytes")
        << QStringList{line("Standard", 0), line("Sport", 3), line("Drift", 2)} << false
        << QStringList{QStringLiteral("MYCAR: Standard"), QStringLiteral("MYCAR: Sport")}
        << QString();
    QTest::newRow("a tuning appended")
        << QStringList{line("Standard", 0), line("Sport", 1), line("Drift", 2), line("Neu", 4)}
        << false
        << QStringList{QStringLiteral("MYCAR: Standard"), QStringLiteral("MYCAR: Sport"),
                       QStringLiteral("MYCAR: Neu")}
        << QString();
    QTest::newRow("damaged") << QStringList{line("Sport", 1), QStringLiteral("kaputt")} << false
                             << QStringList() << QStringLiteral("Das Package '");
    // With the file gone, Standard stays listed as it was, but the removed Sport does not come
    // back, as there is no package to take it from.
    QTest::newRow("deleted") << QStringList() << true
                             << QStringList{QStringLiteral("MYCAR: Standard")} << QString();
}

void TestImportWindow::removeListsThePackageAsItIsNow() {
    QFETCH(QStringList, package);
    QFETCH(bool, deleted);
    QFETCH(QStringList, available);
    QFETCH(QString, error);
    ImportWindow w;
    const QString path = QStringLiteral("Packages/p.vxk");
    w.writePackage(path, {mycar(w.mycar[0]), mycar(w.mycar[1]), mycar(w.mycar[2])});
    w.show();
    w.choosePackage(path);
    // Sport and Drift are chosen and Standard stays available. Sport is removed later, while Drift
    // stays chosen in every row, whatever became of the file.
    select(w.available(), {1, 2});
    w.click(w.window, "BB_P");
    if (deleted)
        QVERIFY(QFile::remove(w.folder.file(path)));
    else
        w.writePackage(path, package);
    if (!error.isEmpty())
        w.tp.prompter.allow(error);
    select(w.chosen(), {0});
    w.click(w.window, "BB_M");
    QCOMPARE(w.tp.prompter.boxes.size(), error.isEmpty() ? 0 : 1);
    QCOMPARE(texts(w.chosen()), QStringList{QStringLiteral("MYCAR: Drift")});
    QCOMPARE(texts(w.available()), available);
    // These rows end here, since a deleted or damaged package leaves nothing that could be added
    // again.
    if (deleted || !error.isEmpty())
        return;
    w.addAll();
    w.setOptions(true, false, true);
    w.importInto(1);
    // Drift comes first because it never left the chosen list, and it keeps the line it was chosen
    // with. The others follow in the order of the rewritten package. For the row with the appended
    // tuning that gives Drift, Standard, Sport, Neu after OTHER's own two lines.
    QStringList imported{ReplaceTuningVehicle(mycar(w.mycar[2]), QStringLiteral("OTHER"))};
    for (const QString& line : std::as_const(package)) {
        if (available.contains(TuningName(line)))
            imported << ReplaceTuningVehicle(line, QStringLiteral("OTHER"));
    }
    QCOMPARE(w.otherFile(), w.other + imported);
    VERIFY_BOXES(w.tp.prompter);
}

// Removing many chosen tunings, in runs or scattered: the rest keep their order and their
// lines, the removed ones return in package order, and the last one removed is selected
// and shown.
void TestImportWindow::removeMany_data() {
    addRemovalRows(1);
}

// The rows to remove must be ascending and not empty, since the expected results below are built
// on their order and on the last of them.
void TestImportWindow::removeMany() {
    QFETCH(QList<int>, rows);
    ImportWindow w;
    QStringList names;
    const QStringList package = bigPackage(200, &names);
    w.writePackage(QStringLiteral("Packages/p.vxk"), package);
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    // Chosen in reverse package order, so the returned ones must be put back in its order.
    for (int i = 199; i >= 0; --i) {
        // Going down from 199, rows 0 to i are still there at each step, so row i is always the
        // last one and its index stays valid. Afterwards row r of the chosen list holds tuning 199
        // - r.
        select(w.available(), {i});
        w.click(w.window, "BB_P");
    }
    select(w.chosen(), rows);
    w.click(w.window, "BB_M");
    QStringList chosen;
    QStringList imported;
    QStringList returned;
    for (int row = 0; row < 200; ++row) {
        const int tuning = 199 - row;
        if (rows.contains(row)) {
            // The rows run against the package order, so putting each name in front restores it.
            // Rows 0 and 1 are T199 and T198 and give the list T198, T199.
            returned.prepend(names[tuning]);
        } else {
            chosen << names[tuning];
            imported << ReplaceTuningVehicle(package[tuning], QStringLiteral("OTHER"));
        }
    }
    // The highest removed row is the lowest tuning number, so the entry to be selected stands
    // first in the available list. For rows 0 and 1 it is T198.
    const QString last = names[199 - rows.constLast()];
    QCOMPARE(texts(w.chosen()), chosen);
    QCOMPARE(texts(w.available()), returned);
    QCOMPARE(selectedTexts(w.available()), QStringList{last});
    QCOMPARE(w.shownName(), last);
    w.setOptions(true, false, true);
    w.importInto(1);
    // Whole lines are compared, not just names, so a list whose names and lines got out of step
    // after the removal would be noticed.
    QCOMPARE(w.otherFile(), w.other + imported);
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::moving() {
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(w.mycar[1]), mycar(w.mycar[2])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    // With two entries selected the move is refused, and the lists stay as they are. The move that
    // follows, with one entry selected, starts from the original order.
    w.tp.prompter.expect(BoxKind::Error, kOnlyOneToMove);
    select(w.chosen(), {0, 1});
    w.click(w.window, "BB_R");
    select(w.chosen(), {1});
    w.click(w.window, "BB_H");
    QCOMPARE(texts(w.chosen()),
             (QStringList{QStringLiteral("MYCAR: Drift"), QStringLiteral("MYCAR: Sport")}));
    // The import follows the order of the chosen list after the move, not the order of the
    // package.
    w.importInto(1);
    QCOMPARE(TuningNames(w.otherFile().mid(2)),
             (QStringList{QStringLiteral("MYCAR: Drift"), QStringLiteral("MYCAR: Sport")}));
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::takeOverDescription() {
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(w.mycar[1]), mycar(w.mycar[2])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    w.addAll();
    select(w.chosen(), {0});
    emitClicked(w.chosen(), 0);
    w.description()->setText(QStringLiteral("Für die Rennstrecke"));
    w.click(w.window, "BB_A");
    QCOMPARE(w.chosen()->isRowSelected(0), true);
    QCOMPARE(w.description()->text(), QStringLiteral("Für die Rennstrecke"));
    w.importInto(1);
    // OTHER's own two lines stand at 0 and 1, so the first imported tuning is at 2.
    const QString imported = w.otherFile().at(2);
    const TuningLineParts parts = CutTuningLine(imported);
    QCOMPARE(parts.name, QStringLiteral("MYCAR: Sport"));
    QCOMPARE(parts.description, QStringLiteral("Für die Rennstrecke"));
    QCOMPARE(parts.date, QStringLiteral("24.12.2025"));
    // Replacing the vehicle changes only the part behind the head, so the head's length, taken
    // from the original line, also fits the changed one. What is left are the values with OTHER in
    // place of MYCAR.
    QCOMPARE(parts.values, ReplaceTuningVehicle(w.mycar[1], QStringLiteral("OTHER"))
                               .mid(TuningHeadText(w.mycar[1]).size()));
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::takeOverErrors_data() {
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("showAvailable");
    QTest::addColumn<QString>("messageStart");
    // In each row the description must be refused for a different reason: no entry selected, more
    // than one, or one entry selected while the box shows a tuning from the other list.
    QTest::newRow("none") << QList<int>{} << false << kNoSelection;
    QTest::newRow("two") << QList<int>{0, 1} << false << kOnlyOneToRename;
    QTest::newRow("box shows another tuning")
        << QList<int>{0} << true
        << QStringLiteral("Die Tuning-Informationen zeigen nicht das gewählte Tuning.");
}

void TestImportWindow::takeOverErrors() {
    QFETCH(QList<int>, selected);
    QFETCH(bool, showAvailable);
    QFETCH(QString, messageStart);
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/p.vxk"),
                   {mycar(w.mycar[0]), mycar(w.mycar[1]), mycar(w.mycar[2])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    select(w.available(), {1, 2});
    w.click(w.window, "BB_P");
    const QStringList before = w.window.LB_ID;
    if (showAvailable) {
        // The box shows MYCAR: Standard, with its own name and date.
        select(w.available(), {0});
        emitClicked(w.available(), 0);
    }
    // The selection is set row by row after clearing it, so that an empty list really leaves
    // nothing selected and two rows can be selected together.
    w.chosen()->clearSelection();
    for (int row : selected)
        w.chosen()->setRowSelected(row, true);
    // The text has to differ from the stored description. Otherwise the unchanged list at the end
    // would not prove that it was refused.
    w.description()->setText(QStringLiteral("anders"));
    w.tp.prompter.allow(messageStart);
    w.click(w.window, "BB_A");
    QCOMPARE(w.tp.prompter.boxes.size(), 1);
    QVERIFY(w.tp.prompter.boxes.constFirst().text.startsWith(messageStart));
    QCOMPARE(w.window.LB_ID, before);
}

void TestImportWindow::descriptionBoxFilters() {
    ImportWindow w;
    w.show();
    MemoBox* box = w.description();
    QCOMPARE(box->maxLength(), 250);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("Gut!"));
    QTest::keyClick(box, Qt::Key_Return);
    // The exclamation mark, Return and the bar all leave no trace in the text, but only two beeps
    // are counted, so one of the three is dropped silently.
    QTest::keyClicks(box, QStringLiteral("|x"));
    QCOMPARE(box->text(), QStringLiteral("Gutx"));
    QCOMPARE(w.tp.prompter.beeps, 2);
    box->selectAll();
    // The first letter replaces the selected text. 250 letters fit, and each of the other 50 is
    // refused with a beep of its own.
    QTest::keyClicks(box, QString(300, QLatin1Char('a')));
    QCOMPARE(box->text(), QString(250, QLatin1Char('a')));
    QCOMPARE(w.tp.prompter.beeps, 2 + 50);
    // Showing a tuning changes nothing of its description, and does not beep.
    const int beeps = w.tp.prompter.beeps;
    // A line is made of name, description, date and values, divided by bars. The exclamation mark
    // is refused when typed but must survive here, because the text comes from a package and not
    // from the keyboard.
    w.window.ShowPackageTuningInfo(QStringLiteral("MYCAR: X|Très bien!|01.02.2026|MYCAR 1"));
    QCOMPARE(box->text(), QStringLiteral("Très bien!"));
    QCOMPARE(w.tp.prompter.beeps, beeps);
}

void TestImportWindow::stateKeptBetweenShowings() {
    ImportWindow w;
    w.writePackage(QStringLiteral("Packages/p.vxk"), {mycar(w.mycar[1]), mycar(w.mycar[2])});
    w.show();
    w.choosePackage(QStringLiteral("Packages/p.vxk"));
    select(w.available(), {0});
    w.click(w.window, "BB_P");
    w.setOptions(false, true, false);
    w.click(w.window, "BB_C");
    QVERIFY(!w.window.isVisible());
    // The manager goes to another vehicle while the window is closed. At the next showing the
    // target is that vehicle, while the lists, the path and the options are still the ones left
    // behind.
    w.manager->showWindowFor(1);
    w.show();
    QCOMPARE(w.targets()->currentText(), QStringLiteral("OTHER"));
    QCOMPARE(texts(w.available()), QStringList{QStringLiteral("MYCAR: Drift")});
    QCOMPARE(texts(w.chosen()), QStringList{QStringLiteral("MYCAR: Sport")});
    QVERIFY(w.window.PackagePath.endsWith(QStringLiteral("Packages/p.vxk")));
    QVERIFY(child<QRadioButton>(w.window, "RB_N")->isChecked());
    QVERIFY(child<QRadioButton>(w.window, "RB_DK")->isChecked());
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::identicalCheckEnablesItsChoices() {
    ImportWindow w;
    // The options have to be usable before the window was ever shown, and must already match the
    // buttons checked below.
    QCOMPARE(w.window.importOptions().identical, IdenticalTunings::Drop); // before any showing
    w.show();
    auto* check = child<QCheckBox>(w.window, "CB_D");
    QVERIFY(check->isChecked());
    QVERIFY(child<QRadioButton>(w.window, "RB_U")->isChecked());
    QVERIFY(child<QRadioButton>(w.window, "RB_DN")->isChecked());
    QVERIFY(child<QRadioButton>(w.window, "RB_DN")->isEnabled());
    check->setChecked(false);
    QVERIFY(!child<QRadioButton>(w.window, "RB_DN")->isEnabled());
    QVERIFY(!child<QRadioButton>(w.window, "RB_DK")->isEnabled());
    // With the check off, the option is Keep although nobody chose it: both buttons are disabled,
    // and no tuning may be dropped for being identical.
    QCOMPARE(w.window.importOptions().identical, IdenticalTunings::Keep);
    check->setChecked(true);
    QVERIFY(child<QRadioButton>(w.window, "RB_DK")->isEnabled());
}

void TestImportWindow::followsANewDocument() {
    ImportWindow w;
    w.show();
    // Index 2 exists only in the first document. The new one has two vehicles, so a kept index
    // would point past the end of the list.
    w.targets()->setCurrentIndex(2);
    w.loadOtherFile();
    // No index into the old document is left: NOFILE is gone, the first vehicle is chosen.
    QCOMPARE(texts(w.targets()), (QStringList{QStringLiteral("TARGET"), QStringLiteral("LONER")}));
    QCOMPARE(w.targets()->currentIndex(), 0);
    // The second half is the opposite case: LONER is still there after loading again, so the
    // choice must stay and not fall back to the first vehicle.
    w.targets()->setCurrentIndex(1);
    w.loadOtherFile();
    QCOMPARE(w.targets()->currentText(), QStringLiteral("LONER"));
    VERIFY_BOXES(w.tp.prompter);
}

void TestImportWindow::exportThenImportIntoAnotherFile() {
    ImportWindow w;
    TVX_Export& exporter = *w.tp.program->windows().exportWindow;
    exporter.showWindow();
    select(child<TextList>(exporter, "LB_T"), {1, 2});
    w.click(exporter, "BB_P");
    child<QComboBox>(exporter, "CB_A")->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt sends only for a choice made
    // by the user, so the signal is sent by hand to make the exporter change vehicle.
    Q_EMIT child<QComboBox>(exporter, "CB_A")->activated(1);
    select(child<TextList>(exporter, "LB_T"), {1});
    w.click(exporter, "BB_P");
    // The name is given without an extension. The package is read back below as "Weiter.vxk", so
    // the export has to add it.
    w.tp.dialogs.answers.push_back(w.folder.file(QStringLiteral("Packages/Weiter")));
    w.click(exporter, "BB_E");

    const QStringList target{tuningLine(QStringLiteral("Standard"), QStringLiteral("TARGET"), 9)};
    // The target's file is written before the other document is loaded, so TARGET has its Standard
    // and the import does not have to offer a new file.
    w.folder.write(QStringLiteral("Tunings/TARGET.vxk"), fileBytes(target));
    w.loadOtherFile();
    w.manager->showWindowFor(0);
    w.show();
    QCOMPARE(texts(w.targets()), (QStringList{QStringLiteral("TARGET"), QStringLiteral("LONER")}));
    w.choosePackage(QStringLiteral("Packages/Weiter.vxk"));
    w.addAll();
    w.importInto(0);
    const QStringList file = splitIntoLines(w.folder.read(QStringLiteral("Tunings/TARGET.vxk")));
    QCOMPARE(file.size(), 4);
    QCOMPARE(file[0], target[0]);
    // In the order of the export: two tunings of MYCAR, then one of OTHER. They are the lines as
    // in the tuning files, still without the vehicle in front of the name.
    const QStringList sources{w.mycar[1], w.mycar[2], w.other[1]};
    const QStringList vehicles{QStringLiteral("MYCAR"), QStringLiteral("MYCAR"),
                               QStringLiteral("OTHER")};
    for (int i = 0; i < 3; ++i) {
        const TuningLineParts got = CutTuningLine(file[i + 1]);
        const TuningLineParts source = CutTuningLine(sources[i]);
        QCOMPARE(got.name, vehicles[i] + QStringLiteral(": ") + source.name);
        QCOMPARE(got.description, source.description);
        QCOMPARE(got.date, source.date);
        // Only the vehicle name at the start of the values is exchanged and everything behind it
        // must come through unchanged. The name keeps its origin, so OTHER's tuning is still
        // called "OTHER: ..." in TARGET's file.
        QCOMPARE(got.values, QStringLiteral("TARGET") + source.values.mid(vehicles[i].size()));
    }
    VERIFY_BOXES(w.tp.prompter);
}

// Creates the application object the widgets need and runs the slots. The include below it is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestImportWindow)
#include "tst_import_window.moc"
