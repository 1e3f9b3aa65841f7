#include "compare/U_VX_Vergleichen.h"
#include "context/app_context.h"
#include "handling/handling_load.h"
#include "handling/value_history.h"
#include "handling/vehicle_table.h"
#include "main_window/U_VX.h"
#include "main_window/value_editors.h"
#include "platform/bar_slider.h"
#include "platform/search_box.h"
#include "support/started_program.h"
#include "support/test_helpers.h"
#include "tunings/U_VX_Quicktuning.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>

#include <memory>

using namespace vexkor;
using namespace vexkor::test;

namespace {

// The program on three vehicles (ALPHA, BRAVO, CHARLIE), ALPHA shown, the main window
// active so that its keys work; saves go straight into "Kopien/Kopie von handling.cfg".
// Each vehicle's Standard tuning, for the tool windows.
void writeStandardTunings(ProgramFolder& folder, const QByteArray& handling) {
    for (const QByteArray& line : handling.split('\n')) {
        const QString values = QString::fromLatin1(line).simplified();
        if (values.isEmpty() || values.startsWith(QLatin1Char(';')))
            continue;
        folder.write(QStringLiteral("Tunings/%1.vxk").arg(values.section(QLatin1Char(' '), 0, 0)),
                     "Standard|Werkszustand|01.12.2026|" + values.toLatin1() + "\r\n");
    }
}

struct Started : StartedProgram {
    explicit Started(const QByteArray& handling = vehicles())
        : StartedProgram(
              handling,
              {{SaveAutomatically, QStringLiteral("1")}, {AskEachTime, QStringLiteral("0")}},
              [handling](ProgramFolder& f, TestProgram&) { writeStandardTunings(f, handling); }) {
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        buildValuePages();
        loaded = table();
    }
    QString loaded;

    QString cell(int vehicle, int column) { return state().doc.value(vehicle, column); }
    template <typename T> T* control(const char* name) { return child<T>(main(), name); }
    // The file as the next save would write it.
    QString table() {
        RebuildVehicleLines(state().doc);
        return state().doc.LB_D.toStringList().join(QLatin1Char('\n'));
    }
    void key(QWidget* at, int k, Qt::KeyboardModifiers mods) {
        QTest::keyClick(at, static_cast<Qt::Key>(k), mods);
    }
    void undo(QWidget* at) { key(at, Qt::Key_Z, Qt::ControlModifier); }
    void redo(QWidget* at) { key(at, Qt::Key_Y, Qt::ControlModifier); }
    void redoShift(QWidget* at) { key(at, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void type(QLineEdit* field, const QString& keys) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, keys);
    }
};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void typingIsOneStepUntilFocusLeaves();
    void redoKeys_data();
    void redoKeys();
    void dragIsOneStepFromPressToRelease();
    void keysInTheMiddleOfADragEndIt_data();
    void keysInTheMiddleOfADragEndIt();
    void trackBarAndCheckBoxAreStepsOfTheirOwn();
    void textBoxesUndoTheirOwnText_data();
    void textBoxesUndoTheirOwnText();
    void redoKeyTheBoxDoesNotBindStaysWithTheBox();
    void undoShowsTheVehicleItChanged();
    void showingAVehicleMakesNoStep();
    void modifiedFollowsTheSavedState();
    void loadClearsTheSteps();
    void buttonsFollowTheSteps();
    void textsThatEditorsCannotShowComeBackExactly();
};

void TestUndo::typingIsOneStepUntilFocusLeaves() {
    Started s;
    auto* weight = s.control<QLineEdit>("E_GW");
    auto* mass = s.control<QLineEdit>("E_BM");
    s.type(weight, QStringLiteral("1234"));
    QCOMPARE(s.cell(0, 1), QStringLiteral("1234"));
    QCOMPARE(s.history().count(), 1);
    s.type(mass, QStringLiteral("99"));
    weight->setFocus();
    QTest::keyClicks(weight, QStringLiteral("5"));
    QCOMPARE(s.cell(0, 1), QStringLiteral("12345"));
    QCOMPARE(s.history().count(), 3);

    s.undo(weight);
    QCOMPARE(s.cell(0, 1), QStringLiteral("1234"));
    QCOMPARE(weight->text(), QStringLiteral("1234"));
    s.undo(weight);
    QCOMPARE(s.cell(0, 2), QStringLiteral("4000,0"));
    QCOMPARE(mass->text(), QStringLiteral("4000,0"));
    s.undo(weight);
    QCOMPARE(weight->text(), QStringLiteral("1500,0"));
    QCOMPARE(s.table(), s.loaded);
    QVERIFY(!s.state().Modified());
    // Nothing left: the keys change nothing.
    s.undo(weight);
    QCOMPARE(s.table(), s.loaded);
}

void TestUndo::redoKeys_data() {
    QTest::addColumn<bool>("shift");
    QTest::newRow("Ctrl+Y") << false;
    QTest::newRow("Ctrl+Shift+Z") << true;
}

void TestUndo::redoKeys() {
    QFETCH(bool, shift);
    Started s;
    auto* weight = s.control<QLineEdit>("E_GW");
    s.type(weight, QStringLiteral("777"));
    const QString edited = s.table();
    s.undo(weight);
    QCOMPARE(s.table(), s.loaded);
    if (shift)
        s.redoShift(weight);
    else
        s.redo(weight);
    QCOMPARE(s.table(), edited);
    QCOMPARE(weight->text(), QStringLiteral("777"));
    QVERIFY(s.state().Modified());
}

void TestUndo::dragIsOneStepFromPressToRelease() {
    Started s;
    child<QTabBar>(s.main(), "TS_W")->setCurrentIndex(2);
    auto* bar = s.control<BarSlider>("PB_UF");
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(37, 8));
    QTest::mouseMove(bar, QPoint(60, 8));
    QTest::mouseMove(bar, QPoint(70, 8));
    QCOMPARE(s.history().count(), 0); // still dragging
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(70, 8));
    QCOMPARE(s.cell(0, 25), QStringLiteral("0,40"));
    QCOMPARE(s.history().count(), 1);
    const QString dragged = s.table();

    s.undo(bar);
    QCOMPARE(s.cell(0, 25), QStringLiteral("-0,15"));
    QCOMPARE(s.control<QLabel>("L_UF")->text(), QStringLiteral("-0,15"));
    QCOMPARE(s.table(), s.loaded);
    QVERIFY(!s.state().Modified());
    s.redo(bar);
    QCOMPARE(s.table(), dragged);
}

void TestUndo::keysInTheMiddleOfADragEndIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("modified");
    const int ctrl = int(Qt::ControlModifier);
    // The drag stored 0,07 and then 0,20 into a cell that held -0,15.
    QTest::newRow("Ctrl+Z takes it back") << int(Qt::Key_Z) << ctrl << "-0,15" << 0 << false;
    QTest::newRow("Ctrl+Y keeps it") << int(Qt::Key_Y) << ctrl << "0,20" << 1 << true;
    QTest::newRow("Ctrl+S saves it") << int(Qt::Key_S) << ctrl << "0,20" << 1 << false;
}

void TestUndo::keysInTheMiddleOfADragEndIt() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, kept);
    QFETCH(int, steps);
    QFETCH(bool, modified);
    Started s;
    child<QTabBar>(s.main(), "TS_W")->setCurrentIndex(2);
    auto* bar = s.control<BarSlider>("PB_UF");
    auto* label = s.control<QLabel>("L_UF");
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(37, 8));
    QTest::mouseMove(bar, QPoint(50, 8));
    QCOMPARE(s.cell(0, 25), QStringLiteral("0,20"));
    QVERIFY(bar->hasFocus());
    s.key(bar, key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(s.cell(0, 25), kept);
    // The button is still held: the moves that follow store nothing.
    for (int x : {70, 80, 20, 5})
        QTest::mouseMove(bar, QPoint(x, 8));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(s.cell(0, 25), kept);
    QCOMPARE(label->text(), kept);
    QCOMPARE(s.history().stack().index(), steps);
    QCOMPARE(s.state().Modified(), modified);
    VERIFY_BOXES(s.tp->prompter);

    // The next press drags again, as one step of its own.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 8));
    QTest::mouseMove(bar, QPoint(12, 8));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(12, 8));
    QCOMPARE(s.cell(0, 25), QStringLiteral("-0,18"));
    QCOMPARE(s.history().stack().index(), steps + 1);
    s.undo(bar);
    QCOMPARE(s.cell(0, 25), kept);
    QCOMPARE(label->text(), kept);
}

void TestUndo::textBoxesUndoTheirOwnText_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("search");
    QTest::newRow("main window, Suche") << "TVX"
                                        << "E_S" << true;
    QTest::newRow("Quicktuning, Suche") << "TVX_Quicktuning"
                                        << "E_S" << true;
    QTest::newRow("Quicktuning, Name") << "TVX_Quicktuning"
                                       << "E_N" << false;
    QTest::newRow("Quicktuning, Beschreibung") << "TVX_Quicktuning"
                                               << "M_B" << false;
    QTest::newRow("Vergleichen, Suche 1") << "TVX_Vergleichen"
                                          << "E_S1" << true;
    QTest::newRow("Vergleichen, Suche 2") << "TVX_Vergleichen"
                                          << "E_S2" << true;
}

// The document has a step to undo and one to redo; the keys in the box reach neither.
void TestUndo::textBoxesUndoTheirOwnText() {
    QFETCH(QString, window);
    QFETCH(QString, box);
    QFETCH(bool, search);
    Started s;
    s.type(s.control<QLineEdit>("E_GW"), QStringLiteral("1234"));
    s.type(s.control<QLineEdit>("E_BM"), QStringLiteral("99"));
    QTest::mouseClick(s.control<QPushButton>("BB_RG"), Qt::LeftButton);
    const QString edited = s.table();
    QVERIFY(s.history().canUndo() && s.history().canRedo());

    QWidget* top = &s.main();
    if (window == QLatin1String("TVX_Quicktuning")) {
        s.tp->windows().quicktuning->showWindow();
        top = s.tp->windows().quicktuning;
    } else if (window == QLatin1String("TVX_Vergleichen")) {
        s.tp->windows().compare->showWindow();
        top = s.tp->windows().compare;
    }
    top->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(top));
    auto* field = top->findChild<QWidget*>(box);
    QVERIFY(field);
    const auto text = [field] {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    };
    field->setFocus();
    if (search)
        QTest::mouseClick(field, Qt::LeftButton);
    else
        QTest::keyClick(field, Qt::Key_End);
    const QString before = text();
    // Small letters, as typed without Shift: a search box turns them into capitals.
    QTest::keyClick(field, Qt::Key_B);
    QTest::keyClick(field, Qt::Key_R);
    const QString typed = text();
    QCOMPARE(typed, before + (search ? QStringLiteral("BR") : QStringLiteral("br")));

    s.undo(field);
    QCOMPARE(text(), before);
    s.redo(field);
    QCOMPARE(text(), typed);
    s.undo(field);
    s.redoShift(field);
    QCOMPARE(text(), typed);
    QCOMPARE(s.table(), edited);
    QVERIFY(s.history().canUndo() && s.history().canRedo());
    VERIFY_BOXES(s.tp->prompter);
}

// On a desktop that binds a text box's redo to Ctrl+Shift+Z alone (X11), Ctrl+Y is no key
// of the box and goes to the window: it is still the box's redo there.
void TestUndo::redoKeyTheBoxDoesNotBindStaysWithTheBox() {
    Started s;
    s.type(s.control<QLineEdit>("E_GW"), QStringLiteral("1234"));
    QTest::mouseClick(s.control<QPushButton>("BB_RG"), Qt::LeftButton);
    QVERIFY(s.history().canRedo());
    auto* search = child<SearchBox>(s.main(), "E_S");
    struct NoCtrlY : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::ShortcutOverride &&
                static_cast<QKeyEvent*>(event)->keyCombination() ==
                    QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
                event->ignore();
                return true;
            }
            return QObject::eventFilter(watched, event);
        }
    };
    search->installEventFilter(new NoCtrlY(search));
    search->setFocus();
    QTest::mouseClick(search, Qt::LeftButton);
    QTest::keyClicks(search, QStringLiteral("BR"));
    s.undo(search);
    QCOMPARE(search->text(), QString());
    s.redo(search);
    QCOMPARE(search->text(), QStringLiteral("BR"));
    QCOMPARE(s.table(), s.loaded);
    QVERIFY(s.history().canRedo());
}

void TestUndo::trackBarAndCheckBoxAreStepsOfTheirOwn() {
    Started s;
    auto* gears = s.control<QSlider>("TB_GA");
    gears->setFocus();
    QTest::keyClick(gears, Qt::Key_Left);
    QCOMPARE(s.cell(0, 11), QStringLiteral("4"));
    child<QTabBar>(s.main(), "TS_W")->setCurrentIndex(1);
    auto* abs = s.control<QCheckBox>("CB_ABS");
    QTest::mouseClick(abs, Qt::LeftButton);
    QCOMPARE(s.cell(0, 19), QStringLiteral("0"));
    QCOMPARE(s.history().count(), 2);

    s.undo(abs);
    QCOMPARE(s.cell(0, 19), QStringLiteral("1"));
    QVERIFY(abs->isChecked());
    QCOMPARE(s.cell(0, 11), QStringLiteral("4"));
    s.undo(abs);
    QCOMPARE(gears->value(), 5);
    QCOMPARE(s.table(), s.loaded);
}

void TestUndo::undoShowsTheVehicleItChanged() {
    Started s;
    child<QTabBar>(s.main(), "TS_W")->setCurrentIndex(2);
    s.type(s.control<QLineEdit>("E_FW"), QStringLiteral("1"));
    s.choose(1);
    child<QTabBar>(s.main(), "TS_W")->setCurrentIndex(0);
    QCOMPARE(s.main().currentVehicle(), 1);
    s.undo(child<QComboBox>(s.main(), "CB_A"));
    QCOMPARE(s.main().currentVehicle(), 0);
    QCOMPARE(child<QTabBar>(s.main(), "TS_W")->currentIndex(), 2);
    QCOMPARE(s.control<QLineEdit>("E_FW")->text(), QStringLiteral("25000"));
    QCOMPARE(s.table(), s.loaded);
    // Going back to the vehicle in the editors' view is no change of its own.
    QVERIFY(!s.state().Modified());
    s.redo(child<QComboBox>(s.main(), "CB_A"));
    QCOMPARE(s.control<QLineEdit>("E_FW")->text(), QStringLiteral("1"));
}

void TestUndo::showingAVehicleMakesNoStep() {
    Started s;
    s.choose(2);
    s.choose(0);
    QTest::keyClicks(child<SearchBox>(s.main(), "E_S"), QStringLiteral("B"));
    QCOMPARE(s.history().count(), 0);
    QVERIFY(!s.history().canUndo());
}

void TestUndo::modifiedFollowsTheSavedState() {
    Started s;
    auto* weight = s.control<QLineEdit>("E_GW");
    s.type(weight, QStringLiteral("1111"));
    weight->clearFocus();
    QVERIFY(s.state().Modified());
    child<QPushButton>(s.main(), "BB_S")->click();
    VERIFY_BOXES(s.tp->prompter);
    QVERIFY(!s.state().Modified());
    const QString saved = s.table();
    s.type(weight, QStringLiteral("2222"));
    QVERIFY(s.state().Modified());
    s.undo(weight);
    QCOMPARE(s.table(), saved);
    QVERIFY(!s.state().Modified());
    s.undo(weight);
    QCOMPARE(s.table(), s.loaded);
    QVERIFY(s.state().Modified()); // the file on disk holds 1111 now
    s.redo(weight);
    QVERIFY(!s.state().Modified());
}

void TestUndo::loadClearsTheSteps() {
    Started s;
    s.type(s.control<QLineEdit>("E_GW"), QStringLiteral("5"));
    s.tp->prompter.expect(BoxKind::Confirmation, unsavedChangesOnLoadQuestion(), Button::No);
    child<QPushButton>(s.main(), "BB_L")->click();
    VERIFY_BOXES(s.tp->prompter);
    QCOMPARE(s.history().count(), 0);
    QCOMPARE(s.table(), s.loaded);
    s.undo(child<QComboBox>(s.main(), "CB_A"));
    QCOMPARE(s.table(), s.loaded);
}

void TestUndo::buttonsFollowTheSteps() {
    Started s;
    auto* undo = s.control<QPushButton>("BB_RG");
    auto* redo = s.control<QPushButton>("BB_WH");
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    s.type(s.control<QLineEdit>("E_GW"), QStringLiteral("5"));
    QVERIFY(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(s.table(), s.loaded);
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    QCOMPARE(s.cell(0, 1), QStringLiteral("5"));
}

// A value the editors would show otherwise (a slider beyond its scale) is put back as the
// file had it, not as the editor showed it.
void TestUndo::textsThatEditorsCannotShowComeBackExactly() {
    QByteArray file = fixtureBytes(QStringLiteral("editors/vehicles.cfg"));
    file.replace("ALPHA    1500.0 4000.0 2.0  0.0  0.0 -0.1",
                 "ALPHA    1500.0 4000.0 2.0  -12.5  0.0 -0.1");
    Started s(file);
    QCOMPARE(s.cell(0, 4), QStringLiteral("-12,5"));
    auto* bar = s.control<BarSlider>("PB_SX");
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(150, 8));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(150, 8));
    QCOMPARE(s.cell(0, 4), QStringLiteral("5,0"));
    s.undo(bar);
    QCOMPARE(s.cell(0, 4), QStringLiteral("-12,5"));
    QCOMPARE(s.table(), s.loaded);
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
