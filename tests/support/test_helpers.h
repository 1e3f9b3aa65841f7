#pragma once

#include "app/P_VX.h"
#include "core/settings_lines.h"
#include "platform/file_dialogs.h"
#include "platform/input_box.h"
#include "support/scripted_prompter.h"

#include <QAbstractItemModelTester>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>

namespace vexkor {
class ChangeList;
}

namespace vexkor::test {

// Every box scripted was shown, and no other.
#define VERIFY_BOXES(prompter)                                                                     \
    do {                                                                                           \
        QVERIFY2((prompter).unexpected().isEmpty(),                                                \
                 qPrintable((prompter).unexpected().join(QLatin1Char('\n'))));                     \
        QVERIFY2((prompter).allExpectedShown(), "a scripted box was not shown");                   \
    } while (false)

// Answers file dialogs from a queue and records what they were asked.
class ScriptedFileDialogs : public FileDialogs {
public:
    std::optional<QString> openFile(QWidget*, const FileDialogRequest& request) override;
    std::optional<QString> saveFile(QWidget*, const FileDialogRequest& request) override;
    std::deque<std::optional<QString>> answers; // nullopt: the user cancels
    QList<FileDialogRequest> requests;
};

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);
QByteArray fixtureBytes(const QString& name);
QByteArray sampleHandlingBytes();

// A temporary program folder, named by VEXKOR_PROGRAM_DIR and made the current directory for
// as long as it lives.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const { return readFileBytes(file(relative)); }
    bool exists(const QString& relative) const;
    // optionen.ini with the given lines (CR LF).
    void writeSettings(const QStringList& lines) const;
    // Handling files written from now on (and those before) are offered Standard tunings
    // when loaded; otherwise the folder answers "Nein" to that offer in advance.
    void offerStandardTunings();

private:
    QTemporaryDir dir_;
    bool offersTunings_ = false;
    QString previousDir_;
    QByteArray previousOverride_;
};

// A line of optionen.ini by its name, and its text.
using SettingChange = std::pair<SettingLine, QString>;

// Settings lines: the defaults with some lines replaced, later changes over earlier ones.
QStringList settingsWith(const QList<SettingChange>& changes, bool autoLoad = true);

// Answers input boxes from a queue and records what they asked.
class ScriptedInputBox : public InputBox {
public:
    struct Request {
        QString caption;
        QString prompt;
        QString proposed;
    };
    std::optional<QString> ask(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& proposed) override;
    std::deque<std::optional<QString>> answers; // nullopt: the user cancels
    QList<Request> requests;
};

// A program folder with data/handling.cfg and optionen.ini: the defaults without the title
// animation, then the changes.
void prepareFolder(const ProgramFolder& folder, const QByteArray& handlingFile,
                   const QList<SettingChange>& changes = {}, bool autoLoad = true);

// The tuning files that ship with the program, for every vehicle of the sample file.
void writeShippedTunings(const ProgramFolder& folder);

// A control of a window by its name; a missing one ends the test program.
template <typename T> T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// A started program in a program folder, with scripted boxes and dialogs and a fixed clock.
struct TestProgram {
    explicit TestProgram(const ProgramFolder& folder);
    ScriptedPrompter prompter;
    ScriptedFileDialogs dialogs;
    ScriptedInputBox inputBox;
    QDateTime now = QDateTime(QDate(2026, 12, 31), QTime(12, 34, 56));
    std::unique_ptr<Program> program;
    // arguments as main() would pass them, the program's name first.
    void start(const QStringList& arguments = {});
    AppContext& ctx() { return program->context(); }
    const ProgramWindows& windows() const { return program->windows(); }
    TVX& main() { return program->mainWindow(); }
    template <typename T> T* find(const char* name) { return findIn<T>(name); }

private:
    template <typename T> T* findIn(const char* name);
};

QWidget* findWidget(const char* name);

// The handling file as the next save would write it.
QStringList savedForm(ProgramState& state);

// A document of these lines, indexed and split as the load does.
HandlingDocument documentOf(const QStringList& lines);
// The lines of that many complete vehicles "CAR0", "CAR1", ..., all with the same values.
QStringList generatedVehicleLines(int vehicles);

// What a row of the change list shows: each section's text and colour.
QStringList rowTexts(const ChangeList& list, int row);

// Ctrl+Z or Ctrl+Y in a window, as the user presses them there.
void pressUndoKey(QWidget* window, bool redo);

// A double-click as a mouse makes it: press and release, then the second press, which
// comes as the double-click event within the double-click interval, and its release.
// (QTest::mouseDClick on a widget sends the double-click event alone.)
void doubleClickAsTheMouseDoes(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);

// QAbstractItemModelTester over a model for as long as it lives: each answer and signal of
// the model is checked as it comes, and a fault fails the test function it comes in.
std::unique_ptr<QAbstractItemModelTester> modelTester(QAbstractItemModel* model);

template <typename T> T* TestProgram::findIn(const char* name) {
    return qobject_cast<T*>(findWidget(name));
}

} // namespace vexkor::test
