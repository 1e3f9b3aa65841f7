// The compare window's rules without a window: value names, tuning names, value copies.
#include "compare/compare_rules.h"

#include <QTest>

using namespace vexkor;

Q_DECLARE_METATYPE(vexkor::ValueCopy)

class TestCompareRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesDiffer_data();
    void valuesDiffer();
    void valueNames_data();
    void valueNames();
    void currentTuningLine();
    void copiedTuningLine_data();
    void copiedTuningLine();
    void tuningNameTaken_data();
    void tuningNameTaken();
    void tuningNameProblem_data();
    void tuningNameProblem();
    void valueCopy_data();
    void valueCopy();
};

void TestCompareRules::valueNames_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::newRow("no row") << -1 << "Name";
    QTest::newRow("0") << 0 << "Name";
    QTest::newRow("3 umlaut") << 3 << "Trägheit";
    QTest::newRow("12 own spelling") << 12 << "Maximale Geschwingkeit";
    QTest::newRow("20") << 20 << "Maximaler Einschlagwinkel";
    QTest::newRow("27") << 27 << "Anti-Neigungs-Faktor";
    QTest::newRow("35") << 35 << "Animationsgruppe";
    QTest::newRow("beyond") << 36 << "Name";
}

void TestCompareRules::valueNames() {
    QFETCH(int, row);
    QFETCH(QString, name);
    QCOMPARE(ValueNameText(row), name);
    // Every row has its own name.
    QStringList all;
    for (const QString& n : ValueNames())
        all << n;
    all.removeDuplicates();
    QCOMPARE(all.size(), 36);
}

void TestCompareRules::currentTuningLine() {
    TuningRow current;
    for (int c = 0; c < 36; ++c)
        current[static_cast<std::size_t>(c)] = QStringLiteral("%1,5").arg(c);
    current[0] = QStringLiteral("LANDSTAL");
    current[35] = QStringLiteral("1 2 0 ANIM");
    const QString line = CurrentTuningLine(current);
    QVERIFY(line.startsWith(QStringLiteral("Aktuelles Tuning|||LANDSTAL 1.5 2.5 ")));
    QVERIFY(line.endsWith(QStringLiteral(" 34.5 1 2 0 ANIM")));
    QVERIFY(!line.contains(QLatin1Char(',')));
    // Read back it gives the values again, with commas.
    const SplitValues split = SplitTuningValues(TuningValuesPart(line));
    QVERIFY(!split.incomplete);
    QCOMPARE(split.values, current);
}

void TestCompareRules::copiedTuningLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("result");
    QTest::newRow("saved line") << "Renn|Schnell|01.02.2026|LANDSTAL 1700.0 5000.0 x y"
                                << "Renn 2"
                                << "Renn 2|Schnell|01.02.2026|BRAVURA 1700.0 5000.0 x y";
    QTest::newRow("same name") << "Renn|Schnell|01.02.2026|LANDSTAL 1.5"
                               << "Renn"
                               << "Renn|Schnell|01.02.2026|BRAVURA 1.5";
    QTest::newRow("current values") << "Aktuelles Tuning|||LANDSTAL 1.5 2"
                                    << "Aktuelles Tuning"
                                    << "Aktuelles Tuning|||BRAVURA 1.5 2";
    QTest::newRow("bar in values") << "A|B|C|LANDSTAL 1|2"
                                   << "N"
                                   << "N|B|C|BRAVURA 1|2";
    QTest::newRow("name only") << "A|B|C|LANDSTAL"
                               << "N"
                               << "N|B|C|BRAVURA";
    QTest::newRow("too few separators") << "A|LANDSTAL 1.5"
                                        << "N"
                                        << "N|||BRAVURA 1.5";
}

void TestCompareRules::copiedTuningLine() {
    QFETCH(QString, line);
    QFETCH(QString, newName);
    QFETCH(QString, result);
    QCOMPARE(CopiedTuningLine(line, newName, QStringLiteral("BRAVURA")), result);
}

void TestCompareRules::tuningNameTaken_data() {
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("proposed");
    const QStringList list{"Aktuelles Tuning", "Standard", "Renn", "Tuning 01"};
    QTest::newRow("saved name") << list << "Renn" << true << "Renn 2";
    QTest::newRow("Standard") << list << "Standard" << true << "Standard 2";
    QTest::newRow("entry 0 does not count")
        << list << "Aktuelles Tuning" << false << "Aktuelles Tuning 2";
    QTest::newRow("case-sensitive") << list << "renn" << false << "renn 2";
    QTest::newRow("exact, no prefix") << list << "Tuning 0" << false << "Tuning 0 2";
    QTest::newRow("empty list") << QStringList{} << "Renn" << false << "Renn 2";
    QTest::newRow("twice entry 0") << QStringList{"X", "X"} << "X" << true << "X 2";
}

void TestCompareRules::tuningNameTaken() {
    QFETCH(QStringList, list);
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QCOMPARE(TuningNameTaken(name, list), taken);
    QTEST(ProposedTuningName(name), "proposed");
}

void TestCompareRules::tuningNameProblem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("plain") << "Renn 2" << false;
    QTest::newRow("whole alphabet part") << "ÄÖÜäöüß -_,;.:/&+=" << false;
    QTest::newRow("50 characters") << QString(50, QLatin1Char('a')) << false;
    QTest::newRow("51 characters") << QString(51, QLatin1Char('a')) << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("bar") << "Renn|2" << true;
    QTest::newRow("hash") << "Renn#2" << true;
    QTest::newRow("import's number") << "Sport (2) 2" << false;
    QTest::newRow("import's mark") << "MYCAR: Sport = Standard 2" << false;
    QTest::newRow("control character") << QStringLiteral("Renn\x01") << true;
    QTest::newRow("all blank") << "   " << true;
    QTest::newRow("tab") << "Renn\t2" << true;
    QTest::newRow("line break") << "Renn\n2" << true;
}

void TestCompareRules::tuningNameProblem() {
    QFETCH(QString, name);
    QFETCH(bool, refused);
    const auto problem = TuningNameProblem(name);
    QCOMPARE(problem.has_value(), refused);
    if (problem)
        QVERIFY(!problem->isEmpty());
}

void TestCompareRules::valueCopy_data() {
    QTest::addColumn<int>("sourceVehicle");
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<int>("sourceTuning");
    QTest::addColumn<int>("targetVehicle");
    QTest::addColumn<QString>("targetName");
    QTest::addColumn<int>("targetTuning");
    QTest::addColumn<QString>("targetTuningName");
    QTest::addColumn<bool>("targetLoaded");
    QTest::addColumn<int>("row");
    QTest::addColumn<ValueCopy>("result");
    using V = ValueCopy;
    // clang-format off
    QTest::newRow("into current of other") << 0 << "A" << 1 << 1 << "B" << 0 << "Aktuelles Tuning" << true << 5 << V::Copy;
    QTest::newRow("into saved of other") << 0 << "A" << 0 << 1 << "B" << 2 << "Renn" << true << 5 << V::Copy;
    QTest::newRow("onto Standard") << 0 << "A" << 0 << 1 << "B" << 1 << "Standard" << true << 5 << V::Protected;
    QTest::newRow("onto own Standard") << 0 << "A" << 1 << 0 << "A" << 1 << "Standard" << true << 5 << V::Protected;
    QTest::newRow("name row, other vehicle") << 0 << "A" << 0 << 1 << "B" << 2 << "Renn" << true << 0 << V::VehicleSpecific;
    QTest::newRow("name row, same vehicle") << 0 << "A" << 0 << 0 << "A" << 2 << "Renn" << true << 0 << V::Nothing;
    QTest::newRow("name row, same name other line") << 0 << "A" << 0 << 3 << "A" << 2 << "Renn" << true << 0 << V::VehicleSpecific;
    QTest::newRow("same vehicle, other tuning") << 0 << "A" << 2 << 0 << "A" << 0 << "Aktuelles Tuning" << true << 5 << V::Copy;
    QTest::newRow("same vehicle, same tuning") << 0 << "A" << 2 << 0 << "A" << 2 << "Renn" << true << 5 << V::Nothing;
    QTest::newRow("same vehicle, both current") << 0 << "A" << 0 << 0 << "A" << 0 << "Aktuelles Tuning" << true << 5 << V::Nothing;
    QTest::newRow("other vehicles, both current") << 0 << "A" << 0 << 1 << "B" << 0 << "Aktuelles Tuning" << true << 5 << V::Copy;
    QTest::newRow("other vehicles, equal index") << 0 << "A" << 2 << 1 << "B" << 2 << "Renn" << true << 5 << V::Copy;
    QTest::newRow("one file, two lines, equal index") << 0 << "A" << 2 << 3 << "A" << 2 << "Renn" << true << 5 << V::Nothing;
    QTest::newRow("one file, two lines, both current") << 0 << "A" << 0 << 3 << "A" << 0 << "Aktuelles Tuning" << true << 5 << V::Copy;
    QTest::newRow("target never loaded") << 0 << "A" << 0 << 1 << "B" << 0 << "Aktuelles Tuning" << false << 5 << V::Nothing;
    QTest::newRow("no row") << 0 << "A" << 0 << 1 << "B" << 0 << "Aktuelles Tuning" << true << -1 << V::Nothing;
    QTest::newRow("no target tuning") << 0 << "A" << 0 << 1 << "B" << -1 << "" << true << 5 << V::Nothing;
    QTest::newRow("no source tuning") << 0 << "A" << -1 << 1 << "B" << 0 << "Aktuelles Tuning" << true << 5 << V::Nothing;
    // clang-format on
}

void TestCompareRules::valueCopy() {
    QFETCH(int, sourceVehicle);
    QFETCH(QString, sourceName);
    QFETCH(int, sourceTuning);
    QFETCH(int, targetVehicle);
    QFETCH(QString, targetName);
    QFETCH(int, targetTuning);
    QFETCH(QString, targetTuningName);
    QFETCH(bool, targetLoaded);
    QFETCH(int, row);
    QFETCH(ValueCopy, result);
    const CopySide source{sourceVehicle, sourceName, sourceTuning, QStringLiteral("x"), true};
    const CopySide target{targetVehicle, targetName, targetTuning, targetTuningName, targetLoaded};
    QCOMPARE(DecideValueCopy(source, target, row), result);
}

void TestCompareRules::valuesDiffer_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("differ");
    QTest::newRow("same text") << "3500,0"
                               << "3500,0" << false;
    QTest::newRow("same number, other digits") << "1400,0"
                                               << "1400" << false;
    QTest::newRow("another number") << "3500,0"
                                    << "2650,0" << true;
    QTest::newRow("signs") << "-0,1"
                           << "0,1" << true;
    QTest::newRow("letters") << "R"
                             << "F" << true;
    QTest::newRow("same letters, spaces around") << " P "
                                                 << "P" << false;
    QTest::newRow("hex flags") << "40000001"
                               << "4000A001" << true;
    QTest::newRow("a number and a text") << "1"
                                         << "1a" << true;
    QTest::newRow("both empty") << ""
                                << "" << false;
}

void TestCompareRules::valuesDiffer() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QTEST(ValuesDiffer(a, b), "differ");
    QTEST(ValuesDiffer(b, a), "differ");
}

QTEST_GUILESS_MAIN(TestCompareRules)
#include "tst_compare_rules.moc"
