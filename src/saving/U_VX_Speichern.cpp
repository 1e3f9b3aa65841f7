#include "saving/U_VX_Speichern.h"

#include "core/prompter.h"
#include "handling/added_lines.h"
#include "handling/change_list.h"
#include "handling/document_events.h"
#include "handling/program_state.h"
#include "handling/range_guard.h"
#include "platform/controls.h"
#include "platform/long_work.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"
#include "saving/copy_numbers.h"
#include "saving/copy_sources.h"
#include "saving/save_mode_widget.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QHideEvent>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace vexkor {
namespace {

constexpr int kWidth = 380;
constexpr int kMargin = 12;
// A path breaks after a folder separator where it must.
const QChar kBreak(0x200B);

// Per byte of the document: its lines rebuilt, then written and made durable; into the
// original after the file is read again and kept in a backup (bench_save, about twice what a
// 67 MB file takes there, as a slower disk would).
constexpr WorkPace kRebuildPace{0.3};
constexpr WorkPace kCopyPace{2.0};
constexpr WorkPace kOriginalPace{4.5};

} // namespace

namespace {

std::unique_ptr<LongWork> saveWork(QWidget* parent, const WorkPace& pace,
                                   const ProgramState& state) {
    return std::make_unique<LongWork>(parent, QStringLiteral("Speichern"),
                                      QStringLiteral("Die Handling-Datei wird gespeichert …"),
                                      LongWork::Cancel::NotOffered,
                                      pace.expectedMs(state.HandlingStamp().size));
}

} // namespace

SaveWait::SaveWait(QWidget* parent, const ProgramState& state, std::optional<SaveInto> into)
    : parent_(parent), state_(state), into_(into) {
    // No dialog yet: the questions come after the rebuilding, and the rebuilding of the
    // largest file the load takes is well under half a second.
    if (kRebuildPace.expectedMs(state.HandlingStamp().size) > LongWork::cursorAfter())
        rebuilding_ = std::make_unique<WaitCursor>();
}

SaveWait::~SaveWait() = default;

SaveWriting SaveWait::writing() {
    return [this] {
        if (!writing_ && into_)
            writing_ =
                saveWork(parent_, *into_ == SaveInto::Copy ? kCopyPace : kOriginalPace, state_);
    };
}

TVX_Speichern::TVX_Speichern(ProgramState& state, DocumentEvents& events, Prompter& prompter,
                             Clock clock, MainWindowApi& main)
    : QWidget(main.widget(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      state_(state), events_(events), prompter_(prompter), clock_(std::move(clock)), main_(main) {
    setObjectName(QStringLiteral("TVX_Speichern"));
    setWindowTitle(QStringLiteral("Speichern"));
    useProgramFont(this);
    setFixedSize(kWidth, 200);
    useDialogKeys(
        this, [this] { return BB_S; }, [this] { BB_AClick(); });
}

void TVX_Speichern::ensureControls() {
    if (saveMode)
        return;
    SaveModeLayout layout;
    layout.origin = QPoint(12, 10);
    layout.right = kWidth - 15;
    layout.fillGapsWidth = 110;
    layout.cleanUpX = kWidth - kMargin - 105;
    layout.cleanUpWidth = 105;
    saveMode = new SaveModeControls(this, layout);
    BB_S = makeButton(this, "BB_S", QStringLiteral("Speichern"),
                      QStringLiteral(":/icons/speichern.svg"), QRect(152, 164, 105, 25));
    BB_A = makeButton(this, "BB_A", QStringLiteral("Abbrechen"),
                      QStringLiteral(":/icons/abbrechen.svg"), QRect(263, 164, 105, 25));
    L_U = new QLabel(this);
    L_U->setObjectName(QStringLiteral("L_U"));
    L_U->setWordWrap(true);
    L_Z = new QLabel(this);
    L_Z->setObjectName(QStringLiteral("L_Z"));
    L_Z->setWordWrap(true);
    L_Z->setTextFormat(Qt::PlainText);
    L_Z->setTextInteractionFlags(Qt::TextSelectableByMouse);

    saveMode->updateEnabledStates();
    BB_S->setDefault(true);

    connect(saveMode->RB_K, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RB_KClick();
    });
    connect(saveMode->RB_E, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RB_EClick();
    });
    connect(saveMode->RB_F, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RB_FClick();
    });
    connect(saveMode->RB_O, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RB_OClick();
    });
    connect(saveMode->BB_C, &QPushButton::clicked, this, &TVX_Speichern::BB_CClick);
    for (QAbstractButton* choice : {static_cast<QAbstractButton*>(saveMode->RB_K),
                                    static_cast<QAbstractButton*>(saveMode->RB_E),
                                    static_cast<QAbstractButton*>(saveMode->RB_F),
                                    static_cast<QAbstractButton*>(saveMode->RB_O),
                                    static_cast<QAbstractButton*>(saveMode->CB_L),
                                    static_cast<QAbstractButton*>(saveMode->CB_SK)})
        connect(choice, &QAbstractButton::toggled, this, &TVX_Speichern::updateSummary);
    // Values changed while the dialog is open count as well: once per step, however many.
    connect(&events_, &DocumentEvents::valuesChanged, this, [this] {
        if (isVisible())
            updateSummary();
    });
    connect(BB_S, &QPushButton::clicked, this, &TVX_Speichern::BB_SClick);
    connect(BB_A, &QPushButton::clicked, this, &TVX_Speichern::BB_AClick);
}

void TVX_Speichern::RB_KClick() {
    saveMode->updateEnabledStates();
}

void TVX_Speichern::RB_EClick() {
    saveMode->updateEnabledStates();
}

void TVX_Speichern::RB_FClick() {
    saveMode->updateEnabledStates();
}

void TVX_Speichern::RB_OClick() {
    saveMode->updateEnabledStates();
}

void TVX_Speichern::BB_CClick() {
    // The same clean-up as the options dialog's.
    const FileResult result = CleanUpCopies(state_, clock_);
    if (!result.ok)
        prompter_.error(result.error);
    updateSummary();
}

void TVX_Speichern::BB_SClick() {
    SaveOutcome outcome = SaveOutcome::Stopped;
    {
        const SaveDialogChoices chosen = choices();
        SaveWait wait(this, state_, chosen.asCopy ? SaveInto::Copy : SaveInto::Original);
        outcome = SaveFromDialog(state_, chosen, prompter_, clock_, wait.writing());
    }
    // Closed in every case, also after a message or "Nein".
    saved_ = outcome == SaveOutcome::Saved;
    hide();
    saved_ = false;
    if (outcome == SaveOutcome::Saved)
        main_.saveSucceeded();
}

void TVX_Speichern::BB_AClick() {
    hide();
}

SaveDialogChoices TVX_Speichern::choices() const {
    SaveDialogChoices c;
    c.asCopy = saveMode->RB_K->isChecked();
    c.replaceOldCopy = saveMode->RB_E->isChecked();
    c.fillGaps = saveMode->CB_L->isChecked();
    c.withoutBackup = saveMode->CB_SK->isChecked();
    return c;
}

void TVX_Speichern::updateSummary() {
    if (!L_U)
        return;
    const ChangeCount count = countChanges(state_.doc);
    QString summary = writtenChangesText(count);
    if (const int added = state_.doc.vehiclesAdded(); added != 0)
        summary += QStringLiteral("\n") + addedVehiclesText(added);
    if (const QString unusual = unusualSummary(state_.doc); !unusual.isEmpty())
        summary += QStringLiteral("\n") + unusual;
    L_U->setText(summary);
    const QString target = plannedSaveTarget(state_, choices());
    QString shown = QStringLiteral("Ziel: ");
    if (target.isEmpty()) {
        shown += choices().asCopy ? QStringLiteral("keine freie Kopie-Nummer")
                                  : QStringLiteral("keine gültige Originaldatei");
    } else {
        shown += QDir::toNativeSeparators(target);
        // Every game folder's file is called handling.cfg: the copy of another one is named.
        if (const SaveDialogChoices c = choices(); c.asCopy && c.replaceOldCopy) {
            if (const std::optional<CopySource> other = otherSourceOf(state_, kFixedCopyFileName))
                shown += QStringLiteral("\n") + replacesCopyOfText(*other);
        }
        shown.replace(QDir::separator(), QString(QDir::separator()) + kBreak);
    }
    L_Z->setText(shown);
    // The dialog grows with the path; its buttons stay below everything.
    int top = 0;
    for (const QWidget* w :
         {static_cast<QWidget*>(saveMode->BB_C), static_cast<QWidget*>(saveMode->RB_O),
          static_cast<QWidget*>(saveMode->CB_SK)})
        top = std::max(top, w->geometry().bottom() + 12);
    const int width = kWidth - 2 * kMargin;
    L_U->setGeometry(kMargin, top, width, L_U->heightForWidth(width));
    L_Z->setGeometry(kMargin, L_U->geometry().bottom() + 4, width, L_Z->heightForWidth(width));
    const int buttonsY = L_Z->geometry().bottom() + 12;
    BB_S->move(BB_S->x(), buttonsY);
    BB_A->move(BB_A->x(), buttonsY);
    setFixedSize(kWidth, buttonsY + BB_S->height() + 11);
}

QString TVX_Speichern::targetText() const {
    return L_Z ? L_Z->text().remove(kBreak) : QString();
}

void TVX_Speichern::showDialog() {
    ensureControls();
    updateSummary();
    showCentredOn(this, main_.widget());
}

// Closed without saving, the dialog ends a close that waited for the save: the user goes
// on working, and a later save must not quit the program.
void TVX_Speichern::hideEvent(QHideEvent* event) {
    if (!event->spontaneous() && !saved_)
        main_.saveAbandoned();
    QWidget::hideEvent(event);
}

void TVX_Speichern::closeEvent(QCloseEvent* event) {
    closeAsCancel(event, [this] { BB_AClick(); });
}

} // namespace vexkor
