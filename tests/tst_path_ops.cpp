// The path operations in both path styles.
#include "core/path_ops.h"

#include <QTest>

using namespace vexkor;

// Checks the separator, absolute and relative path operations against one fixed program folder,
// without touching the disk. Each case is written once and addRows turns it into a Windows row and
// a POSIX row; the style travels as data, so both sets run on whichever platform builds the test.
// The test functions fetch the columns by the names given in addRows, and the round trip feeds the
// result of MakePathRelative into MakePathAbsolute. PathStyle needs the metatype declaration
// because Qt Test keeps column values by their type.
Q_DECLARE_METATYPE(vexkor::PathStyle)

namespace {

// One case with its input and expected output in each style. The two halves need not mirror each
// other: "other drive stays absolute" has no POSIX counterpart, so its POSIX half tests a path
// with ".." in the middle instead.
struct Example {
    const char* name;
    const char* windowsIn;
    const char* windowsOut;
    const char* posixIn;
    const char* posixOut;
};

// Both folders lie two levels deep, and the expected paths depend on that: "..\\..\\x.cfg" reaches
// exactly "C:\\x.cfg", and one more ".." climbs past the top.
const char* kWindowsDir = "C:\\Spiele\\Editor";
const char* kPosixDir = "/spiele/editor";

// Columns must exist before the first row, and the values streamed into a row must follow the
// column order: style, program folder, input, output.
void addRows(const std::initializer_list<Example>& examples) {
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    for (const Example& e : examples) {
        QTest::addRow("windows: %s", e.name)
            << PathStyle::Windows << QString::fromLatin1(kWindowsDir)
            << QString::fromLatin1(e.windowsIn) << QString::fromLatin1(e.windowsOut);
        QTest::addRow("posix: %s", e.name)
            << PathStyle::Posix << QString::fromLatin1(kPosixDir) << QString::fromLatin1(e.posixIn)
            << QString::fromLatin1(e.posixOut);
    }
}

} // namespace

class TestPathOps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slashes();
    void makeAbsolute_data();
    void makeAbsolute();
    void makeRelative_data();
    void makeRelative();
    void roundTrip_data();
    void roundTrip();
};

void TestPathOps::slashes() {
    // Separators that already fit stay as they are, and a trailing one is converted rather than
    // dropped.
    QCOMPARE(SlashesToBackslashes(QStringLiteral("a/b\\c/")), QStringLiteral("a\\b\\c\\"));
    QCOMPARE(toStyleSeparators(QStringLiteral("a\\b/c"), PathStyle::Posix),
             QStringLiteral("a/b/c"));
}

void TestPathOps::makeAbsolute_data() {
    addRows({
        {"relative with slash", "data/handling.cfg", "C:\\Spiele\\Editor\\data\\handling.cfg",
         "data/handling.cfg", "/spiele/editor/data/handling.cfg"},
        {"one level up", "..\\gta\\data\\handling.cfg", "C:\\Spiele\\gta\\data\\handling.cfg",
         "../gta/data/handling.cfg", "/spiele/gta/data/handling.cfg"},
        {"two levels up", "..\\..\\x.cfg", "C:\\x.cfg", "../../x.cfg", "/x.cfg"},
        {"more levels than folders", "..\\..\\..\\x.cfg", "\\x.cfg", "../../../x.cfg", "/x.cfg"},
        {"absolute stays", "C:\\Spiele\\gta\\data\\handling.cfg",
         "C:\\Spiele\\gta\\data\\handling.cfg", "/spiele/gta/data/handling.cfg",
         "/spiele/gta/data/handling.cfg"},
        {"absolute outside the folder stays", "C:\\other\\handling.cfg", "C:\\other\\handling.cfg",
         "/other/handling.cfg", "/other/handling.cfg"},
        // Another drive is absolute too; it must not get the program folder in front.
        {"other drive stays", "D:\\gta\\handling.cfg", "D:\\gta\\handling.cfg",
         "/mnt/d/handling.cfg", "/mnt/d/handling.cfg"},
    });
}

void TestPathOps::makeAbsolute() {
    QFETCH(PathStyle, style);
    QFETCH(QString, programDir);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(MakePathAbsolute(in, programDir, style), out);
}

// Folders are compared by whole names, not by characters: "C:\\Spiele\\Editor2" begins with the
// text of the program folder, yet the result has to climb with "..\\Editor2". A relative input
// that leaves the folder and enters it again comes back without the detour.
void TestPathOps::makeRelative_data() {
    addRows({
        {"below the folder", "C:\\Spiele\\Editor\\data\\handling.cfg", "data\\handling.cfg",
         "/spiele/editor/data/handling.cfg", "data/handling.cfg"},
        {"beside the folder", "C:\\Spiele\\gta\\data\\handling.cfg", "..\\gta\\data\\handling.cfg",
         "/spiele/gta/data/handling.cfg", "../gta/data/handling.cfg"},
        {"other drive stays absolute", "D:\\gta\\handling.cfg", "D:\\gta\\handling.cfg",
         "/spiele/editor/../x/handling.cfg", "../x/handling.cfg"},
        {"relative gets separators", "data/handling.cfg", "data\\handling.cfg",
         "data\\handling.cfg", "data/handling.cfg"},
        {"no needless climb", "..\\Editor\\data\\handling.cfg", "data\\handling.cfg",
         "../editor/data/handling.cfg", "data/handling.cfg"},
        {"common part inside a folder name", "C:\\Spiele\\Editor2\\handling.cfg",
         "..\\Editor2\\handling.cfg", "/spiele/editor2/handling.cfg", "../editor2/handling.cfg"},
        {"file name sharing the folder's name", "C:\\Spiele\\Editor.cfg", "..\\Editor.cfg",
         "/spiele/editor.cfg", "../editor.cfg"},
    });
}

void TestPathOps::makeRelative() {
    QFETCH(PathStyle, style);
    QFETCH(QString, programDir);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(MakePathRelative(in, programDir, style), out);
}

// The output column stays empty and is not fetched, because the input itself is the expected
// result. Rows must stay on the program folder's drive: a path on D: would remain absolute and
// fail the check in roundTrip.
void TestPathOps::roundTrip_data() {
    addRows({
        {"below", "C:\\Spiele\\Editor\\data\\handling.cfg", "", "/spiele/editor/data/handling.cfg",
         ""},
        {"beside", "C:\\Spiele\\gta\\handling.cfg", "", "/spiele/gta/handling.cfg", ""},
        {"drive root", "C:\\handling.cfg", "", "/handling.cfg", ""},
        {"inside a folder name", "C:\\Spiele\\Editor2\\handling.cfg", "",
         "/spiele/editor2/handling.cfg", ""},
        {"deep", "C:\\a\\b\\c\\d\\handling.cfg", "", "/a/b/c/d/handling.cfg", ""},
    });
}

// Back and forth leads to the same file.
void TestPathOps::roundTrip() {
    QFETCH(PathStyle, style);
    QFETCH(QString, programDir);
    QFETCH(QString, in);
    const QString relative = MakePathRelative(in, programDir, style);
    // Without this check a MakePathRelative that returned its input unchanged would pass, since
    // MakePathAbsolute leaves absolute paths alone.
    QVERIFY(!isAbsolutePath(relative, style));
    QCOMPARE(MakePathAbsolute(relative, programDir, style), in);
}

QTEST_APPLESS_MAIN(TestPathOps)
#include "tst_path_ops.moc"
