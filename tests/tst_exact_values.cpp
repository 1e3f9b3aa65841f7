// Exact values for the bar sliders: the typing field over a bar, and the bars' keys.
#include "core/settings_lines.h"
#include "handling/document_events.h"
#include "handling/field_catalogue.h"
#include "handling/value_history.h"
#include "main_window/U_VX.h"
#include "main_window/value_editors.h"
#include "platform/bar_slider.h"
#include "support/started_program.h"
#include "support/test_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QWindow>

#include <memory>

using namespace vexkor;
using namespace vexkor::test;

namespace {

const QString kCopy = QStringLiteral("Kopien/Kopie von handling.cfg");

// ALPHA, BRAVO and CHARLIE; ALPHA shown, every value page built. Saving writes the copy
// straight away.
struct Started : StartedProgram {
    explicit Started(const QByteArray& handling = original())
        : StartedProgram(handling, {{SaveAutomatically, QStringLiteral("1")},
                                    {AskEachTime, QStringLiteral("0")},
                                    {SaveAsCopy, QStringLiteral("1")},
                                    {ReplaceOldCopy, QStringLiteral("1")}}) {
        buildValuePages();
        QApplication::setActiveWindow(&main());
    }
    static QByteArray original() { return fixtureBytes(QStringLiteral("editors/vehicles.cfg")); }
    BarSlider* bar(const QString& name) { return main().findChild<BarSlider*>(name); }
    int kindOf(const QString& barName) {
        for (const SliderScale& scale : sliderScales()) {
            if (barName == QLatin1String(scale.bar))
                return scale.kind;
        }
        return 0;
    }
    QLabel* label(const QString& barName) { return editors().valueLabel(kindOf(barName)); }
    QString cell(const QString& barName) {
        return state().GetVehicleValue(0, SliderColumn(kindOf(barName)));
    }
    void showPageOf(BarSlider* b) {
        for (int page = 0; page < 3; ++page) {
            child<QTabBar>(main(), "TS_W")->setCurrentIndex(page);
            if (b->isVisible())
                return;
        }
    }
    QLineEdit* exactField() { return main().findChild<QLineEdit*>(QStringLiteral("E_Exakt")); }
    // The field as a double-click on the bar opens it.
    QLineEdit* openByDoubleClick(BarSlider* b) {
        showPageOf(b);
        doubleClickAsTheMouseDoes(b, QPoint(b->width() / 2, b->height() / 2));
        return exactField();
    }
};

} // namespace

class TestExactValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedValueIsStoredAsTyped_data();
    void typedValueIsStoredAsTyped();
    void typedValueIsSavedInFileForm();
    void refusedTextKeepsTheFieldOpen_data();
    void refusedTextKeepsTheFieldOpen();
    void doubleClickChangesNothing_data();
    void doubleClickChangesNothing();
    void doubleClickTakesBackOnlyThePressOnItsBar();
    void enterOnTheFilesOwnTextStoresNothing();
    void enterOnTheBarOpensTheFieldWithTheValue();
    void escapeCancels();
    void leavingTheFieldCancels();
    void notANumberKeepsTheFieldOpen();
    void theFieldCoversItsBarInsideThePage_data();
    void theFieldCoversItsBarInsideThePage();
    void keySteps_data();
    void keySteps();
    void keyStepFromAnOffGridValue();
    void showingAnotherVehicleClosesTheField();
    void undoTakesBackATypedValueAndAKeyStep();
    void f1InTheFieldShowsTheHelpOfItsValue();
};

void TestExactValues::typedValueIsStoredAsTyped_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("beeps");
    // On the grid and off it, a point for a comma, a sign where the scale has none.
    QTest::newRow("PB_UF -0,25") << "PB_UF"
                                 << "-0,25"
                                 << "-0,25" << -25 << 0;
    QTest::newRow("PB_SX -0.25") << "PB_SX"
                                 << "-0.25"
                                 << "-0,25" << -3 << 1;
    QTest::newRow("PB_TR 1,234") << "PB_TR"
                                 << "1,234"
                                 << "1,234" << 12 << 0;
    QTest::newRow("PB_SG 86") << "PB_SG"
                              << "86"
                              << "86" << 86 << 0;
    QTest::newRow("PB_SG 86,") << "PB_SG"
                               << "86,"
                               << "86" << 86 << 0;
    // A scale of whole steps on a column of decimals takes decimals.
    QTest::newRow("PB_ME 30,5") << "PB_ME"
                                << "30,5"
                                << "30,5" << 31 << 0;
    QTest::newRow("PB_TR -3") << "PB_TR"
                              << "-3"
                              << "3" << 30 << 1;
    QTest::newRow("PB_UF 12,") << "PB_UF"
                               << "12,"
                               << "12" << 50 << 0;
    QTest::newRow("PB_SZ 1-2") << "PB_SZ"
                               << "1-2"
                               << "12" << 100 << 1;
}

void TestExactValues::typedValueIsStoredAsTyped() {
    QFETCH(QString, bar);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, position);
    QFETCH(int, beeps);
    Started s;
    BarSlider* b = s.bar(bar);
    QLineEdit* field = s.openByDoubleClick(b);
    QVERIFY(field && field->isVisible());
    QVERIFY(field->hasFocus());
    const int beepsBefore = s.tp->prompter.beeps;
    QTest::keyClicks(field, typed);
    QCOMPARE(s.tp->prompter.beeps - beepsBefore, beeps);
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!field->isVisible());
    QCOMPARE(s.cell(bar), stored);
    QCOMPARE(b->position(), position);
    QCOMPARE(s.label(bar)->text(), stored);
    QVERIFY(s.state().Modified());
    QVERIFY(b->hasFocus());
    QVERIFY(!s.editors().marked(SliderColumn(s.kindOf(bar))));
    VERIFY_BOXES(s.tp->prompter);
}

void TestExactValues::typedValueIsSavedInFileForm() {
    Started s;
    QLineEdit* field = s.openByDoubleClick(s.bar(QStringLiteral("PB_UF")));
    QTest::keyClicks(field, QStringLiteral("-0,25"));
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(child<QPushButton>(s.main(), "BB_S"), Qt::Key_S, Qt::ControlModifier);
    QByteArray expected = Started::original();
    const qsizetype line = expected.indexOf("ALPHA");
    const qsizetype at = expected.indexOf(" -0.15 ", line);
    QVERIFY(at > line && at < expected.indexOf("BRAVO"));
    expected.replace(at, 7, " -0.25 ");
    QCOMPARE(s.folder.read(kCopy), expected);
    VERIFY_BOXES(s.tp->prompter);
}

void TestExactValues::refusedTextKeepsTheFieldOpen_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("typed");
    // Decimals in a whole-number column, and texts without a digit, which would be 0.
    QTest::newRow("PB_SG 85,7") << "PB_SG"
                                << "85,7";
    QTest::newRow("PB_SG 85,0") << "PB_SG"
                                << "85,0";
    QTest::newRow("PB_SG empty") << "PB_SG"
                                 << "";
    QTest::newRow("PB_UF empty") << "PB_UF"
                                 << "";
    QTest::newRow("PB_UF letters only") << "PB_UF"
                                        << "abc";
    QTest::newRow("PB_SX lone -") << "PB_SX"
                                  << "-";
    QTest::newRow("PB_SG lone ,") << "PB_SG"
                                  << ",";
}

void TestExactValues::refusedTextKeepsTheFieldOpen() {
    QFETCH(QString, bar);
    QFETCH(QString, typed);
    Started s;
    QLineEdit* field = s.openByDoubleClick(s.bar(bar));
    const QString before = s.cell(bar);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, typed);
    const int beeps = s.tp->prompter.beeps;
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(s.tp->prompter.beeps, beeps + 1);
    QVERIFY(field->isVisible());
    QVERIFY(field->hasFocus());
    QCOMPARE(s.cell(bar), before);
    QCOMPARE(s.history().count(), 0);
    QVERIFY(!s.state().Modified());
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!field->isVisible());
    QCOMPARE(s.cell(bar), before);
    QCOMPARE(s.label(bar)->text(), before);
    QVERIFY(!s.state().Modified());
    VERIFY_BOXES(s.tp->prompter);
}

void TestExactValues::doubleClickChangesNothing_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("throughWindowSystem");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QByteArray>("file");
    const QByteArray plain = Started::original();
    QByteArray offScale = plain;
    offScale.replace("ALPHA    1500.0 4000.0 2.0  0.0 ", "ALPHA    1500.0 4000.0 2.0  -12.5 ");
    const int left = int(Qt::LeftButton);
    // Every press lands far from the bar's value, so the first one stores a value of its own.
    // Before it: nothing, a weight typed, a weight typed and undone, or typed, saved and
    // undone (redo then leads back to what is on disk).
    QTest::newRow("PB_TR") << "PB_TR" << 105 << left << false << "nothing" << plain;
    QTest::newRow("PB_SG, as the window system pairs the clicks")
        << "PB_SG" << 100 << left << true << "nothing" << plain;
    QTest::newRow("PB_UF after another change")
        << "PB_UF" << 70 << left << false << "typed" << plain;
    QTest::newRow("PB_UF after an undo") << "PB_UF" << 70 << left << false << "undone" << plain;
    QTest::newRow("PB_OF after a save and an undo")
        << "PB_OF" << 25 << left << false << "saved and undone" << plain;
    QTest::newRow("PB_BV with the right button")
        << "PB_BV" << 90 << int(Qt::RightButton) << false << "nothing" << plain;
    QTest::newRow("PB_SX, a value off its scale")
        << "PB_SX" << 150 << left << false << "nothing" << offScale;
}

void TestExactValues::doubleClickChangesNothing() {
    QFETCH(QString, bar);
    QFETCH(int, x);
    QFETCH(int, button);
    QFETCH(bool, throughWindowSystem);
    QFETCH(QString, before);
    QFETCH(QByteArray, file);
    Started s(file);
    BarSlider* b = s.bar(bar);
    const int column = SliderColumn(s.kindOf(bar));
    const bool undone = before.endsWith(QLatin1String("undone"));
    if (before != QLatin1String("nothing")) {
        auto* weight = child<QLineEdit>(s.main(), "E_GW");
        weight->setFocus();
        weight->selectAll();
        QTest::keyClicks(weight, QStringLiteral("1234"));
        if (before.startsWith(QLatin1String("saved")))
            QTest::keyClick(weight, Qt::Key_S, Qt::ControlModifier);
        if (undone)
            QTest::mouseClick(child<QPushButton>(s.main(), "BB_RG"), Qt::LeftButton);
    }
    s.showPageOf(b);
    const QString value = s.cell(bar);
    const QString labelBefore = s.label(bar)->text();
    const int positionBefore = b->position();
    const bool markedBefore = s.editors().marked(column);
    const int steps = s.history().count();
    const bool modified = s.state().Modified();
    QCOMPARE(s.history().canRedo(), undone);
    QSignalSpy stores(&s.tp->ctx().events, &DocumentEvents::valuesChanged);

    const QPoint at(x, b->height() / 2);
    const auto mouse = static_cast<Qt::MouseButton>(button);
    if (throughWindowSystem) {
        QWindow* window = s.main().windowHandle();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseDClick(window, mouse, {}, window->mapFromGlobal(b->mapToGlobal(at)));
    } else {
        doubleClickAsTheMouseDoes(b, at, mouse);
    }
    // The first press stored its value, and the double-click took it back.
    QVERIFY(stores.count() >= 2);
    QLineEdit* field = s.exactField();
    QVERIFY(field && field->isVisible());
    QVERIFY(field->hasFocus());
    QCOMPARE(field->text(), value);
    QCOMPARE(s.cell(bar), value);
    QCOMPARE(s.label(bar)->text(), labelBefore);
    QCOMPARE(b->position(), positionBefore);
    QCOMPARE(s.editors().marked(column), markedBefore);
    QCOMPARE(s.history().count(), steps);
    QCOMPARE(s.history().canRedo(), undone);
    QCOMPARE(s.state().Modified(), modified);

    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!field->isVisible());
    QCOMPARE(s.cell(bar), value);
    QCOMPARE(s.history().count(), steps);
    QCOMPARE(s.state().Modified(), modified);
    if (before == QLatin1String("nothing")) {
        QTest::keyClick(child<QPushButton>(s.main(), "BB_S"), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(s.folder.read(kCopy), file);
    }
    if (undone) {
        QTest::mouseClick(child<QPushButton>(s.main(), "BB_WH"), Qt::LeftButton);
        QCOMPARE(s.state().GetVehicleValue(0, ColGewicht), QStringLiteral("1234"));
        QCOMPARE(s.cell(bar), value);
        QCOMPARE(s.state().Modified(), !before.startsWith(QLatin1String("saved")));
    }
    VERIFY_BOXES(s.tp->prompter);
}

// A click on one bar, then the double-click event on another (its first press came
// elsewhere): the click stays what it was.
void TestExactValues::doubleClickTakesBackOnlyThePressOnItsBar() {
    Started s;
    BarSlider* lower = s.bar(QStringLiteral("PB_UF"));
    BarSlider* upper = s.bar(QStringLiteral("PB_OF"));
    s.showPageOf(lower);
    QTest::mouseClick(lower, Qt::LeftButton, {}, QPoint(37, 8));
    QCOMPARE(s.cell(QStringLiteral("PB_UF")), QStringLiteral("0,07"));
    QCOMPARE(s.history().count(), 1);
    QMouseEvent second(QEvent::MouseButtonDblClick, QPoint(5, 8), upper->mapToGlobal(QPoint(5, 8)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier,
                       QPointingDevice::primaryPointingDevice());
    QApplication::sendEvent(upper, &second);
    QTest::mouseRelease(upper, Qt::LeftButton, {}, QPoint(5, 8));
    QVERIFY(s.exactField()->isVisible());
    QCOMPARE(s.exactField()->text(), s.cell(QStringLiteral("PB_OF")));
    QCOMPARE(s.cell(QStringLiteral("PB_UF")), QStringLiteral("0,07"));
    QCOMPARE(s.history().count(), 1);
    QVERIFY(s.state().Modified());
}

// Decimals a whole-number column holds in the file are no trap: confirming them as they
// stand closes the field and keeps the file's text.
void TestExactValues::enterOnTheFilesOwnTextStoresNothing() {
    QByteArray file = Started::original();
    file.replace(" -0.1 75 0.70 ", " -0.1 85.7 0.70 ");
    Started s(file);
    QLineEdit* field = s.openByDoubleClick(s.bar(QStringLiteral("PB_SG")));
    QCOMPARE(field->text(), QStringLiteral("85,7"));
    const int beeps = s.tp->prompter.beeps;
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(s.tp->prompter.beeps, beeps);
    QVERIFY(!field->isVisible());
    QCOMPARE(s.cell(QStringLiteral("PB_SG")), QStringLiteral("85,7"));
    QCOMPARE(s.history().count(), 0);
    QVERIFY(!s.state().Modified());
}

void TestExactValues::enterOnTheBarOpensTheFieldWithTheValue() {
    Started s;
    BarSlider* b = s.bar(QStringLiteral("PB_SY"));
    s.showPageOf(b);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    auto* field = s.main().findChild<QLineEdit*>(QStringLiteral("E_Exakt"));
    QVERIFY(field && field->isVisible());
    QCOMPARE(field->text(), QStringLiteral("0,0"));
    // The whole text is chosen, so typing replaces it.
    QCOMPARE(field->selectedText(), field->text());
    QVERIFY(!s.state().Modified());
}

void TestExactValues::escapeCancels() {
    Started s;
    BarSlider* b = s.bar(QStringLiteral("PB_UF"));
    s.showPageOf(b);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    auto* field = s.main().findChild<QLineEdit*>(QStringLiteral("E_Exakt"));
    QTest::keyClicks(field, QStringLiteral("0,4"));
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!field->isVisible());
    QCOMPARE(s.cell(QStringLiteral("PB_UF")), QStringLiteral("-0,15"));
    QCOMPARE(s.label(QStringLiteral("PB_UF"))->text(), QStringLiteral("-0,15"));
    QVERIFY(!s.state().Modified());
    QVERIFY(b->hasFocus());
}

void TestExactValues::leavingTheFieldCancels() {
    Started s;
    QLineEdit* field = s.openByDoubleClick(s.bar(QStringLiteral("PB_OF")));
    const QString before = s.cell(QStringLiteral("PB_OF"));
    QTest::keyClicks(field, QStringLiteral("2"));
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->isVisible());
    QCOMPARE(s.cell(QStringLiteral("PB_OF")), before);
}

void TestExactValues::notANumberKeepsTheFieldOpen() {
    Started s;
    QLineEdit* field = s.openByDoubleClick(s.bar(QStringLiteral("PB_FV")));
    const QString before = s.cell(QStringLiteral("PB_FV"));
    QTest::keyClicks(field, QStringLiteral("-,"));
    const int beeps = s.tp->prompter.beeps;
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(s.tp->prompter.beeps, beeps + 1);
    QVERIFY(field->isVisible());
    QCOMPARE(s.cell(QStringLiteral("PB_FV")), before);
    QTest::keyClicks(field, QStringLiteral("5"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(s.cell(QStringLiteral("PB_FV")), QStringLiteral("-,5"));
    VERIFY_BOXES(s.tp->prompter);
}

void TestExactValues::theFieldCoversItsBarInsideThePage_data() {
    QTest::addColumn<QString>("bar");
    for (const SliderScale& scale : sliderScales())
        QTest::newRow(scale.bar) << QString::fromLatin1(scale.bar);
}

void TestExactValues::theFieldCoversItsBarInsideThePage() {
    QFETCH(QString, bar);
    Started s;
    BarSlider* b = s.bar(bar);
    QLineEdit* field = s.openByDoubleClick(b);
    QVERIFY(field->isVisible());
    QCOMPARE(field->parentWidget(), b->parentWidget());
    QVERIFY(field->geometry().intersects(b->geometry()));
    QVERIFY(b->parentWidget()->rect().contains(field->geometry()));
    QVERIFY(field->fontMetrics().horizontalAdvance(QStringLiteral("-10,00")) < field->width());
}

void TestExactValues::keySteps_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("stored");
    // PB_UF from 0,10: steps of 0,01 within -0,30 to 0,50.
    QTest::newRow("Right") << int(Qt::Key_Right) << 1 << "0,11";
    QTest::newRow("Left") << int(Qt::Key_Left) << 1 << "0,09";
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 1 << "0,20";
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 1 << "0,00";
    QTest::newRow("Home") << int(Qt::Key_Home) << 1 << "-0,30";
    QTest::newRow("End") << int(Qt::Key_End) << 1 << "0,50";
    QTest::newRow("PageUp past the end") << int(Qt::Key_PageUp) << 5 << "0,50";
    QTest::newRow("Left past the start") << int(Qt::Key_Left) << 45 << "-0,30";
}

void TestExactValues::keySteps() {
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QString, stored);
    Started s;
    BarSlider* b = s.bar(QStringLiteral("PB_UF"));
    QLineEdit* field = s.openByDoubleClick(b);
    QTest::keyClicks(field, QStringLiteral("0,10"));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(b->hasFocus());
    for (int i = 0; i < presses; ++i)
        QTest::keyClick(b, static_cast<Qt::Key>(key));
    QCOMPARE(s.cell(QStringLiteral("PB_UF")), stored);
    QCOMPARE(s.label(QStringLiteral("PB_UF"))->text(), stored);
    QCOMPARE(s.editors().SliderKind(), s.kindOf(QStringLiteral("PB_UF")));
}

void TestExactValues::keyStepFromAnOffGridValue() {
    Started s;
    BarSlider* b = s.bar(QStringLiteral("PB_SX"));
    QLineEdit* field = s.openByDoubleClick(b);
    QTest::keyClicks(field, QStringLiteral("-0,25"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(b->position(), -3);
    // The step starts where the bar stands and stores what the label then shows.
    QTest::keyClick(b, Qt::Key_Right);
    QCOMPARE(s.cell(QStringLiteral("PB_SX")), QStringLiteral("-0,2"));
}

void TestExactValues::showingAnotherVehicleClosesTheField() {
    Started s;
    QLineEdit* field = s.openByDoubleClick(s.bar(QStringLiteral("PB_BK")));
    QVERIFY(field->isVisible());
    QTest::keyClicks(field, QStringLiteral("3"));
    s.main().selectVehicle(1);
    QVERIFY(!field->isVisible());
    QCOMPARE(s.state().GetVehicleValue(0, SliderColumn(s.kindOf(QStringLiteral("PB_BK")))),
             QStringLiteral("8,0"));
    QVERIFY(!s.state().Modified());
}

void TestExactValues::undoTakesBackATypedValueAndAKeyStep() {
    Started s;
    BarSlider* b = s.bar(QStringLiteral("PB_UF"));
    s.showPageOf(b);
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    auto* field = s.main().findChild<QLineEdit*>(QStringLiteral("E_Exakt"));
    QTest::keyClicks(field, QStringLiteral("-0,25"));
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(b, Qt::Key_Right);
    QCOMPARE(s.cell(QStringLiteral("PB_UF")), QStringLiteral("-0,24"));
    QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.cell(QStringLiteral("PB_UF")), QStringLiteral("-0,25"));
    QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.cell(QStringLiteral("PB_UF")), QStringLiteral("-0,15"));
    QCOMPARE(s.label(QStringLiteral("PB_UF"))->text(), QStringLiteral("-0,15"));
}

void TestExactValues::f1InTheFieldShowsTheHelpOfItsValue() {
    Started s;
    QLineEdit* field = s.openByDoubleClick(s.bar(QStringLiteral("PB_AN")));
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_F1);
    QCOMPARE(child<QTabBar>(s.main(), "TS_TH")->currentIndex(), 1);
    QCOMPARE(s.main().findChild<QComboBox*>(QStringLiteral("CB_H"))->currentIndex(),
             SliderColumn(s.kindOf(QStringLiteral("PB_AN"))));
}

QTEST_MAIN(TestExactValues)
#include "tst_exact_values.moc"
