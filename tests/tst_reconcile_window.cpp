// The reconcile wizard: its pages, the choice, tolerances, statistics, result filter and the
// jump to a vehicle's value in the main window.
#include "analysis/U_VX_Abgleichen.h"
#include "context/app_context.h"
#include "main_window/U_VX.h"
#include "platform/long_work.h"
#include "platform/search_box.h"
#include "support/test_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace vexkor;
using namespace vexkor::test;

namespace {

// One of the three value pages of the choice page.
QWidget* page(QWidget& w, int index) {
    return child<QWidget>(w, qPrintable(QStringLiteral("P_W%1").arg(index + 1)));
}

// The 25 value check boxes, in slot order.
QList<QCheckBox*> slotChecks(QWidget& w) {
    QList<QCheckBox*> boxes;
    for (int s = 0; s < kSlotCount; ++s)
        boxes.append(child<QCheckBox>(w, analysisSlots()[s].checkBox));
    return boxes;
}

// Gewicht 800 / 1200 around 1000 and Bremskraft 6 / 10 around 8; everything else equal.
const QStringList kAllResults = {
    "BUFFALO bei Bremskraft: 6 (25%)", "ADMIRAL bei Bremskraft: 10 (25%)",
    "ADMIRAL bei Gewicht: 800 (20%)", "BANSHEE bei Gewicht: 1200 (20%)"};
const QString kNoneChosen =
    QStringLiteral("Es muss mindestens 1 Wert zum Abgleichen ausgewählt werden.");
const QString kNoVehicleSelected =
    QStringLiteral("Für diese Aktion muss ein Fahrzeug ausgewählt werden.");

struct Wizard {
    Wizard() {
        prepareFolder(folder, fixtureBytes(QStringLiteral("analysis/handling.cfg")));
        tp.start();
        child<QPushButton>(tp.main(), "BB_A")->click();
        w = tp.find<TVX_Abgleichen>("TVX_Abgleichen");
        if (!w || !w->isVisible())
            qFatal("the wizard did not open");
        tester = modelTester(child<QListView>(*w, "LB_E")->model());
    }
    // Only these check boxes checked, then "Abgleichen".
    void run(std::initializer_list<const char*> boxes) {
        child<QPushButton>(*w, "BB_KA")->click();
        for (const char* name : boxes)
            child<QCheckBox>(*w, name)->setChecked(true);
        child<QPushButton>(*w, "BB_A")->click();
    }
    void runTwo() { run({"CB_GW", "CB_BK"}); }
    QStringList resultLines() const {
        QStringList lines;
        const QAbstractItemModel* model = child<QListView>(*w, "LB_E")->model();
        for (int i = 0; i < model->rowCount(); ++i)
            lines.append(model->index(i, 0).data().toString());
        return lines;
    }
    int resultCount() const { return child<QListView>(*w, "LB_E")->model()->rowCount(); }
    int currentResult() const { return child<QListView>(*w, "LB_E")->currentIndex().row(); }
    // A click on the line, as the user makes it.
    void clickResult(int row) {
        const QModelIndex index = child<QListView>(*w, "LB_E")->model()->index(row, 0);
        child<QListView>(*w, "LB_E")->scrollTo(index);
        QTest::mouseClick(child<QListView>(*w, "LB_E")->viewport(), Qt::LeftButton, {},
                          child<QListView>(*w, "LB_E")->visualRect(index).center());
    }
    void choose(QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        if (index < 0)
            qFatal("no such entry");
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    ProgramFolder folder;
    TestProgram tp{folder};
    TVX_Abgleichen* w = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

QStringList items(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

QStringList visibleOnes(QWidget& window, const QStringList& names) {
    QStringList visible;
    for (const QString& name : names) {
        if (child<QWidget>(window, qPrintable(name))->isVisible())
            visible.append(name);
    }
    return visible;
}

const QStringList kPageParts = {"GB_A", "BB_SA", "BB_KA", "BB_A", "TS_W",
                                "GB_W", "BB_W",  "BB_Z",  "GB_S", "GB_E"};

} // namespace

class TestReconcileWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startState();
    void pageChecks_data();
    void pageChecks();
    void nothingChosen();
    void pagesInTurn();
    void tolerancePage();
    void typedTolerances_data();
    void typedTolerances();
    void programWritesAreNoChange();
    void longToleranceShownWhole();
    void standardButtons();
    void statistics();
    void resultFilter_data();
    void resultFilter();
    void nameFilterPlaceholder();
    void oneValueHasNoAlle();
    void rightClickResets();
    void editJumpsToTheValue_data();
    void editJumpsToTheValue();
    void editWithoutSelection();
    void clickLeavingNoSelection_data();
    void clickLeavingNoSelection();
    void keysAndClicksShowTheirLine();
    void cancelledRunGoesBackToTheChoice();
    void editRefusesAVehicleThatChanged();
    void loadReplacesResults();
    void valueThatIsNoNumber();
    void fileWithoutVehicles();
    void toleranceChangeReadsCurrentValues();
    void undoAndRedoAreFollowedAsEdits();
    void closingGoesBackToTheChoice();
    void nothingClipped();
};

void TestReconcileWindow::startState() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Abgleichen"));
    QCOMPARE(w.size(), QSize(359, 293));
    QCOMPARE(w.WizardPage, 0);
    QCOMPARE(visibleOnes(w, kPageParts), (QStringList{"GB_A", "BB_SA", "BB_KA", "BB_A", "TS_W"}));
    for (int s = 0; s < kSlotCount; ++s) {
        const AnalysisSlot& slot = analysisSlots()[s];
        auto* box = child<QCheckBox>(w, slot.checkBox);
        QVERIFY(box->isChecked());
        QCOMPARE(box->text(), QString::fromUtf16(slot.caption));
        QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("P_W%1").arg(slot.page));
    }
    QVERIFY(page(w, 0)->isVisible());
    QVERIFY(!page(w, 1)->isVisible());
    QCOMPARE(child<QTabBar>(w, "TS_W")->count(), 3);
    QCOMPARE(child<QTabBar>(w, "TS_W")->tabText(2), QStringLiteral(" Werte 3 "));
    QCOMPARE(items(child<QComboBox>(w, "CB_FW3")), (QStringList{"Beide", "Hohe", "Niedrige"}));
    QCOMPARE(child<SearchBox>(w, "E_FF")->text(), QStringLiteral("Name"));
    QVERIFY(!child<SearchBox>(w, "E_FF")->isEnabled());
    QCOMPARE(child<SearchBox>(w, "E_FF")->maxLength(), 14);
    QCOMPARE(child<QComboBox>(w, "CB_TO")->count(), 16);
    QCOMPARE(child<QComboBox>(w, "CB_TO")->itemText(15), QStringLiteral("10000"));
    QCOMPARE(child<QComboBox>(w, "CB_TO")->lineEdit()->maxLength(), 5);
    QCOMPARE(child<QComboBox>(w, "CB_TU")->maxVisibleItems(), 5);
    QVERIFY(!child<QComboBox>(w, "CB_TO")->completer());
}

void TestReconcileWindow::pageChecks_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("checked"); // how many of the 25 are checked afterwards
    QTest::addColumn<QString>("probe");
    QTest::addColumn<bool>("probeChecked");
    QTest::newRow("Keine on page 1") << 0 << "BB_K" << 15 << "CB_GW" << false;
    QTest::newRow("Keine on page 2") << 1 << "BB_K" << 19 << "CB_ME" << false;
    QTest::newRow("Keine on page 3") << 2 << "BB_K" << 16 << "CB_GW" << true;
    QTest::newRow("bottom Keine") << 1 << "BB_KA" << 0 << "CB_AF" << false;
}

void TestReconcileWindow::pageChecks() {
    QFETCH(int, tab);
    QFETCH(QString, button);
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    child<QTabBar>(w, "TS_W")->setCurrentIndex(tab);
    QVERIFY(page(w, tab)->isVisible());
    child<QPushButton>(w, qPrintable(button))->click();
    int checked = 0;
    for (QCheckBox* box : slotChecks(w))
        checked += box->isChecked() ? 1 : 0;
    QTEST(checked, "checked");
    QFETCH(QString, probe);
    QTEST(child<QCheckBox>(w, qPrintable(probe))->isChecked(), "probeChecked");
    // "Alle" undoes it.
    child<QPushButton>(w, button == QLatin1String("BB_K") ? "BB_S" : "BB_SA")->click();
    for (QCheckBox* box : slotChecks(w))
        QVERIFY(box->isChecked());
}

void TestReconcileWindow::nothingChosen() {
    Wizard z;
    z.tp.prompter.expect(BoxKind::Error, kNoneChosen);
    z.run({});
    VERIFY_BOXES(z.tp.prompter);
    QCOMPARE(z.w->WizardPage, 0);
    QVERIFY(child<QGroupBox>(*z.w, "GB_A")->isVisible());
}

void TestReconcileWindow::pagesInTurn() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    QCOMPARE(w.WizardPage, 1);
    QCOMPARE(visibleOnes(w, kPageParts), (QStringList{"GB_W", "BB_W", "BB_Z"}));
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(visibleOnes(w, kPageParts), (QStringList{"BB_W", "BB_Z", "GB_S"}));
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(w.WizardPage, 3);
    QCOMPARE(visibleOnes(w, kPageParts), (QStringList{"BB_Z", "GB_E"}));
    child<QPushButton>(w, "BB_Z")->click();
    child<QPushButton>(w, "BB_Z")->click();
    QCOMPARE(w.WizardPage, 1);
    child<QPushButton>(w, "BB_Z")->click();
    QCOMPARE(w.WizardPage, 0);
    QCOMPARE(visibleOnes(w, kPageParts), (QStringList{"GB_A", "BB_SA", "BB_KA", "BB_A", "TS_W"}));
    VERIFY_BOXES(z.tp.prompter);
}

void TestReconcileWindow::tolerancePage() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    QCOMPARE(items(child<QComboBox>(w, "CB_W")), (QStringList{"Bremskraft", "Gewicht"}));
    QCOMPARE(child<QComboBox>(w, "CB_W")->currentIndex(), 0);
    QCOMPARE(child<QLabel>(w, "L_D")->text(), QStringLiteral("8,00"));
    QCOMPARE(child<QLabel>(w, "L_Max")->text(), QStringLiteral("10"));
    QCOMPARE(child<QLabel>(w, "L_MaxA")->text(), QStringLiteral("+2,00 = 25% Abweichung"));
    QCOMPARE(child<QLabel>(w, "L_Min")->text(), QStringLiteral("6"));
    QCOMPARE(child<QLabel>(w, "L_MinA")->text(), QStringLiteral("-2,00 = 25% Abweichung"));
    QCOMPARE(child<QComboBox>(w, "CB_TO")->currentText(), QStringLiteral("0"));
    QCOMPARE(child<QComboBox>(w, "CB_TU")->currentText(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(w, "L_E")->text(), QStringLiteral("2"));
    QCOMPARE(child<QLabel>(w, "L_BE2")->text(), QStringLiteral("Meldungen."));
    z.choose(child<QComboBox>(w, "CB_W"), QStringLiteral("Gewicht"));
    QCOMPARE(child<QLabel>(w, "L_D")->text(), QStringLiteral("1000,00"));
    QCOMPARE(child<QLabel>(w, "L_Max")->text(), QStringLiteral("1200"));
    QCOMPARE(child<QLabel>(w, "L_MinA")->text(), QStringLiteral("-200,00 = 20% Abweichung"));
}

void TestReconcileWindow::typedTolerances_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("beeps");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("word");
    // Bremskraft: 6 and 10 around 8.
    QTest::newRow("upper 30") << "CB_TO"
                              << "30"
                              << "30" << 0 << 30.0 << "1"
                              << "Meldung.";
    QTest::newRow("letters beep") << "CB_TO"
                                  << "3x0"
                                  << "30" << 1 << 30.0 << "1"
                                  << "Meldung.";
    QTest::newRow("minus is no digit") << "CB_TU"
                                       << "-5"
                                       << "5" << 1 << 5.0 << "2"
                                       << "Meldungen.";
    QTest::newRow("both bounds clear") << "CB_TU"
                                       << "25"
                                       << "25" << 0 << 25.0 << "1"
                                       << "Meldung.";
    QTest::newRow("five digits at most") << "CB_TU"
                                         << "1234567"
                                         << "12345" << 0 << 12345.0 << "1"
                                         << "Meldung.";
}

void TestReconcileWindow::typedTolerances() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    auto* combo = child<QComboBox>(w, qPrintable(box));
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), typed);
    QTEST(combo->currentText(), "shown");
    QTEST(z.tp.prompter.beeps, "beeps");
    const SlotStatistics& st = w.analysis.SlotStats[1]; // Bremskraft
    QTEST(box == QLatin1String("CB_TO") ? st.upperTolerance : st.lowerTolerance, "tolerance");
    QTEST(child<QLabel>(w, "L_E")->text(), "number");
    QTEST(child<QLabel>(w, "L_BE2")->text(), "word");
    // An empty box is a tolerance of 0.
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(combo->currentText(), QString());
    QCOMPARE(box == QLatin1String("CB_TO") ? st.upperTolerance : st.lowerTolerance, 0.0);
    QCOMPARE(child<QLabel>(w, "L_E")->text(), QStringLiteral("2"));
    // Choosing an item counts as a change too.
    z.choose(combo, QStringLiteral("50"));
    QCOMPARE(box == QLatin1String("CB_TO") ? st.upperTolerance : st.lowerTolerance, 50.0);
    QCOMPARE(child<QLabel>(w, "L_E")->text(), QStringLiteral("1"));
}

void TestReconcileWindow::programWritesAreNoChange() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    w.analysis.SlotStats[1].upperTolerance = 12.6;
    w.ShowSlotValues(1);
    QCOMPARE(child<QComboBox>(w, "CB_TO")->currentText(), QStringLiteral("13"));
    QCOMPARE(w.analysis.SlotStats[1].upperTolerance, 12.6);
    QCOMPARE(z.tp.prompter.beeps, 0);
}

// A tolerance the program writes is shown whole; typing still stops at five characters,
// and shortening it starts from the whole number.
void TestReconcileWindow::longToleranceShownWhole() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    w.analysis.SlotStats[1].upperTolerance = 420101;
    w.ShowSlotValues(1);
    QLineEdit* edit = child<QComboBox>(w, "CB_TO")->lineEdit();
    QCOMPARE(edit->text(), QStringLiteral("420101"));
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_7);
    QCOMPARE(edit->text(), QStringLiteral("420101"));
    QCOMPARE(w.analysis.SlotStats[1].upperTolerance, 420101.0);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("42010"));
    QCOMPARE(w.analysis.SlotStats[1].upperTolerance, 42010.0);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QStringLiteral("99"));
    QCOMPARE(edit->text(), QStringLiteral("42019"));
    QCOMPARE(w.analysis.SlotStats[1].upperTolerance, 42019.0);
    QCOMPARE(z.tp.prompter.beeps, 0);
}

void TestReconcileWindow::standardButtons() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QComboBox>(w, "CB_TO")->lineEdit()->selectAll();
    QTest::keyClicks(child<QComboBox>(w, "CB_TO")->lineEdit(), QStringLiteral("500"));
    child<QComboBox>(w, "CB_TU")->lineEdit()->selectAll();
    QTest::keyClicks(child<QComboBox>(w, "CB_TU")->lineEdit(), QStringLiteral("500"));
    QCOMPARE(child<QLabel>(w, "L_E")->text(), QStringLiteral("keine"));
    QCOMPARE(child<QLabel>(w, "L_BE2")->text(), QStringLiteral("Meldungen."));
    child<QPushButton>(w, "BB_SO")->click();
    QCOMPARE(child<QComboBox>(w, "CB_TO")->currentText(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(w, "L_E")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "L_BE2")->text(), QStringLiteral("Meldung."));
    QCOMPARE(w.analysis.DeviationCounts[0], (std::array<int, 2>{0, 1}));
    child<QPushButton>(w, "BB_SU")->click();
    QCOMPARE(child<QComboBox>(w, "CB_TU")->currentText(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(w, "L_E")->text(), QStringLiteral("2"));
}

void TestReconcileWindow::statistics() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QComboBox>(w, "CB_TO")->lineEdit()->selectAll();
    QTest::keyClicks(child<QComboBox>(w, "CB_TO")->lineEdit(),
                     QStringLiteral("30")); // Bremskraft: none above
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(items(child<QComboBox>(w, "CB_S")), (QStringList{"Bremskraft", "Gewicht"}));
    QCOMPARE(child<QLabel>(w, "L_STO")->text(), QStringLiteral("30%"));
    QCOMPARE(child<QLabel>(w, "L_STU")->text(), QStringLiteral("0%"));
    QCOMPARE(child<QLabel>(w, "L_AwO")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(w, "L_AwU")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "L_AwZ")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "L_AwOG")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "L_AwUG")->text(), QStringLiteral("2"));
    QCOMPARE(child<QLabel>(w, "L_AwG")->text(), QStringLiteral("3"));
    z.choose(child<QComboBox>(w, "CB_S"), QStringLiteral("Gewicht"));
    QCOMPARE(child<QLabel>(w, "L_AwO")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "L_AwZ")->text(), QStringLiteral("2"));
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(z.resultLines(), (QStringList{kAllResults[0], kAllResults[2], kAllResults[3]}));
}

void TestReconcileWindow::resultFilter_data() {
    QTest::addColumn<QString>("name");  // "" = name filter off
    QTest::addColumn<QString>("value"); // "" = value filter off
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no filter") << ""
                               << ""
                               << "" << kAllResults;
    QTest::newRow("prefix AD") << "AD"
                               << ""
                               << "" << QStringList{kAllResults[1], kAllResults[2]};
    QTest::newRow("prefix BU") << "BU"
                               << ""
                               << "" << QStringList{kAllResults[0]};
    QTest::newRow("Gewicht") << ""
                             << "Gewicht"
                             << "Beide" << QStringList{kAllResults[2], kAllResults[3]};
    QTest::newRow("Hohe") << ""
                          << "Alle"
                          << "Hohe" << QStringList{kAllResults[1], kAllResults[3]};
    QTest::newRow("Niedrige") << ""
                              << "Alle"
                              << "Niedrige" << QStringList{kAllResults[0], kAllResults[2]};
    QTest::newRow("everything at once") << "AD"
                                        << "Gewicht"
                                        << "Hohe" << QStringList{};
}

void TestReconcileWindow::resultFilter() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, direction);
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(z.resultLines(), kAllResults);
    QCOMPARE(z.currentResult(), 0);
    QCOMPARE(child<QLabel>(w, "L_EF")->text(), QStringLiteral("BUFFALO"));
    QCOMPARE(child<QLabel>(w, "L_EE")->text(), QStringLiteral("Bremskraft"));
    QCOMPARE(child<QLabel>(w, "L_EW")->text(), QStringLiteral("6"));
    QCOMPARE(child<QLabel>(w, "L_EAw")->text(), QStringLiteral("25%"));
    QCOMPARE(child<QLabel>(w, "L_ED")->text(), QStringLiteral("8,00"));
    QCOMPARE(w.LB_EID.first(), QStringLiteral("0#0#0#5"));
    if (!name.isEmpty()) {
        child<QCheckBox>(w, "CB_FF")->setChecked(true);
        QVERIFY(child<SearchBox>(w, "E_FF")->isEnabled());
        QTest::mouseClick(child<SearchBox>(w, "E_FF"), Qt::LeftButton);
        QTest::keyClicks(child<SearchBox>(w, "E_FF"), name.toLower()); // upper-case entry
        QCOMPARE(child<SearchBox>(w, "E_FF")->text(), name);
    }
    if (!value.isEmpty()) {
        child<QCheckBox>(w, "CB_FW1")->setChecked(true);
        QVERIFY(child<QComboBox>(w, "CB_FW2")->isEnabled());
        QCOMPARE(items(child<QComboBox>(w, "CB_FW2")),
                 (QStringList{"Alle", "Bremskraft", "Gewicht"}));
        z.choose(child<QComboBox>(w, "CB_FW2"), value);
        z.choose(child<QComboBox>(w, "CB_FW3"), direction);
    }
    QTEST(z.resultLines(), "lines");
    QCOMPARE(w.LB_EID.size(), z.resultCount());
    if (z.resultCount() == 0) {
        QCOMPARE(w.SelectedVehicle, -1);
        QCOMPARE(child<QLabel>(w, "L_EF")->text(), QString());
    } else {
        QCOMPARE(z.currentResult(), 0);
        QVERIFY(z.resultLines().constFirst().startsWith(child<QLabel>(w, "L_EF")->text() +
                                                        QStringLiteral(" bei ")));
    }
    // Clearing the check boxes lifts the filters.
    child<QCheckBox>(w, "CB_FF")->setChecked(false);
    child<QCheckBox>(w, "CB_FW1")->setChecked(false);
    QCOMPARE(z.resultLines(), kAllResults);
}

void TestReconcileWindow::nameFilterPlaceholder() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    child<QCheckBox>(w, "CB_FF")->setChecked(true);
    QCOMPARE(child<SearchBox>(w, "E_FF")->text(), QStringLiteral("Name"));
    QCOMPARE(z.resultLines(), kAllResults); // the placeholder filters nothing
    QTest::mouseClick(child<SearchBox>(w, "E_FF"), Qt::LeftButton);
    QCOMPARE(child<SearchBox>(w, "E_FF")->text(), QString());
    QTest::keyClicks(child<SearchBox>(w, "E_FF"), QStringLiteral("ch"));
    QCOMPARE(z.resultLines(), QStringList{});
    QTest::mouseDClick(child<SearchBox>(w, "E_FF"), Qt::LeftButton);
    QCOMPARE(child<SearchBox>(w, "E_FF")->text(), QString());
    QCOMPARE(z.resultLines(), kAllResults);
    // Leaving the box for another control of the window.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    child<SearchBox>(w, "E_FF")->setFocus(Qt::MouseFocusReason);
    child<QCheckBox>(w, "CB_FF")->setFocus(Qt::TabFocusReason);
    QCOMPARE(child<SearchBox>(w, "E_FF")->text(), QStringLiteral("Name"));
    QVERIFY(child<SearchBox>(w, "E_FF")->placeholderLook());
}

void TestReconcileWindow::oneValueHasNoAlle() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.run({"CB_GW"});
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(items(child<QComboBox>(w, "CB_FW2")), QStringList{"Gewicht"});
    child<QPushButton>(w, "BB_W")->click();
    child<QCheckBox>(w, "CB_FW1")->setChecked(true);
    QCOMPARE(child<QComboBox>(w, "CB_FW2")->currentText(), QStringLiteral("Gewicht"));
    QCOMPARE(z.resultLines(), (QStringList{kAllResults[2], kAllResults[3]}));
}

void TestReconcileWindow::rightClickResets() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    z.choose(child<QComboBox>(w, "CB_W"), QStringLiteral("Gewicht"));
    QTest::mouseClick(child<QComboBox>(w, "CB_W"), Qt::RightButton);
    QCOMPARE(child<QComboBox>(w, "CB_W")->currentIndex(), 0);
    QCOMPARE(child<QLabel>(w, "L_D")->text(), QStringLiteral("8,00"));
    child<QPushButton>(w, "BB_W")->click();
    z.choose(child<QComboBox>(w, "CB_S"), QStringLiteral("Gewicht"));
    QCOMPARE(child<QLabel>(w, "L_AwZ")->text(), QStringLiteral("2"));
    child<QPushButton>(w, "BB_Z")->click();
    child<QComboBox>(w, "CB_TO")->lineEdit()->selectAll();
    QTest::keyClicks(child<QComboBox>(w, "CB_TO")->lineEdit(), QStringLiteral("30"));
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(child<QLabel>(w, "L_AwZ")->text(),
             QStringLiteral("1")); // Bremskraft again, on entering
    z.choose(child<QComboBox>(w, "CB_S"), QStringLiteral("Gewicht"));
    QTest::mouseClick(child<QComboBox>(w, "CB_S"), Qt::RightButton);
    QCOMPARE(child<QComboBox>(w, "CB_S")->currentIndex(), 0);
    QCOMPARE(child<QLabel>(w, "L_AwZ")->text(), QStringLiteral("1"));
    child<QPushButton>(w, "BB_W")->click();
    child<QCheckBox>(w, "CB_FW1")->setChecked(true);
    z.choose(child<QComboBox>(w, "CB_FW2"), QStringLiteral("Gewicht"));
    z.choose(child<QComboBox>(w, "CB_FW3"), QStringLiteral("Niedrige"));
    QCOMPARE(z.resultLines(), QStringList{kAllResults[2]});
    QTest::mouseClick(child<QComboBox>(w, "CB_FW3"), Qt::RightButton);
    QCOMPARE(child<QComboBox>(w, "CB_FW3")->currentText(), QStringLiteral("Beide"));
    QCOMPARE(z.resultLines(), (QStringList{kAllResults[2], kAllResults[3]}));
    QTest::mouseClick(child<QComboBox>(w, "CB_FW2"), Qt::RightButton);
    QCOMPARE(child<QComboBox>(w, "CB_FW2")->currentText(), QStringLiteral("Alle"));
    QCOMPARE(z.resultLines(), (QStringList{kAllResults[0], kAllResults[2], kAllResults[3]}));
}

void TestReconcileWindow::editJumpsToTheValue_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("vehicle");
    QTest::addColumn<int>("valuePage");
    QTest::newRow("BANSHEE Gewicht") << 3 << 3 << 0;
    QTest::newRow("BUFFALO Bremskraft") << 0 << 5 << 1;
}

void TestReconcileWindow::editJumpsToTheValue() {
    QFETCH(int, row);
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    TVX& main = z.tp.main();
    z.tp.prompter.allow(QStringLiteral("Die Datei '")); // the help tab finds no help files here
    child<QTabBar>(main, "TS_TH")->setCurrentIndex(1);
    child<QTabBar>(main, "TS_W")->setCurrentIndex(2);
    z.runTwo();
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    z.clickResult(row);
    QVERIFY(!z.tp.ctx().state.Modified());
    child<QPushButton>(w, "BB_EB")->click();
    VERIFY_BOXES(z.tp.prompter);
    QTEST(child<QComboBox>(main, "CB_A")->currentIndex(), "vehicle");
    QTEST(main.currentVehicle(), "vehicle");
    QCOMPARE(child<QTabBar>(main, "TS_TH")->currentIndex(), 0);
    QTEST(child<QTabBar>(main, "TS_W")->currentIndex(), "valuePage");
    QVERIFY(!z.tp.ctx().state.Modified());
    QVERIFY(!z.tp.ctx().history.canUndo()); // going to the value is no step
    QVERIFY(!w.isVisible());
    QCOMPARE(w.WizardPage, 0);
    child<QPushButton>(main, "BB_A")->click();
    QVERIFY(w.isVisible());
    QVERIFY(child<QGroupBox>(w, "GB_A")->isVisible());
    QVERIFY(!child<QGroupBox>(w, "GB_E")->isVisible());

    // The value edited there is undone from the wizard as well.
    const int vehicle = main.currentVehicle();
    const QString before = z.tp.ctx().state.GetVehicleValue(vehicle, 21);
    child<QTabBar>(main, "TS_W")->setCurrentIndex(2);
    auto* field = child<QLineEdit>(main, "E_FK");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("3"));
    QCOMPARE(z.tp.ctx().state.GetVehicleValue(vehicle, 21), QStringLiteral("3"));
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(z.tp.ctx().state.GetVehicleValue(vehicle, 21), before);
    QVERIFY(!z.tp.ctx().state.Modified());
}

// The details follow the selected line, whether the keys or a click chose it; the id
// lines stand beside the lines in the same order.
void TestReconcileWindow::keysAndClicksShowTheirLine() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(z.resultLines(), kAllResults);
    QCOMPARE(w.LB_EID.size(), kAllResults.size());
    QCOMPARE(w.LB_EID[3], QStringLiteral("1#1#0#3"));
    child<QListView>(w, "LB_E")->setFocus();
    QTest::keyClick(child<QListView>(w, "LB_E"), Qt::Key_Down);
    QCOMPARE(z.currentResult(), 1);
    QCOMPARE(child<QLabel>(w, "L_EF")->text(), QStringLiteral("ADMIRAL"));
    QCOMPARE(child<QLabel>(w, "L_EE")->text(), QStringLiteral("Bremskraft"));
    QTest::keyClick(child<QListView>(w, "LB_E"), Qt::Key_End);
    QCOMPARE(z.currentResult(), 3);
    QCOMPARE(child<QLabel>(w, "L_EF")->text(), QStringLiteral("BANSHEE"));
    QCOMPARE(w.SelectedVehicle, 3);
    z.clickResult(2);
    QCOMPARE(child<QLabel>(w, "L_EF")->text(), QStringLiteral("ADMIRAL"));
    QCOMPARE(child<QLabel>(w, "L_EE")->text(), QStringLiteral("Gewicht"));
    QCOMPARE(child<QLabel>(w, "L_EW")->text(), QStringLiteral("800"));
    QCOMPARE(child<QListView>(w, "LB_E")->selectionModel()->selectedRows().size(), 1);
}

// With its progress shown at once, "Abbrechen" stops the run without a box: the wizard is
// back at the value choice with nothing computed, and the next run is whole.
void TestReconcileWindow::cancelledRunGoesBackToTheChoice() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    LongWork::setShowAfter(0);
    QString title;
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, this, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QProgressDialog*>(top);
            if (!dialog || !dialog->isVisible() || !title.isEmpty())
                continue;
            title = dialog->windowTitle();
            QCOMPARE(dialog->labelText(), QStringLiteral("Die Werte werden abgeglichen …"));
            const auto* bar = dialog->findChild<QProgressBar*>();
            QVERIFY(bar && bar->text().endsWith(QStringLiteral("\u00a0%")));
            QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);
        }
    });
    watcher.start();
    z.runTwo();
    watcher.stop();
    LongWork::setShowAfter(500);
    QCOMPARE(title, QStringLiteral("Abgleichen"));
    VERIFY_BOXES(z.tp.prompter);
    QCOMPARE(w.WizardPage, 0);
    QVERIFY(child<QGroupBox>(w, "GB_A")->isVisible());
    QVERIFY(!w.analysis.hasResults());
    QCOMPARE(child<QComboBox>(w, "CB_W")->count(), 0);
    z.runTwo();
    QCOMPARE(w.WizardPage, 1);
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(z.resultLines(), kAllResults);
}

void TestReconcileWindow::editWithoutSelection() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    child<QCheckBox>(w, "CB_FF")->setChecked(true);
    QTest::mouseClick(child<SearchBox>(w, "E_FF"), Qt::LeftButton);
    QTest::keyClicks(child<SearchBox>(w, "E_FF"), QStringLiteral("ZZ"));
    QCOMPARE(z.resultCount(), 0);
    z.tp.prompter.expect(BoxKind::Error, kNoVehicleSelected);
    child<QPushButton>(w, "BB_EB")->click();
    VERIFY_BOXES(z.tp.prompter);
    QVERIFY(w.isVisible());
}

void TestReconcileWindow::clickLeavingNoSelection_data() {
    QTest::addColumn<bool>("ctrlOnSelected"); // else a click on the empty part
    QTest::newRow("empty part of the list") << false;
    QTest::newRow("Ctrl+click on the selected line") << true;
}

// No line selected any more: "Bearbeiten" acts as with no selection, never on the line that
// is still current but not shown as chosen.
void TestReconcileWindow::clickLeavingNoSelection() {
    QFETCH(bool, ctrlOnSelected);
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    child<QCheckBox>(w, "CB_FF")->setChecked(true);
    QTest::mouseClick(child<SearchBox>(w, "E_FF"), Qt::LeftButton);
    QTest::keyClicks(child<SearchBox>(w, "E_FF"), QStringLiteral("BAN"));
    QVERIFY(z.resultCount() >= 1);
    QListView* list = child<QListView>(w, "LB_E");
    const QAbstractItemModel* model = list->model();
    const QRect last = list->visualRect(model->index(model->rowCount() - 1, 0));
    QVERIFY2(last.bottom() + 4 < list->viewport()->height(), "no empty part to click");
    const QPoint first = list->visualRect(model->index(0, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QVERIFY(list->selectionModel()->isRowSelected(0, {}));
    QVERIFY(!child<QLabel>(w, "L_EF")->text().isEmpty());
    if (ctrlOnSelected)
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, first);
    else
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(last.center().x(), last.bottom() + 3));
    QVERIFY(list->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(z.currentResult(), 0); // still current, not shown as chosen
    QVERIFY(child<QLabel>(w, "L_EF")->text().isEmpty());
    z.tp.prompter.expect(BoxKind::Error, kNoVehicleSelected);
    child<QPushButton>(w, "BB_EB")->click();
    VERIFY_BOXES(z.tp.prompter);
    QVERIFY(w.isVisible());
    QCOMPARE(child<QComboBox>(z.tp.main(), "CB_A")->currentIndex(), 0);
}

void TestReconcileWindow::editRefusesAVehicleThatChanged() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    z.clickResult(3); // BANSHEE
    z.tp.ctx().state.SetVehicleValue(3, 0, QStringLiteral("OTHER"));
    z.tp.prompter.expect(BoxKind::Error,
                         QStringLiteral("Das Ergebnis gehört nicht mehr zur geladenen Datei. Bitte "
                                        "gleichen Sie die Werte erneut ab."));
    child<QPushButton>(w, "BB_EB")->click();
    VERIFY_BOXES(z.tp.prompter);
    QCOMPARE(child<QComboBox>(z.tp.main(), "CB_A")->currentIndex(), 0);
    QCOMPARE(w.WizardPage, 0);
    QVERIFY(!w.analysis.hasResults());
}

void TestReconcileWindow::loadReplacesResults() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    z.clickResult(3); // BANSHEE, vehicle 3
    QCOMPARE(w.SelectedVehicle, 3);
    // Another file with two vehicles is loaded while the wizard shows its results.
    QByteArray bytes = fixtureBytes(QStringLiteral("analysis/handling.cfg"));
    QList<QByteArray> lines = bytes.split('\n');
    z.folder.write(kSampleHandlingFile, lines[0] + '\n' + lines[1] + '\n' + lines[2] + '\n');
    child<QPushButton>(z.tp.main(), "BB_L")->click();
    QCOMPARE(z.tp.ctx().state.doc.vehicleCount(), 2);
    QCOMPARE(w.WizardPage, 0);
    QVERIFY(child<QGroupBox>(w, "GB_A")->isVisible());
    QVERIFY(!w.analysis.hasResults());
    QCOMPARE(w.SelectedVehicle, -1);
    QCOMPARE(z.resultCount(), 0);
    QCOMPARE(child<QComboBox>(w, "CB_W")->count(), 0);
    // "Weiter" cannot be reached; a new run works on the new file.
    z.runTwo();
    QCOMPARE(w.WizardPage, 1);
    QCOMPARE(child<QLabel>(w, "L_D")->text(), QStringLiteral("9,00"));
    VERIFY_BOXES(z.tp.prompter);
}

void TestReconcileWindow::valueThatIsNoNumber() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.tp.ctx().state.SetVehicleValue(2, 17, QStringLiteral("abc"));
    z.tp.prompter.expect(BoxKind::Error, QStringLiteral("'abc' ist kein gültiger Gleitkommawert."));
    z.runTwo();
    VERIFY_BOXES(z.tp.prompter);
    QCOMPARE(w.WizardPage, 0);
    QVERIFY(child<QGroupBox>(w, "GB_A")->isVisible());
    QVERIFY(!child<QPushButton>(w, "BB_W")->isVisible());
    // Mended, the run goes through.
    z.tp.ctx().state.SetVehicleValue(2, 17, QStringLiteral("8"));
    child<QPushButton>(w, "BB_A")->click();
    QCOMPARE(w.WizardPage, 1);
    VERIFY_BOXES(z.tp.prompter);
}

void TestReconcileWindow::fileWithoutVehicles() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.folder.write(kSampleHandlingFile, "; nur Kommentare\r\n; und keine Fahrzeuge\r\n");
    child<QPushButton>(z.tp.main(), "BB_L")->click();
    QCOMPARE(z.tp.ctx().state.doc.vehicleCount(), 0);
    z.tp.prompter.expect(BoxKind::Error, noVehiclesMessage());
    child<QPushButton>(w, "BB_A")->click();
    VERIFY_BOXES(z.tp.prompter);
    QCOMPARE(w.WizardPage, 0);
    QVERIFY(child<QGroupBox>(w, "GB_A")->isVisible());
}

void TestReconcileWindow::toleranceChangeReadsCurrentValues() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    z.choose(child<QComboBox>(w, "CB_W"), QStringLiteral("Gewicht"));
    QCOMPARE(child<QLabel>(w, "L_E")->text(), QStringLiteral("2"));
    z.tp.ctx().state.SetVehicleValue(3, 1, QStringLiteral("1000")); // BANSHEE
    child<QComboBox>(w, "CB_TO")->lineEdit()->selectAll();
    QTest::keyClicks(child<QComboBox>(w, "CB_TO")->lineEdit(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(w, "L_E")->text(), QStringLiteral("1"));
    QCOMPARE(child<QLabel>(w, "L_Max")->text(), QStringLiteral("1200")); // the run's snapshot
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(z.resultLines(), (QStringList{kAllResults[0], kAllResults[1], kAllResults[2]}));
}

// A value the wizard counts, edited in the main window and then undone and redone with the
// wizard's keys: each tolerance change counts the value as it is after the step.
void TestReconcileWindow::undoAndRedoAreFollowedAsEdits() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    TVX& main = z.tp.main();
    z.runTwo();
    z.choose(child<QComboBox>(w, "CB_W"), QStringLiteral("Gewicht"));
    QLineEdit* upper = child<QComboBox>(w, "CB_TO")->lineEdit();
    const auto countWithNoUpperTolerance = [&] {
        upper->selectAll();
        QTest::keyClicks(upper, QStringLiteral("0"));
        return child<QLabel>(w, "L_E")->text();
    };
    QCOMPARE(countWithNoUpperTolerance(), QStringLiteral("2"));
    main.editVehicleValue(3, 1); // BANSHEE, 1200
    auto* weight = child<QLineEdit>(main, "E_GW");
    weight->setFocus();
    weight->selectAll();
    QTest::keyClicks(weight, QStringLiteral("1000"));
    weight->clearFocus();
    QCOMPARE(countWithNoUpperTolerance(), QStringLiteral("1"));
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(z.tp.ctx().state.GetVehicleValue(3, 1), QStringLiteral("1200,0"));
    QCOMPARE(countWithNoUpperTolerance(), QStringLiteral("2"));
    QApplication::setActiveWindow(&w);
    QTest::keyClick(&w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(z.tp.ctx().state.GetVehicleValue(3, 1), QStringLiteral("1000"));
    QCOMPARE(countWithNoUpperTolerance(), QStringLiteral("1"));
    child<QPushButton>(w, "BB_W")->click();
    child<QPushButton>(w, "BB_W")->click();
    QCOMPARE(z.resultLines(), (QStringList{kAllResults[0], kAllResults[1], kAllResults[2]}));
    VERIFY_BOXES(z.tp.prompter);
}

void TestReconcileWindow::closingGoesBackToTheChoice() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    z.runTwo();
    child<QTabBar>(w, "TS_W")->setCurrentIndex(2);
    child<QPushButton>(w, "BB_W")->click();
    w.close();
    QCOMPARE(w.WizardPage, 0);
    child<QPushButton>(z.tp.main(), "BB_A")->click();
    QVERIFY(child<QGroupBox>(w, "GB_A")->isVisible());
    QCOMPARE(child<QTabBar>(w, "TS_W")->currentIndex(), 2); // the choice keeps its state
    QVERIFY(page(w, 2)->isVisible());
    QVERIFY(w.analysis.hasResults());
}

// Every caption and value of the visible page fits into its place inside the window.
void verifyPageFits(QWidget& window) {
    const QRect inside = window.rect();
    QList<QWidget*> controls;
    for (auto* b : window.findChildren<QAbstractButton*>())
        controls.append(b);
    for (auto* l : window.findChildren<QLabel*>())
        if (!l->text().isEmpty())
            controls.append(l);
    for (QWidget* control : controls) {
        if (!control->isVisibleTo(&window))
            continue;
        const QString name = control->objectName();
        QVERIFY2(inside.contains(QRect(control->mapTo(&window, QPoint(0, 0)), control->size())),
                 qPrintable(name));
        QVERIFY2(control->sizeHint().width() <= control->width(),
                 qPrintable(QStringLiteral("%1 needs %2 px, has %3")
                                .arg(name.isEmpty() ? control->property("text").toString() : name)
                                .arg(control->sizeHint().width())
                                .arg(control->width())));
    }
}

void TestReconcileWindow::nothingClipped() {
    Wizard z;
    TVX_Abgleichen& w = *z.w;
    for (int tab = 0; tab < 3; ++tab) {
        child<QTabBar>(w, "TS_W")->setCurrentIndex(tab);
        verifyPageFits(w);
    }
    z.runTwo();
    verifyPageFits(w);
    child<QPushButton>(w, "BB_W")->click();
    verifyPageFits(w);
    child<QPushButton>(w, "BB_W")->click();
    verifyPageFits(w);
}

QTEST_MAIN(TestReconcileWindow)
#include "tst_reconcile_window.moc"
