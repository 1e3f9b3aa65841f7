#pragma once

#include "main_window/U_VX.h"
#include "platform/paired_list.h"
#include "platform/text_list.h"
#include "support/test_helpers.h"
#include "tunings/U_VX_Quicktuning.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace vexkor::test {

// A whole tuning line: 36 values, the first the vehicle's name.
inline QString tuningLine(const QString& name, const QString& vehicle, int variant,
                          const QString& description = QStringLiteral("Ohne Beschreibung"),
                          const QString& date = QStringLiteral("01.02.2026")) {
    QString values = vehicle;
    for (int c = 1; c < 35; ++c)
        values += QStringLiteral(" %1.5").arg(c * 10 + variant);
    values += QStringLiteral(" 2 2   8");
    return name + QLatin1Char('|') + description + QLatin1Char('|') + date + QLatin1Char('|') +
           values;
}

// Rows of a list of 200 chosen entries to remove: one, runs, every third from
// `scatteredFrom`, all of them.
inline void addRemovalRows(int scatteredFrom) {
    QTest::addColumn<QList<int>>("rows");
    QList<int> run;
    for (int i = 20; i < 180; ++i)
        run << i;
    QList<int> scattered;
    for (int i = scatteredFrom; i < 200; i += 3)
        scattered << i;
    QList<int> all;
    for (int i = 0; i < 200; ++i)
        all << i;
    QTest::newRow("one") << QList<int>{7};
    QTest::newRow("one run") << run;
    QTest::newRow("two runs and the last") << QList<int>{0, 1, 2, 50, 51, 199};
    QTest::newRow("every third") << scattered;
    QTest::newRow("all") << all;
}

inline QByteArray fileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

inline QStringList texts(const TextList* list) {
    return list->texts();
}

inline QStringList selectedTexts(const TextList* list) {
    QStringList all;
    for (int row : selectedRows(list))
        all.append(list->text(row));
    return all;
}

// What a click on the row reports to the window, without changing the selection.
inline void emitClicked(TextList* list, int row) {
    Q_EMIT list->clicked(list->model()->index(row, 0));
}

inline QStringList texts(const QComboBox* box) {
    QStringList all;
    for (int i = 0; i < box->count(); ++i)
        all.append(box->itemText(i));
    return all;
}

inline void select(TextList* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int row : rows)
        list->setRowSelected(row, true);
}

inline void select(TextList* list, const QList<int>& rows) {
    list->clearSelection();
    for (int row : rows)
        list->setRowSelected(row, true);
}

inline void selectAllRows(TextList* list) {
    for (int i = 0; i < list->count(); ++i)
        list->setRowSelected(i, true);
}

// A started program with handling_a.cfg loaded (MYCAR, OTHER, NOFILE without a tuning file,
// AUX whose name is no file name anywhere) and the program's own tuning manager, shown once
// and closed again.
struct PackageProgram {
    PackageProgram() : tp(folder) {
        prepareFolder(folder, fixtureBytes(QStringLiteral("packages/handling_a.cfg")));
        folder.write(QStringLiteral("Tunings/MYCAR.vxk"), fileBytes(mycar));
        folder.write(QStringLiteral("Tunings/OTHER.vxk"), fileBytes(other));
        tp.start();
        // The package windows are opened from the tuning manager, which shows MYCAR.
        manager = tp.program->windows().quicktuning;
        manager->showWindow();
        manager->close();
    }
    void click(QWidget& window, const char* button) { child<QPushButton>(window, button)->click(); }
    // Loads handling_b.cfg (TARGET, LONER) as the main window's "Laden" does.
    void loadOtherFile() {
        folder.write(QStringLiteral("b/handling.cfg"),
                     fixtureBytes(QStringLiteral("packages/handling_b.cfg")));
        tp.ctx().settings.setLine(HandlingFile, folder.file(QStringLiteral("b/handling.cfg")));
        tp.main().loadHandlingFile();
    }

    const QStringList mycar{tuningLine(QStringLiteral("Standard"), QStringLiteral("MYCAR"), 0),
                            tuningLine(QStringLiteral("Sport"), QStringLiteral("MYCAR"), 1,
                                       QStringLiteral("Schnell, aber laut"),
                                       QStringLiteral("24.12.2025")),
                            tuningLine(QStringLiteral("Drift"), QStringLiteral("MYCAR"), 2)};
    const QStringList other{tuningLine(QStringLiteral("Standard"), QStringLiteral("OTHER"), 5),
                            tuningLine(QStringLiteral("Rennen"), QStringLiteral("OTHER"), 6)};
    ProgramFolder folder;
    TestProgram tp;
    TVX_Quicktuning* manager = nullptr;
};

} // namespace vexkor::test
