// The whole program from its real start: the sample file, an edit, a save.
#include "core/line_file.h"
#include "core/settings_lines.h"
#include "handling/vehicle_table.h"
#include "main_window/U_VX.h"
#include "support/test_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace vexkor;
using namespace vexkor::test;

namespace {

QStringList valuesOf(const QString& line) {
    return line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

} // namespace

class TestProgramFlow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sampleShowsEveryVehicleUnchanged();
    void editAndSaveACopy();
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
    QVERIFY(main.CB_A->count() >= 60);
    for (int v = 0; v < main.CB_A->count(); ++v) {
        main.CB_A->setCurrentIndex(v);
        main.CB_AChange();
    }
    VERIFY_BOXES(tp.prompter);
    QCOMPARE(tp.prompter.beeps, 0);
    QVERIFY(!tp.ctx().state.Modified);
    RebuildVehicleLines(tp.ctx().state.doc);
    QCOMPARE(joinLines(tp.ctx().state.doc.LB_D), sampleHandlingBytes());
}

void TestProgramFlow::editAndSaveACopy() {
    ProgramFolder folder;
    folder.write(QStringLiteral("data/handling.cfg"), sampleHandlingBytes());
    folder.writeSettings(settingsWith({{TitleAnimation, QStringLiteral("0")},
                                       {SaveAutomatically, QStringLiteral("1")},
                                       {AskEachTime, QStringLiteral("0")}}));
    TestProgram tp(folder);
    tp.start();
    TVX& main = tp.main();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const int vehicle = 3;
    main.CB_A->setCurrentIndex(vehicle);
    main.CB_AChange();

    auto* weight = main.findChild<QLineEdit*>(QStringLiteral("E_GW"));
    weight->selectAll();
    QTest::keyClicks(weight, QStringLiteral("1234,5"));
    QCOMPARE(weight->text(), QStringLiteral("1234,5"));
    QWidget* bar = main.findChild<QWidget*>(QStringLiteral("PB_SX"));
    QTest::mouseMove(bar, QPoint(150, bar->height() / 2));
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(150, bar->height() / 2));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(150, bar->height() / 2));
    QVERIFY(tp.ctx().state.Modified);

    main.BB_S->click();
    VERIFY_BOXES(tp.prompter);
    QVERIFY(!tp.ctx().state.Modified);
    const QStringList before = splitIntoLines(sampleHandlingBytes());
    const QStringList after =
        splitIntoLines(folder.read(QStringLiteral("Kopien/Kopie von handling.cfg")));
    QCOMPARE(after.size(), before.size());
    const int lineIndex = tp.ctx().state.doc.LB_IDL[vehicle].toInt();
    for (int i = 0; i < before.size(); ++i) {
        if (i != lineIndex) {
            QCOMPARE(after[i], before[i]);
            continue;
        }
        QStringList expected = valuesOf(before[i]);
        expected[1] = QStringLiteral("1234.5");
        expected[4] = QStringLiteral("5.0");
        QCOMPARE(valuesOf(after[i]), expected);
        // The spacing stays where it was: only the two values' texts differ in length.
        QCOMPARE(after[i].size() - before[i].size(),
                 (expected[1].size() - valuesOf(before[i])[1].size()) +
                     (expected[4].size() - valuesOf(before[i])[4].size()));
    }
}

QTEST_MAIN(TestProgramFlow)
#include "tst_program_flow.moc"
