#include "handling/change_list.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "handling/vehicle_table.h"
#include "support/test_helpers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace vexkor;
using namespace vexkor::test;

namespace {

// A document of generated vehicles, told through its events; nothing is undone.
struct Document {
    explicit Document(int vehicles) {
        state.events = &events;
        state.doc = documentOf(generatedVehicleLines(vehicles));
        state.startTrackingChanges();
    }
    // "v.c" stores a text the file does not hold, "v.c+" another one, "v.c=" the file's
    // text; "(" and ")" open and close a batch, "R" is a load.
    void run(const QString& script) {
        for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token == QLatin1String("(")) {
                events.beginBatch();
            } else if (token == QLatin1String(")")) {
                events.endBatch();
            } else if (token == QLatin1String("R")) {
                emit events.documentReplaced();
            } else {
                QString cell = token;
                QString text = QStringLiteral("77,5");
                if (cell.endsWith(QLatin1Char('+'))) {
                    cell.chop(1);
                    text = QStringLiteral("88,5");
                } else if (cell.endsWith(QLatin1Char('='))) {
                    cell.chop(1);
                    text.clear();
                }
                const QStringList parts = cell.split(QLatin1Char('.'));
                const int v = parts[0].toInt();
                const int c = parts[1].toInt();
                state.SetVehicleValue(v, c, text.isNull() ? state.doc.savedValue(v, c) : text);
            }
        }
    }
    // Every changed value, found one by one.
    QVector<QPair<int, int>> changedCells() const {
        QVector<QPair<int, int>> cells;
        for (int v = 0; v < state.doc.vehicleCount(); ++v) {
            for (int c = 0; c < kColumnCount; ++c) {
                if (state.doc.isChanged(v, c))
                    cells.append({v, c});
            }
        }
        return cells;
    }
    ProgramState state;
    DocumentEvents events;
};

QString cellsText(const ValueCells& cells) {
    QStringList parts;
    for (const ValueCell& cell : cells)
        parts.append(QStringLiteral("%1.%2").arg(cell.vehicle).arg(cell.column));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestDocumentEvents : public QObject {
    Q_OBJECT
private slots:
    void batchesTellOnce_data();
    void batchesTellOnce();
    void changeListTakesAStepInRanges_data();
    void changeListTakesAStepInRanges();
};

void TestDocumentEvents::batchesTellOnce_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("told");
    QTest::newRow("outside a batch each store is told") << "1.2 0.3" << QStringList{"1.2", "0.3"};
    QTest::newRow("a batch in order") << "( 0.1 0.2 1.1 )" << QStringList{"0.1 0.2 1.1"};
    QTest::newRow("a batch undone back to front")
        << "( 2.5 2.1 1.9 0.4 )" << QStringList{"0.4 1.9 2.1 2.5"};
    QTest::newRow("scattered and stored twice")
        << "( 2.1 0.7 2.1 1.3 0.7+ )" << QStringList{"0.7 1.3 2.1"};
    QTest::newRow("nested: the outermost tells")
        << "( 0.1 ( 1.1 ) 2.1 )" << QStringList{"0.1 1.1 2.1"};
    QTest::newRow("a batch storing nothing") << "( )" << QStringList{};
    QTest::newRow("two batches") << "( 0.1 ) ( 0.2 )" << QStringList{"0.1", "0.2"};
    QTest::newRow("a load inside drops what came before")
        << "( 0.1 1.1 R 2.2 )" << QStringList{"2.2"};
    QTest::newRow("a close without an open tells nothing") << ") 0.1" << QStringList{"0.1"};
}

void TestDocumentEvents::batchesTellOnce() {
    QFETCH(QString, script);
    QFETCH(QStringList, told);
    Document d(3);
    QStringList heard;
    connect(&d.events, &DocumentEvents::valuesChanged, this,
            [&](const ValueCells& cells) { heard.append(cellsText(cells)); });
    d.run(script);
    QCOMPARE(heard, told);
    QVERIFY(!d.events.batchOpen());
}

// What the rows of the change list do for one step after others: ranges where the runs
// are few, one reset where they are many, never a row per value.
void TestDocumentEvents::changeListTakesAStepInRanges_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("resets");
    QTest::addColumn<int>("shown"); // dataChanged

    QTest::newRow("one value") << ""
                               << "( 4.3 )" << 1 << 0 << 0 << 0;
    QTest::newRow("a vehicle's run of values") << ""
                                               << "( 4.1 4.2 4.3 4.4 4.5 )" << 1 << 0 << 0 << 0;
    QTest::newRow("three vehicles in two places") << "7.1"
                                                  << "( 2.1 2.2 9.1 12.4 )" << 2 << 0 << 0 << 0;
    QTest::newRow("runs going and coming") << "2.1 2.2 2.3 5.1 8.8"
                                           << "( 2.1= 2.2= 3.1 3.2 8.8= 9.1 )" << 2 << 2 << 0 << 0;
    QTest::newRow("a value changed again") << "3.1 3.2"
                                           << "( 3.2+ )" << 0 << 0 << 0 << 1;
    QTest::newRow("a name shows in the vehicle's rows") << "3.1 3.2"
                                                        << "( 3.0 )" << 1 << 0 << 0 << 1;
    QTest::newRow("back to the file and changed again") << "3.1"
                                                        << "( 3.1= 3.1 )" << 0 << 0 << 0 << 1;
    QTest::newRow("nothing changes") << "3.1"
                                     << "( 4.1 4.1= )" << 0 << 0 << 0 << 0;
    // Every other vehicle between rows of the others, among many stored values: more runs
    // than ranges are worth.
    QString stored = QStringLiteral("(");
    QString scattered = QStringLiteral("(");
    QString back = QStringLiteral("(");
    for (int v = 0; v < 40; ++v) {
        for (int c = 1; c <= 3; ++c)
            stored += QStringLiteral(" %1.%2 %1.%2=").arg(v).arg(c);
        if (v % 2 == 0) {
            scattered += QStringLiteral(" %1.2").arg(v);
            back += QStringLiteral(" %1.2=").arg(v);
        } else {
            stored += QStringLiteral(" %1.2").arg(v);
        }
    }
    stored += QStringLiteral(" )");
    scattered += QStringLiteral(" )");
    back += QStringLiteral(" )");
    QTest::newRow("many runs among much stored") << stored << scattered << 0 << 0 << 1 << 0;
    QTest::newRow("many runs, the last after every row")
        << stored << QString(scattered).replace(QStringLiteral(" )"), QStringLiteral(" 39.5 )"))
        << 0 << 0 << 1 << 0;
    QTest::newRow("many runs going")
        << stored + QLatin1Char(' ') + scattered << back << 0 << 0 << 1 << 0;
    QTest::newRow("most of what is stored") << "( 1.2 39.2 )" << scattered << 0 << 0 << 1 << 0;
}

void TestDocumentEvents::changeListTakesAStepInRanges() {
    QFETCH(QString, before);
    QFETCH(QString, step);
    Document d(40);
    d.run(before);
    ChangeList list(d.state, d.events);
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&list, &ChangeList::rowsInserted);
    QSignalSpy removed(&list, &ChangeList::rowsRemoved);
    QSignalSpy resets(&list, &ChangeList::modelReset);
    QSignalSpy shown(&list, &ChangeList::dataChanged);
    QSignalSpy updated(&list, &ChangeList::updated);
    d.run(step);

    QTEST(static_cast<int>(inserted.count()), "inserted");
    QTEST(static_cast<int>(removed.count()), "removed");
    QTEST(static_cast<int>(resets.count()), "resets");
    QTEST(static_cast<int>(shown.count()), "shown");
    QCOMPARE(updated.count(), 1);
    const QVector<QPair<int, int>> expected = d.changedCells();
    QCOMPARE(list.rowCount(), expected.size());
    const ChangeList fresh(d.state, d.events);
    for (int row = 0; row < list.rowCount(); ++row) {
        QCOMPARE(list.vehicleAt(row), expected[row].first);
        QCOMPARE(list.columnAt(row), expected[row].second);
        QCOMPARE(rowTexts(list, row), rowTexts(fresh, row));
    }
    QCOMPARE(list.count().values, countChanges(d.state.doc).values);
    QCOMPARE(list.count().vehicles, countChanges(d.state.doc).vehicles);
}

QTEST_MAIN(TestDocumentEvents)
#include "tst_document_events.moc"
