// Export and import opened from the tuning manager "Quicktuning" and driving its lists.
#include "app/P_VX.h"
#include "core/line_file.h"
#include "packages/U_VX_Export.h"
#include "packages/U_VX_Import.h"
#include "support/package_fixtures.h"
#include "tunings/U_VX_Quicktuning.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QTest>

using namespace vexkor;
using namespace vexkor::test;

class TestPackagesWithQuicktuning : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void exportAndImportThroughTheManager();
    void importAfterAnotherFileWithTheManagerClosed();
    void descriptionBoxesFilterAPasteAlike();
};

void TestPackagesWithQuicktuning::exportAndImportThroughTheManager() {
    PackageProgram p;
    TVX_Quicktuning& quick = *p.tp.program->windows().quicktuning;
    TVX_Export& exporter = *p.tp.program->windows().exportWindow;
    TVX_Import& importer = *p.tp.program->windows().importWindow;
    TVX_Quicktuning& manager = *p.tp.windows().quicktuning;
    quick.showWindow();
    QCOMPARE(manager.currentVehicle(), 0);

    p.click(quick, "BB_E");
    QVERIFY(exporter.isVisible());
    QCOMPARE(texts(child<QComboBox>(exporter, "CB_A")), manager.vehicleNames());
    select(child<TextList>(exporter, "LB_T"), {1});
    p.click(exporter, "BB_P");
    p.tp.dialogs.answers.push_back(p.folder.file(QStringLiteral("Packages/p.vxk")));
    p.click(exporter, "BB_E");
    QCOMPARE(p.folder.read(QStringLiteral("Packages/p.vxk")),
             fileBytes({QStringLiteral("MYCAR: ") + p.mycar[1]}));

    p.click(quick, "BB_I");
    QVERIFY(importer.isVisible());
    p.tp.dialogs.answers.push_back(p.folder.file(QStringLiteral("Packages/p.vxk")));
    p.click(importer, "BB_D");
    selectAllRows(child<TextList>(importer, "LB_T"));
    p.click(importer, "BB_P");
    child<QComboBox>(importer, "CB_A")->setCurrentIndex(1);
    p.click(importer, "BB_I");

    const QStringList other = splitIntoLines(p.folder.read(QStringLiteral("Tunings/OTHER.vxk")));
    QCOMPARE(other.mid(0, 2), p.other);
    QCOMPARE(other.size(), 3);
    QCOMPARE(other[2],
             ReplaceTuningVehicle(QStringLiteral("MYCAR: ") + p.mycar[1], QStringLiteral("OTHER")));
    // The manager ends on its own vehicle, with that vehicle's file in its lists.
    QCOMPARE(manager.currentVehicle(), 0);
    QCOMPARE(manager.loadedVehicle(), 0);
    QCOMPARE(manager.tuningLines(), p.mycar);
    VERIFY_BOXES(p.tp.prompter);
}

void TestPackagesWithQuicktuning::importAfterAnotherFileWithTheManagerClosed() {
    PackageProgram p;
    TVX_Quicktuning& quick = *p.tp.program->windows().quicktuning;
    TVX_Import& importer = *p.tp.program->windows().importWindow;
    TVX_Quicktuning& manager = *p.tp.windows().quicktuning;
    p.folder.write(QStringLiteral("Packages/p.vxk"),
                   fileBytes({QStringLiteral("MYCAR: ") + p.mycar[1]}));
    const QStringList target{tuningLine(QStringLiteral("Standard"), QStringLiteral("TARGET"), 9)};
    p.folder.write(QStringLiteral("Tunings/TARGET.vxk"), fileBytes(target));
    quick.showWindow();
    p.click(quick, "BB_I");
    quick.close();
    p.loadOtherFile();
    QCOMPARE(texts(child<QComboBox>(importer, "CB_A")),
             (QStringList{QStringLiteral("TARGET"), QStringLiteral("LONER")}));
    p.tp.dialogs.answers.push_back(p.folder.file(QStringLiteral("Packages/p.vxk")));
    p.click(importer, "BB_D");
    selectAllRows(child<TextList>(importer, "LB_T"));
    p.click(importer, "BB_P");
    child<QComboBox>(importer, "CB_A")->setCurrentIndex(0);
    p.click(importer, "BB_I");
    const QStringList file = splitIntoLines(p.folder.read(QStringLiteral("Tunings/TARGET.vxk")));
    QCOMPARE(file, target + QStringList{ReplaceTuningVehicle(QStringLiteral("MYCAR: ") + p.mycar[1],
                                                             QStringLiteral("TARGET"))});
    // The closed manager's box followed the new file, so it did not have to be shown.
    QVERIFY(!quick.isVisible());
    QCOMPARE(manager.vehicleNames(),
             (QStringList{QStringLiteral("TARGET"), QStringLiteral("LONER")}));
    // Shown again, it shows the target's file as the import left it.
    quick.showWindow();
    QCOMPARE(manager.loadedVehicle(), manager.currentVehicle());
    QCOMPARE(manager.tuningLines(), file);
    VERIFY_BOXES(p.tp.prompter);
}

// The tuning manager's and the import's description boxes take a paste by the same rule.
void TestPackagesWithQuicktuning::descriptionBoxesFilterAPasteAlike() {
    PackageProgram p;
    TVX_Quicktuning& quick = *p.tp.program->windows().quicktuning;
    TVX_Import& importer = *p.tp.program->windows().importWindow;
    quick.showWindow();
    importer.showWindow();
    const QString paste = QStringLiteral("Sehr|gut") + QString(300, QLatin1Char('a'));
    QStringList results;
    for (QWidget* window : {static_cast<QWidget*>(&quick), static_cast<QWidget*>(&importer)}) {
        auto* box = child<QPlainTextEdit>(*window, "M_B");
        box->selectAll();
        box->textCursor().removeSelectedText();
        const int beeps = p.tp.prompter.beeps;
        box->insertPlainText(paste);
        QCOMPARE(p.tp.prompter.beeps, beeps + 1);
        QCOMPARE(box->textCursor().position(), 250);
        results << box->toPlainText();
    }
    QCOMPARE(results[0], QStringLiteral("Sehrgut") + QString(243, QLatin1Char('a')));
    QCOMPARE(results[1], results[0]);
    VERIFY_BOXES(p.tp.prompter);
}

QTEST_MAIN(TestPackagesWithQuicktuning)
#include "tst_packages_with_quicktuning.moc"
