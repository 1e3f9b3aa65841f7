#include "analysis/U_VX_Abgleichen.h"
#include "context/app_context.h"
#include "core/line_file.h"
#include "handling/change_list.h"
#include "handling/value_history.h"
#include "main_window/U_VX.h"
#include "main_window/U_VX_Aenderungen.h"
#include "main_window/change_marks.h"
#include "main_window/value_editors.h"
#include "platform/bar_slider.h"
#include "saving/U_VX_Speichern.h"
#include "saving/save_mode_widget.h"
#include "support/started_program.h"
#include "support/test_helpers.h"
#include "tunings/U_VX_Quicktuning.h"
#include "tunings/U_VX_Standard.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace vexkor;
using namespace vexkor::test;

namespace {

// ALPHA, BRAVO, CHARLIE with the change list open.
struct Started : StartedProgram {
    explicit Started(const QList<SettingChange>& settings = {})
        : StartedProgram(vehicles(), settings) {
        buildValuePages();
        QTest::mouseClick(child<QPushButton>(main(), "BB_AE"), Qt::LeftButton);
        window = tp->find<TVX_Aenderungen>("TVX_Aenderungen");
        tester = modelTester(&list());
    }
    TVX_Aenderungen* window = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;

    ChangeList& list() { return *window->list(); }
    QString at(int row, int section) { return list().data(list().index(row, section)).toString(); }
    QStringList row(int r) {
        QStringList texts;
        for (int section = 0; section < list().columnCount(); ++section)
            texts.append(at(r, section));
        return texts;
    }
    void type(const char* field, const QString& keys) {
        auto* box = child<QLineEdit>(main(), field);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
        box->clearFocus();
    }
    // Three values of two vehicles: ALPHA's Gewicht and Bewegmasse, BRAVO's E_TF.
    void editThreeValues() {
        type("E_GW", QStringLiteral("1000"));
        type("E_BM", QStringLiteral("2000"));
        choose(1);
        type("E_TF", QStringLiteral("2"));
    }
    void select(std::initializer_list<int> rows) {
        QItemSelectionModel* selection = window->LB_A->selectionModel();
        selection->clearSelection();
        for (int r : rows)
            selection->select(list().index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Vehicles whose Standard tunings differ from the file in every value, with the change list
// and the save dialog open and one run of "Abgleichen" over every value made.
struct BigStep {
    static constexpr int kVehicles = 40;
    static QString name(int v) { return QStringLiteral("CAR%1").arg(v, 2, 10, QLatin1Char('0')); }
    static QString fileValues(int v) {
        return QStringLiteral("%1.0 3000.0 2.0 0.0 0.1 -0.2 75 0.65 0.85 0.5 5 %2.0 10.0 8.0 R P "
                              "8.0 0.5 0 30.0 1.2 0.1 0.3 0.25 -0.15 0.5 0.2 0.3 0.5 25000 "
                              "40000000 10200000 1 1 0")
            .arg(800 + v * 37 % 900)
            .arg(150 + v * 11 % 60);
    }
    static QString standardValues(int v) {
        return QStringLiteral("%1.0 3500.0 2.5 0.1 0.2 -0.3 80 0.70 0.90 0.6 4 %2.0 12.0 9.0 F D "
                              "9.0 0.6 1 35.0 1.4 0.2 0.4 0.30 -0.20 0.6 0.3 0.4 0.6 26000 "
                              "40000001 10200001 2 2 1")
            .arg(1000 + v * 53 % 700)
            .arg(170 + v * 7 % 40);
    }
    BigStep() {
        QByteArray bytes;
        for (int v = 0; v < kVehicles; ++v)
            bytes += (name(v) + QLatin1Char(' ') + fileValues(v)).toLatin1() + "\r\n";
        prepareFolder(folder, bytes);
        QDir(folder.path()).mkpath(QStringLiteral("Tunings"));
        for (int v = 0; v < kVehicles; ++v)
            folder.write(QStringLiteral("Tunings/%1.vxk").arg(name(v)),
                         joinLines({QStringLiteral("Standard|Werkszustand|01.12.2026|") + name(v) +
                                    QLatin1Char(' ') + standardValues(v)}));
        tp.start();
        for (int page = 1; page <= 3; ++page)
            tp.main().editors()->ensurePage(page);
        TVX_Abgleichen& wizard = *tp.windows().reconcile;
        wizard.showWindow();
        child<QPushButton>(wizard, "BB_SA")->click();
        child<QPushButton>(wizard, "BB_A")->click();
        wizard.close();
        QTest::mouseClick(child<QPushButton>(tp.main(), "BB_AE"), Qt::LeftButton);
        changes = tp.find<TVX_Aenderungen>("TVX_Aenderungen");
        tp.windows().save->showDialog();
    }
    ProgramState& state() { return tp.ctx().state; }
    DeviationAnalysis& analysis() { return tp.windows().reconcile->analysis; }
    ChangeList& list() { return *changes->list(); }
    void typeWeight(int vehicle, const QString& text) {
        tp.main().selectVehicle(vehicle);
        auto* box = child<QLineEdit>(tp.main(), "E_GW");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        box->clearFocus();
    }
    // The Standard dialog over the chosen vehicles, every one when none is named.
    void restoreStandard(const QList<int>& chosen) {
        TVX_Quicktuning& q = *tp.windows().quicktuning;
        tp.main().selectVehicle(0);
        q.showWindow();
        child<QPushButton>(q, "BB_Z")->click();
        TVX_Standard& s = *tp.windows().standard;
        auto* vehicles = child<QListWidget>(s, "LB_A");
        if (!chosen.isEmpty()) {
            vehicles->clearSelection();
            for (int v : chosen)
                vehicles->item(v)->setSelected(true);
        }
        child<QPushButton>(s, "BB_S")->click();
        q.close();
    }
    // "Zurücksetzen" of every n-th row of the list.
    void resetRows(int every) {
        QItemSelectionModel* selection = changes->LB_A->selectionModel();
        selection->clearSelection();
        for (int r = 0; r < list().rowCount(); r += every)
            selection->select(list().index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::mouseClick(changes->BB_Z, Qt::LeftButton);
    }

    ProgramFolder folder;
    TestProgram tp{folder};
    TVX_Aenderungen* changes = nullptr;
};

// The results of the analysis as the wizard shows them: the count and the lines per value.
QStringList analysisResults(DeviationAnalysis& analysis) {
    QStringList lines;
    for (int p = 0; p < analysis.ChosenCount; ++p) {
        const int slot = analysis.ChosenSlots[p];
        lines.append(QStringLiteral("%1: %2 / %3")
                         .arg(slot)
                         .arg(analysis.CountLowDeviations(slot))
                         .arg(analysis.CountHighDeviations(slot)));
        if (analysis.CollectDeviations(p, slot))
            lines.append(QStringLiteral("%1 not a number").arg(slot));
    }
    for (const ResultEntry& entry : analysis.results(QString(), QString(), Direction::Both))
        lines.append(entry.line);
    return lines;
}

} // namespace

class TestChangeList : public QObject {
    Q_OBJECT
private slots:
    void onlyWithAFileLoaded();
    void followsEveryChangeLive();
    void doubleClickGoesToTheValue();
    void resetIsOneStep();
    void marksValuesOutsideTheirRange();
    void onlyTheOriginalMovesTheFile_data();
    void onlyTheOriginalMovesTheFile();
    void loadStartsAgainFromTheFile();
    void writtenChangesFollowTheNumber_data();
    void writtenChangesFollowTheNumber();
    void saveDialogTellsWhatAndWhere();
    void bigStepsThroughTheWindows_data();
    void bigStepsThroughTheWindows();
    void saveDialogCountsWhatTheOriginalLacks();
};

void TestChangeList::onlyWithAFileLoaded() {
    ProgramFolder folder;
    TestProgram tp(folder);
    tp.prompter.allow(QString());
    tp.start();
    tp.prompter.reset();
    tp.prompter.expect(BoxKind::Error, QStringLiteral("Es wurde noch keine Datei geladen."));
    QTest::mouseClick(child<QPushButton>(tp.main(), "BB_AE"), Qt::LeftButton);
    VERIFY_BOXES(tp.prompter);
    QVERIFY(!tp.find<QWidget>("TVX_Aenderungen")->isVisible());
}

void TestChangeList::followsEveryChangeLive() {
    Started s;
    QVERIFY(s.window->isVisible());
    QCOMPARE(s.list().rowCount(), 0);
    QCOMPARE(s.window->L_A->text(), QStringLiteral("Kein Wert weicht von der Datei ab."));
    s.type("E_GW", QStringLiteral("1234"));
    QCOMPARE(s.list().rowCount(), 1);
    QCOMPARE(s.row(0), QStringList({"ALPHA", "Gewicht", "1500,0", "1234", ""}));
    s.choose(2);
    s.type("E_MG", QStringLiteral("150"));
    QCOMPARE(s.list().rowCount(), 2);
    QCOMPARE(s.row(1), QStringList({"CHARLIE", "Maximale Geschwindigkeit", "160,0", "150", ""}));
    QCOMPARE(s.window->L_A->text(),
             QStringLiteral("2 Werte von 2 Fahrzeugen weichen von der Datei ab. Rot: kann das "
                            "Spiel nicht verarbeiten, braun: ungewöhnlich."));
    auto* bar = child<BarSlider>(s.main(), "PB_UF");
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(37, 8));
    QCOMPARE(s.list().rowCount(), 3); // during the drag already
    QCOMPARE(s.row(2), QStringList({"CHARLIE", "Untere Federungsgrenze", "-0,20", "0,07", ""}));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(37, 8));
    // Undone and typed back: the rows go.
    s.tp->ctx().history.undo();
    QCOMPARE(s.list().rowCount(), 2);
    s.type("E_MG", QStringLiteral("160,0"));
    QCOMPARE(s.list().rowCount(), 1);
    QCOMPARE(s.window->LB_A->model()->rowCount(), 1);
}

void TestChangeList::doubleClickGoesToTheValue() {
    Started s;
    s.choose(2);
    s.type("E_FW", QStringLiteral("1"));
    s.choose(0);
    child<QTabBar>(s.main(), "TS_TH")->setCurrentIndex(1);
    QTableView* view = s.window->LB_A;
    const QRect cell = view->visualRect(s.list().index(0, 1));
    // A double-click is a click and then the second press.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(s.main().currentVehicle(), 2);
    QCOMPARE(child<QTabBar>(s.main(), "TS_TH")->currentIndex(), 0);
    QCOMPARE(child<QTabBar>(s.main(), "TS_W")->currentIndex(), 2);
    QCOMPARE(child<QLineEdit>(s.main(), "E_FW")->text(), QStringLiteral("1"));
    QCOMPARE(s.tp->ctx().history.count(), 1); // going there is no change
}

void TestChangeList::resetIsOneStep() {
    Started s;
    s.editThreeValues();
    QCOMPARE(s.list().rowCount(), 3);
    QVERIFY(!s.window->BB_Z->isEnabled());
    s.select({0, 2});
    QVERIFY(s.window->BB_Z->isEnabled());
    const int steps = s.tp->ctx().history.count();
    QTest::mouseClick(s.window->BB_Z, Qt::LeftButton);
    QCOMPARE(s.state().doc.value(0, 1), QStringLiteral("1500,0"));
    QCOMPARE(s.state().doc.value(0, 2), QStringLiteral("2000"));
    QCOMPARE(s.state().doc.value(1, 8), QStringLiteral("0,75"));
    // BRAVO is shown: its editor follows.
    QCOMPARE(child<QLineEdit>(s.main(), "E_TF")->text(), QStringLiteral("0,75"));
    QCOMPARE(s.list().rowCount(), 1);
    QCOMPARE(s.row(0).at(1), QStringLiteral("Bewegmasse"));
    QCOMPARE(s.tp->ctx().history.count(), steps + 1);
    s.tp->ctx().history.undo();
    QCOMPARE(s.state().doc.value(0, 1), QStringLiteral("1000"));
    QCOMPARE(s.state().doc.value(1, 8), QStringLiteral("2"));
    QCOMPARE(s.list().rowCount(), 3);
}

void TestChangeList::marksValuesOutsideTheirRange() {
    Started s;
    // The colour the view paints the row's text in.
    const auto colour = [&s] {
        QTableView* view = s.window->LB_A;
        auto* marks = qobject_cast<ChangeMarks*>(view->itemDelegate());
        QStyleOptionViewItem option;
        option.palette = view->palette();
        marks->initStyleOption(&option, s.list().index(0, 0));
        return option.palette.color(QPalette::Text);
    };
    s.type("E_GW", QStringLiteral("0"));
    QCOMPARE(s.at(0, ChangeList::RuleSection),
             QStringLiteral("Fehler: nicht 0, das Spiel teilt durch diesen Wert"));
    QCOMPARE(colour(), QColor(0xC0, 0x00, 0x00));
    s.type("E_GW", QStringLiteral("10"));
    QCOMPARE(s.at(0, ChangeList::RuleSection),
             QStringLiteral("ungewöhnlich: die Originalfahrzeuge haben 100,0 bis 60000,0"));
    QCOMPARE(colour(), QColor(0x8C, 0x5A, 0x00));
    s.type("E_GW", QStringLiteral("1000"));
    QCOMPARE(s.at(0, ChangeList::RuleSection), QString());
    QCOMPARE(colour(), s.window->LB_A->palette().color(QPalette::Text));
    // The suspension limits in either order are as the game's boats have them: no mark.
    s.state().SetVehicleValue(0, 25, QStringLiteral("0,30"));
    QCOMPARE(s.at(s.list().rowOf(0, 25), ChangeList::RuleSection), QString());
    // The model flags are judged with the vehicle's section lines: this file has none.
    s.state().SetVehicleValue(0, 31, QStringLiteral("1000000"));
    QCOMPARE(s.at(s.list().rowOf(0, 31), ChangeList::RuleSection),
             QStringLiteral("ungewöhnlich: IS_BIKE ohne Motorrad-Zeile"));
}

void TestChangeList::onlyTheOriginalMovesTheFile_data() {
    QTest::addColumn<bool>("intoOriginal");
    QTest::newRow("as copy") << false;
    QTest::newRow("into the original") << true;
}

// The list compares with the file at HandlingPath: a copy leaves it as it was.
void TestChangeList::onlyTheOriginalMovesTheFile() {
    QFETCH(bool, intoOriginal);
    Started s({{SaveAutomatically, QStringLiteral("1")},
               {AskEachTime, QStringLiteral("0")},
               {SaveAsCopy, intoOriginal ? QStringLiteral("0") : QStringLiteral("1")},
               {SaveIntoOriginal, intoOriginal ? QStringLiteral("1") : QStringLiteral("0")}});
    s.type("E_GW", QStringLiteral("1234"));
    QCOMPARE(s.list().rowCount(), 1);
    child<QPushButton>(s.main(), "BB_S")->click();
    VERIFY_BOXES(s.tp->prompter);
    QVERIFY(!s.state().Modified());
    QCOMPARE(s.folder.read(QStringLiteral("data/handling.cfg")).contains(" 1234 "), intoOriginal);
    const QString file = intoOriginal ? QStringLiteral("1234") : QStringLiteral("1500,0");
    const QStringList saved = {"ALPHA", "Gewicht", "1500,0", "1234", ""};
    QCOMPARE(s.list().rowCount(), intoOriginal ? 0 : 1);
    if (!intoOriginal)
        QCOMPARE(s.row(0), saved);
    s.type("E_GW", QStringLiteral("99"));
    const QString unusual =
        QStringLiteral("ungewöhnlich: die Originalfahrzeuge haben 100,0 bis 60000,0");
    QCOMPARE(s.row(0), QStringList({"ALPHA", "Gewicht", file, "99", unusual}));
    s.tp->ctx().history.undo(); // back at the saved state
    QVERIFY(!s.state().Modified());
    QCOMPARE(s.list().rowCount(), intoOriginal ? 0 : 1);
    if (!intoOriginal)
        QCOMPARE(s.row(0), saved);
    s.tp->ctx().history.undo(); // back before the save
    QVERIFY(s.state().Modified());
    QCOMPARE(s.list().rowCount(), intoOriginal ? 1 : 0);
    if (intoOriginal)
        QCOMPARE(s.row(0), QStringList({"ALPHA", "Gewicht", "1234", "1500,0", ""}));
}

void TestChangeList::loadStartsAgainFromTheFile() {
    Started s;
    s.type("E_GW", QStringLiteral("1234"));
    s.tp->prompter.expect(BoxKind::Confirmation,
                          QStringLiteral("Sie haben Werte verändert und diese Änderungen noch "
                                         "nicht gespeichert.\n\rDurch erneutes Laden der Daten "
                                         "gehen diese Änderungen verloren.\n\rMöchten Sie "
                                         "speichern bevor Sie die Daten neu laden?"),
                          Button::No);
    child<QPushButton>(s.main(), "BB_L")->click();
    VERIFY_BOXES(s.tp->prompter);
    QCOMPARE(s.list().rowCount(), 0);
}

void TestChangeList::writtenChangesFollowTheNumber_data() {
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("vehicles");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << 0 << 0 << QStringLiteral("Kein Wert weicht von der Datei ab.");
    QTest::newRow("one") << 1 << 1
                         << QStringLiteral("Geschrieben wird 1 Wert von 1 Fahrzeug, der von der "
                                           "Datei abweicht.");
    QTest::newRow("two of one vehicle")
        << 2 << 1
        << QStringLiteral("Geschrieben werden 2 Werte von 1 Fahrzeug, die von der Datei "
                          "abweichen.");
    QTest::newRow("many") << 12 << 3
                          << QStringLiteral("Geschrieben werden 12 Werte von 3 Fahrzeugen, die "
                                            "von der Datei abweichen.");
}

void TestChangeList::writtenChangesFollowTheNumber() {
    QFETCH(int, values);
    QFETCH(int, vehicles);
    QFETCH(QString, text);
    ChangeCount count;
    count.values = values;
    count.vehicles = vehicles;
    QCOMPARE(writtenChangesText(count), text);
}

void TestChangeList::saveDialogTellsWhatAndWhere() {
    Started s;
    s.folder.write(QStringLiteral("Kopien/Kopie 001 von handling.cfg"), "x");
    s.folder.write(QStringLiteral("Kopien/Kopie 002 von handling.cfg"), "x");
    s.editThreeValues();
    child<QPushButton>(s.main(), "BB_S")->click();
    auto* dialog = s.tp->find<TVX_Speichern>("TVX_Speichern");
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->L_U->text(),
             QStringLiteral("Geschrieben werden 3 Werte von 2 Fahrzeugen, die von der Datei "
                            "abweichen."));
    const QString copies = QDir(s.folder.path()).absoluteFilePath(QStringLiteral("Kopien/"));
    QCOMPARE(dialog->targetText(),
             QStringLiteral("Ziel: ") +
                 QDir::toNativeSeparators(copies + QStringLiteral("Kopie von handling.cfg")));
    dialog->saveMode->RB_F->click();
    QCOMPARE(dialog->targetText(),
             QStringLiteral("Ziel: ") +
                 QDir::toNativeSeparators(copies + QStringLiteral("Kopie 003 von handling.cfg")));
    dialog->saveMode->RB_O->click();
    QCOMPARE(
        dialog->targetText(),
        QStringLiteral("Ziel: ") +
            QDir::toNativeSeparators(QDir(s.folder.path()).absoluteFilePath("data/handling.cfg")));
    // A change while the dialog is open counts too; nothing is cut off.
    s.state().SetVehicleValue(2, 1, QStringLiteral("5"));
    QCOMPARE(dialog->L_U->text(),
             QStringLiteral("Geschrieben werden 4 Werte von 3 Fahrzeugen, die von der Datei "
                            "abweichen.\nUngewöhnlich, aber vom Spiel lesbar:\nCHARLIE, Gewicht: "
                            "5 (die Originalfahrzeuge haben 100,0 bis 60000,0)"));
    for (QLabel* label : {dialog->L_U, dialog->L_Z}) {
        QVERIFY(label->geometry().bottom() < dialog->BB_S->geometry().top());
        QVERIFY(label->height() >= label->heightForWidth(label->width()));
        QVERIFY(label->geometry().right() < dialog->width());
    }
    QVERIFY(dialog->BB_S->geometry().bottom() < dialog->height());
}

// After a copy the dialog still counts every value the original does not hold yet, and so
// does the list; only the save into the original brings them to none.
void TestChangeList::saveDialogCountsWhatTheOriginalLacks() {
    Started s;
    s.editThreeValues();
    child<QPushButton>(s.main(), "BB_S")->click();
    auto* dialog = s.tp->find<TVX_Speichern>("TVX_Speichern");
    QVERIFY(dialog->saveMode->RB_K->isChecked());
    dialog->BB_S->click();
    VERIFY_BOXES(s.tp->prompter);
    QVERIFY(s.folder.exists(QStringLiteral("Kopien/Kopie von handling.cfg")));
    QVERIFY(!s.state().Modified());
    QCOMPARE(s.list().rowCount(), 3);
    QCOMPARE(s.window->L_A->text(),
             QStringLiteral("3 Werte von 2 Fahrzeugen weichen von der Datei ab. Rot: kann das "
                            "Spiel nicht verarbeiten, braun: ungewöhnlich."));
    s.choose(2);
    s.type("E_MG", QStringLiteral("150"));
    child<QPushButton>(s.main(), "BB_S")->click();
    QVERIFY(dialog->isVisible());
    dialog->saveMode->RB_O->click();
    QCOMPARE(dialog->L_U->text(),
             QStringLiteral("Geschrieben werden 4 Werte von 3 Fahrzeugen, die von der Datei "
                            "abweichen."));
    QCOMPARE(s.list().rowCount(), 4);
    dialog->BB_S->click();
    VERIFY_BOXES(s.tp->prompter);
    QVERIFY(s.folder.read(QStringLiteral("data/handling.cfg")).contains(" 150 "));
    QCOMPARE(s.list().rowCount(), 0);
    child<QPushButton>(s.main(), "BB_S")->click();
    QCOMPARE(dialog->L_U->text(), QStringLiteral("Kein Wert weicht von der Datei ab."));
}

void TestChangeList::bigStepsThroughTheWindows_data() {
    QTest::addColumn<QList<int>>("typedBefore"); // vehicles whose weight was typed first
    QTest::addColumn<QList<int>>("restored");    // the Standard dialog's choice; empty: all
    QTest::newRow("every vehicle") << QList<int>{} << QList<int>{};
    QTest::newRow("a few vehicles") << QList<int>{} << QList<int>{3, 17, 30};
    QList<int> odd;
    QList<int> even;
    for (int v = 0; v < BigStep::kVehicles; ++v)
        (v % 2 ? odd : even).append(v);
    QTest::newRow("between typed values") << odd << even;
    QTest::newRow("over typed values") << QList<int>{2, 5, 9} << QList<int>{};
}

// Undo, redo and "Zurücksetzen" of a step over many vehicles: the change list, both
// summaries and the analysis come out as computed anew, and each hears the step once.
void TestChangeList::bigStepsThroughTheWindows() {
    QFETCH(QList<int>, typedBefore);
    QFETCH(QList<int>, restored);
    BigStep b;
    QVERIFY(b.analysis().hasResults());
    QVERIFY(!b.tp.windows().reconcile->isVisible());
    for (int v : typedBefore)
        b.typeWeight(v, QStringLiteral("%1").arg(1111 + v));
    b.restoreStandard(restored);
    VERIFY_BOXES(b.tp.prompter);
    QVERIFY(b.list().rowCount() > 30);

    TVX_Speichern& save = *b.tp.windows().save;
    QVERIFY(save.isVisible() && b.changes->isVisible());
    const QList<QPair<QString, std::function<void()>>> actions = {
        {QStringLiteral("undo"), [&] { pressUndoKey(b.changes, false); }},
        {QStringLiteral("redo"), [&] { pressUndoKey(b.changes, true); }},
        {QStringLiteral("every row back"), [&] { b.resetRows(1); }},
        {QStringLiteral("undo of it"), [&] { pressUndoKey(&b.tp.main(), false); }},
        {QStringLiteral("every third row back"), [&] { b.resetRows(3); }},
        {QStringLiteral("undo of that"), [&] { pressUndoKey(b.changes, false); }},
        {QStringLiteral("undo to the file"),
         [&] {
             while (b.tp.ctx().history.canUndo())
                 b.tp.ctx().history.undo();
         }},
    };
    for (const auto& [what, act] : actions) {
        QSignalSpy told(&b.tp.ctx().events, &DocumentEvents::valuesChanged);
        QSignalSpy updated(&b.list(), &ChangeList::updated);
        QSignalSpy inserted(&b.list(), &ChangeList::rowsInserted);
        QSignalSpy removed(&b.list(), &ChangeList::rowsRemoved);
        QSignalSpy resets(&b.list(), &ChangeList::modelReset);
        const int steps = b.tp.ctx().history.stack().index(); // the ones to undo
        act();
        if (what != QLatin1String("undo to the file")) {
            QVERIFY2(told.count() == 1, qPrintable(what));
            QVERIFY2(updated.count() == 1, qPrintable(what));
            const auto ranges = inserted.count() + removed.count();
            QVERIFY2(resets.count() == 0 ? ranges <= ChangeList::kMaxRanges
                                         : resets.count() == 1 && ranges == 0,
                     qPrintable(what));
        } else {
            QCOMPARE(told.count(), steps);
        }

        ChangeCount expected;
        QVector<QPair<int, int>> cells;
        for (int v = 0; v < b.state().doc.vehicleCount(); ++v) {
            bool any = false;
            for (int c = 0; c < kColumnCount; ++c) {
                if (b.state().doc.isChanged(v, c)) {
                    cells.append({v, c});
                    any = true;
                }
            }
            expected.vehicles += any ? 1 : 0;
        }
        expected.values = static_cast<int>(cells.size());
        QCOMPARE(b.list().rowCount(), cells.size());
        QCOMPARE(b.changes->LB_A->model()->rowCount(), cells.size());
        const ChangeList fresh(b.state(), b.tp.ctx().events);
        for (int row = 0; row < b.list().rowCount(); ++row) {
            QCOMPARE(b.list().vehicleAt(row), cells[row].first);
            QCOMPARE(b.list().columnAt(row), cells[row].second);
            QCOMPARE(rowTexts(b.list(), row), rowTexts(fresh, row));
        }
        // The save summary's first line counts; what follows it is as the dialog makes it
        // anew.
        const QString summary = save.L_U->text();
        if (expected.values == 0) {
            QCOMPARE(b.changes->L_A->text(), QStringLiteral("Kein Wert weicht von der Datei ab."));
            QCOMPARE(summary.section(QLatin1Char('\n'), 0, 0),
                     QStringLiteral("Kein Wert weicht von der Datei ab."));
        } else {
            QVERIFY(expected.values > 1);
            QCOMPARE(b.changes->L_A->text(),
                     changeCountText(expected) +
                         QStringLiteral(" weichen von der Datei ab. Rot: kann das Spiel nicht "
                                        "verarbeiten, braun: ungewöhnlich."));
            QCOMPARE(summary.section(QLatin1Char('\n'), 0, 0),
                     QStringLiteral("Geschrieben werden ") + changeCountText(expected) +
                         QStringLiteral(", die von der Datei abweichen."));
        }
        save.updateSummary();
        QCOMPARE(summary, save.L_U->text());

        ProgramState& s = b.state();
        DeviationAnalysis anew(
            VehicleSource{[&s] { return s.doc.vehicleCount(); },
                          [&s](int vehicle, int column) { return s.doc.value(vehicle, column); }});
        anew.SlotColumns = b.analysis().SlotColumns;
        anew.ChosenSlots = b.analysis().ChosenSlots;
        anew.ChosenCount = b.analysis().ChosenCount;
        QVERIFY(!anew.RunAnalysis());
        // The bounds of the run the wizard made, so the counts follow the values alone.
        anew.SlotStats = b.analysis().SlotStats;
        QCOMPARE(analysisResults(b.analysis()), analysisResults(anew));
    }
    QCOMPARE(b.list().rowCount(), 0);
    QVERIFY(!b.state().Modified());
}

QTEST_MAIN(TestChangeList)
#include "tst_change_list.moc"
