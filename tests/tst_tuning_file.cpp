// One vehicle's tuning file as the windows hold it: load, save and read back, the written
// notice, the reload when another writer wrote, and stale detection.
#include "core/line_file.h"
#include "core/write_guard.h"
#include "support/two_writers.h"
#include "tuning_files/tuning_file.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace vexkor;
using namespace vexkor::test;

namespace {

QString line(const QString& name, const QString& vehicle = QStringLiteral("MYCAR")) {
    QString values = vehicle;
    for (int c = 1; c < 36; ++c)
        values += QStringLiteral(" %1.5").arg(c);
    return name + QStringLiteral("|Ohne Beschreibung|01.02.2026|") + values;
}

QByteArray bytesOf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toLatin1() + "\r\n";
    return bytes;
}

struct Folder {
    Folder() { QDir(dir.path()).mkpath(kTuningFolder); }
    QString path() const { return dir.path(); }
    QString file(const QString& vehicle) const {
        return dir.filePath(kTuningFolder + QLatin1Char('/') + vehicle + kTuningSuffix);
    }
    void write(const QString& vehicle, const QByteArray& bytes) const {
        QFile f(file(vehicle));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& vehicle) const {
        QFile f(file(vehicle));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

} // namespace

class TestTuningFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadHoldsTheLines();
    void failedLoadHoldsNothing_data();
    void failedLoadHoldsNothing();
    void failedLoadOrKeepKeepsTheFile_data();
    void failedLoadOrKeepKeepsTheFile();
    void loadOrKeepTakesTheOtherVehicle();
    void loadOrKeepOfTheFileHeld_data();
    void loadOrKeepOfTheFileHeld();
    void failedLoadOrKeepOfNothingHoldsNothing();
    void saveWritesReadsBackAndTells();
    void saveRefusedUnlessLoaded();
    void unchangedEditWritesNothing();
    void failedWriteKeepsTheFile();
    void anotherWriterReloadsTheSameVehicleOnly();
    void changeOutsideIsStaleAndNotOverwritten();
    void twoInstancesEditTheSameFile();
    void fileBeingSavedElsewhereIsReported();
    void twoInstancesMakeTheSameNewFile();
};

void TestTuningFile::loadHoldsTheLines() {
    Folder folder;
    const QStringList lines{line(QStringLiteral("Standard")), line(QStringLiteral("Sport"))};
    folder.write(QStringLiteral("MYCAR"), bytesOf(lines));
    TuningFileEvents events;
    TuningFile file(folder.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    QVERIFY(file.isLoaded());
    QCOMPARE(file.lines(), lines);
    QCOMPARE(file.names(), (QStringList{QStringLiteral("Standard"), QStringLiteral("Sport")}));
    QCOMPARE(file.findStandard(), 0);
    QVERIFY(file.isStandard(0));
    QVERIFY(!file.isStandard(1));
    QVERIFY(file.errors().isEmpty());
    QVERIFY(!file.isStale());
    QCOMPARE(file.valuesOf(1).values[1], QStringLiteral("1,5"));
    QVERIFY(!file.valuesOf(1).incomplete);
}

void TestTuningFile::failedLoadHoldsNothing_data() {
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("no folder") << QStringLiteral("MYCAR") << false
                               << int(TuningLoadError::FolderMissing)
                               << tuningFolderMissingMessage();
    QTest::newRow("no file") << QStringLiteral("OTHER") << true << int(TuningLoadError::FileMissing)
                             << tuningFileMissingMessage(QStringLiteral("OTHER"));
    QTest::newRow("no file name") << QStringLiteral("A/B") << true
                                  << int(TuningLoadError::UnsafeName)
                                  << unsafeVehicleNameMessage(QStringLiteral("A/B"));
}

// After a failed load nothing of the vehicle loaded before is left to be saved into it.
void TestTuningFile::failedLoadHoldsNothing() {
    QFETCH(QString, vehicle);
    QFETCH(bool, folder);
    QFETCH(int, failure);
    QFETCH(QString, message);
    Folder f;
    f.write(QStringLiteral("MYCAR"), bytesOf({line(QStringLiteral("Standard"))}));
    TuningFileEvents events;
    TuningFile file(f.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    if (!folder)
        QVERIFY(QDir(f.path() + QLatin1Char('/') + kTuningFolder).removeRecursively());
    QVERIFY(!file.load(vehicle));
    QVERIFY(!file.isLoaded());
    QVERIFY(file.lines().isEmpty());
    QCOMPARE(int(file.failure()), failure);
    QCOMPARE(file.errors(), QStringList{message});
    QVERIFY(!file.save({line(QStringLiteral("X"))}));
    if (folder)
        QCOMPARE(f.read(QStringLiteral("MYCAR")), bytesOf({line(QStringLiteral("Standard"))}));
}

void TestTuningFile::failedLoadOrKeepKeepsTheFile_data() {
    failedLoadHoldsNothing_data();
}

// The lines held stay savable, into the file they came from only, and follow its other
// writers as before.
void TestTuningFile::failedLoadOrKeepKeepsTheFile() {
    QFETCH(QString, vehicle);
    QFETCH(bool, folder);
    QFETCH(int, failure);
    QFETCH(QString, message);
    Folder f;
    const QStringList lines{line(QStringLiteral("Standard")), line(QStringLiteral("Sport"))};
    f.write(QStringLiteral("MYCAR"), bytesOf(lines));
    TuningFileEvents events;
    TuningFile file(f.path(), events);
    TuningFile other(f.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    QVERIFY(other.load(QStringLiteral("MYCAR")));
    const QString tunings = f.path() + QLatin1Char('/') + kTuningFolder;
    if (!folder)
        QVERIFY(QDir(tunings).rename(tunings, tunings + QStringLiteral(".away")));
    QVERIFY(!file.loadOrKeep(vehicle));
    QCOMPARE(int(file.failure()), failure);
    QCOMPARE(file.errors(), QStringList{message});
    QVERIFY(file.isLoaded());
    QCOMPARE(file.vehicleName(), QStringLiteral("MYCAR"));
    QCOMPARE(file.lines(), lines);
    if (!folder)
        QVERIFY(QDir(tunings).rename(tunings + QStringLiteral(".away"), tunings));
    QVERIFY(!file.isStale());

    const QStringList fromOther{lines[0], lines[1], line(QStringLiteral("Neu"))};
    QSignalSpy reloaded(&file, &TuningFile::reloaded);
    QVERIFY(other.save(fromOther));
    QCOMPARE(reloaded.size(), 1);
    QCOMPARE(file.lines(), fromOther);
    QVERIFY(file.apply(DeleteTuning(file.lines(), 1)));
    QCOMPARE(f.read(QStringLiteral("MYCAR")), bytesOf({lines[0], fromOther[2]}));
    QCOMPARE(QDir(tunings).entryList(QDir::Files), QStringList{QStringLiteral("MYCAR.vxk")});
}

void TestTuningFile::loadOrKeepTakesTheOtherVehicle() {
    Folder folder;
    folder.write(QStringLiteral("MYCAR"), bytesOf({line(QStringLiteral("Standard"))}));
    const QStringList others{line(QStringLiteral("Standard"), QStringLiteral("OTHER"))};
    folder.write(QStringLiteral("OTHER"), bytesOf(others));
    TuningFileEvents events;
    TuningFile file(folder.path(), events);
    TuningFile writer(folder.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    QVERIFY(file.loadOrKeep(QStringLiteral("OTHER")));
    QCOMPARE(file.vehicleName(), QStringLiteral("OTHER"));
    QCOMPARE(file.lines(), others);
    QVERIFY(file.errors().isEmpty());
    QCOMPARE(int(file.failure()), int(TuningLoadError::None));
    // MYCAR's writers are no news to it any more.
    QSignalSpy reloaded(&file, &TuningFile::reloaded);
    QVERIFY(writer.load(QStringLiteral("MYCAR")));
    QVERIFY(writer.save({line(QStringLiteral("Standard")), line(QStringLiteral("Neu"))}));
    QCOMPARE(reloaded.size(), 0);
    QVERIFY(
        file.save(others + QStringList{line(QStringLiteral("Sport"), QStringLiteral("OTHER"))}));
    QCOMPARE(folder.read(QStringLiteral("MYCAR")),
             bytesOf({line(QStringLiteral("Standard")), line(QStringLiteral("Neu"))}));
}

void TestTuningFile::loadOrKeepOfTheFileHeld_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after"); // what another program left in the file
    const QByteArray standard = bytesOf({line(QStringLiteral("Standard"))});
    const QByteArray sport = bytesOf({line(QStringLiteral("Sport"))});
    const QByteArray standardAndSport = bytesOf({line("Standard"), line("Sport")});
    QByteArray withNul = standardAndSport;
    withNul[withNul.size() - 5] = '\0';
    QTest::newRow("unchanged") << standard << standard;
    QTest::newRow("rewritten, as long") << standard << bytesOf({line(QStringLiteral("Standarx"))});
    QTest::newRow("rewritten, longer") << standard << standardAndSport;
    QTest::newRow("unchanged with a NUL byte") << withNul << withNul;
    QTest::newRow("a NUL byte since") << sport << withNul;
}

// Asked for the vehicle it holds, it holds what a fresh load of the file gives, its warning
// included, whether the file changed or not.
void TestTuningFile::loadOrKeepOfTheFileHeld() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    Folder folder;
    folder.write(QStringLiteral("MYCAR"), before);
    TuningFileEvents events;
    TuningFile file(folder.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    folder.write(QStringLiteral("MYCAR"), after);
    TuningFile fresh(folder.path(), events);
    QVERIFY(fresh.load(QStringLiteral("MYCAR")));
    QVERIFY(file.loadOrKeep(QStringLiteral("MYCAR")));
    QCOMPARE(file.lines(), fresh.lines());
    QCOMPARE(file.warning(), fresh.warning());
    QVERIFY(file.errors().isEmpty());
    QVERIFY(!file.isStale());
}

void TestTuningFile::failedLoadOrKeepOfNothingHoldsNothing() {
    Folder folder;
    folder.write(QStringLiteral("MYCAR"), bytesOf({line(QStringLiteral("Standard"))}));
    TuningFileEvents events;
    TuningFile file(folder.path(), events);
    QVERIFY(!file.loadOrKeep(QStringLiteral("OTHER")));
    QVERIFY(!file.isLoaded());
    QVERIFY(file.lines().isEmpty());
    QVERIFY(!file.save({line(QStringLiteral("X"))}));
    // Nor after clear(): what was held is gone for good.
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    file.clear();
    QVERIFY(!file.loadOrKeep(QStringLiteral("OTHER")));
    QVERIFY(!file.isLoaded());
    QVERIFY(!file.save({line(QStringLiteral("X"))}));
    QCOMPARE(folder.read(QStringLiteral("MYCAR")), bytesOf({line(QStringLiteral("Standard"))}));
}

void TestTuningFile::saveWritesReadsBackAndTells() {
    Folder folder;
    folder.write(QStringLiteral("MYCAR"), bytesOf({line(QStringLiteral("Standard"))}));
    TuningFileEvents events;
    TuningFile file(folder.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    QSignalSpy told(&events, &TuningFileEvents::fileWritten);
    QSignalSpy reloaded(&file, &TuningFile::reloaded);
    const TuningEdit edit =
        AppendTuning(file.lines(), QStringLiteral("31.12.2026"), file.valuesOf(0).values);
    QVERIFY(file.apply(edit));
    QCOMPARE(folder.read(QStringLiteral("MYCAR")), bytesOf(edit.lines));
    QCOMPARE(file.lines(), edit.lines);
    QCOMPARE(file.names().constLast(), QStringLiteral("Tuning 01"));
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0][0].toString(), QStringLiteral("MYCAR"));
    QCOMPARE(told[0][1].value<const QObject*>(), &file);
    QCOMPARE(reloaded.size(), 0); // its own write is no news to it
    QVERIFY(!file.isStale());
}

void TestTuningFile::saveRefusedUnlessLoaded() {
    Folder folder;
    folder.write(QStringLiteral("MYCAR"), bytesOf({line(QStringLiteral("Standard"))}));
    TuningFileEvents events;
    QSignalSpy told(&events, &TuningFileEvents::fileWritten);
    TuningFile file(folder.path(), events);
    QVERIFY(!file.save({line(QStringLiteral("X"))}));
    QVERIFY(!file.errors().isEmpty());
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    file.clear();
    QVERIFY(!file.save({line(QStringLiteral("X"))}));
    QCOMPARE(file.errors(), QStringList{tuningsNotLoadedMessage(QStringLiteral("MYCAR"))});
    QCOMPARE(folder.read(QStringLiteral("MYCAR")), bytesOf({line(QStringLiteral("Standard"))}));
    QCOMPARE(told.size(), 0);
}

void TestTuningFile::unchangedEditWritesNothing() {
    Folder folder;
    folder.write(QStringLiteral("MYCAR"), bytesOf({line(QStringLiteral("Standard"))}));
    TuningFileEvents events;
    QSignalSpy told(&events, &TuningFileEvents::fileWritten);
    TuningFile file(folder.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    QVERIFY(!file.apply(MoveTuningUp(file.lines(), 0)));
    QCOMPARE(told.size(), 0);
}

void TestTuningFile::failedWriteKeepsTheFile() {
    Folder folder;
    const QByteArray before = bytesOf({line(QStringLiteral("Standard"))});
    folder.write(QStringLiteral("MYCAR"), before);
    TuningFileEvents events;
    QSignalSpy told(&events, &TuningFileEvents::fileWritten);
    TuningFile file(folder.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    const QString path = folder.file(QStringLiteral("MYCAR"));
    {
        const ScopedWriteFault full([&](const QString& p) { return p == path; },
                                    QStringLiteral("Kein Platz mehr."));
        QVERIFY(!file.save({line(QStringLiteral("Standard")), line(QStringLiteral("Neu"))}));
    }
    QCOMPARE(file.errors(),
             QStringList{cannotWriteMessage(path, QStringLiteral("Kein Platz mehr."))});
    QCOMPARE(folder.read(QStringLiteral("MYCAR")), before);
    // It holds what the file holds, and may be saved again.
    QCOMPARE(file.lines(), QStringList{line(QStringLiteral("Standard"))});
    QVERIFY(file.isLoaded());
    QCOMPARE(told.size(), 0);
}

void TestTuningFile::anotherWriterReloadsTheSameVehicleOnly() {
    Folder folder;
    folder.write(QStringLiteral("MYCAR"), bytesOf({line(QStringLiteral("Standard"))}));
    folder.write(QStringLiteral("OTHER"),
                 bytesOf({line(QStringLiteral("Standard"), QStringLiteral("OTHER"))}));
    TuningFileEvents events;
    TuningFile writer(folder.path(), events);
    TuningFile same(folder.path(), events);
    TuningFile other(folder.path(), events);
    QVERIFY(writer.load(QStringLiteral("MYCAR")));
    QVERIFY(same.load(QStringLiteral("MYCAR")));
    QVERIFY(other.load(QStringLiteral("OTHER")));
    QSignalSpy sameReloaded(&same, &TuningFile::reloaded);
    QSignalSpy otherReloaded(&other, &TuningFile::reloaded);
    const QStringList lines{line(QStringLiteral("Standard")), line(QStringLiteral("Neu"))};
    QVERIFY(writer.save(lines));
    QCOMPARE(sameReloaded.size(), 1);
    QCOMPARE(same.lines(), lines);
    QCOMPARE(otherReloaded.size(), 0);
    // The reloaded copy writes on top of the new state, not over it.
    QVERIFY(same.apply(DeleteTuning(same.lines(), 1)));
    QCOMPARE(writer.lines(), QStringList{line(QStringLiteral("Standard"))});
}

void TestTuningFile::changeOutsideIsStaleAndNotOverwritten() {
    Folder folder;
    folder.write(QStringLiteral("MYCAR"), bytesOf({line(QStringLiteral("Standard"))}));
    TuningFileEvents events;
    TuningFile file(folder.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    const QByteArray outside =
        bytesOf({line(QStringLiteral("Standard")), line(QStringLiteral("Von Hand"))});
    folder.write(QStringLiteral("MYCAR"), outside);
    QVERIFY(file.isStale());
    QVERIFY(!file.save({line(QStringLiteral("Standard")), line(QStringLiteral("Hier"))}));
    QCOMPARE(folder.read(QStringLiteral("MYCAR")), outside);
    // Read again instead: the next save builds on what the file now holds.
    QCOMPARE(file.names(), (QStringList{QStringLiteral("Standard"), QStringLiteral("Von Hand")}));
    QVERIFY(!file.isStale());
}

// Two program instances show the same vehicle's tunings: one deletes a tuning, the other
// edits another one at the same moment. One writes; the other is told that the file changed
// and holds it as written: the deleted tuning does not come back, no edit vanishes unsaid.
void TestTuningFile::twoInstancesEditTheSameFile() {
#ifdef Q_OS_LINUX
    Folder folder;
    const QStringList lines{line(QStringLiteral("Standard")), line(QStringLiteral("Alt")),
                            line(QStringLiteral("Sport"))};
    folder.write(QStringLiteral("MYCAR"), bytesOf(lines));
    TuningFileEvents events;
    TuningFile file(folder.path(), events);
    const TwoWritersRun run = runTwoWriters(
        [&](int) {
            if (!file.load(QStringLiteral("MYCAR")))
                _exit(3);
        },
        [&](int k) {
            const TuningEdit edit =
                k == 0 ? DeleteTuning(file.lines(), 1)
                       : ReplaceTuning(file.lines(), 2, QStringLiteral("Neu beschrieben"),
                                       QStringLiteral("02.01.2027"), file.valuesOf(2).values);
            const bool saved = file.apply(edit);
            return QByteArray(saved ? "ok" : "no") + '|' + file.errors().join(u'|').toUtf8() + '|' +
                   file.names().join(u',').toUtf8();
        });
    QVERIFY(run.ended[0] && run.ended[1]);
    QVERIFY(!run.bothInside);
    const int first = run.results[0].startsWith("ok|") ? 0 : 1;
    QVERIFY2(run.results[first].startsWith("ok||"), run.results[first].constData());
    const QString changed = changedOutsideMessage(folder.file(QStringLiteral("MYCAR")));
    const QByteArray later = run.results[1 - first];
    QVERIFY2(later.startsWith("no|" + changed.toUtf8() + '|'), later.constData());
    const QByteArray onDisk = folder.read(QStringLiteral("MYCAR"));
    if (first == 0) {
        QVERIFY(!onDisk.contains("|Alt|") && !onDisk.startsWith("Alt|"));
        QVERIFY(!onDisk.contains("Neu beschrieben"));
        // The later one holds the file as it is now, without the deleted tuning.
        QVERIFY(later.endsWith("|Standard,Sport"));
    } else {
        QVERIFY(onDisk.contains("\nAlt|"));
        QVERIFY(onDisk.contains("Sport|Neu beschrieben|"));
        QVERIFY(later.endsWith("|Standard,Alt,Sport"));
    }
#else
    QSKIP("needs fork");
#endif
}

// Another process is saving the file: after a short wait the save says which file is busy,
// writes nothing and holds the file as it is.
void TestTuningFile::fileBeingSavedElsewhereIsReported() {
#ifdef Q_OS_LINUX
    Folder folder;
    const QStringList lines{line(QStringLiteral("Standard")), line(QStringLiteral("Sport"))};
    folder.write(QStringLiteral("MYCAR"), bytesOf(lines));
    TuningFileEvents events;
    TuningFile file(folder.path(), events);
    QVERIFY(file.load(QStringLiteral("MYCAR")));
    const QString path = folder.file(QStringLiteral("MYCAR"));
    const LockHeldElsewhere other(lockBesideTarget(path));
    QVERIFY(other.held());
    const ScopedLockWait shortWait(200);
    QSignalSpy written(&events, &TuningFileEvents::fileWritten);
    QVERIFY(!file.apply(DeleteTuning(file.lines(), 1)));
    QCOMPARE(file.errors(), QStringList{fileBusyMessage(path, lockBesideTarget(path))});
    QCOMPARE(file.lines(), lines);
    QCOMPARE(folder.read(QStringLiteral("MYCAR")), bytesOf(lines));
    QCOMPARE(written.count(), 0);
#else
    QSKIP("needs fork");
#endif
}

// Two processes make a vehicle's first tuning file at the same moment: one makes it, the other
// is told that it exists, and neither file replaces the other.
void TestTuningFile::twoInstancesMakeTheSameNewFile() {
#ifdef Q_OS_LINUX
    Folder folder;
    const TwoWritersRun run =
        runTwoWriters([](int) {},
                      [&](int k) {
                          const CreatedFile made = createTuningFile(
                              folder.path(), QStringLiteral("NEWCAR"),
                              {line(k == 0 ? QStringLiteral("Standard") : QStringLiteral("Anders"),
                                    QStringLiteral("NEWCAR"))});
                          return QByteArray(made.ok ? "made" : made.exists ? "exists" : "failed");
                      });
    QVERIFY(run.ended[0] && run.ended[1]);
    const int first = run.results[0] == "made" ? 0 : 1;
    QCOMPARE(run.results[first], QByteArray("made"));
    QCOMPARE(run.results[1 - first], QByteArray("exists"));
    QVERIFY(folder.read(QStringLiteral("NEWCAR")).startsWith(first == 0 ? "Standard|" : "Anders|"));
    QCOMPARE(QDir(folder.dir.filePath(kTuningFolder))
                 .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("NEWCAR.vxk")});
#else
    QSKIP("needs fork");
#endif
}

QTEST_GUILESS_MAIN(TestTuningFile)
#include "tst_tuning_file.moc"
