// "Mehrere Fahrzeuge ändern" through its window: filter and kind, the choice of vehicles,
// the operations of each kind of column, the result texts, the skipped ones, one step.
#include "core/settings_lines.h"
#include "handling/batch_edit.h"
#include "handling/change_list.h"
#include "handling/field_catalogue.h"
#include "handling/program_state.h"
#include "handling/record_tables.h"
#include "handling/value_history.h"
#include "main_window/U_VX.h"
#include "main_window/U_VX_Aenderungen.h"
#include "main_window/U_VX_Mehrfach.h"
#include "main_window/value_editors.h"
#include "support/started_program.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>

using namespace vexkor;
using namespace vexkor::test;

Q_DECLARE_METATYPE(vexkor::BatchOperation)

namespace {

const QString kCopy = QStringLiteral("Kopien/Kopie von handling.cfg");

// The program on the fixture of every kind, saving straight into the copy, with the window
// opened by its button.
struct Several : StartedProgram {
    Several()
        : StartedProgram(
              fixtureBytes(QStringLiteral("several/handling.cfg")),
              {{SaveAutomatically, QStringLiteral("1")}, {AskEachTime, QStringLiteral("0")}}) {
        child<QPushButton>(main(), "BB_MF")->click();
        w = tp->find<TVX_Mehrfach>("TVX_Mehrfach");
        if (!w || !w->isVisible())
            qFatal("the window did not open");
    }
    TVX_Mehrfach* w = nullptr;
    TVX_Mehrfach::Controls& u() { return w->ui(); }

    void filter(const QString& text) {
        u().E_F->clear();
        QTest::keyClicks(u().E_F, text);
    }
    void kind(int index) {
        u().CB_K->setCurrentIndex(index);
        Q_EMIT u().CB_K->activated(index);
    }
    void chooseAll() { u().BB_FA->click(); }
    void value(int column) {
        const int index = u().CB_S->findData(column);
        u().CB_S->setCurrentIndex(index);
        Q_EMIT u().CB_S->activated(index);
    }
    void operation(BatchOperation op) {
        const int index = u().CB_O->findData(static_cast<int>(op));
        QVERIFY(index >= 0);
        u().CB_O->setCurrentIndex(index);
        Q_EMIT u().CB_O->activated(index);
    }
    void operand(const QString& text) {
        u().E_W->clear();
        // QTest types ASCII only; a typographic minus comes as a paste would bring it.
        if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 128; }))
            QTest::keyClicks(u().E_W, text);
        else
            u().E_W->insert(text);
    }
    void choice(const QString& value) {
        const int index = u().CB_W->findData(value);
        QVERIFY(index >= 0);
        u().CB_W->setCurrentIndex(index);
        Q_EMIT u().CB_W->activated(index);
    }
    QStringList column(QTreeView* view, int section) {
        QStringList texts;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            texts << view->model()->index(r, section).data().toString();
        return texts;
    }
    QStringList listed() { return column(u().LB_F, 0); }
    QStringList names(const QVector<int>& vehicles) {
        QStringList list;
        for (int v : vehicles)
            list << state().GetVehicleValue(v, ColName);
        return list;
    }
    // The preview's "Danach" of the vehicle.
    QString after(const QString& name) {
        const QStringList vehicles = column(u().LB_V, 0);
        const auto row = vehicles.indexOf(name);
        return row < 0 ? QString() : column(u().LB_V, 2).at(row);
    }
    int vehicle(const QString& name) { return vehicleNames().indexOf(name); }
    QStringList vehicleNames() { return main().vehicleNames(); }
    QString file(const QString& name, int column) {
        QString text = state().GetVehicleValue(vehicle(name), column);
        return text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QTreeView* list = u().LB_F;
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
    }
};

} // namespace

class TestSeveralVehicles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensByItsKey();
    void filterAndKind_data();
    void filterAndKind();
    void choiceOfVehiclesWithTheMouseAndAcrossFilters();
    void operationsByColumnKind_data();
    void operationsByColumnKind();
    void resultTexts_data();
    void resultTexts();
    void skippedWithTheirReasons();
    void oneStepTakenBackByteForByte();
    void savedFileChangesOnlyTheValuesChanged();
    void followsAKindChangedElsewhere();
    void followsAnotherFile_data();
    void followsAnotherFile();
};

void TestSeveralVehicles::opensByItsKey() {
    Several p;
    p.w->hide();
    p.main().activateWindow();
    QApplication::setActiveWindow(&p.main());
    QTest::keyClick(&p.main(), Qt::Key_M, Qt::ControlModifier);
    QVERIFY(p.w->isVisible());
    QCOMPARE(child<QPushButton>(p.main(), "BB_MF")->text(), QStringLiteral("&Mehrere …"));
    QCOMPARE(TVX_Mehrfach::kindCaptions(), (QStringList{"Alle Fahrzeuge", "Autos", "Motorräder",
                                                        "Boote", "Flugzeuge", "Hubschrauber"}));
    // Every column but the name, by caption, in file order, then the section values.
    QCOMPARE(p.u().CB_S->count(), 35 + 15 + 14 + 21);
    QCOMPARE(p.u().CB_S->itemText(0), QStringLiteral("Gewicht"));
    QCOMPARE(p.u().CB_S->itemText(34), QStringLiteral("Animationsgruppe"));
    QCOMPARE(p.u().CB_S->itemText(35), QStringLiteral("Motorrad: Schwerpunkt beim Vorbeugen"));
    QCOMPARE(p.u().CB_S->itemText(50), QStringLiteral("Boot: Schub nach vorn"));
    QCOMPARE(p.u().CB_S->itemData(84).toInt(), kAnimGroupFirstColumn - 1);
    QCOMPARE(p.listed().size(), 8);
}

void TestSeveralVehicles::filterAndKind_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("listed");
    const QStringList all = {"ALPHA", "BRAVO",  "BIKEONE", "BIKETWO",
                             "BOATY", "PLANEX", "HELIX",   "BADCAR"};
    QTest::newRow("everything") << "" << 0 << all;
    QTest::newRow("cars: no kind flag, or none readable")
        << "" << 1 << QStringList{"ALPHA", "BRAVO", "BADCAR"};
    QTest::newRow("bikes") << "" << 2 << QStringList{"BIKEONE", "BIKETWO"};
    QTest::newRow("boats") << "" << 3 << QStringList{"BOATY"};
    QTest::newRow("planes") << "" << 4 << QStringList{"PLANEX"};
    QTest::newRow("helicopters") << "" << 5 << QStringList{"HELIX"};
    QTest::newRow("part of the name, any case") << "iKe" << 0 << QStringList{"BIKEONE", "BIKETWO"};
    QTest::newRow("name and kind") << "a" << 1 << QStringList{"ALPHA", "BRAVO", "BADCAR"};
    QTest::newRow("name of another kind") << "bike" << 3 << QStringList{};
    QTest::newRow("in the middle") << "LAN" << 0 << QStringList{"PLANEX"};
}

void TestSeveralVehicles::filterAndKind() {
    QFETCH(QString, filter);
    QFETCH(int, kind);
    QFETCH(QStringList, listed);
    Several p;
    p.kind(kind);
    p.filter(filter);
    QCOMPARE(p.listed(), listed);
    // The kind column says each one's kind.
    if (kind > 0) {
        for (const QString& k : p.column(p.u().LB_F, 1))
            QCOMPARE(
                k, (QStringList{"", "Auto", "Motorrad", "Boot", "Flugzeug", "Hubschrauber"})[kind]);
    }
}

void TestSeveralVehicles::choiceOfVehiclesWithTheMouseAndAcrossFilters() {
    Several p;
    p.value(ColGewicht);
    p.operation(BatchOperation::Add);
    p.operand(QStringLiteral("10"));
    QCOMPARE(p.u().L_F->text(), QStringLiteral("0 von 8 Fahrzeugen gewählt"));
    QVERIFY(!p.u().BB_U->isEnabled());
    p.clickRow(1);
    p.clickRow(3, Qt::ControlModifier);
    QCOMPARE(p.names(p.w->chosenVehicles()), (QStringList{"BRAVO", "BIKETWO"}));
    QCOMPARE(p.column(p.u().LB_V, 0), (QStringList{"BRAVO", "BIKETWO"}));
    QCOMPARE(p.u().L_F->text(), QStringLiteral("2 von 8 Fahrzeugen gewählt"));
    QVERIFY(p.u().BB_U->isEnabled());
    p.clickRow(6, Qt::ShiftModifier);
    QCOMPARE(p.names(p.w->chosenVehicles()),
             (QStringList{"BRAVO", "BIKETWO", "BOATY", "PLANEX", "HELIX"}));

    // A filter hides some; what it hides is not changed, and comes back chosen.
    p.filter(QStringLiteral("bi"));
    QCOMPARE(p.names(p.w->chosenVehicles()), QStringList{"BIKETWO"});
    QCOMPARE(p.column(p.u().LB_V, 0), QStringList{"BIKETWO"});
    p.filter(QString());
    QCOMPARE(p.names(p.w->chosenVehicles()),
             (QStringList{"BRAVO", "BIKETWO", "BOATY", "PLANEX", "HELIX"}));

    p.kind(2);
    p.chooseAll();
    p.kind(0);
    QCOMPARE(p.names(p.w->chosenVehicles()),
             (QStringList{"BRAVO", "BIKEONE", "BIKETWO", "BOATY", "PLANEX", "HELIX"}));
    p.u().BB_FK->click();
    QVERIFY(p.w->chosenVehicles().isEmpty());
    QVERIFY(p.w->preview().isEmpty());
    QVERIFY(!p.u().BB_U->isEnabled());
}

void TestSeveralVehicles::operationsByColumnKind_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("choices"); // empty: a number is typed
    const QStringList numbers = {"Setzen auf", "Addieren", "Multiplizieren mit",
                                 "Um Prozent ändern"};
    QTest::newRow("decimal") << int(ColTraktionsverlust) << numbers << QStringList{};
    QTest::newRow("whole") << int(ColFahrzeugWert) << numbers << QStringList{};
    QTest::newRow("drive") << int(ColAntriebsart) << QStringList{"Setzen auf"}
                           << QStringList{"Frontantrieb (F)", "Heckantrieb (R)",
                                          "Allradantrieb (4)"};
    QTest::newRow("engine") << int(ColMotortyp) << QStringList{"Setzen auf"}
                            << QStringList{"Benzinmotor (P)", "Dieselmotor (D)",
                                           "Elektromotor (E)"};
    QTest::newRow("ABS") << int(ColABS) << QStringList{"Setzen auf"}
                         << QStringList{"an (1)", "aus (0)"};
    QTest::newRow("lights") << int(ColFrontlichter) << QStringList{"Setzen auf"}
                            << QStringList{"lang (0)", "klein (1)", "groß (2)", "hoch (3)"};
}

void TestSeveralVehicles::operationsByColumnKind() {
    QFETCH(int, column);
    QFETCH(QStringList, operations);
    QFETCH(QStringList, choices);
    Several p;
    p.value(column);
    QStringList offered;
    for (int i = 0; i < p.u().CB_O->count(); ++i)
        offered << p.u().CB_O->itemText(i);
    QCOMPARE(offered, operations);
    QCOMPARE(p.u().E_W->isVisible(), choices.isEmpty());
    QCOMPARE(p.u().CB_W->isVisible(), !choices.isEmpty());
    QStringList shown;
    for (int i = 0; i < p.u().CB_W->count(); ++i)
        shown << p.u().CB_W->itemText(i);
    if (!choices.isEmpty())
        QCOMPARE(shown, choices);

    // The flag columns' bits are named as on "Details".
    p.value(ColWagenDetails);
    offered.clear();
    for (int i = 0; i < p.u().CB_O->count(); ++i)
        offered << p.u().CB_O->itemText(i);
    QCOMPARE(offered, (QStringList{"Bit setzen", "Bit löschen"}));
    QCOMPARE(p.u().CB_W->count(), 32);
    QCOMPARE(p.u().CB_W->itemText(24), QStringLiteral("Motorrad (IS_BIKE)"));
    p.value(ColHandlingDetails);
    QCOMPARE(p.u().CB_W->itemText(27), QStringLiteral("Bit 27 (ohne Namen)"));
}

void TestSeveralVehicles::resultTexts_data() {
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<int>("column");
    QTest::addColumn<BatchOperation>("operation");
    QTest::addColumn<QString>("operand"); // typed, or the value chosen
    QTest::addColumn<QString>("before");  // file form
    QTest::addColumn<QString>("after");
    using Op = BatchOperation;
    // Decimal columns: the shortest text of the float, as many decimals as before at least.
    QTest::newRow("0.65 * 1.1") << "ALPHA" << int(ColTraktionsverlust) << Op::Multiply << "1,1"
                                << "0.65"
                                << "0.715";
    QTest::newRow("1500 + 0.5") << "ALPHA" << int(ColGewicht) << Op::Add << "0,5"
                                << "1500.0"
                                << "1500.5";
    QTest::newRow("25 % more of 0.000005")
        << "ALPHA" << int(ColFederungsgeschwindigkeit) << Op::Percent << "25"
        << "0.000005"
        << "0.00000625";
    QTest::newRow("25 % of 0.000005")
        << "ALPHA" << int(ColFederungsgeschwindigkeit) << Op::Multiply << "0,25"
        << "0.000005"
        << "0.00000125";
    QTest::newRow("10 % less of 2") << "BRAVO" << int(ColGewicht) << Op::Percent << "-10"
                                    << "2.0"
                                    << "1.8";
    QTest::newRow("typographic minus") << "BRAVO" << int(ColGewicht) << Op::Percent << "\u221210"
                                       << "2.0"
                                       << "1.8";
    QTest::newRow("typed point is a comma")
        << "ALPHA" << int(ColTraktionsverlust) << Op::Multiply << "1.1"
        << "0.65"
        << "0.715";
    QTest::newRow("set keeps the decimals")
        << "ALPHA" << int(ColMaxGeschwindigkeit) << Op::Set << "250"
        << "200.0"
        << "250.0";
    QTest::newRow("no exponent") << "ALPHA" << int(ColMaxGeschwindigkeit) << Op::Set << "0,00001"
                                 << "200.0"
                                 << "0.00001";
    QTest::newRow("negative") << "ALPHA" << int(ColSchwerpunktZ) << Op::Add << "-0,2"
                              << "-0.1"
                              << "-0.3";
    // Whole-number columns: rounded half away from zero.
    QTest::newRow("whole * 1.1") << "ALPHA" << int(ColFahrzeugWert) << Op::Multiply << "1,1"
                                 << "25000"
                                 << "27500";
    QTest::newRow("whole half up") << "BRAVO" << int(ColFahrzeugWert) << Op::Multiply << "0,5"
                                   << "15"
                                   << "8";
    QTest::newRow("whole half down") << "BIKETWO" << int(ColFahrzeugWert) << Op::Multiply << "0,5"
                                     << "-15"
                                     << "-8";
    QTest::newRow("gears set with decimals") << "BRAVO" << int(ColGaenge) << Op::Set << "4,5"
                                             << "4"
                                             << "5";
    QTest::newRow("gears percent") << "BRAVO" << int(ColGaenge) << Op::Percent << "10"
                                   << "4"
                                   << "4";
    // Letter and choice columns.
    QTest::newRow("drive") << "ALPHA" << int(ColAntriebsart) << Op::Set << "R"
                           << "F"
                           << "R";
    QTest::newRow("engine") << "ALPHA" << int(ColMotortyp) << Op::Set << "E"
                            << "P"
                            << "E";
    QTest::newRow("ABS off") << "ALPHA" << int(ColABS) << Op::Set << "0"
                             << "1"
                             << "0";
    QTest::newRow("rear lights") << "ALPHA" << int(ColHecklichter) << Op::Set << "3"
                                 << "1"
                                 << "3";
    // Flag columns keep their width and letter case.
    QTest::newRow("bit set on c0002004") << "ALPHA" << int(ColHandlingDetails) << Op::SetBit << "3"
                                         << "c0002004"
                                         << "c000200c";
    QTest::newRow("bit cleared on c0002004")
        << "ALPHA" << int(ColHandlingDetails) << Op::ClearBit << "31"
        << "c0002004"
        << "40002004";
    QTest::newRow("bit set that is set") << "ALPHA" << int(ColHandlingDetails) << Op::SetBit << "2"
                                         << "c0002004"
                                         << "c0002004";
    QTest::newRow("IS_BIKE on model flags") << "ALPHA" << int(ColWagenDetails) << Op::SetBit << "24"
                                            << "40002004"
                                            << "41002004";
    QTest::newRow("a bit on 0") << "BRAVO" << int(ColWagenDetails) << Op::SetBit << "27"
                                << "0"
                                << "8000000";
    // Section values, in their own lines.
    QTest::newRow("bike line") << "BIKEONE" << kBikeFirstColumn << Op::Multiply << "1,5"
                               << "0.1"
                               << "0.15";
    QTest::newRow("short bike line, a value it has")
        << "BIKETWO" << kBikeFirstColumn + 11 << Op::Add << "-5"
        << "-22.0"
        << "-27.0";
    QTest::newRow("boat line") << "BOATY" << kBoatFirstColumn + 11 << Op::Percent << "0,1"
                               << "0.999"
                               << "0.999999";
}

void TestSeveralVehicles::resultTexts() {
    QFETCH(QString, vehicle);
    QFETCH(int, column);
    QFETCH(BatchOperation, operation);
    QFETCH(QString, operand);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Several p;
    p.filter(vehicle);
    p.chooseAll();
    QCOMPARE(p.names(p.w->chosenVehicles()), QStringList{vehicle});
    p.value(column);
    p.operation(operation);
    if (p.u().CB_W->isVisible())
        p.choice(operand);
    else
        p.operand(operand);
    QCOMPARE(p.file(vehicle, column), before);
    QString shown = after;
    shown.replace(QLatin1Char('.'), QLatin1Char(','));
    if (before == after)
        shown += QStringLiteral(" (unverändert)");
    QCOMPARE(p.after(vehicle), shown);
    QCOMPARE(p.u().BB_U->isEnabled(), before != after);
    p.u().BB_U->click();
    QCOMPARE(p.file(vehicle, column), after);
    QCOMPARE(p.state().Modified(), before != after);
    // The line as the file will hold it.
    const QStringList saved = savedForm(p.state());
    const HandlingDocument& doc = p.state().doc;
    const RecordTable* table = tableOfColumn(column);
    const int line = column < kColumnCount ? doc.LB_IDL.at(p.vehicle(vehicle)).toInt()
                                           : doc.sectionLine(p.vehicle(vehicle), table->kind);
    const int word = column < kColumnCount ? column : column - table->firstColumn + 2;
    const QStringList words = saved.at(line).simplified().split(QLatin1Char(' '));
    QCOMPARE(words.at(word), after);
}

void TestSeveralVehicles::skippedWithTheirReasons() {
    Several p;
    p.chooseAll();
    p.value(ColTraktionsverlust);
    p.operation(BatchOperation::Multiply);
    p.operand(QStringLiteral("2"));
    QCOMPARE(p.after(QStringLiteral("BADCAR")),
             QStringLiteral("übersprungen: \u201Eabc\u201C ist keine Zahl"));
    QCOMPARE(p.after(QStringLiteral("ALPHA")), QStringLiteral("1,30"));
    QCOMPARE(p.u().L_V->text(), QStringLiteral("Ändert 7, unverändert 0, übersprungen 1."));
    // Setting needs no number to start from.
    p.operation(BatchOperation::Set);
    QCOMPARE(p.after(QStringLiteral("BADCAR")), QStringLiteral("2"));
    p.operation(BatchOperation::Multiply);

    p.value(ColHandlingDetails);
    p.operation(BatchOperation::SetBit);
    p.choice(QStringLiteral("0"));
    QCOMPARE(p.after(QStringLiteral("BADCAR")),
             QStringLiteral("übersprungen: \u201Exyz\u201C ist keine Hexadezimalzahl"));
    const QByteArray untouched = p.state().GetVehicleValue(p.vehicle("BADCAR"), 32).toLatin1();
    p.u().BB_U->click();
    QCOMPARE(p.file(QStringLiteral("BADCAR"), ColHandlingDetails), QString::fromLatin1(untouched));
    QCOMPARE(p.file(QStringLiteral("ALPHA"), ColHandlingDetails), QStringLiteral("c0002005"));

    // A section value: only where the vehicle has the line and the line the value.
    p.value(kBikeFirstColumn + 13);
    p.operation(BatchOperation::Add);
    p.operand(QStringLiteral("1"));
    QCOMPARE(p.after(QStringLiteral("ALPHA")),
             QStringLiteral("übersprungen: keine Motorrad-Zeile"));
    QCOMPARE(p.after(QStringLiteral("BIKETWO")),
             QStringLiteral("übersprungen: die Zeile hat diesen Wert nicht"));
    QCOMPARE(p.after(QStringLiteral("BIKEONE")), QStringLiteral("2,00"));

    // No number typed yet: nothing to store, and the window says what is missing.
    p.value(ColGewicht);
    p.operand(QString());
    QVERIFY(p.w->preview().isEmpty());
    QVERIFY(!p.u().BB_U->isEnabled());
    QCOMPARE(p.u().L_V->text(), QStringLiteral("Geben Sie die Zahl ein, z. B. 1,1 oder -10."));
    p.operand(QStringLiteral("1,1,"));
    QVERIFY(!p.u().BB_U->isEnabled());
}

void TestSeveralVehicles::oneStepTakenBackByteForByte() {
    Several p;
    const QStringList before = savedForm(p.state());
    const int steps = p.history().count();
    p.chooseAll();
    p.value(ColGewicht);
    p.operation(BatchOperation::Percent);
    p.operand(QStringLiteral("-10"));
    // Clicked as the mouse does: the button takes the focus, so Ctrl+Z is the document's,
    // not the operand's typing.
    p.w->activateWindow();
    QTest::mouseClick(p.u().BB_U, Qt::LeftButton);
    QCOMPARE(p.history().count(), steps + 1);
    QCOMPARE(p.history().undoText(), QStringLiteral("Mehrere Fahrzeuge: Gewicht"));
    QCOMPARE(p.file(QStringLiteral("BIKEONE"), ColGewicht), QStringLiteral("315.0"));
    QCOMPARE(p.u().L_V->text(), QStringLiteral("8 Werte geändert."));
    // The preview follows: every one is where the operation put it.
    QCOMPARE(p.after(QStringLiteral("BIKEONE")), QStringLiteral("283,5"));

    // The change list shows all eight.
    child<QPushButton>(p.main(), "BB_AE")->click();
    auto* changes = p.tp->find<TVX_Aenderungen>("TVX_Aenderungen");
    QCOMPARE(changes->list()->rowCount(), 8);

    // The main window shows the current vehicle's new value.
    QCOMPARE(p.editors().editField(ColGewicht)->text(), QStringLiteral("1350,0"));

    pressUndoKey(p.w, false);
    QCOMPARE(savedForm(p.state()), before);
    QVERIFY(!p.state().Modified());
    QCOMPARE(changes->list()->rowCount(), 0);
    QCOMPARE(p.editors().editField(ColGewicht)->text(), QStringLiteral("1500,0"));
    pressUndoKey(p.w, true);
    QCOMPARE(p.file(QStringLiteral("BIKEONE"), ColGewicht), QStringLiteral("315.0"));
}

void TestSeveralVehicles::savedFileChangesOnlyTheValuesChanged() {
    Several p;
    const QByteArray original = p.folder.read(kSampleHandlingFile);
    p.kind(2);
    p.chooseAll();
    p.value(ColGewicht);
    p.operation(BatchOperation::Multiply);
    p.operand(QStringLiteral("0,9"));
    p.u().BB_U->click();
    child<QPushButton>(p.main(), "BB_S")->click();
    QVERIFY(p.folder.exists(kCopy));
    QByteArray expected = original;
    expected.replace("BIKEONE   350.0", "BIKEONE   315.0");
    expected.replace("BIKETWO   500.0", "BIKETWO   450.0");
    QCOMPARE(p.folder.read(kCopy), expected);
}

void TestSeveralVehicles::followsAKindChangedElsewhere() {
    Several p;
    p.kind(3);
    QCOMPARE(p.listed(), QStringList{"BOATY"});
    // The Details page (or an undo) makes ALPHA a boat: the list follows at once.
    p.state().SetVehicleValue(p.vehicle("ALPHA"), ColWagenDetails, QStringLiteral("8000000"));
    QCOMPARE(p.listed(), (QStringList{"ALPHA", "BOATY"}));
    p.history().undo();
    QCOMPARE(p.listed(), QStringList{"BOATY"});
}

void TestSeveralVehicles::followsAnotherFile_data() {
    QTest::addColumn<bool>("hidden");
    QTest::newRow("open") << false;
    QTest::newRow("closed meanwhile") << true;
}

// Another file loaded: the list and the kinds are the new file's, with the filter kept and
// nothing chosen; a closed window reads them when it opens again, not before.
void TestSeveralVehicles::followsAnotherFile() {
    QFETCH(bool, hidden);
    Several p;
    p.kind(3);
    p.chooseAll();
    QCOMPARE(p.names(p.w->chosenVehicles()), QStringList{"BOATY"});
    if (hidden)
        p.w->close();
    p.folder.write(kSampleHandlingFile,
                   fixtureBytes(QStringLiteral("several/handling.cfg")).replace("BOATY", "BOATZ"));
    child<QPushButton>(p.main(), "BB_L")->click();
    QVERIFY(p.vehicleNames().contains(QStringLiteral("BOATZ")));
    if (hidden) {
        QVERIFY(p.w->listedVehicles().isEmpty());
        child<QPushButton>(p.main(), "BB_MF")->click();
        QVERIFY(p.w->isVisible());
    }
    QCOMPARE(p.listed(), QStringList{"BOATZ"});
    QVERIFY(p.w->chosenVehicles().isEmpty());
    VERIFY_BOXES(p.tp->prompter);
}

QTEST_MAIN(TestSeveralVehicles)
#include "tst_several_vehicles.moc"
