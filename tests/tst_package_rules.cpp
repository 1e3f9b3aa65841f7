#include "packages/package_rules.h"
#include "support/test_helpers.h"
#include "tuning_files/tuning_store.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace vexkor;
using namespace vexkor::test;

Q_DECLARE_METATYPE(vexkor::ImportOptions)

namespace {

const QString kTarget = QStringLiteral("TARGET");

QString line(const QString& name, const QString& values, const QString& vehicle = kTarget) {
    return name + QStringLiteral("|Ohne Beschreibung|01.02.2026|") + vehicle + QLatin1Char(' ') +
           values;
}

// A package line of the vehicle MYCAR.
QString fromMycar(const QString& name, const QString& values) {
    return PackageLine(QStringLiteral("MYCAR"), line(name, values, QStringLiteral("MYCAR")));
}

ImportOptions options(IdenticalTunings identical, NameClashes clashes) {
    ImportOptions o;
    o.identical = identical;
    o.clashes = clashes;
    return o;
}

QStringList firstFields(const QStringList& lines) {
    QStringList names;
    for (const QString& l : lines)
        names.append(TuningName(l));
    return names;
}

// The import's steps exactly as the rules tell them, comparisons against every earlier
// line included: the measure for the hashed version.
QStringList literalImport(const QStringList& target, const QStringList& chosen,
                          const QString& vehicle, const ImportOptions& o) {
    QStringList t = target;
    const qsizetype m = t.size();
    for (const QString& l : chosen)
        t.append(ReplaceTuningVehicle(l, vehicle));
    if (o.identical != IdenticalTunings::Keep) {
        for (qsizetype k = m; k < t.size();) {
            qsizetype equal = -1;
            for (qsizetype i = 0; i < k && equal < 0; ++i) {
                if (TuningValuesPart(t[k]) == TuningValuesPart(t[i]))
                    equal = i;
            }
            if (equal < 0) {
                ++k;
            } else if (o.identical == IdenticalTunings::Drop) {
                t.removeAt(k);
            } else {
                QString other = TuningName(t[equal]);
                if (other.contains(QStringLiteral(" = ")))
                    other = other.left(other.indexOf(QStringLiteral(" = ")));
                t[k] = TuningName(t[k]) + QStringLiteral(" = ") + other +
                       t[k].mid(t[k].indexOf(QLatin1Char('|')));
                ++k;
            }
        }
    }
    for (qsizetype k = m; k < t.size();) {
        bool clash = false;
        for (qsizetype i = 0; i < k && !clash; ++i)
            clash = TuningName(t[k]) == TuningName(t[i]);
        if (!clash) {
            ++k;
        } else if (o.clashes == NameClashes::Skip) {
            t.removeAt(k);
        } else {
            for (int n = 2;; ++n) {
                const QString candidate = TuningName(t[k]) + QStringLiteral(" (%1)").arg(n);
                bool taken = false;
                for (const QString& other : std::as_const(t))
                    taken = taken || TuningName(other) == candidate;
                if (!taken) {
                    t[k] = candidate + t[k].mid(t[k].indexOf(QLatin1Char('|')));
                    break;
                }
            }
            ++k;
        }
    }
    return t;
}

void addOptionRows(const char* prefix,
                   const std::function<void(const QByteArray&, const ImportOptions&)>& add) {
    const std::pair<const char*, IdenticalTunings> identical[] = {{"keep", IdenticalTunings::Keep},
                                                                  {"drop", IdenticalTunings::Drop},
                                                                  {"mark", IdenticalTunings::Mark}};
    const std::pair<const char*, NameClashes> clashes[] = {{"rename", NameClashes::Rename},
                                                           {"skip", NameClashes::Skip}};
    for (const auto& [iname, i] : identical) {
        for (const auto& [cname, c] : clashes)
            add(QByteArray(prefix) + '/' + iname + '/' + cname, options(i, c));
    }
}

} // namespace

class TestPackageRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writtenTexts_data();
    void writtenTexts();
    void tuningLineProblems_data();
    void tuningLineProblems();
    void nulInAPackageWarnsAndKeepsWhatStandsBefore();
    void proposedName_data();
    void proposedName();
    void extension_data();
    void extension();
    void description_data();
    void description();
    void readPackage_data();
    void readPackage();
    void readRefusesWhatIsNoFile();
    void readRefusesWhatIsTooLarge();
    void tuningsFolder();
    void import_data();
    void import();
    void importAgainAndAgain_data();
    void importAgainAndAgain();
    void importMatchesTheLiteralSteps_data();
    void importMatchesTheLiteralSteps();
};

void TestPackageRules::proposedName_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty folder") << QStringList{} << QStringLiteral("Package 01.vxk");
    QTest::newRow("gap") << QStringList{QStringLiteral("Package 01.vxk"),
                                        QStringLiteral("Package 03.vxk")}
                         << QStringLiteral("Package 02.vxk");
    QStringList nine;
    for (int n = 1; n <= 9; ++n)
        nine.append(PackageNumberName(n));
    QTest::newRow("after 09") << nine << QStringLiteral("Package 10.vxk");
    QStringList many;
    for (int n = 1; n <= 120; ++n)
        many.append(PackageNumberName(n));
    QTest::newRow("no upper limit") << many << QStringLiteral("Package 121.vxk");
    QTest::newRow("other names do not count")
        << QStringList{QStringLiteral("Package 1.vxk"), QStringLiteral("Package 01.VXK")}
        << QStringLiteral("Package 01.vxk");
}

void TestPackageRules::proposedName() {
    QFETCH(QStringList, present);
    QFETCH(QString, proposed);
    const QSet<QString> names(present.cbegin(), present.cend());
    QCOMPARE(ProposedPackageName([&](const QString& n) { return names.contains(n); }), proposed);
}

void TestPackageRules::extension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("without") << QStringLiteral("/p/Meins") << QStringLiteral("/p/Meins.vxk");
    QTest::newRow("with") << QStringLiteral("/p/Meins.vxk") << QStringLiteral("/p/Meins.vxk");
    QTest::newRow("upper case") << QStringLiteral("/p/Meins.VXK")
                                << QStringLiteral("/p/Meins.VXK.vxk");
    QTest::newRow("other") << QStringLiteral("/p/Meins.txt") << QStringLiteral("/p/Meins.txt.vxk");
    QTest::newRow("dot only") << QStringLiteral("/p/Meins.") << QStringLiteral("/p/Meins..vxk");
}

void TestPackageRules::extension() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(WithPackageExtension(chosen), written);
}

void TestPackageRules::description_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("whole line") << QStringLiteral("MYCAR: Sport|alt|01.02.2026|MYCAR 1 2")
                                << QStringLiteral("MYCAR: Sport|Neu|01.02.2026|MYCAR 1 2");
    QTest::newRow("empty description")
        << QStringLiteral("A|||MYCAR 1") << QStringLiteral("A|Neu||MYCAR 1");
    QTest::newRow("bars in the values stay")
        << QStringLiteral("A|b|c|MYCAR 1|2") << QStringLiteral("A|Neu|c|MYCAR 1|2");
    QTest::newRow("not a tuning line") << QStringLiteral("A|b|c") << QStringLiteral("A|b|c");
}

void TestPackageRules::description() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QCOMPARE(WithDescription(before, QStringLiteral("Neu")), after);
}

void TestPackageRules::tuningLineProblems_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("whole");
    QTest::newRow("whole") << "X: Sport|a|b|MYCAR 1 2" << true;
    QTest::newRow("no values") << "X: a|||" << false;
    QTest::newRow("values of blanks") << "X: a||| " << false;
    QTest::newRow("values without a vehicle name") << "X: a|||1.0 2.0" << false;
    QTest::newRow("values after a blank") << "X: a||| MYCAR 1" << true;
    QTest::newRow("a blank line exported") << "LANDSTAL: " << false;
    QTest::newRow("two bars") << "X: a|b|MYCAR 1" << false;
    QTest::newRow("too long") << "X: a|||MYCAR " + QString(kMaxPackageLineLength, QLatin1Char('1'))
                              << false;
}

void TestPackageRules::tuningLineProblems() {
    QFETCH(QString, line);
    QFETCH(bool, whole);
    QCOMPARE(!TuningLineProblem(line), whole);
    QCOMPARE(IsWholeTuningLine(line), whole);
}

void TestPackageRules::nulInAPackageWarnsAndKeepsWhatStandsBefore() {
    ProgramFolder folder;
    const QByteArray bytes("MYCAR: A|a|b|MYCAR 1\r\n\0MYCAR: B|a|b|MYCAR 2\r\n", 45);
    folder.write(QStringLiteral("p.vxk"), bytes);
    const QString path = folder.file(QStringLiteral("p.vxk"));
    const PackageRead read = ReadPackage(path);
    QVERIFY(read.ok);
    QCOMPARE(firstFields(read.lines), QStringList{"MYCAR: A"});
    QCOMPARE(read.warning, nulInPackageWarning(path, 22));
}

void TestPackageRules::readPackage_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("errorPart");
    QTest::newRow("blank lines skipped")
        << QStringLiteral("blank_lines.vxk") << true
        << QStringList{QStringLiteral("MYCAR: Standard"), QStringLiteral("OTHER: Sport")}
        << QString();
    QTest::newRow("damaged line refuses all")
        << QStringLiteral("damaged_line3.vxk") << false << QStringList{}
        << QStringLiteral("Zeile 3 ist keine vollständige Tuning-Zeile");
    QTest::newRow("foreign file") << QStringLiteral("foreign.vxk") << false << QStringList{}
                                  << QStringLiteral("Zeile 1 ist keine vollständige Tuning-Zeile");
    QTest::newRow("empty") << QStringLiteral("empty.vxk") << true << QStringList{} << QString();
    QTest::newRow("missing") << QStringLiteral("nowhere.vxk") << false << QStringList{}
                             << QStringLiteral("kann nicht geöffnet werden");
}

void TestPackageRules::readPackage() {
    QFETCH(QString, fixture);
    QFETCH(bool, ok);
    QFETCH(QStringList, names);
    QFETCH(QString, errorPart);
    const PackageRead read =
        ReadPackage(QStringLiteral(VEXKOR_FIXTURES) + QStringLiteral("/packages/") + fixture);
    QCOMPARE(read.ok, ok);
    QCOMPARE(firstFields(read.lines), names);
    QVERIFY2(read.error.contains(errorPart), qPrintable(read.error));
}

void TestPackageRules::readRefusesWhatIsNoFile() {
#ifndef Q_OS_UNIX
    QSKIP("pipes and devices are made here the POSIX way");
#else
    ProgramFolder folder;
    const QString fifo = folder.file(QStringLiteral("pipe.vxk"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {fifo, folder.path(), QStringLiteral("/dev/zero")}) {
        const PackageRead read = ReadPackage(path);
        QVERIFY2(!read.ok, qPrintable(path));
        QVERIFY(read.lines.isEmpty());
    }
#endif
}

void TestPackageRules::readRefusesWhatIsTooLarge() {
    ProgramFolder folder;
    // Sparse: as large as it says without filling the disk.
    QFile huge(folder.file(QStringLiteral("huge.vxk")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.resize(kMaxPackageBytes + 1));
    huge.close();
    PackageRead read = ReadPackage(huge.fileName());
    QVERIFY(!read.ok);
    QVERIFY2(read.error.contains(QStringLiteral("größer als 64 MB")), qPrintable(read.error));
    // One endless line that happens to hold three bars is no tuning line either.
    const QByteArray junk = "A|b|c|" + QByteArray(kMaxPackageLineLength, 'x') + "\r\n";
    folder.write(QStringLiteral("junk.vxk"), "X: A|b|c|D 1\r\n" + junk);
    read = ReadPackage(folder.file(QStringLiteral("junk.vxk")));
    QVERIFY(!read.ok);
    QVERIFY2(read.error.contains(QStringLiteral("Zeile 2 ")), qPrintable(read.error));
}

void TestPackageRules::tuningsFolder() {
    ProgramFolder folder;
    QDir(folder.path()).mkpath(QStringLiteral("Tunings/unten"));
    QDir(folder.path()).mkpath(QStringLiteral("Packages"));
    folder.write(QStringLiteral("Tunings/MYCAR.vxk"), "Standard|||MYCAR 1\r\n");
    QVERIFY(LiesInFolder(folder.file(QStringLiteral("Tunings/MYCAR.vxk")),
                         folder.file(QStringLiteral("Tunings"))));
    QVERIFY(LiesInFolder(folder.file(QStringLiteral("Tunings/Neu.vxk")),
                         folder.file(QStringLiteral("Tunings"))));
    QVERIFY(LiesInFolder(folder.file(QStringLiteral("Packages/../Tunings/unten/x.vxk")),
                         folder.file(QStringLiteral("Tunings"))));
    QVERIFY(!LiesInFolder(folder.file(QStringLiteral("Packages/Package 01.vxk")),
                          folder.file(QStringLiteral("Tunings"))));
    QVERIFY(!LiesInFolder(folder.file(QStringLiteral("TuningsAlt.vxk")),
                          folder.file(QStringLiteral("Tunings"))));
    // A link in the packages folder that points at a tuning file.
    QVERIFY(QFile::link(folder.file(QStringLiteral("Tunings/MYCAR.vxk")),
                        folder.file(QStringLiteral("Packages/link.vxk"))));
    QVERIFY(LiesInFolder(folder.file(QStringLiteral("Packages/link.vxk")),
                         folder.file(QStringLiteral("Tunings"))));
}

void TestPackageRules::import_data() {
    QTest::addColumn<QStringList>("target");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<ImportOptions>("opts");
    QTest::addColumn<QStringList>("names");

    const QString standard = line(QStringLiteral("Standard"), QStringLiteral("1 2 3"));
    const QStringList target{standard, line(QStringLiteral("Tuning 01"), QStringLiteral("4 5 6"))};
    const QString sportLikeStandard = fromMycar(QStringLiteral("Sport"), QStringLiteral("1 2 3"));
    const QStringList standardAndTuning{QStringLiteral("Standard"), QStringLiteral("Tuning 01")};
    auto plus = [&](std::initializer_list<const char*> more) {
        QStringList all = standardAndTuning;
        for (const char* n : more)
            all.append(QString::fromUtf8(n));
        return all;
    };

    QTest::newRow("identical to Standard dropped")
        << target << QStringList{sportLikeStandard}
        << options(IdenticalTunings::Drop, NameClashes::Rename) << standardAndTuning;
    QTest::newRow("identical to Standard marked")
        << target << QStringList{sportLikeStandard}
        << options(IdenticalTunings::Mark, NameClashes::Rename)
        << plus({"MYCAR: Sport = Standard"});
    QTest::newRow("identical kept without the check")
        << target << QStringList{sportLikeStandard}
        << options(IdenticalTunings::Keep, NameClashes::Rename) << plus({"MYCAR: Sport"});
    QTest::newRow("marked against a marked name")
        << QStringList{standard, line(QStringLiteral("B = C"), QStringLiteral("7 8"))}
        << QStringList{fromMycar(QStringLiteral("Neu"), QStringLiteral("7 8"))}
        << options(IdenticalTunings::Mark, NameClashes::Rename)
        << QStringList{QStringLiteral("Standard"), QStringLiteral("B = C"),
                       QStringLiteral("MYCAR: Neu = B")};
    QTest::newRow("two identical in one import")
        << target
        << QStringList{fromMycar(QStringLiteral("Eins"), QStringLiteral("9")),
                       fromMycar(QStringLiteral("Zwei"), QStringLiteral("9"))}
        << options(IdenticalTunings::Drop, NameClashes::Rename) << plus({"MYCAR: Eins"});
    QTest::newRow("two identical in one import marked")
        << target
        << QStringList{fromMycar(QStringLiteral("Eins"), QStringLiteral("9")),
                       fromMycar(QStringLiteral("Zwei"), QStringLiteral("9"))}
        << options(IdenticalTunings::Mark, NameClashes::Rename)
        << plus({"MYCAR: Eins", "MYCAR: Zwei = MYCAR: Eins"});
    QTest::newRow("identical values of another vehicle's line")
        << target
        << QStringList{PackageLine(
               QStringLiteral("OTHER"),
               line(QStringLiteral("X"), QStringLiteral("4 5 6"), QStringLiteral("OTHER")))}
        << options(IdenticalTunings::Drop, NameClashes::Rename) << standardAndTuning;
    QTest::newRow("nothing chosen")
        << target << QStringList{} << options(IdenticalTunings::Mark, NameClashes::Rename)
        << standardAndTuning;
    QTest::newRow("target's own duplicates stay")
        << QStringList{standard, standard, line(QStringLiteral("Standard"), QStringLiteral("0"))}
        << QStringList{} << options(IdenticalTunings::Drop, NameClashes::Skip)
        << QStringList{QStringLiteral("Standard"), QStringLiteral("Standard"),
                       QStringLiteral("Standard")};
    QTest::newRow("a mark that clashes is numbered")
        << QStringList{standard,
                       line(QStringLiteral("MYCAR: Sport = Standard"), QStringLiteral("0"))}
        << QStringList{sportLikeStandard} << options(IdenticalTunings::Mark, NameClashes::Rename)
        << QStringList{QStringLiteral("Standard"), QStringLiteral("MYCAR: Sport = Standard"),
                       QStringLiteral("MYCAR: Sport = Standard (2)")};
    QTest::newRow("numbering skips a taken number, also a later one")
        << QStringList{line(QStringLiteral("A"), QStringLiteral("1"))}
        << QStringList{fromMycar(QStringLiteral("x"), QStringLiteral("2")),
                       fromMycar(QStringLiteral("x"), QStringLiteral("3")),
                       fromMycar(QStringLiteral("x (2)"), QStringLiteral("4"))}
        << options(IdenticalTunings::Keep, NameClashes::Rename)
        << QStringList{QStringLiteral("A"), QStringLiteral("MYCAR: x"),
                       QStringLiteral("MYCAR: x (3)"), QStringLiteral("MYCAR: x (2)")};
}

void TestPackageRules::import() {
    QFETCH(QStringList, target);
    QFETCH(QStringList, chosen);
    QFETCH(ImportOptions, opts);
    QFETCH(QStringList, names);
    const QStringList result = MergeImportedTunings(target, chosen, kTarget, opts);
    QCOMPARE(firstFields(result), names);
    // The target's own lines stay first and untouched.
    QCOMPARE(result.mid(0, target.size()), target);
    for (qsizetype k = target.size(); k < result.size(); ++k)
        QVERIFY2(TuningValuesPart(result[k]).startsWith(kTarget + QLatin1Char(' ')),
                 qPrintable(result[k]));
    QCOMPARE(result, literalImport(target, chosen, kTarget, opts));
}

void TestPackageRules::importAgainAndAgain_data() {
    QTest::addColumn<ImportOptions>("opts");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("renamed") << options(IdenticalTunings::Keep, NameClashes::Rename)
                             << QStringList{QStringLiteral("MYCAR: Sport"),
                                            QStringLiteral("MYCAR: Drift"),
                                            QStringLiteral("MYCAR: Sport (2)"),
                                            QStringLiteral("MYCAR: Drift (2)"),
                                            QStringLiteral("MYCAR: Sport (3)"),
                                            QStringLiteral("MYCAR: Drift (3)")};
    QTest::newRow("not imported") << options(IdenticalTunings::Keep, NameClashes::Skip)
                                  << QStringList{QStringLiteral("MYCAR: Sport"),
                                                 QStringLiteral("MYCAR: Drift")};
}

void TestPackageRules::importAgainAndAgain() {
    QFETCH(ImportOptions, opts);
    QFETCH(QStringList, added);
    const QStringList package{fromMycar(QStringLiteral("Sport"), QStringLiteral("1 2")),
                              fromMycar(QStringLiteral("Drift"), QStringLiteral("3 4"))};
    QStringList file{line(QStringLiteral("Standard"), QStringLiteral("0"))};
    for (int round = 0; round < 3; ++round)
        file = MergeImportedTunings(file, package, kTarget, opts);
    QCOMPARE(firstFields(file.mid(1)), added);
    QCOMPARE(TuningValuesPart(file.last()), kTarget + QStringLiteral(" 3 4"));
}

void TestPackageRules::importMatchesTheLiteralSteps_data() {
    QTest::addColumn<ImportOptions>("opts");
    addOptionRows("random", [](const QByteArray& name, const ImportOptions& o) {
        QTest::newRow(name.constData()) << o;
    });
}

void TestPackageRules::importMatchesTheLiteralSteps() {
    QFETCH(ImportOptions, opts);
    // Few names and values, so clashes, marks and numbers meet each other often.
    const QStringList names{QStringLiteral("A"),        QStringLiteral("A (2)"),
                            QStringLiteral("A = B"),    QStringLiteral("B"),
                            QStringLiteral("B (2)"),    QStringLiteral("A = B (2)"),
                            QStringLiteral("A (2) (2)")};
    QRandomGenerator random(20261231);
    for (int round = 0; round < 300; ++round) {
        auto make = [&](int count, const QString& vehicle) {
            QStringList lines;
            for (int i = 0; i < count; ++i)
                lines.append(line(names[random.bounded(int(names.size()))],
                                  QString::number(random.bounded(4)), vehicle));
            return lines;
        };
        const QStringList target = make(random.bounded(5), kTarget);
        const QStringList chosen = make(random.bounded(9), QStringLiteral("MYCAR"));
        QCOMPARE(MergeImportedTunings(target, chosen, kTarget, opts),
                 literalImport(target, chosen, kTarget, opts));
    }
}

void TestPackageRules::writtenTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("export of one") << exportedText(1, QStringLiteral("Package 01.vxk"))
                                   << QStringLiteral("1 Tuning in 'Package 01.vxk' geschrieben");
    QTest::newRow("export of many") << exportedText(12, QStringLiteral("Package 01.vxk"))
                                    << QStringLiteral("12 Tunings in 'Package 01.vxk' geschrieben");
    QTest::newRow("import, none skipped")
        << importedText(1, 0) << QStringLiteral("1 Tuning übernommen");
    QTest::newRow("import, some skipped")
        << importedText(7, 2) << QStringLiteral("7 Tunings übernommen, 2 übersprungen");
    QTest::newRow("import, all skipped")
        << importedText(0, 3) << QStringLiteral("0 Tunings übernommen, 3 übersprungen");
}

void TestPackageRules::writtenTexts() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

QTEST_GUILESS_MAIN(TestPackageRules)
#include "tst_package_rules.moc"
