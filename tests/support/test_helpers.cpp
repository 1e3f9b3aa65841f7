#include "support/test_helpers.h"

#include "core/program_folder.h"
#include "core/settings_lines.h"
#include "handling/change_list.h"
#include "handling/vehicle_table.h"
#include "tuning_files/standard_offer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QStyleHints>
#include <QWidget>

namespace vexkor::test {

std::optional<QString> ScriptedInputBox::ask(QWidget*, const QString& caption,
                                             const QString& prompt, const QString& proposed) {
    requests.append({caption, prompt, proposed});
    if (answers.empty())
        return std::nullopt;
    const bool confirmed = answers.front().has_value();
    const QString text = confirmed ? *answers.front() : QString();
    answers.pop_front();
    if (!confirmed)
        return std::nullopt;
    return text;
}

std::optional<QString> ScriptedFileDialogs::openFile(QWidget*, const FileDialogRequest& request) {
    requests.append(request);
    if (answers.empty())
        return std::nullopt;
    // Taken apart by hand: copying the optional trips GCC's maybe-uninitialized at -O2.
    const bool chosen = answers.front().has_value();
    const QString path = chosen ? *answers.front() : QString();
    answers.pop_front();
    if (!chosen)
        return std::nullopt;
    return path;
}

std::optional<QString> ScriptedFileDialogs::saveFile(QWidget* parent,
                                                     const FileDialogRequest& request) {
    return openFile(parent, request);
}

QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write test file %s", qPrintable(path));
    file.write(bytes);
}

QByteArray fixtureBytes(const QString& name) {
    const QByteArray bytes = readFileBytes(QStringLiteral(VEXKOR_FIXTURES "/") + name);
    if (bytes.isNull())
        qFatal("missing fixture %s", qPrintable(name));
    return bytes;
}

QByteArray sampleHandlingBytes() {
    return readFileBytes(QStringLiteral(VEXKOR_DATA "/handling.cfg"));
}

ProgramFolder::ProgramFolder()
    : previousDir_(QDir::currentPath()), previousOverride_(qgetenv(kProgramDirVariable)) {
    if (!dir_.isValid())
        qFatal("no temporary folder");
    qputenv(kProgramDirVariable, QFile::encodeName(dir_.path()));
    QDir::setCurrent(dir_.path());
}

ProgramFolder::~ProgramFolder() {
    QDir::setCurrent(previousDir_);
    if (previousOverride_.isNull())
        qunsetenv(kProgramDirVariable);
    else
        qputenv(kProgramDirVariable, previousOverride_);
}

void ProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
    writeFileBytes(file(relative), bytes);
    // A test's handling file comes without tunings: the offer to make them is declined
    // beforehand, as a user would have declined it, unless the test asks for it.
    if (QFileInfo(relative).fileName() == QLatin1String("handling.cfg") && !offersTunings_)
        declineStandardTunings(path(), file(relative));
}

void ProgramFolder::offerStandardTunings() {
    offersTunings_ = true;
    QFile::remove(file(kDeclinedStandardsFileName));
}

bool ProgramFolder::exists(const QString& relative) const {
    return QFileInfo::exists(file(relative));
}

void ProgramFolder::writeSettings(const QStringList& lines) const {
    write(kSettingsFileName, lines.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
}

QStringList settingsWith(const QList<SettingChange>& changes, bool autoLoad) {
    QStringList lines = defaultSettings(autoLoad);
    for (const auto& [line, text] : changes)
        lines[line] = text;
    return lines;
}

void prepareFolder(const ProgramFolder& folder, const QByteArray& handlingFile,
                   const QList<SettingChange>& changes, bool autoLoad) {
    folder.write(kSampleHandlingFile, handlingFile);
    folder.writeSettings(settingsWith(
        QList<SettingChange>{{TitleAnimation, QStringLiteral("0")}} + changes, autoLoad));
}

TestProgram::TestProgram(const ProgramFolder&) {}

void TestProgram::start(const QStringList& arguments) {
    StartOptions options;
    options.prompter = &prompter;
    options.fileDialogs = &dialogs;
    options.inputBox = &inputBox;
    options.clock = [this] { return now; };
    // Never the test program's own arguments: a test function's name is no file.
    program = StartProgram(arguments, options);
}

QWidget* findWidget(const char* name) {
    const QString wanted = QString::fromLatin1(name);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == wanted)
            return top;
        if (auto* child = top->findChild<QWidget*>(wanted))
            return child;
    }
    return nullptr;
}

QStringList rowTexts(const ChangeList& list, int row) {
    QStringList texts;
    for (int section = 0; section < list.columnCount(); ++section) {
        texts.append(list.data(list.index(row, section)).toString());
        texts.append(list.data(list.index(row, section), Qt::ForegroundRole).toString());
    }
    return texts;
}

QStringList savedForm(ProgramState& state) {
    RebuildVehicleLines(state.doc);
    return state.doc.LB_D.toStringList();
}

HandlingDocument documentOf(const QStringList& lines) {
    HandlingDocument doc;
    doc.LB_D = lines;
    IndexVehicleLines(doc);
    for (int i = 0; i < doc.vehicleCount(); ++i)
        SplitVehicleLine(doc, doc.LB_D[doc.LB_IDL[i].toInt()], i);
    IndexSectionLines(doc);
    return doc;
}

QStringList generatedVehicleLines(int vehicles) {
    const QString line = QStringLiteral("CAR%1 1500.0 4000.0 2.0 0.0 0.0 -0.1 75 0.70 0.80 0.50 5 "
                                        "200.0 10.0 10.0 F P 8.0 0.50 1 30.0 1.20 0.10 0.1 0.25 "
                                        "-0.15 0.50 0.20 0.25 0.80 25000 0 0 1 1 1");
    QStringList lines;
    for (int v = 0; v < vehicles; ++v)
        lines.append(line.arg(v));
    return lines;
}

std::unique_ptr<QAbstractItemModelTester> modelTester(QAbstractItemModel* model) {
    return std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void pressUndoKey(QWidget* window, bool redo) {
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
}

void doubleClickAsTheMouseDoes(QWidget* widget, QPoint at, Qt::MouseButton button) {
    QTest::mousePress(widget, button, {}, at);
    QTest::mouseRelease(widget, button, {}, at);
    // QTest sets its clock past the interval after every release, so that two clicks of a
    // test never pair; the second press of this one comes a third of the interval after.
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const auto released = static_cast<quint64>(QTest::lastMouseTimestamp) -
                          static_cast<quint64>(QTest::mouseDoubleClickInterval);
    QMouseEvent second(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), button, button,
                       Qt::NoModifier, QPointingDevice::primaryPointingDevice());
    second.setTimestamp(released + static_cast<quint64>(interval / 3));
    QApplication::sendEvent(widget, &second);
    QTest::mouseRelease(widget, button, {}, at);
}

void writeShippedTunings(const ProgramFolder& folder) {
    const QDir tunings(QStringLiteral(VEXKOR_DATA "/Tunings"));
    for (const QString& name : tunings.entryList({QStringLiteral("*.vxk")}, QDir::Files))
        folder.write(QStringLiteral("Tunings/") + name, readFileBytes(tunings.filePath(name)));
}

} // namespace vexkor::test
