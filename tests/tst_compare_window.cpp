// The compare window on real tuning files in a temporary program folder.
#include "compare/U_VX_Vergleichen.h"
#include "compare/compare_rules.h"
#include "context/app_context.h"
#include "core/line_file.h"
#include "handling/vehicle_table.h"
#include "main_window/U_VX.h"
#include "support/test_helpers.h"
#include "tuning_files/tuning_file.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace vexkor;
using namespace vexkor::test;

namespace {

const QString kVexstar = QStringLiteral("VEXSTAR");
const QString kKormira = QStringLiteral("KORMIRA");

// The 36 values of a vehicle line of the fixture, single-spaced: a tuning's values part.
QString valuesPartOf(const QString& vehicle) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    for (const QString& line :
         splitIntoLines(fixtureBytes(QStringLiteral("compare/handling.cfg")))) {
        if (line.startsWith(vehicle + QLatin1Char(' ')))
            return line.split(spaces, Qt::SkipEmptyParts).join(QLatin1Char(' '));
    }
    qFatal("no vehicle %s", qPrintable(vehicle));
}

// The values part with one value replaced.
QString withValue(const QString& part, int column, const QString& value) {
    QStringList words = part.split(QLatin1Char(' '));
    words[column] = value;
    return words.join(QLatin1Char(' '));
}

QStringList vexstarTunings() {
    const QString values = valuesPartOf(kVexstar);
    return {QStringLiteral("Standard|Originalwerte|01.01.2026|") + values,
            QStringLiteral("Renn|Schnell und leicht|02.02.2026|") + withValue(values, 1, "1234.5"),
            QStringLiteral("Gelände|Hoch|03.03.2026|") + withValue(values, 12, "150.25")};
}

QStringList kormiraTunings() {
    const QString values = valuesPartOf(kKormira);
    return {QStringLiteral("Standard|Originalwerte|01.01.2026|") + values,
            QStringLiteral("Renn|Ihr Rennen|04.04.2026|") + withValue(values, 1, "2000.0"),
            QStringLiteral("Renn 2|Noch eins|05.05.2026|") + values};
}

struct Column {
    QComboBox* vehicles;
    QLineEdit* search;
    QListWidget* tunings;
    QListWidget* values;
};

} // namespace

class TestCompareWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void firstOpening();
    void closeAndReopenRestores();
    void restoreLoadsOnce();
    void incompleteTuningWarns();
    void tuningIndexOutsideFallsBack();
    void vehicleIndexBeyondBoxFallsBack();
    void searchSelectsVehicle_data();
    void searchSelectsVehicle();
    void valueRowsStayTogether();
    void clickIntoEmptyValueList();
    void missingTuningFileKeepsLists();
    void unsafeVehicleNameRefused();
    void copyTuningAcross();
    void copyCurrentValuesAsTuning();
    void copyHandEditedLineAcross();
    void renameAskedAgain_data();
    void renameAskedAgain();
    void importNamesRenamed_data();
    void importNamesRenamed();
    void sameVehicleTuningCopySurvives();
    void valueIntoCurrentValues();
    void valueCopyIsOneStepToUndo();
    void valueIntoSavedTuning();
    void valueCopyRefusals_data();
    void valueCopyRefusals();
    void doubleClickWithoutSelection();
    void keyboardSelectionIsShown_data();
    void keyboardSelectionIsShown();
    void incompleteTuningsTakeNoCopy_data();
    void incompleteTuningsTakeNoCopy();
    void failedWriteReported();
    void vanishedFolderGivesOneBox();
    void fileChangedOutsideIsReloaded();
    void followsValueChanges();
    void followsDocumentReplaced();
    void followsOtherWriters();
    void bothColumnsFollowTheTuningManager();
    void hiddenColumnWhoseReloadFailed_data();
    void hiddenColumnWhoseReloadFailed();
    void announcesOwnWrites();
    void switchToQuicktuning();
    void openedFromMainWindowOnly();
    void opensOnTheEditedVehicle();
    void missingFilesGiveOneBox_data();
    void missingFilesGiveOneBox();
    void valuesNamedAndDifferencesMarked();

private:
    void open();
    Column column(int n);
    void selectVehicle(int n, int vehicle);
    void clickTuning(int n, int row);
    void clickValue(int n, int row);
    void doubleClickTuning(int n, int row);
    void doubleClickValue(int n, int row);
    QStringList fileLines(const QString& vehicle) const;
    void writeTunings(const QString& vehicle, const QStringList& lines) const;
    void addTuningInManager(int vehicle);

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<TestProgram> tp_;
    TVX_Vergleichen* window_ = nullptr;
};

void TestCompareWindow::init() {
    folder_ = std::make_unique<ProgramFolder>();
    prepareFolder(*folder_, fixtureBytes(QStringLiteral("compare/handling.cfg")));
    QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("Tunings")));
    writeTunings(kVexstar, vexstarTunings());
    writeTunings(kKormira, kormiraTunings());
    tp_ = std::make_unique<TestProgram>(*folder_);
    tp_->start();
    window_ = tp_->windows().compare;
    QVERIFY(window_);
    QCOMPARE(tp_->ctx().state.doc.vehicleCount(), 4);
}

void TestCompareWindow::cleanup() {
    if (tp_)
        VERIFY_BOXES(tp_->prompter);
    tp_.reset();
    folder_.reset();
}

void TestCompareWindow::open() {
    child<QPushButton>(tp_->main(), "BB_V")->click();
    QVERIFY(window_->isVisible());
}

Column TestCompareWindow::column(int n) {
    const QByteArray d = QByteArray::number(n);
    return {child<QComboBox>(*window_, ("CB_" + d).constData()),
            child<QLineEdit>(*window_, ("E_S" + d).constData()),
            child<QListWidget>(*window_, ("LB_T" + d).constData()),
            child<QListWidget>(*window_, ("LB_W" + d).constData())};
}

void TestCompareWindow::selectVehicle(int n, int vehicle) {
    QComboBox* box = column(n).vehicles;
    box->setCurrentIndex(vehicle);
    Q_EMIT box->activated(vehicle);
}

namespace {
void clickRow(QListWidget* list, int row, bool twice) {
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

void TestCompareWindow::clickTuning(int n, int row) {
    clickRow(column(n).tunings, row, false);
}
void TestCompareWindow::clickValue(int n, int row) {
    clickRow(column(n).values, row, false);
}
void TestCompareWindow::doubleClickTuning(int n, int row) {
    clickRow(column(n).tunings, row, true);
}
void TestCompareWindow::doubleClickValue(int n, int row) {
    clickRow(column(n).values, row, true);
}

QStringList TestCompareWindow::fileLines(const QString& vehicle) const {
    return splitIntoLines(folder_->read(QStringLiteral("Tunings/") + vehicle + ".vxk"));
}

void TestCompareWindow::writeTunings(const QString& vehicle, const QStringList& lines) const {
    folder_->write(QStringLiteral("Tunings/") + vehicle + ".vxk", joinLines(lines));
}

// The tuning manager, opened from the main window on that vehicle, saves the current values
// as a new tuning at the end of the vehicle's file.
void TestCompareWindow::addTuningInManager(int vehicle) {
    auto* vehicles = child<QComboBox>(tp_->main(), "CB_A");
    vehicles->setCurrentIndex(vehicle);
    Q_EMIT vehicles->activated(vehicle);
    child<QPushButton>(tp_->main(), "BB_Q")->click();
    QWidget* manager = findWidget("TVX_Quicktuning");
    QVERIFY(manager && manager->isVisible());
    QCOMPARE(child<QComboBox>(*manager, "CB_A")->currentIndex(), vehicle);
    child<QPushButton>(*manager, "BB_S")->click();
    manager->close();
}

// The main window's vehicle comes into the left column; the right one stays as it was left.
void TestCompareWindow::opensOnTheEditedVehicle() {
    auto* vehicles = child<QComboBox>(tp_->main(), "CB_A");
    vehicles->setCurrentIndex(1);
    Q_EMIT vehicles->activated(1);
    open();
    QCOMPARE(column(1).vehicles->currentText(), kKormira);
    QCOMPARE(column(1).tunings->currentRow(), 0);
    QCOMPARE(column(2).vehicles->currentText(), kVexstar);
    clickTuning(1, 2);
    clickTuning(2, 3);
    window_->close();
    // The same vehicle still: the left column keeps its tuning too.
    open();
    QCOMPARE(column(1).vehicles->currentText(), kKormira);
    QCOMPARE(column(1).tunings->currentRow(), 2);
    QCOMPARE(column(2).tunings->currentRow(), 3);
    window_->close();
    vehicles->setCurrentIndex(0);
    Q_EMIT vehicles->activated(0);
    open();
    QCOMPARE(column(1).vehicles->currentText(), kVexstar);
    QCOMPARE(column(1).tunings->currentRow(), 0);
    QCOMPARE(column(1).values->item(0)->text(), kVexstar);
    QCOMPARE(column(2).vehicles->currentText(), kVexstar);
    QCOMPARE(column(2).tunings->currentRow(), 3);
}

void TestCompareWindow::missingFilesGiveOneBox_data() {
    QTest::addColumn<int>("left");  // the main window's vehicle
    QTest::addColumn<int>("right"); // chosen in the right column before
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("left only") << 0 << 1 << QStringList{kVexstar};
    QTest::newRow("right only") << 0 << 1 << QStringList{kKormira};
    QTest::newRow("the same on both sides") << 0 << 0 << QStringList{kVexstar};
    QTest::newRow("a different one on each side") << 0 << 1 << QStringList{kVexstar, kKormira};
}

// Files removed while the window was closed: opening it tells of them in one box.
void TestCompareWindow::missingFilesGiveOneBox() {
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QStringList, missing);
    open();
    selectVehicle(2, right);
    window_->close();
    QStringList texts;
    for (const QString& vehicle : missing) {
        QVERIFY(QFile::remove(folder_->file(QStringLiteral("Tunings/%1.vxk").arg(vehicle))));
        texts.append(tuningFileMissingMessage(vehicle));
    }
    auto* vehicles = child<QComboBox>(tp_->main(), "CB_A");
    vehicles->setCurrentIndex(left);
    Q_EMIT vehicles->activated(left);
    tp_->prompter.expect(BoxKind::Error, texts.join(QStringLiteral("\n\r")));
    open();
    VERIFY_BOXES(tp_->prompter);
}

// Each value row names its value; rows whose values differ between the columns stand out on
// both sides, the vehicle name apart, and follow every change of either side.
void TestCompareWindow::valuesNamedAndDifferencesMarked() {
    open();
    selectVehicle(2, 1);
    const Column c1 = column(1);
    const Column c2 = column(2);
    const auto marked = [](const QListWidgetItem* item) {
        return item->font().bold() && item->background().style() != Qt::NoBrush;
    };
    for (int k = 0; k < 36; ++k) {
        for (const Column& c : {c1, c2})
            QCOMPARE(c.values->item(k)->data(Qt::UserRole).toString(),
                     ValueNames()[static_cast<std::size_t>(k)]);
        const bool differs =
            k > 0 && ValuesDiffer(c1.values->item(k)->text(), c2.values->item(k)->text());
        QCOMPARE(marked(c1.values->item(k)), differs);
        QCOMPARE(marked(c2.values->item(k)), differs);
    }
    QVERIFY(!marked(c1.values->item(0)));
    QVERIFY(marked(c1.values->item(1)));  // 3500,0 against 2650,0
    QVERIFY(!marked(c1.values->item(5))); // -0,1 on both sides
    // The same vehicle: its Renn tuning differs only in the weight.
    selectVehicle(2, 0);
    clickTuning(2, 2);
    QList<int> rows;
    for (int k = 0; k < 36; ++k) {
        if (marked(c2.values->item(k)))
            rows.append(k);
    }
    QCOMPARE(rows, QList<int>{1});
    // Copied across, the weight is the same on both sides.
    doubleClickValue(2, 1);
    QCOMPARE(c1.values->item(1)->text(), QStringLiteral("1234,5"));
    QVERIFY(!marked(c1.values->item(1)));
    QVERIFY(!marked(c2.values->item(1)));
}

void TestCompareWindow::firstOpening() {
    open();
    QCOMPARE(window_->windowTitle(), QStringLiteral("Vergleichen"));
    for (int n : {1, 2}) {
        const Column c = column(n);
        QCOMPARE(c.vehicles->count(), 4);
        QCOMPARE(c.vehicles->currentIndex(), 0);
        QCOMPARE(c.search->text(), QStringLiteral("Suche"));
        QCOMPARE(c.tunings->count(), 4);
        QCOMPARE(c.tunings->item(0)->text(), QStringLiteral("Aktuelles Tuning"));
        QCOMPARE(c.tunings->item(2)->text(), QStringLiteral("Renn"));
        QCOMPARE(c.tunings->currentRow(), 0);
        QCOMPARE(c.values->count(), 36);
        QCOMPARE(c.values->currentRow(), 0);
        QCOMPARE(c.values->item(0)->text(), kVexstar);
        QCOMPARE(c.values->item(1)->text(), QStringLiteral("3500,0"));
        QCOMPARE(c.values->item(35)->text(), QStringLiteral("8"));
    }
    QCOMPARE(child<QLabel>(*window_, "L_S")->text(), QStringLiteral("Name"));
    QCOMPARE(child<QLabel>(*window_, "LB_S")->text(), QStringLiteral("Gewählter Wert:"));
    QCOMPARE(child<QPushButton>(*window_, "BB_Q")->text(),
             QStringLiteral("&Zum Quicktuning wechseln"));
    QCOMPARE(child<QWidget>(*window_, "GB_2")->property("title").toString(),
             QStringLiteral(" Fahrzeug 2 "));
}

void TestCompareWindow::closeAndReopenRestores() {
    open();
    selectVehicle(2, 1);
    clickTuning(2, 2);
    clickValue(2, 7);
    const Column c1 = column(1);
    QTest::mouseClick(c1.search, Qt::LeftButton);
    QTest::keyClicks(c1.search, QStringLiteral("ko"));
    QCOMPARE(c1.search->text(), QStringLiteral("KO"));
    QCOMPARE(c1.vehicles->currentIndex(), 1);
    clickTuning(1, 3);
    clickValue(1, 12);
    selectVehicle(1, 0);
    clickTuning(1, 3);
    window_->close();
    QVERIFY(!window_->isVisible());
    QCOMPARE(window_->setting(0).SearchText, QStringLiteral("KO"));
    QCOMPARE(window_->setting(0).VehicleIndex, 0);
    QCOMPARE(window_->setting(0).TuningIndex, 3);
    QCOMPARE(window_->setting(0).ValueIndex, 12);

    open();
    const Column c2 = column(2);
    QCOMPARE(c1.search->text(), QStringLiteral("KO"));
    QCOMPARE(c1.vehicles->currentIndex(), 0);
    QCOMPARE(c1.tunings->currentRow(), 3);
    QCOMPARE(c1.values->currentRow(), 12);
    QCOMPARE(c1.values->item(12)->text(), QStringLiteral("150,25"));
    QCOMPARE(c2.search->text(), QStringLiteral("Suche"));
    QCOMPARE(c2.vehicles->currentIndex(), 1);
    QCOMPARE(c2.tunings->currentRow(), 2);
    QCOMPARE(c2.values->currentRow(), 12); // the row follows the other column's click
    QCOMPARE(c2.values->item(1)->text(), QStringLiteral("2000,0"));
}

void TestCompareWindow::restoreLoadsOnce() {
    open();
    const Column c1 = column(1);
    QTest::mouseClick(c1.search, Qt::LeftButton);
    QTest::keyClicks(c1.search, QStringLiteral("VEX"));
    window_->close();
    QVERIFY(QFile::remove(folder_->file(QStringLiteral("Tunings/VEXSTAR.vxk"))));
    // One box for both columns, though the search text and the vehicle both name VEXSTAR
    // and the right column shows it as well.
    const QString missing = tuningFileMissingMessage(QStringLiteral("VEXSTAR"));
    tp_->prompter.expect(BoxKind::Error, missing);
    open();
    VERIFY_BOXES(tp_->prompter);
    QCOMPARE(c1.search->text(), QStringLiteral("VEX"));
    // The lists from before still belong to VEXSTAR.
    QCOMPARE(c1.vehicles->currentIndex(), 0);
    QCOMPARE(c1.values->item(0)->text(), kVexstar);
}

void TestCompareWindow::incompleteTuningWarns() {
    QStringList lines = vexstarTunings();
    lines << QStringLiteral("Kurz|Abgeschnitten|07.07.2026|VEXSTAR 1.5 2.5");
    writeTunings(kVexstar, lines);
    open();
    tp_->prompter.expect(BoxKind::Warning,
                         QStringLiteral("Achtung: Vermutlich unvollständige und daher fehlerhafte "
                                        "Werte-Angaben  für 'VEXSTAR'."));
    clickTuning(1, 4);
    VERIFY_BOXES(tp_->prompter);
    const Column c = column(1);
    QCOMPARE(c.values->count(), 36);
    QCOMPARE(c.values->item(2)->text(), QStringLiteral("2,5"));
    QCOMPARE(c.values->item(3)->text(), QString());
}

void TestCompareWindow::tuningIndexOutsideFallsBack() {
    open();
    clickTuning(2, 3);
    clickValue(2, 5);
    window_->close();
    writeTunings(kVexstar, vexstarTunings().mid(0, 1));
    open();
    const Column c = column(2);
    QCOMPARE(c.tunings->count(), 2);
    QCOMPARE(c.tunings->currentRow(), 0);
    QCOMPARE(c.values->currentRow(), 5);
    QCOMPARE(c.values->item(1)->text(), QStringLiteral("3500,0"));
}

void TestCompareWindow::vehicleIndexBeyondBoxFallsBack() {
    open();
    selectVehicle(1, 2 - 1);
    window_->close();
    // Another file with one vehicle only.
    const QStringList lines = splitIntoLines(fixtureBytes(QStringLiteral("compare/handling.cfg")));
    folder_->write(QStringLiteral("data/handling.cfg"), joinLines({lines[0], lines[1]}));
    tp_->main().loadHandlingFile();
    QCOMPARE(tp_->ctx().state.doc.vehicleCount(), 1);
    open();
    const Column c = column(1);
    QCOMPARE(c.vehicles->count(), 1);
    QCOMPARE(c.vehicles->currentIndex(), 0);
    QCOMPARE(c.values->item(0)->text(), kVexstar);
}

void TestCompareWindow::searchSelectsVehicle_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("vehicle");
    QTest::newRow("start of a name") << "KOR" << 1;
    QTest::newRow("lower case becomes capitals") << "kor" << 1;
    QTest::newRow("no match leaves the column") << "XY" << 0;
    QTest::newRow("middle of a name is no match") << "ORM" << 0;
}

void TestCompareWindow::searchSelectsVehicle() {
    QFETCH(QString, typed);
    QFETCH(int, vehicle);
    open();
    const Column c = column(2);
    QTest::mouseClick(c.search, Qt::LeftButton);
    QCOMPARE(c.search->text(), QString());
    QTest::keyClicks(c.search, typed);
    QCOMPARE(c.vehicles->currentIndex(), vehicle);
    QCOMPARE(c.values->item(0)->text(), c.vehicles->itemText(vehicle));
    QCOMPARE(column(1).vehicles->currentIndex(), 0);
}

void TestCompareWindow::valueRowsStayTogether() {
    open();
    selectVehicle(2, 1);
    clickValue(1, 12);
    QCOMPARE(column(2).values->currentRow(), 12);
    QCOMPARE(child<QLabel>(*window_, "L_S")->text(), QStringLiteral("Maximale Geschwingkeit"));
    clickValue(2, 3);
    QCOMPARE(column(1).values->currentRow(), 3);
    QCOMPARE(child<QLabel>(*window_, "L_S")->text(), QStringLiteral("Trägheit"));
    // Another tuning keeps the row.
    clickTuning(2, 2);
    QCOMPARE(column(2).values->currentRow(), 3);
    QCOMPARE(column(2).values->item(1)->text(), QStringLiteral("2000,0"));
}

void TestCompareWindow::clickIntoEmptyValueList() {
    QVERIFY(QFile::remove(folder_->file(QStringLiteral("Tunings/VEXSTAR.vxk"))));
    // Both columns open on VEXSTAR: one box.
    tp_->prompter.expect(BoxKind::Error, tuningFileMissingMessage(QStringLiteral("VEXSTAR")));
    open();
    VERIFY_BOXES(tp_->prompter);
    selectVehicle(2, 1);
    clickValue(2, 20);
    QCOMPARE(child<QLabel>(*window_, "L_S")->text(), QStringLiteral("Maximaler Einschlagwinkel"));
    const Column c = column(1);
    QCOMPARE(c.values->count(), 0);
    QTest::mouseClick(c.values->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(child<QLabel>(*window_, "L_S")->text(), QStringLiteral("Name"));
    // Nothing to copy from or into a column that never loaded.
    doubleClickValue(2, 5);
    QCOMPARE(tp_->ctx().state.GetVehicleValue(0, 5), QStringLiteral("-0,1"));
}

void TestCompareWindow::missingTuningFileKeepsLists() {
    open();
    selectVehicle(1, 1);
    clickTuning(1, 2);
    tp_->prompter.expect(BoxKind::Error, tuningFileMissingMessage(QStringLiteral("BLITZER")));
    selectVehicle(1, 2);
    VERIFY_BOXES(tp_->prompter);
    // The lists stay, and so does the vehicle they belong to.
    const Column c = column(1);
    QCOMPARE(c.vehicles->currentIndex(), 1);
    QCOMPARE(c.tunings->count(), 4);
    QCOMPARE(c.tunings->currentRow(), 2);
    // A copy into that column still writes KORMIRA's file, and only that.
    doubleClickValue(2, 3);
    QCOMPARE(fileLines(kKormira).at(1),
             QStringLiteral("Renn|Ihr Rennen|04.04.2026|") +
                 withValue(withValue(valuesPartOf(kKormira), 1, "2000.0"), 3, "2.6"));
    QVERIFY(!folder_->exists(QStringLiteral("Tunings/BLITZER.vxk")));
}

void TestCompareWindow::unsafeVehicleNameRefused() {
    open();
    tp_->prompter.expect(BoxKind::Error, unsafeVehicleNameMessage(QStringLiteral("A/B")));
    selectVehicle(2, 3);
    VERIFY_BOXES(tp_->prompter);
    QCOMPARE(column(2).vehicles->currentIndex(), 0);
    QCOMPARE(QDir(folder_->file(QStringLiteral("Tunings"))).entryList(QDir::Files).size(), 2);
    QVERIFY(!QFileInfo::exists(folder_->file(QStringLiteral("Tunings/A"))));
}

void TestCompareWindow::copyTuningAcross() {
    open();
    selectVehicle(2, 1);
    const QStringList before = fileLines(kKormira);
    doubleClickTuning(1, 3); // "Gelände": no such name on KORMIRA
    QVERIFY(tp_->inputBox.requests.isEmpty());
    const QStringList after = fileLines(kKormira);
    QCOMPARE(after.mid(0, 3), before);
    QCOMPARE(after.size(), 4);
    // Description, date and values kept; the first value is the target's name.
    QCOMPARE(after[3], QStringLiteral("Gelände|Hoch|03.03.2026|KORMIRA") +
                           withValue(valuesPartOf(kVexstar), 12, "150.25").mid(kVexstar.size()));
    const Column c = column(2);
    QCOMPARE(c.tunings->count(), 5);
    QCOMPARE(c.tunings->currentRow(), 4);
    QCOMPARE(c.tunings->item(4)->text(), QStringLiteral("Gelände"));
    QCOMPARE(c.values->item(0)->text(), kKormira);
    QCOMPARE(c.values->item(12)->text(), QStringLiteral("150,25"));
    QCOMPARE(fileLines(kVexstar), vexstarTunings());
}

void TestCompareWindow::copyCurrentValuesAsTuning() {
    open();
    selectVehicle(2, 1);
    doubleClickTuning(1, 0);
    const QStringList after = fileLines(kKormira);
    QCOMPARE(after.size(), 4);
    // Saved in file form like every other line: points, not commas.
    QCOMPARE(after[3], QStringLiteral("Aktuelles Tuning|||KORMIRA") +
                           valuesPartOf(kVexstar).mid(kVexstar.size()));
    const Column c = column(2);
    QCOMPARE(c.tunings->item(4)->text(), QStringLiteral("Aktuelles Tuning"));
    QCOMPARE(c.values->item(1)->text(), QStringLiteral("3500,0"));
}

// A hand-edited line whose values start after separators: the copy names the target in
// column 0 and every other column stays where it was.
void TestCompareWindow::copyHandEditedLineAcross() {
    writeTunings(kVexstar, vexstarTunings() << QStringLiteral("Handarbeit|x|06.06.2026| \t") +
                                                   valuesPartOf(kVexstar));
    open();
    selectVehicle(2, 1);
    doubleClickTuning(1, 4);
    const QStringList after = fileLines(kKormira);
    QCOMPARE(after.size(), 4);
    QCOMPARE(after[3], QStringLiteral("Handarbeit|x|06.06.2026| \tKORMIRA") +
                           valuesPartOf(kVexstar).mid(kVexstar.size()));
    const Column c = column(2);
    QCOMPARE(c.values->item(0)->text(), kKormira);
    QCOMPARE(c.values->item(1)->text(), QStringLiteral("3500,0"));
    QVERIFY(!c.values->item(35)->text().isEmpty());
}

void TestCompareWindow::renameAskedAgain_data() {
    QTest::addColumn<QStringList>("answers"); // "<cancel>" cancels
    QTest::addColumn<QStringList>("refusals");
    QTest::addColumn<QString>("copiedAs"); // empty: nothing copied
    const QString tooLong(51, QLatin1Char('x'));
    QTest::newRow("cancel at once") << QStringList{"<cancel>"} << QStringList{} << "";
    QTest::newRow("free name") << QStringList{"Sprint"} << QStringList{} << "Sprint";
    QTest::newRow("proposal taken, then free")
        << QStringList{"Renn 2", "Renn 3"} << QStringList{} << "Renn 3";
    QTest::newRow("taken, then cancel")
        << QStringList{"Standard", "<cancel>"} << QStringList{} << "";
    QTest::newRow("bar refused")
        << QStringList{"Renn|3", "Renn 3"}
        << QStringList{"Der Name darf nur Buchstaben, Ziffern, Leerzeichen und die Zeichen - _ "
                       ", ; . : / & + = ( ) enthalten."}
        << "Renn 3";
    QTest::newRow("empty refused, then cancel")
        << QStringList{"", "<cancel>"}
        << QStringList{"Bitte geben Sie einen Namen für das Tuning an."} << "";
    QTest::newRow("too long refused")
        << QStringList{tooLong, QString(50, QLatin1Char('x'))}
        << QStringList{"Der Name darf höchstens 50 Zeichen lang sein."} << QString(50, 'x');
}

void TestCompareWindow::renameAskedAgain() {
    QFETCH(QStringList, answers);
    QFETCH(QStringList, refusals);
    QFETCH(QString, copiedAs);
    open();
    selectVehicle(2, 1);
    for (const QString& a : answers) {
        if (a == QStringLiteral("<cancel>"))
            tp_->inputBox.answers.push_back(std::nullopt);
        else
            tp_->inputBox.answers.push_back(a);
    }
    for (const QString& r : refusals)
        tp_->prompter.expect(BoxKind::Information, r);
    const QStringList before = fileLines(kKormira);
    doubleClickTuning(1, 2); // "Renn", taken on KORMIRA
    VERIFY_BOXES(tp_->prompter);
    QCOMPARE(tp_->inputBox.requests.size(), answers.size());
    for (const auto& request : tp_->inputBox.requests) {
        QCOMPARE(request.caption, QStringLiteral("Neuer Tuningname"));
        QCOMPARE(request.prompt, QStringLiteral("Es gibt bereits ein Tuning mit diesem "
                                                "Namen.\n\rBitte geben Sie einen neuen Namen an"));
        QCOMPARE(request.proposed, QStringLiteral("Renn 2"));
    }
    const QStringList after = fileLines(kKormira);
    if (copiedAs.isEmpty()) {
        QCOMPARE(after, before);
        QCOMPARE(column(2).tunings->count(), 4);
        return;
    }
    QCOMPARE(after.size(), 4);
    QCOMPARE(after[3], copiedAs + QStringLiteral("|Schnell und leicht|02.02.2026|KORMIRA") +
                           withValue(valuesPartOf(kVexstar), 1, "1234.5").mid(kVexstar.size()));
    QCOMPARE(column(2).tunings->item(4)->text(), copiedAs);
}

void TestCompareWindow::importNamesRenamed_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("number of a second import") << "Sport (2)";
    QTest::newRow("mark of an identical tuning") << "MYCAR: Sport = Standard";
}

// The names the import writes are names the rename box takes: its proposal goes through.
void TestCompareWindow::importNamesRenamed() {
    QFETCH(QString, name);
    const QString line = name + QStringLiteral("|importiert|08.08.2026|");
    writeTunings(kVexstar, vexstarTunings() << line + valuesPartOf(kVexstar));
    writeTunings(kKormira, kormiraTunings() << line + valuesPartOf(kKormira));
    open();
    selectVehicle(2, 1);
    tp_->inputBox.answers.push_back(name + QStringLiteral(" 2"));
    doubleClickTuning(1, 4);
    QCOMPARE(tp_->inputBox.requests.size(), 1);
    QCOMPARE(tp_->inputBox.requests[0].proposed, name + QStringLiteral(" 2"));
    const QStringList after = fileLines(kKormira);
    QCOMPARE(after.size(), 5);
    QCOMPARE(TuningName(after[4]), name + QStringLiteral(" 2"));
    QCOMPARE(column(2).tunings->item(5)->text(), name + QStringLiteral(" 2"));
}

void TestCompareWindow::sameVehicleTuningCopySurvives() {
    open();
    tp_->inputBox.answers.push_back(QStringLiteral("Renn B"));
    doubleClickTuning(1, 2);
    QCOMPARE(fileLines(kVexstar).size(), 4);
    QCOMPARE(column(1).tunings->count(), 5);
    // A later write from the source column keeps the copy.
    clickTuning(1, 3);
    clickTuning(2, 0);
    doubleClickValue(2, 4);
    const QStringList after = fileLines(kVexstar);
    QCOMPARE(after.size(), 4);
    QVERIFY(after[3].startsWith(QStringLiteral("Renn B|Schnell und leicht|02.02.2026|VEXSTAR")));
    QCOMPARE(column(2).tunings->count(), 5);
}

void TestCompareWindow::valueIntoCurrentValues() {
    open();
    selectVehicle(2, 1);
    clickTuning(1, 2); // VEXSTAR "Renn", weight 1234.5
    child<QComboBox>(tp_->main(), "CB_A")->setCurrentIndex(1);
    Q_EMIT child<QComboBox>(tp_->main(), "CB_A")
        ->activated(child<QComboBox>(tp_->main(), "CB_A")->currentIndex());
    QVERIFY(!tp_->ctx().state.Modified());
    doubleClickValue(1, 1);
    QCOMPARE(tp_->ctx().state.GetVehicleValue(1, 1), QStringLiteral("1234,5"));
    QVERIFY(tp_->ctx().state.Modified());
    // The main window shows it at once; its tuning file is left alone.
    QCOMPARE(child<QLineEdit>(tp_->main(), "E_GW")->text(), QStringLiteral("1234,5"));
    QCOMPARE(fileLines(kKormira), kormiraTunings());
    const Column c = column(2);
    QCOMPARE(c.tunings->currentRow(), 0);
    QCOMPARE(c.values->currentRow(), 1);
    QCOMPARE(c.values->item(1)->text(), QStringLiteral("1234,5"));
    QCOMPARE(tp_->ctx().state.GetVehicleValue(0, 1), QStringLiteral("3500,0"));
}

void TestCompareWindow::valueCopyIsOneStepToUndo() {
    const QStringList before = savedForm(tp_->ctx().state);
    open();
    selectVehicle(2, 1);
    clickTuning(1, 2); // VEXSTAR "Renn", weight 1234.5
    doubleClickValue(1, 1);
    const QStringList copied = savedForm(tp_->ctx().state);
    QVERIFY(copied != before);
    pressUndoKey(window_, false);
    QCOMPARE(savedForm(tp_->ctx().state), before);
    QVERIFY(!tp_->ctx().state.Modified());
    QCOMPARE(tp_->main().currentVehicle(), 1);
    pressUndoKey(window_, true);
    QCOMPARE(savedForm(tp_->ctx().state), copied);
}

void TestCompareWindow::valueIntoSavedTuning() {
    open();
    selectVehicle(2, 1);
    clickTuning(2, 2); // KORMIRA "Renn"
    clickTuning(1, 3); // VEXSTAR "Gelände", top speed 150.25
    doubleClickValue(1, 12);
    QStringList expected = kormiraTunings();
    expected[1] = QStringLiteral("Renn|Ihr Rennen|04.04.2026|") +
                  withValue(withValue(valuesPartOf(kKormira), 1, "2000.0"), 12, "150.25");
    QCOMPARE(fileLines(kKormira), expected);
    QVERIFY(!folder_->read(QStringLiteral("Tunings/KORMIRA.vxk")).contains("Aktuelles"));
    QVERIFY(folder_->read(QStringLiteral("Tunings/KORMIRA.vxk")).endsWith("\r\n"));
    const Column c = column(2);
    QCOMPARE(c.tunings->currentRow(), 2);
    QCOMPARE(c.values->currentRow(), 12);
    QCOMPARE(c.values->item(12)->text(), QStringLiteral("150,25"));
    QVERIFY(!tp_->ctx().state.Modified());
}

void TestCompareWindow::valueCopyRefusals_data() {
    QTest::addColumn<int>("vehicle2");
    QTest::addColumn<int>("tuning1");
    QTest::addColumn<int>("tuning2");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("message"); // information box, or empty for none
    QTest::addColumn<bool>("copied");
    const QString protectedText = QStringLiteral("Das Standard-Tuning ist geschützt.");
    const QString specific = QStringLiteral(
        "Dieser Wert ist Fahrzeug-spezifisch.\n\rEr sollte deshalb nicht verändert werden.");
    QTest::newRow("onto Standard") << 1 << 2 << 1 << 5 << protectedText << false;
    QTest::newRow("own Standard") << 0 << 2 << 1 << 5 << protectedText << false;
    QTest::newRow("name row, other vehicle") << 1 << 2 << 2 << 0 << specific << false;
    QTest::newRow("name row, same vehicle") << 0 << 2 << 3 << 0 << "" << false;
    QTest::newRow("same vehicle, same tuning") << 0 << 2 << 2 << 5 << "" << false;
    QTest::newRow("other vehicle, equal index") << 1 << 2 << 2 << 1 << "" << true;
    QTest::newRow("same vehicle, other tuning") << 0 << 2 << 3 << 1 << "" << true;
}

void TestCompareWindow::valueCopyRefusals() {
    QFETCH(int, vehicle2);
    QFETCH(int, tuning1);
    QFETCH(int, tuning2);
    QFETCH(int, row);
    QFETCH(QString, message);
    QFETCH(bool, copied);
    open();
    selectVehicle(2, vehicle2);
    clickTuning(1, tuning1);
    clickTuning(2, tuning2);
    const QString target = vehicle2 == 0 ? kVexstar : kKormira;
    const QStringList before = fileLines(target);
    if (!message.isEmpty())
        tp_->prompter.expect(BoxKind::Information, message);
    doubleClickValue(1, row);
    VERIFY_BOXES(tp_->prompter);
    QCOMPARE(fileLines(target) != before, copied);
    QVERIFY(!tp_->ctx().state.Modified());
    if (copied)
        QCOMPARE(column(2).values->item(row)->text(), column(1).values->item(row)->text());
}

void TestCompareWindow::doubleClickWithoutSelection() {
    open();
    const Column c = column(2);
    selectVehicle(2, 1);
    c.tunings->setCurrentRow(-1);
    doubleClickValue(1, 5);
    QCOMPARE(fileLines(kKormira), kormiraTunings());
    QVERIFY(!tp_->ctx().state.Modified());
}

void TestCompareWindow::keyboardSelectionIsShown_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("tuning");
    QTest::newRow("down twice") << QList<int>{Qt::Key_Down, Qt::Key_Down} << 2;
    QTest::newRow("end") << QList<int>{Qt::Key_End} << 3;
    QTest::newRow("end, then up") << QList<int>{Qt::Key_End, Qt::Key_Up} << 2;
}

// A tuning selected with the keyboard is shown, and a value copy writes into it alone.
void TestCompareWindow::keyboardSelectionIsShown() {
    QFETCH(QList<int>, keys);
    QFETCH(int, tuning);
    open();
    selectVehicle(2, 1);
    clickTuning(1, 3); // VEXSTAR "Gelände", top speed 150.25
    const Column c = column(2);
    c.tunings->setFocus();
    for (int key : keys)
        QTest::keyClick(c.tunings, static_cast<Qt::Key>(key));
    QCOMPARE(c.tunings->currentRow(), tuning);
    const QString shownLine = kormiraTunings().at(tuning - 1);
    const TuningRow shown = SplitTuningValues(TuningValuesPart(shownLine)).values;
    for (int r = 0; r < kColumnCount; ++r)
        QCOMPARE(c.values->item(r)->text(), shown[static_cast<std::size_t>(r)]);
    doubleClickValue(1, 12);
    QStringList expected = kormiraTunings();
    expected[tuning - 1] = TuningHeadText(shownLine) +
                           withValue(TuningValuesPart(shownLine), 12, QStringLiteral("150.25"));
    QCOMPARE(fileLines(kKormira), expected);
    QVERIFY(!tp_->ctx().state.Modified());
}

void TestCompareWindow::incompleteTuningsTakeNoCopy_data() {
    QTest::addColumn<int>("tuning1"); // VEXSTAR: 4 is "Kurz", three values
    QTest::addColumn<int>("tuning2"); // KORMIRA: 4 is "Kurz", three values
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("refused"); // vehicle and tuning named, or empty for no box
    QTest::newRow("from a short tuning") << 4 << 2 << 1 << "VEXSTAR Kurz";
    QTest::newRow("an empty value") << 4 << 2 << 5 << "";
    QTest::newRow("into a short tuning") << 2 << 4 << 1 << "KORMIRA Kurz";
    QTest::newRow("into short current values") << 4 << 0 << 2 << "VEXSTAR Kurz";
}

// A values part of fewer than 36 values gives no value and takes none: its columns may
// stand in the wrong place, and its rewrite would join the empty ones away.
void TestCompareWindow::incompleteTuningsTakeNoCopy() {
    QFETCH(int, tuning1);
    QFETCH(int, tuning2);
    QFETCH(int, row);
    QFETCH(QString, refused);
    writeTunings(kVexstar, vexstarTunings()
                               << QStringLiteral("Kurz|Abgeschnitten|07.07.2026|VEXSTAR 1.5 2.5"));
    writeTunings(kKormira, kormiraTunings()
                               << QStringLiteral("Kurz|Abgeschnitten|07.07.2026|KORMIRA 9.5 8.5"));
    open();
    selectVehicle(2, 1);
    tp_->prompter.allow(QStringLiteral("Achtung: Vermutlich unvollständige"));
    clickTuning(1, tuning1);
    clickTuning(2, tuning2);
    const QStringList before = fileLines(kKormira);
    const QString current = tp_->ctx().state.doc.rebuiltLine(1);
    if (!refused.isEmpty())
        tp_->prompter.expect(BoxKind::Error,
                             incompleteTuningRefusedMessage(refused.section(QLatin1Char(' '), 0, 0),
                                                            refused.section(QLatin1Char(' '), 1)));
    doubleClickValue(1, row);
    VERIFY_BOXES(tp_->prompter);
    QCOMPARE(fileLines(kKormira), before);
    QCOMPARE(tp_->ctx().state.doc.rebuiltLine(1), current);
    QVERIFY(!tp_->ctx().state.Modified());
}

void TestCompareWindow::failedWriteReported() {
    open();
    selectVehicle(2, 1);
    clickTuning(2, 2);
    ScopedWriteFault fault([](const QString& path) { return path.endsWith("KORMIRA.vxk"); },
                           QStringLiteral("Kein Platz mehr"));
    tp_->prompter.allow(QStringLiteral(""));
    doubleClickValue(1, 5);
    QCOMPARE(tp_->prompter.boxes.size(), 1);
    QCOMPARE(tp_->prompter.boxes[0].kind, BoxKind::Error);
    QVERIFY(tp_->prompter.boxes[0].text.contains(QStringLiteral("Kein Platz mehr")));
    QCOMPARE(fileLines(kKormira), kormiraTunings());
    // The column shows what the file holds.
    const Column c = column(2);
    QCOMPARE(c.values->item(5)->text(), QStringLiteral("-0,1"));
    tp_->prompter.boxes.clear();
    tp_->inputBox.answers.push_back(QStringLiteral("Renn 3"));
    doubleClickTuning(1, 2);
    QCOMPARE(tp_->prompter.boxes.size(), 1);
    QCOMPARE(fileLines(kKormira), kormiraTunings());
    QCOMPARE(c.tunings->count(), 4);
}

void TestCompareWindow::vanishedFolderGivesOneBox() {
    open();
    selectVehicle(2, 1);
    clickTuning(2, 2);
    QVERIFY(QDir(folder_->file(QStringLiteral("Tunings"))).removeRecursively());
    tp_->prompter.allow(QStringLiteral(""));
    doubleClickValue(1, 5);
    QCOMPARE(tp_->prompter.boxes.size(), 1);
    QCOMPARE(tp_->prompter.boxes[0].kind, BoxKind::Error);
    QVERIFY(!folder_->exists(QStringLiteral("Tunings")));
}

// Another process rewrote the file: the copy writes nothing, the column shows the file as it
// is now, and the user is told to repeat.
void TestCompareWindow::fileChangedOutsideIsReloaded() {
    open();
    selectVehicle(2, 1);
    clickTuning(2, 2);
    QStringList theirs = kormiraTunings();
    theirs.append(theirs.last());
    theirs.last().replace(0, theirs.last().indexOf(QLatin1Char('|')), QStringLiteral("Fremd"));
    writeFileBytes(folder_->file(QStringLiteral("theirs.vxk")), joinLines(theirs));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {folder_->file(QStringLiteral("theirs.vxk")),
                                folder_->file(QStringLiteral("Tunings/") + kKormira + ".vxk")}),
             0);
    tp_->prompter.allow(QStringLiteral(""));
    doubleClickValue(1, 5);
    QCOMPARE(tp_->prompter.boxes.size(), 1);
    QCOMPARE(tp_->prompter.boxes[0].text,
             changedOutsideMessage(folder_->file(QStringLiteral("Tunings/") + kKormira + ".vxk")));
    QCOMPARE(fileLines(kKormira), theirs);
    QCOMPARE(column(2).tunings->count(), int(theirs.size()) + 1);
}

void TestCompareWindow::followsValueChanges() {
    open();
    clickTuning(2, 2);
    tp_->ctx().state.SetVehicleValue(0, 4, QStringLiteral("0,7"));
    QCOMPARE(column(1).values->item(4)->text(), QStringLiteral("0,7"));
    QCOMPARE(column(2).values->item(4)->text(), QStringLiteral("0,0"));
    // And the current values copied later carry it.
    selectVehicle(2, 1);
    doubleClickTuning(1, 0);
    QVERIFY(fileLines(kKormira).constLast().contains(QStringLiteral(" 0.7 ")));
}

void TestCompareWindow::followsDocumentReplaced() {
    open();
    selectVehicle(1, 1);
    selectVehicle(2, 3 - 2);
    clickTuning(2, 2);
    // The new file: KORMIRA first, no VEXSTAR.
    const QStringList lines = splitIntoLines(fixtureBytes(QStringLiteral("compare/handling.cfg")));
    folder_->write(QStringLiteral("data/handling.cfg"), joinLines({lines[2], lines[3]}));
    tp_->main().loadHandlingFile();
    QVERIFY(window_->isVisible());
    for (int n : {1, 2}) {
        const Column c = column(n);
        QCOMPARE(c.vehicles->count(), 2);
        QCOMPARE(c.vehicles->currentText(), kKormira);
        QCOMPARE(c.values->item(0)->text(), kKormira);
    }
    QCOMPARE(column(2).tunings->currentRow(), 2);
    // A copy now goes to the vehicle the box shows.
    clickTuning(1, 0);
    doubleClickValue(2, 1);
    QCOMPARE(tp_->ctx().state.GetVehicleValue(0, 1), QStringLiteral("2000,0"));
}

void TestCompareWindow::followsOtherWriters() {
    open();
    selectVehicle(2, 1);
    clickTuning(2, 3);
    clickValue(2, 6);
    // Another window adds a tuning in front of the one shown.
    QStringList lines = kormiraTunings();
    lines.insert(1, QStringLiteral("Neu|Aus Quicktuning|06.06.2026|") + valuesPartOf(kKormira));
    TuningFile other(tp_->ctx().state.GetProgramDir(), tp_->ctx().tuningFiles);
    QVERIFY(other.load(kKormira));
    QVERIFY(other.save(lines));
    const Column c = column(2);
    QCOMPARE(c.tunings->count(), 5);
    QCOMPARE(c.tunings->currentItem()->text(), QStringLiteral("Renn 2"));
    QCOMPARE(c.values->currentRow(), 6);
    // A copy now keeps the new line.
    clickTuning(1, 0);
    doubleClickTuning(1, 0);
    const QStringList after = fileLines(kKormira);
    QCOMPARE(after.size(), 5);
    QCOMPARE(after.mid(0, 4), lines);
}

// One file in both columns: a write of the tuning manager shows in both, and a copy between
// them writes on top of it.
void TestCompareWindow::bothColumnsFollowTheTuningManager() {
    open();
    selectVehicle(1, 1);
    selectVehicle(2, 1);
    clickTuning(1, 3); // "Renn 2"
    clickTuning(2, 2); // "Renn"
    clickValue(2, 7);
    addTuningInManager(1);
    QVERIFY(window_->isVisible());
    const QStringList written = fileLines(kKormira);
    QCOMPARE(written.size(), 4);
    QVERIFY(written[3].startsWith(QStringLiteral("Tuning 01|Ohne Beschreibung|31.12.2026|")));
    for (int n : {1, 2}) {
        const Column c = column(n);
        QCOMPARE(c.tunings->count(), 5);
        QCOMPARE(c.tunings->item(4)->text(), QStringLiteral("Tuning 01"));
        QCOMPARE(c.values->currentRow(), 7);
    }
    QCOMPARE(column(1).tunings->currentItem()->text(), QStringLiteral("Renn 2"));
    QCOMPARE(column(2).tunings->currentItem()->text(), QStringLiteral("Renn"));
    doubleClickValue(1, 1);
    const QStringList after = fileLines(kKormira);
    QCOMPARE(after.size(), 4);
    QCOMPARE(after[3], written[3]);
    QCOMPARE(after[2], written[2]);
    QCOMPARE(SplitTuningValues(TuningValuesPart(after[1])).values[1],
             column(1).values->item(1)->text());
    QVERIFY(after[1] != written[1]);
    for (int n : {1, 2})
        QCOMPARE(column(n).tunings->count(), 5);
    QCOMPARE(column(2).values->item(1)->text(), column(1).values->item(1)->text());
}

void TestCompareWindow::hiddenColumnWhoseReloadFailed_data() {
    QTest::addColumn<QString>("writer"); // who wrote KORMIRA's file while the window was shut
    QTest::newRow("nobody") << "";
    QTest::newRow("the tuning manager") << "manager";
    QTest::newRow("another program") << "program";
}

// The column's file is away while the window opens again, so the column keeps the lists it
// had. Back, a copy into them writes KORMIRA's file alone, on top of what the tuning manager
// wrote meanwhile; only a change by another program is refused as made outside.
void TestCompareWindow::hiddenColumnWhoseReloadFailed() {
    QFETCH(QString, writer);
    open();
    selectVehicle(2, 1);
    clickTuning(2, 2); // KORMIRA "Renn"
    window_->close();
    QStringList theirs = kormiraTunings();
    theirs.append(QStringLiteral("Fremd|Von Hand|09.09.2026|") + valuesPartOf(kKormira));
    if (writer == QStringLiteral("manager"))
        addTuningInManager(1);
    if (writer == QStringLiteral("program"))
        writeTunings(kKormira, theirs);
    const QStringList written = fileLines(kKormira);
    const QString file = folder_->file(QStringLiteral("Tunings/KORMIRA.vxk"));
    QVERIFY(QFile::rename(file, file + QStringLiteral(".weg")));
    tp_->prompter.expect(BoxKind::Error, tuningFileMissingMessage(kKormira));
    open();
    VERIFY_BOXES(tp_->prompter);
    QVERIFY(QFile::rename(file + QStringLiteral(".weg"), file));
    const Column c = column(2);
    QCOMPARE(c.vehicles->currentIndex(), 1);
    QCOMPARE(c.tunings->currentItem()->text(), QStringLiteral("Renn"));

    clickTuning(1, 3); // VEXSTAR "Gelände", top speed 150.25
    const bool refused = writer == QStringLiteral("program");
    if (refused)
        tp_->prompter.expect(BoxKind::Error, changedOutsideMessage(file));
    doubleClickValue(1, 12);
    VERIFY_BOXES(tp_->prompter);
    QStringList expected = written;
    if (!refused)
        expected[1] = QStringLiteral("Renn|Ihr Rennen|04.04.2026|") +
                      withValue(withValue(valuesPartOf(kKormira), 1, "2000.0"), 12, "150.25");
    QCOMPARE(fileLines(kKormira), expected);
    QCOMPARE(c.tunings->count(), int(expected.size()) + 1);
    QCOMPARE(fileLines(kVexstar), vexstarTunings());
    QCOMPARE(QDir(folder_->file(QStringLiteral("Tunings"))).entryList(QDir::Files),
             (QStringList{QStringLiteral("KORMIRA.vxk"), QStringLiteral("VEXSTAR.vxk")}));
}

void TestCompareWindow::announcesOwnWrites() {
    QSignalSpy spy(&tp_->ctx().tuningFiles, &TuningFileEvents::fileWritten);
    open();
    selectVehicle(2, 1);
    doubleClickTuning(1, 2 + 1);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toString(), kKormira);
}

void TestCompareWindow::switchToQuicktuning() {
    open();
    clickValue(1, 9);
    child<QPushButton>(*window_, "BB_Q")->click();
    QVERIFY(!window_->isVisible());
    QCOMPARE(window_->setting(0).ValueIndex, 9);
    QWidget* quicktuning = findWidget("TVX_Quicktuning");
    QVERIFY(quicktuning);
    QVERIFY(quicktuning->isVisible());
}

void TestCompareWindow::openedFromMainWindowOnly() {
    // Nothing loaded: the main window refuses, the window stays shut.
    folder_->writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")}}, false));
    tp_.reset();
    tp_ = std::make_unique<TestProgram>(*folder_);
    tp_->start();
    window_ = tp_->windows().compare;
    tp_->prompter.expect(BoxKind::Error, QStringLiteral("Es wurde noch keine Datei geladen."));
    child<QPushButton>(tp_->main(), "BB_V")->click();
    QVERIFY(!window_->isVisible());
}

QTEST_MAIN(TestCompareWindow)
#include "tst_compare_window.moc"
