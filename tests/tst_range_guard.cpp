#include "context/app_context.h"
#include "core/line_file.h"
#include "handling/field_catalogue.h"
#include "handling/range_guard.h"
#include "handling/vehicle_table.h"
#include "main_window/U_VX.h"
#include "main_window/value_editors.h"
#include "saving/U_VX_Speichern.h"
#include "saving/save_mode_widget.h"
#include "support/test_helpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include <bit>

using namespace vexkor;
using namespace vexkor::test;

namespace {

// ALPHA, BRAVO, CHARLIE; saves go straight into "Kopien/Kopie von handling.cfg" unless the
// dialog is asked for.
struct Started {
    explicit Started(bool dialog = false) {
        folder.write(QStringLiteral("data/handling.cfg"),
                     fixtureBytes(QStringLiteral("editors/vehicles.cfg")));
        if (dialog)
            folder.writeSettings(settingsWith({{11, QStringLiteral("0")}}));
        else
            folder.writeSettings(settingsWith(
                {{2, QStringLiteral("1")}, {10, QStringLiteral("0")}, {11, QStringLiteral("0")}}));
        tp = std::make_unique<TestProgram>(folder);
        tp->start();
    }
    ProgramFolder folder;
    std::unique_ptr<TestProgram> tp;
    ProgramState& state() { return tp->ctx().state; }
    bool copyWritten() { return folder.exists(QStringLiteral("Kopien/Kopie von handling.cfg")); }
};

HandlingDocument documentOf(const QStringList& lines) {
    HandlingDocument doc;
    doc.LB_D = lines;
    IndexVehicleLines(doc);
    for (int i = 0; i < doc.vehicleCount(); ++i)
        SplitVehicleLine(doc, doc.LB_D[doc.LB_IDL[i].toInt()], i);
    return doc;
}

const QString kAlpha = QStringLiteral("ALPHA 1500.0 4000.0 2.0 0.0 0.0 -0.1 75 0.70 0.80 0.50 5 "
                                      "200.0 10.0 10.0 F P 8.0 0.50 1 30.0 1.20 0.10 0.1 0.25 "
                                      "-0.15 0.50 0.20 0.25 0.80 25000 0 0 1 1 1");

} // namespace

class TestRangeGuard : public QObject {
    Q_OBJECT
private slots:
    void helpTextsShowTheGuardsRanges();
    void ranges_data();
    void ranges();
    void numbersReadLikeDigitByDigit_data();
    void numbersReadLikeDigitByDigit();
    void changesWalkedAreTheChangedValues();
    void upperSuspensionLimitAboveLower();
    void valuesAsReadAreNotJudged();
    void questionListsAtMostTwentyRows();
    void saveAsks_data();
    void saveAsks();
    void saveDialogAsksToo();
    void copyFirstStillAsksBeforeTheOriginal_data();
    void copyFirstStillAsksBeforeTheOriginal();
    void nothingOutsideAsksNothing();
};

// The help panel shows each column's range from its help file; the guard's table must say
// the same, line for line.
void TestRangeGuard::helpTextsShowTheGuardsRanges() {
    for (int column = 0; column < kColumnCount; ++column) {
        const LinesResult help = readLines(QStringLiteral(VEXKOR_DATA "/Hilfe/%1.txt").arg(column));
        QVERIFY2(help.ok && help.lines.size() >= 7, qPrintable(help.error));
        const ValueRange& range = valueRange(column);
        QCOMPARE(range.column, column);
        QCOMPARE(help.lines[4], QString::fromUtf16(range.caption));
        QCOMPARE(help.lines[5], QString::fromUtf16(range.low));
        QCOMPARE(help.lines[6], QString::fromUtf16(range.high));
        const QString shown =
            help.lines[6].isEmpty() ? help.lines[5] : help.lines[5] + " bis " + help.lines[6];
        QCOMPARE(rangeText(column), shown);
    }
}

void TestRangeGuard::ranges_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inside");
    QTest::newRow("Gewicht 0") << 1 << "0" << false;
    QTest::newRow("Gewicht negative") << 1 << "-5" << false;
    QTest::newRow("Gewicht at the low end") << 1 << "1,0" << true;
    QTest::newRow("Gewicht at the high end") << 1 << "50000" << true;
    QTest::newRow("Gewicht above") << 1 << "50000,1" << false;
    QTest::newRow("Bewegmasse with 20 digits") << 2 << "12345678901234567890" << false;
    QTest::newRow("Bewegmasse 0") << 2 << "0" << false;
    QTest::newRow("Bewegmasse sound") << 2 << "4000,0" << true;
    QTest::newRow("Gänge 0") << 11 << "0" << false;
    QTest::newRow("Gänge 6") << 11 << "6" << false;
    QTest::newRow("Gänge 5") << 11 << "5" << true;
    QTest::newRow("Traktionsverteilung above 1") << 10 << "1,01" << false;
    QTest::newRow("Traktionsverteilung below 0") << 10 << "-0,1" << false;
    QTest::newRow("Bremsverteilung 1") << 18 << "1,00" << true;
    QTest::newRow("Bremsverteilung 1,5") << 18 << "1,5" << false;
    QTest::newRow("empty") << 1 << "" << false;
    QTest::newRow("not a number") << 12 << "1e5" << false;
    QTest::newRow("point form") << 12 << "200.0" << true;
    QTest::newRow("Antriebsart F") << 15 << "F" << true;
    QTest::newRow("Antriebsart f") << 15 << "f" << false;
    QTest::newRow("Motortyp E") << 16 << "E" << true;
    QTest::newRow("ABS 1") << 19 << "1" << true;
    QTest::newRow("ABS 2") << 19 << "2" << false;
    QTest::newRow("name") << 0 << "BF_INJECT" << true;
    QTest::newRow("name too long") << 0 << "ABCDEFGHIJKLMNO" << false;
    QTest::newRow("name with a space") << 0 << "AB CD" << false;
    QTest::newRow("flags") << 31 << "4000C0" << true;
    // The game reads the last 8 digits of a longer text (TORNADO's stock model flags).
    QTest::newRow("flags of nine digits") << 31 << "400220000" << true;
    QTest::newRow("flags of other digits") << 32 << QString::fromUtf16(u"\u0661\u0662") << false;
    QTest::newRow("flags not hexadecimal") << 32 << "12G" << false;
    QTest::newRow("Animationsgruppe 31") << 35 << "31" << false;
}

void TestRangeGuard::ranges() {
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, inside);
    QCOMPARE(inRange(column, text), inside);
}

void TestRangeGuard::numbersReadLikeDigitByDigit_data() {
    QTest::addColumn<QString>("text");
    const QString many = QString(400, QLatin1Char('7'));
    const char* texts[] = {"0",
                           "-0",
                           "1500.0",
                           "1500,0",
                           "-0.15",
                           "-",
                           "-,",
                           ",5",
                           ".5",
                           "5.",
                           "1.500",
                           "1,500",
                           "1.500,0",
                           "0.0s",
                           "",
                           " ",
                           " 1",
                           "1 ",
                           "+1",
                           "--1",
                           "1e5",
                           "1E-3",
                           "0x1F",
                           "0.1",
                           "0.3",
                           "0,30000000000000004",
                           "123456789012345678901234567890",
                           "0.000000000000000000000000000001"};
    for (const char* text : texts)
        QTest::newRow(text[0] ? text : "empty") << QString::fromLatin1(text);
    QTest::newRow("40 decimals") << QStringLiteral("0,") + QString(40, QLatin1Char('3'));
    QTest::newRow("41 decimals") << QStringLiteral("-1.") + QString(41, QLatin1Char('9'));
    QTest::newRow("400 integer digits") << many;
    QTest::newRow("400 decimals") << QStringLiteral("0.") + many;
    // Past about 324 decimals the weight is 0 and a second mark is taken: kept as it was.
    QTest::newRow("400 decimals and a mark") << QStringLiteral("0.") + many + QStringLiteral(",5");
}

// The check's quick reading gives the very doubles of the digit-by-digit one.
void TestRangeGuard::numbersReadLikeDigitByDigit() {
    QFETCH(QString, text);
    const std::optional<double> quick = rangeNumber(text);
    const std::optional<double> slow = rangeNumberByDigits(text);
    QCOMPARE(quick.has_value(), slow.has_value());
    if (quick)
        QCOMPARE(std::bit_cast<quint64>(*quick), std::bit_cast<quint64>(*slow));
}

// The walk over the changes agrees with asking value by value, also after a save and with
// texts typed back.
void TestRangeGuard::changesWalkedAreTheChangedValues() {
    HandlingDocument doc = documentOf({kAlpha, kAlpha, kAlpha});
    doc.setValue(0, 1, QStringLiteral("1600"));
    doc.setValue(0, 24, QStringLiteral("0,30"));
    doc.setValue(1, 12, QStringLiteral("200,0")); // as read: no change
    doc.setValue(2, 35, QStringLiteral("2"));
    doc.markSaved();
    doc.setValue(0, 1, QStringLiteral("1700"));
    doc.setValue(0, 24, QStringLiteral("0,30")); // as saved
    doc.setValue(1, 2, QStringLiteral("4100"));
    doc.setValue(2, 35, QStringLiteral("1"));    // the file's text, but not the saved one
    doc.setValue(2, 0, QStringLiteral("ALPHA")); // as read
    QStringList walked;
    doc.forEachChange([&](int vehicle, int column, QStringView text) {
        walked.append(QStringLiteral("%1/%2 %3").arg(vehicle).arg(column).arg(text));
    });
    QStringList asked;
    for (int vehicle = 0; vehicle < doc.vehicleCount(); ++vehicle) {
        for (int column = 0; column < kColumnCount; ++column) {
            if (doc.isChanged(vehicle, column))
                asked.append(QStringLiteral("%1/%2 %3")
                                 .arg(vehicle)
                                 .arg(column)
                                 .arg(doc.value(vehicle, column)));
        }
    }
    QCOMPARE(walked, asked);
    QCOMPARE(walked, QStringList({QStringLiteral("0/1 1700"), QStringLiteral("1/2 4100"),
                                  QStringLiteral("2/35 1")}));
}

void TestRangeGuard::upperSuspensionLimitAboveLower() {
    HandlingDocument doc = documentOf({kAlpha});
    QVERIFY(rangeProblem(doc, 0, ColObereFederungsgrenze).isEmpty());
    doc.setValue(0, ColObereFederungsgrenze, QStringLiteral("0,10"));
    doc.setValue(0, ColUntereFederungsgrenze, QStringLiteral("0,20"));
    QCOMPARE(rangeProblem(doc, 0, ColObereFederungsgrenze),
             QStringLiteral("größer als die Untere Federungsgrenze (0,20)"));
    QCOMPARE(rangeProblem(doc, 0, ColUntereFederungsgrenze),
             QStringLiteral("kleiner als die Obere Federungsgrenze (0,10)"));
    doc.setValue(0, ColObereFederungsgrenze, QStringLiteral("0,20"));
    QVERIFY(!rangeProblem(doc, 0, ColObereFederungsgrenze).isEmpty()); // equal is not above
    doc.setValue(0, ColObereFederungsgrenze, QStringLiteral("0,21"));
    QVERIFY(rangeProblem(doc, 0, ColObereFederungsgrenze).isEmpty());
    QVERIFY(rangeProblem(doc, 0, ColUntereFederungsgrenze).isEmpty());
}

// What the file holds is the game's; only what the save would write anew is judged.
void TestRangeGuard::valuesAsReadAreNotJudged() {
    QString line = kAlpha;
    line.replace(QStringLiteral("ALPHA 1500.0"), QStringLiteral("ALPHA 0.0"));
    HandlingDocument doc = documentOf({line});
    QVERIFY(findRangeProblems(doc).isEmpty());
    doc.setValue(0, 1, QStringLiteral("0,0")); // the same text: still as read
    QVERIFY(findRangeProblems(doc).isEmpty());
    doc.setValue(0, 1, QStringLiteral("0"));
    const QVector<RangeFinding> found = findRangeProblems(doc);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].vehicleName, QStringLiteral("ALPHA"));
    QCOMPARE(found[0].column, 1);
    QCOMPARE(found[0].value, QStringLiteral("0"));
    QCOMPARE(found[0].allowed, QStringLiteral("1,0 bis 50000,0"));
    // A copy leaves the game's file as it was; only a save into it makes the value its own.
    ProgramState state;
    state.doc = doc;
    state.markSaved(SavedInto::Copy);
    QCOMPARE(findRangeProblems(state.doc).size(), 1);
    state.markSaved(SavedInto::Original);
    QVERIFY(findRangeProblems(state.doc).isEmpty());
}

void TestRangeGuard::questionListsAtMostTwentyRows() {
    QStringList lines;
    for (int i = 0; i < 25; ++i)
        lines.append(
            QString(kAlpha).replace(QStringLiteral("ALPHA"), QStringLiteral("CAR%1").arg(i)));
    HandlingDocument doc = documentOf(lines);
    for (int i = 0; i < 25; ++i)
        doc.setValue(i, 11, QStringLiteral("9"));
    const QString text = rangeQuestion(findRangeProblems(doc));
    QVERIFY(text.startsWith(QStringLiteral("Diese geänderten Werte liegen außerhalb")));
    QVERIFY(text.contains(QStringLiteral("\n\rCAR0, Gänge: 9 (erlaubt: 1 bis 5)")));
    QVERIFY(text.contains(QStringLiteral("CAR19, Gänge")));
    QVERIFY(!text.contains(QStringLiteral("CAR20, Gänge")));
    QVERIFY(text.contains(QStringLiteral("\n\r… und 5 weitere.")));
    QVERIFY(text.endsWith(QStringLiteral("\n\r\n\rTrotzdem speichern?")));
}

void TestRangeGuard::saveAsks_data() {
    QTest::addColumn<Button>("answer"); // None: Escape
    QTest::addColumn<bool>("written");
    QTest::newRow("Ja") << Button::Yes << true;
    QTest::newRow("Nein") << Button::No << false;
    QTest::newRow("Escape") << Button::None << false;
}

void TestRangeGuard::saveAsks() {
    QFETCH(Button, answer);
    QFETCH(bool, written);
    Started s;
    s.state().SetVehicleValue(1, 1, QStringLiteral("0"));
    s.state().SetVehicleValue(2, 11, QStringLiteral("7"));
    s.tp->prompter.expect(BoxKind::Warning,
                          QStringLiteral("Diese geänderten Werte liegen außerhalb des Bereichs, "
                                         "den das Spiel verträgt:\n\rBRAVO, Gewicht: 0 (erlaubt: "
                                         "1,0 bis 50000,0)\n\rCHARLIE, Gänge: 7 (erlaubt: 1 bis "
                                         "5)\n\r\n\rTrotzdem speichern?"),
                          answer, Button::Yes | Button::No);
    child<QPushButton>(s.tp->main(), "BB_S")->click();
    VERIFY_BOXES(s.tp->prompter);
    QCOMPARE(s.tp->prompter.boxes.last().escape, Button::No);
    QCOMPARE(s.tp->prompter.boxes.last().preselected, Button::No);
    QCOMPARE(s.copyWritten(), written);
    QCOMPARE(s.state().Modified, !written);
}

void TestRangeGuard::saveDialogAsksToo() {
    Started s(true);
    s.state().SetVehicleValue(0, 2, QStringLiteral("0"));
    child<QPushButton>(s.tp->main(), "BB_S")->click();
    auto* dialog = s.tp->find<QWidget>("TVX_Speichern");
    QVERIFY(dialog && dialog->isVisible());
    s.tp->prompter.expect(BoxKind::Warning,
                          QStringLiteral("Diese geänderten Werte liegen außerhalb des Bereichs, "
                                         "den das Spiel verträgt:\n\rALPHA, Bewegmasse: 0 "
                                         "(erlaubt: 100,0 bis 60000,0)\n\r\n\rTrotzdem speichern?"),
                          Button::No, Button::Yes | Button::No);
    child<QPushButton>(*dialog, "BB_S")->click();
    VERIFY_BOXES(s.tp->prompter);
    QVERIFY(!s.copyWritten());
    QVERIFY(s.state().Modified);
}

void TestRangeGuard::copyFirstStillAsksBeforeTheOriginal_data() {
    QTest::addColumn<Button>("answer");
    QTest::newRow("Ja") << Button::Yes;
    QTest::newRow("Nein") << Button::No;
}

// A value the user let into a copy is still new to the game's file: the save into the
// original asks again, and after that save nothing asks any more.
void TestRangeGuard::copyFirstStillAsksBeforeTheOriginal() {
    QFETCH(Button, answer);
    Started s(true);
    const QString question =
        QStringLiteral("Diese geänderten Werte liegen außerhalb des Bereichs, den das Spiel "
                       "verträgt:\n\rALPHA, Gewicht: 0 (erlaubt: 1,0 bis 50000,0)\n\r\n\r"
                       "Trotzdem speichern?");
    s.tp->main().editors()->ensurePage(1);
    auto* weight = child<QLineEdit>(s.tp->main(), "E_GW");
    weight->selectAll();
    QTest::keyClicks(weight, QStringLiteral("0"));
    auto* dialog = s.tp->find<TVX_Speichern>("TVX_Speichern");
    child<QPushButton>(s.tp->main(), "BB_S")->click();
    QVERIFY(dialog->saveMode->RB_K->isChecked());
    s.tp->prompter.expect(BoxKind::Warning, question, Button::Yes, Button::Yes | Button::No);
    dialog->BB_S->click();
    VERIFY_BOXES(s.tp->prompter);
    QVERIFY(s.copyWritten());
    const QByteArray original = s.folder.read(QStringLiteral("data/handling.cfg"));

    child<QPushButton>(s.tp->main(), "BB_S")->click();
    dialog->saveMode->RB_O->click();
    s.tp->prompter.expect(BoxKind::Warning, question, answer, Button::Yes | Button::No);
    dialog->BB_S->click();
    VERIFY_BOXES(s.tp->prompter);
    const QByteArray now = s.folder.read(QStringLiteral("data/handling.cfg"));
    if (answer == Button::No) {
        QCOMPARE(now, original);
        return;
    }
    QVERIFY(now.contains("ALPHA    0 4000.0"));
    child<QPushButton>(s.tp->main(), "BB_S")->click();
    dialog->BB_S->click();
    VERIFY_BOXES(s.tp->prompter); // the file holds the 0 now: no question
    QCOMPARE(s.folder.read(QStringLiteral("data/handling.cfg")), now);
}

void TestRangeGuard::nothingOutsideAsksNothing() {
    Started s;
    s.state().SetVehicleValue(0, 1, QStringLiteral("1600"));
    child<QPushButton>(s.tp->main(), "BB_S")->click();
    VERIFY_BOXES(s.tp->prompter);
    QVERIFY(s.copyWritten());
}

QTEST_MAIN(TestRangeGuard)
#include "tst_range_guard.moc"
