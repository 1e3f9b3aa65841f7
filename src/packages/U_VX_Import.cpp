#include "packages/U_VX_Import.h"

#include "context/tuning_manager_api.h"
#include "core/line_file.h"
#include "core/prompter.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "handling/value_rules.h"
#include "main_window/vehicle_names.h"
#include "packages/transfer_lists_widget.h"
#include "platform/controls.h"
#include "platform/file_dialogs.h"
#include "platform/long_work.h"
#include "platform/memo_box.h"
#include "platform/paired_list.h"
#include "platform/search_box.h"
#include "platform/text_list.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"
#include "tuning_files/tuning_file.h"
#include "tuning_files/tuning_generator.h"
#include "tuning_files/tuning_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

#include <vector>

namespace vexkor {
namespace {

// Reading a package and listing its names, per byte of it.
constexpr WorkPace kPackageReadPace{4.0};
// Judging one tuning of the package or of the target's file.
constexpr WorkPace kImportPace{1000.0};

QString onlyOneToRenameMessage() {
    return QStringLiteral("Es kann immer nur 1 Tuning umbenannt werden.");
}

QString notShownMessage() {
    return QStringLiteral("Die Tuning-Informationen zeigen nicht das gewählte Tuning.\n\rBitte "
                          "das Tuning in der Liste \"Zum Import gewählte:\" anklicken und die "
                          "Beschreibung dort ändern.");
}

QString noTargetMessage() {
    return QStringLiteral("Es ist kein Ziel-Fahrzeug gewählt.");
}

QString targetChangedMessage(const QString& vehicle) {
    return QStringLiteral("Das Ziel-Fahrzeug '%1' steht im Quicktuning nicht an derselben Stelle."
                          "\n\rBitte das Ziel-Fahrzeug neu wählen; es wurde nichts importiert.")
        .arg(vehicle);
}

QLabel* makePanel(QWidget* parent, const char* name, const QRect& geometry) {
    auto* panel = makeControl<QLabel>(parent, name, QString(), geometry);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return panel;
}

} // namespace

TVX_Import::TVX_Import(ProgramState& state, DocumentEvents& events, TuningFileEvents& tuningFiles,
                       Prompter& prompter, Clock clock, FileDialogs& fileDialogs,
                       TuningVehicleBox& manager, QWidget* parent)
    : QWidget(parent, kToolWindowFlags), state_(state), events_(events), tuningFiles_(tuningFiles),
      prompter_(prompter), clock_(std::move(clock)), fileDialogs_(fileDialogs), manager_(manager) {
    setObjectName(QStringLiteral("TVX_Import"));
    setWindowTitle(QStringLiteral("Tunings importieren"));
    useProgramFont(this);
    setFixedSize(560, 548);
    useDialogKeys(this, nullptr, [this] { BB_CClick(); });
    connect(&events_, &DocumentEvents::documentReplaced, this, &TVX_Import::documentReplaced);
}

void TVX_Import::buildControls() {
    makeControl<QLabel>(this, "L_Q", QStringLiteral("Quell-Package:"), QRect(10, 10, 200, 16));
    ui().E_Q = new QLineEdit(this);
    ui().E_Q->setObjectName(QStringLiteral("E_Q"));
    ui().E_Q->setGeometry(10, 28, 420, 22);
    ui().E_Q->setReadOnly(true);
    ui().BB_D = makeButton(this, "BB_D", QStringLiteral("Durchsuchen"),
                           QStringLiteral(":/icons/durchsuchen.svg"), QRect(438, 27, 112, 25));

    TransferLayout layout;
    layout.availableCaption = QStringLiteral("Verfügbare Tunings:");
    layout.chosenLabel = "L_I";
    layout.chosenCaption = QStringLiteral("Zum Import gewählte:");
    layout.chosenName = "LB_I";
    layout.availableWidth = 196;
    layout.buttonsX = 218;
    layout.buttonsWidth = 112;
    layout.chosenX = 342;
    layout.chosenWidth = 208;
    layout.height = 170;
    const TransferLists lists = makeTransferLists(this, layout);
    ui().LB_T = lists.available;
    ui().BB_P = lists.add;
    ui().BB_M = lists.remove;
    ui().BB_H = lists.up;
    ui().BB_R = lists.down;
    ui().LB_I = lists.chosen;

    auto* info = makeControl<QGroupBox>(this, "GB_T", QStringLiteral(" Tuning-Informationen "),
                                        QRect(10, 260, 540, 120));
    makeControl<QLabel>(info, "L_N", QStringLiteral("Name:"), QRect(10, 22, 84, 20));
    ui().P_N = makePanel(info, "P_N", QRect(96, 22, 432, 20));
    makeControl<QLabel>(info, "L_B", QStringLiteral("Beschreibung:"), QRect(10, 48, 84, 20));
    ui().M_B = new MemoBox(
        kTuningDescriptionMaxLength, nameAlphabet(), [this] { prompter_.beep(); }, info);
    ui().M_B->setObjectName(QStringLiteral("M_B"));
    ui().M_B->setGeometry(96, 48, 314, 40);
    ui().BB_A = makeButton(info, "BB_A", QStringLiteral("Übernehmen"),
                           QStringLiteral(":/icons/ok.svg"), QRect(416, 48, 112, 25));
    makeControl<QLabel>(info, "L_E", QStringLiteral("Erstelldatum:"), QRect(10, 94, 84, 20));
    ui().P_E = makePanel(info, "P_E", QRect(96, 94, 100, 20));

    auto* target = makeControl<QGroupBox>(this, "GB_Z", QStringLiteral(" Import Ziel-Fahrzeug "),
                                          QRect(10, 390, 200, 116));
    ui().CB_A = new QComboBox(target);
    ui().CB_A->setObjectName(QStringLiteral("CB_A"));
    ui().CB_A->setGeometry(10, 24, 180, 22);
    names_ = new VehicleNameModel(state_, this);
    showVehicleNames(ui().CB_A, names_);
    chosen_ = new ChosenVehicleName(ui().CB_A, names_);
    ui().E_S = new SearchBox(QStringLiteral("Suche"), target);
    ui().E_S->setObjectName(QStringLiteral("E_S"));
    ui().E_S->setGeometry(10, 54, 96, 22);
    ui().E_S->setMaxLength(14);

    auto* options = makeControl<QGroupBox>(this, "GB_O", QStringLiteral(" Import-Optionen "),
                                           QRect(220, 390, 330, 116));
    makeControl<QLabel>(options, "L_O", QStringLiteral("Wenn Tuning-Name bereits vorhanden ist:"),
                        QRect(10, 20, 310, 16));
    ui().RB_U = makeControl<QRadioButton>(options, "RB_U", QStringLiteral("Tuning umbenennen"),
                                          QRect(20, 38, 140, 20));
    ui().RB_N = makeControl<QRadioButton>(
        options, "RB_N", QStringLiteral("Tuning nicht importieren"), QRect(164, 38, 160, 20));
    ui().CB_D =
        makeControl<QCheckBox>(options, "CB_D", QStringLiteral("Auf identische Tunings überprüfen"),
                               QRect(10, 62, 310, 20));
    ui().RB_DN = makeControl<QRadioButton>(
        options, "RB_DN", QStringLiteral("Identische nicht kopieren"), QRect(20, 82, 300, 16));
    ui().RB_DK = makeControl<QRadioButton>(options, "RB_DK",
                                           QStringLiteral("Identische im Namen kennzeichnen"),
                                           QRect(20, 98, 300, 16));
    makeGroup(this, ui().RB_U, ui().RB_N);
    makeGroup(this, ui().RB_DN, ui().RB_DK);
    ui().RB_U->setChecked(true);
    ui().CB_D->setChecked(true);
    ui().RB_DN->setChecked(true);

    ui().BB_I = makeButton(this, "BB_I", QStringLiteral("Importieren"),
                           QStringLiteral(":/icons/laden.svg"), QRect(322, 514, 112, 25));
    ui().BB_C = makeButton(this, "BB_C", QStringLiteral("Schließen"),
                           QStringLiteral(":/icons/abbrechen.svg"), QRect(438, 514, 112, 25));

    ui().L_R = makeControl<QLabel>(this, "L_R", QString(), QRect(10, 518, 306, 16));

    connect(ui().BB_D, &QPushButton::clicked, this, &TVX_Import::BB_DClick);
    connect(ui().BB_P, &QPushButton::clicked, this, &TVX_Import::BB_PClick);
    connect(ui().BB_M, &QPushButton::clicked, this, &TVX_Import::BB_MClick);
    connect(ui().BB_H, &QPushButton::clicked, this, &TVX_Import::BB_HClick);
    connect(ui().BB_R, &QPushButton::clicked, this, &TVX_Import::BB_RClick);
    connect(ui().BB_A, &QPushButton::clicked, this, &TVX_Import::BB_AClick);
    connect(ui().BB_I, &QPushButton::clicked, this, &TVX_Import::BB_IClick);
    connect(ui().BB_C, &QPushButton::clicked, this, &TVX_Import::BB_CClick);
    connect(ui().LB_T, &TextList::clicked, this, &TVX_Import::LB_TClick);
    connect(ui().LB_I, &TextList::clicked, this, &TVX_Import::LB_IClick);
    connect(ui().CB_D, &QCheckBox::toggled, this, &TVX_Import::CB_DClick);
    connect(ui().E_S, &QLineEdit::textChanged, this, &TVX_Import::E_SChange);
    ui().E_S->followPlaceholderRules();
}

void TVX_Import::showWindow() {
    ui().L_R->clear();
    // The tuning manager's vehicles are the document's.
    fillVehicles(manager_.currentVehicle());
    if (!ui().E_S->showsPlaceholder()) {
        if (const int found = names_->firstStartingWith(ui().E_S->text()); found >= 0)
            ui().CB_A->setCurrentIndex(found);
    }
    showCentredOn(this, parentWidget());
}

void TVX_Import::fillVehicles(int selected) {
    names_->reset();
    const int count = ui().CB_A->count();
    ui().CB_A->setCurrentIndex(selected >= 0 && selected < count ? selected : count == 0 ? -1 : 0);
}

void TVX_Import::documentReplaced() {
    if (!ui_.isBuilt())
        return;
    // Only the target box holds vehicles; it follows the new document, keeping the target
    // by name where the new file has it.
    fillVehicles(names_->firstNamed(chosen_->text()));
}

void TVX_Import::BB_DClick() {
    const QDir programDir(state_.GetProgramDir());
    QString folder = programDir.filePath(kPackagesFolder);
    if (!QFileInfo(folder).isDir() && !programDir.mkpath(kPackagesFolder))
        folder = programDir.path();
    FileDialogRequest request;
    request.title = QStringLiteral("Quell-Package wählen");
    request.filter = kPackageFilter;
    request.defaultSuffix = QStringLiteral("vxk");
    request.startFolder = folder;
    request.mustExist = true;
    const std::optional<QString> chosen = fileDialogs_.openFile(this, request);
    if (!chosen)
        return;
    const QString previous = PackagePath;
    PackagePath = WithPackageExtension(programDir.absoluteFilePath(*chosen));
    // Shown while a big package is read; a refused package leaves everything as it was,
    // the path the lists came from too.
    ui().E_Q->setText(QDir::toNativeSeparators(PackagePath));
    if (!LoadPackageTunings()) {
        PackagePath = previous;
        ui().E_Q->setText(QDir::toNativeSeparators(PackagePath));
    }
}

const TVX_Import::ReadPackageCopy* TVX_Import::readPackage() {
    const ReadLimit limit{kMaxPackageBytes, false};
    if (lastRead_.path == PackagePath && holdsStamp(PackagePath, lastRead_.read.stamp, limit))
        return &lastRead_;
    // A refused read keeps nothing either: only an accepted package is ever taken again.
    lastRead_ = {};
    ReadPackageCopy copy;
    {
        // Checking the lines, then taking their names: half of the bar each.
        LongWork work(this, QStringLiteral("Package laden"),
                      QStringLiteral("Das Package wird geladen …"), LongWork::Cancel::NotOffered,
                      kPackageReadPace.expectedMs(QFileInfo(PackagePath).size()));
        copy.read = ReadPackage(
            PackagePath, [&work](qint64 done, qint64 total) { work.progress(done, 2 * total); });
        if (copy.read.ok) {
            const qsizetype count = copy.read.lines.size();
            copy.names.reserve(count);
            for (qsizetype i = 0; i < count; ++i) {
                if ((i & 0xff) == 0)
                    work.progress(count + i, 2 * count);
                copy.names.append(TuningName(copy.read.lines.at(i)));
            }
        }
    }
    if (!copy.read.ok) {
        prompter_.error(copy.read.error);
        return nullptr;
    }
    copy.path = PackagePath;
    lastRead_ = std::move(copy);
    return &lastRead_;
}

bool TVX_Import::LoadPackageTunings() {
    const QFileInfo info(PackagePath);
    if (PackagePath.isEmpty() || (!info.exists() && !info.isSymLink()))
        return true;
    const ReadPackageCopy* read = readPackage();
    if (!read)
        return false;
    if (!read->read.warning.isEmpty())
        prompter_.warning(read->read.warning);
    LB_D = read->read.lines;
    const QStringList& chosenEntries = ui().LB_I->texts();
    QStringList names;
    QStringList lines;
    if (chosenEntries.isEmpty()) {
        names = read->names;
        lines = LB_D;
    } else {
        const QSet<QString> chosen(chosenEntries.cbegin(), chosenEntries.cend());
        for (qsizetype i = 0; i < LB_D.size(); ++i) {
            const QString& name = read->names.at(i);
            if (chosen.contains(name))
                continue;
            names.append(name);
            lines.append(LB_D.at(i));
        }
    }
    // What the lists hold already stays; where they hold something else, both are set anew.
    if (!growPaired(ui().LB_T, LB_TD, names, lines)) {
        LB_TD = std::move(lines);
        setItems(ui().LB_T, names);
    }
    selectAll(ui().LB_T);
    return true;
}

void TVX_Import::ShowPackageTuningInfo(const QString& line) {
    const TuningLineParts parts = CutTuningLine(line);
    ui().P_N->setText(parts.name);
    ui().M_B->setText(parts.description);
    ui().P_E->setText(parts.date);
}

void TVX_Import::showChosen(int row) {
    shownChosen_ = row;
    ShowPackageTuningInfo(LB_ID.at(row));
}

void TVX_Import::LB_TClick() {
    const QList<int> rows = selectedRows(ui().LB_T);
    if (rows.size() != 1)
        return;
    shownChosen_ = -1;
    ShowPackageTuningInfo(LB_TD.at(rows.constFirst()));
}

void TVX_Import::LB_IClick() {
    const QList<int> rows = selectedRows(ui().LB_I);
    if (rows.size() == 1)
        showChosen(rows.constFirst());
}

void TVX_Import::BB_PClick() {
    const QList<int> rows = selectedRows(ui().LB_T);
    if (rows.isEmpty()) {
        prompter_.error(noSelectionMessage());
        return;
    }
    QStringList texts;
    QStringList lines;
    texts.reserve(rows.size());
    lines.reserve(rows.size());
    for (int row : rows) {
        texts.append(ui().LB_T->text(row));
        lines.append(LB_TD.at(row));
    }
    appendPaired(ui().LB_I, LB_ID, texts, lines);
    removePaired(ui().LB_T, LB_TD, rows);
    selectOnly(ui().LB_I, ui().LB_I->count() - 1);
    showChosen(ui().LB_I->count() - 1);
}

void TVX_Import::BB_MClick() {
    const QList<int> rows = selectedRows(ui().LB_I);
    if (rows.isEmpty()) {
        prompter_.error(noSelectionMessage());
        return;
    }
    const QString last = ui().LB_I->text(rows.constLast());
    removePaired(ui().LB_I, LB_ID, rows);
    shownChosen_ = -1;
    if (!LoadPackageTunings()) {
        // The package has been damaged since it was chosen: nothing of it stays offered.
        clearPaired(ui().LB_T, LB_TD);
        LB_D.clear();
        return;
    }
    std::vector<char> same(static_cast<std::size_t>(ui().LB_T->count()), 0);
    int shown = -1;
    for (int i = 0; i < ui().LB_T->count(); ++i) {
        if (ui().LB_T->text(i) != last)
            continue;
        same[static_cast<std::size_t>(i)] = 1;
        if (shown < 0)
            shown = i;
    }
    selectRows(ui().LB_T, same);
    if (shown >= 0)
        ShowPackageTuningInfo(LB_TD.at(shown));
}

void TVX_Import::moveChosen(int step) {
    const auto move = chosenMove(ui().LB_I, step, prompter_);
    if (!move)
        return;
    const int from = move->from;
    const int to = move->to;
    swapPaired(ui().LB_I, LB_ID, from, to);
    // The information box keeps showing the same tuning, wherever it now stands.
    if (shownChosen_ == from)
        shownChosen_ = to;
    else if (shownChosen_ == to)
        shownChosen_ = from;
}

void TVX_Import::BB_HClick() {
    moveChosen(-1);
}

void TVX_Import::BB_RClick() {
    moveChosen(1);
}

void TVX_Import::BB_AClick() {
    const QList<int> rows = selectedRows(ui().LB_I);
    if (rows.size() > 1) {
        prompter_.error(onlyOneToRenameMessage());
        return;
    }
    if (rows.isEmpty()) {
        prompter_.error(noSelectionMessage());
        return;
    }
    const int row = rows.constFirst();
    // Name and date come from the entry's own line: the box may have shown another tuning.
    if (shownChosen_ != row) {
        prompter_.error(notShownMessage());
        return;
    }
    LB_ID[row] = WithDescription(LB_ID.at(row), ui().M_B->text());
    selectOnly(ui().LB_I, row);
    showChosen(row);
}

ImportOptions TVX_Import::importOptions() const {
    ImportOptions options;
    const Controls* c = ui_.ifBuilt();
    if (!c)
        return options; // the defaults the controls start with
    options.identical = !c->CB_D->isChecked()   ? IdenticalTunings::Keep
                        : c->RB_DN->isChecked() ? IdenticalTunings::Drop
                                                : IdenticalTunings::Mark;
    options.clashes = c->RB_U->isChecked() ? NameClashes::Rename : NameClashes::Skip;
    return options;
}

void TVX_Import::BB_IClick() {
    ui().L_R->clear();
    const int target = ui().CB_A->currentIndex();
    if (target < 0) {
        prompter_.error(noTargetMessage());
        return;
    }
    // As it was chosen: the target must still be that vehicle.
    const QString vehicle = chosen_->text();
    if (target >= state_.doc.vehicleCount() || state_.GetVehicleValue(target, 0) != vehicle) {
        prompter_.error(targetChangedMessage(vehicle));
        return;
    }
    // A target without its file gets one from the handling file first, as Quicktuning offers
    // it: no tuning file is ever made from nothing. Every window that shows the target's
    // file follows the write.
    TuningFile file(state_.GetProgramDir(), tuningFiles_);
    bool loaded = file.load(vehicle);
    if (!loaded && file.failure() == TuningLoadError::FileMissing) {
        if (!offerTuningFile(prompter_, state_.GetProgramDir(), state_.HandlingPath(), target,
                             vehicle, TodayText(clock_())))
            return;
        Q_EMIT tuningFiles_.fileWritten(vehicle, this);
        loaded = file.load(vehicle);
    }
    if (loaded) {
        if (!file.warning().isEmpty())
            prompter_.warning(file.warning());
        QStringList merged;
        {
            // Not cancellable: the merge is only a part of the work, the write follows at once.
            LongWork work(this, QStringLiteral("Importieren"),
                          QStringLiteral("Die Tunings werden importiert …"),
                          LongWork::Cancel::NotOffered,
                          kImportPace.expectedMs(LB_ID.size() + file.lines().size()));
            merged = MergeImportedTunings(
                file.lines(), LB_ID, vehicle, importOptions(),
                [&work](qint64 done, qint64 total) { work.progress(done, total); });
        }
        const qsizetype taken = merged.size() - file.lines().size();
        if (file.save(merged))
            ui().L_R->setText(importedText(taken, LB_ID.size() - taken));
    }
    for (const QString& error : file.errors())
        prompter_.error(error);
}

void TVX_Import::BB_CClick() {
    hide();
}

void TVX_Import::CB_DClick() {
    ui().RB_DN->setEnabled(ui().CB_D->isChecked());
    ui().RB_DK->setEnabled(ui().CB_D->isChecked());
}

void TVX_Import::E_SChange() {
    const QString text = ui().E_S->text();
    if (text.isEmpty() || ui().E_S->showsPlaceholder())
        return;
    if (const int found = names_->firstStartingWith(text); found >= 0)
        ui().CB_A->setCurrentIndex(found);
}

} // namespace vexkor
