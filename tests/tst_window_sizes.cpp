// The sizes the windows, pages and bars must have, in one table. The other tests check only
// how their controls lie to each other (a label right of its bar, nothing clipped).
#include "handling/field_catalogue.h"
#include "main_window/U_VX.h"
#include "platform/bar_slider.h"
#include "support/started_program.h"
#include "support/test_helpers.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

using namespace vexkor;
using namespace vexkor::test;

class TestWindowSizes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizes_data();
    void sizes();
};

void TestWindowSizes::sizes_data() {
    QTest::addColumn<QString>("opener"); // the main window's button that opens it; empty: none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("scale"); // a bar's scale, whose width is the bar's; 0: no bar
    QTest::newRow("main window") << ""
                                 << "TVX" << QSize(465, 446) << 0;
    for (const char* page : {"P_T_W1", "P_T_W2", "P_T_W3"})
        QTest::addRow("value page %s", page) << "" << page << QSize(353, 333) << 0;
    QTest::newRow("bar of the widest scale")
        << "" << sliderScale(1)->bar << QSize(204, BarSlider::kHeight) << 1;
    QTest::newRow("bar of the narrowest scale")
        << "" << sliderScale(9)->bar << QSize(39, BarSlider::kHeight) << 9;
    QTest::newRow("about box") << "BB_I"
                               << "TVX_Informationen" << QSize(500, 324) << 0;
    QTest::newRow("compare window") << "BB_V"
                                    << "TVX_Vergleichen" << QSize(498, 425) << 0;
}

void TestWindowSizes::sizes() {
    QFETCH(QString, opener);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, scale);
    if (scale > 0)
        QCOMPARE(sliderScale(scale)->width(), size.width());
    // The sample's tunings, for the tool windows.
    StartedProgram p(sampleHandlingBytes(), {}, [](ProgramFolder& folder, TestProgram&) {
        const QDir tunings(QStringLiteral(VEXKOR_DATA "/Tunings"));
        for (const QString& file : tunings.entryList({QStringLiteral("*.vxk")}, QDir::Files))
            folder.write(QStringLiteral("Tunings/") + file, readFileBytes(tunings.filePath(file)));
    });
    p.buildValuePages();
    if (!opener.isEmpty())
        child<QPushButton>(p.main(), qPrintable(opener))->click();
    QWidget* widget = name == QLatin1String("TVX") ? &p.main() : findWidget(qPrintable(name));
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->size(), size);
    VERIFY_BOXES(p.tp->prompter);
}

QTEST_MAIN(TestWindowSizes)
#include "tst_window_sizes.moc"
