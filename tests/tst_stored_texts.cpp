// The texts stored into the vehicle rows and kept by the undo steps: whatever the order,
// the length or the source of a text, every store, save, undo and redo reads back exactly
// what was put in.
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "handling/value_history.h"
#include "handling/vehicle_table.h"
#include "support/test_helpers.h"

#include <QRandomGenerator>
#include <QTest>

using namespace vexkor;
using namespace vexkor::test;

namespace {

constexpr int kVehicles = 3;

// Empty, one unit, a typed value, umlauts, one beyond what 16 bits count.
QStringList pool() {
    return {QString(),
            QStringLiteral("1"),
            QStringLiteral("1500,01"),
            QStringLiteral("Überrollbügel"),
            QString(70000, QLatin1Char('x')),
            QStringLiteral("0,5")};
}

struct Table {
    Table() : history(state) {
        state.events = &events;
        state.history = &history;
        state.doc = documentOf(generatedVehicleLines(kVehicles));
        state.startTrackingChanges();
    }
    // Every value in display form, vehicle by vehicle.
    QStringList values() const {
        QStringList all;
        for (int v = 0; v < kVehicles; ++v) {
            for (int c = 0; c < kColumnCount; ++c)
                all.append(state.doc.value(v, c));
        }
        return all;
    }
    ProgramState state;
    DocumentEvents events;
    ValueHistory history;
};

} // namespace

class TestStoredTexts : public QObject {
    Q_OBJECT
private slots:
    void storesReadBack_data();
    void storesReadBack();
    void stepsPutBackEveryText_data();
    void stepsPutBackEveryText();
};

void TestStoredTexts::storesReadBack_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("saveEvery");
    QTest::addColumn<bool>("ownTexts");
    QTest::newRow("never saved") << 1u << 0 << false;
    QTest::newRow("saved now and then") << 2u << 37 << false;
    QTest::newRow("texts read from the row itself") << 3u << 0 << true;
    QTest::newRow("own texts, saved often") << 4u << 5 << true;
}

// Against a plain model of every cell: the current text, the text at the last save and
// which ones were stored, after stores in random order of random length.
void TestStoredTexts::storesReadBack() {
    QFETCH(quint32, seed);
    QFETCH(int, saveEvery);
    QFETCH(bool, ownTexts);
    Table t;
    HandlingDocument& doc = t.state.doc;
    QStringList now = t.values();
    QStringList saved = now;
    QSet<int> stored;
    const QStringList texts = pool();
    QRandomGenerator random(seed);
    for (int step = 1; step <= 600; ++step) {
        const int v = random.bounded(kVehicles);
        const int c = random.bounded(kColumnCount);
        const int at = v * kColumnCount + c;
        if (ownTexts && random.bounded(2) == 0) {
            // A view into the row's own texts, as a copy within one vehicle passes it.
            const LineView own = doc.textView(v, random.bounded(kColumnCount));
            now[at] = own.toString();
            if (own.isLatin1())
                doc.setValue(v, c, now[at]); // the file's bytes: no text of the row
            else
                doc.setValue(v, c, own.utf16());
        } else {
            now[at] = texts[random.bounded(static_cast<int>(texts.size()))];
            doc.setValue(v, c, now[at]);
        }
        stored.insert(at);
        QCOMPARE(doc.value(v, c), now[at]);
        if (saveEvery > 0 && step % saveEvery == 0) {
            doc.markSaved();
            saved = now;
        }
    }
    QCOMPARE(t.values(), now);
    QVector<qint64> changed;
    for (int v = 0; v < kVehicles; ++v) {
        for (int c = 0; c < kColumnCount; ++c) {
            const int at = v * kColumnCount + c;
            QCOMPARE(doc.savedValue(v, c), saved[at]);
            QCOMPARE(doc.isChanged(v, c), now[at] != saved[at]);
            if (now[at] != saved[at])
                changed.append(cellKey(v, c));
        }
    }
    QCOMPARE(doc.changedKeys(), changed);
    QCOMPARE(doc.storedCount(), stored.size());
}

void TestStoredTexts::stepsPutBackEveryText_data() {
    // "v.c:k" stores text k of the pool into the cell, "v.c:=" the text it was loaded with;
    // "[" and "]" make a step, "[m" one that merges with the step before it.
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("steps");
    QTest::newRow("one value") << "0.1:2" << 1;
    QTest::newRow("every value of every vehicle") << "*" << 1;
    QTest::newRow("a cell stored again within the step")
        << "[ 0.5:1 1.5:4 0.5:3 0.5:4 2.35:0 2.35:3 ]" << 1;
    QTest::newRow("cells out of order within the step")
        << "[ 1.5:1 0.5:2 2.0:3 1.5:3 0.5:4 0.9:1 1.5:= ]" << 1;
    QTest::newRow("a cell back to its text within the step") << "[ 0.5:1 1.7:3 0.5:= ]" << 1;
    QTest::newRow("every cell back: no step") << "[ 0.5:1 0.5:= ]" << 0;
    QTest::newRow("out of order, every cell back: no step") << "[ 1.5:1 0.5:2 1.5:= 0.5:= ]" << 0;
    QTest::newRow("typing merges") << "[m 0.1:1 ] [m 0.1:2 ] [m 0.1:4 ]" << 1;
    QTest::newRow("typed back to the start: the step goes") << "[m 0.1:1 ] [m 0.1:=  ]" << 0;
    QTest::newRow("steps of their own") << "[ 0.1:4 ] [ 1.2:3 2.0:5 ] 0.1:0" << 3;
}

// Undone, every text is the loaded one again and the lines rebuild to the file as read;
// redone, every text is the one the steps left.
void TestStoredTexts::stepsPutBackEveryText() {
    QFETCH(QString, script);
    QFETCH(int, steps);
    Table t;
    const QStringList loaded = t.values();
    const QStringList lines = t.state.doc.LB_D.toStringList();
    const QStringList texts = pool();
    for (const QString& token : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("*")) {
            t.history.beginStep(QStringLiteral("Standard-Werte laden"));
            for (int v = 0; v < kVehicles; ++v) {
                for (int c = 1; c < kColumnCount; ++c)
                    t.state.SetVehicleValue(v, c, texts[(v + c) % texts.size()]);
            }
            t.history.endStep();
        } else if (token.startsWith(QLatin1Char('['))) {
            t.history.beginStep(QString(), token == QLatin1String("[m") ? 7 : 0);
        } else if (token == QLatin1String("]")) {
            t.history.endStep();
        } else {
            const QStringList parts = token.split(QLatin1Char(':'));
            const QStringList cell = parts[0].split(QLatin1Char('.'));
            const int v = cell[0].toInt();
            const int c = cell[1].toInt();
            t.state.SetVehicleValue(v, c,
                                    parts[1] == QLatin1String("=") ? loaded[v * kColumnCount + c]
                                                                   : texts[parts[1].toInt()]);
        }
    }
    QCOMPARE(t.history.count(), steps);
    const QStringList after = t.values();
    for (int round = 0; round < 2; ++round) {
        while (t.history.canUndo())
            t.history.undo();
        QCOMPARE(t.values(), loaded);
        QVERIFY(!t.state.doc.hasChanges());
        RebuildVehicleLines(t.state.doc);
        QCOMPARE(t.state.doc.LB_D, lines);
        while (t.history.canRedo())
            t.history.redo();
        QCOMPARE(t.values(), after);
    }
}

QTEST_MAIN(TestStoredTexts)
#include "tst_stored_texts.moc"
