// Filters, normalisation, slider scales and the track-bar and check-box mappings.
#include "core/typed_text.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"
#include "handling/value_rules.h"
#include "handling/vehicle_table.h"
#include "support/scripted_prompter.h"

#include <QTest>

#include <limits>

using namespace vexkor;
using namespace vexkor::test;

class TestValueRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogue();
    void filterNumberText_data();
    void filterNumberText();
    void normalize_data();
    void normalize();
    void storeEditedValue();
    void trackChangesScope();
    void filterTypedText_data();
    void filterTypedText();
    void filterNameText_data();
    void filterNameText();
    void sliderColumn();
    void sliderFromMouse_data();
    void sliderFromMouse();
    void sliderFromText_data();
    void sliderFromText();
    void trackBarsAndCheckBox();
};

void TestValueRules::catalogue() {
    const auto& table = columnCatalogue();
    for (int c = 0; c < 36; ++c)
        QCOMPARE(table[static_cast<std::size_t>(c)].column, c);
    QCOMPARE(helpItem(12), QStringLiteral("Maximale Geschwingkeit"));
    QCOMPARE(QString::fromUtf16(table[12].pageLabel), QStringLiteral("Maximale Geschwindigkeit"));
    int edits = 0, sliders = 0;
    for (const ColumnInfo& info : table) {
        edits += info.editor == EditorKind::Edit;
        sliders += info.editor == EditorKind::Slider;
        // The columns without an editor are exactly the special ones.
        QCOMPARE(info.editor == EditorKind::None, isSpecialColumn(info.column));
        if (info.editor == EditorKind::Slider) {
            QCOMPARE(SliderColumn(info.sliderKind), info.column);
            QCOMPARE(QLatin1String(sliderScale(info.sliderKind)->bar),
                     QLatin1String(info.editorName));
        }
    }
    QCOMPARE(edits, 13);
    QCOMPARE(sliders, 13);
}

void TestValueRules::filterNumberText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("result");
    QTest::newRow("points become one comma") << "1.5.3"
                                             << "Float"
                                             << "1,53";
    QTest::newRow("sign and letter dropped") << "-12a,5"
                                             << "Float"
                                             << "12,5";
    QTest::newRow("second comma dropped") << "3,,4"
                                          << "Float"
                                          << "3,4";
    QTest::newRow("empty") << ""
                           << "Float"
                           << "";
    QTest::newRow("comma stays where it is") << ",5"
                                             << "Float"
                                             << ",5";
    QTest::newRow("trailing point") << "12."
                                    << "Float"
                                    << "12,";
    QTest::newRow("integer drops commas") << "1,5"
                                          << "Integer"
                                          << "15";
    QTest::newRow("integer drops sign") << "-7x"
                                        << "Integer"
                                        << "7";
    QTest::newRow("pipe and hash") << "1|#2"
                                   << "Float"
                                   << "12";
}

void TestValueRules::filterNumberText() {
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QString, result);
    QCOMPARE(FilterNumberText(text, type, kNoSign), result);
}

void TestValueRules::normalize_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("empty") << ""
                           << "0";
    QTest::newRow("minus") << "-"
                           << "0";
    QTest::newRow("comma") << ","
                           << "0";
    QTest::newRow("trailing comma") << "12,"
                                    << "12";
    QTest::newRow("unchanged") << "0,5"
                               << "0,5";
    QTest::newRow("leading comma kept") << ",5"
                                        << ",5";
}

void TestValueRules::normalize() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(NormalizeNumberText(text), result);
}

void TestValueRules::storeEditedValue() {
    ProgramState state;
    state.doc.LB_D = {QStringLiteral("CARA")};
    IndexVehicleLines(state.doc);
    ScriptedPrompter prompter;
    QCOMPARE(StoreEditedValue(state, prompter, 0, QStringLiteral("12."), kFloat, kNoSign, 1),
             QStringLiteral("12,"));
    QCOMPARE(prompter.beeps, 1);
    QCOMPARE(state.GetVehicleValue(0, 1), QStringLiteral("12"));
    QCOMPARE(StoreEditedValue(state, prompter, 0, QString(), kFloat, kNoSign, 1), QString());
    QCOMPARE(prompter.beeps, 1); // nothing removed, no beep
    QCOMPARE(state.GetVehicleValue(0, 1), QStringLiteral("0"));
}

void TestValueRules::filterNameText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("beeps");
    QTest::newRow("all allowed") << QStringLiteral("Straße -_,;.:/&+= Öl 10")
                                 << QStringLiteral("Straße -_,;.:/&+= Öl 10") << 0;
    QTest::newRow("pipe and hash") << "a|b#c"
                                   << "abc" << 1;
    QTest::newRow("tab and accent") << QStringLiteral("a\tbé") << "ab" << 1;
}

void TestValueRules::filterNameText() {
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(int, beeps);
    QCOMPARE(nameAlphabet().size(), 80);
    ScriptedPrompter prompter;
    QCOMPARE(FilterNameText(text, prompter), result);
    QCOMPARE(prompter.beeps, beeps);
}

void TestValueRules::sliderColumn() {
    const int expected[] = {3, 3, 4, 5, 6, 7, 10, 17, 18, 20, 24, 25, 26, 27, 3};
    for (int kind = 0; kind <= 14; ++kind)
        QCOMPARE(SliderColumn(kind), expected[kind]);
    QCOMPARE(SliderColumn(-5), 3);
}

void TestValueRules::sliderFromMouse_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::newRow("kind 2 left edge") << 2 << 0 << -100 << "-10,0";
    QTest::newRow("kind 2 one step") << 2 << 1 << -99 << "-9,9";
    QTest::newRow("kind 2 right edge") << 2 << 200 << 100 << "10,0";
    QTest::newRow("kind 2 beyond") << 2 << 260 << 100 << "10,0";
    QTest::newRow("left of the bar") << 2 << -30 << -100 << "-10,0";
    QTest::newRow("kind 11 at 37") << 11 << 37 << 7 << "0,07";
    QTest::newRow("kind 11 far right") << 11 << 500 << 50 << "0,50";
    QTest::newRow("kind 11 at 65") << 11 << 65 << 35 << "0,35";
    QTest::newRow("kind 10 position 12") << 10 << 12 << 12 << "1,20";
    QTest::newRow("kind 5 whole") << 5 << 3 << 13 << "13";
    QTest::newRow("kind 7 min") << 7 << 0 << 1 << "0,1";
    // A mouse far away (or a bogus event) must not overflow the step arithmetic.
    QTest::newRow("kind 5 largest x") << 5 << std::numeric_limits<int>::max() << 120 << "120";
    QTest::newRow("kind 2 smallest x") << 2 << std::numeric_limits<int>::min() << -100 << "-10,0";
}

void TestValueRules::sliderFromMouse() {
    QFETCH(int, kind);
    QFETCH(int, x);
    QFETCH(int, position);
    QFETCH(QString, label);
    const SliderStep step = computeSliderStep(kind, x, std::nullopt);
    QVERIFY(step.ok);
    QCOMPARE(step.position, position);
    QCOMPARE(step.label, label);
    QCOMPARE(step.storeText, label);
}

void TestValueRules::sliderFromText_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("label");
    QTest::newRow("below min keeps text") << 2 << "-12,5" << -125 << "-12,5";
    QTest::newRow("factor 1 rounds") << 5 << "85,7" << 86 << "85,7";
    QTest::newRow("above max clipped") << 5 << "130" << 120 << "130";
    QTest::newRow("factor 10 rounds to one decimal") << 10 << "0,35" << 4 << "0,35";
    QTest::newRow("factor 100") << 11 << "-0,15" << -15 << "-0,15";
    QTest::newRow("two decimals first") << 6 << "0,505" << 51 << "0,505";
    QTest::newRow("empty gives minimum") << 2 << "" << -100 << "-10,0";
    QTest::newRow("huge value") << 1 << "1e300" << 200 << "1e300";
}

void TestValueRules::sliderFromText() {
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, label);
    const SliderStep step = computeSliderStep(kind, 0, text);
    QVERIFY(step.ok);
    QCOMPARE(step.position, position);
    QCOMPARE(step.label, label);
    QCOMPARE(step.storeText, label);
}

void TestValueRules::trackBarsAndCheckBox() {
    const SliderStep bad = computeSliderStep(3, 0, QStringLiteral("abc"));
    QVERIFY(!bad.ok);
    QCOMPARE(bad.error, QStringLiteral("'abc' ist kein gültiger Gleitkommawert."));
    QVERIFY(!computeSliderStep(0, 0, std::nullopt).ok);

    QCOMPARE(gearPositionFor(QStringLiteral("6")).position, 5);
    QCOMPARE(gearPositionFor(QStringLiteral("0")).position, 1);
    QCOMPARE(gearPositionFor(QStringLiteral("4")).position, 4);
    QVERIFY(!gearPositionFor(QStringLiteral("4,5")).ok);
    QCOMPARE(gearPositionFor(QStringLiteral("x")).error,
             QStringLiteral("'x' ist kein gültiger Integerwert."));

    QCOMPARE(driveTypePosition(QStringLiteral("F")), 1);
    QCOMPARE(driveTypePosition(QStringLiteral("R")), 2);
    QCOMPARE(driveTypePosition(QStringLiteral("f")), 3);
    QCOMPARE(driveTypeText(3), QStringLiteral("4"));
    QCOMPARE(engineTypePosition(QStringLiteral("D")), 2);
    QCOMPARE(engineTypePosition(QStringLiteral("E")), 3);
    QCOMPARE(engineTypeText(1), QStringLiteral("P"));

    QVERIFY(absStateFor(QStringLiteral("1")).checked);
    QVERIFY(absStateFor(QStringLiteral("TRUE")).checked);
    QVERIFY(!absStateFor(QStringLiteral("0")).checked);
    QVERIFY(absStateFor(QStringLiteral("2,5")).checked);
    QVERIFY(!absStateFor(QStringLiteral("ja")).ok);
}

// A scope puts back what it found, also inside another and also when it found false.
void TestValueRules::trackChangesScope() {
    ProgramState state;
    for (const bool before : {false, true}) {
        if (before)
            state.startTrackingChanges();
        else
            state.stopTrackingChanges();
        {
            const TrackChangesScope showing(state, false);
            QVERIFY(!state.TrackChanges());
            {
                const TrackChangesScope copying(state, true);
                QVERIFY(state.TrackChanges());
            }
            QVERIFY(!state.TrackChanges());
        }
        QCOMPARE(state.TrackChanges(), before);
    }
}

void TestValueRules::filterTypedText_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("beep");
    QTest::newRow("typed") << "Spo"
                           << "Sport" << 50 << "Sport" << 5 << false;
    QTest::newRow("bar typed") << "ab"
                               << "a|b" << 50 << "ab" << 1 << true;
    QTest::newRow("deleted") << "abc"
                             << "ac" << 50 << "ac" << 1 << false;
    // A stored name keeps what cannot be typed; only what came in is filtered.
    QTest::newRow("stored kept") << "Sport (2)"
                                 << "Sport (2)X" << 50 << "Sport (2)X" << 10 << false;
    QTest::newRow("pasted over the length") << "abc"
                                            << "abXYZc" << 5 << "abXYc" << 4 << true;
    // A bad character and the length in one paste: one beep, not two.
    QTest::newRow("bar and length") << ""
                                    << "x|yz" << 2 << "xy" << 2 << true;
    QTest::newRow("full") << "ab"
                          << "abc" << 2 << "ab" << 2 << true;
}

void TestValueRules::filterTypedText() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, maxLength);
    const TypedText typed = FilterTypedText(before, after, maxLength, nameAlphabet());
    QTEST(typed.text, "text");
    QTEST(typed.caret, "caret");
    QTEST(typed.beep, "beep");
}

QTEST_APPLESS_MAIN(TestValueRules)
#include "tst_value_rules.moc"
