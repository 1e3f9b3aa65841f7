// The whole program from its real start: the sample file, an edit, a save.
#include "analysis/U_VX_Abgleichen.h"
#include "app/distribution_loader.h"
#include "compare/U_VX_Dateivergleich.h"
#include "compare/U_VX_Vergleichen.h"
#include "core/line_file.h"
#include "core/settings_lines.h"
#include "handling/handling_load.h"
#include "handling/vehicle_table.h"
#include "main_window/U_VX.h"
#include "main_window/U_VX_Aenderungen.h"
#include "main_window/U_VX_Einfuegen.h"
#include "main_window/U_VX_Informationen.h"
#include "main_window/U_VX_Mehrfach.h"
#include "options/U_VX_Optionen.h"
#include "packages/U_VX_Export.h"
#include "packages/U_VX_Import.h"
#include "saving/U_VX_Speichern.h"
#include "support/file_faults.h"
#include "support/test_helpers.h"
#include "tunings/U_VX_Quicktuning.h"
#include "tunings/U_VX_Standard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>

using namespace vexkor;
using namespace vexkor::test;

namespace {

// Controls a user works with, below `parent`, that have no objectName; the inner parts of
// Qt's own composite controls (a combo box's list, a tab bar's arrows) are not looked into.
void collectUnnamed(QWidget* parent, const QString& path, QStringList& unnamed) {
    // children() gives direct children only, so deeper levels are reached by recursion. Layouts
    // and other objects that are not widgets drop out at the cast.
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        // A dialog can be the child of another window; it is skipped here because the caller walks
        // the top-level windows itself.
        if (!widget || widget->isWindow())
            continue;
        const bool control =
            qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
            qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
            qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QTabBar*>(widget) ||
            qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QProgressBar*>(widget) ||
            qobject_cast<QGroupBox*>(widget) || qobject_cast<QLabel*>(widget);
        // A widget without a name appears under its class name, as in "TVX/QWidget/QPushButton",
        // so a failure still shows where to look.
        const QString here =
            path + QLatin1Char('/') +
            (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                            : widget->objectName());
        if (control && widget->objectName().isEmpty())
            unnamed.append(here);
        // A group box is both a control that needs a name and a container of further controls, so
        // it is the one control that is also descended into.
        if (!control || qobject_cast<QGroupBox*>(widget))
            collectUnnamed(widget, here, unnamed);
    }
}

// Splits at runs of white space, so "A  1.0   2" gives three values however the columns are
// aligned. Comparing these lists says nothing about spacing.
QStringList valuesOf(const QString& line) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return line.split(spaces, Qt::SkipEmptyParts);
}

} // namespace

// The tests share one pattern: fill a ProgramFolder with the handling file and settings, start a
// TestProgram on it, then work the widgets by their object names. The folder has to be filled
// before start(), because the start already loads the file.
class TestProgramFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sampleShowsEveryVehicleUnchanged();
    void editAndSaveACopy();
    void everyControlHasItsName();
    void toolWindowsBuildTheirControlsOnFirstUse_data();
    void toolWindowsBuildTheirControlsOnFirstUse();
    void everyButtonOpensItsWindow_data();
    void everyButtonOpensItsWindow();
    void missingFileAtStartOpensTheOptions();
    void fileSizeLimitEndsTheSaveNotTheProgram_data();
    void fileSizeLimitEndsTheSaveNotTheProgram();
};

// Showing every vehicle of the sample stores nothing new, asks nothing and beeps never, so
// saving the untouched sample gives it back byte for byte.
void TestProgramFlow::sampleShowsEveryVehicleUnchanged() {
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}));
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    // Guards the loop below, which would pass without testing anything if the list were empty.
    QVERIFY(child<QComboBox>(main, "CB_A")->count() >= 60);
    for (int v = 0; v < child<QComboBox>(main, "CB_A")->count(); ++v) {
        // Setting the index from code does not emit activated, which Qt reserves for a choice by
        // the user, so the signal is sent by hand.
        child<QComboBox>(main, "CB_A")->setCurrentIndex(v);
        Q_EMIT child<QComboBox>(main, "CB_A")
            ->activated(child<QComboBox>(main, "CB_A")->currentIndex());
    }
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(tp.prompter.beeps, 0);
    QVERIFY(!tp.ctx().state.Modified());
    // The lines are rebuilt although nothing is modified, so that the comparison covers the
    // rebuilt text and not merely the lines as they were loaded.
    RebuildVehicleLines(tp.ctx().state.doc);
    QCOMPARE(tp.ctx().state.doc.LB_D.joined(false), sampleHandlingBytes());
}

void TestProgramFlow::editAndSaveACopy() {
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    // With these settings the click on BB_S has to write the copy at once; the test reads the file
    // directly afterwards and answers no dialog.
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")},
                                       {SaveAutomatically, QStringLiteral("1")},
                                       {AskEachTime, QStringLiteral("0")}}));
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // This index selects the entry in the combo box and later looks up the line in LB_IDL, so both
    // must keep the vehicles in the same order.
    const int vehicle = 3;
    child<QComboBox>(main, "CB_A")->setCurrentIndex(vehicle);
    Q_EMIT child<QComboBox>(main, "CB_A")
        ->activated(child<QComboBox>(main, "CB_A")->currentIndex());

    auto* weight = main.findChild<QLineEdit*>(QStringLiteral("E_GW"));
    // Typing replaces the selection; without it the new digits would be inserted into the old
    // value.
    weight->selectAll();
    QTest::keyClicks(weight, QStringLiteral("1234,5"));
    QCOMPARE(weight->text(), QStringLiteral("1234,5"));
    QWidget* bar = main.findChild<QWidget*>(QStringLiteral("PB_SX"));
    // The horizontal position decides the value: the 5.0 expected in the saved line belongs to x =
    // 150. The height only has to hit the bar, so its middle is used.
    QTest::mouseMove(bar, QPoint(150, bar->height() / 2));
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(150, bar->height() / 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(150, bar->height() / 2));
    QVERIFY(tp.ctx().state.Modified());

    child<QPushButton>(main, "BB_S")->click();
    VERIFY_BOXES(tp.prompter);
    QVERIFY(!tp.ctx().state.Modified());
    // The comparison starts from the sample's bytes, so it does not depend on what the program did
    // to the files in its folder.
    const QStringList before = splitIntoLines(sampleHandlingBytes());
    const QStringList after =
        splitIntoLines(folder.read(QStringLiteral("Kopien/Kopie von handling.cfg")));
    QCOMPARE(after.size(), before.size());
    // LB_IDL translates the vehicle's position in the list into the index of its line in the file,
    // which also holds lines that belong to no vehicle.
    const int lineIndex = tp.ctx().state.doc.LB_IDL[vehicle].toInt();
    for (int i = 0; i < before.size(); ++i) {
        if (i != lineIndex) {
            QCOMPARE(after[i], before[i]);
            continue;
        }
        // The old values are the starting point and just two are replaced, so a change to any
        // other value of the line fails as well. The weight was typed as "1234,5" and must be
        // stored with a point. Spacing is checked through the line length: if "10.5" becomes
        // "5.0", the line must lose exactly one character on that account.
        QStringList expected = valuesOf(before[i]);
        expected[1] = QStringLiteral("1234.5");
        expected[4] = QStringLiteral("5.0");
        QCOMPARE(valuesOf(after[i]), expected);
        // The spacing stays where it was: only the two values' texts differ in length.
        QCOMPARE(after[i].size() - before[i].size(),
                 (expected[1].size() - valuesOf(before[i]).at(1).size()) +
                     (expected[4].size() - valuesOf(before[i]).at(4).size()));
    }
}

// The numbers are indexes into the tools array of the test function, so rows and array entries
// must be kept in the same order.
void TestProgramFlow::toolWindowsBuildTheirControlsOnFirstUse_data() {
    QTest::addColumn<int>("window");
    QTest::newRow("Abgleichen") << 0;
    QTest::newRow("Quicktuning") << 1;
    QTest::newRow("Import") << 2;
    QTest::newRow("Export") << 3;
    QTest::newRow("Vergleichen") << 4;
    QTest::newRow("Änderungen") << 5;
    QTest::newRow("Dateien vergleichen") << 6;
    QTest::newRow("Mehrere Fahrzeuge ändern") << 7;
    QTest::newRow("Zeilen einfügen") << 8;
}

// The start makes none of these windows' controls, nor the anim groups' window or the chart
// window with its module; what the main window asks of them before they were shown (the
// vehicle chosen there, the tunings' names) builds nothing either, and the first showing
// builds them all.
void TestProgramFlow::toolWindowsBuildTheirControlsOnFirstUse() {
    QFETCH(int, window);
    ProgramFolder folder;
    prepareFolder(folder, sampleHandlingBytes());
    TestProgram tp(folder);
    tp.prompter.allow(QStringLiteral("Das Verzeichnis für gespeicherte Tunings"));
    tp.start();
    const ProgramWindows& w = tp.windows();
    // Each window is listed twice because it is used in two roles: as a QWidget to search its
    // children and hide it, and as a ToolWindowApi to show it.
    const std::array<std::pair<QWidget*, ToolWindowApi*>, 9> tools{
        {{w.reconcile, w.reconcile},
         {w.quicktuning, w.quicktuning},
         {w.importWindow, w.importWindow},
         {w.exportWindow, w.exportWindow},
         {w.compare, w.compare},
         {w.changes, w.changes},
         {w.fileComparison, w.fileComparison},
         {w.several, w.several},
         {w.paste, w.paste}}};
    const auto [widget, tool] = tools[static_cast<std::size_t>(window)];
    // findChildren searches all depths, so an empty result means that not even a container has
    // been created.
    QVERIFY(widget->findChildren<QWidget*>().isEmpty());
    QVERIFY(!tp.main().animGroups());
    QVERIFY(!w.distribution->window());
#ifdef Q_OS_LINUX
    // Linux lists the libraries mapped into the process here, so the chart module's name would
    // show up if it had been loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY(!maps.readAll().contains("vexkor-verteilung"));
#endif
    // Before its first showing the window has to answer with -1 and an empty list. The children
    // are counted again afterwards, because these very calls could have triggered the building.
    QCOMPARE(w.quicktuning->currentVehicle(), -1);
    QVERIFY(w.quicktuning->tuningNames().isEmpty());
    QVERIFY(widget->findChildren<QWidget*>().isEmpty());
    tool->showWindow();
    QVERIFY(!widget->findChildren<QPushButton*>().isEmpty());
    widget->hide();
}

// Tests and accessibility tools find every control by its name, in every window once it has
// built its contents.
void TestProgramFlow::everyControlHasItsName() {
    ProgramFolder folder;
    prepareFolder(folder, sampleHandlingBytes());
    TestProgram tp(folder);
    // The tool windows' look does not depend on the tunings found.
    tp.prompter.allow(QStringLiteral("Das Verzeichnis für gespeicherte Tunings"));
    tp.start();
    const ProgramWindows& w = tp.windows();
    const QList<ToolWindowApi*> tools{w.options,     w.save,         w.reconcile,
                                      w.quicktuning, w.importWindow, w.exportWindow,
                                      w.about,       w.standard,     w.compare};
    // A window that was not yet shown has no controls, and the search would then find nothing to
    // complain about, so the windows are shown first.
    for (ToolWindowApi* tool : tools)
        tool->showWindow();
    QStringList unnamed;
    // The name prefix limits the search to the program's own windows and leaves out other
    // top-level widgets that Qt may keep.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName().startsWith(QLatin1String("TVX")))
            collectUnnamed(window, window->objectName(), unnamed);
    }
    // Hiding comes before the check, because a failing QVERIFY2 leaves the function at once and
    // would leave the windows open for the next test.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    // All missing names are reported together, one path per line, instead of stopping at the
    // first.
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    VERIFY_BOXES(tp.prompter);
}

// The windows are wired once at the start; each button that opens another window reaches it.
void TestProgramFlow::everyButtonOpensItsWindow_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("opened");
    const QString main = QStringLiteral("TVX");
    const QString quick = QStringLiteral("TVX_Quicktuning");
    const QString compare = QStringLiteral("TVX_Vergleichen");
    // Button names are unique only within their window: BB_I opens TVX_Informationen from the main
    // window but TVX_Import from TVX_Quicktuning. That is why each row names the window it starts
    // from.
    const struct {
        const char* row;
        QString from;
        const char* button;
        const char* opened;
    } rows[] = {
        {"Optionen", main, "BB_O", "TVX_Optionen"},
        {"Speichern (each time asked)", main, "BB_S", "TVX_Speichern"},
        {"Abgleichen", main, "BB_A", "TVX_Abgleichen"},
        {"Quicktuning", main, "BB_Q", "TVX_Quicktuning"},
        {"Vergleichen", main, "BB_V", "TVX_Vergleichen"},
        {"Informationen", main, "BB_I", "TVX_Informationen"},
        {"Änderungen", main, "BB_AE", "TVX_Aenderungen"},
        {"Dateien vergleichen", main, "BB_DV", "TVX_Dateivergleich"},
        {"Quicktuning: Export", quick, "BB_E", "TVX_Export"},
        {"Quicktuning: Import", quick, "BB_I", "TVX_Import"},
        {"Quicktuning: Standard", quick, "BB_Z", "TVX_Standard"},
        {"Quicktuning: Vergleichen", quick, "BB_V", "TVX_Vergleichen"},
        {"Vergleichen: Quicktuning", compare, "BB_Q", "TVX_Quicktuning"},
    };
    for (const auto& r : rows)
        QTest::newRow(r.row) << r.from << QString::fromLatin1(r.button)
                             << QString::fromLatin1(r.opened);
}

void TestProgramFlow::everyButtonOpensItsWindow() {
    QFETCH(QString, from);
    QFETCH(QString, button);
    QFETCH(QString, opened);
    ProgramFolder folder;
    // Automatic saving is off so that BB_S brings up the save window instead of writing straight
    // away.
    prepareFolder(folder, sampleHandlingBytes(), {{SaveAutomatically, QStringLiteral("0")}});
    TestProgram tp(folder);
    tp.prompter.allow(QStringLiteral("Das Verzeichnis für gespeicherte Tunings"));
    tp.start();
    const ProgramWindows& w = tp.windows();
    // The main window is already visible after the start; the other two starting windows have to
    // be shown first. A new starting window in the table needs its own branch here, or the
    // visibility check below fails.
    if (from == QLatin1String("TVX_Quicktuning"))
        w.quicktuning->showWindow();
    else if (from == QLatin1String("TVX_Vergleichen"))
        w.compare->showWindow();
    QWidget* window = findWidget(qPrintable(from));
    QVERIFY(window && window->isVisible());
    QWidget* target = findWidget(qPrintable(opened));
    // The target must exist but be hidden before the click, otherwise its being visible afterwards
    // would prove nothing.
    QVERIFY(target && !target->isVisible());
    child<QAbstractButton>(*window, qPrintable(button))->click();
    QVERIFY(target->isVisible());
    for (QWidget* top : QApplication::topLevelWidgets())
        top->hide();
    VERIFY_BOXES(tp.prompter);
}

// The automatic load runs while only the main window and the options dialog exist; a file
// that is not there still brings up the options dialog to choose another.
void TestProgramFlow::missingFileAtStartOpensTheOptions() {
    ProgramFolder folder;
    prepareFolder(folder, sampleHandlingBytes(),
                  {{HandlingFile, folder.file(QStringLiteral("data/fehlt.cfg"))}});
    TestProgram tp(folder);
    // The expectation has to be registered before start(), because the message appears while the
    // program is starting.
    tp.prompter.expect(BoxKind::Error, handlingFileNotFoundMessage());
    tp.start();
    QVERIFY(tp.windows().options->isVisible());
    // No vehicles means that nothing else was loaded in place of the missing file.
    QCOMPARE(tp.main().vehicleCount(), 0);
    tp.windows().options->hide();
}

// The flag selects both the save settings and the size limit; the path is the file whose writing
// must fail and which the message has to name.
void TestProgramFlow::fileSizeLimitEndsTheSaveNotTheProgram_data() {
    QTest::addColumn<bool>("asCopy");
    QTest::addColumn<QString>("written");
    QTest::newRow("new copy") << true << QStringLiteral("Kopien/Kopie von handling.cfg");
    // The backup, as long as the old file, still fits; the longer new file does not.
    QTest::newRow("into the original after its backup")
        << false << QStringLiteral("data/handling.cfg");
}

// A program started under `ulimit -f` with the signal's default disposition: the write over
// the limit fails with the German message, and the program lives on with its edits.
void TestProgramFlow::fileSizeLimitEndsTheSaveNotTheProgram() {
#ifdef Q_OS_LINUX
    QFETCH(bool, asCopy);
    QFETCH(QString, written);
    ProgramFolder folder;
    const QByteArray sample = sampleHandlingBytes();
    folder.write(QStringLiteral("data/handling.cfg"), sample);
    // Settings are stored as "1" or "0"; the same form later carries the modified state out of the
    // child process.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")},
                                       {SaveAutomatically, QStringLiteral("1")},
                                       {AskEachTime, QStringLiteral("0")},
                                       {SaveAsCopy, flag(asCopy)},
                                       {SaveIntoOriginal, flag(!asCopy)},
                                       {WithoutBackup, QStringLiteral("0")}}));
    // Half the sample's size makes a new copy fail partway. When saving into the original, the
    // limit is one byte above the old size: the backup fits, but the new file must be at least two
    // bytes longer to fail. "3500,125" has eight characters, so the value it replaces may have at
    // most six.
    const rlim_t limit = asCopy ? rlim_t(sample.size() / 2) : rlim_t(sample.size() + 1);
    // The limit applies to a whole process and its signal can end it, so the program runs in a
    // child. Checks made there would not reach this test's result, so the findings are returned as
    // bytes and compared here.
    const std::optional<QByteArray> answer = runInChild([&] {
        // The limit is set before the program is created, so the program meets it exactly as it
        // would when started from a limited shell.
        limitFileSizeAsAtAFreshStart(limit);
        TestProgram tp(folder);
        tp.prompter.allow(QString());
        tp.start();
        TVX& main = tp.main();
        auto* weight = child<QLineEdit>(main, "E_GW");
        weight->selectAll();
        QTest::keyClicks(weight, QStringLiteral("3500,125"));
        child<QPushButton>(main, "BB_S")->click();
        // The order is fixed: modified flag, weight text, then the text of each message box. They
        // are joined by a control character because a message may itself contain line breaks.
        QStringList told{flag(tp.ctx().state.Modified()), weight->text()};
        for (const RecordedBox& box : std::as_const(tp.prompter.boxes))
            told << box.text;
        return told.join(QChar(0x1f)).toUtf8();
    });
    QVERIFY2(answer, "the program did not survive the write over the limit");
    const QStringList told = QString::fromUtf8(*answer).split(QChar(0x1f));
    // The failed save must not count as saved: the modified flag is still set, and the field keeps
    // the text as typed, comma included.
    QCOMPARE(told.mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("3500,125")}));
    // The whole rest of the list is compared, so a second message box would fail the test just as
    // a missing one would.
    QCOMPARE(told.mid(2),
             QStringList{cannotWriteMessage(folder.file(written), fileTooLargeReason())});
    // The original keeps its old bytes in both rows, even where it was itself the target of the
    // failed write.
    QCOMPARE(folder.read(QStringLiteral("data/handling.cfg")), sample);
    // A failed new copy must leave no partial file behind. The other row is exempt, because there
    // the written path is the original, which has to exist.
    QVERIFY(!asCopy || !folder.exists(written));
#else
    QSKIP("needs fork and a file size limit");
#endif
}

// Widgets need a QApplication, which this macro creates before the tests run.
QTEST_MAIN(TestProgramFlow)
#include "tst_program_flow.moc"
