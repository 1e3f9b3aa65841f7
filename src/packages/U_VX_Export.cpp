#include "packages/U_VX_Export.h"

#include "context/tuning_manager_api.h"
#include "core/line_file.h"
#include "core/prompter.h"
#include "core/write_guard.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "main_window/vehicle_names.h"
#include "packages/package_rules.h"
#include "packages/transfer_lists_widget.h"
#include "platform/controls.h"
#include "platform/file_dialogs.h"
#include "platform/paired_list.h"
#include "platform/search_box.h"
#include "platform/text_list.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"
#include "tuning_files/tuning_store.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <optional>

namespace vexkor {
namespace {

QString noTuningChosenMessage() {
    return QStringLiteral("Es sind keine Tunings für den Export ausgewählt worden.");
}

QString replacePackageQuestion() {
    return QStringLiteral(
        "Es existiert bereits ein Package mit diesem Namen. Wollen Sie es ersetzen?");
}

QString intoTuningsFolderMessage() {
    return QStringLiteral("Ein Package kann nicht im Ordner \"Tunings\" gespeichert werden: dort "
                          "liegen die Tuning-Dateien der Fahrzeuge, und ein ersetztes "
                          "Standard-Tuning ließe sich nicht wiederherstellen.\n\rBitte einen "
                          "anderen Ordner wählen.");
}

} // namespace

TVX_Export::TVX_Export(ProgramState& state, DocumentEvents& events, TuningFileEvents& tuningFiles,
                       Prompter& prompter, FileDialogs& fileDialogs, TuningVehicleBox& manager,
                       QWidget* parent)
    : QWidget(parent, kToolWindowFlags), state_(state), events_(events), tuningFiles_(tuningFiles),
      prompter_(prompter), fileDialogs_(fileDialogs), manager_(manager) {
    setObjectName(QStringLiteral("TVX_Export"));
    setWindowTitle(QStringLiteral("Tunings exportieren"));
    useProgramFont(this);
    setFixedSize(548, 330);
    useDialogKeys(this, nullptr, [this] { BB_CClick(); });
    connect(&events_, &DocumentEvents::documentReplaced, this, &TVX_Export::documentReplaced);
}

void TVX_Export::buildControls() {
    makeControl<QLabel>(this, "L_A", QStringLiteral("Fahrzeug:"), QRect(10, 10, 190, 16));
    ui().CB_A = new QComboBox(this);
    ui().CB_A->setObjectName(QStringLiteral("CB_A"));
    ui().CB_A->setGeometry(10, 28, 190, 22);
    names_ = new VehicleNameModel(state_, this);
    showVehicleNames(ui().CB_A, names_);
    chosen_ = new ChosenVehicleName(ui().CB_A, names_);
    ui().E_S = new SearchBox(QStringLiteral("Suche"), this);
    ui().E_S->setObjectName(QStringLiteral("E_S"));
    ui().E_S->setGeometry(206, 28, 96, 22);
    ui().E_S->setMaxLength(14);

    TransferLayout layout;
    layout.availableCaption = QStringLiteral("Gespeicherte Tunings:");
    layout.chosenLabel = "L_E";
    layout.chosenCaption = QStringLiteral("Zum Export gewählte:");
    layout.chosenName = "LB_E";
    layout.availableWidth = 190;
    layout.buttonsX = 212;
    layout.buttonsWidth = 110;
    layout.chosenX = 334;
    layout.chosenWidth = 204;
    layout.height = 200;
    const TransferLists lists = makeTransferLists(this, layout);
    ui().LB_T = lists.available;
    ui().BB_P = lists.add;
    ui().BB_M = lists.remove;
    ui().BB_H = lists.up;
    ui().BB_R = lists.down;
    ui().LB_E = lists.chosen;

    ui().BB_E = makeButton(this, "BB_E", QStringLiteral("Exportieren"),
                           QStringLiteral(":/icons/speichern.svg"), QRect(312, 294, 110, 25));
    ui().BB_C = makeButton(this, "BB_C", QStringLiteral("Schließen"),
                           QStringLiteral(":/icons/abbrechen.svg"), QRect(428, 294, 110, 25));

    ui().L_R = makeControl<QLabel>(this, "L_R", QString(), QRect(10, 298, 296, 16));

    connect(ui().CB_A, &QComboBox::activated, this, &TVX_Export::CB_AChange);
    connect(ui().E_S, &QLineEdit::textChanged, this, &TVX_Export::E_SChange);
    ui().E_S->followPlaceholderRules();
    connect(ui().BB_P, &QPushButton::clicked, this, &TVX_Export::BB_PClick);
    connect(ui().BB_M, &QPushButton::clicked, this, &TVX_Export::BB_MClick);
    connect(ui().BB_H, &QPushButton::clicked, this, &TVX_Export::BB_HClick);
    connect(ui().BB_R, &QPushButton::clicked, this, &TVX_Export::BB_RClick);
    connect(ui().BB_E, &QPushButton::clicked, this, &TVX_Export::BB_EClick);
    connect(ui().BB_C, &QPushButton::clicked, this, &TVX_Export::BB_CClick);
}

QString TVX_Export::vehicleName() const {
    const Controls* c = ui_.ifBuilt();
    return c ? chosen_->text() : QString();
}

void TVX_Export::showWindow() {
    if (!listening_) {
        listening_ = true;
        connect(&tuningFiles_, &TuningFileEvents::fileWritten, this,
                &TVX_Export::tuningFileWritten);
    }
    fillVehicles();
    clearPaired(ui().LB_E, LB_ED);
    ui().L_R->clear();
    if (ui().CB_A->currentIndex() >= 0)
        LoadExportTunings(ui().CB_A->currentIndex());
    else
        clearAvailable();
    showCentredOn(this, parentWidget());
}

void TVX_Export::fillVehicles() {
    // The tuning manager's vehicles are the document's; the first use builds the box.
    QComboBox* box = ui().CB_A;
    names_->reset();
    box->setCurrentIndex(manager_.currentVehicle());
    if (ui().E_S->showsPlaceholder())
        return;
    if (const int found = names_->firstStartingWith(ui().E_S->text()); found >= 0)
        box->setCurrentIndex(found);
}

void TVX_Export::clearAvailable() {
    clearPaired(ui().LB_T, LB_TD);
    LB_D.clear();
}

const TVX_Export::ReadTuningFile* TVX_Export::readTuningFile(const QString& vehicle) {
    const QString programDir = state_.GetProgramDir();
    const std::optional<QString> path = tuningFilePath(programDir, vehicle);
    if (path && lastRead_.path == *path && holdsStamp(*path, lastRead_.stamp))
        return &lastRead_;
    lastRead_ = {};
    TuningFileRead file = loadTuningFile(programDir, vehicle);
    if (!file.ok()) {
        prompter_.error(file.error);
        return nullptr;
    }
    ReadTuningFile read;
    read.path = path.value_or(QString());
    read.stamp = file.stamp;
    read.lines = std::move(file.lines);
    read.warning = std::move(file.warning);
    read.tunings.reserve(read.lines.size());
    read.names.reserve(read.lines.size());
    for (qsizetype i = 0; i < read.lines.size(); ++i) {
        // A blank line is no tuning; exported, it would make the whole package refused.
        if (IsBlankLine(read.lines.at(i)))
            continue;
        read.tunings.append(i);
        read.names.append(TuningName(read.lines.at(i)));
    }
    lastRead_ = std::move(read);
    return &lastRead_;
}

void TVX_Export::LoadExportTunings(int vehicle) {
    if (vehicle < 0 || vehicle >= ui().CB_A->count())
        return;
    const QString name = ui().CB_A->itemText(vehicle);
    const ReadTuningFile* file = readTuningFile(name);
    if (!file) {
        // The box now names this vehicle: what is left of another one must not be added
        // under its name.
        clearAvailable();
        return;
    }
    if (!file->warning.isEmpty())
        prompter_.warning(file->warning);
    LB_D = file->lines;
    // The chosen tunings of this vehicle, by name: its entries are the name after "vehicle: ".
    const QString prefix = PackageEntry(name, QString());
    QSet<QString> chosen;
    for (const QString& entry : ui().LB_E->texts()) {
        if (entry.startsWith(prefix))
            chosen.insert(entry.mid(prefix.size()));
    }
    QStringList names;
    QStringList lines;
    if (chosen.isEmpty() && file->tunings.size() == LB_D.size()) {
        names = file->names;
        lines = LB_D;
    } else {
        for (qsizetype i = 0; i < file->tunings.size(); ++i) {
            if (chosen.contains(file->names.at(i)))
                continue;
            names.append(file->names.at(i));
            lines.append(LB_D.at(file->tunings.at(i)));
        }
    }
    // What the lists hold already stays; where they hold something else, both are set anew.
    if (!growPaired(ui().LB_T, LB_TD, names, lines)) {
        LB_TD = std::move(lines);
        setItems(ui().LB_T, names);
    }
    selectAll(ui().LB_T);
}

void TVX_Export::CB_AChange() {
    LoadExportTunings(ui().CB_A->currentIndex());
}

void TVX_Export::E_SChange() {
    const QString text = ui().E_S->text();
    if (text.isEmpty() || ui().E_S->showsPlaceholder())
        return;
    const int found = names_->firstStartingWith(text);
    if (found < 0)
        return;
    ui().CB_A->setCurrentIndex(found);
    LoadExportTunings(found);
}

void TVX_Export::BB_PClick() {
    const QList<int> rows = selectedRows(ui().LB_T);
    if (rows.isEmpty()) {
        prompter_.error(noSelectionMessage());
        return;
    }
    const QString vehicle = vehicleName();
    QStringList entries;
    QStringList lines;
    entries.reserve(rows.size());
    lines.reserve(rows.size());
    for (int row : rows) {
        entries.append(PackageEntry(vehicle, ui().LB_T->text(row)));
        lines.append(PackageLine(vehicle, LB_TD.at(row)));
    }
    appendPaired(ui().LB_E, LB_ED, entries, lines);
    removePaired(ui().LB_T, LB_TD, rows);
    selectOnly(ui().LB_E, ui().LB_E->count() - 1);
}

void TVX_Export::BB_MClick() {
    const QList<int> rows = selectedRows(ui().LB_E);
    if (rows.isEmpty()) {
        prompter_.error(noSelectionMessage());
        return;
    }
    removePaired(ui().LB_E, LB_ED, rows);
    LoadExportTunings(ui().CB_A->currentIndex());
}

void TVX_Export::moveChosen(int step) {
    if (const auto move = chosenMove(ui().LB_E, step, prompter_))
        swapPaired(ui().LB_E, LB_ED, move->from, move->to);
}

void TVX_Export::BB_HClick() {
    moveChosen(-1);
}

void TVX_Export::BB_RClick() {
    moveChosen(1);
}

void TVX_Export::BB_EClick() {
    ui().L_R->clear();
    if (ui().LB_E->count() == 0) {
        prompter_.error(noTuningChosenMessage());
        return;
    }
    // What the import would refuse is not written: it would make the whole package refused.
    for (qsizetype i = 0; i < LB_ED.size(); ++i) {
        if (const std::optional<QString> problem = TuningLineProblem(LB_ED.at(i))) {
            const QString entry = ui().LB_E->text(static_cast<int>(i));
            const qsizetype colon = entry.indexOf(QStringLiteral(": "));
            prompter_.error(
                unexportableTuningMessage(entry.left(colon), entry.mid(colon + 2), *problem));
            return;
        }
    }
    const QDir programDir(state_.GetProgramDir());
    QString folder = programDir.filePath(kPackagesFolder);
    if (!QFileInfo(folder).isDir() && !programDir.mkpath(kPackagesFolder))
        folder = programDir.path();
    const QDir start(folder);
    const QString proposed = ProposedPackageName([&](const QString& fileName) {
        const QFileInfo info(start.filePath(fileName));
        return info.exists() || info.isSymLink();
    });
    FileDialogRequest request;
    request.title = QStringLiteral("Ziel-Package wählen");
    request.filter = kPackageFilter;
    // A file name in the start folder is what the dialog proposes.
    request.startFolder = start.filePath(proposed);
    request.mustExist = false;
    const std::optional<QString> chosen = fileDialogs_.saveFile(this, request);
    if (!chosen)
        return;
    const QString path = WithPackageExtension(programDir.absoluteFilePath(*chosen));
    if (LiesInFolder(path, tuningFolderPath(state_.GetProgramDir()))) {
        prompter_.error(intoTuningsFolderMessage());
        return;
    }
    const QFileInfo target(path);
    if (target.isDir()) {
        prompter_.error(cannotWriteMessage(path, isFolderReason()));
        return;
    }
    const QByteArray bytes = joinLines(LB_ED);
    // What the user agreed to replace is what is replaced: a package that another program
    // wrote or made meanwhile is asked about again.
    while (true) {
        const SeenFile seen = seeFile(path);
        if (seen.kind != SeenFile::Kind::Absent &&
            prompter_.ask(BoxKind::Warning, replacePackageQuestion(), Button::Yes | Button::No) !=
                Button::Yes)
            return;
        const GuardedWrite written = writeFileAsSeen(path, state_.GetProgramDir(), seen, bytes,
                                                     writtenFrom(state_.GetProgramDir()));
        if (written.outcome == GuardOutcome::Changed)
            continue;
        if (!written.ok()) {
            prompter_.error(written.error);
            return;
        }
        ui().L_R->setText(exportedText(LB_ED.size(), QFileInfo(path).fileName()));
        return;
    }
}

void TVX_Export::BB_CClick() {
    hide();
}

void TVX_Export::documentReplaced() {
    if (!ui_.isBuilt())
        return;
    // The vehicle box follows the new document at once; the chosen lines are texts of
    // their own and stay valid.
    const QString shown = vehicleName();
    names_->reset();
    const int same = names_->firstNamed(shown);
    ui().CB_A->setCurrentIndex(same >= 0 ? same : (ui().CB_A->count() == 0 ? -1 : 0));
    if (same >= 0)
        return;
    if (isVisible() && ui().CB_A->currentIndex() >= 0)
        LoadExportTunings(ui().CB_A->currentIndex());
    else
        clearAvailable();
}

void TVX_Export::tuningFileWritten(const QString& vehicle, const QObject* writer) {
    if (!ui_.isBuilt())
        return;
    if (writer != this && isVisible() && vehicle == vehicleName())
        LoadExportTunings(ui().CB_A->currentIndex());
}

} // namespace vexkor
