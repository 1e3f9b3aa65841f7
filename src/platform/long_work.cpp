#include "platform/long_work.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>

namespace vexkor {
namespace {

int showAfter = 500;
constexpr int kSteps = 1000;

} // namespace

struct LongWork::Pending {
    QWidget* parent;
    QString title;
    QString label;
    Cancel cancel;
    QElapsedTimer clock;
    qint64 lastShown = 0;
};

LongWork::LongWork(QWidget* parent, const QString& title, const QString& label, Cancel cancel)
    : pending_(std::make_unique<Pending>(Pending{parent, title, label, cancel, {}, 0})) {
    pending_->clock.start();
}

LongWork::~LongWork() = default;

bool LongWork::progress(qint64 done, qint64 total) {
    if (!dialog_) {
        // Short work never makes the dialog at all.
        const qint64 elapsed = pending_->clock.elapsed();
        if (elapsed < showAfter / 4)
            return true;
        dialog_ = std::make_unique<QProgressDialog>(pending_->label, QStringLiteral("Abbrechen"), 0,
                                                    kSteps, pending_->parent);
        dialog_->setObjectName(QStringLiteral("LongWork"));
        // "71 %", as German writes it.
        auto* bar = new QProgressBar;
        bar->setFormat(QStringLiteral("%p\u00a0%"));
        dialog_->setBar(bar);
        dialog_->setRange(0, kSteps);
        // Over a window not shown yet (the load at the start) Qt would place it by that
        // window's unset position, in a corner of the screen.
        if (!pending_->parent || !pending_->parent->isVisible()) {
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                dialog_->adjustSize();
                dialog_->move(screen->availableGeometry().center() - dialog_->rect().center());
            }
        }
        dialog_->setWindowTitle(pending_->title);
        if (pending_->cancel == Cancel::NotOffered)
            dialog_->setCancelButton(nullptr);
        // Application-modal: while events are processed for painting, no other window can
        // start anything that changes what the work reads.
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(static_cast<int>(qMax<qint64>(0, showAfter - elapsed)));
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        dialog_->setValue(0);
    }
    if (dialog_->wasCanceled())
        return false;
    // Painting at every report would cost more than the work: 20 times a second is enough
    // (a tenth of the time before it shows).
    const qint64 now = pending_->clock.elapsed();
    if (dialog_->isVisible() && now - pending_->lastShown < showAfter / 10)
        return true;
    pending_->lastShown = now;
    dialog_->setValue(static_cast<int>(
        total > 0 ? qBound<qint64>(qint64{1}, done * kSteps / total, qint64{kSteps - 1}) : 1));
    // Shown, it paints and takes the click on "Abbrechen" at every report, also when the
    // bar does not move.
    if (dialog_->isVisible())
        QCoreApplication::processEvents();
    return !dialog_->wasCanceled();
}

bool LongWork::cancelled() const {
    return dialog_ && dialog_->wasCanceled();
}

void LongWork::setShowAfter(int milliseconds) {
    showAfter = milliseconds;
}

} // namespace vexkor
