#include "saving/U_VX_Speichern.h"

#include "context/app_context.h"
#include "platform/controls.h"
#include "platform/window_keys.h"
#include "platform/window_placement.h"
#include "saving/save_mode_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHideEvent>
#include <QIcon>
#include <QPushButton>
#include <QRadioButton>

namespace vexkor {

TVX_Speichern::TVX_Speichern(AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ctx_(context) {
    setObjectName(QStringLiteral("TVX_Speichern"));
    setWindowTitle(QStringLiteral("Speichern"));
    useProgramFont(this);
    setFixedSize(280, 200);
    useDialogKeys(
        this, [this] { return BB_S; }, [this] { BB_AClick(); });
}

void TVX_Speichern::ensureControls() {
    if (saveMode)
        return;
    SaveModeLayout layout;
    layout.origin = QPoint(12, 10);
    layout.right = 265;
    layout.fillGapsWidth = 110;
    layout.cleanUpX = 163;
    layout.cleanUpWidth = 105;
    saveMode = new SaveModeControls(this, layout);
    BB_S = makeButton(this, "BB_S", QStringLiteral("Speichern"),
                      QStringLiteral(":/icons/speichern.svg"), QRect(52, 164, 105, 25));
    BB_A = makeButton(this, "BB_A", QStringLiteral("Abbrechen"),
                      QStringLiteral(":/icons/abbrechen.svg"), QRect(163, 164, 105, 25));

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
    const FileResult result = CleanUpCopies(ctx_.state);
    if (!result.ok)
        ctx_.prompter.error(result.error);
}

void TVX_Speichern::BB_SClick() {
    const SaveOutcome outcome = SaveFromDialog(ctx_.state, choices(), ctx_.prompter, ctx_.clock);
    // Closed in every case, also after a message or "Nein".
    saved_ = outcome == SaveOutcome::Saved;
    hide();
    saved_ = false;
    if (outcome == SaveOutcome::Saved)
        ctx_.windows.main->saveSucceeded();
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

void TVX_Speichern::showDialog() {
    ensureControls();
    showCentredOn(this, ctx_.mainWidget());
}

// Closed without saving, the dialog ends a close that waited for the save: the user goes
// on working, and a later save must not quit the program.
void TVX_Speichern::hideEvent(QHideEvent* event) {
    if (!event->spontaneous() && !saved_)
        ctx_.state.CloseAfterSave = false;
    QWidget::hideEvent(event);
}

void TVX_Speichern::closeEvent(QCloseEvent* event) {
    refuseWindowManagerClose(event);
}

} // namespace vexkor
