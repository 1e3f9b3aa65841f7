// The line-file module against real failures: a full disk, pipes and devices, huge files,
// a folder that takes no temporary file.
#include "core/line_file.h"
#include "support/file_faults.h"
#include "support/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace vexkor;
using namespace vexkor::test;

namespace {

// Bytes that differ from piece to piece, so a piece hashed twice or skipped would show.
QByteArray patterned(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 12345;
    for (qsizetype i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(x >> 24);
    }
    return bytes;
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestLineFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void pipeSwappedInNeverBlocks();
    void readStopsAtTheLimitWhateverTheSize();
    void tooManyLinesAreRefused();
    void readBytesReturnsEveryByte_data();
    void readBytesReturnsEveryByte();
    void holdsStampTellsAnyChange_data();
    void holdsStampTellsAnyChange();
    void writeFailuresNameTheReason_data();
    void writeFailuresNameTheReason();
    void lockedFolderTakesAnInPlaceWrite();
    void writerKeepsTheReadersLimits_data();
    void writerKeepsTheReadersLimits();
    void byteOrderMarkIsKeptApart();
    void countLinesMatchesSplit_data();
    void countLinesMatchesSplit();
    void keptBytesCutAsDecodedLines_data();
    void keptBytesCutAsDecodedLines();
    void changedLinesLeaveTheFileBytes();
};

void TestLineFile::fullDiskKeepsTheOldFile_data() {
    QTest::addColumn<int>("newSize");
    // Smaller than Qt's write buffer: the failure only shows when the buffer goes to disk.
    QTest::newRow("small write") << 7000;
    QTest::newRow("large write") << 200000;
}

void TestLineFile::fullDiskKeepsTheOldFile() {
#ifdef Q_OS_LINUX
    QFETCH(int, newSize);
    ProgramFolder folder;
    const QByteArray old(5000, 'o');
    folder.write(QStringLiteral("x/handling.cfg"), old);
    const QString path = folder.file(QStringLiteral("x/handling.cfg"));
    // The limit lives only in a forked child, which tells the error ("" when written).
    const auto inChild = [](const std::function<FileResult()>& write) {
        const std::optional<QByteArray> answer = runInChild([&] {
            FileSizeLimit limit(1024);
            const FileResult result = write();
            return result.ok ? QByteArray() : result.error.toUtf8();
        });
        return answer ? QString::fromUtf8(*answer) : QStringLiteral("(the child failed)");
    };
    const QString error = inChild([&] { return writeBytes(path, QByteArray(newSize, 'n')); });
    QVERIFY2(error.contains(fileTooLargeReason()), qPrintable(error));
    QVERIFY(error.startsWith(cannotWriteMessage(path).section(QLatin1Char('\n'), 0, 0)));
    QCOMPARE(readFileBytes(path), old);
    // No temporary file is left behind.
    QCOMPARE(filesIn(folder.file(QStringLiteral("x"))), QStringList{"handling.cfg"});
    // Lines go the same way.
    const QString linesError = inChild(
        [&] { return writeLines(path, QStringList(newSize / 10, QStringLiteral("line"))); });
    QVERIFY2(linesError.contains(fileTooLargeReason()), qPrintable(linesError));
    QCOMPARE(readFileBytes(path), old);
#else
    QSKIP("needs a file size limit");
#endif
}

void TestLineFile::onlyRegularFilesAreRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named pipe") << "fifo" << notRegularFileReason();
    QTest::newRow("link to /dev/zero") << "zero" << notRegularFileReason();
    QTest::newRow("link to /dev/urandom") << "urandom" << notRegularFileReason();
    QTest::newRow("folder") << "folder" << isFolderReason();
    QTest::newRow("missing") << "missing"
                             << "Datei nicht gefunden.";
}

// Refused before anything is opened: opening a pipe would wait for a writer for ever.
void TestLineFile::onlyRegularFilesAreRead() {
#ifdef Q_OS_UNIX
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("handling.cfg"));
    if (kind == QLatin1String("fifo"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else if (kind == QLatin1String("urandom"))
        QVERIFY(QFile::link(QStringLiteral("/dev/urandom"), path));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("handling.cfg")));
    const LinesResult read = readLines(path);
    QVERIFY(!read.ok);
    QCOMPARE(read.error, cannotOpenMessage(path, reason));
    QVERIFY(read.lines.isEmpty());
    if (kind != QLatin1String("missing") && kind != QLatin1String("folder")) {
        // Nor is anything written over them.
        const FileResult written = writeLines(path, {QStringLiteral("x")});
        QVERIFY(!written.ok);
        QVERIFY(written.error.contains(notRegularFileReason()));
    }
#else
    QSKIP("needs named pipes and /dev");
#endif
}

// A second thread keeps swapping a named pipe and a regular file under the name while it is
// read: whatever a read finds, it returns (a blocking open() would hang this test), and what
// it returns is the file or a refusal, never the pipe's nothing.
void TestLineFile::pipeSwappedInNeverBlocks() {
#ifdef Q_OS_UNIX
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("handling.cfg"));
    const QString keptFile = folder.file(QStringLiteral("file.keep"));
    const QString keptPipe = folder.file(QStringLiteral("pipe.keep"));
    folder.write(QStringLiteral("handling.cfg"), "LANDSTAL 1\r\n");
    QCOMPARE(mkfifo(QFile::encodeName(keptPipe).constData(), 0644), 0);
    const QByteArray name = QFile::encodeName(path);
    const QByteArray file = QFile::encodeName(keptFile);
    const QByteArray pipe = QFile::encodeName(keptPipe);
    std::atomic<bool> done{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        while (!done.load()) {
            std::rename(name.constData(), file.constData());
            std::rename(pipe.constData(), name.constData());
            std::rename(name.constData(), pipe.constData());
            std::rename(file.constData(), name.constData());
            swaps.fetch_add(1);
        }
    });
    int read = 0;
    int refused = 0;
    for (int i = 0; i < 20000 || swaps.load() < 100; ++i) {
        const LinesResult result = readLines(path);
        if (result.ok) {
            ++read;
            QCOMPARE(result.lines, QStringList{"LANDSTAL 1"});
        } else {
            ++refused;
            QVERIFY2(result.error == cannotOpenMessage(path, notRegularFileReason()) ||
                         result.error ==
                             cannotOpenMessage(path, QStringLiteral("Datei nicht gefunden.")),
                     qPrintable(result.error));
        }
    }
    done = true;
    swapper.join();
    QVERIFY(read > 0);
#else
    QSKIP("needs named pipes");
#endif
}

// Files under /proc say they are empty and are not: the limit holds all the same.
void TestLineFile::readStopsAtTheLimitWhateverTheSize() {
    const QString path = QStringLiteral("/proc/self/maps");
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() != 0)
        QSKIP("needs a file that reports no size");
    const BytesResult refused = readBytes(path, {100, false});
    QVERIFY(!refused.ok);
    QVERIFY(refused.bytes.isEmpty());
    const BytesResult cut = readBytes(path, {100, true});
    QVERIFY(cut.ok);
    QCOMPARE(cut.bytes.size(), 100);
}

void TestLineFile::tooManyLinesAreRefused() {
    ProgramFolder folder;
    folder.write(QStringLiteral("many.cfg"), QByteArray(kMaxLineCount, '\n'));
    QVERIFY(readLines(folder.file(QStringLiteral("many.cfg"))).ok);
    folder.write(QStringLiteral("more.cfg"), QByteArray(kMaxLineCount + 1, '\n'));
    const LinesResult read = readLines(folder.file(QStringLiteral("more.cfg")));
    QVERIFY(!read.ok);
    QCOMPARE(read.error,
             cannotOpenMessage(folder.file(QStringLiteral("more.cfg")), tooManyLinesReason()));
    // The document's reader, which keeps the bytes, draws the same line.
    QVERIFY(readDocumentLines(folder.file(QStringLiteral("many.cfg"))).ok);
    const DocumentRead kept = readDocumentLines(folder.file(QStringLiteral("more.cfg")));
    QVERIFY(!kept.ok);
    QCOMPARE(kept.error, read.error);
    QVERIFY(kept.lines.isEmpty());
}

// Sizes around the pieces the read takes, and limits that cut or refuse.
void TestLineFile::readBytesReturnsEveryByte_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<qsizetype>("expected"); // -1: refused
    const qsizetype mb = 1 << 20;
    QTest::newRow("empty") << qsizetype(0) << kMaxLineFileBytes << false << qsizetype(0);
    QTest::newRow("one byte") << qsizetype(1) << kMaxLineFileBytes << false << qsizetype(1);
    QTest::newRow("one piece") << mb << kMaxLineFileBytes << false << mb;
    QTest::newRow("one piece and a byte") << mb + 1 << kMaxLineFileBytes << false << mb + 1;
    QTest::newRow("several pieces") << 3 * mb + 77 << kMaxLineFileBytes << false << 3 * mb + 77;
    QTest::newRow("at the limit") << mb + 5 << qint64(mb + 5) << false << mb + 5;
    QTest::newRow("a byte over the limit") << mb + 6 << qint64(mb + 5) << false << qsizetype(-1);
    QTest::newRow("cut at the limit") << 2 * mb << qint64(mb + 5) << true << mb + 5;
}

void TestLineFile::readBytesReturnsEveryByte() {
    QFETCH(qsizetype, size);
    QFETCH(qint64, limit);
    QFETCH(bool, cut);
    QFETCH(qsizetype, expected);
    ProgramFolder folder;
    const QByteArray bytes = patterned(size);
    folder.write(QStringLiteral("f.bin"), bytes);
    const BytesResult read = readBytes(folder.file(QStringLiteral("f.bin")), {limit, cut});
    QCOMPARE(read.ok, expected >= 0);
    if (expected < 0) {
        QVERIFY(read.bytes.isEmpty());
        return;
    }
    QCOMPARE(read.bytes.size(), expected);
    QVERIFY(read.bytes == bytes.left(expected));
}

// The stamp of a file's bytes against the file as it is afterwards, across the pieces the
// check reads: any changed, added or missing byte, and anything the read would refuse, is
// no longer the stamped file.
void TestLineFile::holdsStampTellsAnyChange_data() {
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("holds");
    const qsizetype piece = 256 * 1024;
    const qsizetype big = 3 * piece + 1000;
    QTest::newRow("unchanged") << big << "none" << true;
    QTest::newRow("unchanged, one piece exactly") << piece << "none" << true;
    QTest::newRow("unchanged, empty") << qsizetype(0) << "none" << true;
    QTest::newRow("first byte changed") << big << "first" << false;
    QTest::newRow("a byte of the last piece changed") << big << "last" << false;
    QTest::newRow("a byte of a middle piece changed") << big << "middle" << false;
    QTest::newRow("a byte appended") << big << "append" << false;
    QTest::newRow("the last byte cut off") << big << "cut" << false;
    QTest::newRow("a byte into an empty file") << qsizetype(0) << "append" << false;
    QTest::newRow("deleted") << big << "delete" << false;
    QTest::newRow("a folder instead") << big << "folder" << false;
    QTest::newRow("larger than the limit") << big << "limit" << false;
    QTest::newRow("stamp unknown") << big << "unknown" << false;
#ifdef Q_OS_UNIX
    QTest::newRow("a pipe instead") << big << "fifo" << false;
#endif
}

void TestLineFile::holdsStampTellsAnyChange() {
    QFETCH(qsizetype, size);
    QFETCH(QString, change);
    QFETCH(bool, holds);
    ProgramFolder folder;
    const QString name = QStringLiteral("f.bin");
    const QString path = folder.file(name);
    QByteArray bytes = patterned(size);
    folder.write(name, bytes);
    FileStamp stamp = readLines(path).stamp;
    QCOMPARE(stamp, stampOf(bytes));
    ReadLimit limit;
    if (change == QLatin1String("first")) {
        bytes[0] = static_cast<char>(bytes[0] ^ 1);
    } else if (change == QLatin1String("last")) {
        bytes[size - 1] = static_cast<char>(bytes[size - 1] ^ 1);
    } else if (change == QLatin1String("middle")) {
        bytes[size / 2] = static_cast<char>(bytes[size / 2] ^ 0x40);
    } else if (change == QLatin1String("append")) {
        bytes.append('x');
    } else if (change == QLatin1String("cut")) {
        bytes.chop(1);
    } else if (change == QLatin1String("limit")) {
        limit.bytes = size - 1;
    } else if (change == QLatin1String("unknown")) {
        stamp = {};
    }
    if (change == QLatin1String("delete") || change == QLatin1String("folder") ||
        change == QLatin1String("fifo")) {
        QVERIFY(QFile::remove(path));
        if (change == QLatin1String("folder"))
            QVERIFY(QDir(folder.path()).mkdir(name));
#ifdef Q_OS_UNIX
        if (change == QLatin1String("fifo"))
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
#endif
    } else {
        folder.write(name, bytes);
    }
    QCOMPARE(holdsStamp(path, stamp, limit), holds);
    if (change != QLatin1String("unknown") && change != QLatin1String("limit") &&
        QFileInfo(path).isFile())
        QCOMPARE(stampOf(readBytes(path).bytes) == stamp, holds);
}

void TestLineFile::writeFailuresNameTheReason_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder") << "folder" << isFolderReason();
    QTest::newRow("read-only file") << "readonly" << readOnlyReason();
    QTest::newRow("no such folder") << "nofolder"
                                    << "Datei oder Ordner nicht gefunden.";
}

void TestLineFile::writeFailuresNameTheReason() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    ProgramFolder folder;
    QString path = folder.file(QStringLiteral("t.cfg"));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("t.cfg")));
    } else if (kind == QLatin1String("readonly")) {
        folder.write(QStringLiteral("t.cfg"), "old");
        QFile::setPermissions(path, QFileDevice::ReadOwner);
    } else {
        path = folder.file(QStringLiteral("no/such/t.cfg"));
    }
    const FileResult result = writeLines(path, {QStringLiteral("new")});
    QVERIFY(!result.ok);
    QCOMPARE(result.error, cannotWriteMessage(path, reason));
}

// The game's folder may be locked while its file is writable; after a backup the file is
// written in place instead of through a temporary file beside it.
void TestLineFile::lockedFolderTakesAnInPlaceWrite() {
    ProgramFolder folder;
    folder.write(QStringLiteral("game/handling.cfg"), "old\r\n");
    const QString game = folder.file(QStringLiteral("game"));
    const QString path = folder.file(QStringLiteral("game/handling.cfg"));
    QFile::setPermissions(game, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const FileResult result =
        writeLines(path, {QStringLiteral("new")}, writtenFrom(folder.path(), WriteWay::InPlace));
    QFile::setPermissions(game,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(readFileBytes(path), QByteArray("new\r\n"));
    QCOMPARE(filesIn(game), QStringList{"handling.cfg"});
}

void TestLineFile::writerKeepsTheReadersLimits_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<QString>("reason");
    QTest::newRow("one line too many")
        << int(kMaxLineCount) + 1 << 0 << wouldHaveTooManyLinesReason();
    QTest::newRow("one byte too large")
        << 1 << int(kMaxLineFileBytes) - 1 << wouldBeTooLargeReason();
    QTest::newRow("at the line limit") << int(kMaxLineCount) << 0 << QString();
    QTest::newRow("at the byte limit") << 1 << int(kMaxLineFileBytes) - 2 << QString();
}

// What the readers would refuse is never written, and the old file stays.
void TestLineFile::writerKeepsTheReadersLimits() {
    QFETCH(int, lines);
    QFETCH(int, lineLength);
    QFETCH(QString, reason);
    ProgramFolder folder;
    folder.write(QStringLiteral("t.vxk"), "old\r\n");
    const QString path = folder.file(QStringLiteral("t.vxk"));
    const FileResult result =
        writeLines(path, QStringList(lines, QString(lineLength, QLatin1Char('x'))));
    if (reason.isEmpty()) {
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(readLines(path).ok);
    } else {
        QVERIFY(!result.ok);
        QCOMPARE(result.error, cannotWriteMessage(path, reason));
        QCOMPARE(folder.read(QStringLiteral("t.vxk")), QByteArray("old\r\n"));
    }
}

void TestLineFile::byteOrderMarkIsKeptApart() {
    ProgramFolder folder;
    const QByteArray bytes = "\xEF\xBB\xBFLANDSTAL 1\r\nBRAVURA 2\r\n";
    folder.write(QStringLiteral("b.cfg"), bytes);
    const LinesResult read = readLines(folder.file(QStringLiteral("b.cfg")));
    QVERIFY(read.ok);
    QVERIFY(read.bom);
    QCOMPARE(read.lines, (QStringList{"LANDSTAL 1", "BRAVURA 2"}));
    WriteOptions options;
    options.bom = read.bom;
    QVERIFY(writeLines(folder.file(QStringLiteral("c.cfg")), read.lines, options).ok);
    QCOMPARE(folder.read(QStringLiteral("c.cfg")), bytes);
    // Only at the very start: elsewhere the three bytes are text.
    QVERIFY(!linesOf("x\r\n\xEF\xBB\xBF").bom);
    // Such text moved to the first line gets a mark in front, so it reads back as text.
    const QStringList moved{QStringLiteral("\u00EF\u00BB\u00BFtext"), QStringLiteral("x")};
    QVERIFY(writeLines(folder.file(QStringLiteral("d.cfg")), moved).ok);
    QCOMPARE(readLines(folder.file(QStringLiteral("d.cfg"))).lines, moved);
}

void TestLineFile::countLinesMatchesSplit_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one, no break") << QByteArray("a");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR and LF") << QByteArray("a\rb\n\n\r");
    QTest::newRow("NUL ends") << QByteArray("a\nb\0c\nd\n", 8);
    QTest::newRow("breaks only") << QByteArray("\r\n\r\r\n\n");
    // Counted in blocks of 255 bytes: a CR LF on a block's edge, more breaks than a byte holds.
    QTest::newRow("CR LF across a block's end")
        << QByteArray(254, 'a') + "\r\nb\r" + QByteArray(253, 'c') + "\r\n";
    // Counted sixteen bytes at a time: a CR LF and a lone CR on a block's edge.
    QTest::newRow("breaks on sixteen-byte edges")
        << QByteArray(15, 'a') + "\r\n" + QByteArray(15, 'b') + "\r" + QByteArray(16, 'c') + "\r";
    QTest::newRow("thousands of breaks") << QByteArray("\n").repeated(300) +
                                                QByteArray("\r").repeated(700) +
                                                QByteArray("\r\n").repeated(600);
}

void TestLineFile::countLinesMatchesSplit() {
    QFETCH(QByteArray, bytes);
    QCOMPARE(countLines(bytes), splitIntoLines(bytes).size());
}

// The document keeps the bytes and cuts them itself, sixteen at a time: it must give exactly
// the lines the decoding reader gives, marks on any place of a block included.
void TestLineFile::keptBytesCutAsDecodedLines_data() {
    countLinesMatchesSplit_data();
    QTest::newRow("break on each place of a block")
        << QByteArray("0123456789abcde\n0123456789abcdef\r\n0123456789abcdefg\r");
    QTest::newRow("Latin-1 and Windows-1252 signs")
        << QByteArray("caf\xE9\r\n\x80 and \x9F\r\n\x93quoted\x94\n\xFF\xA0");
    QTest::newRow("sign on a block's last place")
        << QByteArray(15, 'a') + "\x85" + QByteArray(15, 'b') + "\n" + QByteArray(40, 'c');
    QTest::newRow("long line") << QByteArray(70000, 'x') + "\r\n" + QByteArray(3, 'y');
}

void TestLineFile::keptBytesCutAsDecodedLines() {
    QFETCH(QByteArray, bytes);
    const DocumentRead read = documentLinesOf(bytes);
    QVERIFY(read.ok);
    const QStringList decoded = splitIntoLines(bytes);
    QCOMPARE(read.lines.toStringList(), decoded);
    QCOMPARE(read.lines.joined(false), joinLines(decoded));
    QCOMPARE(read.nulAt, bytes.indexOf('\0'));
    QCOMPARE(read.stamp, stampOf(bytes));
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        QCOMPARE(read.lines.view(i).toString(), decoded[i]);
        QCOMPARE(read.lines.firstChar(i), decoded[i].isEmpty() ? u'\0' : decoded[i][0].unicode());
    }
    // The reader of the program's files refuses what is more than the most lines.
    ProgramFolder folder;
    folder.write(QStringLiteral("lines.cfg"), bytes);
    const qsizetype lines = decoded.size();
    QCOMPARE(readDocumentLines(folder.file(QStringLiteral("lines.cfg"))).lines.size(), lines);
}

void TestLineFile::changedLinesLeaveTheFileBytes() {
    DocumentRead read = documentLinesOf(QByteArray("\xEF\xBB\xBF; head\r\nCARA 1  \nB\x80\n"));
    QVERIFY(read.bom);
    DocumentLines& lines = read.lines;
    QCOMPARE(lines.toStringList(), QStringList({"; head", "CARA 1  ", "B€"}));
    QVERIFY(lines.isFileLine(1));
    QVERIFY(!lines.isFileLine(2)); // kept decoded
    const LineView before = lines.view(1);
    lines.replace(1, QStringLiteral("CARA 2"));
    // A view of the file's line stays what it was.
    QCOMPARE(before.toString(), QStringLiteral("CARA 1  "));
    lines.insert(0, QStringLiteral("ä"));
    lines.append(QStringLiteral("Z"));
    lines.removeAt(3);
    lines.shorten(1, 2);
    QCOMPARE(lines.toStringList(), QStringList({"ä", "; ", "CARA 2", "Z"}));
    QCOMPARE(lines.joined(true), QByteArray("\xEF\xBB\xBF\xE4\r\n; \r\nCARA 2\r\nZ\r\n"));
    // A first line whose own bytes are the mark gets one before it, as joinLines does.
    const DocumentLines marked(QStringList{QString::fromLatin1("\xEF\xBB\xBFx")});
    QCOMPARE(marked.joined(false),
             joinLines(QStringList{QString::fromLatin1("\xEF\xBB\xBFx")}, false));
}

QTEST_MAIN(TestLineFile)
#include "tst_line_file.moc"
